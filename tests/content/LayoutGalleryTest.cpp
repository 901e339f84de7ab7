// Loads every baked layout and starts each of its timelines. With GALLERY=word it also saves pictures of the layouts
// whose names contain the word, one cell for each timeline, caught in mid-play.
#include "platform/engine/layout/Layout.h"
#include "platform/engine/layout/LayoutFile.h"
#include "platform/host/Disk.h"
#include "support/Driver.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{
// Six columns and four rows of these cells make a page of 1440 by 1120.
constexpr Size kCell{240, 280};
constexpr size_t kColumns = 6;
constexpr size_t kRows = 4;
constexpr Size kPage{kCell.width * kColumns, kCell.height* kRows};

// A directory is listed in no fixed order. The set sorts the names, so the cells and page numbers
// come out the same on each run.
std::set<std::string> BakedLayouts()
{
    std::set<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(host::installFolder() / "res"))
        if (file.path().extension() == ".ccbi")
            names.insert(file.path().filename());
    return names;
}

// Grows the box round everything that the node shows.
void Enclose(const Node* node, Rect& box)
{
    // A hidden node hides its children too, so the whole branch is left out of the box.
    if (!node->isVisible())
        return;
    const Rect own = node->getWorldBox();
    const Vec2 corner{std::min(box.x, own.x), std::min(box.y, own.y)};
    box = {corner, {std::max(box.maxX(), own.maxX()) - corner.x, std::max(box.maxY(), own.maxY()) - corner.y}};
    for (const Node* child : node->getChildren())
        Enclose(child, box);
}

// The cell is out of the scene afterwards, which freezes its timeline.
Ref<Node> MakeCell(Scene* scene, const std::string& file, const std::string& timeline, float seconds)
{
    Node* root = playLayout(scene, file, timeline).root();
    // The picture is taken at 60 percent of the timeline. A layout without timelines passes 0
    // seconds and is shown as it was loaded.
    director().update(seconds * 0.6f);
    root->removeFromParent();

    Rect box;
    Enclose(root, box);
    // The content is shrunk but never enlarged. The width keeps 8 free and the height 28, which
    // leaves room for the title: a box of 464 by 252 gets the smaller of 232/464 and 252/252, so
    // 0.5.
    const float scale = std::min({1.f, (kCell.width - 8) / box.width, (kCell.height - 28) / box.height});
    root->setScale(scale);
    // Puts the middle of the scaled box on the middle of the cell, then 10 lower to clear the
    // title. The box's centre is scaled too, because it was measured before the scale was set.
    root->setPosition(kCell.centre() - box.centre() * scale - Vec2{0, 10});
    auto* title = make<Label>(file + " " + timeline, 14.f);
    title->setPosition({kCell.width / 2, kCell.height - 12});
    auto* cell = make<ColorLayer>(Color{44, 52, 96}, uint8_t{255}, Size{kCell.width - 2, kCell.height - 2});
    cell->addChild(root);
    cell->addChild(title);
    return cell;
}

TEST(LayoutGallery, EveryLayoutLoadsWithItsPictures)
{
    Driver driver(kPage);
    Scene* scene = driver.HostScene();
    director().setPortraitDesign(kPage);
    const char* wanted = std::getenv("GALLERY");

    std::vector<Ref<Node>> cells;
    for (const std::string& name : BakedLayouts())
    {
        const Layout layout = loadLayout(name);
        ASSERT_TRUE(layout) << name;
        const bool shown = wanted && name.find(wanted) != std::string::npos;
        const auto file = LayoutFile::read(name);
        if (shown && file->timelines.empty())
            cells.push_back(MakeCell(scene, name, "", 0));
        // Each timeline is started whether or not pictures are wanted, as this is the actual
        // check. Only the cells depend on GALLERY.
        for (const auto& [timelineName, timeline] : file->timelines)
        {
            layout.run(timelineName);
            if (shown)
                cells.push_back(MakeCell(scene, name, timelineName, timeline.duration));
        }
        driver.Step();
    }

    constexpr size_t kPerPage = kColumns * kRows;
    for (size_t i = 0; i < cells.size(); ++i)
    {
        // Rows fill from the top. Cell 7 is in column 1 and row 1, so it goes to x 240 and y 1120
        // - 280 * 2 = 560.
        cells[i]->setPosition(
            {kCell.width * (i % kColumns), kPage.height - kCell.height * (i % kPerPage / kColumns + 1)});
        scene->addChild(cells[i]);
        // A page is saved when it is full or the cells run out: 30 cells give picture 1 with 24
        // and picture 2 with 6.
        if ((i + 1) % kPerPage != 0 && i + 1 < cells.size())
            continue;
        driver.Screenshot(wanted + std::to_string(i / kPerPage + 1));
        scene->removeAllChildren();
    }
}
} // namespace
