#include "platform/host/Fresh.h"

#include <vector>

namespace fresh
{
namespace
{
std::vector<std::function<void()>>& Resets()
{
    static auto* resets = new std::vector<std::function<void()>>;
    return *resets;
}
} // namespace

void OnReset(std::function<void()> forget)
{
    Resets().push_back(std::move(forget));
}

void Reset()
{
    // A reset may make a singleton that has not been made yet, which then adds its own.
    for (std::size_t each = 0; each < Resets().size(); ++each)
    {
        const std::function<void()> forget = Resets()[each];
        forget();
    }
}
} // namespace fresh
