/*
 * Covers skills and buffs before a battle, in the skill step, during an attack and from bout to
 * bout. Each table of cases builds a fresh board, attaches one skill or buff to a unit, runs one
 * step and compares the unit's numbers with those worked out by hand. CSkillConfigMgr carries out
 * skills and attacks, while the table collects the skills that trigger, lists the attackers and
 * counts down buffs. Skill rows returned by AddSkill are changed in place between battles, so
 * leftover settings matter.
 */
#include "battle/BattleFixtures.h"

using namespace test;
using testing::ElementsAre;
using testing::Pair;

namespace
{
// Gives each cell as side, row and lane, so "e02" is the enemy's front row in lane 2, and "oT" is
// the own team. Order is kept, so the tests also fix the order of targets.
std::string Names(const std::vector<CGridCell*>& cells)
{
    std::string text;
    for (const CGridCell* cell : cells)
    {
        text += std::string(text.empty() ? "" : " ") + (cell->isEnemy ? "e" : "o");
        text += cell->IsTeamCell() ? "T" : std::to_string(cell->row) + std::to_string(cell->lane);
    }
    return text;
}

// The target is its own caster, so percentages are taken from its own pet: for b with attack 200,
// a value of 10 means 20 points.
void Cast(BattleTable& table, CGridCell& target, int valueType, const std::string& values)
{
    CSkillConfigMgr::CalculateInBattleSkill(table, &target, &target, &AddSkill(SKILL_ON_FORMED, valueType, values));
}
} // namespace

TEST(SkillBeforeBattle, EachValueTypeChangesItsStat)
{
    // The pet starts with strong 20, attack 200, defend 10, lives 100 and speed 3.
    const std::tuple<int, const char*, std::vector<int>> cases[] = {
        {0, "50", {30, 200, 10, 100, 3}},   {1, "50", {10, 200, 10, 100, 3}},  {2, "15", {20, 230, 10, 100, 3}},
        {3, "150", {20, 0, 10, 100, 3}},    {4, "15", {20, 230, 10, 100, 3}},  {5, "15", {20, 170, 10, 100, 3}},
        {6, "19", {20, 200, 11, 100, 3}},   {7, "19", {20, 200, 8, 100, 3}},   {8, "7", {20, 200, 10, 107, 3}},
        {9, "7", {20, 200, 10, 93, 3}},     {10, "2", {20, 200, 10, 100, 5}},  {11, "4", {20, 200, 10, 100, 0}},
        {27, "250", {20, 200, 10, 125, 3}}, {28, "250", {20, 200, 10, 75, 3}}, {21, "50", {20, 200, 10, 100, 3}},
        {0, "x", {20, 200, 10, 100, 3}}};
    for (const auto& [type, value, stats] : cases)
    {
        BattleTable table;
        CPetData& pet = table.Pet('b');
        Teach(pet, AddSkill(SKILL_BEFORE_BATTLE, type, value));
        CSkillConfigMgr::SkillBeforeBattle(table, &pet, kOwnSide);
        EXPECT_EQ((std::vector<int>{pet.strongValue, pet.attack, pet.defend, pet.lives, pet.speed}), stats) << type;
    }
}

TEST(SkillBeforeBattle, ReachesTheRightCopies)
{
    const PetTeam own = MakeTeam("am");
    const PetTeam enemy = MakeTeam("bc");
    const stOpponent opponent{false, MakeTeam("l")[1]};
    CSkillConfig& skill = Teach(*own.at(1), AddSkill(SKILL_BEFORE_BATTLE, VALUE_LIVES_UP, "10"));
    // Sets all three filters on each call, since the skill row is shared and would otherwise keep
    // those of the last battle. A 0 in size or class filters nothing.
    const auto lives = [&](int team, int size = 0, int petClass = 0) {
        skill.skillTargetTeam = team;
        skill.skillTargetSize = size;
        skill.skillTargetClass = petClass;
        CGameData game;
        game.InitBothTeam(own, enemy, 0, 0, &opponent);
        return std::pair<int, int>(game.ownTeamCell.value, game.enemyTeamCell.value);
    };
    // Each pet reached adds 10. The own team has two pets, and the enemy's total of 300 includes
    // its big boss, so the other side gains 30.
    EXPECT_THAT(lives(TARGET_OWN_SIDE), Pair(220, 300));
    EXPECT_THAT(lives(TARGET_OTHER_SIDE), Pair(200, 330));
    EXPECT_THAT(lives(TARGET_SELF), Pair(210, 300));
    EXPECT_THAT(lives(TARGET_BOTH_SIDES, 6), Pair(210, 310));
    EXPECT_THAT(lives(TARGET_BOTH_SIDES, 0, 3), Pair(200, 310));
    skill.skillProbability = 0;
    EXPECT_THAT(lives(TARGET_BOTH_SIDES), Pair(200, 300));
    // The battles worked on copies, so the pet in the original team still has its 100 lives.
    EXPECT_EQ(own.at(1)->lives, 100);
}

