/*
 * Measures, breaks and renders single lines of text with SDL_ttf. Sizes are rounded to whole ones,
 * and each opens its face once. Rendered lines are cached by size and text, and those that nobody
 * else holds are dropped when the cache has grown enough. Measuring goes through the same faces as
 * rendering, so widths agree with the pictures.
 */
#include "platform/engine/render/Font.h"

#include "platform/engine/files/Missing.h"
#include "platform/engine/render/Texture.h"
#include "platform/host/Fresh.h"
#include "platform/host/Text.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <map>
#include <string>

namespace engine::font
{
namespace
{
constexpr const char* kFacePath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr size_t kLinesKept = 400;
// Wider than any screen, and no wider than any renderer's textures.
constexpr float kWidestLine = 4000;

struct Cache
{
    std::map<int, TTF_Font*> faces;
    std::map<std::pair<int, std::string>, Picture> lines;
    size_t nextPurge = kLinesKept;
};

Cache& cache()
{
    // Never deleted, so no face or texture is released by a static destructor at exit, after SDL
    // may have shut down.
    static auto* shared = new Cache;
    return *shared;
}

// The lines went with the renderer of their session; the faces stay.
const fresh::Forget forgetLines([] {
    cache().lines.clear();
    cache().nextPurge = kLinesKept;
});

int wholeSize(float size)
{
    // 12.4 gives 12, 12.5 gives 13 and 1000 gives 400; anything below 1 gives 1.
    return size >= 1 ? static_cast<int>(std::min(size + 0.5f, 400.f)) : 1;
}

TTF_Font* face(float size)
{
    // A face that fails to open stays in the map as null, so it is not opened again, though each
    // call reports it.
    const auto [entry, isNew] = cache().faces.try_emplace(wholeSize(size));
    if (isNew && (TTF_WasInit() || TTF_Init() == 0))
        entry->second = TTF_OpenFont(kFacePath, entry->first);
    if (!entry->second)
        reportMissing("font", kFacePath);
    return entry->second;
}

bool isWordByte(char byte)
{
    return std::isalnum(static_cast<unsigned char>(byte)) != 0;
}

bool startsWithClosingMark(std::string_view text)
{
    constexpr std::string_view kMarks = "，。！？、；：）》”,.!?;:)";
    return !text.empty() && kMarks.find(host::firstCharacters(text, 1)) != std::string_view::npos;
}

void purgeUnusedLines()
{
    // A count of 1 means that only the cache holds the texture; a line without a texture counts 0
    // and goes too.
    std::erase_if(cache().lines, [](const auto& line) { return line.second.texture.use_count() <= 1; });
    // Counted from the survivors: with 390 still in use, the next purge waits for 790 lines,
    // rather than scanning at every call.
    cache().nextPurge = cache().lines.size() + kLinesKept;
}
} // namespace

float lineHeight(float size)
{
    TTF_Font* font = face(size);
    return font ? TTF_FontHeight(font) : size;
}

float width(std::string_view line, float size)
{
    int pixels = 0;
    if (TTF_Font* font = face(size))
        TTF_SizeUTF8(font, std::string(line).c_str(), &pixels, nullptr);
    return pixels;
}

size_t fittingLength(std::string_view line, float size, float maxWidth)
{
    TTF_Font* font = face(size);
    if (!font || width(line, size) <= maxWidth)
        return line.size();
    if (maxWidth < 1)
        return 0;
    int characters = 0;
    TTF_MeasureUTF8(font, std::string(line).c_str(), static_cast<int>(maxWidth), nullptr, &characters);
    // SDL_ttf counts characters while callers cut by bytes: three Chinese characters are 9 bytes
    // in UTF-8.
    const size_t length = host::firstCharacters(line, characters).size();

    // A closing mark never starts a line: it takes the character before it along.
    size_t wordStart = length;
    if (startsWithClosingMark(line.substr(length)))
        wordStart -= host::lastCharacterLength(line.substr(0, length));
    // Backs up to the start of a Latin word: if 8 characters of "hello world" fit, the break moves
    // from 8 to 6.
    while (wordStart > 0 && wordStart < line.size() && isWordByte(line[wordStart]) && isWordByte(line[wordStart - 1]))
        --wordStart;
    // Where backing up reaches the start, as with one word wider than the line, the cut falls
    // inside it, so that the caller still advances.
    return wordStart > 0 ? wordStart : length;
}

Picture render(std::string_view line, float pixelSize)
{
    TTF_Font* font = face(pixelSize);
    if (!font || line.empty())
        return {};
    // Purged before the new line goes in, as its texture would have no other holder yet.
    if (cache().lines.size() >= cache().nextPurge)
        purgeUnusedLines();
    const auto [entry, isNew] = cache().lines.try_emplace({wholeSize(pixelSize), std::string(line)});
    if (isNew)
    {
        // Drawn again for a renderer that comes after the one it was uploaded to.
        const auto draw = [pixelSize,
                           shown = std::string(line.substr(0, fittingLength(line, pixelSize, kWidestLine)))] {
            TTF_Font* font = face(pixelSize);
            return font ? TTF_RenderUTF8_Blended(font, shown.c_str(), {255, 255, 255, 255}) : nullptr;
        };
        entry->second = Texture::pictureOf(draw(), draw);
    }
    return entry->second;
}
} // namespace engine::font
