#pragma once
// One digit reel of the lotto: a frame, a window and in it a strip of the
// digits 0 (top) to 9 (bottom) with a second 9 and a second 8 above the 0.
// The strip's vertical offset in the window picks the digit shown; it rolls
// upward, one digit every 0.1 s, until asked to stop, then rolls 3 to 5 more
// digits an eighth of a digit at a time and rests on the asked one.
#include <array>
#include <cstdint>
#include <memory>

#include "base/Random.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app::activityUi {

class scrollNumberItem : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 85, kHeight = 155;
  static constexpr float kFrameW = 83, kFrameH = 155;
  static constexpr float kWindowW = 60, kWindowH = 138;
  static constexpr float kStripW = 50, kStripH = 790;
  static constexpr int kDigitH = 80;
  // The strip's offset at which digit 0 stands in the window; digit d rests
  // at kRestOf0 + 80 d (9 at 35).
  static constexpr int kRestOf0 = -685;
  // The offset at which the second 9 stands in the window (the same digit as
  // the rest offset of 9).
  static constexpr int kWrapOffset = kRestOf0 - kDigitH;
  static constexpr int kSpinRise = 40, kApproachRise = 10;
  static constexpr double kStepSecs = 0.05;
  static constexpr int kStartDigit = 8;  // what a new reel shows
  static constexpr const char* kFramePath = "res/common/texture/Button_Small_Close.png";
  static constexpr const char* kFontPath = "res/common/fonts/YellowNum_2.fnt";
  static constexpr const char* kSpinKey = "lotto_reel_spin";
  static constexpr const char* kApproachKey = "lotto_reel_approach";

  // `random` gives the approach's extra digits; it must outlive the reel.
  explicit scrollNumberItem(Random& random);
  static std::shared_ptr<scrollNumberItem> create(Random& random);
  const char* typeName() const override { return "scrollNumberItem"; }

  // Starts rolling from 8; the end flag goes down.
  void scrollNumber();
  // Asks to stop at `digit` (0 to 9; others are taken modulo 10); the roll
  // notices it at its next step.
  void stopScrollNumber(int digit);
  // True once the reel rests on its end digit.
  bool getEndFlag() const { return endFlag_; }
  // Stops rolling where it is (the panel goes); the end flag is left as it is.
  void stopAll();

  // One step of the roll and of the approach, as the timers run them.
  void spinStep();
  void approachStep();

  int offset() const { return offset_; }
  int restOffset(int digit) const { return movePos_[static_cast<size_t>(digit)]; }
  // The digit standing in the window at the strip's offset.
  int shownDigit() const;
  bool isSpinning() const { return spinning_; }
  bool isApproaching() const { return approaching_; }
  bool stopRequested() const { return stopRequest_; }
  int endDigit() const { return endNum_; }
  engine::ui::Layout* strip() const { return strip_.get(); }

 private:
  void setMovePos();
  void setStartNumber(int digit);
  void scrollToEndNumber();
  void setOffset(int offset);
  // Repeats `step` every kStepSecs under `key`, holding the reel weakly.
  void every(const char* key, void (scrollNumberItem::*step)());

  Random* random_;
  std::array<int, 10> movePos_{};
  std::shared_ptr<engine::ui::ImageView> frame_;
  std::shared_ptr<engine::ui::Layout> window_;
  std::shared_ptr<engine::ui::Layout> strip_;
  int offset_ = 0;
  int endNum_ = 0;
  bool stopRequest_ = false;
  bool endFlag_ = false;
  bool spinning_ = false, approaching_ = false;
};

using scrollNumberItemPtr = std::shared_ptr<scrollNumberItem>;

}  // namespace orv::app::activityUi
