#include "platform/engine/render/RendererChoice.h"

#include <gtest/gtest.h>

using engine::prefersSoftwareRenderer;
using engine::RendererFacts;

TEST(RendererChoice, SoftwareReplacesOnlyAnOpenGlThatDrawsInSoftwareWhenNobodyAsked)
{
    constexpr std::string_view kLlvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
    const struct
    {
        RendererFacts facts;
        bool software;
    } cases[] = {
        {{.asked = "", .name = "opengl", .software = false, .openGl = kLlvmpipe}, true},
        {{.asked = "", .name = "opengles2", .software = false, .openGl = "softpipe"}, true},
        {{.asked = "", .name = "opengl", .software = false, .openGl = "Mesa X11 SWRAST"}, true},
        {{.asked = "", .name = "opengl", .software = false, .openGl = "Software Rasterizer"}, true},
        {{.asked = "", .name = "opengl", .software = false, .openGl = "GDI Generic"}, true},
        // A graphics card, or an OpenGL whose name is unknown, is kept.
        {{.asked = "", .name = "opengl", .software = false, .openGl = "AMD Radeon RX 6600 (radeonsi, navi23)"}, false},
        {{.asked = "", .name = "opengl", .software = false, .openGl = "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"},
         false},
        {{.asked = "", .name = "opengl", .software = false, .openGl = ""}, false},
        // Other renderers say nothing of an OpenGL, and the software one is what it would become.
        {{.asked = "", .name = "direct3d11", .software = false, .openGl = ""}, false},
        {{.asked = "", .name = "software", .software = true, .openGl = ""}, false},
        // A renderer asked for by name wins, even the software rasteriser.
        {{.asked = "opengl", .name = "opengl", .software = false, .openGl = kLlvmpipe}, false},
        {{.asked = "opengles2", .name = "opengles2", .software = false, .openGl = kLlvmpipe}, false},
    };
    for (const auto& [facts, software] : cases)
        EXPECT_EQ(prefersSoftwareRenderer(facts), software)
            << "asked " << facts.asked << ", " << facts.name << ", " << facts.openGl;
}
