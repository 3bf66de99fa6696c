#pragma once
// The marquee: a 585 by 25 clipped strip on its plate through which a text
// moves from just past the right edge until it has left on the left, a
// given number of passes. A text is one plain string (one yellow label) or
// coloured runs (size 20, side by side, no gaps). A pass moves 585 + W
// points in ceil(W / 50) whole seconds; after the last the text stays
// parked past the right edge. A new text replaces the running one at once.
// The strip shows only while a text runs: hidden when made, when a run
// ends and when the text is empty.
//
// System lines come through setSysMsg: a line not newer than the last one
// accepted is ignored; an achievement runs three passes, any other one.
#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/models/chat/ChatLine.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class ScrollFontPanel : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 585, kHeight = 25;
  static constexpr float kFontSize = 20;
  static constexpr float kSpeed = 50;  // points per second, whole seconds per pass
  static constexpr int kAchievementPasses = 3;
  static constexpr std::array<int, 3> kPlainColor{245, 221, 46};
  static constexpr const char* kPlate = "res/common/texture/background/bg_name_7.png";
  // The plate's rounded ends and its rims, kept whole when it is stretched.
  static constexpr float kPlateEnd = 12, kPlateRim = 6;
  // What a text read from outside may hold.
  static constexpr std::size_t kMaxRuns = 32, kMaxTextBytes = 2048;

  struct Pass {
    double seconds = 0;
    float travel = 0;
  };
  // One pass of a text `width` points wide.
  static Pass passFor(float width);

  static std::shared_ptr<ScrollFontPanel> create();
  const char* typeName() const override { return "ScrollFontPanel"; }

  void setLab(const std::string& text, int times = 1);
  void setLab(const char* text, int times = 1) { setLab(std::string(text ? text : ""), times); }
  void setLab(const std::vector<ChatTextRun>& runs, int times = 1);
  // A text from outside: a string or a list of {str, color}; a run whose
  // str is no text is skipped, a colour that does not read is the plain
  // yellow, and runs beyond kMaxRuns or kMaxTextBytes are dropped, each with
  // a log line. Anything else runs nothing.
  void setLab(const nlohmann::json& text, int times = 1);
  static std::optional<std::vector<ChatTextRun>> readRuns(const nlohmann::json& text);

  void setSysMsg(const ChatChannelMsg& line);

  // What runs now: the last accepted line's time, the text's width, a pass's
  // seconds, the passes to run and the passes begun (one more once the run
  // is over, as the check that ends it counts it).
  std::optional<int64_t> shownSendT() const { return shownSendT_; }
  float rowWidth() const { return rowWidth_; }
  double passSeconds() const { return passSeconds_; }
  int passes() const { return maxCount_; }
  int maxCount() const { return maxCount_; }
  int count() const { return count_; }
  bool running() const;
  engine::Node* row() const { return row_.get(); }

 private:
  void init();
  void run(const std::vector<ChatTextRun>& runs, int times);

  engine::NodePtr row_;
  std::optional<int64_t> shownSendT_;
  float rowWidth_ = 0;
  double passSeconds_ = 0;
  int maxCount_ = 0;
  int count_ = 0;
};

}  // namespace orv::app
