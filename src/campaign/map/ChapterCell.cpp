/*
 * Shows a chapter's picture in a table row and plays its timelines as the row is selected or
 * released. ReloadData can be run again on a reused cell and leaves the picture at "off" without
 * touching the selected flag, so the table has to call SetSelected after it.
 */
#include "campaign/map/ChapterCell.h"

#include "campaign/map/SectionLayer.h"
#include "campaign/progress/ChapterList.h"

namespace
{
constexpr int kStarsZ = 100;
constexpr float kClickSeconds = 3;
} // namespace

CChapterCell* CChapterCell::Create(eSectionType type, int row)
{
    auto* cell = make<CChapterCell>();
    cell->init(type, row);
    return cell;
}

void CChapterCell::init(eSectionType type, int row)
{
    setContentSize(SizeOf(type));
    // It only carries the others.
    frame = PlacePanel(this, "base_01_inside.png", {10, 12, 199, 73}, {49, 66, 83});
    frame->setOpacity(0);
    starIcon = Place(frame, MakeSprite("icon_object_11.png"), {frame->width() - 4, -3}, kStarsZ);
    starText = Place(frame, MakeNumber("", "14x22.png"), {171, -3}, kRight, kStarsZ);
    ReloadData(type, row);
}

void CChapterCell::ReloadData(eSectionType type, int row)
{
    // The old picture must go first, or a reused cell would stack the new one over it. A row whose
    // chapter uid is 0 then stays without a picture, stars or text.
    frame->removeChild(picture.root());
    picture = {};
    const CChapterList& list = ChapterList();
    const int index = ChapterIndexOfRow(type, row);
    const unsigned uid = list.GetChapterUidByIdx(type, index);
    const bool countsStars = type == SECTION_SINGLE && uid != 0;
    starIcon->setVisible(countsStars);
    starText->setString(
        countsStars ? format("%d/%d", list.GetFinishedStarOfChapter(uid, type), list.GetAllStarOfChapter(uid, type))
                    : "");
    if (uid != 0)
        picture = playLayout(frame, list.GetChapterBackByIdx(type, index), "off");
}

void CChapterCell::SetSelected(bool value)
{
    if (!enabled)
        return;
    selected = value;
    // Drops a SelectedAction still waiting from an earlier selection; otherwise a row released
    // within kClickSeconds would light up again as "on".
    stopAllActions();
    picture.run(selected ? "click" : "off");
    if (selected)
        RunAfter(this, kClickSeconds, [this] { SelectedAction(); });
}
