// The singletons of the game and of the engine keep what one session has learnt. Each takes part in one reset, which
// gives the next session a fresh start within the same process: the tests run one after another this way.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <new>

namespace fresh
{
// A singleton calls this once, when it is made, with what forgets its state. Resets run in the order of the calls.
void OnReset(std::function<void()> forget);
// Forgets the state of every singleton made so far. Nothing may be on screen, nor any request under way.
void Reset();

// Registers at start-up, for state at namespace scope: `const fresh::Forget forgetTimers([] { runs().clear(); });`
struct Forget
{
    explicit Forget(std::function<void()> forget) { OnReset(std::move(forget)); }
};

// A plain value that each reset sets back to a fresh one:
//
//     static fresh::Fresh<stBattleLinks> links;
//     return links.value;
template <class T>
struct Fresh
{
    Fresh()
    {
        OnReset([this] { value = T(); });
    }
    Fresh(const Fresh&) = delete;
    Fresh& operator=(const Fresh&) = delete;

    T value;
};

// A singleton that each reset destroys; the next use builds a new one at the same address, so that pointers to it stay
// good. It is never freed.
//
//     static fresh::Renewable<CPvpData> shared([](void* at) { return new (at) CPvpData; });
//     return shared.Get();
template <class T>
class Renewable
{
public:
    // `place` builds one at the address given.
    explicit Renewable(T* (*place)(void*)) : place(place)
    {
        OnReset([this] {
            if (!made)
                return;
            // While it goes, it is still the one that Get gives.
            std::destroy_at(made);
            made = nullptr;
        });
    }
    Renewable(const Renewable&) = delete;
    Renewable& operator=(const Renewable&) = delete;

    T* Get()
    {
        if (!made)
            made = place(storage);
        return made;
    }

private:
    T* (*const place)(void*);
    alignas(T) std::byte storage[sizeof(T)];
    T* made = nullptr;
};
} // namespace fresh
