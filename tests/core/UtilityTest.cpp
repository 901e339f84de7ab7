/*
 * Checks the small text and size helpers: splitting lists, writing durations, measuring and
 * converting labels with escapes, and the size of the layer. The cases lean on the edges, such as
 * empty pieces, negative times and text that ends in the middle of an escape or a character.
 */
#include "core/Utility.h"

#include "platform/engine/scene/Director.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

TEST(Utility, SplitAppendsPiecesWithoutBlanksOrEmpties)
{
    std::vector<std::string> pieces{"kept"};
    // The pieces are added behind what the vector already holds. Blanks and tabs vanish even
    // inside a piece, so "x\ty " becomes "xy".
    CUtility::StringSplit(",a, b,,x\ty ", ',', pieces);
    CUtility::StringSplit("", ',', pieces);
    EXPECT_THAT(pieces, ElementsAre("kept", "a", "b", "xy"));
    EXPECT_THAT(CUtility::Split("x  y", ' '), ElementsAre("x", "y"));
    // A number is read as far as it goes, so "3rd" is 3 and "x" is 0, while an empty piece gives
    // no entry.
    EXPECT_THAT(CUtility::SplitInts("1, -2,,3rd,x"), ElementsAre(1, -2, 3, 0));
}

TEST(Utility, CountdownsShowOnlyTheUnitsNeeded)
{
    // 90061 is one day, one hour, one minute and one second. The hours appear from 3600 on and the
    // days from 86400.
    const std::pair<int, const char*> cases[] = {
        {-5, "00:00"},       {59, "00:59"},           {3599, "59:59"},          {3600, "01:00:00"},
        {86399, "23:59:59"}, {90061, "1天 01:01:01"}, {864000, "10天 00:00:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(CUtility::TimeToStringFormate(seconds), text);
    // This clock has no days, so 90061 seconds are 25 hours. The last case is beyond a 32-bit int,
    // hence the long.
    const std::pair<long, const char*> clocks[] = {
        {-5, "00:00:00"}, {3599, "00:59:59"}, {90061, "25:01:01"}, {3'600'000'000L, "1000000:00:00"}};
    for (const auto& [seconds, text] : clocks)
        EXPECT_EQ(HoursMinutesSeconds(seconds), text);
}

TEST(Utility, TextWalksKnowEscapesAndStopAtTheEnd)
{
    // At size 24 each character counts 24, wide or narrow, and a line break adds the line width:
    // 24 + 340 + 24 = 388. A tab escape, a doubled backslash and a lone one at the end add
    // nothing. The cut-off byte E9 counts as one character and is kept.
    const struct
    {
        std::string text;
        float width;
        std::string converted;
    } cases[] = {{"霜a", 48, "霜a"}, {"a\\nb", 388, "a\nb"}, {"a\\tb", 48, "ab"},
                 {"a\\", 24, "a"},   {"a\xE9", 48, "a\xE9"}, {"\\\\n", 24, "n"}};
    for (const auto& [text, width, converted] : cases)
    {
        // No terminator follows, so the sanitizer sees any read past the end.
        const std::vector<char> exact(text.begin(), text.end());
        const std::string_view view(exact.data(), exact.size());
        EXPECT_EQ(CUtility::GetLabelWidth(view, 24, 340), width) << text;
        EXPECT_EQ(CUtility::ConvertString(view), converted) << text;
    }
}

TEST(Utility, TheLayerIsAsHighAsTheScreenShows)
{
    // The width is always 640 and the height follows the frame's shape: 640 * 480 / 320 = 960,
    // then 640 * 1600 / 1280 = 800.
    engine::director().setFrameSize({320, 480});
    EXPECT_EQ(CUtility::GetLayerSize(), engine::Size(640, 960));
    engine::director().setFrameSize({1280, 1600});
    EXPECT_EQ(CUtility::GetLayerSize(), engine::Size(640, 800));
}
