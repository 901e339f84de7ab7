// One row of the chapter list: the chapter's picture and, for a single-player chapter, its stars.
#pragma once

#include "campaign/progress/SectionRules.h"
#include "platform/engine/layout/Layout.h"
#include "platform/engine/widgets/TableView.h"
#include "ui/Widgets.h"

class CChapterCell : public TableViewCell
{
public:
    static CChapterCell* Create(eSectionType type, int row);
    // Static, so the page can give row sizes and work out scroll offsets without having a cell.
    static Size SizeOf(eSectionType type) { return Size(221, type == SECTION_EXPLORE ? 130 : 110); }

    void ReloadData(eSectionType type, int row);
    void SetSelected(bool value);
    bool GetSelected() const { return selected; }
    bool GetEnable() const { return enabled; }

private:
    void init(eSectionType type, int row);
    // The lasting look of a selected row, started once the "click" timeline has had its time.
    void SelectedAction() { picture.run("on"); }

    Ref<Node> frame;
    Ref<Sprite> starIcon;
    Ref<NumberLabel> starText;
    // Replaced on each reload, and left empty for a row without a chapter.
    Layout picture;
    bool selected = false;
    bool enabled = true;
};
