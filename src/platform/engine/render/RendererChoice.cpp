#include "platform/engine/render/RendererChoice.h"

#include "platform/host/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <vector>

namespace engine
{
namespace
{
bool containsIgnoringCase(std::string_view text, std::string_view part)
{
    const auto sameLetter = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    return std::search(text.begin(), text.end(), part.begin(), part.end(), sameLetter) != text.end();
}

// The probe's answer, one line each; nothing when it is not three lines.
std::vector<std::string_view> answerLines(std::string_view answer)
{
    std::vector<std::string_view> lines;
    for (size_t start = 0, end = 0; (end = answer.find('\n', start)) != std::string_view::npos; start = end + 1)
        lines.push_back(answer.substr(start, end - start));
    return lines.size() == 3 ? lines : std::vector<std::string_view>{};
}

// The OpenGL that SDL would draw with, when it is a rasteriser running on the processor; empty otherwise.
std::string_view softwareOpenGl(std::string_view answer)
{
    // Mesa's rasterisers, and the fallback of other systems' OpenGL.
    constexpr std::string_view kRasterisers[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                                 "gdi generic"};
    const std::vector<std::string_view> lines = answerLines(answer);
    if (lines.empty() || !lines[0].starts_with("opengl") || lines[1] == "software")
        return {};
    const std::string_view openGl = lines[2];
    const bool rasteriser = std::ranges::any_of(
        kRasterisers, [&](std::string_view rasteriser) { return containsIgnoringCase(openGl, rasteriser); });
    return rasteriser ? openGl : std::string_view{};
}
} // namespace

std::string probeAnswer(std::string_view name, bool software, std::string_view openGl)
{
    return std::string(name) + "\n" + (software ? "software" : "") + "\n" + std::string(openGl) + "\n";
}

SDL_Renderer* createRenderer(const char* asked, const std::function<std::string()>& probe,
                             const std::function<SDL_Renderer*(std::uint32_t flags)>& make)
{
    // What SDL would choose matters only when nobody chose.
    const std::string answer = asked ? "" : probe();
    if (const std::string_view openGl = softwareOpenGl(answer); !openGl.empty())
    {
        host::logInfo("window", "drawing with SDL's software renderer, as the OpenGL here is " + std::string(openGl) +
                                    " (SDL_RENDER_DRIVER=" + std::string(answerLines(answer)[0]) +
                                    " would draw with it)");
        if (SDL_Renderer* software = make(SDL_RENDERER_SOFTWARE))
            return software;
    }
    return make(0);
}
} // namespace engine
