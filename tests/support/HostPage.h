// A stand-in for the main page, for tests of single screens: a full-screen layer with the shared overlays and the
// toolkit's boxes, which writes down where it was asked to go.
#pragma once

#include "ui/ShellLinks.h"
#include "ui/Widgets.h"

#include <map>

namespace test
{
class HostPage : public Layer, public IMainPage
{
public:
    // Adds one to the scene. Register further boxes with RegisterBoxes.
    static HostPage* AddTo(Scene* scene);

    void JumpToSelectedPage(int pageId) override { jumps.push_back(pageId); }
    // Shows that room's page and hides the others.
    void OnMainButtonClick(unsigned roomUid) override;
    CCTabPage* GetRoomPage(unsigned roomUid) const override;
    void AddRoomPage(unsigned roomUid, CCTabPage* page);

    std::vector<int> jumps;

private:
    std::map<unsigned, CCTabPage*> roomPages;
};
} // namespace test
