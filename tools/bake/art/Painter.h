// Paints a picture from its layers.
#pragma once

#include "tools/bake/art/Catalogue.h"
#include "tools/bake/art/Image.h"

namespace art
{
// Paints `NAME [WxH]: layers`. Without a size the picture is as large as its layers.
Image paintPicture(const Statement& picture, const Catalogue& catalogue);
} // namespace art
