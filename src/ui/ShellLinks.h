// What screens ask of the new-player guide and of the main page, which lie above them and may be absent.
#pragma once

// The guide's steps run from 1 to 38; 0 is none.
using eGuidStepType = int;
constexpr eGuidStepType kLastGuideStep = 38;

// As it stands it is no guide at all: every step is finished, and nothing shows.
class IGuide
{
public:
    virtual ~IGuide() = default;

    // Whether a guide visual is on screen.
    virtual bool isEffect() const { return false; }
    virtual eGuidStepType GetCurrentStep() const { return 0; }
    virtual eGuidStepType GetNextGuidStepType() const { return 0; }
    virtual bool HaveFinishGuidStep(eGuidStepType) const { return true; }
    virtual void ShowGuidStep(eGuidStepType) {}
    virtual void OnFinisGuidStep() {}
    virtual void SendNewGuidToServer(eGuidStepType) {}

    // Whether the guide is at `current` and has yet to do `next`.
    bool IsBetween(eGuidStepType current, eGuidStepType next) const
    {
        return GetCurrentStep() == current && !HaveFinishGuidStep(next);
    }
    // Shows `next` in that case.
    void Advance(eGuidStepType current, eGuidStepType next)
    {
        if (IsBetween(current, next))
            ShowGuidStep(next);
    }
};

IGuide& Guide();
// Null goes back to no guide.
void SetGuide(IGuide* guide);

class CCTabPage;

constexpr int kMainPageTag = 983;
// No room has this uid, so opening it only hides the pages of all the rooms.
constexpr unsigned kNoRoom = ~0u;

class IMainPage
{
public:
    // The page to come back to when a page opened on another's behalf is hidden.
    enum eReturnKind
    {
        RETURN_NONE = 0,
        RETURN_TO_PVP = 1,
        RETURN_TO_LOTTERY = 2,
        RETURN_TO_WORLD_BOSS = 3,
    };

    virtual void JumpToSelectedPage(int pageId) = 0;
    virtual void OnMainButtonClick(unsigned roomUid) = 0;
    // Null for a room without a page.
    virtual CCTabPage* GetRoomPage(unsigned roomUid) const = 0;

    bool returnPending = false;
    eReturnKind returnKind = RETURN_NONE;

protected:
    ~IMainPage() = default;
};

// The running scene's main page, or null.
IMainPage* MainPage();
// Nothing without a main page.
void JumpToPage(int pageId);
