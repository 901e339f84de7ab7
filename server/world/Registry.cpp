/*
 * Files each command's handler and check keys under its name, and throws when the name is already
 * taken.
 */
#include "server/world/Registry.h"

#include <stdexcept>

namespace server
{

void Registry::Command(const std::string& name, Handler handler, std::vector<std::string> checkKeys)
{
    if (!commands.try_emplace(name, Entry{std::move(handler), std::move(checkKeys)}).second)
        throw std::logic_error("two features answer the command " + name);
}

} // namespace server
