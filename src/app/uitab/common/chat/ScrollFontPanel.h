#pragma once
// The marquee of system lines: a 585 by 25 clipped strip through which a
// line's coloured runs (size 20, side by side, no links) move from the right
// edge until they have left on the left. A pass takes ceil(width / 50)
// seconds; an achievement line runs three times, any other once. A line not
// newer than the one shown is ignored.
#include <cstdint>
#include <memory>
#include <optional>

#include "app/models/chat/ChatLine.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class ScrollFontPanel : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 585, kHeight = 25;
  static constexpr float kFontSize = 20;
  static constexpr float kSpeed = 50;  // points per second, whole seconds per pass
  static constexpr int kAchievementPasses = 3;

  static std::shared_ptr<ScrollFontPanel> create();
  const char* typeName() const override { return "ScrollFontPanel"; }

  void setSysMsg(const ChatChannelMsg& line);

  // What runs now: the line's number and time, the row's width, a pass's
  // seconds and the passes; nothing before the first line.
  std::optional<int64_t> shownSendT() const { return shownSendT_; }
  float rowWidth() const { return rowWidth_; }
  double passSeconds() const { return passSeconds_; }
  int passes() const { return passes_; }
  bool running() const;
  engine::Node* row() const { return row_.get(); }

 private:
  void init();

  engine::NodePtr row_;
  std::optional<int64_t> shownSendT_;
  float rowWidth_ = 0;
  double passSeconds_ = 0;
  int passes_ = 0;
};

}  // namespace orv::app
