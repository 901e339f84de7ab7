// The two tables that tie the features to the main page: the page behind each room, and the creator of each box.
#pragma once

class CCTabPage;

// Null for a room without a page.
CCTabPage* CreateRoomPage(unsigned roomUid);
// All but the system alert, which the login page registers.
void RegisterFeatureBoxes();
