// The map of one chapter, and the sections on it. They hold no progress of their own: a reload makes them anew.
#pragma once

#include "campaign/map/MapSpot.h"
#include "campaign/progress/SectionRules.h"

class CSectionCell;
class CSectionData;

class CSectionCellDelegate
{
public:
    virtual void OnSectionCellChick(CSectionCell*) {}

protected:
    ~CSectionCellDelegate() = default;
};

class CSectionCell : public CMapSpot
{
public:
    static CSectionCell* Create(unsigned chapterUid, unsigned sectionUid);

    void ReloadData();
    void setEnabled(bool value);
    // A locked section only rattles.
    void setSelected(bool value);
    unsigned getChapterUid() const { return chapterUid; }
    void setChapterUid(unsigned uid) { chapterUid = uid; }
    unsigned getSectionUid() const { return sectionUid; }
    void setSectionUid(unsigned uid) { sectionUid = uid; }

    void onTouchEnded(const Touch& touch) override;

    CSectionCellDelegate* delegate = nullptr;

private:
    void Init(unsigned chapter, unsigned section);
    void AddPetIcon(int petUid);
    void SetFinishStar(int stars);
    void OnTap() override;

    unsigned chapterUid = 0;
    unsigned sectionUid = 0;
    Ref<Node> petFigure;
    bool selected = false;
    bool enabled = true;
};

// The index among a type's chapters of a row of the chapter list, which has the newest single-player chapter on top.
int ChapterIndexOfRow(eSectionType type, int row);

class CSectionLayer : public Layer, private CSectionCellDelegate
{
public:
    static CSectionLayer* Create(eSectionType type, int row);

    // Shows the chapter of that row of the chapter list.
    void ReloadData(eSectionType type, int row);
    void ClearData();
    // The height of the highest unlocked section.
    int GetFocusY() const { return focusY; }

private:
    void AddSpot(CMapSpot* spot, Vec2 position);
    void AddSection(eSectionType type, const CSectionData& section);
    void AddFirstPet();
    void OnSectionCellChick(CSectionCell* cell) override;

    unsigned chapterUid = 0;
    unsigned chosenSectionUid = 0;
    int focusY = 0;
};
