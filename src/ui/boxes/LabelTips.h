// The tip box: a speech bubble with a talking pet and no, one or two buttons.
// A plain message needs only ShowTip or ShowTipByUid of Tips.h; the functions at the end are for questions.
#pragma once

#include "core/player/Tips.h"
#include "core/player/TipsList.h"
#include "ui/boxes/MessageBox.h"

class CLabelTipsDelegate
{
public:
    virtual ~CLabelTipsDelegate() = default;
    virtual void OnFirstButtonClick() {}
    virtual void OnSecondButtonClick() {}
};

// For a screen that asks two different questions. When set, it alone hears the first button.
class CLabelTipsDelegateSpecial
{
public:
    virtual ~CLabelTipsDelegateSpecial() = default;
    virtual void OnSpecialFirstButtonClick() {}
};

class CLabelTips : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_LABEL_TIPS;
    static CLabelTips* Create() { return CreateBox<CLabelTips>("case_talk_01.png"); }

    bool init(const char* background) override;
    bool IsModelBox() const override { return modal; }
    void Close() override;

    using IMessageBox::RefreshContent; // the overloads below add to it
    // Both drop the delegates of the previous message, so set them afterwards.
    void RefreshContent(const std::string& text, CTipsList::eTipsType kind, int petUid, const std::string& timeline);
    void RefreshContent(const CTipsConfig* row);

    // A delegate that is a node is held until the box closes, so the answer never reaches a freed row.
    void SetDelegate(CLabelTipsDelegate* value);
    void SetSpecialDelegate(CLabelTipsDelegateSpecial* value);
    // In place of a delegate: the first button runs the function, and its owner is held in the same way.
    void SetConfirmHandler(Object* owner, std::function<void()> handler);

private:
    struct Listeners
    {
        CLabelTipsDelegate* delegate = nullptr;
        CLabelTipsDelegateSpecial* specialDelegate = nullptr;
        std::function<void()> confirmed;
        std::vector<Ref<Object>> held;
    };

    void OnFirstButtonClick();
    void OnSecondButtonClick();

    Listeners listeners;
    bool modal = false;
};

// The parts of the bubble, which the quit prompt is made of too.
int TipTextHeight(const std::string& text);
void AddTipText(Node* bubble, const std::string& text, int textHeight, float left = 60);
// In the strip below the bubble's words, its name under it, its middle that far from the bubble's left edge: in the
// lower left corner unless the buttons leave room only elsewhere.
void AddTalkingPet(Node* bubble, int petUid, const std::string& timeline, float middle = 40);
void AddAnswerButtons(Node* bubble, int kind, const std::function<void()>& first, const std::function<void()>& second);

// Each returns the shown box; null when the box is not registered or the row is missing.
CLabelTips* ShowTipBox(const stTip& tip, CLabelTipsDelegate* delegate = nullptr);
CLabelTips* ShowTipBox(int tipsUid, CLabelTipsDelegate* delegate = nullptr);
// A text spoken by the tip pet that stays until its one button is pressed; ShowTip's notice goes at any touch.
CLabelTips* ShowOneButtonTip(const std::string& text, CLabelTipsDelegate* delegate = nullptr);
// Confirm and cancel under a text spoken by the tip pet.
CLabelTips* ShowQuestion(const std::string& text, CLabelTipsDelegate* delegate);
CLabelTips* ShowQuestion(const std::string& text, Object* owner, std::function<void()> confirmed);
CLabelTips* ShowQuestion(int tipsUid, Object* owner, std::function<void()> confirmed);
