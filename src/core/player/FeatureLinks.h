// What the core lists need from the models of the features, which they may not include. PlayerDataLists.cpp ties
// each link to its model; a link that is not tied behaves as if that model were empty.
#pragma once

#include <functional>

class CRoomConfig;

struct stFeatureLinks
{
    // Home base.
    std::function<bool(unsigned roomUid)> isRoomUnLock = [](unsigned) { return false; };
    std::function<bool(int pageId)> jumpNeedShowLock = [](int) { return false; };
    // The row of the room's present level.
    std::function<const CRoomConfig*(unsigned roomUid)> getRoomConfig = [](unsigned) { return nullptr; };

    // Missions: ask for the red-dot counters; one activity reward fewer is claimable.
    std::function<void()> requestMissionCount = [] {};
    std::function<void()> lowerActivityRewardCount = [] {};

    // Campaign: a section's own price for more attempts (0 without one); store what a purchase changed.
    std::function<int(int chapterUid, int sectionUid)> getSectionBuyPrice = [](int, int) { return 0; };
    std::function<void(int sectionUid, int extraTimes, int buysLeft, int price)> setAllSectionsBuyPrice =
        [](int, int, int, int) {};

    // PvP: when the next ranking reward is due, in seconds since the epoch.
    std::function<long()> getNextPvpRewardTime = [] { return 0L; };

    // The platform facade: ask for a local notification after some seconds.
    std::function<void(const char* textKey, int seconds)> addLocalNoti = [](const char*, int) {};
};
