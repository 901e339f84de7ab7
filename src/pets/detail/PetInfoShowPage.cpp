/*
 * Draws one pet in one of two forms: an owned pet from its record, or a pet the player lacks from
 * its config row, dark and, if it can be composed, with fragments and a button. Both forms go
 * through ClearFor, which drops what belonged to the former pet, and then build their parts anew.
 * While the page is on stage, events refresh single labels, or run ShowRecord again when the pet
 * is evolved or composed.
 */
#include "pets/detail/PetInfoShowPage.h"

#include "core/config/EconomyTables.h"
#include "core/net/NetworkMgr.h"
#include "core/player/BaseData.h"
#include "core/player/MaterialList.h"
#include "core/player/PetList.h"
#include "core/player/PlayerData.h"
#include "core/player/Protocol.h"
#include "ui/animation/NumAction.h"
#include "ui/animation/PetWithAnima.h"
#include "ui/boxes/UpAnimation.h"
#include "ui/items/ItemDesc.h"

namespace
{
// By rebirth count.
constexpr const char* kGradeTimelines[] = {"d", "d_plus", "c", "c_plus", "b", "b_plus", "a", "a_plus", "s", "s_plus"};
constexpr int kNumberZ = 999;
} // namespace

CPetInfoShowPage::CPetInfoShowPage()
{
    Layer::setContentSize(kSize);
    background = Place(this, CPetEffect::Create("pet_bg.ccbi", ""), centre());
    backLayer = Place(this, make<Node>(), {});
    light = Place(this, CPetEffect::Create("pet_light.ccbi", ""), centre(), 2);
    stars = Place(this, CPetEffect::Create("pet_star.ccbi", ""), {190, 125}, 3);
    frontLayer = Place(this, make<Node>(), {}, 3);
    name = Place(this, MakeLabel("", 24), {374, 25}, kRight, 3);
}

void CPetInfoShowPage::ShowPetOfUid(int uid)
{
    if (const CPetData* owned = PetList().GetPetDataByUid(uid))
        ReloadData(owned);
    else
        ReloadData(uid);
}

// Emptying parts matters as much as emptying the layers: OnEvent and RefreshComposeButton take a
// null part to mean that the present form does not show it.
void CPetInfoShowPage::ClearFor(int uid, const CPetData* record)
{
    petUid = uid;
    pet = record;
    ClearNumActions();
    backLayer->removeAllChildren();
    frontLayer->removeAllChildren();
    // The rules area hangs on the stars, which outlive the pet, so emptying the two layers does
    // not remove it.
    Discard(gradeRules);
    parts = {};
    name->setString("");
}

void CPetInfoShowPage::AddFigure(const CPetDataConfig& row, bool idles)
{
    const Vec2 position{width() / 2 - (row.petSize == kPetSizeLarge ? 85 : 45),
                        row.petSize == kPetSizeMiddle ? 55 : 60};
    CPetWithAnima* figure = Place(backLayer, CPetWithAnima::Create(row.uid, true), position);
    if (idles)
        figure->RunIdleAction();
    name->setString(row.petName);
}

void CPetInfoShowPage::ReloadData(const CPetData* record)
{
    // The literal 0 matches the int overload exactly; nullptr would call this one again.
    if (!record)
        return ReloadData(0);
    // A newly chosen pet starts from its own power, so the difference to the former pet is not
    // floated. ShowRecord leaves the value alone because OnPetRemade still needs it.
    rememberedPower = record->GetCommandValues();
    ShowRecord(record);
}

void CPetInfoShowPage::ShowRecord(const CPetData* record)
{
    ClearFor(record->petUid, record);
    if (!pet->config)
        return;
    const CPetDataConfig& row = *pet->config;
    if (row.petClass >= CPetList::PICK_FIRST_CLASS && row.petClass <= CPetList::PICK_LAST_CLASS)
        background->RunAnimaWithName(format("type_%d", row.petClass));
    // Counts 0 to 9 have a timeline, 3 giving "c_plus". A negative count turns into a huge size_t
    // and fails the same test.
    if (const size_t grade = pet->rebirthCount; grade < std::size(kGradeTimelines))
        light->RunAnimaWithName(kGradeTimelines[grade]);
    if (const int star = pet->star; star >= 1 && star <= kPetMaxStar)
        stars->RunAnimaWithName(format("star_%d", star));
    AddFigure(row, true);
    gradeRules = AddRulesArea(stars, "rules_05.ccbi", {-180, -120, 120, 120});

    parts.power = Place(frontLayer, MakeNumber(pet->GetCommandValues(), "9x14_white.png"), {100, 220}, kBottomRight);
    parts.exp = Place(frontLayer, make<CPetExpBar>(), {20, 195}, kLeft);
    parts.exp->ShowExpOf(*pet);
    Place(parts.exp, MakeSprite("icon_lv.png"), {25, 0}, kBottomLeft);
    parts.level = Place(parts.exp, MakeNumber(pet->level.Get(), "11x15.png"), {40, 0}, kBottomLeft);
    AddRulesArea(AddKindIcons(frontLayer, row), "rules_06.ccbi", {-40, -80, 70, 120});
}

