// Small pieces that several PvP screens show.
#pragma once

#include "ui/Widgets.h"

// The strip in which honour is written.
inline constexpr const char* kHonourDigits = "16x26_blue.png";

// A division's two pictures around the origin, the character shifted to the right. Empty for a level without a row.
Node* MakeDivisionBadge(int level, float characterShift = 0);

// A button of a PvP page's top bar: an icon over a caption.
Button* MakeBarButton(std::string_view icon, std::string_view caption, std::function<void()> onClick);
