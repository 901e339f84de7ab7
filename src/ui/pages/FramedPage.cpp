/*
 * Lays out pages that fit below the main page's header. init takes the header's height off the
 * page, and AddFrame reads the resulting size, so the frame fits only after init has run.
 */
#include "ui/pages/FramedPage.h"

#include "core/Utility.h"

namespace
{
constexpr int kBackButtonZ = 2;
} // namespace

bool CFramedPage::init()
{
    const Size layer = CUtility::GetLayerSize();
    setContentSize({layer.width, layer.height - kMainHeaderHeight});
    return CCTabPage::init();
}

Node* CFramedPage::AddFrame(std::string_view title)
{
    // OnHide removes every child, this frame included, so it has to be added again each time the
    // page is shown.
    Node* frame = PlacePanel(this, "base_01.png", {{}, getContentSize()});
    Place(frame, MakeButton("button_normal_m_orange.png", "icon_button_back.png", [this] { OnBackToMainClick(); }),
          {70, height() - 45}, kBackButtonZ);
    if (!title.empty())
    {
        // The frame is as large as the page, so the page's own height() serves for places inside
        // it.
        Place(frame, Tinted(MakePanel("base_01_inside.png", {521, 42}), {48, 60, 75}), {105, height() - 45}, kLeft);
        Place(frame, MakeSprite(title), {175, height() - 42});
    }
    return frame;
}

Button* CFramedPage::AddTabButton(Node* frame, std::string_view background, std::string_view icon, float x,
                                  std::function<void()> onClick)
{
    return Place(frame, MakeIconButton(background, icon, 12, std::move(onClick)), {x, frame->height() - 54});
}

Button* CFramedPage::MakeIconButton(std::string_view background, std::string_view icon, float lift,
                                    std::function<void()> onClick)
{
    Button* button = MakeButton(background, std::move(onClick));
    Place(button, MakeSprite(icon), button->centre() + Vec2{0, lift});
    return button;
}
