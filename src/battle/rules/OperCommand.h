// The player's four operations on the own board, each of which can be undone. The caller checks an operation first
// (CGameData::EnableXiaxi, EnableShanghua) and undoes them newest first.
#pragma once

#include "battle/rules/GridCell.h"

#include <memory>
#include <vector>

class CGameData;

class COperCommand
{
public:
    virtual ~COperCommand() = default;

    virtual void execute() = 0;
    virtual void undo() = 0;

protected:
    void init(CGameData* model, int targetRow, int targetLane);

    CGameData* game = nullptr;
    int row = 0;
    int lane = 0;
};

// Drags the last unit of a lane down into the pet box.
class COperXiaxi final : public COperCommand
{
public:
    static std::unique_ptr<COperCommand> CreateCommand(CGameData* game, int row, int lane);
    void execute() override;
    void undo() override;
};

// Slides the newest units of the pet box up into a lane.
class COperShanghua final : public COperCommand
{
public:
    static std::unique_ptr<COperCommand> CreateCommand(CGameData* game, int count, int row, int lane);
    void execute() override;
    void undo() override;

private:
    int count = 0;
};

// Removes a unit by double tap.
class COperShuangji final : public COperCommand
{
public:
    // Any cell of the unit will do.
    static std::unique_ptr<COperCommand> CreateCommand(CGameData* game, int row, int lane);
    void execute() override;
    void undo() override;

private:
    CGridCell removed;
};

// Refills the board up to its limit.
class COperTianchong final : public COperCommand
{
public:
    static std::unique_ptr<COperCommand> CreateCommand(CGameData* game);
    void execute() override;
    void undo() override;

private:
    std::vector<CGridCell*> filled;
};
