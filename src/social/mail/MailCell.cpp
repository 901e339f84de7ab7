/*
 * Builds the rows of the inbox and sends what their buttons ask for. Create picks the class by
 * category, then ReloadData finds the mail by its index in the mailbox, draws the common frame and
 * hands over to the AddContent of the class. A collapsed row stops after its icon and figures,
 * while an expanded one goes on to the message or player card, the strip and the buttons. The
 * handlers look the mail up again at the tap instead of keeping it. Answers of the server do not
 * come back to the row: the mailbox takes them and sends events, and the gift row redraws itself
 * on one of these.
 */
#include "social/mail/MailCell.h"

#include "core/Utility.h"
#include "core/net/NetworkMgr.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "core/player/Tips.h"
#include "platform/host/Clock.h"
#include "social/mail/MailList.h"
#include "ui/text/TextNode.h"

namespace
{
// A month counts as thirty days here, so an age of 29 days is still given in days and one of 30
// days gets the vague wording.
constexpr long kMonth = 30L * kSecondsPerDay;

// Requests and gifts word the same figure as a time until their deletion.
std::string TimeText(const CMailData& mail)
{
    const long seconds = host::nowSeconds() - mail.timeMark;
    const bool expires = mail.type == MAIL_FRIEND_REQUEST || mail.type == MAIL_GIFT;
    // The division drops the remainder: 7,199 seconds give 1 hour, not 2. The result is cast to
    // int because the formats use %d.
    const auto in = [seconds](long unit) { return static_cast<int>(seconds / unit); };
    // The limits are tested from small to large, so each branch can rely on the earlier ones
    // having failed: 3,599 seconds read as 59 minutes and 3,600 as 1 hour. Less than a minute
    // reads as 0 minutes.
    if (seconds < kSecondsPerHour)
        return expires ? format("%d分钟以后删除", in(kSecondsPerMinute)) : format("%d分钟前", in(kSecondsPerMinute));
    if (seconds < kSecondsPerDay)
        return expires ? format("%d小时以后删除", in(kSecondsPerHour)) : format("%d小时前", in(kSecondsPerHour));
    if (seconds < kMonth)
        return expires ? format("%d天以后删除", in(kSecondsPerDay)) : format("%d天前", in(kSecondsPerDay));
    return expires ? "很久以后删除" : "很久以前";
}

// The digit strips draw "<" as a minus sign.
std::string WithMinusGlyph(int value)
{
    // For example, -15 becomes "<15" and 15 stays "15". The value is widened before the negation
    // because the lowest int has no positive counterpart in an int.
    return value < 0 ? "<" + std::to_string(-static_cast<long>(value)) : std::to_string(value);
}

const char* GiftIcon(int kind)
{
    // Kinds 5 and 7 share a picture, and a kind without a case, such as the initial 0, falls back
    // to the first icon.
    switch (kind)
    {
    case 2:
        return "icon_inbox_07.png";
    case 3:
        return "icon_inbox_06.png";
    case 4:
        return "icon_inbox_09.png";
    case 5:
    case 7:
        return "icon_inbox_05.png";
    case 6:
        return "icon_inbox_08.png";
    default:
        return "icon_inbox_01.png";
    }
}

// The class made here must agree with the type set on the row, because AddContent casts the mail
// to the kind that belongs to its class.
CMailCell* MakeRow(eMailCellType category)
{
    switch (category)
    {
    case MAIL_CELL_FRIEND_REQUEST:
        return make<CAddFriendMailCell>();
    case MAIL_CELL_GIFT:
        return make<CGiftMailCell>();
    case MAIL_CELL_PVP_REPORT:
        return make<CChallengeMailCell>();
    default:
        return make<CSystemMailCell>();
    }
}
} // namespace

// The type is set before the first load because ReloadData uses it to choose the list of mails.
// The load cannot move into the constructor of the base, since it calls AddContent, which is pure
// virtual there.
CMailCell* CMailCell::Create(eMailCellType category, int index)
{
    CMailCell* row = MakeRow(category);
    row->setType(category);
    row->ReloadData(index);
    return row;
}

