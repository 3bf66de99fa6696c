#pragma once
// Plain console logging with info and error levels. The sink can be replaced
// (tests capture lines to check that bad input was reported).
#include <functional>
#include <string>
#include <string_view>

namespace orv {

enum class LogLevel { Info, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Installs a sink and returns the previous one. An empty sink restores the console.
LogSink setLogSink(LogSink sink);

void logLine(LogLevel level, std::string_view line);

// printf-style formatting; the message ids and texts of the game use %d/%s.
std::string strfmt(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

template <typename... Args>
void logInfo(const char* fmt, Args... args) {
  if constexpr (sizeof...(Args) == 0) logLine(LogLevel::Info, fmt);
  else logLine(LogLevel::Info, strfmt(fmt, args...));
}
template <typename... Args>
void logError(const char* fmt, Args... args) {
  if constexpr (sizeof...(Args) == 0) logLine(LogLevel::Error, fmt);
  else logLine(LogLevel::Error, strfmt(fmt, args...));
}

}  // namespace orv