TEST(SkillBeforeBattle, AGroupSkillNeedsAllItsPartners)
{
    BattleTable table;
    // The pet gets its own copy of the configuration, so the group skills added below stay out of
    // the shared row.
    CPetDataConfig config = *table.Pet('a').config;
    table.Pet('a').config = &config;
    const std::string present = std::to_string(PetUid('b'));
    // The amounts are powers of two, so the final speed shows which skills worked. The 2 is
    // missing because pet 404 is in no team.
    const std::pair<const char*, std::string> skills[] = {
        {"1", "0"}, {"2", present + ",404"}, {"4", present}, {"8", ""}}; // a fourth group skill is never read
    for (const auto& [bouts, partners] : skills)
    {
        CSkillConfig& skill = AddSkill(SKILL_BEFORE_BATTLE, VALUE_SLOW, bouts);
        skill.groupSkillPetUid = partners;
        config.petGroupSkill.push_back(skill.uid);
    }
    CSkillConfigMgr::SkillBeforeBattle(table, &table.Pet('a'), kOwnSide);
    EXPECT_EQ(table.Pet('a').speed, 2 + 1 + 4);
}

// The list is read as whole entries. Blanks around a 0 and a trailing comma do no harm, but one
// entry that is not a number, as in "0abc", fails the skill even if the other partner is present.
TEST(SkillBeforeBattle, OnlyAnEmptyListOrALoneZeroNeedsNoPartner)
{
    BattleTable table;
    const std::string present = std::to_string(PetUid('b'));
    const std::pair<std::string, bool> lists[] = {
        {"", true},      {"0", true},    {" 0", true},    {"0,", true},
        {present, true}, {"abc", false}, {"0abc", false}, {present + ",x", false}};
    for (const auto& [partners, works] : lists)
    {
        CSkillConfig skill;
        skill.groupSkillPetUid = partners;
        EXPECT_EQ(CSkillConfigMgr::DoesGroupSkillWork(&skill, table, kOwnSide), works) << '"' << partners << '"';
    }
}

TEST(SkillStep, EachFormationUsesTheFirstOccasionThatItHasASkillFor)
{
    BattleTable table("A A A A A A / a");
    CPetData& pet = table.Pet('a');
    for (const int trigger : {SKILL_WHEN_READY, SKILL_WHILE_CHARGING, SKILL_ON_LINKED, SKILL_ON_COMBO})
        Teach(pet, AddSkill(trigger, VALUE_ATTACK_UP, "1"));
    // Lane 0 qualifies as both new and linked and must use the combo skill, which is tested first.
    // Lane 1 is only linked, lane 2 only charging.
    table.Own(0, 0).isNewFormation = table.Own(0, 0).isLinked = table.Own(0, 1).isLinked = true;
    table.Own(0, 3).countdown = table.Own(0, 4).countdown = 0;
    // Lane 4 is ready like lane 3, but a stunned formation uses no skill, so six lanes give five
    // entries.
    table.Own(0, 4).isStunned = true;
    table.Own(0, 5).pendingSkill = &AddSkill(SKILL_ON_FORMED, VALUE_ATTACK_UP, "1");
    table->newFormations.resize(2);
    const auto triggers = [&] {
        table->InitVectorCellsOfTriggerSkill(kOwnSide);
        std::vector<int> found;
        for (const CSkillOnce& once : table->skillList)
            found.push_back(once.skill->skillTriggerType);
        return found;
    };
    EXPECT_THAT(triggers(), ElementsAre(4, 5, 6, 7, 3));
    // The new and linked marks and the pending skill are used up by the first pass, so those lanes
    // fall back to the skill for charging, while lane 3 is still ready.
    EXPECT_THAT(triggers(), ElementsAre(6, 6, 6, 7, 6));
}

