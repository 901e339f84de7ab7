// Whether the window should draw with SDL's software renderer rather than the one SDL picked. SDL prefers OpenGL
// wherever there is one, also where that OpenGL is a rasteriser running on the processor, as on a machine without a
// graphics card: there it keeps several cores busy and takes twice the memory to draw what SDL's own software
// renderer draws with a fraction of one core.
#pragma once

#include <string_view>

namespace engine
{
// What SDL reports of the renderer that it chose by itself.
struct RendererFacts
{
    // The renderer asked for by name (SDL_RENDER_DRIVER); empty when nobody asked.
    std::string_view asked;
    // SDL's name of the renderer it chose: "opengl", "opengles2", "software", ...
    std::string_view name;
    // SDL flags it as drawing in software.
    bool software = false;
    // For an OpenGL renderer, the name its OpenGL gives itself (GL_RENDERER); empty when unknown.
    std::string_view openGl;
};

// True when nobody asked for a renderer and SDL's choice is an OpenGL that is itself drawing in software.
bool prefersSoftwareRenderer(const RendererFacts& facts);
} // namespace engine
