// The result page of a world-boss battle, which shows the damage dealt. It stays until the whole battle is removed.
#pragma once

#include "ui/Widgets.h"

class WorldBossGameOver : public Layer
{
public:
    static WorldBossGameOver* Create();

    void RefreshData(std::int64_t damage);
    bool onTouchBegan(const Touch&) override { return isVisible(); }

private:
    void Init();
    void OnCloseClick();

    Layout banner;
    Ref<NumberLabel> damageLabel;
};
