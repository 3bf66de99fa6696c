#pragma once
// What the crawler hears from the client while it plays: every line of text
// drawn (through the engine's draw probe), every file a loader stood in for,
// the log, the error prompts the session opened and the router entries that
// were asked for. One observer lives for a run; it installs itself on
// construction and restores what was there before on destruction.
#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/core/Node.h"
#include "engine/probe/DrawProbe.h"
#include "engine/probe/MissingResources.h"

namespace orv::crawl {

struct DrawnText {
  std::weak_ptr<engine::Node> label;
  std::string text;
  engine::Rect box;
  std::optional<engine::Rect> clip;
  // Where its glyphs' pixels are (absent: the service drew none, the box
  // stands for them).
  std::optional<engine::Rect> ink = std::nullopt;
};

struct MissingFile {
  engine::ResourceKind kind = engine::ResourceKind::Picture;
  std::string name;
};

class Observer final : public engine::DrawProbe {
 public:
  // `logFile`: where every log line of the run also goes (empty: nowhere).
  explicit Observer(const std::string& logFile = "");
  ~Observer() override;
  Observer(const Observer&) = delete;
  Observer& operator=(const Observer&) = delete;

  void textLine(const engine::Node& label, std::string_view line, const engine::Rect& box,
                const std::optional<engine::Rect>& clip, const std::optional<engine::Rect>& ink) override;

  // ---- the texts of one frame ----
  // Called before a frame whose texts are read (the settled picture).
  void beginFrame() { frame_.clear(); }
  const std::vector<DrawnText>& frameTexts() const { return frame_; }

  // ---- the window of one tap: from the touch until the client settled ----
  void beginWindow();
  // Every distinct text drawn in the window.
  const std::set<std::string>& windowTexts() const { return windowTexts_; }
  // Error prompts the session opened in the window (their codes; none for
  // an unreadable one).
  const std::vector<std::optional<int>>& windowErrorPrompts() const { return errorPrompts_; }
  // Router entries asked for in the window, and whether each was built.
  const std::vector<std::pair<std::string, bool>>& windowEntries() const { return entries_; }
  void noteErrorPrompt(std::optional<int> code) { errorPrompts_.push_back(code); }
  void noteEntry(const std::string& entry, bool built) { entries_.emplace_back(entry, built); }
  // Features refused by their unlock level in the window, with that level.
  const std::vector<std::pair<std::string, int>>& windowLocked() const { return locked_; }
  void noteLocked(const std::string& feature, int level) { locked_.emplace_back(feature, level); }

  // ---- files stood in for ----
  // The files reported since the last call.
  std::vector<MissingFile> takeMissing();

  // ---- the log ----
  // The last `n` lines (oldest first).
  std::vector<std::string> logTail(size_t n) const;
  // Lines seen since the window began.
  const std::vector<std::string>& windowLog() const { return windowLog_; }
  // Echo every line to the console too (off by default: a crawl logs much).
  void setEcho(bool on) { echo_ = on; }

 private:
  void onLog(LogLevel level, std::string_view line);

  std::vector<DrawnText> frame_;
  std::set<std::string> windowTexts_;
  std::vector<std::optional<int>> errorPrompts_;
  std::vector<std::pair<std::string, bool>> entries_;
  std::vector<std::pair<std::string, int>> locked_;
  std::vector<MissingFile> missing_;
  std::deque<std::string> ring_;
  std::vector<std::string> windowLog_;
  std::ofstream logFile_;
  bool echo_ = false;
  engine::DrawProbe* previousProbe_ = nullptr;
  engine::MissingResourceSink previousMissing_;
  LogSink previousLog_;
};

}  // namespace orv::crawl