// The caster is the large formation at row 0, lane 1, which covers lanes 1 and 2. Units are listed
// lane by lane from the front, so e11 comes before e02. A skill aimed at the caster itself ignores
// the filter for kinds.
TEST(SkillStep, TargetsFollowTeamPatternAndFilters)
{
    struct stCase
    {
        int team, pattern, kinds, size, petClass, valueType;
        const char* targets;
    };
    const stCase cases[] = {
        {0, 0, 0, 0, 0, 0, "o00 o01 o21"},
        {1, 0, 0, 0, 0, 0, "e00 e11 e02 e03"},
        {2, 0, 2, 0, 0, 0, "o01"},
        {3, 1, 0, 0, 0, 0, "eT oT"},
        {1, 2, 0, 0, 0, 0, "e11"},
        {1, 2, 2, 0, 0, 0, "e02"},
        {1, 3, 0, 0, 0, 0, "e11 e02"},
        {3, 0, 4, 0, 0, 0, "o00"},
        {1, 0, 3, 5, 0, 0, "e00 e02 e03"},
        {1, 0, 1, 7, 0, 0, "e00 e11"},
        {1, 0, 0, 2, 0, 0, "e03"},
        {1, 0, 0, 0, 4, 0, "e02 e03"},
        {1, 0, 0, 3, 0, 0, ""},
        {0, 0, 1, 0, 0, VALUE_RALLY, "o01"},
        {1, 0, 0, 1, 0, VALUE_SLOW, "e02"}, // the small formation is immune
    };
    BattleTable table("a L | / . | | / . B", "A . # M / . L | | / . | |");
    // Immunity depends on the value type: e00 still appears in the lists for type 0 but drops out
    // for VALUE_SLOW.
    MakeSpecial(table.Enemy(0, 0)).isImmunizeSkill = 1;
    for (const stCase& c : cases)
    {
        CSkillConfig& skill = AddSkill(SKILL_ON_FORMED, c.valueType, "1");
        skill.skillTargetTeam = c.team;
        skill.skillTargetIsHero = c.pattern;
        skill.SkillTargetSeq = c.kinds;
        skill.skillTargetSize = c.size;
        skill.skillTargetClass = c.petClass;
        table.Own(0, 1).pendingSkill = &skill;
        // The message is the index of the case, taken from its address in the array.
        EXPECT_EQ(Names(CSkillConfigMgr::GetTargetsInBattleSkill(table, &table.Own(0, 1))), c.targets) << &c - cases;
    }
}

// Value stays between 0 and the maximum, but a heal or damage shows its full size: 90 percent of
// 200 shows 180 although only 50 points were missing. A countdown shows the real change instead,
// so 7 off a countdown of 3 shows -3. Types 2 and 3 move value and maximum together.
TEST(SkillStep, EachValueTypeChangesTheUnit)
{
    struct stCase
    {
        std::vector<int> types;
        const char* values;
        std::vector<int> after; // value, maximum, countdown and number shown; it starts at 150, 200 and 3
        const char* effect;
    };
    const stCase cases[] = {
        {{0, 4, 6, 8}, "10", {170, 200, 3, 20}, kNumberHeal},
        {{0}, "90", {200, 200, 3, 180}, kNumberHeal},
        {{1, 5, 7, 9}, "10", {130, 200, 3, 20}, kNumberSkillDamage},
        {{1}, "90", {0, 200, 3, 180}, kNumberSkillDamage},
        {{2}, "50", {250, 300, 3, 100}, kNumberBoost},
        {{3}, "50", {50, 100, 3, 100}, kNumberSkillDamage},
        {{10}, "2", {150, 200, 5, 2}, kNumberCountdown},
        {{11}, "7", {150, 200, 0, -3}, kNumberCountdown},
        {{21}, "10", {170, 220, 0, -3}, kNumberCountdown},
        {{14, 15, 22, 27}, "10", {150, 200, 3, 0}, ""},
    };
    for (const stCase& c : cases)
        for (const int type : c.types)
        {
            BattleTable table("B");
            CGridCell& unit = table.Own(0, 0);
            unit.value = 150;
            Cast(table, unit, type, c.values);
            EXPECT_EQ((std::vector<int>{unit.value, unit.maxValue, unit.countdown, unit.shownNumber}), c.after) << type;
            EXPECT_EQ(unit.numberEffect, c.effect) << type;
            EXPECT_EQ(unit.attacksLeft, 1);
        }

    BattleTable table("a A");
    Cast(table, table.Own(0, 0), VALUE_STRONG_DOWN, "1");
    // One percent of this pet's attack would be lost on a small unit, so a hit takes a point even
    // then.
    EXPECT_EQ(table.Own(0, 0).value, 9) << "at least one point";
    Cast(table, table.Own(0, 1), VALUE_MULTI_ATTACK, "2,60");
    EXPECT_EQ(table.Own(0, 1).attacksLeft, 2);
    // The second number is the percentage for each blow: 60 percent of 100 reaches the hero.
    EXPECT_EQ(CSkillConfigMgr::WalkAttack(table, &table.Own(0, 1)).heroDamage, 60);
}

