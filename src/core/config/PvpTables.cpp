/*
 * Each Describe hands its fields one by one to a CRowFields, whose mode decides what happens to
 * them. Text cells are found by title, but the cached record has no titles, so there the order and
 * type of these calls are the layout. Moving, adding or retyping a call makes records that are
 * already cached unreadable as the same row.
 */
#include "core/config/PvpTables.h"

#include "core/config/RowFields.h"

void CDivisionConfig::Describe(CRowFields& fields)
{
    fields.Column("DivisionUid", uid);
    // The cached record holds nothing for this field, so turning the call into Column would shift
    // all the fields behind it.
    fields.TextOnly("DivisionName", DivisionName);
    fields.Column("DivisionLv", DivisionLv);
    fields.Column("AdvancePoint", AdvancePoint);
    fields.Column("WinPoint", WinPoint);
    fields.Column("LosePoint", LosePoint);
    // A cell with the single number 0 gives one pair (0, 0) here, not an empty list; 5, 2, 7 gives
    // just (5, 2).
    fields.Pairs("LvUpItemUidForDisplay", LvUpItemUidForDisplay, eLoneZero::IsPair);
    fields.Column("DivisionBack", DivisionBack);
    fields.Column("DivisionCharacter", DivisionCharacter);
}

void CPvpRewardConfig::Describe(CRowFields& fields)
{
    fields.Column("PVPRewardUid", uid);
    fields.Column("PVPRewardType", PVPRewardType);
    fields.Column("PVPRewardDesc", PVPRewardDesc);
    fields.Column("BackSprite", BackSprite);
    fields.Column("DuanAdvance", DuanAdvance);
    fields.Column("DanLv", DanLv);
    fields.Pairs("PVPRewardForDisplay", PVPRewardForDisplay, eLoneZero::IsPair);
}

void WorldBossConfig::Describe(CRowFields& fields)
{
    fields.Column("BossID", uid);
    fields.Column("BossDamageBase", BossDamageBase);
    fields.Column("BossChapterUid", BossChapterUid);
    fields.Column("RecommendPetUid", RecommendPetUid);
    fields.Column("BossPet", BossPet);
    fields.Column("BossLevel", BossLevel);
    fields.Column("BossRank", BossRank);
    fields.Pairs("BossDamageRewardShowItem", BossDamageRewardShowItem, eLoneZero::IsPair);
    fields.Column("BossInfo", BossInfo);
    fields.Column("BossDesc", BossDesc);
    fields.Column("BossRecommend", BossRecommend);
}

void WorldBossRewardConfig::Describe(CRowFields& fields)
{
    fields.Column("BossRewardUid", uid);
    fields.Pairs("BossRewardForDisplay", BossRewardForDisplay, eLoneZero::IsPair);
    fields.Column("BossRewardDesc", BossRewardDesc);
}
