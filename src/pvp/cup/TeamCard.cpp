/*
 * Shows a troop from copies of its pets, so that the card does not depend on the caller's data
 * after LoadData. The icons and the detail box work with pointers into these copies, which
 * therefore have to outlive the icons. LoadData always starts with ClearData, so it can be called
 * again for the next opponent.
 */
#include "pvp/cup/TeamCard.h"

#include "pets/detail/PetDetailBox.h"
#include "ui/animation/PetWithAnima.h"

namespace
{
constexpr int kCardTag = 987;
} // namespace

CTeamCard* CTeamCard::Create()
{
    auto* card = make<CTeamCard>();
    card->Init();
    return card;
}

void CTeamCard::Init()
{
    setContentSize({600, 182});
    base = PlacePanel(this, "base_01.png", {{}, getContentSize()});
    totals.AddTo(base, {281, 132}, {416, 132});

    Node* plate = Place(base, Tinted(make<NineSlice>("button_team_01.png"), {227, 0, 10}), {300, -30}, kCentre);
    plate->setContentSize({255, plate->height()});
    const float y = plate->height() / 2 + 3;
    Place(plate, MakeSprite("text_eng_rank.png"), {20, y}, kLeft);
    levelLabel = Place(plate, MakeNumber(0, "18x25.png"), {65, y}, kLeft);
    nickText = Place(plate, MakeText("own", 22), {163, y}, kCentre);
}

void CTeamCard::ClearData()
{
    // The icons go before the pets they point to.
    for (CPetIcon* card : std::exchange(cards, {}))
        card->removeFromParent();
    pets.clear();
    Discard(bigBossFigure);
    bigBossPet.reset();
}

void CTeamCard::LoadData(int level, const std::string& nick, const PetTeam& team, const CPetData* bigBoss)
{
    ClearData();
    levelLabel->setString(std::to_string(level));
    nickText->setString(nick);
    if (bigBoss)
        AddBigBoss(*bigBoss);
    // The cards close ranks over empty slots.
    for (const auto& [slot, pet] : team)
    {
        const Vec2 position{20 + 114.f * cards.size(), 20};
        // The icon keeps the address of the copy. A std::list does not move its elements when it
        // grows; a vector would leave earlier icons with dangling pointers.
        CPetIcon* card = Place(base, CPetIcon::Create(&pets.emplace_back(*pet)), position, 0, kCardTag);
        // The troop is only for looking at, so a card cannot be dragged and has no second tap.
        card->dragEnabled = card->secondTapEnabled = false;
        card->delegate = this;
        cards.emplace_back(card);
    }
    totals.Show(SumTeam(level, team, nullptr));
}

void CTeamCard::AddBigBoss(const CPetData& pet)
{
    bigBossPet = pet;
    CPetWithAnima* figure = Place(this, Scaled(CPetWithAnima::Create(pet.petUid, true), 0.7f), {33, 148});
    figure->RunIdleAction();
    // The button is a child of the figure, so ClearData removes both by discarding the figure.
    Place(figure, MakeButton("button_room_01.png", [this] { OnBigBossClick(); }), {}, kBottomLeft);
    bigBossFigure = figure;
}

void CTeamCard::OnBigBossClick()
{
    if (bigBossPet)
        ShowPetDetail(&*bigBossPet, {});
}

void CTeamCard::TouchIconFirstTime(CPetIcon* card)
{
    // Deselected at once, as a tap here only opens the details and chooses nothing.
    card->SetSelected(false, true);
    ShowPetDetail(card->GetPetData(), {});
}