TEST(Attack, OneHitWithEachSkill)
{
    struct stCase
    {
        int strength, trigger, type;
        const char* values;
        std::vector<int> after; // the target's value (300 before), the strength left, and the number shown
    };
    // When a unit breaks, the attacker pays the value it had: 500 - 300 = 200. Drain gives back a
    // share of the damage, so 10 percent adds 30 and leaves 230. A break cost of 50 charges 150
    // instead of 300 and leaves 350. A damage cut of 50 turns 500 into 250, so the target survives
    // with 50 and the attack ends.
    const stCase cases[] = {
        {100, 0, 0, "", {200, 0, 100}},
        {300, 0, 0, "", {0, 0, 300}},
        {500, 0, 0, "", {0, 200, 300}},
        {100, SKILL_ON_ATTACK, VALUE_HIT_BONUS, "50", {150, 0, 150}},
        {500, SKILL_ON_ATTACK, VALUE_DRAIN, "10", {0, 230, 300}},
        {500, SKILL_ON_ATTACK, VALUE_BREAK_COST, "50", {0, 350, 300}},
        {200, SKILL_ON_ATTACK, VALUE_BONUS_AND_PIERCE, "50,80", {0, 140, 300}},
        {100, SKILL_ON_STOPPED, VALUE_HIT_BONUS, "20", {180, 0, 120}},
        {500, SKILL_ON_BREAK_THROUGH, VALUE_DRAIN, "20", {0, 260, 300}},
        {500, SKILL_ON_BREAK_THROUGH, VALUE_BREAK_COST, "10", {0, 470, 300}},
        {500, SKILL_ON_BEING_HIT, VALUE_HIT_BONUS, "50", {0, 50, 300}},
        {500, SKILL_ON_BEING_HIT, VALUE_DAMAGE_CUT, "50", {50, 0, 250}},
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(&c - cases);
        BattleTable table("A", "C");
        CGridCell& attacker = table.Own(0, 0);
        CGridCell& target = table.Enemy(0, 0);
        // SKILL_ON_BEING_HIT is read from the unit that is hit, so there the skill is taught to
        // the target and its animation is expected on the target too.
        CGridCell& owner = c.trigger == SKILL_ON_BEING_HIT ? target : attacker;
        const CSkillConfig& skill = Teach(*owner.petData, AddSkill(c.trigger, c.type, c.values));
        attacker.attackDamage = c.strength;
        CSkillConfigMgr::AttackProcess(table, &attacker, &target);
        EXPECT_EQ((std::vector<int>{target.value, attacker.attackDamage, target.shownNumber}), c.after);
        EXPECT_EQ(target.isDestroyed, target.value == 0);
        // Skills for the attack itself leave no animation uid; those for being stopped, breaking
        // through and being hit do.
        EXPECT_EQ(owner.animSkillUid, c.trigger == 0 || c.trigger == SKILL_ON_ATTACK ? 0U : unsigned(skill.uid));
    }
}

