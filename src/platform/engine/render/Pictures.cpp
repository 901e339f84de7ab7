/*
 * Finds pictures by name in one shared cache, reading from disk what it does not hold yet. A
 * lookup tries the frames of the loaded sheets first, then the loose files read before, then the
 * file itself. A sheet's index is parsed once, and its frames all share the one texture of the
 * sheet's picture.
 */
#include "platform/engine/render/Pictures.h"

#include "platform/engine/files/Files.h"
#include "platform/engine/files/Missing.h"
#include "platform/engine/render/Texture.h"
#include "platform/host/Fresh.h"

#include <SDL_image.h>
#include <malloc.h>
#include <map>
#include <pugixml.hpp>
#include <set>

namespace engine::pictures
{
namespace
{
struct Frame
{
    Picture picture;
    std::string sheet;
};

struct Cache
{
    std::map<std::string, Frame, std::less<>> frames;
    std::map<std::string, Picture, std::less<>> loose;
    std::set<std::string, std::less<>> sheets;
    // Goes back to false when the cache is forgotten, since that replaces the whole of it.
    bool lowColorDepth = false;
};

Cache& cache()
{
    static auto* shared = new Cache;
    return *shared;
}

// What was uploaded went with the renderer of its session.
const fresh::Forget forgetPictures([] { cache() = {}; });

SDL_Surface* read(const std::string& path, bool lowColorDepth)
{
    SDL_Surface* surface = path.empty() ? nullptr : IMG_Load(path.c_str());
    // The converted surface is made before the old one is freed; where the conversion fails, the
    // result is null, as for a file that cannot be read.
    if (surface && lowColorDepth)
        SDL_FreeSurface(std::exchange(surface, SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB4444, 0)));
    return surface;
}

// Read again from its file for a renderer that comes after the one it was uploaded to.
Picture load(std::string_view name)
{
    const std::string path = files::fullPath(name);
    const bool low = cache().lowColorDepth;
    // The depth in force now is captured, so a later change of the setting does not alter how this
    // picture is read again.
    return Texture::pictureOf(read(path, low), [path, low] { return read(path, low); });
}
} // namespace

Picture find(std::string_view name)
{
    if (name.empty())
        return {};
    if (const auto frame = cache().frames.find(name); frame != cache().frames.end())
        return frame->second.picture;
    if (const auto file = cache().loose.find(name); file != cache().loose.end())
        return file->second;

    // A failed load is not kept, so the next call tries the file again.
    Picture picture = load(name);
    if (picture.texture)
        cache().loose.emplace(name, picture);
    else
        reportMissing("picture", name);
    return picture;
}

bool exists(std::string_view name)
{
    return cache().frames.contains(name) || files::exists(name);
}

bool addSheet(std::string_view indexName)
{
    if (cache().sheets.contains(indexName))
        return true;
    pugi::xml_document index;
    const bool parsed = index.load_file(files::fullPath(indexName).c_str());
    const pugi::xml_node sheet = index.child("sheet");
    const Picture whole = parsed ? load(sheet.attribute("picture").as_string()) : Picture{};
    if (!whole.texture)
    {
        reportMissing("sheet", indexName);
        return false;
    }

    for (const pugi::xml_node frame : sheet.children("frame"))
    {
        const auto number = [frame](const char* name) { return frame.attribute(name).as_int(); };
        // A frame reaching past its sheet is cut: in a sheet 100 pixels wide, x 90 and w 20 leave
        // 10.
        const Rect region = whole.region.intersection({number("x"), number("y"), number("w"), number("h")});
        // A name already taken by another sheet passes to this one, and removing the other then
        // leaves it in place.
        cache().frames[frame.attribute("name").as_string()] = {whole.part(region), std::string(indexName)};
    }
    cache().sheets.emplace(indexName);
    return true;
}

void removeSheet(std::string_view indexName)
{
    std::erase_if(cache().frames, [indexName](const auto& frame) { return frame.second.sheet == indexName; });
    cache().sheets.erase(std::string(indexName));
}

void removeTexture(std::string_view name)
{
    cache().loose.erase(std::string(name));
}

void removeUnusedTextures()
{
    // A count of 1 is the cache's own hold.
    std::erase_if(cache().loose, [](const auto& file) { return file.second.texture.use_count() == 1; });
#ifdef __GLIBC__
    // The allocator would keep what was freed, pixels and all, for this process alone.
    malloc_trim(0);
#endif
}

void setLowColorDepth(bool low)
{
    cache().lowColorDepth = low;
}
} // namespace engine::pictures
