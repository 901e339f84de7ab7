// The overlay behind which a battle starts and ends. A page that starts battles keeps one as a child above them, and
// is asked to add or remove the battle scene while the screen is covered.
#pragma once

#include "ui/Widgets.h"

inline constexpr const char* kCampaignRunIn = "anime_run.ccbi";
inline constexpr const char* kDuelRunIn = "anime_pvprun.ccbi";

class CAnimationBeforeBattleDelegate
{
public:
    // With AddBattleScene and RemoveBattleScene (GridMatrix.h).
    virtual void AddBattlePageDelegate() = 0;
    virtual void RemoveBattlePageDelegate() = 0;

protected:
    ~CAnimationBeforeBattleDelegate() = default;
};

class CAnimationBeforeBattle : public Layer
{
public:
    static CAnimationBeforeBattle* Create(const std::string& fileName);

    // The run-in.
    void OnShow();
    // The run-out. It ends with EVENT_BATTLE_EXIT_ANIMATION_DONE.
    void OnHide();
    void SetAnimaVisible(bool visible);
    void AddBattlePage();
    void RemoveBattlePage();

    CAnimationBeforeBattleDelegate* delegate = nullptr;

private:
    void init(const std::string& file);
    void ShowAnimation();
    void HideAnimation();
    void ShowOutAnimation();
    void HideOutAnimation();
    void Cover(bool covered);

    Layout backgroundAnimation;
    Layout mainAnimation;
    Layout petAnimation;
    std::string fileName;
};