TEST(Attack, WalksDownTheLane)
{
    // Strength runs down from unit to unit: C has 300, and a wall of 50, an A of 100 and another
    // wall leave 100 for the hero. A large attacker walks both its lanes but hits a large unit
    // once, so L2 keeps 2000 - 50 - 1000 = 950.
    const std::tuple<const char*, const char*, const char*, int, int> cases[] = {
        // the attacker, the enemy, who is hit, the last one's value, and what reaches the hero
        {"C", "# / A / #", "e00 e10 e20", 0, 100}, {"C", "#2 / B2 / #", "e00 e10", 200, 0},
        {"A", "la | / | | / #", "e00", 0, 0}, // a common unit always breaks, and may still stop the attack
        {". A", "L | / | |", "e00", 900, 0},       {"L2 | / | |", ". # / L | / | |", "e01 e10", 0, 950},
    };
    for (const auto& [own, enemy, targets, lastValue, heroDamage] : cases)
    {
        BattleTable table(own, enemy);
        const stAttackResult result = CSkillConfigMgr::WalkAttack(table, table->Units(kOwnSide)[0]);
        ASSERT_EQ(Names(result.targets), targets);
        EXPECT_EQ(result.targets.back()->value, lastValue) << enemy;
        EXPECT_EQ(result.heroDamage, heroDamage) << enemy;
    }
}

// Three formations have a countdown of 0, but the special one in lane 2 is left out. The list also
// skips the wall, the common and the A that is still charging.
TEST(Attack, OnlyReadyFormationsWithSpeedFire)
{
    BattleTable table("A A A # / B . . a");
    table.Own(0, 0).countdown = table.Own(1, 0).countdown = table.Own(0, 2).countdown = 0;
    MakeSpecial(table.Own(0, 2));
    table->CalCellInAttack(kOwnSide);
    EXPECT_EQ(Names(table->attackList), "o00 o10");
}

TEST(Buff, EachTypeChangesTheUnitOrTheNextHit)
{
    struct stCase
    {
        std::vector<int> types;
        int amount, base, hit;
        int value, maximum; // 150 and 200 before
    };
    // Amounts are percentages of the maximum, so 10 takes 20 points from 200, and an amount of 0
    // still costs one. Type 11 with base 0 compares the hit with half of the current 150: 74 does
    // nothing, while 75 goes through in full.
    const stCase cases[] = {
        {{1, 3, 7}, 10, 0, 0, 170, 200}, {{1}, 90, 0, 0, 200, 200},     {{2, 4, 8}, 10, 0, 0, 130, 200},
        {{2}, 0, 0, 0, 149, 200},        {{5}, 50, 0, 0, 250, 300},     {{6}, 50, 0, 0, 50, 100},
        {{9}, 50, 0, 40, 90, 200},       {{10}, 50, 0, 40, 130, 200},   {{11}, 50, 0, 74, 150, 200},
        {{11}, 50, 0, 75, 75, 200},      {{11}, 200, 1, 999, 150, 200}, {{11}, 100, 1, 40, 110, 200},
        {{12}, 0, 0, 999, 1, 200},       {{12}, 0, 0, 150, 0, 200},     {{0, 13}, 0, 0, 0, 150, 200}};
    for (const stCase& c : cases)
        for (const int type : c.types)
        {
            BattleTable table("B", "A");
            CGridCell& unit = table.Own(0, 0);
            unit.value = 150;
            unit.buff = AddBuff(type, c.amount, 2);
            unit.buff.buffValueBase = c.base;
            EXPECT_TRUE(table->CalBuff(kOwnSide));
            // Cases without a hit use a strength of 0, so the same path can run for all of them
            // without changing the value.
            table.Enemy(0, 0).attackDamage = c.hit;
            CSkillConfigMgr::AttackProcess(table, &table.Enemy(0, 0), &unit);
            EXPECT_EQ(unit.value, c.value) << "type " << type << " hit by " << c.hit;
            EXPECT_EQ(unit.maxValue, c.maximum);
            EXPECT_EQ(unit.isStunned, type == BUFF_STUN);
        }
}

