/*
 * Builds each line before taking the lock, then hands it to the sink or to standard error while
 * holding it, so that lines from several threads do not mix.
 */
#include "platform/host/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace host
{
namespace
{
std::mutex logMutex;
LogSink currentSink;
} // namespace

void log(LogLevel level, std::string_view tag, std::string_view text)
{
    static const bool showDebug = std::getenv("FROSTMOOR_DEBUG") != nullptr;
    const std::string line = std::string(tag).append(": ").append(text);
    const std::lock_guard lock(logMutex);
    // The mutex is not recursive: a sink must neither log nor set another sink.
    if (currentSink)
        currentSink(level, line);
    else if (level != LogLevel::Debug || showDebug)
        std::fprintf(stderr, "%s\n", line.c_str());
}

void setLogSink(LogSink sink)
{
    const std::lock_guard lock(logMutex);
    currentSink = std::move(sink);
}
} // namespace host
