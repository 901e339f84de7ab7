// Ties the seams through which the lower folders reach the shell and the features above them.
#pragma once

// Once, at start-up. The player's data lists tie their own when they are made (PlayerDataLists.cpp).
void TieLinks();
