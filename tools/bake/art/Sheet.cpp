/*
 * Packs finished pictures onto larger images. writeSheet saves a PNG and an XML index that gives
 * the place of its frames, and writeContactSheet saves an overview with a title above a preview of
 * the pictures. Both list their pictures, have arrangeInRows assign the places and size the
 * canvas, and then draw.
 */
#include "tools/bake/art/Sheet.h"

#include "tools/bake/art/Fonts.h"

#include <pugixml.hpp>

#include <algorithm>

namespace art
{
namespace
{
constexpr int kPadding = 2;
constexpr int kSheetWidth = 2048;
constexpr int kTallestSheet = 4096;
constexpr int kContactWidth = 1600;
constexpr float kLargestPreview = 380;

struct Placed
{
    std::string name;
    // Points into the map given to listOf, which must outlive the list.
    const Image* image = nullptr;
    int x = 0;
    int y = 0;
};

// Fills rows from the left, in the order given, and returns an empty image that holds them.
Image arrangeInRows(std::vector<Placed>& pictures, int widest)
{
    int x = kPadding, y = kPadding, width = 0, height = 0;
    for (Placed& picture : pictures)
    {
        // With pictures 1000, 1000 and 100 wide and a limit of 2048, the third would end at 2006 +
        // 100 + 2 = 2108 and starts a new row. The first test keeps a picture wider than the limit
        // in a row of its own, where it widens the sheet.
        if (x > kPadding && x + picture.image->width() + kPadding > widest)
        {
            x = kPadding;
            y = height;
        }
        picture.x = x;
        picture.y = y;
        x += picture.image->width() + kPadding;
        width = std::max(width, x);
        height = std::max(height, y + picture.image->height() + kPadding);
    }
    return {width, height};
}

std::vector<Placed> listOf(const std::map<std::string, Image>& pictures)
{
    std::vector<Placed> list;
    list.reserve(pictures.size());
    for (const auto& [name, image] : pictures)
        list.push_back({name, &image});
    return list;
}
} // namespace

void writeSheet(const std::filesystem::path& folder, const std::string& name,
                const std::map<std::string, Image>& pictures)
{
    std::vector<Placed> frames = listOf(pictures);
    // Similar heights share a row, which wastes little space. Being stable, the sort keeps equal
    // heights in the order of their names, so the layout is the same in every run.
    std::ranges::stable_sort(frames, std::greater(), [](const Placed& frame) { return frame.image->height(); });
    Image sheet = arrangeInRows(frames, kSheetWidth);
    if (sheet.height() > kTallestSheet)
        throw std::runtime_error("the sheet '" + name + "' is full; move some of its pictures to another");

    pugi::xml_document index;
    pugi::xml_node root = index.append_child("sheet");
    root.append_attribute("picture") = (name + ".png").c_str();
    for (const Placed& frame : frames)
    {
        sheet.draw(*frame.image, frame.x, frame.y);
        pugi::xml_node entry = root.append_child("frame");
        entry.append_attribute("name") = frame.name.c_str();
        entry.append_attribute("x") = frame.x;
        entry.append_attribute("y") = frame.y;
        entry.append_attribute("w") = frame.image->width();
        entry.append_attribute("h") = frame.image->height();
    }
    sheet.save(folder / (name + ".png"));
    if (!index.save_file((folder / (name + ".plist")).c_str()))
        throw std::runtime_error("cannot write " + name + ".plist");
}

void writeContactSheet(const std::filesystem::path& file, const std::map<std::string, Image>& pictures)
{
    std::map<std::string, Image> cards;
    for (const auto& [name, image] : pictures)
    {
        // Small pictures are shown as they are; only larger ones are fitted.
        const bool large = std::max(image.width(), image.height()) > kLargestPreview;
        const Image shown = large ? image.fitted(kLargestPreview, kLargestPreview) : image;
        const Image title = drawText(std::filesystem::path(name).stem().string(), 11, 0);
        // Leaves 4 pixels at the left, right and bottom, and 18 above the preview for the title.
        Image& card = cards[name] = Image(std::max(shown.width(), title.width()) + 8, shown.height() + 22);
        card.draw(title, 4, 4);
        card.draw(shown, 4, 18);
    }
    std::vector<Placed> placed = listOf(cards);
    Image sheet = arrangeInRows(placed, kContactWidth);
    // Overwrites the whole sheet, so it must come before the cards are drawn.
    std::ranges::fill(sheet.all(), Colour{0.17f, 0.2f, 0.33f, 1});
    for (const Placed& card : placed)
        sheet.draw(*card.image, card.x, card.y);
    sheet.save(file);
}
} // namespace art
