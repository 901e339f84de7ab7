/*
 * Runs the game frame by frame under a frozen clock. Step is the heart: it waits until network and
 * background work are quiet, moves the clock on by one frame and updates the director, and the
 * waits, touches and typing all go through it. The searches share one list of visible nodes,
 * topmost first, and keep what can be seen. The constructor sets state for the whole process, so
 * it has to run before HostScene or Start brings up something to drive.
 */
#include "support/Driver.h"

#include "platform/engine/files/Files.h"
#include "platform/engine/files/Missing.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/Keyboard.h"
#include "platform/engine/widgets/ScrollView.h"
#include "platform/host/Clock.h"
#include "platform/host/Disk.h"
#include "platform/host/Random.h"
#include "platform/host/Text.h"
#include "platform/sfs/Traffic.h"

#include <gtest/gtest.h>
#include <thread>

using namespace engine;

namespace
{
// Real time, as the game's clock stands still while the driver waits for the network.
constexpr auto kLongestHold = std::chrono::seconds(60);

int FramesIn(float seconds)
{
    // Rounded, so that a quotient just below a whole number does not lose a frame.
    return static_cast<int>(std::lround(seconds / Driver::kFrameSeconds));
}

void CollectVisible(Node* node, std::vector<Node*>& nodes)
{
    // A hidden node hides its whole subtree. Children go in from last to first and before their
    // parent, so a parent with children A and B gives B, A, parent: the reverse of the drawing
    // order.
    if (!node->isVisible())
        return;
    const auto& children = node->getChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        CollectVisible(*child, nodes);
    nodes.push_back(node);
}

bool CanBeSeen(const Node* node)
{
    const Rect box = node->getWorldBox();
    // A row scrolled out of its list may still lie within the screen, so it must also overlap each
    // scroll view above it.
    for (const Node* above = node->getParent(); above; above = above->getParent())
        if (dynamic_cast<const ScrollView*>(above) && !above->getWorldBox().intersects(box))
            return false;
    return node->getOpacity() > 0 && box.intersects(director().getVisibleRect());
}
} // namespace

Driver::Driver(Size frame) : canvas(frame)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    host::freezeClock(kStartTime);
    host::pinRandom(1);
    files::setWritableFolder(dataFolder / "game");
    std::filesystem::create_directories(files::writableFolder());
    director().setFrameSize(frame);
    setMissingHandler([this](std::string_view kind, std::string_view name) {
        if (!expectedMissing.contains(name))
            ADD_FAILURE() << "the content lacks the " << kind << " " << name;
    });
}

Driver::~Driver()
{
    input::touchCancelled();
    director().shutDown();
    // The handler captures this, so it must not outlive the driver; it goes last because shutting
    // down may still look for content.
    setMissingHandler({});
}

Scene* Driver::HostScene()
{
    director().setPortraitDesign({640, 960});
    files::addSearchPath(files::writableFolder());
    files::addSearchPath("res/");
    // With an error code, a folder that cannot be opened gives an empty walk instead of an
    // exception.
    std::error_code noContent;
    for (const auto& file : std::filesystem::directory_iterator(host::installFolder() / "res", noContent))
        if (file.path().extension() == ".plist")
            pictures::addSheet(file.path().filename().string());

    auto* scene = make<Scene>();
    director().replaceScene(scene);
    Step();
    return scene;
}

void Driver::Start(Application& application)
{
    EXPECT_TRUE(application.onStart());
    Step();
}

