// The thread that serves every connection of this process, for a server that puts sockets of its own on it. It is
// started on first use and runs until the process ends.
#pragma once

#include <boost/asio/io_context.hpp>

namespace sfs
{

boost::asio::io_context& Network();

} // namespace sfs
