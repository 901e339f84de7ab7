// The box that feeds experience items to a pet, one or ten at a time.
#pragma once

#include "pets/detail/PetWidgets.h"
#include "platform/engine/widgets/ScrollView.h"
#include "ui/animation/PetEffect.h"
#include "ui/boxes/MessageBox.h"

class CAddExpItemCell;
class CItemConfig;

class CAddExpItemCellDelegate
{
public:
    virtual void CellClick(CAddExpItemCell*) {}

protected:
    ~CAddExpItemCellDelegate() = default;
};

// One item, with the count owned and the experience that it gives. The finger coming down on it selects it.
class CAddExpItemCell : public Layer
{
public:
    static CAddExpItemCell* Create(const CItemConfig& item);

    int GetItemUid() const { return itemUid; }
    int GetCount() const { return count; }
    void setSelected(bool on) { mark->setVisible(on); }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(const Touch& touch) override;

    CAddExpItemCellDelegate* delegate = nullptr;

private:
    void Init(const CItemConfig& item);
    void ShowCount();

    int itemUid = 0;
    int count = 0;
    Ref<NumberLabel> countLabel;
    Ref<Sprite> mark;
    EventSubscriptions subscriptions;
};

// Every experience item of the item table, owned or not.
class CAddExpItemTable : public Layer, private CAddExpItemCellDelegate
{
public:
    static CAddExpItemTable* Create() { return make<CAddExpItemTable>(); }

    // Also drops the selection.
    void ReloadData();
    int GetSelectedUid() const { return selected ? selected->GetItemUid() : 0; }
    int GetSelectedCount() const { return selected ? selected->GetCount() : -1; }

private:
    void CellClick(CAddExpItemCell* cell) override;

    Ref<CAddExpItemCell> selected;
};

class CPetAddExpLayer : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_ADD_EXP;
    static CPetAddExpLayer* Create() { return CreateBox<CPetAddExpLayer>("base_02.png"); }

    bool init(const char* background) override;
    void Show() override;
    using IMessageBox::RefreshContent; // the overloads below add to it
    void RefreshContent(const CPetData* pet);

private:
    void AddStripCloseButton(Node* strip);
    void AddHeadPanel();
    void ShowProgressOf(const CPetData& pet);
    void OnAddExpButtonClick();
    void OnAddTenButtonClick();
    void SendRequest(int count);
    void OnEvent(stEventArg* arg);

    int petUid = 0;
    Ref<CPetExpBar> expBar;
    Ref<CPetEffect> expEffect;
    Ref<NumberLabel> levelLabel;
    Ref<CAddExpItemTable> items;
    Ref<ScrollView> itemView;
};
