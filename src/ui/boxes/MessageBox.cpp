/*
 * Shows, stacks and closes the pop-up boxes. A box is fetched hidden from the layer's cache, or
 * made by its registered creator, then filled, and Show puts it on top of the stack with its mask
 * and pop-in. Visibility is what tells a box in use from a free one, so ShowBox and CloseBox
 * change it together with the stack. The layer takes touches outside the newest box and closes
 * that box unless it is modal. Closing removes a box from the scene, while the cache keeps it for
 * the next opening.
 */
#include "ui/boxes/MessageBox.h"

#include "ui/ShellLinks.h"
#include "ui/overlays/DragOverlays.h"

namespace
{
// Enough for a 2:3 screen; taller and wider ones need more.
constexpr Size kMaskSize{800, 1200};
constexpr uint8_t kMaskOpacity = 150;
constexpr float kPopInSeconds = 0.2f;
constexpr int kBoxTouchPriority = -110;

// Twice the screen, in the box layer's measure, so that it reaches every edge from wherever the box stands.
Size MaskSize()
{
    const Size screen = director().getVisibleRect().size();
    const float scale = CMessageBoxLayer::ShareMessageBoxLayer()->getScaleY();
    // Dividing by the layer's scale turns screen units into the layer's own: a width of 1000 at
    // scale 1.25 needs 2000 / 1.25 = 1600. At a width of 480 and scale 1.5 the result is 640, and
    // the minimum of 800 is taken.
    return {std::max(kMaskSize.width, 2 * screen.width / scale), std::max(kMaskSize.height, 2 * screen.height / scale)};
}
} // namespace

bool IMessageBox::init(const char* background)
{
    setPicture(background);
    // Starts transparent, and stays so for a box whose IsBackMask is false, since only Show
    // darkens it.
    mask = Place(this, make<ColorLayer>(kBlack, 0, kMaskSize), {}, kCentre, -1);
    setDrawnAsOneWhileScaled(true);
    // A background that did not load makes init fail, and CreateBox then returns null.
    return getPicture().texture != nullptr;
}

void IMessageBox::Show()
{
    enableTouch(Swallow::Yes);
    // Ends a pop-in that is still running, so that two do not scale the box at once.
    stopAllActions();
    CMessageBoxLayer::ShareMessageBoxLayer()->ShowBox(this);
    if (IsBackMask())
    {
        mask->setContentSize(MaskSize());
        mask->setPosition(centre());
        mask->setOpacity(kMaskOpacity);
    }
    // The mask is blown up as much as the box is shrunk, so that it covers the screen all through the pop-in.
    setScale(0.01f);
    // The two scales multiply to 0.01 * 100 = 1 at the start. As the box grows the mask only gets
    // larger than needed, and it returns to 1 when the box has its full size.
    mask->setScale(100);
    runAction(sequence({scaleTo(kPopInSeconds, 1), call([this] { mask->setScale(1); })}));
}

void IMessageBox::Close()
{
    disableTouch();
    stopAllActions();
    whileShown.Clear();
    CMessageBoxLayer::ShareMessageBoxLayer()->CloseBox(this);
}

// Repeats the clean-up of Close for a box that leaves the scene without it, as with RemoveAllBox.
void IMessageBox::onExit()
{
    disableTouch();
    whileShown.Clear();
    NineSlice::onExit();
}

Node* IMessageBox::AddTitleStrip(Size size, Vec2 position)
{
    return Place(this, Tinted(MakePanel("base_01_inside.png", size), {48, 60, 75}), position, kBottom);
}

Button* IMessageBox::AddCloseButton(Vec2 position, Anchor anchor, Node* parent)
{
    // Close is virtual, so the cross also runs the clean-up of the derived box.
    return Place(parent ? parent : this, MakeButton("button_close_01.png", [this] { Close(); }), position, anchor);
}

void IMessageBox::RemoveContent()
{
    // Goes through a copy, because removeChild changes the list of children during the loop.
    for (Node* child : std::vector(getChildren()))
        if (child != mask)
            removeChild(child);
}

std::map<eMessageBoxType, CMessageBoxLayer::Creator> CMessageBoxLayer::m_vMapCreateFunc;

CMessageBoxLayer::CMessageBoxLayer()
{
    SizeAsOverlay(*this);
    enableTouch(Swallow::Yes, kBoxTouchPriority);
}

