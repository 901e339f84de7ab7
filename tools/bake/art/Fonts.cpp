/*
 * Renders text, digits and emoji with SDL_ttf and cuts the results to their ink. All three go
 * through drawLine, which shares one set of open fonts behind a lock and refuses text that the
 * font cannot show. Words and digits are drawn large, thickened and only then reduced to the
 * wanted size.
 */
#include "tools/bake/art/Fonts.h"

#include "tools/bake/art/Script.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

namespace art
{
namespace
{
constexpr const char* kTextFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
// The only size that the emoji font holds.
constexpr int kEmojiSize = 109;
// Text is drawn at least this large and then reduced, so that strokes can be thickened by less than a pixel.
constexpr float kWorkingSize = 72;
// Stroke widths are shares of the drawing size: at 72 pixels, full weight thickens text by about
// 1.3 pixels, and digits by about 2.9.
constexpr float kBoldStroke = 0.018f;
constexpr float kDigitStroke = 0.04f;
// These two code points steer how emoji combine and have no picture of their own, so checkGlyphs
// does not demand a glyph for them.
constexpr Uint32 kEmojiSelector = 0xFE0F;
constexpr Uint32 kEmojiJoiner = 0x200D;

struct Library
{
    Library() { TTF_Init(); }
    ~Library()
    {
        // Fonts must be closed while SDL_ttf is still running, so the map is emptied before
        // TTF_Quit; left to the member's own destructor, that would come too late.
        fonts.clear();
        TTF_Quit();
    }

    TTF_Font* font(const std::string& file, int size)
    {
        if (!fonts.contains({file, size}))
        {
            TTF_Font* opened = TTF_OpenFont(file.c_str(), size);
            if (!opened)
                throw std::runtime_error("cannot open the font " + file);
            fonts[{file, size}] = std::shared_ptr<TTF_Font>(opened, TTF_CloseFont);
        }
        return fonts.at({file, size}).get();
    }

    std::mutex mutex;
    std::map<std::pair<std::string, int>, std::shared_ptr<TTF_Font>> fonts;
};

void checkGlyphs(TTF_Font* font, const std::string& text)
{
    // The size includes the closing zero, so the converted text ends with a zero code, which stops
    // the loop.
    const std::unique_ptr<char, decltype(&SDL_free)> wide(
        SDL_iconv_string("UTF-32LE", "UTF-8", text.c_str(), text.size() + 1), SDL_free);
    for (auto* code = reinterpret_cast<const Uint32*>(wide.get()); code && *code != 0; ++code)
    {
        if (*code != kEmojiSelector && *code != kEmojiJoiner && !TTF_GlyphIsProvided32(font, *code))
            throw std::runtime_error("the font lacks a character of '" + text + "'");
    }
}

Image drawLine(const char* file, int size, const std::string& text)
{
    static Library library;
    // Held during the drawing too, not just the lookup, because an SDL_ttf font must not be used
    // by two threads at once.
    const std::scoped_lock lock(library.mutex);
    TTF_Font* font = library.font(file, size);
    checkGlyphs(font, text);
    // SDL_ttf yields no image for empty text. A space gives an empty line its normal height.
    return Image::adopt(TTF_RenderUTF8_Blended(font, text.empty() ? " " : text.c_str(), {255, 255, 255, 255}));
}

int scaled(int length, float scale)
{
    return static_cast<int>(std::lround(length * scale));
}
} // namespace

Image drawText(const std::string& text, float size, float weight)
{
    // Size 24 is drawn at 72 and reduced to a third, so a block 90 pixels wide ends up 30 wide.
    // Sizes above 72 are drawn directly.
    const float working = std::max(size, kWorkingSize);
    std::vector<Image> lines;
    int width = 0;
    for (const std::string& line : split(text, '\n'))
    {
        lines.push_back(drawLine(kTextFont, static_cast<int>(working), line));
        width = std::max(width, lines.back().width());
    }
    // All lines use the same font and size, so the height of the first serves for each.
    const int pitch = lines.front().height();
    Image block(width, pitch * static_cast<int>(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i)
        block.draw(lines[i], (width - lines[i].width()) / 2, pitch * static_cast<int>(i));
    block = block.cropped(block.inkArea()).thickened(working * kBoldStroke * std::max(weight, 0.0f));
    return block.resized(scaled(block.width(), size / working), scaled(block.height(), size / working));
}

Image drawDigit(const std::string& glyph, int width, int height)
{
    const auto bold = [](const std::string& text) {
        return drawLine(kTextFont, static_cast<int>(kWorkingSize), text).thickened(kWorkingSize * kDigitStroke);
    };
    // The height and position of "0" serve for all glyphs, so they line up; ink above or below
    // that band is cut off.
    const Area zero = bold("0").inkArea();
    const Image image = bold(glyph);
    const Area ink = image.inkArea();
    // In a box 40 wide, a glyph with half the ink width of "0" becomes 20 wide. A glyph wider than
    // "0" is squeezed to the full 40.
    const int share = scaled(width, std::min(static_cast<float>(ink.width) / zero.width, 1.0f));
    return image.cropped({ink.x, zero.y, ink.width, zero.height}).resized(share, height);
}

Image drawEmoji(const std::string& emoji)
{
    const Image image = drawLine(kEmojiFont, kEmojiSize, emoji);
    return image.cropped(image.inkArea());
}
} // namespace art
