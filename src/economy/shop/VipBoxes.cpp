/*
 * Builds the two VIP boxes and the pieces that other boxes can share: the progress text, its label
 * and the button to the privileges. Each init stops with false if the base box could not be set
 * up. The progress label is created empty and gets its text from VipProgressText in
 * RefreshContent.
 */
#include "economy/shop/VipBoxes.h"

#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"
#include "ui/text/TextNode.h"

namespace
{
// The top of the privileges sheet is a margin that the list leaves out.
constexpr float kSheetMargin = 140;
} // namespace

std::string VipProgressText()
{
    const CBaseData& base = BaseData();
    const int next = base.vipLevel + 1;
    // The game server counts both in tens.
    const int rank = TruncateToInt(10.0 * base.rankToNext);
    const int diamonds = TruncateToInt(10.0 * base.rmbToNext);
    if (rank != 0 && diamonds != 0)
        return format("升级到V%d还需要充值%d钻石，或者升级到RANK %d", next, diamonds, rank);
    if (rank != 0)
        return format("升级到V%d需要升级到RANK %d", next, rank);
    // This sentence names the diamonds before the level, so its arguments are in the opposite
    // order to those above.
    if (diamonds != 0)
        return format("再充值%d钻石成为V%d(限购或活动额外赠送钻不计在内）", diamonds, next);
    return {};
}

Label* AddVipProgressLabel(IMessageBox* box)
{
    return Place(box, MakeLabel("", 20, kBlack, {375, 0}), {170, 650}, kTopLeft);
}

void AddPrivilegeButton(IMessageBox* box, Vec2 position)
{
    const auto onPrivilegeButtonClick = [box] {
        // Closing comes last, because this handler belongs to a button inside the box being
        // closed.
        OpenBox<CVIPInfo>();
        box->Close();
    };
    Place(box, MakeButton("button_normal_m_orange.png", "text_ui_35.png", onPrivilegeButtonClick), position,
          kBottomLeft);
}

bool CVIPInfo::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    setContentSize({600, 716});
    Node* strip = AddTitleStrip({550, 43}, {300, 661});
    Place(strip, MakeText("舰长执照", 30), strip->centre() - Vec2{0, 2});
    AddCloseButton({strip->width(), strip->height() / 2}, kRight, strip);
    progress = AddVipProgressLabel(this);
    privileges = Place(this, make<ScrollView>(Size{580, 570}), {0, 22});
    // The container is made 140 shorter than the sheet, which stands on its bottom edge, so the
    // margin falls outside the scrolled area: a sheet 2000 high scrolls over 1860. If the layout
    // does not load, the list stays empty.
    if (const Node* sheet = Place(privileges->getContainer(), loadLayout("rules_01.ccbi").root(), {}, kBottomLeft))
        privileges->setContainerSize({sheet->width(), sheet->height() - kSheetMargin});
    return true;
}

void CVIPInfo::RefreshContent()
{
    progress->setString(VipProgressText());
    // Scrolls back to the top of the list, which the lowest container offset shows.
    privileges->setContentOffset({0, privileges->minContainerOffset().y});
}

bool VipTips::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    setContentSize({485, 335});
    Node* strip = AddTitleStrip({440, 40}, {242.5, 280});
    AddCloseButton({strip->width(), strip->height() / 2}, kRight, strip);
    Place(this, MakeLabel("剩余次数不足,提升VIP等级可获得更多次数", 22, kBlack, {375, 0}), {242.5, 235}, kTop);
    AddPrivilegeButton(this, {65, 42});
    return true;
}