void CPetInfoShowPage::ReloadData(int uid)
{
    ClearFor(uid, nullptr);
    for (CPetEffect* effect : {background.get(), light.get(), stars.get()})
        effect->RunAnimaWithName("black");
    const CPetDataConfig* row = CPetList::GetStaticPetDataByUid(uid);
    if (!row)
        return;
    AddFigure(*row, false);
    if (!PetList().GetComposePetNeeded(uid))
        return;
    // The order counts: adding the button refreshes the stock label too, which must exist by then.
    AddFragments();
    AddComposeButton();
}

// Needs a pet with a compose need; the callers run behind that check.
int CPetInfoShowPage::FragmentsOwned() const
{
    return Warehouse().GetItemCountByUid(PetList().GetComposePetNeeded(petUid)->itemUid, ITEM_FRAGMENT);
}

void CPetInfoShowPage::AddFragments()
{
    const CItemNeeded need = *PetList().GetComposePetNeeded(petUid);
    if (const CItemConfig* fragment = CMaterialList::GetItemConfigByUid(need.itemUid))
        Place(frontLayer, MakeButton(fragment->icon, [this, need] { ShowMeterial(need.itemUid); }), {77, 124});
    parts.fragments = Place(frontLayer, MakeStockLabel(FragmentsOwned(), need.count), {175, 124});
}

void CPetInfoShowPage::AddComposeButton()
{
    parts.compose =
        Place(frontLayer, make<CGoldPriceButton>("button_normal_l_green.png", [this] { OnComposeButtonClick(); }),
              {297, 124});
    RefreshComposeButton();
}

void CPetInfoShowPage::RefreshComposeButton()
{
    const CItemNeeded* need = PetList().GetComposePetNeeded(petUid);
    // For an owned pet the need may exist while the button does not, so both are tested. The stock
    // label is made together with the button.
    if (!need || !parts.compose)
        return;
    ShowStock(parts.fragments, FragmentsOwned(), need->count);
    parts.compose->ShowPrice(PetList().GetCoinCountByPetUid(petUid), FragmentsOwned() >= need->count);
}

void CPetInfoShowPage::OnComposeButtonClick()
{
    SendRequest(kCmdComposePet, {{"pet_id", petUid}}, Wait::Yes);
}

void CPetInfoShowPage::ShowMeterial(int itemUid)
{
    OpenBox<CItemDesc>(itemUid, true);
}

void CPetInfoShowPage::onEnter()
{
    Layer::onEnter();
    subscriptions.Add({EVENT_PET_EVOLVED, EVENT_PET_COMPOSED, EVENT_WAREHOUSE_CHANGED, EVENT_PET_LEVEL_UP,
                       EVENT_PET_EXP_GAINED, EVENT_PET_EQUIP_FITTED, EVENT_PET_EQUIP_LEVEL_UP, EVENT_GOLD_BOUGHT},
                      this, &CPetInfoShowPage::OnEvent);
}

void CPetInfoShowPage::onExit()
{
    subscriptions.Clear();
    ClearNumActions();
    Layer::onExit();
}

void CPetInfoShowPage::OnEvent(stEventArg* arg)
{
    const eEventType event = arg->Type();
    // Looked up anew, because after composing the pet is owned while the member pet is still null.
    const CPetData* owned = PetList().GetPetDataByUid(petUid);
    // Fragments that arrive while a pet not owned is shown can make it composable.
    if (event == EVENT_GOLD_BOUGHT || event == EVENT_WAREHOUSE_CHANGED)
        RefreshComposeButton();
    else if (event == EVENT_PET_EXP_GAINED)
    {
        // The bar exists only after ShowRecord has set pet, so this test covers the pointer too.
        if (parts.exp)
            parts.exp->ShowExpOf(*pet);
    }
    else if (event == EVENT_PET_EVOLVED || event == EVENT_PET_COMPOSED)
    {
        if (owned && arg->word1 == petUid)
            OnPetRemade(*arg, *owned);
    }
    else if (owned && parts.power)
    {
        if (event == EVENT_PET_LEVEL_UP)
            parts.level->setString(std::to_string(owned->level.Get()));
        parts.power->setString(std::to_string(owned->GetCommandValues()));
        ShowNumAction(*owned);
    }
}

void CPetInfoShowPage::OnPetRemade(const stEventArg& arg, const CPetData& owned)
{
    // ReloadData would overwrite rememberedPower and make the change 0. The redraw comes before
    // the new number because ClearFor removes the floating ones.
    ShowRecord(&owned);
    // A pet that still has the star of its kind was only just made.
    if (arg.Type() == EVENT_PET_COMPOSED && owned.config && owned.star == owned.config->petStar)
        OpenBox<CUpAnimation>(&owned, CUpAnimation::PET_NEW);
    else
        ShowNumAction(owned);
}

void CPetInfoShowPage::ShowNumAction(const CPetData& owned)
{
    // From 1200 to 1350 the change is 150, and 1350 is remembered. This happens even with the
    // display off, so that turning it on later does not float an old sum.
    const int change = owned.GetCommandValues() - std::exchange(rememberedPower, owned.GetCommandValues());
    if (showsPowerChanges)
        numActions.emplace_back(
            Place(background, CNumAction::CreateExtensive(change, "number_count.ccbi", true, CNumAction::TAG_POWER),
                  {-50, 66}, kCentre, kNumberZ));
}

void CPetInfoShowPage::ClearNumActions()
{
    // The exchange empties the list first and keeps the references alive until the loop ends. The
    // numbers hang on the background, which ClearFor does not empty.
    for (Node* number : std::exchange(numActions, {}))
        number->removeFromParent();
}
