// How a test reaches every screen of a veteran: each room's page, and each registered box.
#pragma once

#include "ui/boxes/MessageBoxType.h"

#include <functional>
#include <map>
#include <span>
#include <string>

namespace test
{
class Game;

// The rooms that have a page of their own.
std::span<const unsigned> RoomsWithPages();
// Visits the rooms that ask for what their boxes show, and comes back to the main page.
void PrepareBoxes(Game& game);
// For each registered box, how to open it with something to show.
std::map<eMessageBoxType, std::function<void()>> BoxOpeners();

// Calls the opener of a page; given, so that the caller can measure the opening.
using Opening = std::function<void(const std::string& page, const std::function<void()>& opener)>;
// Opens each room's page and each box, `times` in a row, and closes it again, back to the main page.
void VisitEveryPage(Game& game, int times = 1, const Opening& open = {});
} // namespace test
