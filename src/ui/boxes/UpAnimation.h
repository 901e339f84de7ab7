// The celebration after a pet evolves, gains a star or is composed, and after the player's level rises.
#pragma once

#include "core/player/PetData.h"
#include "ui/boxes/MessageBox.h"

class CUpAnimation : public IMessageBox
{
public:
    enum ePetCause : int
    {
        PET_EVOLVED = 0,
        PET_STAR_UP = 1,
        PET_NEW = 2,
    };

    static constexpr eMessageBoxType kType = BOX_UP_ANIMATION;
    static CUpAnimation* Create() { return CreateBox<CUpAnimation>("base_02.png"); }

    bool init(const char* background) override;
    void Close() override;

    void RefreshContent(const CPetData* celebrated, ePetCause cause);
    // The player's new level.
    void RefreshContent() override;

private:
    enum class Kind
    {
        None,
        LevelUp,
        Evolution,
        Star
    };

    void ClearUi();
    void AddStars(const char* burstTimeline);
    void AddPetTip(ePetCause cause);
    void AddPetFigure();
    std::string ShareSentence() const;
    void OnShareClick();

    Kind kind = Kind::None;
    CPetData pet;
    std::vector<Ref<Node>> content;
};
