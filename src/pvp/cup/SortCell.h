// One player of the season ranking: a line, or, expanded, the troop.
#pragma once

#include "pvp/cup/SortDataList.h"
#include "social/ExpandingRow.h"

class CSortCell;

class CSortCellDelegate
{
public:
    virtual void onCellChick(CSortCell*) {}

protected:
    ~CSortCellDelegate() = default;
};

// What a line says of a player. The page's own line looks the same.
struct stSeasonLine
{
    unsigned avatarPet = 0; // 0 shows no figure
    std::string nick;
    int attackPercent = 0;
    int defendPercent = 0;
    int honour = 0;
};

void AddSeasonLine(Node* bar, const stSeasonLine& line);

class CSortCell : public CExpandingRow
{
public:
    static constexpr int kLineHeight = 60;
    static constexpr int kExpandedHeight = 220;

    static CSortCell* Create(eSortDataType kind, int index, int page);

    // A rank that the model lacks leaves the row empty.
    void ReloadData(eSortDataType kind, int index, int page);
    void ReloadData(int index) override;

    CSortCellDelegate* delegate = nullptr;

private:
    void AddRank(int rank);
    void AddTroop(const CSortData& player);
    Rect ExpandedTapArea() const override;
    void OnTap() override;

    eSortDataType listKind = SORT_DATA_WORLD;
    int listPage = 0;
};
