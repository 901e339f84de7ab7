// Digests as the servers and the table caches expect them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace host
{
// Two lowercase hexadecimal digits a byte.
std::string toHex(std::string_view bytes);
// 32 lowercase hexadecimal digits.
std::string md5Hex(std::string_view bytes);

// md5Hex of bytes that come in pieces, none of which need be kept.
class Md5
{
public:
    Md5();
    ~Md5();
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    void Add(std::string_view bytes);
    // Of all that was added. Once.
    std::string Hex();

private:
    struct Context;
    std::unique_ptr<Context> context;
};
} // namespace host
