/*
 * Plays whole battles without a player and reports what went wrong. A seed fixes the random
 * source, which decides the kind of battle, the teams and the section. The battle then runs in the
 * session's scene with automatic moves on, and the board and its figures are checked before each
 * move. A battle must end in exactly one outcome, an upload or a close, and a seeded battle played
 * to its end must leave no nodes behind. The first fault found is the one reported.
 */
#include "support/AutoBattle.h"

#include "battle/scene/GamePet.h"
#include "battle/scene/GridMatrix.h"
#include "campaign/progress/ChapterList.h"
#include "campaign/progress/Protocol.h"
#include "core/config/ConfigDataMgr.h"
#include "core/player/BaseData.h"
#include "core/player/OtherPlayerData.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "economy/missions/MissionFinishAnima.h"
#include "platform/host/Random.h"
#include "pvp/division/Protocol.h"
#include "support/BoardInvariants.h"
#include "ui/animation/AnimaPage.h"
#include "ui/boxes/MessageBox.h"
#include "ui/story/StoryPage.h"

#include <algorithm>

namespace test
{
namespace
{
constexpr int kBattleTypes = 4;
// 216,000 frames, an hour of play at sixty frames a second; a battle that is still running then
// has no outcome and is reported for it.
constexpr int kLongestBattleFrames = 60 * 60 * 60;
constexpr unsigned kWorldBossSectionUid = 5003001;
// The uids of each size follow one another without a gap: small 1600001 to 1600010, middle up to
// 1600017, large up to 1600020. A pet is picked by adding an offset below the matching count.
constexpr unsigned kFirstSmallPet = 1600001, kFirstMiddlePet = 1600011, kFirstLargePet = 1600018;
constexpr int kSmallPets = 10, kMiddlePets = 7, kLargePets = 3;

// It has five stars and all its skills, so that skills fire often.
std::unique_ptr<CPetData> StrongPet(unsigned uid, int level)
{
    std::unique_ptr<CPetData> pet = CPetList::MakePet(uid, level, 0);
    pet->passiveSkills[0] = pet->config->GetPassiveSkill1ByIndex(4);
    return pet;
}

// Two middle pets and three different small ones.
COtherPlayerData RandomPlayer(int level)
{
    COtherPlayerData player;
    const int middle = host::randomBelow(kMiddlePets), small = host::randomBelow(kSmallPets);
    // Steps of three round the list give different pets without drawing again. From middle offset
    // 5 come 5 and 1; from small offset 8 come 8, 1 and 4.
    for (int i = 0; i < 2; ++i)
        player.AddTeamPet(1 + i, StrongPet(kFirstMiddlePet + (middle + 3 * i) % kMiddlePets, level));
    for (int i = 0; i < 3; ++i)
        player.AddTeamPet(3 + i, StrongPet(kFirstSmallPet + (small + 3 * i) % kSmallPets, level));
    player.bigBossPet = StrongPet(kFirstLargePet + host::randomBelow(kLargePets), level);
    return player;
}

unsigned RandomSection()
{
    std::vector<unsigned> uids;
    // The boss's section belongs to a battle type of its own, and sections with a battle guide are
    // left out too. The rest keep the table's order, so adding a row can change which section a
    // seed picks.
    for (const CChapterConfig& row : ConfigRows<CChapterConfig>())
        if (row.uid != kWorldBossSectionUid && !CPlayerData::HasBattleGuid(row.uid))
            uids.push_back(row.uid);
    return uids[host::randomBelow(static_cast<int>(uids.size()))];
}

CGridMatrix* CreateBattle(const AutoBattleReport& plan)
{
    // The order of the draws is part of what a seed means: level, own team, other team, then the
    // assistant. A draw added or moved here changes the battles that known seeds play.
    const int level = 1 + host::randomBelow(15);
    const COtherPlayerData own = RandomPlayer(level);
    COtherPlayerData other = RandomPlayer(level);
    other.friendFlag = plan.type == CGameData::BATTLE_OTHER_PLAYER;
    const auto* section = FindConfig<CChapterConfig>(plan.sectionUid);
    // A plan without a section is a battle between two players, so the other team is the opponent.
    if (!section)
        return CGridMatrix::Create(plan.type, 0, 0, own.team, other.team, &other);

    if (plan.type == CGameData::BATTLE_PVE && host::randomBelow(2) == 0)
        PetList().assistantPet = other.team.at(1);
    return CGridMatrix::Create(plan.type, section->chapterUid, plan.sectionUid, own.team,
                               ChapterList().InitArmyTeamByUid(plan.sectionUid), nullptr);
}

AutoBattleReport Plan(unsigned seed, unsigned sectionUid)
{
    // The source must be pinned before the first draw, as RandomSection below already uses it.
    host::pinRandom(seed);
    AutoBattleReport report;
    // A given section forces a section battle. Otherwise the seed picks the type by its remainder:
    // 6 gives type 2.
    report.type = sectionUid != 0 ? CGameData::BATTLE_PVE : static_cast<CGameData::BattleTye>(seed % kBattleTypes);
    if (report.type == CGameData::BATTLE_PVE)
        report.sectionUid = sectionUid != 0 ? sectionUid : RandomSection();
    else if (report.type == CGameData::BATTLE_WORLD_BOSS)
        report.sectionUid = kWorldBossSectionUid;
    return report;
}

void PlayToTheEnd(Session& session, CGridMatrix& battle, AutoBattleReport& report)
{
    // The session may have played battles before, so what counts is the uploads added from here
    // on.
    const std::size_t uploadsBefore = UploadCount(session.server);
    int closes = 0;
    EventSubscriptions watch;
    // The boss's result closes a battle that has no result layer, which is no second outcome.
    watch.Add({EVENT_BATTLE_CLOSED}, [&](stEventArg*) { closes += report.type != CGameData::BATTLE_WORLD_BOSS; });
    // This hears of a move before the control layer makes it, when the last one has played out.
    watch.Add({EVENT_AUTO_OP_SLIDE_UP, EVENT_AUTO_OP_DRAG_DOWN, EVENT_AUTO_OP_REMOVE, EVENT_AUTO_OP_REFILL},
              [&](stEventArg*) {
                  // The first fault is kept, because later ones may just follow from it.
                  if (report.fault.empty())
                      report.fault = BrokenInvariant(*battle.GetGameData()) + MisplacedFigure(battle);
              });

    AddBattleScene(session.scene, &battle);
    BaseData().autoBattleOn = true;
    const auto outcomes = [&] { return UploadCount(session.server) - uploadsBefore + closes; };
    constexpr int kStride = 20;
    // Whole strides are played, so the frame count is a multiple of 20 and can pass the true end
    // by up to 19 frames.
    for (; outcomes() == 0 && report.frames < kLongestBattleFrames; report.frames += kStride)
    {
        session.driver.Step(kStride);
        if (WaitsForATap(battle))
            session.driver.Tap({320, 480});
    }
    // Time for a second outcome to show itself.
    session.driver.Wait(8);

    // Without a single outcome the final board is not examined: the report says "0 outcomes" for a
    // battle that never ended, or "2 outcomes" for one that ended twice.
    if (report.fault.empty())
        report.fault = outcomes() == 1 ? BrokenInvariant(*battle.GetGameData()) : format("%zu outcomes", outcomes());
    report.won = battle.IsWin();
    report.bouts = battle.GetGameData()->bout;
}
} // namespace

// Checks both directions: each unit must have a figure of its size at its corner, and the map may
// hold no more figures than there are units. With no units at all there is no map to count on, and
// the answer is empty.
std::string MisplacedFigure(CGridMatrix& battle)
{
    std::ptrdiff_t units = 0;
    const Node* map = nullptr;
    for (const bool isEnemy : {kOwnSide, kEnemySide})
        for (const CGridCell* unit : battle.GetGameData()->Units(isEnemy))
        {
            const CGamePet* figure = battle.GetGamePetByCell(unit);
            const stBoardPoint corner = unit->MatrixToPoint();
            if (!figure || figure->getPosition() != Vec2(corner.x, corner.y) ||
                figure->getContentSize() != Size(kCellWidth * unit->Width(), kCellHeight * unit->Height()))
                return format("the %s unit at (%d, %d) lacks its figure", isEnemy ? "enemy" : "own", unit->row,
                              unit->lane);
            map = figure->getParent();
            ++units;
        }
    const auto isFigure = [](Node* child) { return dynamic_cast<CGamePet*>(child) != nullptr; };
    return map && std::ranges::count_if(map->getChildren(), isFigure) != units ? "a figure has no unit" : "";
}

std::size_t UploadCount(const server::Server& server)
{
    return server.Requests(kCmdPveResult).size() + server.Requests(kCmdPvpResult).size() +
           server.Requests(kCmdBossResult).size();
}

AutoBattleReport PlayAutoBattle(Session& session, unsigned seed, unsigned sectionUid)
{
    AutoBattleReport report = Plan(seed, sectionUid);
    // The box manager and the banner of finished missions are made on first use, and stay.
    CMessageBoxLayer::ShareMessageBoxLayer();
    CMissionFinishAnima::ShareCcbiAnimationLayer();
    // Counted after the two shared layers exist, or they would look like leaks of the first
    // battle.
    const int nodesBefore = Node::liveCount();
    PlayToTheEnd(session, *CreateBattle(report), report);
    RemoveBattleScene(session.scene);
    // Two frames let go of what the removal leaves to be released later. A count below the
    // starting one is reported as well, as a negative leak.
    session.driver.Step(2);
    if (const int leaked = Node::liveCount() - nodesBefore; leaked != 0 && report.fault.empty())
        report.fault = format("%d nodes leaked", leaked);
    return report;
}

CGridMatrix* StartAutoBattle(Node* page, unsigned seed)
{
    CGridMatrix* battle = CreateBattle(Plan(seed, 0));
    AddBattleScene(page, battle);
    BaseData().autoBattleOn = true;
    return battle;
}

bool WaitsForATap(const CGridMatrix& battle)
{
    // Looks at the battle's direct children; a story or animation page placed deeper would not be
    // tapped away.
    return std::ranges::any_of(battle.getChildren(), [](Node* child) {
        return dynamic_cast<CStoryPage*>(child) || dynamic_cast<CAnimaPage*>(child);
    });
}

// Plays the player's own team against the section's army. No seed is pinned here, so the course
// depends on the random source the caller has set.
AutoBattleReport PlayOwnTeam(Session& session, unsigned sectionUid)
{
    AutoBattleReport report;
    report.sectionUid = sectionUid;
    PlayToTheEnd(session,
                 *CGridMatrix::Create(report.type, FindConfig<CChapterConfig>(sectionUid)->chapterUid, sectionUid,
                                      PetList().GetPVEPetData(), ChapterList().InitArmyTeamByUid(sectionUid), nullptr),
                 report);
    RemoveBattleScene(session.scene);
    return report;
}
} // namespace test
