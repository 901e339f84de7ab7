/*
 * Lets the player shift free points among three skill rows and keeps the outcome local until a
 * confirmed commit sends it. A tap on plus or minus comes from a row through the delegate into
 * MovePoints, which changes the row's level and the points left together, then redraws the
 * buttons. Commit and reset both ask first, and the question field tells the answer handlers which
 * was meant. The server's reply comes as an event and reloads the box from the pet's record.
 * RefreshContent must run before any tap or answer, for those read pet unchecked.
 */
#include "pets/growth/PetAddSkillPointLayer.h"

#include "core/net/NetworkMgr.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "pvp/division/PvpAdvanceTips.h"
#include "ui/ShellLinks.h"

namespace
{
// Slot 0 is not offered here, so slots 1 to 3 sit in elements 0 to 2 of rows.
constexpr std::array kTrainedSlots{1, 2, 3};
constexpr int kTipSkillsReset = 16310049;
} // namespace

bool CPetAddSkillPointLayer::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    setContentSize({470, 675});
    Place(this, CPetEffect::Create("account_10.ccbi", "idle"), {width() / 2, height()});
    AddCloseButton({width(), height()});
    for (const int slot : kTrainedSlots)
    {
        rows[slot - 1] = Place(this, CPetSkillInfoLayer::Create(slot), {20, 765 - 160 * slot});
        RowOf(slot)->delegate = this;
    }

    controls = Place(this, make<Node>(), {}, 2);
    Node* panel = Place(controls, MakePanel("pettip_skill_06.png", {150, 100}), {100, 66});
    Place(panel, MakeSprite("text_ui_19.png"), {panel->width() / 2, panel->height() - 30});
    pointsLabel = Place(panel, MakeNumber("0", "16x26.png"), {panel->width() / 2, 30});
    Place(controls, MakeButton("button_normal_m_orange.png", "text_zh_yes.png", [this] { OnCommitButtonClick(); }),
          {250, 66});
    Place(controls, MakeButton("button_normal_m_red.png", "text_zh_reset.png", [this] { OnResetButtonClick(); }),
          {380, 66});
    return true;
}

void CPetAddSkillPointLayer::Show()
{
    whileShown.Add({EVENT_PET_SKILL_POINTS_CHANGED, EVENT_PET_SKILLS_RESET}, this, &CPetAddSkillPointLayer::OnEvent);
    IMessageBox::Show();
}

void CPetAddSkillPointLayer::RefreshContent(const CPetData* record, bool isStatic, bool upgrades)
{
    // An unusable record leaves the earlier content and the earlier pointer in place.
    if (!record || !record->config)
        return;
    pet = record;
    staticPet = isStatic;
    upgradesAllowed = upgrades;
    for (const int slot : kTrainedSlots)
    {
        // Visibility counts beyond looks: LevelsAdded takes a hidden row as unchanged.
        RowOf(slot)->setVisible(pet->passiveSkills[slot] != 0);
        RowOf(slot)->RefreshData(pet, isStatic, upgrades);
    }
    controls->setVisible(upgrades && !isStatic);
    // The rows have just gone back to the record's levels, so the points must come from the record
    // too, or the two would disagree.
    freePoints = pet->GetSkillPointsLeft();
    ShowFreePoints();
}

int CPetAddSkillPointLayer::LevelsAdded(int slot) const
{
    // A row showing 4 for a pet whose own level is 2 gives 2.
    return RowOf(slot)->isVisible() ? RowOf(slot)->GetSkillCurLevel() - pet->GetSkillLevelByNo(slot) : 0;
}

void CPetAddSkillPointLayer::ShowFreePoints()
{
    pointsLabel->setString(std::to_string(freePoints));
    // Points spent on one row can put another out of reach, so all rows are checked again. With 1
    // point left and a cost of 2, plus is off although points remain.
    for (const int slot : kTrainedSlots)
    {
        CPetSkillInfoLayer* row = RowOf(slot);
        row->SetAddButtonState(freePoints > 0 && IsAddButtonCanUse(slot) &&
                               row->GetSkillCurLevel() < row->GetCurSkillSize());
        // Points that the server has taken come back only through a reset.
        row->SetSubButtonState(LevelsAdded(slot) > 0);
    }
}

