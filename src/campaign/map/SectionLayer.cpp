/*
 * Builds a chapter's map from its configuration: the background, a cell for each section, the
 * chests in single mode, and the pet chosen at the start on the first chapter's map. Each cell
 * draws its own state, locked or with stars, from the chapter list. A tap on an open cell goes to
 * the map as its delegate, which notes the section and sends the event that CChooseChapterPage
 * answers with the section box.
 */
#include "campaign/map/SectionLayer.h"

#include "campaign/map/ChestCell.h"
#include "campaign/progress/ChapterList.h"
#include "core/Utility.h"
#include "core/config/PetTables.h"
#include "core/events/EventHandleQueue.h"
#include "core/player/BaseData.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "ui/animation/PetWithAnima.h"

namespace
{
// The header and the chapter page's top bar, under which the map scrolls away.
constexpr float kCoveredHeight = 160;
constexpr int kFirstPetChoices = 3;

struct FigurePlace
{
    int petSize;
    float cellHeight;
    Vec2 position;
};

// For each pet size, the height of the area that can be tapped and where the figure stands on the
// foundation.
constexpr FigurePlace kFigurePlaces[] = {
    {kPetSizeSmall, 90, {-52, 60}},
    {kPetSizeMiddle, 170, {-47, 45}},
    {kPetSizeLarge, 170, {-85, 60}},
};
} // namespace

CSectionCell* CSectionCell::Create(unsigned chapterUid, unsigned sectionUid)
{
    auto* cell = make<CSectionCell>();
    cell->Init(chapterUid, sectionUid);
    return cell;
}

void CSectionCell::Init(unsigned chapter, unsigned section)
{
    setChapterUid(chapter);
    setSectionUid(section);
    if (const CChapterConfig* row = CChapterList::GetChapterConfigBySectionUid(section))
        LoadPicture(row->sectionFoundation);
    // Comes last, since it looks the section up by the uids and plays its timelines on the picture
    // loaded above.
    ReloadData();
}

void CSectionCell::ReloadData()
{
    Discard(petFigure);
    setEnabled(ChapterList().IsSectionUnlocked(sectionUid));
    const CSectionData* section = ChapterList().GetSectionDataByUid(chapterUid, sectionUid);
    if (!enabled || !section)
        return;
    AddPetIcon(section->config->sectionIcon);
    // Stars are capped at what the section offers: 3 earned where it has only 1 shows the timeline
    // "1".
    SetFinishStar(std::min(section->GetStars(), section->config->sectionStarCount));
}

void CSectionCell::AddPetIcon(int petUid)
{
    const CPetDataConfig* pet = CPetList::GetStaticPetDataByUid(petUid);
    if (!pet || !picture)
        return;
    CPetWithAnima* figure = Place(picture.root(), CPetWithAnima::Create(petUid, true), {});
    figure->RunIdleAction();
    petFigure = figure;
    // A middle-sized pet makes the cell 90 x 170 and puts the figure at (-47, 45). A size missing
    // from the table keeps the cell's present size and leaves the figure at the origin.
    for (const FigurePlace& place : kFigurePlaces)
        if (place.petSize == pet->petSize)
        {
            setContentSize({width(), place.cellHeight});
            figure->setPosition(place.position);
        }
}

void CSectionCell::SetFinishStar(int stars)
{
    if (stars >= 0 && stars <= kMaxSectionStars)
        picture.run(std::to_string(stars));
}

// Enabling starts no timeline; an open cell gets its look from SetFinishStar.
void CSectionCell::setEnabled(bool value)
{
    enabled = value;
    if (!enabled)
        picture.run("lock");
}

void CSectionCell::setSelected(bool value)
{
    if (enabled)
        selected = value;
    else
        picture.run("click");
}

// A locked cell only plays its click timeline: the base class, with its sound and OnTap, is not
// reached, so no event is sent.
void CSectionCell::onTouchEnded(const Touch& touch)
{
    if (enabled)
        CMapSpot::onTouchEnded(touch);
    else if (isTouchInside(touch))
        picture.run("click");
}

