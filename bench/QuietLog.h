#pragma once
// Keeps the log quiet while a benchmark times its work: a log line is a write
// to the terminal, which is no part of what the benchmark names.
#include <string_view>
#include <utility>

#include "base/Log.h"

namespace orv::bench {

// No log lines while it lives; the previous sink comes back after.
struct QuietLog {
  QuietLog() { previous = setLogSink([](LogLevel, std::string_view) {}); }
  ~QuietLog() { setLogSink(std::move(previous)); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
  LogSink previous;
};

}  // namespace orv::bench
