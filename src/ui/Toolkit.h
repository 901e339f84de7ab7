// Sets the toolkit up for the program, and for a page that hosts other screens.
#pragma once

#include "platform/engine/scene/Node.h"

// Once, at start-up: the layouts' node classes, and the boxes in which the models' tips and the session's alerts show.
void InstallToolkit();

// Takes the shared overlays from wherever they are, and stacks them on a full-screen page.
void HostOverlays(engine::Node* page);
