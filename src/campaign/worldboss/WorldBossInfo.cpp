/*
 * Fills two message boxes about the world boss. The first writes its texts when it is built, but
 * lines up the recommended pets in RefreshContent, so they follow the boss's row at every refresh.
 * The rules box just plays a layout. Without a boss row, the first box keeps its headings and
 * shows neither texts nor pets.
 */
#include "campaign/worldboss/WorldBossInfo.h"

#include "campaign/worldboss/WorldBossData.h"
#include "core/Utility.h"
#include "core/config/PvpTables.h"
#include "core/player/PetList.h"

namespace
{
// The largest first.
std::vector<const CPetDataConfig*> RecommendedPets()
{
    std::vector<const CPetDataConfig*> pets;
    // Uids of zero or below and uids without a pet row are left out, so the callers get no null
    // entries.
    if (const WorldBossConfig* boss = WorldBossData::GetWordBossConfigByChapterUid())
        for (const int uid : boss->RecommendPetUid)
            if (const CPetDataConfig* row = uid > 0 ? CPetList::GetStaticPetDataByUid(uid) : nullptr)
                pets.push_back(row);
    // A stable sort keeps pets of equal size in the order of the boss's row.
    std::ranges::stable_sort(pets, std::greater(), &CPetDataConfig::petSize);
    return pets;
}
} // namespace

bool WorldBossInfo::init(const char* background)
{
    IMessageBox::init(background);
    setContentSize({520, 640});
    Node* strip = AddTitleStrip({480, 40}, {260, 585});
    AddCloseButton({strip->width(), strip->height() / 2}, kRight, strip);
    Place(this, MakeSprite("text_ui_45.png"), {25, 500}, kTopLeft);
    Place(this, MakeSprite("text_ui_46.png"), {25, 350}, kTopLeft);
    if (const WorldBossConfig* boss = WorldBossData::GetWordBossConfigByChapterUid())
    {
        AddText(boss->BossInfo, 440, 575);
        AddText(boss->BossDesc, 400, 470);
        AddText(boss->BossRecommend, 400, 315);
    }
    return true;
}

void WorldBossInfo::AddText(const std::string& text, float textWidth, float top)
{
    // A height of 0 leaves the label's height to the text, and the top anchor lets longer texts
    // grow downwards from `top`.
    Place(this, MakeLabel(CUtility::ConvertString(text), 20, kBlack, {textWidth, 0}), {260, top}, kTop);
}

void WorldBossInfo::RefreshContent()
{
    // The list is emptied as the old figures are removed, so a repeated refresh does not pile new
    // pets onto old ones.
    for (Node* figure : std::exchange(figures, {}))
        figure->removeFromParent();
    Vec2 place{0, 100};
    for (const CPetDataConfig* pet : RecommendedPets())
    {
        figures.emplace_back(Place(this, CPetWithAnima::Create(pet->uid, true), place + Vec2{50, 0}))->RunIdleAction();
        // A large pet takes two places. One large and two smaller pets move x to 200, 300 and 400,
        // and passing 300 sends the next pet to the lower row.
        place.x += pet->petSize == kPetSizeLarge ? 200 : 100;
        if (place.x > 300)
            place = {0, 24};
    }
}

bool WorldRulesPage::init(const char* background)
{
    IMessageBox::init(background);
    setContentSize({400, 670});
    Node* strip = AddTitleStrip({350, 40}, {200, 615});
    PlaceCentred(strip, MakeSprite("text_zh_rules.png"));
    AddCloseButton({strip->width(), strip->height() / 2}, kRight, strip);
    playLayout(this, "rules_09.ccbi", "idle", centre());
    return true;
}