void CPetAddSkillPointLayer::MovePoints(int slot, int levels)
{
    RowOf(slot)->SetSkillCurLevel(RowOf(slot)->GetSkillCurLevel() + levels);
    // levels is signed: at a cost of 2, +1 takes 2 points and -1 gives 2 back.
    freePoints -= levels * pet->GetSkillPointCost(slot);
    ShowFreePoints();
}

void CPetAddSkillPointLayer::OnAddButtonClick(int slot)
{
    if (freePoints > 0)
        MovePoints(slot, 1);
}

void CPetAddSkillPointLayer::OnSubButtonClick(int slot)
{
    if (RowOf(slot)->GetSkillCurLevel() > 0)
        MovePoints(slot, -1);
}

void CPetAddSkillPointLayer::OnCommitButtonClick()
{
    if (std::ranges::all_of(kTrainedSlots, [this](int slot) { return LevelsAdded(slot) == 0; }))
        return;
    // The answer handlers are not told what was asked, so it is noted before the box opens.
    question = Question::Commit;
    ShowQuestion("确认当前加点？", this);
    // The guide goes from 30 to 31 here, and SendDistribution ends 31 after the confirmation.
    if (Guide().GetCurrentStep() != 30)
        return;
    Guide().OnFinisGuidStep();
    Guide().ShowGuidStep(31);
}

void CPetAddSkillPointLayer::OnResetButtonClick()
{
    if (std::ranges::none_of(kTrainedSlots, [this](int slot) { return pet->GetSkillLevelByNo(slot) > 0; }))
        return;
    question = Question::Reset;
    ShowQuestion(
        format("%s%d\n%s", "确认洗点？\n本次需花费金币:", GlobalInt("iGlobalResetSkillCost"), "(所有技能等级重置为0)"),
        this);
}

void CPetAddSkillPointLayer::OnFirstButtonClick()
{
    const Question answered = std::exchange(question, Question::None);
    if (answered == Question::Commit)
        SendDistribution();
    else if (answered == Question::Reset)
        SendRequest(kCmdResetSkills, {{"pet_id", static_cast<int>(pet->petUid)}}, Wait::Yes);
}

void CPetAddSkillPointLayer::OnSecondButtonClick()
{
    // Declining a commit drops the tentative levels; declining a reset leaves them on screen.
    if (std::exchange(question, Question::None) == Question::Commit)
        RefreshContent(pet, staticPet, upgradesAllowed);
}

void CPetAddSkillPointLayer::SendDistribution()
{
    ISFSObject request{{"pet_id", static_cast<int>(pet->petUid)}};
    // The request carries levels gained, not levels reached, with 0 for an unchanged slot.
    for (const int slot : kTrainedSlots)
        request.Put(kSkillRaiseKeys[slot - 1], LevelsAdded(slot));
    SendRequest(kCmdRaiseSkills, request, Wait::Yes);
    if (Guide().GetCurrentStep() != 31)
        return;
    Guide().OnFinisGuidStep();
    Guide().SendNewGuidToServer(31);
}

void CPetAddSkillPointLayer::OnEvent(stEventArg* arg)
{
    if (!pet || arg->word1 != static_cast<int>(pet->petUid))
        return;
    if (arg->Type() == EVENT_PET_SKILL_POINTS_CHANGED)
        OpenBox<CPvpAdvanceTips>(PVP_TIPS_SKILL_UP);
    else
        ShowTipByUid(kTipSkillsReset);
    // The record is looked up afresh. Should it be gone, RefreshContent returns at its first
    // check.
    RefreshContent(PetList().GetPetDataByUid(pet->petUid), staticPet, upgradesAllowed);
}
