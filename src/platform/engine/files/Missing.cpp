/*
 * Reports each missing piece of content once, either to a handler or to the log.
 */
#include "platform/engine/files/Missing.h"

#include "platform/host/Fresh.h"
#include "platform/host/Log.h"

#include <set>
#include <string>

namespace engine
{
namespace
{
std::set<std::string> reported;
std::function<void(std::string_view, std::string_view)> missingHandler;
// Only the memory of past reports goes; the handler stays.
const fresh::Forget forgetReported([] { reported.clear(); });
} // namespace

void reportMissing(std::string_view kind, std::string_view name)
{
    const std::string line = std::string("missing or corrupt ").append(kind).append(" ").append(name);
    // Kind and name together make the key, so a picture and a sound of the same name are reported
    // separately.
    if (!reported.insert(line).second)
        return;
    if (missingHandler)
        missingHandler(kind, name);
    else
        host::logError("content", line);
}

void setMissingHandler(std::function<void(std::string_view, std::string_view)> handler)
{
    missingHandler = std::move(handler);
}
} // namespace engine
