// frostmoor-bake-art: bakes content/art/*.art into the pictures, sheets, layouts and sounds that the game loads.
#include "tools/bake/art/Catalogue.h"
#include "tools/bake/art/LayoutCompiler.h"
#include "tools/bake/art/Oven.h"
#include "tools/bake/art/Painter.h"
#include "tools/bake/art/Sheet.h"
#include "tools/bake/art/Synth.h"

#include <SDL_image.h>

#include <algorithm>
#include <iostream>
#include <mutex>

namespace
{
using namespace art;
using Path = std::filesystem::path;

constexpr const char* kUsage = "usage: frostmoor-bake-art CONTENT_DIR OUT_DIR\n"
                               "       frostmoor-bake-art CONTENT_DIR --show OUT.png WORD...\n"
                               "--show draws the pictures whose name or art file contains one of the words.\n";

void addSheet(Oven& oven, const Catalogue& catalogue, const Path& out, const std::string& sheet)
{
    // The fingerprints of all pictures in the sheet form the source, so changing one of them
    // repaints the whole sheet and rewrites both files.
    std::string source;
    for (const std::string& name : catalogue.sheets.at(sheet))
        source += catalogue.fingerprint(catalogue.pictures.at(name));
    // Runs later on a worker thread. The catalogue is held by reference, so it must outlive
    // oven.run, while the name and folder are copied.
    oven.add({sheet + ".png", sheet + ".plist"}, source, [&catalogue, out, sheet] {
        std::map<std::string, Image> pictures;
        for (const std::string& name : catalogue.sheets.at(sheet))
            pictures[name] = paintPicture(catalogue.pictures.at(name), catalogue);
        writeSheet(out, sheet, pictures);
    });
}

void addSound(Oven& oven, const Statement& sound, const Path& file)
{
    oven.add({sound.head()}, sound.fingerprint(), [&sound, file] {
        // The encoder fills shared tables whenever it starts.
        static std::mutex encoder;
        // Held for the whole job, so one sound at a time is made while pictures go on beside it.
        const std::scoped_lock lock(encoder);
        writeFile(file, synthesise(sound));
    });
}

std::vector<std::string> bake(Catalogue& catalogue, const Path& out)
{
    Oven oven(out);
    // Layouts are compiled here and not in jobs, because compiling adds drawn pictures to the
    // catalogue, and the loops below must find them. A fault in a layout throws before anything is
    // baked.
    for (const auto& [name, layout] : catalogue.layouts)
    {
        const std::string text = compileLayout(layout, catalogue);
        // The finished text is also the source of the stamp, so a change in the script that
        // compiles to the same text leaves the file alone.
        oven.add({name}, text, [file = out / name, text] { writeFile(file, text); });
    }
    for (const auto& [sheet, names] : catalogue.sheets)
    {
        if (!sheet.empty())
            addSheet(oven, catalogue, out, sheet);
    }
    for (const auto& [name, sound] : catalogue.sounds)
        addSound(oven, sound, out / name);
    for (const std::string& name : catalogue.sheets[""])
    {
        const Statement& picture = catalogue.pictures.at(name);
        oven.add({name}, catalogue.fingerprint(picture),
                 [&picture, &catalogue, file = out / name] { paintPicture(picture, catalogue).save(file); });
    }
    return oven.run();
}

void show(const Catalogue& catalogue, const Path& file, const std::vector<std::string>& words)
{
    std::map<std::string, Image> pictures;
    for (const auto& [name, picture] : catalogue.pictures)
    {
        // A picture whose place is ui/menu.art:12 is searched by its name and menu.art. Matching
        // is case-sensitive, and one word is enough.
        const std::string haystack = name + ' ' + Path(split(picture.where, ':').front()).filename().string();
        if (std::ranges::none_of(words,
                                 [&](const std::string& word) { return haystack.find(word) != std::string::npos; }))
            continue;
        // Refuses a picture that contains itself, which painting would not survive.
        catalogue.fingerprint(picture);
        pictures[name] = paintPicture(picture, catalogue);
    }
    writeContactSheet(file, pictures);
}
} // namespace

int main(int count, char** values)
{
    const std::vector<std::string> arguments(values + 1, values + count);
    // Needs at least one word after the output file, or the usage is printed.
    const bool showing = arguments.size() > 3 && arguments[1] == "--show";
    if (arguments.size() != 2 && !showing)
    {
        std::cerr << kUsage;
        // 2 means wrong usage, 1 that something failed to bake.
        return 2;
    }

    std::vector<std::string> faults;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    try
    {
        Catalogue catalogue = Catalogue::read(Path(arguments[0]) / "art");
        if (showing)
            show(catalogue, arguments[2], {arguments.begin() + 3, arguments.end()});
        else
            faults = bake(catalogue, arguments[1]);
    }
    catch (const std::exception& fault)
    {
        // Lands in the same list as the faults that bake collects, so both end in exit code 1.
        faults.emplace_back(fault.what());
    }
    for (const std::string& fault : faults)
        std::cerr << "error: " << fault << '\n';
    return faults.empty() ? 0 : 1;
}
