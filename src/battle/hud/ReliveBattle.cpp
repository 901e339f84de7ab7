/*
 * Offers three ways on after a defeat, each of which closes the box first. Restarting and giving
 * up are sent as events for the battle to handle, while reviving goes to the server as a request.
 * init builds the buttons and empty labels; RefreshContent fills them and sets the stage id that
 * the request needs, so it must run before the player can choose.
 */
#include "battle/hud/ReliveBattle.h"

#include "battle/hud/ConditionFlag.h"
#include "core/config/CampaignTables.h"
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"

bool CReliveBattle::init(const char* background)
{
    IMessageBox::init(background);
    setContentSize({588, 588});
    const float middle = width() / 2;
    playLayout(this, "account_03.ccbi", "idle", {middle, 548});
    AddTitleStrip({554, 42}, {middle, 33});
    Place(this,
          MakeButton("button_normal_l_orange.png", "text_zh_restart.png", [this] { CloseWith(EVENT_BATTLE_RESTART); }),
          {108, 56}, 1);
    Place(this,
          MakeButton("button_normal_l_red.png", "text_zh_surrender.png", [this] { CloseWith(EVENT_BATTLE_GIVEN_UP); }),
          {479, 56}, 1);

    // The price and its icon are children of the button, so they move with it.
    reliveButton = Place(this, MakeButton("button_normal_l_green.png", [this] { OnReliveClick(); }), {middle, 170}, 1);
    reliveButton->setBackground(Button::State::Disabled, "button_normal_l_grey.png");
    priceLabel = Place(reliveButton, MakeNumber("", "14x22.png"), {60, reliveButton->height() / 2}, kCentre);
    Place(reliveButton, MakeSprite("icon_object_02.png"), {111, reliveButton->height() / 2});
    relivesLeftLabel = Place(this, MakeLabel("", 18, kBlack), {middle, 222});
    return true;
}

void CReliveBattle::RefreshContent(int sectionUid, const std::vector<CConditionFlag*>& flags)
{
    stageId = sectionUid;
    // The lines hang on a node of their own so that a refresh can replace them all at once.
    Discard(conditionLines);
    conditionLines = Place(this, make<Node>(), {});
    // The first line is at 498 and each further one 40 lower: 458, 418. The flags are only read
    // here, but each must have a condition, as it is dereferenced unchecked.
    for (int y = 498; const CConditionFlag* flag : flags)
    {
        const CStarConditionConfig& condition = *flag->GetCondition();
        // A condition of kind STAR_COND_NONE counts as failed whatever its flag says.
        const bool failed = flag->IsFailed() || condition.condType == STAR_COND_NONE;
        Place(conditionLines, MakeLabel(condition.condDesc, 22, kBlack, {526, 30}, HAlign::Left, VAlign::Centre),
              {72, y}, kBottomLeft);
        Place(conditionLines, MakeSprite(failed ? "icon_menu_16.png" : "icon_menu_17.png"), {30, y}, kBottomLeft);
        y -= 40;
    }

    const CBaseData& player = BaseData();
    const float used = static_cast<float>(player.battleRelivesUsed);
    // The price rises by a fixed step with each revival used. If the two values were 20 and 0.5,
    // the first three would cost 20, 30 and 40.
    const float price = GlobalValue("iGlobalResetting01") * (used * GlobalValue("iGlobalResetting02") + 1);
    priceLabel->setString(std::to_string(TruncateToInt(price)));
    relivesLeftLabel->setString(format("今天复活次数剩余：%d", player.battleReliveCount.Get()));
    // With no revivals left the button turns grey and cannot be pressed, though the price still
    // shows.
    reliveButton->setEnabled(player.battleReliveCount > 0);
}

void CReliveBattle::OnReliveClick()
{
    Close();
    // The request carries the stage and the number of revivals already used, not the price on the
    // button.
    SendRequest(kCmdBattleRelive, {{"stage_id", stageId}, {"rollback_cnt", BaseData().battleRelivesUsed}});
}

void CReliveBattle::CloseWith(eEventType choice)
{
    Close();
    SendEvent(choice);
}
