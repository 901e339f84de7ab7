// Words and colour emoji as images. Safe to call from several threads; a missing font or glyph throws.
#pragma once

#include "tools/bake/art/Image.h"

#include <string>

namespace art
{
// White text, cut to its ink, with its lines centred. `weight` thickens the strokes: 0 is plain, 1 bold.
Image drawText(const std::string& text, float size, float weight);
// One white glyph stretched towards the box, on the baseline that digits share.
Image drawDigit(const std::string& glyph, int width, int height);
// Cut to its ink, about 128 pixels across.
Image drawEmoji(const std::string& emoji);
} // namespace art
