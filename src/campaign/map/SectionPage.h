// The box that shows a section before it is fought: its stars and their conditions, the next rewards, the cost and
// the attempts left. Its two switches, for the story and for the next star, are read when the battle starts.
#pragma once

#include "campaign/progress/ChapterList.h"
#include "pets/cards/PetIcon.h"
#include "platform/engine/layout/Layout.h"
#include "platform/engine/widgets/TableView.h"
#include "ui/boxes/LabelTips.h"

#include <array>

class TextNode;

class CSectionPageDelegate
{
public:
    virtual void OnSectionPageCloseClick() = 0;
    virtual void OnSectionPageConfirmClick() = 0;

protected:
    ~CSectionPageDelegate() = default;
};

// One reward of a section's next star, without its count.
class CSectionRewardCell : public TableViewCell
{
public:
    static CSectionRewardCell* Create(unsigned chapterUid, unsigned sectionUid, unsigned index);
    void ReloadData(unsigned chapterUid, unsigned sectionUid, unsigned index);
    int GetRewardUid() const { return rewardUid; }

private:
    int rewardUid = 0;
};

class CSectionPage : public IMessageBox,
                     public CPetIconDelegate,
                     public CLabelTipsDelegate,
                     private TableViewDataSource,
                     private TableViewDelegate
{
public:
    static constexpr eMessageBoxType kType = BOX_SECTION;
    static CSectionPage* Create() { return CreateBox<CSectionPage>("base_02.png"); }

    bool init(const char* background) override;
    void Show() override;
    using IMessageBox::RefreshContent;
    // Also builds the section's enemy team. Without a record of the section the box keeps its looks, but its buttons
    // do nothing.
    void RefreshContent(unsigned chapter, unsigned section);

    CSectionPageDelegate* delegate = nullptr;

private:
    static constexpr int kConditionLines = 3;

    struct Switch
    {
        // It takes no touches while it is hidden.
        void Show(bool visible, const char* timeline) const;

        Ref<Button> button;
        Layout face;
    };

    const CSectionData* Section() const;
    Switch AddSwitch(const char* file, const char* timeline, Vec2 position, void (CSectionPage::*onClick)());
    void AddButtons();

    void SetFinishStar(int count, int won);
    void RefreshStory(const CSectionData& section);
    void RefreshAttempts(const CSectionData& section);
    void SetStarChallenge(bool on, const CSectionData& section);
    void ShowConditionLine(int line, const std::string& text, const char* icon);

    void OnCloseClick();
    void OnConfirmClick();
    void OnInduceClick();
    void OnAddTimesClick();
    void OnStoryButtonClick();
    void OnStarClick();
    void OnEvent(stEventArg* arg);
    void OnFirstButtonClick() override;
    void TouchIconFirstTime(CPetIcon* card) override;

    int numberOfCellsInTableView(TableView*) override;
    Size tableCellSizeForIndex(TableView*, int) override { return {131, 180}; }
    TableViewCell* tableCellAtIndex(TableView* table, int index) override;
    void tableCellTouched(TableView*, TableViewCell* cell) override;

    unsigned chapterUid = 0;
    unsigned sectionUid = 0;
    Layout header;
    Ref<Node> stars;
    Ref<Label> title;
    Ref<Label> description;
    std::array<TextNode*, kConditionLines> conditionTexts{};
    Ref<Node> conditionIcons;
    Ref<TableView> rewardTable;
    Ref<NumberLabel> sweetCost;
    Ref<NumberLabel> attemptsLeft;
    Ref<Button> buyAttemptsButton;
    Switch story;
    Switch starChallenge;
    Switch quickClear;
};
