/*
 * Builds the profile box and fills it from the player's data. init places empty labels, gauges and
 * buttons and keeps handles to them, and RefreshContent then writes the values through those
 * handles, so it can run again without adding widgets. The pet is the exception: it is discarded
 * and made anew at each refresh. The four buttons always exist, and RefreshButtons decides which
 * of them the player is offered. Their handlers lead to another box or back to the login page.
 */
#include "shell/account/AccountMsg.h"

#include "core/config/PetTables.h"
#include "core/net/LoginData.h"
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/Globals.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "economy/missions/CodeBoxes.h"
#include "shell/account/ChangeNick.h"
#include "shell/account/ChangePwd.h"
#include "shell/account/RegAccount.h"
#include "ui/animation/PetWithAnima.h"
#include "ui/text/TextNode.h"

namespace
{
struct stPetPlace
{
    // The key: RefreshPet compares it with the size in the pet's config.
    int petSize;
    Vec2 position;
    float scale;
};
// The larger the pet, the smaller its scale, so that the sizes fit the same portrait.
constexpr stPetPlace kPetPlaces[] = {
    {kPetSizeSmall, {44, 298}, 0.6f}, {kPetSizeMiddle, {51, 292}, 0.4f}, {kPetSizeLarge, {41, 292}, 0.3f}};

// The big boss, or else the first pet of the PvE team; null when there is neither.
const CPetData* FindPortraitPet()
{
    CPetList& pets = PetList();
    // A uid below 1 means that no boss is set. A uid that finds no pet also falls through to the
    // team.
    if (const CPetData* boss = pets.bigBossUid >= 1 ? pets.GetPetDataByUid(pets.bigBossUid) : nullptr)
        return boss;
    const PetTeam& team = pets.GetPVEPetDataByIndex(BaseData().GetCurPVETeam());
    // An empty team has no first entry to read, hence the test before begin().
    return team.empty() ? nullptr : team.begin()->second;
}

// The experience with which that level ends.
int LevelUpExp(int level)
{
    // RefreshExperience asks for level 0 when the player is at level 1. That gives 0 without a
    // lookup, as does a level without a row.
    const CLevelConfig* row = level >= 1 ? CBaseData::GetLevelDataByLevel(level) : nullptr;
    return row ? row->levelUpExp : 0;
}

void Offer(Button* button, bool offered)
{
    // Hiding and disabling go together, so a button that is not offered neither shows nor reacts.
    button->setVisible(offered);
    button->setEnabled(offered);
}
} // namespace

bool CAccountMsg::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    setContentSize({544, 428});
    playLayout(this, "account_11.ccbi", "idle", {272, 397});
    AddCloseButton({532, 416});
    nameLabel = Place(this, MakeLabel("", 22, kBlack), {272, 310}, kBottom);
    vipLabel = Place(this, MakeNumber("", "11x15.png"), {100, 298}, kCentre, 2);
    // Its word stands with the level over the portrait's corner, above the pet as the level does.
    Place(this, MakeText("VIP", 15, kYellow), {92, 298}, kRight, 2);
    AddRankPlate();
    experience = AddGauge(217, "icon_object_22.png", "case_currency_04.png", "9x14_white.png");
    stars = AddGauge(182, "icon_object_11.png", "case_currency_03.png", "9x14.png");
    Place(this, MakeSprite("icon_object_13.png"), {210, 148}, kBottomLeft);
    honourLabel = Place(this, MakeNumber("", "14x22.png"), {243, 150}, kBottomLeft);
    userIdLabel = Place(this, MakeNumber("", "9x14.png"), {205, 124}, kBottomLeft);
    AddButtons();
    // Must come last: it writes through the labels, gauges and buttons made above.
    RefreshContent();
    return true;
}

void CAccountMsg::AddRankPlate()
{
    Node* plate = Place(this, Tinted(MakeSprite("button_team_01.png"), {68, 70, 204}), {231, 242}, kBottomLeft);
    Place(plate, MakeSprite("text_eng_rank.png"), {20, plate->height() / 2}, kLeft, 2);
    levelLabel = Place(plate, MakeNumber("", "14x22.png"), {79, plate->height() / 2}, kLeft);
}

CAccountMsg::Gauge CAccountMsg::AddGauge(float y, const char* icon, const char* bar, const char* digits)
{
    // Bar, icon and digits are children of the groove, so their positions count from its corner
    // and y moves the whole gauge. The icon's order of 111 keeps it in front of the bar.
    Node* groove = PlacePanel(this, "case_currency_01.png", {203, y, 180, 28});
    Place(groove, MakeSprite(icon), {4, 14}, kLeft, 111);
    return {Place(groove, make<Progress>(bar), {1, 1}, kBottomLeft),
            Place(groove, MakeNumber("", digits), {144, 5}, kBottomRight)};
}

