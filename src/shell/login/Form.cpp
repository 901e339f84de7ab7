/*
 * Builds the text fields and the message line that the forms place on their panels. AddMessageLine
 * has to run before a message is shown or cleared, because it creates the icon, plate and label
 * that those calls change.
 */
#include "shell/login/Form.h"

namespace
{
constexpr std::size_t kLongestEntry = 20;
constexpr float kKeyboardSeconds = 0.225f;

struct stMessageLine
{
    float iconY;
    float textY;
    float fontSize;
    // The widest a message may be before it is scaled down.
    float room;
};
// In the order of eMessageLine.
constexpr stMessageLine kMessageLines[] = {{40, 40, 22, 272}, {50, 50, 22, 272}, {27, 28, 20, 176}};
} // namespace

void CForm::OnTextFieldEvent(Node* panel, bool keyboardAttached)
{
    panel->runAction(moveTo(kKeyboardSeconds, {320, keyboardAttached ? 600.f : 480.f}));
}

EditBox* CForm::AddField(Node* panel, const char* picture, Vec2 position, Anchor anchor, const char* placeholder,
                         float fontSize)
{
    Node* frame = Place(panel, MakePanel(picture, {261, 53}), position, anchor);
    auto* field = Place(frame, make<EditBox>(Size{260, 50}, picture), {}, kBottomLeft);
    field->setFontSize(fontSize);
    field->setFontColor(kBlack);
    field->setPlaceholder(placeholder);
    field->setMaxLength(kLongestEntry);
    field->setDelegate(this);
    return field;
}

void CForm::AddMessageLine(Node* panel, const char* iconPicture, eMessageLine place)
{
    const stMessageLine& line = kMessageLines[static_cast<int>(place)];
    messageIcon = Place(panel, Hidden(MakeSprite(iconPicture)), {152, line.iconY});
    // Red cannot be read on the panels themselves.
    messagePlate = Place(panel, Hidden(make<NineSlice>("base_01_inside.png")), {182, line.textY}, kLeft);
    messageLabel = Place(panel, MakeLabel("", line.fontSize, kRed), {188, line.textY}, kLeft);
    messageRoom = line.room;
}

void CForm::ShowMessage(const std::string& text)
{
    ShowMessageIcon();
    messageLabel->setString(text);
    // Only ever shrinks: with a room of 272, a text 340 wide is scaled to 0.8, and one 200 wide
    // keeps a scale of 1.
    messageLabel->setScale(messageRoom / std::max(messageLabel->width(), messageRoom));
    // Measured after the scaling, since the bounding box includes it. The plate starts 6 to the
    // left of the label, so 12 more leaves 6 on each side.
    messagePlate->setContentSize({messageLabel->getBoundingBox().width + 12, 26});
    messagePlate->setVisible(!text.empty());
}

void CForm::ClearMessage()
{
    ShowMessage("");
    // Must follow ShowMessage, which turns the icon on.
    messageIcon->setVisible(false);
}
