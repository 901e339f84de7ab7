/*
 * Keeps the campaign's records as a tree of section type, chapter and section, beside a flat map
 * of chests. The constructor lays both out from the tables, and the change methods then write
 * progress into records that already exist. Lookups go through a section's table row or through a
 * type, and end in null when a step is missing. Star totals, unlock rules and attempt limits are
 * worked out from the records on each call, so nothing derived has to be refreshed after a change.
 * Callers receive pointers into the maps, which ClearData invalidates.
 */
#include "campaign/progress/ChapterList.h"

#include "core/config/ConfigDataMgr.h"
#include "core/events/EventHandleQueue.h"
#include "core/net/LoginData.h"
#include "core/player/BaseData.h"
#include "core/player/PlayerData.h"

#include <algorithm>

namespace
{
// Gives a pointer into the map, const when the map is const; later insertions into a std::map
// leave it valid. Unlike operator[], a lookup that misses adds no entry.
template <class Map, class Key>
auto* FindIn(Map& map, Key key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// Adds up in double so that large counts cannot overflow an int on the way, and narrows once at
// the end. A null chapter sums to 0, so callers can pass a failed lookup straight in.
template <class Count>
int SumOverSections(const CChapterData* chapter, Count count)
{
    double sum = 0;
    if (chapter)
        for (const auto& [uid, section] : chapter->sections)
            sum += count(section);
    return TruncateToInt(sum);
}

// Takes both the moment and the reset hour from the login data, not from the device clock.
bool IsOpenToday(const CChapterConfig& section)
{
    const CLoginData& login = *CLoginData::ShareLoginData();
    return IsOpenOnDayOf(section, login.serverClock, login.dailyResetHour);
}
} // namespace

int CSectionData::GetStars() const
{
    return std::min<int>(stars, kMaxSectionStars);
}

// The bonus goes only to single-player sections that have a limit: added to 0, it would turn "no
// limit" into a small limit. A limit of 3 with a chapterCount of 2 gives 5, while a hard section
// stays at 3.
int CSectionData::GetTodayMaxTimes() const
{
    const int limit = config->sectionDailyCountLimit;
    const bool hasVipBonus = limit != 0 && config->sectionType == SECTION_SINGLE;
    return hasVipBonus ? TruncateToInt(static_cast<double>(limit) + BaseData().chapterCount) : limit;
}

// With a maximum of 5, 2 bought and 4 used, 3 are left. Nothing is clamped, and a section without
// a limit starts from 0, so 4 used gives -4 there; test GetTodayMaxTimes for 0 first.
int CSectionData::GetTimesLeft() const
{
    return TruncateToInt(static_cast<double>(GetTodayMaxTimes()) + extraTimes - usedToday);
}

CChapterList& ChapterList()
{
    return *CPlayerData::SharedPlayerData()->GetChapterList();
}

CChapterList::CChapterList() : IClientDataInterface(DATA_CHAPTER_LIST)
{
    InitChapterData();
    InitChestDataByConfig();
}

// Drops the records without laying them out again. AddOrModifyChapterData rebuilds the chapters
// when it next misses one, but chests stay unknown until InitChestDataByConfig runs.
void CChapterList::ClearData()
{
    chapters = {};
    chests.clear();
    loaded = {};
}

// Can run again over a filled list: operator[] finds the existing record and only its uids and
// config are rewritten, so stars and attempts survive.
void CChapterList::InitChapterData()
{
    for (const CChapterConfig& row : ConfigRows<CChapterConfig>())
    {
        if (!IsSectionType(row.sectionType))
            continue;
        Chapters& ofType = chapters[row.sectionType];
        // Once one row has opened the chapter, the later ones join it whatever their own days are.
        if (row.sectionType == SECTION_EXPLORE && !ofType.contains(row.chapterUid) && !IsOpenToday(row))
            continue;
        // Reached only by a row that is going to be stored, so no chapter is created without a
        // section; FirstSection relies on that.
        CChapterData& chapter = ofType[row.chapterUid];
        chapter.chapterUid = row.chapterUid;
        CSectionData& section = chapter.sections[row.uid];
        section.sectionUid = row.uid;
        // Points at the table's row, which therefore has to outlive the record.
        section.config = &row;
    }
}

// try_emplace leaves a chest that is already there alone, so a second run does not reset its taken
// flag.
void CChapterList::InitChestDataByConfig()
{
    for (const CChestConfig& row : ConfigRows<CChestConfig>())
        chests.try_emplace(row.uid, CChestData{row.uid, false, &row});
}

// Goes from the table row to the record, checking the type before it indexes the array. Null
// covers an unknown uid, a foreign type and a chapter not laid out, such as an explore chapter
// that was closed when the list was built.
CSectionData* CChapterList::SectionToChange(unsigned sectionUid)
{
    const CChapterConfig* row = GetChapterConfigBySectionUid(sectionUid);
    CChapterData* chapter =
        row && IsSectionType(row->sectionType) ? FindIn(chapters[row->sectionType], row->chapterUid) : nullptr;
    return chapter ? FindIn(chapter->sections, sectionUid) : nullptr;
}

void CChapterList::AddOrModifyChapterData(unsigned sectionUid, unsigned char stars, int usedToday, bool notify)
{
    const CChapterConfig* row = GetChapterConfigBySectionUid(sectionUid);
    if (!row || !IsSectionType(row->sectionType))
        return;
    // The chapter can be missing after ClearData, or because an explore chapter was closed at the
    // last layout. If it is closed today as well, the layout adds nothing and the lookup below
    // gives null.
    if (!chapters[row->sectionType].contains(row->chapterUid))
        InitChapterData();
    CSectionData* section = SectionToChange(sectionUid);
    if (!section)
        return;
    section->stars = stars;
    section->usedToday = usedToday;
    section->hasData = true;
    section->config = row;
    if (notify)
        SendEvent(EVENT_CHAPTERS_CHANGED);
}

// Changes this one section only, creates no record and sends no event; a uid without a record is
// ignored.
void CChapterList::SetAllSectionsBuyPrice(unsigned sectionUid, int extraTimes, int purchasesLeft, int price)
{
    if (CSectionData* section = SectionToChange(sectionUid))
    {
        section->extraTimes = extraTimes;
        section->purchasesLeft = purchasesLeft;
        section->price = price;
    }
}

void CChapterList::SaveChestDataIntoChapterData(int chestUid, bool taken)
{
    if (CChestData* chest = FindIn(chests, chestUid))
        chest->taken = taken;
}

const CChapterList::Chapters& CChapterList::GetChapters(eSectionType type) const
{
    // Static because the method returns a reference, which has to outlive the call.
    static const Chapters none;
    return IsSectionType(type) ? chapters[type] : none;
}

const CSectionData* CChapterList::GetSectionDataByUid(unsigned sectionUid) const
{
    const CChapterConfig* row = GetChapterConfigBySectionUid(sectionUid);
    return row ? GetSectionDataByUid(row->chapterUid, sectionUid) : nullptr;
}

// When a chapter found under one type lacks the section, the search goes on with the next type.
const CSectionData* CChapterList::GetSectionDataByUid(unsigned chapterUid, unsigned sectionUid) const
{
    for (const Chapters& ofType : chapters)
        if (const CChapterData* chapter = FindIn(ofType, chapterUid))
            if (const CSectionData* section = FindIn(chapter->sections, sectionUid))
                return section;
    return nullptr;
}

// Should two types share a chapter uid, the lower type number wins; GetChapterDataByChapterUid
// tells them apart.
const CChapterData* CChapterList::GetChapterDataByUid(int chapterUid) const
{
    for (const Chapters& ofType : chapters)
        if (const CChapterData* chapter = FindIn(ofType, chapterUid))
            return chapter;
    return nullptr;
}

const CChapterData* CChapterList::GetChapterDataByChapterUid(int chapterUid, eSectionType type) const
{
    return FindIn(GetChapters(type), chapterUid);
}

const CChapterConfig* CChapterList::GetChapterConfigBySectionUid(int sectionUid)
{
    return FindConfig<CChapterConfig>(sectionUid);
}

// The bounds test has to come first, since moving a map iterator past the end is undefined. With 4
// chapters, 0 to 3 are valid, while 4 and -1 give null.
const CChapterData* CChapterList::ChapterAt(eSectionType type, int index) const
{
    const Chapters& ofType = GetChapters(type);
    return index >= 0 && index < std::ssize(ofType) ? &std::next(ofType.begin(), index)->second : nullptr;
}

unsigned CChapterList::GetChapterUidByIdx(eSectionType type, int index) const
{
    const CChapterData* chapter = ChapterAt(type, index);
    return chapter ? chapter->chapterUid : 0;
}

// 0 is both the index of the first chapter and the answer for an unknown section. With chapter
// uids 10, 20 and 30, a section of chapter 30 gives 2.
int CChapterList::GetIdxBySectionUid(unsigned sectionUid) const
{
    const CSectionData* section = GetSectionDataByUid(sectionUid);
    if (!section)
        return 0;
    // The record was filed under its own row's type and chapter, so the index is in range and the
    // find cannot miss.
    const Chapters& ofType = chapters[section->config->sectionType];
    return static_cast<int>(std::distance(ofType.begin(), ofType.find(section->config->chapterUid)));
}

std::string CChapterList::GetChapterBackByIdx(eSectionType type, int index) const
{
    const CChapterData* chapter = ChapterAt(type, index);
    return chapter ? chapter->FirstSection().chapterCellBack : "";
}

std::string CChapterList::GetSectionLayerBackByIdx(eSectionType type, int index) const
{
    const CChapterData* chapter = ChapterAt(type, index);
    return chapter ? chapter->FirstSection().sectionLayerBack : "";
}

std::string CChapterList::GetChapterBack(unsigned chapterUid) const
{
    const CChapterData* chapter = GetChapterDataByUid(chapterUid);
    return chapter ? chapter->FirstSection().chapterBack : "";
}

int CChapterList::GetAllStarOfChapter(unsigned chapterUid, eSectionType type) const
{
    return SumOverSections(GetChapterDataByChapterUid(chapterUid, type),
                           [](const CSectionData& section) { return section.config->sectionStarCount; });
}

// Counts GetStars and not the raw value, so a stored 5 adds 3. Sections with 3, 1 and 0 stars give
// 4.
int CChapterList::GetFinishedStarOfChapter(unsigned chapterUid, eSectionType type) const
{
    return SumOverSections(GetChapterDataByChapterUid(chapterUid, type),
                           [](const CSectionData& section) { return section.GetStars(); });
}

// A uid without a record counts as cleared, so a requirement that names no listed section locks
// nothing.
bool CChapterList::IsClearedOrAbsent(unsigned sectionUid) const
{
    const CSectionData* section = GetSectionDataByUid(sectionUid);
    return !section || section->stars > 0;
}

// Only the first section's requirement is read. The chapter itself has to exist: a missing chapter
// is locked, unlike a missing requirement.
bool CChapterList::IsChapterUnlocked(unsigned chapterUid, eSectionType type) const
{
    const CChapterData* chapter = GetChapterDataByChapterUid(chapterUid, type);
    return chapter && IsClearedOrAbsent(chapter->FirstSection().neededSectionUid);
}

int CChapterList::GetUnLockChapterListCount() const
{
    return static_cast<int>(std::ranges::count_if(chapters[SECTION_SINGLE], [this](const auto& entry) {
        return IsChapterUnlocked(entry.first, SECTION_SINGLE);
    }));
}

// Level and parents both have to pass, and an empty parent list passes. At level 12 with a
// rankLimit of 10, parents with 2 and 0 stars still lock the section. Neither the chapter's own
// lock nor the attempts left are looked at.
bool CChapterList::IsSectionUnlocked(unsigned chapterUid, unsigned sectionUid, eSectionType type) const
{
    const CChapterData* chapter = GetChapterDataByChapterUid(chapterUid, type);
    const CSectionData* section = chapter ? FindIn(chapter->sections, sectionUid) : nullptr;
    return section && BaseData().GetUserLevel() >= section->config->rankLimit &&
           std::ranges::all_of(section->config->parentSection, [this](int uid) { return IsClearedOrAbsent(uid); });
}

bool CChapterList::IsSectionUnlocked(unsigned sectionUid) const
{
    const CChapterConfig* row = GetChapterConfigBySectionUid(sectionUid);
    // The cast needs no check here: GetChapters answers a foreign type with the empty map, which
    // makes the result false.
    return row && IsSectionUnlocked(row->chapterUid, sectionUid, static_cast<eSectionType>(row->sectionType));
}

int CChapterList::GetChapterHasTimesByChapterUid(int chapterUid, eSectionType type) const
{
    return SumOverSections(GetChapterDataByChapterUid(chapterUid, type),
                           [](const CSectionData& section) { return section.usedToday.Get(); });
}

// Reads the first section alone, while GetChapterHasTimesByChapterUid adds up the whole chapter. A
// missing chapter gives 0 too, the same value as "no limit".
int CChapterList::GetChapterLimitTimeByChapterUid(int chapterUid, eSectionType type) const
{
    const CChapterData* chapter = GetChapterDataByChapterUid(chapterUid, type);
    return chapter ? chapter->FirstSection().sectionDailyCountLimit : 0;
}

int CChapterList::GetChapterMaxTimesByChapterUid(int chapterUid, eSectionType type) const
{
    const CChapterData* chapter = GetChapterDataByChapterUid(chapterUid, type);
    return chapter ? chapter->sections.begin()->second.GetTodayMaxTimes() : 0;
}

int CChapterList::GetBuyTimeOfSectionBySectionUid(int sectionUid) const
{
    const CSectionData* section = GetSectionDataByUid(sectionUid);
    return section ? section->extraTimes.Get() : 0;
}

int CChapterList::GetExplorExtraCount(int chapterUid) const
{
    const int* count = FindIn(exploreExtraCounts, chapterUid);
    return count ? *count : 0;
}

const CChestData* CChapterList::GetChestDataByChestUid(int chestUid) const
{
    return FindIn(chests, chestUid);
}

// The result is in ascending order of chest uid, and its pointers lead into the list's own map.
std::vector<const CChestData*> CChapterList::GetChestDataByChapterUid(int chapterUid) const
{
    std::vector<const CChestData*> found;
    for (const auto& [uid, chest] : chests)
        if (chest.config->chapterUid == chapterUid)
            found.push_back(&chest);
    return found;
}

const CChestConfig* CChapterList::GetChestConfigByUid(int chestUid)
{
    return FindConfig<CChestConfig>(chestUid);
}

// Only single-player stars count towards a chest. With a needStarCount of 12, 11 stars refuse it
// and 12 allow it.
bool CChapterList::ChestCanGet(const CChestData* chest) const
{
    return chest && !chest->taken &&
           GetFinishedStarOfChapter(chest->config->chapterUid, SECTION_SINGLE) >= chest->config->needStarCount;
}
