// A busy frame through the engine, against the same draws made directly with SDL.
#include "support/Driver.h"
#include "tools/bench/SharedDriver.h"
#include "ui/Widgets.h"

#include "platform/engine/render/Font.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

namespace
{
constexpr int kSprites = 200;
constexpr int kLabels = 30;
constexpr float kFontSize = 24;
constexpr const char* kPicture = "button_normal_m_orange.png";

// Both benchmarks take their positions from here, so they draw the same grid: ten columns 45
// apart, rows 44 apart. Index 57 lands in column 7 of row 5, at (315, 220).
Vec2 SpritePlace(int index)
{
    return {index % 10 * 45, index / 10 * 44};
}

Vec2 LabelPlace(int index)
{
    return {200, index * 30};
}

// The number makes each label's text different, so no two labels ask for the same string.
std::string LabelText(int index)
{
    return format("精灵等级 %d", index);
}

void EngineFrame(benchmark::State& state)
{
    Driver& driver = SharedDriver();
    Scene* scene = driver.HostScene();
    // Sprites and labels are placed before the timed loop, so their creation is not measured. The
    // repeating moves keep the sprites in motion however many iterations run.
    for (int i = 0; i < kSprites; ++i)
        Place(scene, MakeSprite(kPicture), SpritePlace(i), kBottomLeft)
            ->runAction(repeatForever(sequence({moveBy(1, {60, 0}), moveBy(1, {-60, 0})})));
    for (int i = 0; i < kLabels; ++i)
        Place(scene, MakeLabel(LabelText(i), kFontSize), LabelPlace(i), kBottomLeft);

    for (auto _ : state)
    {
        director().update(Driver::kFrameSeconds);
        director().draw(driver.GetCanvas());
        driver.GetCanvas().present();
    }
}

void DirectFrame(benchmark::State& state)
{
    SharedDriver().HostScene();
    Canvas& canvas = SharedDriver().GetCanvas();
    SDL_Renderer* renderer = canvas.getRenderer();
    const auto copy = [&](const Picture& picture, Vec2 corner) {
        const auto whole = [](float value) { return static_cast<int>(value); };
        const Rect& from = picture.region;
        const SDL_Rect source{whole(from.x), whole(from.y), whole(from.width), whole(from.height)};
        // Positions count y upwards from the bottom left, SDL counts it downwards from the top.
        // With y 44 and a height of 50, the target's top is 960 - 44 - 50 = 866.
        const SDL_Rect target{whole(corner.x), 960 - whole(corner.y) - source.h, source.w, source.h};
        SDL_RenderCopy(renderer, canvas.textureOf(picture), &source, &target);
    };
    const Picture sprite = pictures::find(kPicture);
    std::vector<Picture> labels;
    labels.reserve(kLabels);
    // Text is rendered once, ahead of the timing; the loop only copies the finished pictures.
    for (int i = 0; i < kLabels; ++i)
        labels.push_back(font::render(LabelText(i), kFontSize));

    int frame = 0;
    for (auto _ : state)
    {
        SDL_RenderClear(renderer);
        // The shift runs from 0 to 59 and then jumps back, so frame 61 draws at 1.
        for (int i = 0; i < kSprites; ++i)
            copy(sprite, SpritePlace(i) + Vec2{frame % 60, 0});
        for (int i = 0; i < kLabels; ++i)
            copy(labels[i], LabelPlace(i));
        SDL_RenderPresent(renderer);
        ++frame;
    }
}
} // namespace

BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(DirectFrame)->Unit(benchmark::kMicrosecond);
