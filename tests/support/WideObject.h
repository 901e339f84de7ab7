// An object of many keys that differ only at their ends, such as a peer may send: what looking each key up among the
// others would cost most for.
#pragma once

#include "platform/sfs/Object.h"

#include <string>
#include <vector>

namespace test
{

inline sfs::Object WideObject(int keys)
{
    std::vector<sfs::Object::Entry> entries;
    for (int i = 0; i < keys; ++i)
        entries.push_back({std::string(200, 'v') + std::to_string(1'000'000 + i), i});
    return sfs::Object::FromEntries(std::move(entries));
}

} // namespace test
