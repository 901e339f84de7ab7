// Small stateless helpers for texts, countdowns and the size of full-screen layers.
#pragma once

#include "platform/engine/scene/Geometry.h"

#include <string>
#include <string_view>
#include <vector>

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 60 * kSecondsPerMinute;
constexpr int kSecondsPerDay = 24 * kSecondsPerHour;

// "25:01:01": the hours do not wrap, and a time that has passed is all zeros.
std::string HoursMinutesSeconds(long seconds);

class CUtility
{
public:
    // 640 wide, and as high as the screen is in design units.
    static engine::Size GetLayerSize();

    // Appends the non-empty pieces. Blanks and tabs are dropped wherever they stand.
    static void StringSplit(std::string_view text, char separator, std::vector<std::string>& pieces);
    static std::vector<std::string> Split(std::string_view text, char separator = ',');
    static std::vector<int> SplitInts(std::string_view text, char separator = ',');

    // The leading number of the text, or 0 when there is none.
    static int ToInt(const std::string& text);
    static float ToFloat(const std::string& text);

    // "05:09", "01:05:09" or "2天 01:05:09". A negative time reads as zero.
    static std::string TimeToStringFormate(int seconds);

    // Estimates the width of a tip: charWidth for each character, lineWidth for each backslash-n escape.
    static float GetLabelWidth(std::string_view text, int charWidth, int lineWidth);

    // Turns the backslash-n escapes of table texts into line breaks, and drops every other escape.
    static std::string ConvertString(std::string_view text);
};
