// Plays whole battles of the sample content on auto, and watches that nothing goes wrong on the way.
#pragma once

#include "battle/rules/GameData.h"
#include "support/Session.h"

class CGridMatrix;

namespace test
{
// Empty when every unit has a figure that stands on its cell, and the board shows no other figure.
std::string MisplacedFigure(CGridMatrix& battle);
// The results of every kind that have reached the server.
std::size_t UploadCount(const server::Server& server);

struct AutoBattleReport
{
    CGameData::BattleTye type = CGameData::BATTLE_PVE;
    unsigned sectionUid = 0;
    bool won = false;
    int frames = 0; // until the outcome
    int bouts = 0;
    std::string fault; // the first thing that went wrong
};

// The seed decides the type of battle, the section, both teams and every draw. Seeds in a row take the four types in
// turn; a section uid makes it a battle of that section.
AutoBattleReport PlayAutoBattle(Session& session, unsigned seed, unsigned sectionUid = 0);
// Puts the battle that a seed plans on the page, on auto, and leaves it to play; RemoveBattleScene takes it away.
CGridMatrix* StartAutoBattle(engine::Node* page, unsigned seed);
// Whether a story or an animation waits for a tap before the battle goes on.
bool WaitsForATap(const CGridMatrix& battle);
// With the current PvE team, which the session must have fetched.
AutoBattleReport PlayOwnTeam(Session& session, unsigned sectionUid);
} // namespace test
