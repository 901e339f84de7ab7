// Measures and renders single lines in the one installed face. Inside the engine only.
#pragma once

#include "platform/engine/render/Pictures.h"

namespace engine::font
{
float lineHeight(float size);
float width(std::string_view line, float size);
// How many bytes of the line fit the width, in whole characters and, where possible, whole Latin words.
size_t fittingLength(std::string_view line, float size, float maxWidth);
// White on transparent, and cached.
Picture render(std::string_view line, float pixelSize);
} // namespace engine::font
