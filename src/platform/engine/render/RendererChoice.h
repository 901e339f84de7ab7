// Which renderer the window draws with. SDL prefers OpenGL wherever there is one, also where that OpenGL is a
// rasteriser running on the processor, as on a machine without a graphics card: there it keeps several cores busy and
// takes twice the memory to draw what SDL's own software renderer draws with a fraction of one core. Which OpenGL
// there is, a copy of the program finds out (the probe), because a software OpenGL, once tried, stays in the process:
// its threads and its compiler would take some 60 MB beside the renderer that replaces it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct SDL_Renderer;

namespace engine
{
// What the probe prints of the renderer that SDL chose by itself: SDL's name of it ("opengl", "opengles2",
// "software", ...), whether SDL flags it as drawing in software, and for an OpenGL renderer the name that its OpenGL
// gives itself (GL_RENDERER, empty when unknown).
std::string probeAnswer(std::string_view name, bool software, std::string_view openGl);

// Makes the window's renderer through `make`, which takes SDL_CreateRenderer's flags. That is SDL's own choice, unless
// nobody asked for a renderer by name (`asked`, SDL_RENDER_DRIVER, null when unset) and the probe's answer tells of
// an OpenGL that is itself drawing in software: then it is SDL's software renderer, or SDL's own choice where that
// cannot be made. `probe` runs the probe and returns what it printed, or nothing when it could not tell; it runs only
// when nobody asked.
SDL_Renderer* createRenderer(const char* asked, const std::function<std::string()>& probe,
                             const std::function<SDL_Renderer*(std::uint32_t flags)>& make);
} // namespace engine
