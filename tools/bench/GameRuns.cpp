#include "tools/bench/GameRuns.h"

#include "core/config/ConfigDataMgr.h"
#include "core/config/PetTables.h"
#include "pets/list/PetView.h"
#include "platform/engine/render/Canvas.h"
#include "platform/host/Clock.h"
#include "platform/host/Text.h"
#include "shell/home/MainPage.h"
#include "support/AutoBattle.h"
#include "support/EveryPage.h"
#include "support/Game.h"
#include "ui/boxes/MessageBox.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <numeric>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr double kMostWorkMicroseconds = 1000;
constexpr double kMostFrameOverDirect = 1.5;
// Without stills a whole frame is the game's work and the calls, which should come to little more than the calls; a
// battle's update plays the fight as well.
constexpr double kMostOverheadOverDirect = 1.05;
constexpr double kMostBattleOverheadOverDirect = 1.1;
constexpr double kMostOpeningMicroseconds = 16'000;
// A frame at 60 a second.
constexpr double kMostFrameMicroseconds = 16'000;
constexpr double kMostLongListOverShort = 1.5;
constexpr double kMostResidentMegabytes = 150;
// The main page left alone changes in a few places, the sky, the badges and the snow; the frame is made again there.
constexpr double kMostIdleDrawingPercentOfCore = 10;
constexpr double kMostIdlePercentOfPixels = 20;
constexpr int kIdleFrames = 1200;

constexpr int kFramesMeasured = 1200;
// A pet list scrolls a row of cards at a time, for so many frames, and then back.
constexpr int kScrollFrames = 300;
constexpr int kShortList = 20, kLongList = 1000;
// The battle is measured once its run-in is over.
constexpr float kRunInSeconds = 4;
constexpr unsigned kBusyBattleSeed = 3;
// The frames that a page has to settle in after its opening, its reply included.
constexpr int kSettleFrames = 30;
// Of the main page, shown before the pages open: a second.
constexpr int kMainPageFrames = 60;

double MicrosecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

struct Spread
{
    double median = 0, p99 = 0, worst = 0, mean = 0;
};

Spread SpreadOf(std::vector<double> samples)
{
    if (samples.empty())
        return {};
    std::ranges::sort(samples);
    const auto at = [&](double share) { return samples[static_cast<size_t>(share * (samples.size() - 1))]; };
    return {at(0.5), at(0.99), samples.back(),
            std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size())};
}

bool Report(const char* what, double value, double limit, const char* unit)
{
    const bool met = value <= limit;
    std::printf("  %-52s %10.2f %-3s (limit %.2f) %s\n", what, value, unit, limit, met ? "met" : "OVER");
    return met;
}

// The calls as the engine would have made them, one after the other.
void Replay(Canvas& canvas, const std::vector<DrawCall>& calls)
{
    SDL_SetRenderDrawBlendMode(canvas.getRenderer(), SDL_BLENDMODE_BLEND);
    for (const DrawCall& call : calls)
        canvas.execute(call);
    SDL_RenderPresent(canvas.getRenderer());
}

// Whole frames drawn for real, and the same calls made directly after each.
struct DrawnFrames
{
    std::vector<double> whole, direct;
    // Of each frame, the calls made: any others came from a still of the frame.
    std::vector<double> made;
};

struct FrameSamples
{
    std::vector<double> update, walk, work;
    DrawnFrames drawn;
    // With stills off, a whole frame is the game's work and the calls alone: what the engine adds to the calls.
    DrawnFrames withoutStills;
    size_t mostCalls = 0;
};

// One frame, measured. A walk refreshes the cached transforms, so a frame is first walked either for the record of
// its calls (the game's own work) or for real drawing (the whole frame), and each kind of sample comes from the frames
// where its walk came first. The kinds take turns, so that each is measured over the same stretch of the scene.
void MeasureFrame(Driver& driver, int frame, FrameSamples& samples, bool alsoWithoutStills = false)
{
    static std::vector<DrawCall> calls;
    Canvas& canvas = driver.GetCanvas();
    const auto walkForTheRecord = [&] {
        calls.clear();
        canvas.recordInto(&calls);
        const auto start = Clock::now();
        director().draw(canvas);
        canvas.present();
        const double walk = MicrosecondsSince(start);
        canvas.recordInto(nullptr);
        return walk;
    };
    const auto drawForReal = [&] {
        const auto start = Clock::now();
        director().draw(canvas);
        canvas.present();
        return MicrosecondsSince(start);
    };

    driver.WaitForQuiet();
    host::advanceClock(Driver::kFrameSeconds);
    const auto start = Clock::now();
    director().update(Driver::kFrameSeconds);
    const double update = MicrosecondsSince(start);
    const int kind = frame % (alsoWithoutStills ? 3 : 2);
    if (kind == 0)
    {
        const double walk = walkForTheRecord();
        drawForReal();
        samples.update.push_back(update);
        samples.walk.push_back(walk);
        samples.work.push_back(update + walk);
    }
    else
    {
        DrawnFrames& drawn = kind == 1 ? samples.drawn : samples.withoutStills;
        canvas.keepStills(kind == 1);
        drawn.whole.push_back(update + drawForReal());
        canvas.keepStills(true);
        drawn.made.push_back(static_cast<double>(canvas.madeLastFrame()));
        walkForTheRecord();
        const auto replayed = Clock::now();
        Replay(canvas, calls);
        drawn.direct.push_back(MicrosecondsSince(replayed));
    }
    samples.mostCalls = std::max(samples.mostCalls, calls.size());
}

