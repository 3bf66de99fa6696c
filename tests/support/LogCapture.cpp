/*
 * Swaps in a log sink that copies each line, errors into a second list too, and puts the former
 * sink back on destruction.
 */
#include "support/LogCapture.h"

namespace orv::test {

LogCapture::LogCapture() {
  previous_ = setLogSink([this](LogLevel level, std::string_view line) {
    lines_.emplace_back(line);
    if (level == LogLevel::Error) errors_.emplace_back(line);
  });
}

LogCapture::~LogCapture() { setLogSink(std::move(previous_)); }

bool LogCapture::contains(const std::string& fragment) const {
  for (auto& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace orv::test
