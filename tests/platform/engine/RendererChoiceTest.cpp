#include "platform/engine/render/RendererChoice.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace
{
using engine::createRenderer;
using engine::probeAnswer;

// What the window asked SDL for, in turn, and whether it ran the probe.
struct Asked
{
    std::vector<std::uint32_t> flags;
    bool probed = false;
};

// Makes the window's renderer as the window does, from what the probe printed, where SDL can make every renderer or
// every one but its software renderer.
Asked RendererFor(const char* asked, const std::string& answer, bool softwareFails = false)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    Asked result;
    SDL_Renderer* last = nullptr;
    SDL_Renderer* made = createRenderer(
        asked,
        [&] {
            result.probed = true;
            return answer;
        },
        [&](std::uint32_t flags) {
            result.flags.push_back(flags);
            return last =
                       softwareFails && flags == SDL_RENDERER_SOFTWARE ? nullptr : SDL_CreateSoftwareRenderer(surface);
        });
    EXPECT_TRUE(made && made == last);
    SDL_DestroyRenderer(made);
    SDL_FreeSurface(surface);
    return result;
}

constexpr std::uint32_t kSoftware = SDL_RENDERER_SOFTWARE;
constexpr std::uint32_t kSdlsOwn = 0;

TEST(RendererChoice, SoftwareReplacesOnlyAnOpenGlThatDrawsInSoftwareWhenNobodyAsked)
{
    const std::string llvmpipe = probeAnswer("opengl", false, "llvmpipe (LLVM 15.0.6, 256 bits)");
    const struct
    {
        const char* asked;
        std::string answer;
        std::vector<std::uint32_t> flags;
    } cases[] = {
        {nullptr, llvmpipe, {kSoftware}},
        {nullptr, probeAnswer("opengles2", false, "softpipe"), {kSoftware}},
        {nullptr, probeAnswer("opengl", false, "Mesa X11 SWRAST"), {kSoftware}},
        {nullptr, probeAnswer("opengl", false, "Software Rasterizer"), {kSoftware}},
        {nullptr, probeAnswer("opengl", false, "GDI Generic"), {kSoftware}},
        // A graphics card, or an OpenGL whose name is unknown, is kept.
        {nullptr, probeAnswer("opengl", false, "AMD Radeon RX 6600 (radeonsi, navi23)"), {kSdlsOwn}},
        {nullptr, probeAnswer("opengl", false, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"), {kSdlsOwn}},
        {nullptr, probeAnswer("opengl", false, ""), {kSdlsOwn}},
        // Other renderers say nothing of an OpenGL, and the software one is what it would become.
        {nullptr, probeAnswer("direct3d11", false, ""), {kSdlsOwn}},
        {nullptr, probeAnswer("software", true, ""), {kSdlsOwn}},
        // A probe that could not tell, or printed something else.
        {nullptr, "", {kSdlsOwn}},
        {nullptr, "opengl\n\n", {kSdlsOwn}},
        {nullptr, llvmpipe + "more\n", {kSdlsOwn}},
        {nullptr, "opengl\n\nllvmpipe", {kSdlsOwn}},
        // A renderer asked for by name wins, even the software rasteriser.
        {"opengl", llvmpipe, {kSdlsOwn}},
        {"opengles2", llvmpipe, {kSdlsOwn}},
    };
    for (const auto& [asked, answer, flags] : cases)
    {
        const Asked made = RendererFor(asked, answer);
        EXPECT_EQ(made.flags, flags) << "asked " << (asked ? asked : "nothing") << ", the probe said:\n" << answer;
        EXPECT_EQ(made.probed, asked == nullptr) << (asked ? asked : "nothing");
    }
}

TEST(RendererChoice, WithoutSdlsSoftwareRendererTheWindowDrawsWithSdlsOwnChoice)
{
    const std::string llvmpipe = probeAnswer("opengl", false, "llvmpipe (LLVM 15.0.6, 256 bits)");
    EXPECT_EQ(RendererFor(nullptr, llvmpipe, true).flags, (std::vector{kSoftware, kSdlsOwn}));
}
} // namespace
