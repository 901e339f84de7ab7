// How models and screens put a message into the tip box without knowing the box.
#pragma once

#include <functional>
#include <string>

class CTipsConfig;

// The pet that speaks every message that is not a row of the tips table.
constexpr int kTipPetUid = 1600012;
constexpr const char* kTipPetTimeline = "attack_01";

struct stTip
{
    std::string text;
    int kind = 0; // CTipsList::eTipsType: chooses the buttons
    int petUid = 0;
    std::string petTimeline;
};

// The UI installs the presenter, which fills and shows the tip box. Without one, tips go nowhere.
void SetTipPresenter(std::function<void(const stTip&)> presenter);

// A notice without buttons, spoken by the tip pet.
void ShowTip(const std::string& text);
// A row of the tips table, with its own kind and pet; nothing for a missing row.
void ShowTip(const CTipsConfig* row);
void ShowTipByUid(int tipsUid);
// The text for a server error that has none of its own.
std::string SystemErrorText(int status);
void ShowErrorTip(int status);
