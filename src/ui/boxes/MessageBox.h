// Pop-up boxes and their manager, which makes each box on first request, keeps it for reuse, stacks the shown ones
// and closes the newest on a touch outside it.
//
// A box class has a `kType`, and `static CHarbourBox* Create() { return CreateBox<CHarbourBox>("base_02.png"); }`.
// Screens open it with `OpenBox<CHarbourBox>(arguments of its RefreshContent)`.
#pragma once

#include "core/events/EventHandleQueue.h"
#include "ui/Widgets.h"
#include "ui/boxes/MessageBoxType.h"

#include <map>

class IMessageBox : public NineSlice
{
public:
    IMessageBox() : NineSlice("") {}

    // An override calls this first, then sizes the box and adds what never changes.
    virtual bool init(const char* background);
    // For a box that fills itself from the models; it can then be opened by its number alone.
    virtual void RefreshContent() {}
    // For a box whose opener words its heading.
    virtual void SetTitle(const std::string&) {}
    virtual void Show();
    virtual void Close();
    // A modal box ignores touches outside it.
    virtual bool IsModelBox() const { return false; }
    virtual bool IsBackMask() const { return true; }
    eMessageBoxType getType() const { return type; }
    void setType(eMessageBoxType value) { type = value; }

    void onExit() override;

protected:
    // The dark strip that carries a title, placed by its bottom centre. Black words cannot be read on it.
    Node* AddTitleStrip(Size size, Vec2 position);
    // The usual cross, which closes the box. It goes on the box itself unless a parent is given.
    Button* AddCloseButton(Vec2 position, Anchor anchor = kTopRight, Node* parent = nullptr);
    // Removes every child but the mask, for a box that is built anew at each refresh.
    void RemoveContent();

    // These end when the box closes or leaves the scene.
    EventSubscriptions whileShown;

private:
    eMessageBoxType type = BOX_NONE;
    Ref<ColorLayer> mask;
};

class CMessageBoxLayer : public Layer
{
public:
    using Creator = std::function<IMessageBox*()>;

    static CMessageBoxLayer* ShareMessageBoxLayer();
    static void RegisterCreateFunc(eMessageBoxType type, Creator creator);
    // In ascending order.
    static std::vector<eMessageBoxType> RegisteredTypes();

    // The shown box of that type, or null. Or else a hidden one to fill and show: a second instance is made when the
    // only one is on screen, and there is none for a type that is not registered.
    IMessageBox* GetMessageBox(eMessageBoxType type, bool shown);
    // Null when no box is shown.
    IMessageBox* GetNewestBox() const { return stack.empty() ? nullptr : stack.back().get(); }
    // Takes the shown boxes off the screen without their own Close; they stay cached.
    void RemoveAllBox();
    void ClearAllBoxes();

    // For IMessageBox.
    void ShowBox(IMessageBox* box);
    void CloseBox(IMessageBox* box);

    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onExit() override;

private:
    CMessageBoxLayer();
    static IMessageBox* CreateMessageBox(eMessageBoxType type);
    bool IsOutsideNewestBox(const Touch& touch) const;

    static std::map<eMessageBoxType, Creator> m_vMapCreateFunc;
    std::vector<Ref<IMessageBox>> cache;
    // The newest last.
    std::vector<Ref<IMessageBox>> stack;
};

template <class Box>
Box* CreateBox(const char* background)
{
    Box* box = make<Box>();
    box->setType(Box::kType);
    return box->init(background) ? box : nullptr;
}

template <class... Boxes>
void RegisterBoxes()
{
    (CMessageBoxLayer::RegisterCreateFunc(Boxes::kType, &Boxes::Create), ...);
}

// A hidden box to fill and show, or null.
template <class Box>
Box* GetBox()
{
    return dynamic_cast<Box*>(CMessageBoxLayer::ShareMessageBoxLayer()->GetMessageBox(Box::kType, false));
}

template <class Box>
Box* ShownBox()
{
    return dynamic_cast<Box*>(CMessageBoxLayer::ShareMessageBoxLayer()->GetMessageBox(Box::kType, true));
}

// Fills a box with its RefreshContent and shows it. Null when its type is not registered.
template <class Box, class... Arguments>
Box* OpenBox(Arguments&&... arguments)
{
    Box* box = GetBox<Box>();
    if (box)
    {
        box->RefreshContent(std::forward<Arguments>(arguments)...);
        box->Show();
    }
    return box;
}

// The same by number, for a box of another feature whose RefreshContent takes nothing.
void OpenBox(eMessageBoxType type);
// The gold box, under a heading that may be empty.
void OpenAddCoinBox(const std::string& title = {});

// Nothing when no box of that type is shown.
void CloseShownBox(eMessageBoxType type);