void CSectionCell::OnTap()
{
    setSelected(true);
    if (delegate)
        delegate->OnSectionCellChick(this);
}

// Single mode lists the chapters in reverse, with the latest unlocked one on top: with 12
// unlocked, row 0 is index 11 and row 11 is index 0. For the other types row and index are the
// same.
int ChapterIndexOfRow(eSectionType type, int row)
{
    return type == SECTION_SINGLE ? ChapterList().GetUnLockChapterListCount() - 1 - row : row;
}

CSectionLayer* CSectionLayer::Create(eSectionType type, int row)
{
    auto* map = make<CSectionLayer>();
    map->ReloadData(type, row);
    return map;
}

void CSectionLayer::ClearData()
{
    chosenSectionUid = 0;
    removeAllChildren();
}

void CSectionLayer::ReloadData(eSectionType type, int row)
{
    ClearData();
    const CChapterList& list = ChapterList();
    // Hard mode has no chapter list, and so only its first chapter.
    const int index = type == SECTION_HARD ? 0 : ChapterIndexOfRow(type, row);
    const CChapterData* chapter = list.GetChapterDataByChapterUid(list.GetChapterUidByIdx(type, index), type);
    // ClearData has already run, so in these cases the map stays empty.
    if (!chapter || type == SECTION_WORLD_BOSS)
        return;

    chapterUid = chapter->chapterUid;
    playLayout(this, list.GetSectionLayerBackByIdx(type, index), "idle");
    // Must be reset before the sections are added, as AddSection only ever raises it.
    focusY = 0;
    setContentSize(Size(chapter->FirstSection().contentSizeWidth, chapter->FirstSection().contentSizeHeight));
    for (const auto& [uid, section] : chapter->sections)
        AddSection(type, section);
    if (type == SECTION_SINGLE)
        for (const CChestData* chest : list.GetChestDataByChapterUid(chapterUid))
            AddSpot(CChestCell::Create(chest), {chest->config->positionX, chest->config->positionY});
    AddFirstPet();
}

void CSectionLayer::AddSpot(CMapSpot* spot, Vec2 position)
{
    const Size screen = CUtility::GetLayerSize();
    // On a screen 960 high this gives 960 - 160 = 800, and touches above that belong to the bars,
    // not to a spot scrolled beneath them.
    spot->clipRect = {0, 0, screen.width, screen.height - kCoveredHeight};
    Place(this, spot, position, kBottomLeft);
}

void CSectionLayer::AddSection(eSectionType type, const CSectionData& section)
{
    const CChapterConfig& row = *section.config;
    const bool unlocked = ChapterList().IsSectionUnlocked(chapterUid, section.sectionUid, type);
    CSectionCell* cell = CSectionCell::Create(chapterUid, section.sectionUid);
    cell->delegate = this;
    // The game server lists the explore sections that are open today.
    cell->setEnabled(unlocked && (type != SECTION_EXPLORE || section.hasData));
    // A locked section is hidden unless it is marked special; then it stands on the map with its
    // lock.
    cell->setVisible(unlocked || row.isSpecial != 0);
    AddSpot(cell, {row.sectionPositionX, row.sectionPositionY});
    if (unlocked)
        focusY = std::max(focusY, TruncateToInt(row.sectionPositionY));
}

void CSectionLayer::AddFirstPet()
{
    const int choice = BaseData().newbeePetId;
    // A choice outside 1 to 3 has no layout file and shows nothing; choice 2 plays
    // tutorial_choose_2.ccbi.
    if (chapterUid == kFirstChapterUid && choice >= 1 && choice <= kFirstPetChoices)
        playLayout(this, format("tutorial_choose_%d.ccbi", choice), "idle", {70, 140});
}

void CSectionLayer::OnSectionCellChick(CSectionCell* cell)
{
    // Stored before the event goes out, so a listener that asks the map already finds the new
    // section.
    chosenSectionUid = cell->getSectionUid();
    SendEvent(EVENT_SECTION_CHOSEN, cell->getChapterUid(), chosenSectionUid);
}