bool ReportFrames(const char* scene, const FrameSamples& samples, double mostOverhead)
{
    const Spread update = SpreadOf(samples.update), walk = SpreadOf(samples.walk), work = SpreadOf(samples.work);
    std::printf("%s: %zu frames, up to %zu drawing calls a frame\n", scene,
                samples.work.size() + samples.drawn.whole.size() + samples.withoutStills.whole.size(),
                samples.mostCalls);
    std::printf("  update     median %7.1f us  p99 %7.1f us  worst %7.1f us\n", update.median, update.p99,
                update.worst);
    std::printf("  scene walk median %7.1f us  p99 %7.1f us  worst %7.1f us\n", walk.median, walk.p99, walk.worst);
    const auto wholeFrames = [](const char* how, const DrawnFrames& drawn) {
        const Spread whole = SpreadOf(drawn.whole), direct = SpreadOf(drawn.direct);
        std::printf("  whole frame %s: mean %7.1f us, p99 %7.1f us, %3.0f calls made on average; the same calls made "
                    "directly: mean %7.1f us, p99 %7.1f us\n",
                    how, whole.mean, whole.p99, SpreadOf(drawn.made).mean, direct.mean, direct.p99);
        return whole.mean / direct.mean;
    };
    const double drawn = wholeFrames("with stills   ", samples.drawn);
    const double alone = wholeFrames("without stills", samples.withoutStills);
    const bool quick = Report("the game's own work, 99th percentile", work.p99, kMostWorkMicroseconds, "us");
    const bool fast = Report("a whole frame over the same calls made directly", drawn, kMostFrameOverDirect, "x");
    const bool light = Report("the same without stills: the engine's overhead", alone, mostOverhead, "x");
    return quick && fast && light;
}

struct PageOpening
{
    std::string page;
    double work = 0;         // the call that opens it, and the update and scene walk of the frame that first shows it
    double firstFrame = 0;   // that, with the frame drawn
    double longestFrame = 0; // of the frames until it has settled, its reply included
    int framesOver = 0;      // of those, the first included, how many took longer than a frame at 60 a second
    // Each of those frames: its update (in the first, the game's work), and its drawing.
    std::vector<std::pair<double, double>> frames;
};

// Opens a page and measures it, on frames that the network does not hold up.
PageOpening Open(Driver& driver, std::string page, const std::function<void()>& open)
{
    static std::vector<DrawCall> calls;
    Canvas& canvas = driver.GetCanvas();
    const auto draw = [&] {
        director().draw(canvas);
        canvas.present();
    };
    // The time spent waiting for the local server is no part of a frame: the game would go on drawing meanwhile.
    double waited = 0;
    const auto step = [&] {
        const auto waiting = Clock::now();
        driver.WaitForQuiet();
        waited += MicrosecondsSince(waiting);
        host::advanceClock(Driver::kFrameSeconds);
        director().update(Driver::kFrameSeconds);
    };
    const auto timed = [](const auto& what) {
        const auto start = Clock::now();
        what();
        return MicrosecondsSince(start);
    };

    PageOpening opening;
    opening.page = std::move(page);
    const auto start = Clock::now();
    open();
    step();
    canvas.recordInto(&calls);
    director().draw(canvas);
    canvas.present();
    canvas.recordInto(nullptr);
    calls.clear();
    opening.work = MicrosecondsSince(start) - std::exchange(waited, 0);
    opening.frames.emplace_back(opening.work, timed(draw));
    for (int i = 1; i < kSettleFrames; ++i)
    {
        const double update = timed(step) - std::exchange(waited, 0);
        opening.frames.emplace_back(update, timed(draw));
    }
    opening.firstFrame = opening.frames.front().first + opening.frames.front().second;
    for (const auto& [update, drawing] : opening.frames)
    {
        opening.longestFrame = std::max(opening.longestFrame, update + drawing);
        opening.framesOver += update + drawing > kMostFrameMicroseconds ? 1 : 0;
    }
    return opening;
}

