// The boxes that explain the world boss: its description with the pets recommended against it, and the rules.
#pragma once

#include "ui/animation/PetWithAnima.h"
#include "ui/boxes/MessageBox.h"

class WorldBossInfo : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_WORLD_BOSS_INFO;
    static WorldBossInfo* Create() { return CreateBox<WorldBossInfo>("base_02.png"); }

    bool init(const char* background) override;
    // Lines the recommended pets up anew; the texts stay those of the first opening.
    void RefreshContent() override;

private:
    void AddText(const std::string& text, float textWidth, float top);

    std::vector<Ref<CPetWithAnima>> figures;
};

class WorldRulesPage : public IMessageBox
{
public:
    static constexpr eMessageBoxType kType = BOX_WORLD_BOSS_RULES;
    static WorldRulesPage* Create() { return CreateBox<WorldRulesPage>("base_02.png"); }

    bool init(const char* background) override;
};
