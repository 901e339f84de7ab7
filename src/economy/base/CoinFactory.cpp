/*
 * Shows the factory's stored gold and the workshop's output, and sends the player's collect and
 * upgrade requests. LoadView builds the controls, keeps them in the view and fills them from the
 * base data. A click changes nothing on the page by itself: the events registered in OnShow lead
 * to OnEvent, which reads the base data again and refreshes each part. OnHide empties the view, so
 * the refresh methods may run only while the page is shown.
 */
#include "economy/base/CoinFactory.h"

#include "core/config/EconomyTables.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PlayerData.h"
#include "economy/base/RoomList.h"
#include "ui/animation/AnimaPage.h"
#include "ui/animation/PetEffect.h"

namespace
{
constexpr int kIntroZ = 600;
constexpr int kIntroTag = 975;
constexpr float kLevelUpSeconds = 2;

float Percent(int part, int whole)
{
    // A whole of 0 gives an empty bar instead of a division by zero. 100.f comes first to avoid
    // integer division: 50 of 200 gives 25, not 0.
    return whole == 0 ? 0 : 100.f * part / whole;
}

// The light track keeps the black figures readable where the bar is empty.
Node* AddGauge(Node* panel, Vec2 position)
{
    Node* frame = Place(panel, MakePanel("case_currency_01.png", {180, 30}), position);
    PlacePanel(frame, "base_01_inside.png", {0, 2, 178, 26});
    return frame;
}

Progress* AddBar(Node* gauge, const char* picture)
{
    return Place(gauge, make<Progress>(picture), {0, 2}, kBottomLeft);
}

// In a row that is centred on the origin.
void AddMaterials(Node* parent, const std::vector<CItemNeeded>& materials)
{
    for (int i = 0, count = static_cast<int>(materials.size()); i < count; ++i)
    {
        const auto [uid, needed] = materials[i];
        const CItemConfig* item = CMaterialList::GetItemConfigByUid(uid);
        if (!item || item->icon.empty())
            continue;
        // Steps of 100 around the middle: three materials stand at -100, 0 and 100, two at -50 and
        // 50. A material skipped above still takes up its place, because count includes it.
        const int x = 100 * i - 50 * (count - 1);
        const int owned = Warehouse().GetItemCountByUid(uid, ITEM_MATERIAL);
        Place(parent, Scaled(MakeSprite(item->icon), 0.8f), {x, 0});
        Place(parent, Tinted(MakeNumber(format("%d/%d", owned, needed), "14x22.png"), owned < needed ? kRed : kGreen),
              {x, -50}, kCentre);
    }
}
} // namespace

void CCoinFactory::OnShow()
{
    CFramedPage::OnShow();
    whileShown.Add({EVENT_COIN_FACTORY_CHANGED, EVENT_FACTORY_COINS_COLLECTED, EVENT_FACTORY_LEVEL_UP}, this,
                   &CCoinFactory::OnEvent);
}

void CCoinFactory::OnHide()
{
    // Lets go of the page's nodes, which the Refs would otherwise keep alive while the page is
    // hidden.
    view = {};
    CFramedPage::OnHide();
}

void CCoinFactory::LoadView()
{
    // The answer comes later; until then the page shows the values that the base data already
    // holds.
    BaseData().RequestCoinFactoryData();
    view.panel = PlaceCentred(AddFrame(), CPetEffect::Create("account_07.ccbi", "idle"));
    AddStore();
    AddWorkshop();
    RefreshStore();
    RefreshOutput();
    ReloadCoinFarmData();
    if (BaseData().factoryFlag)
        ShowIntro();
}

void CCoinFactory::AddStore()
{
    const float y = view.panel->height() - 95;
    view.storedBar = AddBar(AddGauge(view.panel, {330, y}), "case_currency_03.png");
    view.storedLabel = Place(view.storedBar, Tinted(MakeNumber("", "9x14_plain.png"), kBlack), {5, 13}, kLeft);
    Place(view.storedBar, MakeSprite("icon_object_01.png"), {165, 13});
    Place(view.panel, MakeIconButton("button_normal_s_orange.png", "icon_button_07.png", 10, OnCollectCoinsButtonClick),
          {480, y});
}

