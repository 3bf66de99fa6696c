#include "crawl/Observer.h"

#include <cstdio>
#include <utility>

namespace orv::crawl {
namespace {
constexpr size_t kRingLines = 400;
// A window that logs more than this keeps only its first lines: a report
// needs the lines around a fault, not a flood.
constexpr size_t kWindowLines = 200;
}  // namespace

Observer::Observer(const std::string& logFile) {
  if (!logFile.empty()) logFile_.open(logFile, std::ios::out | std::ios::trunc);
  previousProbe_ = engine::setDrawProbe(this);
  previousMissing_ = engine::setMissingResourceSink(
      [this](engine::ResourceKind kind, std::string_view name) { missing_.push_back({kind, std::string(name)}); });
  previousLog_ = setLogSink([this](LogLevel level, std::string_view line) { onLog(level, line); });
}

Observer::~Observer() {
  setLogSink(std::move(previousLog_));
  engine::setMissingResourceSink(std::move(previousMissing_));
  engine::setDrawProbe(previousProbe_);
}

void Observer::textLine(const engine::Node& label, std::string_view line, const engine::Rect& box,
                        const std::optional<engine::Rect>& clip, const std::optional<engine::Rect>& ink) {
  // The probe hands a label that lives in the tree; its owner keeps it shared.
  auto& node = const_cast<engine::Node&>(label);
  frame_.push_back({node.weak_from_this(), std::string(line), box, clip, ink});
  windowTexts_.emplace(line);
}

void Observer::beginWindow() {
  windowTexts_.clear();
  errorPrompts_.clear();
  entries_.clear();
  locked_.clear();
  windowLog_.clear();
}

std::vector<MissingFile> Observer::takeMissing() { return std::exchange(missing_, {}); }

std::vector<std::string> Observer::logTail(size_t n) const {
  const size_t from = ring_.size() > n ? ring_.size() - n : 0;
  return std::vector<std::string>(ring_.begin() + static_cast<std::ptrdiff_t>(from), ring_.end());
}

void Observer::onLog(LogLevel level, std::string_view line) {
  std::string text = (level == LogLevel::Error ? "[ERROR] " : "[INFO] ") + std::string(line);
  if (logFile_.is_open()) logFile_ << text << '\n';
  if (echo_) std::fprintf(stderr, "%s\n", text.c_str());
  if (windowLog_.size() < kWindowLines) windowLog_.push_back(text);
  ring_.push_back(std::move(text));
  if (ring_.size() > kRingLines) ring_.pop_front();
}

}  // namespace orv::crawl