TEST(Buff, WorksAtOnceAndThenOnceABout)
{
    BattleTable table("B B B B B");
    MakeSpecial(table.Own(0, 4)).isImmunizeBuff = 1;
    const auto put = [&](int lane, const CBuffConfig& buff) {
        // Putting on a buff already counts as its first use, which is why lane 0 has lost 20
        // before CalBuff runs for the first time.
        Cast(table, table.Own(0, lane), VALUE_PUT_BUFF, std::to_string(buff.uid));
    };
    put(0, AddBuff(BUFF_DAMAGE_A, 10, 2));
    put(1, AddBuff(BUFF_STUN, 0, 2));
    put(2, AddBuff(BUFF_DOOM, 0, 3));
    put(3, AddBuff(BUFF_STUN, 0, 9));
    put(4, AddBuff(BUFF_DAMAGE_A, 10, 2));
    // The stun worked when it was put on; with a probability of 0 the next step does not renew it,
    // although the buff itself has bouts left.
    table.Own(0, 3).buff.buffProbability = 0;
    EXPECT_EQ(table.Own(0, 0).value, 180);
    EXPECT_EQ(table.Own(0, 4).value, 200);

    // Second and last use of the buffs that last two bouts. The stun's buff is gone after it, but
    // its effect stays until the following CalBuff clears it.
    EXPECT_TRUE(table->CalBuff(kOwnSide));
    EXPECT_EQ(table.Own(0, 0).value, 160);
    EXPECT_EQ(table.Own(0, 1).buff.uid, 0);
    EXPECT_TRUE(table.Own(0, 1).isStunned) << "until the next step";
    EXPECT_FALSE(table.Own(0, 3).isStunned);

    EXPECT_FALSE(table->CalBuff(kOwnSide));
    EXPECT_EQ(table.Own(0, 0).value, 160);
    EXPECT_FALSE(table.Own(0, 1).isStunned);
    // The doom buff reaches its third use here and removes the formation in lane 2, which counts
    // as a lost one.
    ExpectBoard(table, "B B . B B");
    EXPECT_EQ(table->ownFormationsLost, 1);
}

TEST(Buff, OnATeamChangesItsLifeBar)
{
    EventWords bars(EVENT_LIFE_BAR_CHANGED);
    BattleTable table;
    table->enemyTeamCell.buff = AddBuff(BUFF_DAMAGE_A, 60, 5);
    EXPECT_TRUE(table->CalBuff(kEnemySide));
    // 60 percent of the team's 500 lives is 300, leaving 200. The next bout would take 300 again,
    // so the value stops at 0.
    EXPECT_EQ(table->enemyTeamCell.value, 200);
    EXPECT_THAT(bars, ElementsAre(Pair(1, 0)));
    table->CalBuff(kEnemySide);
    EXPECT_EQ(table->enemyTeamCell.value, 0);
}

TEST(WorldBoss, IsNeverHurtButEveryBlowScores)
{
    EventWords damage(EVENT_WORLD_BOSS_DAMAGE_DEALT);
    BattleTable table("A L2 | / . | |", "L | / | | / #");
    table->isWorldBoss = true;
    CGridCell& boss = table.Enemy(0, 0);
    MakeSpecial(boss).isBoss = 1;
    EXPECT_EQ(Names(CSkillConfigMgr::WalkAttack(table, &table.Own(0, 0)).targets), "e00");
    // The blow of 2000 is more than the boss's 1000 and would break an ordinary unit. The boss
    // stops it, so neither the wall behind it nor the hero is reached.
    EXPECT_EQ(CSkillConfigMgr::WalkAttack(table, &table.Own(0, 1)).heroDamage, 0);
    Cast(table, boss, VALUE_ATTACK_DOWN, "30");
    Cast(table, boss, VALUE_SLOW, "1");
    boss.buff = AddBuff(BUFF_SHRINK, 5, 1);
    table->CalBuff(kEnemySide);
    // Each entry pairs the damage with its source: 1 for an attack, 2 for a buff and 3 for a
    // skill. The skill counts 30 percent of the boss's attack of 1000, slowing reports 0, and the
    // buff 5 percent of its maximum.
    EXPECT_THAT(damage, ElementsAre(Pair(100, 1), Pair(2000, 1), Pair(300, 3), Pair(0, 3), Pair(50, 2)));
    EXPECT_THAT((std::vector<int>{boss.value, boss.maxValue, boss.countdown}), ElementsAre(1000, 1000, 5));
}
