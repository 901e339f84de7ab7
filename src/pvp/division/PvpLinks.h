// The ways from a PvP page to other pages. Hiding the page that was visited brings the PvP room's page back.
#pragma once

#include <functional>

// Hides the pages of all the rooms, and has `show` open another. Nothing without a main page.
void VisitFromPvp(const std::function<void()>& show);
// The shop on its PvP tab, and the mailbox on its reports.
void VisitPvpShop();
void VisitPvpReports();