void Driver::WaitForQuiet() const
{
    if (!sfs::traffic::WaitUntilQuiet(kLongestHold))
        throw std::runtime_error("the sockets never went quiet");
    // Quiet sockets alone are not enough: background work or a hold may still be pending, and its
    // end may start new traffic, so all three are asked together.
    const auto busy = [this] {
        return BackgroundWork::any() || !sfs::traffic::IsQuiet() ||
               std::any_of(holds.begin(), holds.end(), [](auto& hold) { return hold(); });
    };
    if (!busy())
        return;
    for (const auto deadline = std::chrono::steady_clock::now() + kLongestHold; busy();)
    {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("the network never went quiet");
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

void Driver::Step(int frames)
{
    for (; frames > 0; --frames)
    {
        // Waiting before the update lets pending answers arrive first, so what a frame sees does
        // not hang on the speed of the machine.
        WaitForQuiet();
        host::advanceClock(kFrameSeconds);
        director().update(kFrameSeconds);
    }
}

void Driver::Wait(float seconds)
{
    Step(FramesIn(seconds));
}

bool Driver::WaitUntil(const std::function<bool()>& condition, float seconds)
{
    // The condition is tested before the first frame and again after the last: 3 frames allow 4
    // tests, and 0 seconds is a single look without a step.
    for (int frames = FramesIn(seconds); !condition(); --frames)
    {
        if (frames == 0)
            return false;
        Step();
    }
    return true;
}

Node* Driver::WaitFor(std::string_view textOrPicture, float seconds)
{
    Node* found = nullptr;
    if (!WaitUntil([&] { return (found = Find(textOrPicture)) != nullptr; }, seconds))
    {
        ADD_FAILURE() << textOrPicture << " never showed. The screen says:\n" << Texts();
        Screenshot("failure");
    }
    return found;
}

void Driver::Press(Vec2 point)
{
    // The finger's place is kept here for MoveTo, which starts from it, and for Release, which
    // lifts it there; so a press has to come first.
    input::touchBegan(finger = point);
    Step();
}

void Driver::MoveTo(Vec2 point, float seconds)
{
    for (int frames = std::max(1, FramesIn(seconds)); frames > 0; --frames)
    {
        // Each frame covers its share of the way that is left, which makes equal strides: 90
        // points in 3 frames go 90/3, then 60/2, then the rest. The last frame takes the target
        // itself, so no rounding error remains.
        finger = frames == 1 ? point : finger + (point - finger) * (1.f / frames);
        input::touchMoved(finger);
        Step();
    }
}

void Driver::Release()
{
    input::touchEnded(finger);
    Step();
}

void Driver::Tap(Vec2 point)
{
    Press(point);
    Release();
}

void Driver::Tap(const Node* node)
{
    ASSERT_NE(node, nullptr) << "nothing to tap";
    Tap(CentreOf(node));
}

void Driver::Drag(Vec2 from, Vec2 to, float seconds)
{
    Press(from);
    MoveTo(to, seconds);
    Wait(0.2f);
    Release();
}

void Driver::Type(std::string_view text)
{
    while (!text.empty())
    {
        // Goes by characters, not bytes, as a Chinese one takes several bytes in UTF-8. A \b in
        // the text deletes: "ab\bc" leaves "ac". All of it is typed within one frame.
        const std::string_view character = host::firstCharacters(text, 1);
        if (character == "\b")
            keyboard::backspace();
        else
            keyboard::type(character);
        text.remove_prefix(character.size());
    }
    Step();
}

void Driver::Back()
{
    input::backKeyReleased();
    Step();
}

std::vector<Node*> Driver::VisibleNodes(Node* within) const
{
    std::vector<Node*> nodes;
    // CollectVisible looks only downward, so a hidden ancestor of the root has to be ruled out
    // here.
    if (Node* root = within ? within : director().getRunningScene(); root && root->isVisibleInTree())
        CollectVisible(root, nodes);
    return nodes;
}

std::vector<Node*> Driver::FindAll(std::string_view textOrPicture, Node* within) const
{
    std::vector<Node*> nodes = VisibleNodes(within);
    std::erase_if(nodes, [&](const Node* node) {
        // A picture must match by its full name, while for a text a part is enough.
        const bool matches =
            node->shownPicture() == textOrPicture || node->shownText().find(textOrPicture) != std::string_view::npos;
        return !matches || !CanBeSeen(node);
    });
    return nodes;
}

Node* Driver::Find(std::string_view textOrPicture, Node* within) const
{
    const std::vector<Node*> nodes = FindAll(textOrPicture, within);
    // A label that reads exactly so wins over one that merely contains the words, even if that one
    // lies on top. Otherwise the topmost match is taken, which is also how pictures are found.
    for (Node* node : nodes)
        if (node->shownText() == textOrPicture)
            return node;
    return nodes.empty() ? nullptr : nodes.front();
}

std::string Driver::Texts(Node* within) const
{
    std::string texts;
    for (const Node* node : VisibleNodes(within))
        if (!node->shownText().empty() && CanBeSeen(node))
            texts.append(node->shownText()).append("\n");
    return texts;
}

void Driver::Screenshot(const std::string& name)
{
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string suite = test ? test->test_suite_name() : "Screen";
    // A parameterised suite may be called "All/Shop", and the slash would make a folder of the
    // first part. Without a slash, rfind gives npos, npos + 1 wraps to 0, and nothing is erased.
    suite.erase(0, suite.rfind('/') + 1);
    const auto folder = host::installFolder().parent_path() / "screens";
    std::filesystem::create_directories(folder);
    director().draw(canvas);
    EXPECT_TRUE(canvas.savePng(folder / (suite + "-" + name + ".png")));
}

Color Driver::ColorAt(Vec2 world)
{
    director().draw(canvas);
    // The canvas has the size of the frame, not of the design, so a world point must be converted
    // first.
    const Vec2 pixel = director().worldToPixels().apply(world);
    return canvas.pixelAt(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
}
