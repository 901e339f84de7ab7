// Counters that refill by themselves, one point at a time: stamina, training chances and PvP attempts.
#pragma once

#include "server/Feature.h"

namespace server
{

// A view of a document. The counter starts full, and may be raised above its cap, where it does not refill.
class RefillingCounter
{
public:
    RefillingCounter(Json::Value& document, int itsCap, int itsPeriod, std::time_t itsNow);

    int Value() const { return state["value"].asInt(); }
    int Cap() const { return cap; }
    // Above 0 whenever the counter is below its cap, otherwise 0.
    int SecondsToNextPoint() const;

    void Grant(int amount);
    void Fill() { Grant(cap - Value()); }
    // Refuses the command with `status` when there is too little.
    void Spend(int amount, int status);

private:
    Json::Value& state;
    const int cap;
    const int period;
    const std::time_t now;
};

RefillingCounter Stamina(const Player& player);
RefillingCounter EquipChances(const Player& player);
RefillingCounter PvpChances(const Player& player);

// The value of a reply's "sweet", and that of the "info" of an equipment reply.
Object DescribeStamina(const Player& player);
Object DescribeEquipChances(const Player& player);

} // namespace server