void CAccountMsg::Gauge::Set(int value, int whole) const
{
    // A whole of 0 gives an empty bar instead of a division by zero. The float factor comes first,
    // so the integers are not divided as integers: 30 of 120 gives 25, and the text reads
    // "30/120".
    bar->setPercentage(whole == 0 ? 0 : 100.f * value / whole);
    text->setString(format("%d/%d", value, whole));
}

void CAccountMsg::AddButtons()
{
    // The buttons share one baseline and differ in picture, caption, x and handler. bind_front
    // ties the handler to this box, so the button must not call it after the box is gone.
    const auto add = [this](const char* background, const char* caption, float x, void (CAccountMsg::*onClick)()) {
        return Place(this, MakeButton(background, caption, std::bind_front(onClick, this)), {x, 23}, kBottomLeft);
    };
    nickButton = add("button_normal_m_orange.png", "text_zh_name.png", 23, &CAccountMsg::OnNickButtonClick);
    exitButton = add("button_normal_m_red.png", "text_zh_logout.png", 410, &CAccountMsg::OnExitButtonClick);
    exchangeButton = add("button_normal_l_green.png", "text_zh_code.png", 195, &CAccountMsg::OnExchangeButtonClick);
    // Overlaps the place of the nickname button at 23, which works because RefreshButtons offers
    // one or the other.
    registerButton = add("button_normal_l_green.png", "text_zh_sign.png", 45, &CAccountMsg::OnRegisterButtonClick);
}

void CAccountMsg::RefreshContent()
{
    const CBaseData& player = BaseData();
    nameLabel->setString(player.GetUserName());
    RefreshPet();
    levelLabel->setString(std::to_string(player.GetUserLevel()));
    honourLabel->setString(std::to_string(player.GetHonour()));
    userIdLabel->setString(std::to_string(player.GetUserId()));
    vipLabel->setString(std::to_string(player.vipLevel.Get()));
    RefreshExperience();
    stars.Set(player.GetCurStar(), player.GetAllStar());
    RefreshButtons();
}

void CAccountMsg::RefreshPet()
{
    // Goes before the search, so that the old figure also disappears when the player no longer has
    // a pet to show.
    Discard(pet);
    const CPetData* data = FindPortraitPet();
    if (!data || !data->config)
        return;
    CPetWithAnima* figure = CPetWithAnima::Create(data->config->uid, true);
    figure->RunIdleAction();
    pet = Place(this, figure, {}, 1);
    // A size that is not in the table leaves the figure at the origin in its own scale.
    for (const stPetPlace& place : kPetPlaces)
        if (place.petSize == data->config->petSize)
            Scaled(figure, place.scale)->setPosition(place.position);
}

void CAccountMsg::RefreshExperience()
{
    const int level = BaseData().GetUserLevel();
    const int previous = LevelUpExp(level - 1);
    // The tables and the player's figure are running totals, while the gauge shows the current
    // level alone. If the level before ended at 100, this one ends at 300 and the player has 150,
    // it reads "50/200".
    experience.Set(BaseData().GetUserCurExp() - previous, LevelUpExp(level) - previous);
}

void CAccountMsg::RefreshButtons()
{
    // A guest who logged out would lose the account, so binding it comes first.
    const bool isGuest = CLoginData::ShareLoginData()->isTemporary && !CLoginData::IsThirdPlatform();
    // On a third-party platform isTemporary does not count, and the player gets the nickname and
    // logout buttons.
    Offer(nickButton, !isGuest);
    Offer(exitButton, !isGuest);
    Offer(registerButton, isGuest);
    Offer(exchangeButton, GlobalInt("iGlobalOperationFunction01") != 0);
    // For a guest the register button takes the left side, so this one moves right into the space
    // of the hidden logout button. Otherwise it stands between nickname and logout.
    exchangeButton->setPositionX(isGuest ? 345 : 195);
}

void CAccountMsg::OnNickButtonClick()
{
    Close();
    OpenBox<CChangeNick>();
}

void CAccountMsg::OnExitButtonClick()
{
    Close();
    CNetworkMgr::SharedNetWorkMgr()->ReturnToLoginPage();
}

void CAccountMsg::OnExchangeButtonClick()
{
    // Unlike the other handlers, this one leaves the account box open beneath the new one.
    OpenBox<CExchangePage>();
}

void CAccountMsg::OnRegisterButtonClick()
{
    OpenBox<CRegAccount>();
    Close();
}

void CAccountMsg::OnPwdButtonClick()
{
    Close();
    OpenBox<CChangePwd>();
}
