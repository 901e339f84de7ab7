// The 106 x 106 card of every pet list: the pet on its frame, with level, rarity, fragment progress and markers.
// It reports taps, and the drag of a floating copy that a short hold starts. It never swallows a touch.
#pragma once

#include "core/events/EventHandleQueue.h"
#include "ui/TapTracker.h"
#include "ui/animation/PetWithAnima.h"

class CPetData;
class CPetDataConfig;
class CPetIcon;

// Positions are the finger's, in the space of CBoxLayer.
class CPetIconDelegate
{
public:
    virtual void TouchIconFirstTime(CPetIcon*) {}
    virtual void TouchIconSecondTime(CPetIcon*) {}
    virtual void TouchIconUnSelected(CPetIcon*) {}
    virtual void DragIconBegan(CPetIcon*, Vec2) {}
    virtual void DragIconMoved(CPetIcon*, Vec2) {}
    virtual void DragIconEnded(CPetIcon*, Vec2) {}

protected:
    ~CPetIconDelegate() = default;
};

class CPetIcon : public Layer
{
public:
    static constexpr Size kSize{106, 106};

    // The card only borrows the record. Null, or a pet without a row, gives a bare frame that takes no touches.
    static CPetIcon* Create(const CPetData* pet);
    // A pet that the player does not own. A uid without a row, such as 0, gives an empty place.
    static CPetIcon* Create(int uid);

    // Rebuilds the card as that of an owned pet; its flags and delegate stay.
    void NewPetReload(const CPetData* record);
    // Asks for the "up" marker, which shows only while the pet can be upgraded.
    void SetHasFlag(bool on);
    void SetSelected(bool value, bool animate);
    bool IsSelected() const { return selected; }
    // False leaves only the pet, its level and its fragment bar; true does nothing.
    void SetOtherVisible(bool visible);
    void SetProgressVisible(bool visible);
    unsigned getPetUid() const { return petUid; }
    void setPetUid(unsigned uid) { petUid = uid; }
    // Null for a pet that is not owned.
    const CPetData* GetPetData() const { return pet; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch&) override { EndGesture(); }

    CPetIconDelegate* delegate = nullptr;
    bool touchEnabled = true;
    bool dragEnabled = true;
    // Off: a tap on the selected card deselects it.
    bool secondTapEnabled = true;
    // The window of the list, in the space of CBoxLayer (see CBoxLayer::RectOf). Zero means no limit.
    Rect clipRect;

private:
    // Everything on the card; each is null when the card has none.
    struct Parts
    {
        Ref<Sprite> frame;
        Ref<CPetWithAnima> figure;
        Ref<Node> selection;
        Ref<NumberLabel> level;
        Ref<Sprite> rarity;
        Ref<Sprite> fragmentBack;
        Ref<Progress> fragments;
        Ref<Node> marker;
        // A pet not owned whose fragments suffice to compose it.
        Ref<Node> composable;
    };

    CPetIcon();
    void BuildOwned(const CPetData* record);
    void BuildNotOwned(int uid);
    void AddFigure(const CPetDataConfig& row);
    void AddSelectionFrame(int z);
    void AddFragmentBar();
    void ShowComposable();
    float FragmentPercent() const;
    void OnEvent(stEventArg* arg);
    void FollowOwnedPet(eEventType change);

    // PetIconTouch.cpp
    bool isTouchInside(const Touch& touch) const { return containsWorldPoint(touch.location); }
    void StartDrag(Vec2 finger);
    void Tap();
    void EndGesture();

    unsigned petUid = 0;
    const CPetData* pet = nullptr;
    Parts parts;
    float petScale = 1;
    bool selected = false;
    bool markerWanted = false;
    Ref<Node> dragCopy;
    CTapTracker tap;
    EventSubscriptions subscriptions;
};
