// The dialogues of the story table, grouped into stories. It holds nothing from the server.
#pragma once

#include "core/player/ClientDataInterface.h"

#include <cstdint>
#include <map>

class CStoryConfig;

struct CStoryData
{
    unsigned storyUid = 0;
    // By dialogue uid, which is the order in which they are spoken.
    std::map<unsigned, const CStoryConfig*> dialogues;
};

class CStoryList : public IClientDataInterface
{
public:
    CStoryList();
    void ClearData() override {}

    // Each answers null when there is none.
    const CStoryData* GetStoryDataByStoryUid(unsigned storyUid);
    static const CStoryConfig* GetFirstDialogueByStoryData(const CStoryData* story);
    static const CStoryConfig* GetNextDialogueByLastUid(const CStoryData* story, unsigned lastUid);

private:
    void InitStoryList();

    std::map<unsigned, CStoryData> stories;
    // The tables' revision that the stories were built from.
    std::uint64_t builtRevision = 0;
};
