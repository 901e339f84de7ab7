/*
 * Groups the rows of the story table into stories and walks through a story's dialogues in the
 * order of their uids. The groups are rebuilt when a story is asked for and the tables have a new
 * revision.
 */
#include "core/player/StoryList.h"

#include "core/config/CampaignTables.h"
#include "core/config/ConfigDataMgr.h"

CStoryList::CStoryList() : IClientDataInterface(DATA_STORY_LIST)
{
    InitStoryList();
}

void CStoryList::InitStoryList()
{
    builtRevision = CConfigDataMgr::SharedPetDataConfigMgr()->Revision();
    // A story page holds its story: a story that the tables no longer have stays, with no dialogue.
    for (auto& [uid, story] : stories)
        story.dialogues.clear();
    for (const CStoryConfig& row : ConfigRows<CStoryConfig>())
    {
        CStoryData& story = stories[row.storyUid];
        story.storyUid = row.storyUid;
        // Points into the table instead of copying the row, hence the rebuild for each new
        // revision.
        story.dialogues[row.uid] = &row;
    }
}

const CStoryData* CStoryList::GetStoryDataByStoryUid(unsigned storyUid)
{
    // The dialogue getters below do not test the revision; they use the story as last built.
    if (builtRevision != CConfigDataMgr::SharedPetDataConfigMgr()->Revision())
        InitStoryList();
    const auto found = stories.find(storyUid);
    return found == stories.end() || found->second.dialogues.empty() ? nullptr : &found->second;
}

const CStoryConfig* CStoryList::GetFirstDialogueByStoryData(const CStoryData* story)
{
    return story && !story->dialogues.empty() ? story->dialogues.begin()->second : nullptr;
}

const CStoryConfig* CStoryList::GetNextDialogueByLastUid(const CStoryData* story, unsigned lastUid)
{
    // With dialogues 1, 2 and 5, the one after 2 is 5; after 5, or after the unknown 3, there is
    // none.
    if (!story || !story->dialogues.contains(lastUid))
        return nullptr;
    const auto next = story->dialogues.upper_bound(lastUid);
    return next == story->dialogues.end() ? nullptr : next->second;
}