void CCoinFactory::AddWorkshop()
{
    const float top = view.panel->height();
    Node* gauge = AddGauge(view.panel, {175, top - 360});
    // Both bars lie at the same place in one gauge, so their order matters: the current output
    // covers the next one, whose longer end shows what an upgrade adds.
    view.nextOutputBar = AddBar(gauge, "case_currency_04.png");
    view.outputBar = AddBar(gauge, "case_currency_03.png");
    view.outputLabel = Place(view.outputBar, Tinted(make<Label>("", 18, "impact.ttf"), kBlack), {10, 13}, kLeft);
    view.requirements = Place(view.panel, make<Node>(), {400, top - 250});
    view.upgradeButton =
        Place(view.panel, MakeButton("button_normal_m_orange.png", "icon_button_10.png", OnFarmUpgradeButtonClick),
              {400, top - 360});
    view.upgradeButton->setBackground(Button::State::Disabled, "button_normal_m_grey.png");
}

void CCoinFactory::ShowIntro()
{
    PlaceCentred(this, CAnimaPage::Create("tutorial_intro_17.ccbi", {"step_1", "step_2"}, {}, {}, getContentSize()),
                 kIntroZ, kIntroTag);
    BaseData().OpenFactoryFlag();
}

void CCoinFactory::RefreshStore()
{
    CBaseData& base = BaseData();
    const int capacity = base.GetCoinFactoryCapacity();
    const int stored = std::min(base.factoryGolds.Get(), capacity);
    // The capped amount is written back, so this refresh also changes the player's data: 1200 in a
    // store for 1000 becomes 1000, and the collect button then tests that figure.
    base.factoryGolds = stored;
    view.storedBar->setPercentage(Percent(stored, capacity));
    view.storedLabel->setString(format("%d/%d", stored, capacity));
}

void CCoinFactory::RefreshOutput()
{
    const CBaseData& base = BaseData();
    // Both bars are measured against the greatest output, which makes them comparable: with 200
    // now, 300 next and 1000 at most they fill 20 and 30 percent.
    view.nextOutputBar->setPercentage(Percent(base.GetCoinFarmNextOutput(), base.GetCoinFarmMaxOutput()));
    view.outputBar->setPercentage(Percent(base.GetCoinFarmBaseOutput(), base.GetCoinFarmMaxOutput()));
    view.outputLabel->setString(format("%d/h", base.GetCoinFarmBaseOutput()));
}

// Missing materials leave the button enabled: the game server says what is short. A level without a row has no
// upgrade to offer.
void CCoinFactory::ReloadCoinFarmData()
{
    const CBaseData& base = BaseData();
    const CRoomConfig* row = CRoomList::GetFarmCoinFarmConfig(base.workshopLevel, kRoomCoinFarm);
    const char* obstacle = nullptr;
    // The player's level is tested first, so its message wins if the output is also at its
    // greatest.
    if (row && base.GetUserLevel() < row->roomUnlockLevel)
        obstacle = "车间开启需要人物等级15级";
    else if (base.GetCoinFarmBaseOutput() >= base.GetCoinFarmMaxOutput())
        obstacle = "工厂等级已满";

    // The node is filled anew at each refresh; without this, old materials or messages would
    // remain under the new ones.
    view.requirements->removeAllChildren();
    // Without a row and without an obstacle, the button is disabled and the space above it stays
    // empty.
    view.upgradeButton->setEnabled(row && !obstacle);
    if (obstacle)
        Place(view.requirements, MakeLabel(obstacle, 20, kBlack, {150, 0}, HAlign::Centre), {});
    else if (row)
        AddMaterials(view.requirements, row->materialNeed);
}

void CCoinFactory::OnEvent(stEventArg* arg)
{
    // Only a level-up plays the effect, which removes itself after two seconds. All three events
    // then refresh the whole page, since an upgrade can change the store, the output and the
    // materials together.
    if (arg->Type() == EVENT_FACTORY_LEVEL_UP)
        Place(view.panel, CPetEffect::Create("plus_xp.ccbi", "up"), {100, 340}, kCentre)
            ->runAction(sequence({delay(kLevelUpSeconds), removeSelf()}));
    RefreshStore();
    RefreshOutput();
    ReloadCoinFarmData();
}

void CCoinFactory::OnCollectCoinsButtonClick()
{
    // An empty store sends no request.
    if (BaseData().factoryGolds > 0)
        BaseData().RequestCanGetCoinCounts();
}

void CCoinFactory::OnFarmUpgradeButtonClick()
{
    // Needs no test of its own, as ReloadCoinFarmData disables the button when there is no
    // upgrade.
    BaseData().RequestCoinFarmLevelUp();
}

void CCoinFactory::OnCoinAccelerationButtonClick()
{
    BaseData().RequestCoinFactoryAcc();
}
