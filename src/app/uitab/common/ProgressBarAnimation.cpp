/*
 * Stacks a label, a background and a bar that fills sideways, and turns two percentages into a
 * queued sequence of fills. The percentage setters only store checked values; play reads them,
 * lets fillsFor split them into single bars and runs the result on progress_. Both ends therefore
 * have to be set before play, and setting them later leaves a running sequence as it is.
 */
#include "app/uitab/common/ProgressBarAnimation.h"

#include <cmath>

#include "app/config/BuildConfig.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

ProgressBarAnimation::ProgressBarAnimation(std::string prefix, std::function<void()> fullCallBack)
    : prefix_(std::move(prefix)), fullCallBack_(std::move(fullCallBack)) {
  setAnchorPoint({0, 0});
  label_ = ui::Text::create(prefix_, config().FONT_NAME, kLabelSize);
  label_->setAnchorPoint({0, 0});
  label_->setPosition(0, 0);
  // Measured once, with the label holding only the prefix; setLabel does not move the bar
  // afterwards.
  const float labelH = label_->getContentSize().height;

  background_ = Sprite::create(kBackground);
  background_->setAnchorPoint({0, 0});
  background_->setPosition(0, labelH + 1);
  addChild(background_);

  progress_ = ProgressTimer::create(Sprite::create(kFill));
  progress_->setType(ProgressTimer::Type::Bar);
  progress_->setMidpoint({0, 0});
  // Changing along x only, from a midpoint at the left, makes the bar grow rightwards at full
  // height.
  progress_->setBarChangeRate({1, 0});
  progress_->setAnchorPoint({0, 0});
  progress_->setPosition(0, labelH + 1);
  addChild(progress_);
  addChild(label_);

  w_ = background_->getContentSize().width;
  h_ = labelH + 1 + background_->getContentSize().height;
  setContentSize({w_, h_});
}

std::shared_ptr<ProgressBarAnimation> ProgressBarAnimation::create(std::string prefix,
                                                                   std::function<void()> fullCallBack) {
  return make<ProgressBarAnimation>(std::move(prefix), std::move(fullCallBack));
}

void ProgressBarAnimation::setLabel(const std::string& value) { label_->setString(prefix_ + value); }

// NaN and the infinities become 0 like negative values, so the fmod and int conversions in
// fillsFor get finite input.
double ProgressBarAnimation::checkedPercent(double p) { return std::isfinite(p) && p >= 0 ? p : 0; }

void ProgressBarAnimation::setStartPercent(double p) { startPercent_ = checkedPercent(p); }
void ProgressBarAnimation::setEndPercent(double p) { endPercent_ = checkedPercent(p); }

// The text is not parsed: even "50" gives 0.
void ProgressBarAnimation::setStartPercent(const std::string&) {
  logInfo("ProgressBarAnimation: a start percentage that is a text counts as 0");
  startPercent_ = 0;
}

void ProgressBarAnimation::setEndPercent(const std::string&) {
  logInfo("ProgressBarAnimation: an end percentage that is a text counts as 0");
  endPercent_ = 0;
}

std::vector<ProgressBarAnimation::Fill> ProgressBarAnimation::fillsFor(double startPercent, double endPercent) {
  // Percentages are bounded by what a level-up can give: a hostile value
  // cannot make a million fills.
  constexpr double kMaxBars = 1000;
  startPercent = std::min(checkedPercent(startPercent), kMaxBars * 100);
  endPercent = std::min(checkedPercent(endPercent), kMaxBars * 100);
  float from = static_cast<float>(std::fmod(startPercent, 100.0));
  // Counts the hundreds crossed: 50 to 230 gives 2 - 0 = 2, so the fills are 50-100, 0-100 and
  // 0-30. When the end lies below the start the count is 0 or less, the loop is skipped and a
  // single fill remains, such as 80-30.
  const int fullBars = static_cast<int>(std::floor(endPercent / 100)) - static_cast<int>(std::floor(startPercent / 100));
  std::vector<Fill> fills;
  for (int i = 0; i < fullBars; ++i) {
    fills.push_back({from, 100});
    from = 0;
  }
  // An end on a whole hundred leaves a remainder of 0: 50 to 100 gives 50-100 and then 0-0, so the
  // bar finishes empty.
  fills.push_back({from, static_cast<float>(std::fmod(endPercent, 100.0))});
  return fills;
}

void ProgressBarAnimation::play(std::optional<double> delay, std::optional<double> time) {
  const double wait = delay && std::isfinite(*delay) ? *delay : 0;
  const double each = time && std::isfinite(*time) ? *time : kDefaultFillTime;
  std::vector<ActionPtr> steps;
  steps.push_back(DelayTime::create(wait));
  const auto fills = fillsFor(startPercent_, endPercent_);
  for (size_t i = 0; i < fills.size(); ++i) {
    steps.push_back(ProgressFromTo::create(each, fills[i].from, fills[i].to));
    // Every fill but the last reaches a full bar. The call reaches only the
    // caller's own function, which the bar (a child of this widget) holds.
    if (i + 1 < fills.size() && fullCallBack_) steps.push_back(CallFunc::create(fullCallBack_));
  }
  // One sequence keeps the order strict: each callback runs after its own fill and before the next
  // one starts.
  progress_->runAction(std::make_unique<Sequence>(std::move(steps)));
}

void ProgressBarAnimation::setPercent(float p) { progress_->setPercentage(p); }

}  // namespace orv::app
