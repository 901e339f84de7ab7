/*
 * Fills one box for two occasions: a pet that evolved, gained a star or is new, and a new player
 * level. Each RefreshContent sets kind, clears what the last one placed, then adds stars and its
 * own nodes, recording them in content so that the next refresh can remove them. Later, kind and
 * the copied pet decide which sentence the share button sends, and whether closing announces the
 * end of a level-up. Without a refresh kind stays None, which shares an empty sentence.
 */
#include "ui/boxes/UpAnimation.h"

#include "core/config/EconomyTables.h"
#include "core/net/ShareAPI.h"
#include "core/player/BaseData.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "core/player/RoomUids.h"
#include "ui/ShellLinks.h"
#include "ui/animation/PetWithAnima.h"

namespace
{
constexpr Vec2 kStarsPosition{240, 225};
constexpr int kStarsBehindZ = -10;
// Indexed by ePetCause, so the order must follow its values 0, 1 and 2.
constexpr const char* kBurstTimelines[] = {"up_gene", "up_star", "up_new"};
// By rebirth count.
constexpr const char* kGradeNames[] = {"", "D+", "C", "C+", "B", "B+", "A", "A+", "S", "S+"};
constexpr int kTopGrade = std::size(kGradeNames) - 1;
} // namespace

bool CUpAnimation::init(const char* background)
{
    if (!IMessageBox::init(background))
        return false;
    setContentSize({480, 450});
    Place(this, MakeButton("button_normal_m_orange.png", "icon_button_03.png", [this] { Close(); }), {45, 24},
          kBottomLeft);
    Place(this, MakeButton("button_normal_l_green.png", "text_zh_share.png", [this] { OnShareClick(); }), {293, 24},
          kBottomLeft);
    Place(this, MakeSprite("text_tips_17.png"), {259, 81}, kBottomLeft);
    return true;
}

// Touches only the nodes listed in content; the buttons and the caption from init are not in it
// and stay.
void CUpAnimation::ClearUi()
{
    for (Ref<Node>& node : content)
        Discard(node);
    content.clear();
}

void CUpAnimation::AddStars(const char* burstTimeline)
{
    content.emplace_back(playLayout(this, "par_stars_bg.ccbi", "idle_01", kStarsPosition, kStarsBehindZ).root());
    content.emplace_back(playLayout(this, "par_stars.ccbi", burstTimeline, kStarsPosition).root());
}

void CUpAnimation::RefreshContent(const CPetData* celebrated, ePetCause cause)
{
    // A copy, since ShareSentence reads it later, when the share button is tapped; null gives a
    // default pet.
    pet = celebrated ? *celebrated : CPetData();
    // A new pet counts as Star too, so it shares the star sentence.
    kind = cause == PET_EVOLVED ? Kind::Evolution : Kind::Star;
    ClearUi();
    AddStars(kBurstTimelines[cause]);
    AddPetTip(cause);
    AddPetFigure();
}

void CUpAnimation::AddPetTip(ePetCause cause)
{
    const int star = pet.star;
    const int rebirths = pet.rebirthCount;
    std::string timeline;
    // Star timelines are numbered one below the star reached: 3 stars ask for star_2. Evolutions
    // use the rebirth count itself, so 3 asks for rare_3.
    if (cause == PET_STAR_UP && star >= 2 && star <= kPetMaxStar)
        timeline = format("star_%d", star - 1);
    else if (cause == PET_EVOLVED && rebirths >= 1 && rebirths <= kTopGrade)
        timeline = format("rare_%d", rebirths);
    content.emplace_back(playLayout(this, "pet_tip.ccbi", timeline, {190, 50}).root());
}

void CUpAnimation::AddPetFigure()
{
    const int size = pet.config ? pet.config->petSize : 0;
    CPetWithAnima* figure = Place(this, CPetWithAnima::Create(pet.petUid, true), {});
    if (size == kPetSizeSmall || size == kPetSizeMiddle)
        figure->setPosition({190, 191});
    else if (size == kPetSizeLarge)
        figure->setPosition({152, 191});
    figure->RunIdleAction();
    content.emplace_back(figure);
}

void CUpAnimation::RefreshContent()
{
    kind = Kind::LevelUp;
    ClearUi();
    AddStars("up_rank");
    content.emplace_back(Place(this, MakeSprite("text_eng_rank.png"), {190, 355}, kBottomLeft));
    if (const CLevelConfig* level = BaseData().GetLevelDataByLevel())
    {
        content.emplace_back(Place(this, MakeNumber(level->uid, "18x25.png"), {243, 356}, kBottomLeft));
        content.emplace_back(Place(this, MakeLabel(level->levelUpDesc, 18, kBlack, {370, 65}), {width() / 2, 85}));
    }

    // An exact match, so the request goes out at the unlock level itself and not at later ones.
    const CRoomConfig* bossRoom = CPlayerData::SharedPlayerData()->links.getRoomConfig(kRoomBigBoss);
    if (bossRoom && BaseData().GetUserLevel() == bossRoom->roomUnlockLevel)
        PetList().RequestGetBigBossUid();
}

std::string CUpAnimation::ShareSentence() const
{
    const char* name = pet.config ? pet.config->petName.c_str() : "";
    const int rebirths = pet.rebirthCount;
    switch (kind)
    {
    case Kind::Evolution:
        // The bound keeps a count above 9 from reading past kGradeNames; the grade is then left
        // blank.
        return format("我的宠物%s进化到%s啦!你的呢＞▽＜, 点击我也去看看", name,
                      rebirths <= kTopGrade ? kGradeNames[rebirths] : "");
    case Kind::Star:
        return format("我的宠物%s合成到%d星啦!你的呢＞▽＜, 点击我也去看看", name, pet.star.Get());
    case Kind::LevelUp:
        return format("我的等级升到了%ld级!小伙伴们快来一起玩＞▽＜, 点击我也去看看", long{BaseData().GetUserLevel()});
    default:
        return {};
    }
}

void CUpAnimation::OnShareClick()
{
    const std::string sentence = ShareSentence();
    CShareAPI::ShareContent({.content = sentence, .title = sentence, .description = sentence});
}

void CUpAnimation::Close()
{
    // Closing a box that is already hidden must not show the guide step or send the event.
    if (!isVisible())
        return;
    if (Guide().HaveFinishGuidStep(22) && !Guide().HaveFinishGuidStep(25))
        Guide().ShowGuidStep(25);
    if (kind == Kind::LevelUp)
        SendEvent(EVENT_LEVEL_UP_ANIMATION_CLOSED);
    IMessageBox::Close();
}