CMessageBoxLayer* CMessageBoxLayer::ShareMessageBoxLayer()
{
    // The constructor is private; the lambda may call it because it stands inside a member
    // function.
    static KeptUntilReset<CMessageBoxLayer> shared([] { return new CMessageBoxLayer; });
    return shared.Get();
}

void CMessageBoxLayer::RegisterCreateFunc(eMessageBoxType type, Creator creator)
{
    // A second registration of the same type replaces the first.
    m_vMapCreateFunc[type] = std::move(creator);
}

std::vector<eMessageBoxType> CMessageBoxLayer::RegisteredTypes()
{
    std::vector<eMessageBoxType> types;
    types.reserve(m_vMapCreateFunc.size());
    for (const auto& entry : m_vMapCreateFunc)
        types.push_back(entry.first);
    return types;
}

IMessageBox* CMessageBoxLayer::CreateMessageBox(eMessageBoxType type)
{
    const auto entry = m_vMapCreateFunc.find(type);
    // Null also comes from a creator whose box failed its init.
    return entry == m_vMapCreateFunc.end() ? nullptr : entry->second();
}

IMessageBox* CMessageBoxLayer::GetMessageBox(eMessageBoxType type, bool shown)
{
    const auto cached = std::find_if(cache.begin(), cache.end(), [=](const IMessageBox* box) {
        return box->getType() == type && box->isVisible() == shown;
    });
    IMessageBox* box = cached == cache.end() ? nullptr : cached->get();
    if (shown)
        return box;
    // A new box enters the cache hidden, so asking again before it is shown finds the same one. A
    // failed creation is not cached and is tried again at the next request.
    if (!box && (box = CreateMessageBox(type)))
        cache.emplace_back(Hidden(box));
    if (box)
        box->setPosition(centre());
    return box;
}

void CMessageBoxLayer::ShowBox(IMessageBox* box)
{
    box->setVisible(true);
    std::erase(stack, box);
    // Above every shown box, also after one from the middle of the stack has closed.
    const int z = stack.empty() ? 1 : stack.back()->getZOrder() + 1;
    stack.emplace_back(box);
    if (box->getParent())
        box->setZOrder(z);
    else
        addChild(box, z);
}

void CMessageBoxLayer::CloseBox(IMessageBox* box)
{
    // Being hidden makes the box free for GetMessageBox to hand out again.
    box->setVisible(false);
    std::erase(stack, box);
    removeChild(box);
}

void CMessageBoxLayer::RemoveAllBox()
{
    // CloseBox takes the box off the stack, which is what ends this loop.
    while (!stack.empty())
        CloseBox(stack.back());
}

void CMessageBoxLayer::ClearAllBoxes()
{
    RemoveAllBox();
    cache.clear();
}

bool CMessageBoxLayer::IsOutsideNewestBox(const Touch& touch) const
{
    // The box's bounds are in the layer's coordinates, so the touch is converted first. With no
    // box shown the answer is false, and onTouchEnded relies on that before it uses the top of the
    // stack.
    return !stack.empty() && !stack.back()->getBoundingBox().contains(toLocal(touch.location));
}

bool CMessageBoxLayer::onTouchBegan(const Touch& touch)
{
    // A touch outside a modal box is claimed too, although it closes nothing.
    return !Guide().isEffect() && IsOutsideNewestBox(touch);
}

void CMessageBoxLayer::onTouchEnded(const Touch& touch)
{
    // Tested again at the end: a finger that slid into the box before lifting does not close it.
    if (IsOutsideNewestBox(touch) && !stack.back()->IsModelBox())
        stack.back()->Close();
}

void CMessageBoxLayer::onExit()
{
    ClearAllBoxes();
    Layer::onExit();
}

void OpenBox(eMessageBoxType type)
{
    if (IMessageBox* box = CMessageBoxLayer::ShareMessageBoxLayer()->GetMessageBox(type, false))
    {
        box->RefreshContent();
        box->Show();
    }
}

void OpenAddCoinBox(const std::string& title)
{
    // The box is still hidden after this, so OpenBox below finds the same instance and shows it
    // with this title.
    if (IMessageBox* box = CMessageBoxLayer::ShareMessageBoxLayer()->GetMessageBox(BOX_ADD_COIN, false))
        box->SetTitle(title);
    OpenBox(BOX_ADD_COIN);
}

void CloseShownBox(eMessageBoxType type)
{
    if (IMessageBox* box = CMessageBoxLayer::ShareMessageBoxLayer()->GetMessageBox(type, true))
        box->Close();
}
