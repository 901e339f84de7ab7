// The pause box: the section's stars and conditions, the two sound switches, and the choice to go on or give up.
// It opens only while the battle waits for the player, so it has nothing to stop.
#pragma once

#include "ui/boxes/MessageBox.h"
#include "ui/pages/RadioButton.h"

class CPausePageDelegate
{
public:
    virtual void OnPausePageGiveUpClick() {}

protected:
    ~CPausePageDelegate() = default;
};

class CPausePage : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_PAUSE;
    static CPausePage* Create() { return CreateBox<CPausePage>("base_02.png"); }

    bool init(const char* background) override;
    using IMessageBox::RefreshContent; // the overloads below add to it
    void RefreshContent(unsigned chapterUid, unsigned sectionUid);

    CPausePageDelegate* delegate = nullptr;

private:
    CCRadioButton* AddSwitch(const char* onPicture, const char* offPicture, Vec2 position,
                             std::function<void(bool on)> apply);
    void AddStars(int count, int earned);
    void AddLine(const std::string& text, int index);
    void OnGiveUpClick();

    // What the last refresh added.
    Ref<Node> content;
    // The main menu may have turned them since the box last showed.
    Ref<CCRadioButton> musicSwitch;
    Ref<CCRadioButton> soundSwitch;
};
