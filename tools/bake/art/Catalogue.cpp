/*
 * Reads the art files into maps of pictures, layouts and sounds, and records which sheet each
 * picture belongs to. Reading takes two passes: the definitions of all files are collected first,
 * then each remaining statement is expanded and its results are filed by addEntry according to
 * their first word. The finished catalogue looks up pictures and computes fingerprints that take
 * in the pictures they use.
 */
#include "tools/bake/art/Catalogue.h"

#include "tools/bake/art/Expander.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace art
{
namespace
{
constexpr int kDeepestNesting = 24;

std::vector<std::vector<Statement>> parseFolder(const std::filesystem::path& folder)
{
    // A directory is listed in no fixed order. The sorted set makes the reading order, and so
    // which error comes first, the same on every run.
    std::set<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.path().extension() == ".art")
            paths.insert(entry.path());
    }
    std::vector<std::vector<Statement>> files;
    for (const auto& path : paths)
    {
        std::ostringstream text;
        text << std::ifstream(path).rdbuf();
        files.push_back(parseScript("content/art/" + path.filename().string(), text.str()));
    }
    return files;
}

// Letters, digits, "_", "-" and "." only, and no dot in front, so a name cannot hold a folder
// separator. The test takes an unsigned char because isalnum is undefined for negative values.
void checkFileName(const std::string& name, const Statement& entry)
{
    const auto isPlain = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; };
    if (name.empty() || name[0] == '.' || !std::ranges::all_of(name, isPlain))
        entry.fail("'" + name + "' is not a plain file name");
}

// emplace leaves an existing entry alone, so the message can point to where the name was first
// described.
void addUnique(std::map<std::string, Statement>& entries, const Statement& entry)
{
    checkFileName(entry.head(), entry);
    const auto [first, added] = entries.emplace(entry.head(), entry);
    if (!added)
        entry.fail("'" + entry.head() + "' is already described at " + first->second.where);
}

// `sheet` is the one that pictures go to at this point of the file.
void addEntry(Catalogue& catalogue, const Statement& entry, std::string& sheet)
{
    // `colour` and `sheet` are instructions; other entries are told apart by the ending of their
    // name. A `define` that only appears through expansion is refused here, as definitions are
    // collected from the top level of a file.
    const std::string& name = entry.head();
    if (name == "colour")
        catalogue.palette.define(entry);
    else if (name == "sheet")
    {
        Arguments arguments(entry);
        sheet = arguments.required("a name, or 'none'");
        arguments.finish();
        checkFileName(sheet, entry);
        if (!entry.children.empty())
            entry.fail("the pictures of a sheet follow it without indentation");
        if (sheet == "none")
            sheet.clear();
        // Creates the sheet even if no picture follows.
        catalogue.sheets[sheet];
    }
    else if (name.ends_with(".png") || name.ends_with(".jpg"))
    {
        addUnique(catalogue.pictures, entry);
        catalogue.sheets[sheet].insert(name);
    }
    else if (name.ends_with(".ccbi"))
        addUnique(catalogue.layouts, entry);
    else if (name.ends_with(".mp3"))
        addUnique(catalogue.sounds, entry);
    else
        entry.fail("'" + name + "' is neither a definition nor a .png, .jpg, .ccbi or .mp3 name");
}
} // namespace

Catalogue Catalogue::read(const std::filesystem::path& folder)
{
    const auto files = parseFolder(folder);
    Expander expander;
    for (const auto& file : files)
        for (const Statement& statement : file)
        {
            if (statement.head() == "define")
                expander.define(statement);
        }

    Catalogue catalogue;
    for (const auto& file : files)
    {
        // Each file starts with loose pictures; a sheet does not carry over into the next file.
        std::string sheet;
        for (const Statement& statement : file)
        {
            if (statement.head() == "define")
                continue;
            for (const Statement& entry : expander.expand(statement))
                addEntry(catalogue, entry, sheet);
        }
    }
    // A sheet "hud" reserves the name "hud.png". Loose pictures, under the empty name, cannot
    // clash, since ".png" alone is not a plain file name.
    for (const auto& [sheet, names] : catalogue.sheets)
    {
        if (catalogue.pictures.contains(sheet + ".png"))
            catalogue.pictures.at(sheet + ".png").fail("this is the name of a sheet's own picture");
    }
    return catalogue;
}

std::string Catalogue::fingerprint(const Statement& entry, int depth) const
{
    // A picture that uses itself, directly or through others, would recurse without end; the depth
    // limit stops it. Groups count as levels too.
    if (depth > kDeepestNesting)
        entry.fail("this picture contains itself");
    std::string text = entry.fingerprint();
    text += palette.fingerprint(text);
    for (const Statement& layer : entry.children)
    {
        if (layer.head() == "group")
            text += fingerprint(layer, depth + 1);
        if (layer.head() != "image")
            continue;
        // Any word of an image layer that equals a picture's name counts as a use of that picture,
        // wherever it stands in the line.
        for (const Word& word : layer.words)
        {
            if (pictures.contains(word.value))
                text += fingerprint(pictures.at(word.value), depth + 1);
        }
    }
    return digest(text);
}

// The result refers into the map, so it must not outlive the catalogue.
const Statement& Catalogue::picture(const std::string& name, const Statement& user) const
{
    if (!pictures.contains(name))
        user.fail("there is no picture '" + name + "'");
    return pictures.at(name);
}
} // namespace art
