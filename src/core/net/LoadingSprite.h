// The spinner that blocks the screen while portal requests are open. The pages that need it add it to themselves.
#pragma once

#include "core/net/Spinner.h"

class CLoadingSprite : public engine::Node
{
public:
    static CLoadingSprite* SharedWaitingLayer();

    void StartWaiting();
    void EndWaiting();

    bool onTouchBegan(const engine::Touch&) override { return isVisible(); }

private:
    CLoadingSprite();

    engine::Ref<CSpinner> spinner;
    int requestCount = 0;
};
