// An ordered list of borrowed receivers, each listed once, that may change while a message is being offered.
#pragma once

#include <algorithm>
#include <vector>

template <class Delegate>
class DelegateList
{
public:
    // A receiver that is listed already moves to the end.
    void Add(Delegate* delegate)
    {
        Remove(delegate);
        delegates.push_back(delegate);
    }

    void Remove(Delegate* delegate) { std::erase(delegates, delegate); }
    void Clear() { delegates.clear(); }

    // Calls `offer` for each receiver until it answers true. A model that a handler uses for the first time registers
    // in the middle of this, and is reached too.
    template <class Offer>
    void OfferToEach(Offer offer) const
    {
        std::vector<Delegate*> offered;
        const auto isNew = [&](Delegate* next) {
            return std::find(offered.begin(), offered.end(), next) == offered.end();
        };
        for (;;)
        {
            const auto next = std::find_if(delegates.begin(), delegates.end(), isNew);
            if (next == delegates.end())
                return;
            offered.push_back(*next);
            if (offer(*offered.back()))
                return;
        }
    }

private:
    std::vector<Delegate*> delegates;
};
