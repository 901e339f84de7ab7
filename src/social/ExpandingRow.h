// What the rows of friends, of mail and of the season ranking share: a tap expands or collapses them, and they can
// show another player.
#pragma once

#include "pets/cards/PetIcon.h"
#include "ui/lists/MyTableView.h"

class COtherPlayerData;

class CExpandingRow : public CMyTableViewCell, public CPetIconDelegate
{
public:
    // Builds the row afresh for that index, at the height of its state.
    virtual void ReloadData(int index) = 0;
    bool getIsExtend() const { return isExtend; }
    void setIsExtend(bool value) { isExtend = value; }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void TouchIconFirstTime(CPetIcon* icon) override;

protected:
    CExpandingRow() { enableTouch(Swallow::No); }
    virtual void OnTap() = 0;
    // The part of an expanded row that collapses it.
    virtual Rect ExpandedTapArea() const;

    // Empties the row. It holds `record` until the next time, because pet cards only borrow their pets.
    void Reset(int index, Size size, std::shared_ptr<const void> record);
    // A button that is deaf where it is scrolled out of the list. Its picture may be raised.
    static Button* AddButton(Node* parent, const char* plate, const char* picture, float raise, Vec2 position,
                             std::function<void()> onClick, int z = 0);

    // The parts of a player's card. The heading is level, name, honour and avatar, along the top of the panel.
    static void AddHeading(Node* panel, const COtherPlayerData& player, float nickDrop, const std::string& honour,
                           float honourDrop, float cupBelowHonour = 2);
    // The team's number and totals, with the boxes' lower edge at `y`; then its pets, with theirs at `cardsY`.
    void AddTeam(Node* panel, const COtherPlayerData& player, const char* teamKind, float badgeY, float y,
                 float cardsY);

    // Holds everything else.
    Ref<NineSlice> background;

private:
    bool IsInTapArea(const Touch& touch) const;

    bool isExtend = false;
    Vec2 touchStart;
    std::shared_ptr<const void> shown;
};
