/*
 * Lays out a fixed set of text lines once and refills them on each ReloadData, while the icons are
 * made afresh every time. Lines and icons hang on a node inside the animated layout, so they
 * follow its movement. Init has to create that node and the lines before its first ReloadData.
 */
#include "battle/hud/StarCondNotice.h"

#include "campaign/progress/ChapterList.h"

namespace
{
constexpr int kLines = 3;

// Gives -46, -86 and -126 for the three lines; text and icon share it, which keeps them level.
int LineY(size_t line)
{
    return -46 - 40 * static_cast<int>(line);
}
} // namespace

CStarCondNotice* CStarCondNotice::Create(const Conditions& conditions)
{
    auto* notice = make<CStarCondNotice>();
    notice->Init(conditions);
    return notice;
}

void CStarCondNotice::Init(const Conditions& conditions)
{
    // The loader must be known before the layout is read, since the layout names this class.
    registerLayoutClass("AccountNode", AccountNodeLoader::loader());
    noticeAnimation = playLayout(this, "account_04.ccbi", "", {320, 795});
    accountAni = noticeAnimation.member("AccountAni");
    // If the layout has no such member, a plain node at the same position takes its place, so the
    // lines always have a parent.
    if (!accountAni)
        accountAni = Place(this, make<Node>(), {320, 795});
    for (int line = 0; line < kLines; ++line)
    {
        TextNode* text = TextNode::create("", 22, {526, 30}, HAlign::Left, VAlign::Centre, kBlack, kWhite);
        conditionTexts.emplace_back(Place(accountAni, text, {-225, LineY(line)}, kBottomLeft));
    }
    ReloadData(conditions);
}

void CStarCondNotice::ReloadData(const Conditions& conditions)
{
    // The old icons go first; otherwise a reload with fewer conditions would leave icons beside
    // empty lines.
    for (Sprite* icon : std::exchange(conditionIcons, {}))
        icon->removeFromParent();
    for (size_t line = 0; line < conditionTexts.size(); ++line)
    {
        // A line past the end of the list and a null entry are treated alike: the text is cleared
        // and no icon is made. Conditions beyond the last line are not shown.
        const CStarConditionConfig* condition = line < conditions.size() ? conditions[line] : nullptr;
        conditionTexts[line]->setString(condition ? condition->condDesc : "");
        if (!condition)
            continue;
        Sprite* icon = MakeSprite(CChapterList::GetStarCondIconByType(condition->condType));
        conditionIcons.emplace_back(Place(accountAni, icon, {-275, LineY(line)}, kBottomLeft));
    }
    noticeAnimation.run("idle");
}
