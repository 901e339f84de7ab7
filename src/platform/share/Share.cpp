/*
 * Keeps the sharing configuration and draws the share menu and the toasts as plates on the running
 * scene. The menu turns the content into one text when it is made, and a tap then copies that
 * text, writes it to a file or cancels, and reports the outcome through the callback. A toast is a
 * plate with a timed action that removes it.
 */
#include "platform/share/Share.h"

#include "platform/engine/actions/Actions.h"
#include "platform/engine/files/Files.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Label.h"
#include "platform/host/Disk.h"
#include "platform/host/Fresh.h"

#include <SDL.h>

namespace share
{
namespace
{
using namespace engine;

// Above everything that the game shows, and asked before it.
constexpr int kMenuZ = 1'000'000;
constexpr int kToastZ = kMenuZ + 1;
constexpr int kMenuTouchPriority = -1000;
constexpr float kToastSeconds = 2;
constexpr float kFontSize = 28;
constexpr Color kSheetColour{28, 36, 66};
constexpr Color kButtonColour{62, 92, 160};

Configuration configured;
const fresh::Forget forgetConfiguration([] { configured = {}; });

// A filled box with a text in its middle.
Node* addPlate(Node* parent, const std::string& text, Size size, Vec2 centre, Color colour)
{
    auto* plate = make<ColorLayer>(colour, uint8_t{255}, size);
    // Turns the wanted middle into the plate's corner: a 360 by 64 button centred on (210, 235) is
    // placed at (30, 203).
    plate->setPosition(centre - size.centre());
    auto* label = make<Label>(text, kFontSize);
    label->setPosition(size.centre());
    plate->addChild(label);
    parent->addChild(plate);
    return plate;
}

// Ends each entry with a line break, so title = Hi and id = 7 give the two lines "title: Hi" and
// "id: 7". Nothing is escaped, and empty content gives an empty text.
std::string describe(const Dictionary& content)
{
    std::string text;
    for (const auto& [key, value] : content)
        text.append(key).append(": ").append(value).append(1, '\n');
    return text;
}

class Menu : public ColorLayer
{
public:
    Menu(std::string text, std::function<void(State)> done)
        : ColorLayer(kBlack, 160), text(std::move(text)), done(std::move(done))
    {
        Node* sheet = addPlate(this, "", {420, 360}, centre(), kSheetColour);
        addPlate(sheet, "分享", {360, 60}, {210, 315}, kSheetColour);
        copyButton = addPlate(sheet, "复制到剪贴板", {360, 64}, {210, 235}, kButtonColour);
        saveButton = addPlate(sheet, "保存为文件", {360, 64}, {210, 150}, kButtonColour);
        // No pointer to this button is kept, since a tap on it takes the same branch as a tap
        // outside the buttons.
        addPlate(sheet, "取消", {360, 64}, {210, 65}, kButtonColour);
        enableTouch(Swallow::Yes, kMenuTouchPriority);
    }

    // A tap anywhere else cancels.
    void onTouchEnded(const Touch& touch) override
    {
        if (copyButton->containsWorldPoint(touch.location))
            finish(outcome(SDL_SetClipboardText(text.c_str()) == 0));
        else if (saveButton->containsWorldPoint(touch.location))
            finish(outcome(host::writeFile(files::writableFolder() + kSharedFileName, text)));
        else
            finish(State::Cancelled);
    }

private:
    static State outcome(bool worked) { return worked ? State::Success : State::Failure; }

    void finish(State state)
    {
        removeFromParent();
        done(state);
    }

    std::string text;
    std::function<void(State)> done;
    Node* copyButton;
    Node* saveButton;
};
} // namespace

void open(const std::string& appKey, bool usesServerKeys)
{
    // The platforms are left as they are, so this and configurePlatform can be called in either
    // order.
    configured.appKey = appKey;
    configured.usesServerKeys = usesServerKeys;
}

void configurePlatform(int platform, Dictionary keys)
{
    // Replaces all earlier keys of the same platform; they are not merged.
    configured.platforms[platform] = std::move(keys);
}

const Configuration& configuration()
{
    return configured;
}

void showMenu(const Dictionary& content, MenuAnchor, std::function<void(State)> done)
{
    if (Scene* scene = director().getRunningScene())
        scene->addChild(make<Menu>(describe(content), std::move(done)), kMenuZ);
    else
        done(State::Failure);
}

void toast(const std::string& text)
{
    Scene* scene = director().getRunningScene();
    if (!scene)
        return;
    Node* plate = addPlate(scene, text, {260, 60}, {scene->width() / 2, 160}, kSheetColour);
    // The plate is already in the scene by now, so its order is raised afterwards, to one above
    // the menu's.
    plate->setZOrder(kToastZ);
    plate->runAction(sequence({delay(kToastSeconds), removeSelf()}));
}
} // namespace share