void CMailCell::ReloadData(int index)
{
    const auto mail = MailList().GetMailDataByIdx(index, MailTypeOf(type));
    // Reset runs even without a mail, so a row whose index has run past the list still gets its
    // index and size, and then stays without content.
    Reset(index, {600, getIsExtend() ? kExpandedHeight : kHeight}, mail);
    if (!mail)
        return;
    // The places below count from the bottom edge, so the header is measured down from the top to
    // stay there when the row expands: the headline sits at 72 in a row of 111 and at 342 in one
    // of 381.
    const float top = height();
    background = Place(this, MakePanel(BackgroundOf(*mail), getContentSize(), {20, 42, 2, 2}), {300, 0}, kBottom);
    Place(background, MakeLabel(mail->headLine, 24), {133, top - 39}, kBottomLeft);
    // A report has a narrower line because its honour figure stands to the right: 117 + 262 ends
    // at 379, just before the number at 386.
    const Size subLineBox{type == MAIL_CELL_PVP_REPORT ? 262 : 421, 53};
    Place(background, MakeLabel(mail->subLine, 22, kBlack, subLineBox, HAlign::Centre, VAlign::Centre),
          {117, top - 103}, kBottomLeft);
    Place(background, MakeSprite("button_close_02.png"), {519, top - 63}, kLeft);
    Place(background, MakeLabel(TimeText(*mail), 24), {570, top - 39}, kBottomRight);
    // This comes last because the content is placed on the background made above.
    AddContent(*mail);
}

// The index counts in the list as it stands at the call, so rows have to be reloaded when mails
// come or go.
std::shared_ptr<CMailData> CMailCell::Mail() const
{
    return MailList().GetMailDataByIdx(getIndex(), MailTypeOf(type));
}

void CMailCell::DeleteMail()
{
    if (const auto mail = Mail())
    {
        // The request does not wait, and the removal below announces itself, on which the mail
        // page reloads its table and keeps its place.
        SendRequest(kCmdDeleteMail, {{"mail_id", mail->id}, {"type", static_cast<int>(mail->type)}}, Wait::No);
        MailList().DeleteMailById(mail->id, mail->type, true);
    }
}

void CMailCell::OnTap()
{
    // A row without a delegate ignores the tap. The mail page sets itself as the delegate after it
    // has filled the row.
    if (delegate)
        delegate->onCellChick(this);
}

Sprite* CMailCell::AddIcon(const char* picture)
{
    return Place(background, MakeSprite(picture), {16, height() - 64}, kBottomLeft);
}

// Fits the expanded height alone: the text spans 87 to 275, above the strip, which ends at 62, and
// below the subline, which starts at 278.
void CMailCell::AddMessage(const std::string& message)
{
    Place(background, MakeLabel(message, 22, kBlack, {542, 188}), {28, 87}, kBottomLeft);
}

// Returned so that a row can put its own text on the strip, as the friend request does.
Node* CMailCell::AddStrip()
{
    return PlacePanel(background, "base_01_inside.png", {29, 20, 544, 42}, {133, 199, 255});
}

void CMailCell::AddCard(const COtherPlayerData& player, Rect capInsets, Color tint, const std::string& honour,
                        float honourDrop)
{
    // The card takes the place of the message: from 68 it reaches up to 272, between the strip and
    // the header. The heading and the team are drawn on this frame, so it has to exist first.
    Node* frame =
        Place(background, Tinted(MakePanel("case_leader_01.png", {572, 204}, capInsets), tint), {300, 68}, kBottom);
    AddHeading(frame, player, 30, honour, honourDrop);
    AddTeam(frame, player, "PVP", 118, 130, 17);
}

void CSystemMailCell::AddContent(const CMailData& mail)
{
    AddIcon("icon_inbox_02.png");
    if (!getIsExtend())
        return;
    // The cast is unchecked. It holds because the row reads from the list of its own type, and
    // CMailData::Read makes this class for that type.
    AddMessage(static_cast<const CSystemMailData&>(mail).message);
    AddStrip();
}

void CAddFriendMailCell::AddContent(const CMailData& mail)
{
    AddIcon("icon_inbox_03.png");
    if (!getIsExtend())
        return;
    const COtherPlayerData& player = static_cast<const CAddFriendMailData&>(mail).player;
    AddCard(player, {20, 42, 4, 5}, {134, 197, 237}, WithMinusGlyph(player.honour), 29);
    Node* strip = AddStrip();
    Place(strip, MakeText("要加为好友吗？", 24, kBlack), {19, strip->height() / 2}, kLeft);
    // The handlers capture the row and not the mail, so the answer goes to the mail that the row's
    // index gives at the tap.
    AddButton(background, "button_normal_m_green.png", "icon_button_03.png", 0, {381, 38},
              [this] { OnConfirmButtonClick(); });
    AddButton(background, "button_normal_s_red.png", "icon_button_04.png", 8, {530, 30},
              [this] { OnCloseButtonClick(); });
}

