#include "app/uitab/activity/content/lotto/scrollNumberItem.h"

#include <string>

#include "app/common/GlobalHelpers.h"
#include "engine/ui/TextBMFont.h"

namespace orv::app::activityUi {

using namespace engine;

namespace {

// Heights of the labels' centres above the strip's bottom edge.
constexpr float kDigit0Y = 762;
constexpr float kSecondNineY = 842, kSecondEightY = 922;
constexpr float kFontScale = 2;

std::shared_ptr<ui::TextBMFont> reelLabel(int digit, float y) {
  auto label = ui::TextBMFont::create(std::to_string(digit), scrollNumberItem::kFontPath);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setScale(kFontScale);
  label->setPosition({scrollNumberItem::kStripW / 2, y});
  return label;
}

}  // namespace

scrollNumberItem::scrollNumberItem(Random& random) : random_(&random) {
  setContentSize({kWidth, kHeight});
  setClippingEnabled(false);

  frame_ = ui::ImageView::create(kFramePath);
  frame_->setScale9Enabled(true);
  frame_->ignoreContentAdaptWithSize(false);
  frame_->setContentSize({kFrameW, kFrameH});
  frame_->setAnchorPoint({0.5f, 0.5f});
  frame_->setPosition({kWidth / 2, kHeight / 2});
  addChild(frame_);

  window_ = ui::Layout::create();
  window_->setClippingEnabled(true);
  window_->setContentSize({kWindowW, kWindowH});
  window_->setAnchorPoint({0.5f, 0.5f});
  window_->setPosition({kWidth / 2, kHeight / 2});
  addChild(window_);

  strip_ = ui::Layout::create();
  strip_->setContentSize({kStripW, kStripH});
  strip_->setAnchorPoint({0, 0});
  window_->addChild(strip_);
  for (int d = 0; d <= 9; ++d) strip_->addChild(reelLabel(d, kDigit0Y - static_cast<float>(kDigitH * d)));
  strip_->addChild(reelLabel(9, kSecondNineY));
  strip_->addChild(reelLabel(8, kSecondEightY));

  setMovePos();
  setStartNumber(kStartDigit);
}

std::shared_ptr<scrollNumberItem> scrollNumberItem::create(Random& random) { return make<scrollNumberItem>(random); }

void scrollNumberItem::setMovePos() {
  for (int d = 0; d <= 9; ++d) movePos_[static_cast<size_t>(d)] = kRestOf0 + kDigitH * d;
}

void scrollNumberItem::setOffset(int offset) {
  offset_ = offset;
  strip_->setPosition({(kWindowW - kStripW) / 2, static_cast<float>(offset)});
}

void scrollNumberItem::setStartNumber(int digit) { setOffset(restOffset(((digit % 10) + 10) % 10)); }

int scrollNumberItem::shownDigit() const {
  // The label nearest the window's rest line; below the 0 stand the second
  // 9 and the second 8.
  const int fromZero = offset_ - kRestOf0 + kDigitH / 2;
  const int k = fromZero >= 0 ? fromZero / kDigitH : -((-fromZero + kDigitH - 1) / kDigitH);
  if (k >= 0) return k % 10;
  return ((k % 10) + 10) % 10;
}

void scrollNumberItem::every(const char* key, void (scrollNumberItem::*step)()) {
  std::weak_ptr<Node> self = weak_from_this();
  schedule(
      [self, step](float) {
        if (auto node = self.lock()) (static_cast<scrollNumberItem*>(node.get())->*step)();
      },
      kStepSecs, key);
}

void scrollNumberItem::scrollNumber() {
  unschedule(kApproachKey);
  approaching_ = false;
  stopRequest_ = false;
  endFlag_ = false;
  setStartNumber(kStartDigit);
  spinning_ = true;
  every(kSpinKey, &scrollNumberItem::spinStep);
}

void scrollNumberItem::stopScrollNumber(int digit) {
  endNum_ = ((digit % 10) + 10) % 10;
  stopRequest_ = true;
}

void scrollNumberItem::stopAll() {
  unschedule(kSpinKey);
  unschedule(kApproachKey);
  spinning_ = approaching_ = false;
  stopRequest_ = false;
}

void scrollNumberItem::spinStep() {
  if (!spinning_) return;
  setOffset(offset_ + kSpinRise);
  if (stopRequest_) {
    stopRequest_ = false;
    spinning_ = false;
    unschedule(kSpinKey);
    scrollToEndNumber();
  } else if (offset_ >= restOffset(9)) {
    setOffset(kWrapOffset);
  }
}

void scrollNumberItem::scrollToEndNumber() {
  // 3 to 5 digits to roll before the end digit, drawn from the reel's sequence.
  const int extra = static_cast<int>(randomRangOf(*random_, 1, 4));
  const int start = (endNum_ + 4 + extra) % 10;
  // A start on 9 takes the second 9 (the same digit): from the bottom 9 the
  // first step would rise past the strip's end and lose a step to the wrap.
  if (start == 9) {
    setOffset(kWrapOffset);
  } else {
    setStartNumber(start);
  }
  approaching_ = true;
  every(kApproachKey, &scrollNumberItem::approachStep);
}

void scrollNumberItem::approachStep() {
  if (!approaching_) return;
  setOffset(offset_ + kApproachRise);
  if (offset_ == restOffset(endNum_)) {
    approaching_ = false;
    unschedule(kApproachKey);
    endFlag_ = true;
  }
  // The 9 at the bottom hands over to the second 9 above the 0, which shows
  // the same digit; a reel ending on 9 rests there.
  if (offset_ >= restOffset(9)) setOffset(kWrapOffset);
}

}  // namespace orv::app::activityUi
