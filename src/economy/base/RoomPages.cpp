/*
 * Builds two pages about one room: a view of its detail layout and level, and an upgrade page that
 * compares the warehouse with the materials of the room's config row. Both share a base that draws
 * the backdrop and the title strip and handles taps beside the panel. The upgrade page listens for
 * warehouse changes and rebuilds its material frame when one comes. Its button sends the request
 * and hides the page without waiting for a reply.
 */
#include "economy/base/RoomPages.h"

#include "core/Utility.h"
#include "core/config/EconomyTables.h"
#include "core/net/NetworkMgr.h"
#include "core/player/MaterialList.h"
#include "core/player/PlayerData.h"
#include "economy/EconomyProtocol.h"
#include "economy/base/RoomList.h"

namespace
{
constexpr int kMaterialColumns = 3;
} // namespace

bool CRoomPanelPage::init()
{
    setContentSize(CUtility::GetLayerSize());
    return CCTabPage::init();
}

void CRoomPanelPage::OnHide()
{
    // Without a panel, IsOnPanel answers false until AddPanel makes a new one.
    panel = nullptr;
    CCTabPage::OnHide();
}

void CRoomPanelPage::AddPanel()
{
    Place(this, make<ColorLayer>(kBlack, 150, getContentSize()), {});
    panel = PlaceCentred(this, MakePanel("base_02.png", {382, 545}));
    Node* strip = Place(panel, Tinted(MakePanel("base_01_inside.png", {355, 43}), {48, 60, 75}), {191, 482}, kBottom);
    Place(strip, MakeButton("button_close_01.png", [this] { OnCloseClick(); }), {300, strip->height() / 2}, kLeft);
    if (const std::string name = RoomList().GetRoomNameSpById(roomUid); !name.empty())
        Place(strip, MakeSprite(name), {10, strip->height() / 2}, kLeft);
}

bool CRoomPanelPage::onTouchBegan(const Touch& touch)
{
    touchBeganInPanel = IsOnPanel(touch);
    return isVisible();
}

void CRoomPanelPage::onTouchEnded(const Touch& touch)
{
    // The page hides only when the touch both began and ended beside the panel, so a drag across
    // its edge, in either direction, leaves it open.
    if (!touchBeganInPanel && !IsOnPanel(touch))
        OnHide();
}

void CRoomInfo::LoadView()
{
    AddPanel();
    Node* frame = Place(panel, MakePanel("base_02_inside.png", {338, 392}), {191, 20}, kBottom);
    if (const std::string detail = RoomList().GetRoomDetailSpById(roomUid); !detail.empty())
        playLayout(frame, detail, "idle", {16, frame->height() - 16});
    Place(panel, MakeLabel(format("房间等级 %d", RoomList().GetRoomLevelById(roomUid)), 26), {191, 453});
}

void CRoomLevelUp::OnShow()
{
    whileShown.Add({EVENT_WAREHOUSE_CHANGED}, this, &CRoomLevelUp::OnEvent);
    CRoomPanelPage::OnShow();
}

void CRoomLevelUp::OnHide()
{
    materialFrame = nullptr;
    upgradeButton = nullptr;
    CRoomPanelPage::OnHide();
}

void CRoomLevelUp::LoadView()
{
    AddPanel();
    materialFrame = Place(panel, MakePanel("base_02_inside.png", {338, 319}), {191, 95}, kBottom);
    upgradeButton =
        Place(panel, MakeButton("button_normal_m_green.png", "text_zh_upgrade.png", [this] { OnLevelUpClick(); }),
              {191, 20}, kBottom);
    upgradeButton->setBackground(Button::State::Disabled, "button_normal_m_grey.png");
    // The button stays off until ReloadData has compared the counts, which may have to wait for a
    // reply.
    upgradeButton->setEnabled(false);
    Place(panel, MakeLabel(RoomList().GetRoomLevelUpDescById(roomUid), 26, kBlack), {191, 453});
    if (!RoomList().RequestData(false) && !Warehouse().RequestData(ITEM_MATERIAL, true))
        ReloadData();
}

void CRoomLevelUp::ReloadData()
{
    // OnHide drops materialFrame and upgradeButton, so a call on a hidden page must stop before it
    // uses them.
    if (!isVisible())
        return;
    materialFrame->removeAllChildren();
    const CRoomData* room = RoomList().GetRoomDataById(roomUid);
    bool enough = false;
    if (room && room->config)
    {
        const std::vector<CItemNeeded>& materials = room->config->materialNeed;
        // An empty list of materials keeps the button off. Otherwise one short material is enough
        // to turn it off, and &= still calls AddMaterial for the rest, so they are drawn too.
        enough = !materials.empty();
        for (int i = 0; i < std::ssize(materials); ++i)
            enough &= AddMaterial(i, materials[i].itemUid, materials[i].count);
    }
    upgradeButton->setEnabled(enough);
    SendEvent(EVENT_ROOM_LEVEL_SHOWN, RoomList().GetRoomLevelById(roomUid));
}

// An item without a row is neither shown nor asked for.
bool CRoomLevelUp::AddMaterial(int place, int itemUid, int needed)
{
    // Returning true for a missing row keeps it from holding back the upgrade. Its place in the
    // grid stays empty, because places follow the index in the list.
    const CItemConfig* item = CMaterialList::GetItemConfigByUid(itemUid);
    if (!item)
        return true;
    const int owned = Warehouse().GetItemCountByUid(itemUid, ITEM_MATERIAL);
    // Place 4 is column 1 of row 1, which gives x = 17 + 114 = 131 and y = 250 - 109 = 141.
    const Vec2 position{17 + 114 * (place % kMaterialColumns), 250 - 109 * (place / kMaterialColumns)};
    Node* icon = Place(materialFrame, MakeSprite(item->icon), position, kBottomLeft);
    Place(icon, MakeNumber(format("%d/%d", owned, needed), owned < needed ? "14x22_red.png" : "14x22.png"),
          {icon->width() / 2, -7}, kTop);
    return owned >= needed;
}

void CRoomLevelUp::OnLevelUpClick()
{
    SendRequest(kCmdUpgradeRoom, {{"room_id", static_cast<int>(roomUid)}});
    OnHide();
}
