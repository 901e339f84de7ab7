// The system log. Passwords, tokens, the salt, phone numbers and message bodies never go into it. Safe on any thread.
#pragma once

#include <functional>
#include <string_view>

namespace host
{
enum class LogLevel
{
    Debug,
    Info,
    Error
};

void log(LogLevel level, std::string_view tag, std::string_view text);

inline void logDebug(std::string_view tag, std::string_view text)
{
    log(LogLevel::Debug, tag, text);
}
inline void logInfo(std::string_view tag, std::string_view text)
{
    log(LogLevel::Info, tag, text);
}
inline void logError(std::string_view tag, std::string_view text)
{
    log(LogLevel::Error, tag, text);
}

// Lines go to standard error (debug lines only when FROSTMOOR_DEBUG is set) unless a sink takes them all instead.
using LogSink = std::function<void(LogLevel level, std::string_view line)>;
void setLogSink(LogSink sink);
} // namespace host
