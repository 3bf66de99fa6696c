/*
 * Formats log lines and hands each to the installed sink, or to the console when none is set.
 */
#include "base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace orv {
namespace {
LogSink& sink() {
  static LogSink s;
  return s;
}
}  // namespace

LogSink setLogSink(LogSink s) {
  LogSink old = std::move(sink());
  sink() = std::move(s);
  return old;
}

void logLine(LogLevel level, std::string_view line) {
  if (sink()) {
    sink()(level, line);
    return;
  }
  std::FILE* out = level == LogLevel::Error ? stderr : stdout;
  // The length is passed because a string_view need not end in a zero byte.
  std::fprintf(out, "[%s] %.*s\n", level == LogLevel::Error ? "ERROR" : "INFO",
               static_cast<int>(line.size()), line.data());
  std::fflush(out);
}

std::string strfmt(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  va_list copy;
  va_copy(copy, ap);
  // Measuring uses up its argument list, hence the copy; the extra byte below holds vsnprintf's
  // terminator and is then cut off.
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string out;
  if (n > 0) {
    out.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), fmt, ap);
    out.resize(static_cast<size_t>(n));
  }
  va_end(ap);
  return out;
}

}  // namespace orv
