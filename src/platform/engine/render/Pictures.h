// Pictures by name: the frames of the loaded sprite sheets, and loose files.
#pragma once

#include "platform/engine/scene/Geometry.h"

#include <memory>
#include <string_view>

namespace engine
{
class Texture;

// A part of a texture, in pixels from its top left corner. Without a texture it draws nothing.
struct Picture
{
    std::shared_ptr<Texture> texture;
    Rect region;

    Picture part(const Rect& inside) const { return {texture, {region.origin() + inside.origin(), inside.size()}}; }
};

namespace pictures
{
// Empty, and reported, when there is no such picture.
Picture find(std::string_view name);
// Without a report.
bool exists(std::string_view name);

// By the name of its ".plist" index. Adding a loaded sheet does nothing; a bad one is reported and answers false.
bool addSheet(std::string_view indexName);
// Sprites that show its frames keep them.
void removeSheet(std::string_view indexName);
// Forgets a loose picture, so that its file is read again.
void removeTexture(std::string_view name);
// Forgets the loose pictures that nothing else holds, and hands the memory freed back to the system.
void removeUnusedTextures();
// Keeps pictures loaded from now on with four bits a channel, for small screens.
void setLowColorDepth(bool low);
} // namespace pictures
} // namespace engine