// With more than one opening in a row, each page is measured in the last.
std::vector<PageOpening> OpenEveryPage(test::Game& game, int times)
{
    std::vector<PageOpening> openings;
    std::string last;
    test::VisitEveryPage(game, times, [&](const std::string& page, const std::function<void()>& opener) {
        PageOpening opening = Open(game.driver, page, opener);
        if (std::exchange(last, page) == page)
            openings.back() = std::move(opening);
        else
            openings.push_back(std::move(opening));
    });
    return openings;
}

double MegabytesOfProcess(std::string_view field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field))
            return std::atof(line.c_str() + field.size() + 1) / 1024;
    return 0;
}

// Hands the grid the uids of every pet kind that a list shows, over and over.
class ManyPets : public CPetTableDelegate
{
public:
    explicit ManyPets(int count)
    {
        std::vector<unsigned> kinds;
        for (const CPetDataConfig& row : ConfigRows<CPetDataConfig>())
            if (row.petSize != kPetSizeLarge)
                kinds.push_back(row.uid);
        for (int i = 0; i < count; ++i)
            uids.push_back(kinds[i % kinds.size()]);
    }
    const std::vector<unsigned>& GetPetUidList() override { return uids; }
    void TouchIconByIndex(int) override {}
    void TouchIconDouble(int) override {}

private:
    std::vector<unsigned> uids;
};

FrameSamples Scroll(test::Game& game, int count)
{
    ManyPets pets(count);
    auto* holder = Place(director().getRunningScene(), CPetTableInPetPage::Create(), {30, 20}, 100);
    holder->grid->delegate = &pets;
    holder->ReloadData();
    TableView* table = nullptr;
    for (Node* child : holder->grid->getChildren())
        table = table ? table : dynamic_cast<TableView*>(child);
    const float top = table->minContainerOffset().y;
    const float bottom = std::min(0.f, top + kScrollFrames * 8.f);

    FrameSamples samples;
    for (int frame = 0; frame < 2 * kScrollFrames; ++frame)
    {
        const float along = 1 - std::abs(frame - kScrollFrames) / static_cast<float>(kScrollFrames);
        table->setContentOffset({0, top + (bottom - top) * along});
        MeasureFrame(game.driver, frame, samples);
    }
    holder->removeFromParent();
    game.driver.Step();
    std::printf("  %4d pets: a whole frame of scrolling, mean %7.1f us; the game's own work, mean %6.1f us\n", count,
                SpreadOf(samples.drawn.whole).mean, SpreadOf(samples.work).mean);
    return samples;
}
} // namespace

bool MeasureFrames()
{
    test::Game game(server::Profile::Veteran);
    FrameSamples mainPage;
    for (int frame = 0; frame < kFramesMeasured; ++frame)
        MeasureFrame(game.driver, frame, mainPage, true);
    const bool mainPageMet = ReportFrames("The main page", mainPage, kMostOverheadOverDirect);

    CGridMatrix* battle = test::StartAutoBattle(game.MainPage(), kBusyBattleSeed);
    game.driver.Wait(kRunInSeconds);
    FrameSamples busy;
    for (int frame = 0; frame < kFramesMeasured; ++frame)
    {
        if (test::WaitsForATap(*battle))
            game.driver.Tap(director().getVisibleRect().centre());
        MeasureFrame(game.driver, frame, busy, true);
    }
    return ReportFrames("A battle on auto", busy, kMostBattleOverheadOverDirect) && mainPageMet;
}

// A player sees the main page before any other, so what the canvas keeps of it is there when the first page opens.
void ShowMainPage(Driver& driver, int frames)
{
    for (int frame = 0; frame < frames; ++frame)
    {
        driver.WaitForQuiet();
        host::advanceClock(Driver::kFrameSeconds);
        director().update(Driver::kFrameSeconds);
        director().draw(driver.GetCanvas());
        driver.GetCanvas().present();
    }
}

