/*
 * Cuts table texts into pieces and numbers, prints times, measures full-screen layers and handles
 * the backslash-n escapes of tips. SplitInts calls Split, which calls StringSplit, so the rules of
 * StringSplit on blanks and empty pieces hold for all three. No state is kept between calls, and
 * text that is no number turns into 0 instead of an error.
 */
#include "core/Utility.h"

#include "platform/engine/scene/Director.h"
#include "platform/host/Text.h"

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr int kDesignWidth = 640;
constexpr unsigned char kFirstNonAsciiByte = 0x80;
constexpr std::size_t kBytesPerChineseCharacter = 3;
constexpr std::string_view kLineBreakEscape = "\\n";
} // namespace

engine::Size CUtility::GetLayerSize()
{
    return {kDesignWidth, engine::director().getFrameSize().height / engine::director().getViewScale()};
}

void CUtility::StringSplit(std::string_view text, char separator, std::vector<std::string>& pieces)
{
    std::string piece;
    const auto endPiece = [&] {
        if (!piece.empty())
            pieces.push_back(piece);
        piece.clear();
    };
    // Reading ends at the first zero byte, and an empty text yields no pieces.
    for (const char byte : text.substr(0, text.find('\0')))
    {
        if (byte == separator)
            endPiece();
        else if (byte != ' ' && byte != '\t')
            piece += byte;
    }
    endPiece();
}

std::vector<std::string> CUtility::Split(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    StringSplit(text, separator, pieces);
    return pieces;
}

std::vector<int> CUtility::SplitInts(std::string_view text, char separator)
{
    // Empty pieces are gone by now, so positions can shift: "5,,x,7" gives 5, 0, 7.
    std::vector<int> numbers;
    for (const std::string& piece : Split(text, separator))
        numbers.push_back(ToInt(piece));
    return numbers;
}

int CUtility::ToInt(const std::string& text)
{
    return static_cast<int>(std::strtoll(text.c_str(), nullptr, 10));
}

float CUtility::ToFloat(const std::string& text)
{
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

std::string CUtility::TimeToStringFormate(int seconds)
{
    const int total = std::max(seconds, 0);
    const int d = total / kSecondsPerDay;
    const int h = total % kSecondsPerDay / kSecondsPerHour;
    const int m = total % kSecondsPerHour / kSecondsPerMinute;
    const int s = total % kSecondsPerMinute;
    // 93784 gives d = 1, h = 2, m = 3, s = 4 and so "1天 02:03:04". Days and hours are left out
    // while they are zero, minutes are not.
    if (d > 0)
        return host::format("%d天 %02d:%02d:%02d", d, h, m, s);
    if (h > 0)
        return host::format("%02d:%02d:%02d", h, m, s);
    return host::format("%02d:%02d", m, s);
}

std::string HoursMinutesSeconds(long seconds)
{
    const long left = std::max(seconds, 0L);
    return host::format("%02ld:%02ld:%02ld", left / kSecondsPerHour, left % kSecondsPerHour / kSecondsPerMinute,
                        left % kSecondsPerMinute);
}

float CUtility::GetLabelWidth(std::string_view text, int charWidth, int lineWidth)
{
    float width = 0;
    for (std::size_t i = 0; i < text.size();)
    {
        if (text[i] == '\\')
        {
            if (text.substr(i).starts_with(kLineBreakEscape))
                width += static_cast<float>(lineWidth);
            // An escape takes two bytes, and just backslash-n adds width. A lone backslash at the
            // end carries i past the size, which ends the loop.
            i += kLineBreakEscape.size();
            continue;
        }
        width += static_cast<float>(charWidth);
        // A byte of 0x80 or more is taken as the start of a three-byte UTF-8 character, so "a天" at
        // a charWidth of 20 measures 40.
        i += static_cast<unsigned char>(text[i]) >= kFirstNonAsciiByte ? kBytesPerChineseCharacter : 1;
    }
    return width;
}

std::string CUtility::ConvertString(std::string_view text)
{
    std::string converted;
    // For an escape, i moves on inside the loop as well, so its second byte is not copied: a,
    // backslash, t, b gives "ab".
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '\\')
            converted += text[i];
        else if (text.substr(i++).starts_with(kLineBreakEscape))
            converted += '\n';
    }
    return converted;
}
