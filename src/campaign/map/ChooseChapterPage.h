// The campaign page and the explore page. It leads the player from the map through the section box and the
// pre-battle page into the battle and back, and gives the new-player guide its cues on the way.
#pragma once

#include "battle/scene/AnimationBeforeBattle.h"
#include "campaign/map/ChapterPage.h"
#include "campaign/map/FriendHelpPage.h"
#include "campaign/map/SectionPage.h"
#include "ui/pages/TabPage.h"

class CChooseChapterPage : public CCTabPage,
                           private CChapterPageDelegate,
                           private CSectionPageDelegate,
                           private CFriendHelpPageDelegate,
                           private CAnimationBeforeBattleDelegate
{
public:
    static CChooseChapterPage* Create(eSectionType type) { return CreatePage<CChooseChapterPage>(type); }
    explicit CChooseChapterPage(eSectionType type) : type(type) {}

    bool init() override;
    void LoadView() override;
    void OnShow() override;
    void OnHide() override;
    void OnJump(int pageId) override;

private:
    void PlayFirstVisitIntroduction();
    void OnEvent(stEventArg* arg);
    void ShowSectionPage();
    void StartBattle();
    // Closes both boxes.
    void MoveToMainPage();

    void OnChapterPageBackChick() override { OnHide(); }
    void OnSectionPageCloseClick() override;
    void OnSectionPageConfirmClick() override;
    void OnFriendHelpPageCloseClick() override;
    void OnFriendHelpPageConfirmClick() override;
    void AddBattlePageDelegate() override;
    void RemoveBattlePageDelegate() override;

    // The guide's cues (ChooseChapterGuide.cpp).
    void GuideAfterBattle();
    void GuideOnLeaving() const;
    static void OnGuideAnimationDone(int step);
    void OnStoryEnd(stEventArg* arg) const;
    void ShowNewbee4TrainPet();

    eSectionType type;
    // The section chosen last.
    unsigned chapterUid = 0;
    unsigned sectionUid = 0;
    Ref<CSectionPage> sectionBox;
    Ref<CFriendHelpPage> preBattleBox;
    Ref<CAnimationBeforeBattle> runIn;
    Ref<CChapterPage> chapterPage;
};