bool MeasurePages()
{
    test::Game game(server::Profile::Veteran);
    ShowMainPage(game.driver, kMainPageFrames);
    std::vector<PageOpening> openings = OpenEveryPage(game, 2);
    std::ranges::sort(openings, std::greater(), &PageOpening::work);
    std::printf("%zu pages, each opened once before. The slowest to open:\n", openings.size());
    for (size_t i = 0; i < std::min<size_t>(6, openings.size()); ++i)
        std::printf("  %-10s the game's work %6.0f us; its first frame drawn %6.0f us; its longest frame until "
                    "settled %6.0f us\n",
                    openings[i].page.c_str(), openings[i].work, openings[i].firstFrame, openings[i].longestFrame);
    int framesOver = 0;
    for (const PageOpening& opening : openings)
        framesOver += opening.framesOver;
    std::printf("Frames over %.0f us, first frames included: %d of %d\n", kMostFrameMicroseconds, framesOver,
                static_cast<int>(openings.size()) * kSettleFrames);
    for (const PageOpening& opening : openings)
        if (opening.longestFrame > kMostFrameMicroseconds)
        {
            std::printf("  %-12s first frame %6.0f us, longest %6.0f us, %d frames over:", opening.page.c_str(),
                        opening.firstFrame, opening.longestFrame, opening.framesOver);
            for (size_t i = 0; i < opening.frames.size(); ++i)
                if (const auto [update, drawing] = opening.frames[i]; update + drawing > kMostFrameMicroseconds)
                    std::printf(" frame %zu, update %.0f us and drawing %.0f us;", i, update, drawing);
            std::printf("\n");
        }
    // The longest frame from the first drawn on, of the rooms' pages and of the boxes' openings apart.
    const auto longestOf = [&](std::string_view kind) {
        const PageOpening* longest = nullptr;
        for (const PageOpening& opening : openings)
            if (opening.page.starts_with(kind) && (!longest || opening.longestFrame > longest->longestFrame))
                longest = &opening;
        const std::string what = format("the longest frame of any %s (%s)", kind == "box" ? "opening" : "room",
                                        longest ? longest->page.c_str() : "none");
        return Report(what.c_str(), longest ? longest->longestFrame : 0, kMostFrameMicroseconds, "us");
    };
    const bool work =
        Report("opening the slowest page: the game's work", openings.front().work, kMostOpeningMicroseconds, "us");
    const bool boxes = longestOf("box");
    return longestOf("room") && boxes && work;
}

// The drawing alone, update aside, in processor time of the whole process, since the pixel work is shared over the
// helper threads.
bool MeasureIdle()
{
    test::Game game(server::Profile::Veteran);
    game.driver.Wait(2);
    Canvas& canvas = game.driver.GetCanvas();
    const auto processorSeconds = [] {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    };
    double drawing = 0;
    double pixels = 0;
    int shown = 0;
    for (int frame = 0; frame < kIdleFrames; ++frame)
    {
        game.driver.WaitForQuiet();
        host::advanceClock(Driver::kFrameSeconds);
        director().update(Driver::kFrameSeconds);
        const double start = processorSeconds();
        director().draw(canvas);
        shown += canvas.present() ? 1 : 0;
        drawing += processorSeconds() - start;
        pixels += static_cast<double>(canvas.pixelsMadeLastFrame());
    }
    const Size frame = director().getFrameSize();
    const double share = 100 * pixels / kIdleFrames / (frame.width * frame.height);
    std::printf("The main page left alone, %d frames at 60 a second, %.0f x %.0f: %d frames shown, %.0f pixels made a "
                "frame on average\n",
                kIdleFrames, frame.width, frame.height, shown, pixels / kIdleFrames);
    const bool light =
        Report("the drawing, in a core's time per second of frames",
               100 * drawing / (kIdleFrames * Driver::kFrameSeconds), kMostIdleDrawingPercentOfCore, "%");
    return Report("the pixels made, of the frame's", share, kMostIdlePercentOfPixels, "%") && light;
}

bool MeasurePetList()
{
    test::Game game(server::Profile::Veteran);
    std::printf("The pets' grid of five columns over the main page, scrolled down and up again:\n");
    Scroll(game, kLongList); // once to load the pictures
    const FrameSamples shortList = Scroll(game, kShortList);
    const FrameSamples longList = Scroll(game, kLongList);
    std::printf("  the game's own work with 1,000 pets over that with 20: %.2f x\n",
                SpreadOf(longList.work).mean / SpreadOf(shortList.work).mean);
    return Report("a whole frame with 1,000 pets over one with 20",
                  SpreadOf(longList.drawn.whole).mean / SpreadOf(shortList.drawn.whole).mean, kMostLongListOverShort,
                  "x");
}

bool MeasureMemory()
{
    test::Game game(server::Profile::Veteran);
    game.driver.Wait(2);
    std::printf("Resident memory, software renderer, 640 x 960:\n");
    const bool atMainPage = Report("at the main page", MegabytesOfProcess("VmRSS"), kMostResidentMegabytes, "MB");
    OpenEveryPage(game, 1);
    std::printf("  after every page opened once: %.1f MB, at most %.1f MB\n", MegabytesOfProcess("VmRSS"),
                MegabytesOfProcess("VmHWM"));
    return atMainPage;
}
