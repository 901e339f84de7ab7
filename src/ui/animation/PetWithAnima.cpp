/*
 * Shows a pet's layout and keeps it moving: the handler set in onEnter answers the end of a
 * timeline with a random idle, whose own end calls it again.
 */
#include "ui/animation/PetWithAnima.h"

#include "core/player/PetList.h"
#include "platform/host/Random.h"

namespace
{
constexpr int kIdleCount = 3;

// A name without an extension is kept whole.
std::string CardFileOf(const std::string& file)
{
    // Only the last extension is replaced: "a.ccbi" becomes "a_ui.ccbi".
    return file.substr(0, file.rfind('.')) + "_ui.ccbi";
}
} // namespace

CPetWithAnima* CPetWithAnima::Create(int uid, bool full)
{
    auto* pet = make<CPetWithAnima>();
    if (const CPetDataConfig* row = CPetList::GetStaticPetDataByUid(uid))
        pet->layout = playLayout(pet, full ? row->petIcon2 : CardFileOf(row->petIcon2), "");
    return pet;
}

void CPetWithAnima::RunIdleAction()
{
    if (layout)
        layout.run(format("idle_%02d", 1 + host::randomBelow(kIdleCount)));
}

void CPetWithAnima::onEnter()
{
    Node::onEnter();
    layout.onCompleted([this] { RunIdleAction(); });
}

void CPetWithAnima::onExit()
{
    // The handler captures this node, so it must not stay set after the exit.
    layout.onCompleted(nullptr);
    Node::onExit();
}
