/*
 * Fills two lists from a tab-separated text file and joins a random entry of each into a name. The
 * first call of ShareInstance loads the lists and seeds the host's random source, and later calls
 * return the same object. If the file can't be read, both lists stay empty and so does the name.
 */
#include "shell/login/RandomNameConfig.h"

#include "platform/engine/files/Files.h"
#include "platform/host/Clock.h"
#include "platform/host/Random.h"

#include <algorithm>

namespace
{
std::string PickFrom(const std::vector<std::string>& parts)
{
    // The draw comes before the empty check, so a call uses up one random number whatever the list
    // holds.
    const float share = static_cast<float>(host::random()) * 0x1p-31f;
    if (parts.empty())
        return "";
    // In single precision the largest draws round up to 1.
    const auto index = static_cast<std::size_t>(share * static_cast<float>(parts.size()));
    // With 10 parts, a share of 0.37 gives 3.7 and so index 3. A share rounded up to 1 gives 10,
    // which is cut to 9.
    return parts[std::min(index, parts.size() - 1)];
}

void AddPart(std::vector<std::string>& parts, std::string_view part)
{
    // A column left blank adds no entry, so the two lists may differ in length.
    if (!part.empty())
        parts.emplace_back(part);
}
} // namespace

CRandomNameConfig* CRandomNameConfig::ShareInstance()
{
    static CRandomNameConfig shared = [] {
        CRandomNameConfig names;
        names.LoadData();
        host::seedRandom(static_cast<uint32_t>(host::nowSeconds()));
        return names;
    }();
    return &shared;
}

// Only a CR ends a line in this file, and what follows the last one is no line.
void CRandomNameConfig::LoadData()
{
    // Clearing first lets a second load replace the names instead of doubling them.
    firstParts.clear();
    secondParts.clear();
    const std::string bytes = engine::files::read("RandomName.txt").value_or("");
    std::string_view rest = bytes;
    for (std::size_t end = 0; (end = rest.find('\r')) != std::string_view::npos; rest.remove_prefix(end + 1))
    {
        const std::string_view line = rest.substr(0, end);
        const std::size_t tab = line.find('\t');
        AddPart(firstParts, line.substr(0, tab));
        // "Red\tFox" gives "Red" to the first list and "Fox" to the second. A line without a tab
        // goes whole into both.
        AddPart(secondParts, tab == std::string_view::npos ? line : line.substr(tab + 1));
    }
}

std::string CRandomNameConfig::GetRandomName() const
{
    // The operands of + have no fixed order of evaluation. The local variable makes the first part
    // take the earlier draw.
    const std::string first = PickFrom(firstParts);
    return first + PickFrom(secondParts);
}