// Both buttons send the same command and differ in the choice alone. Unlike DeleteMail, this
// leaves the mail in the local list.
void CAddFriendMailCell::Answer(bool accept)
{
    if (const auto mail = Mail())
        SendRequest(kCmdAnswerFriendRequest, {{"req_id", mail->id}, {"choice", accept}});
}

// The row listens while it is on stage, so that a claim, made here or with the button for all
// gifts, redraws it.
void CGiftMailCell::onEnter()
{
    CMailCell::onEnter();
    subscriptions.Add({EVENT_MAIL_GIFT_CLAIMED}, this, &CGiftMailCell::OnEvent);
}

void CGiftMailCell::onExit()
{
    // The subscription ends before the base class leaves the stage, so no claim event reaches a
    // row that is already off it.
    subscriptions.Clear();
    CMailCell::onExit();
}

// A gift can be deleted only once all of it is claimed.
void CGiftMailCell::AddContent(const CMailData& mail)
{
    const auto& gift = static_cast<const CGiftMailData&>(mail);
    // The items are what is still unclaimed. When the last one is deducted, the redraw drops the
    // icon and swaps the claim button for the delete button.
    if (!gift.items.empty())
        AddIcon(GiftIcon(gift.giftKind));
    if (!getIsExtend())
        return;
    AddMessage(gift.message);
    AddStrip();
    if (gift.items.empty())
        AddButton(background, "button_normal_s_red.png", "icon_button_04.png", 8, {530, 30},
                  [this] { OnDeleteButtonClick(); });
    else
        AddButton(background, "button_normal_m_orange.png", "text_zh_claim.png", 0, {530, 38},
                  [this] { OnConfirmButtonClick(); });
    // The items stand side by side, 108 apart: at 37, 145, 253 and so on.
    float x = 37;
    for (const auto& [uid, count] : gift.items)
    {
        Place(background, CCommonCell::Create(uid, count), {x, 85}, kBottomLeft);
        x += 108;
    }
}

void CGiftMailCell::OnConfirmButtonClick()
{
    // Nothing changes here yet. The mailbox deducts the items when the reply arrives and sends the
    // event on which this row redraws.
    if (const auto mail = Mail())
        SendRequest(kCmdClaimMailGift, {{"mail_id", mail->id}}, Wait::No);
}

const char* CChallengeMailCell::BackgroundOf(const CMailData& mail) const
{
    return static_cast<const CChallengeMailData&>(mail).isWin ? "case_inbox_03.png" : "case_inbox_02.png";
}

void CChallengeMailCell::AddContent(const CMailData& mail)
{
    const auto& report = static_cast<const CChallengeMailData&>(mail);
    AddIcon("icon_inbox_04.png");
    // The honour is drawn before the check for an expanded row, so a collapsed report shows it
    // too.
    Place(background, MakeNumber(WithMinusGlyph(report.honorEarn), "14x22.png"), {386, height() - 84}, kBottomLeft);
    Place(background, MakeSprite("icon_object_13.png"), {430, height() - 84}, kBottomLeft);
    if (!getIsExtend())
        return;
    AddCard(report.player, {30, 60, 4, 5}, {237, 134, 137}, std::to_string(report.player.honour.Get()), 28);
    AddStrip();
}

void CChallengeMailCell::OnButtonClick()
{
    const auto report = MailList().MailAt<CChallengeMailData>(getIndex());
    if (!report)
        return;
    // A revenge needs a full team on both sides. The opponent's is checked first, so that tip wins
    // when both are incomplete. After a good reply the mailbox sends EVENT_REVENGE_READY, and the
    // mail page starts the run-in to the fight.
    if (report->player.team.size() != kTeamSlots)
        ShowTip("对方队伍配置不完整，无法应战！");
    else if (PetList().GetPVPPetData().size() != kTeamSlots)
        ShowTip("请先将队伍配置完整再参加战斗！");
    else
        SendRequest(kCmdPrepareRevenge, {{"mail_id", report->id}});
}
