/*
 * Formats text in two passes, one to measure and one to write, and steps through UTF-8 by counting
 * continuation bytes with the byte before them. It does not validate: a stray continuation byte at
 * the start counts as a character.
 */
#include "platform/host/Text.h"

#include <cstdarg>
#include <cstdio>

namespace host
{
namespace
{
bool continuesCharacter(char byte)
{
    // Continuation bytes have the form 10xxxxxx: 0xa9 gives 0x80 here, while the lead byte 0xc3
    // gives 0xc0.
    return (static_cast<unsigned char>(byte) & 0xc0) == 0x80;
}
} // namespace

std::string format(const char* pattern, ...)
{
    va_list arguments;
    va_start(arguments, pattern);
    const int length = std::vsnprintf(nullptr, 0, pattern, arguments);
    va_end(arguments);

    std::string text(length > 0 ? length : 0, '\0');
    // The measuring pass used the list up, so it is started again. After a formatting error the
    // length is negative and the text stays empty.
    va_start(arguments, pattern);
    std::vsnprintf(text.data(), text.size() + 1, pattern, arguments);
    va_end(arguments);
    return text;
}

size_t firstCharacterLength(std::string_view text)
{
    size_t length = text.empty() ? 0 : 1;
    while (length < text.size() && continuesCharacter(text[length]))
        ++length;
    return length;
}

size_t lastCharacterLength(std::string_view text)
{
    size_t length = text.empty() ? 0 : 1;
    // Walks back from the end: in the bytes 61 c3 a9, a9 continues and c3 does not, which gives 2.
    while (length < text.size() && continuesCharacter(text[text.size() - length]))
        ++length;
    return length;
}

size_t characterCount(std::string_view text)
{
    size_t count = 0;
    for (; !text.empty(); text.remove_prefix(firstCharacterLength(text)))
        ++count;
    return count;
}

std::string_view firstCharacters(std::string_view text, size_t count)
{
    size_t length = 0;
    // A count beyond the end gives the whole text, and a character is never cut in two.
    for (; count > 0 && length < text.size(); --count)
        length += firstCharacterLength(text.substr(length));
    return text.substr(0, length);
}
} // namespace host
