// What the pages that list the collection share: which pets are still to be composed, and stepping through a list.
#pragma once

#include <functional>
#include <vector>

class CPetDataConfig;

// The pets with a compose row that the player lacks and that `wanted` admits, the one with most fragments first.
std::vector<unsigned> ComposablePets(const std::function<bool(const CPetDataConfig&)>& wanted);

// Both give 0 for a uid that is not in the list. Before the first is the first again; after the last is 0.
unsigned UidBefore(const std::vector<unsigned>& uids, unsigned uid);
unsigned UidAfter(const std::vector<unsigned>& uids, unsigned uid);
