/*
 * Counts a number towards a target by writing prepared texts into one label on a timer. play shows
 * the start value, lets beatTexts make the whole list and schedules a timer that shows one text
 * per tick until count_ reaches the list's end. The label's kind is fixed at construction, and
 * show and shownText tell the two kinds apart by a cast.
 */
#include "app/uitab/common/effect/BeatNumberUI.h"

#include <cmath>
#include <cstdlib>

#include "app/config/BuildConfig.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/common/text/ListLabel.h"
#include "engine/ui/TextBMFont.h"

namespace orv::app {
namespace {

constexpr const char* kTimerKey = "beat";

// Whole numbers small enough to step through exactly with integers.
bool exactWhole(double v) { return std::isfinite(v) && v == std::floor(v) && std::fabs(v) <= 1e12; }

// floor(n / d) for d > 0.
int64_t floorDiv(int64_t n, int64_t d) {
  // Integer division cuts towards zero, which is one too high for a negative value with a
  // remainder: -7 / 2 gives -3, but the floor is -4.
  int64_t q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}

}  // namespace

BeatNumberUI::BeatNumberUI(std::optional<std::string> font, std::optional<double> time, std::optional<int> times) {
  if (time) time_ = *time;
  if (times) times_ = *times;
  if (font) {
    auto l = engine::ui::TextBMFont::create("", *font);
    l->setAnchorPoint({0.5f, 0.5f});
    label_ = l;
  } else {
    auto l = BaseLabel::create();
    l->setFontSize(static_cast<float>(config().FONT_SIZE_2));
    label_ = l;
  }
  addChild(label_);
}

std::shared_ptr<BeatNumberUI> BeatNumberUI::create(std::optional<std::string> font, std::optional<double> time,
                                                   std::optional<int> times) {
  return engine::make<BeatNumberUI>(std::move(font), time, times);
}

std::vector<std::string> BeatNumberUI::beatTexts(double from, double to, int times) {
  std::vector<std::string> out;
  double gap = to - from;
  if (times > 1) {
    if (exactWhole(from) && exactWhole(to)) {
      // Whole steps are computed exactly: 0 to 100 in 10 steps ends on 100, not 99.
      auto f = static_cast<int64_t>(from), g = static_cast<int64_t>(std::fabs(gap));
      // Multiplying by d first leaves a single division per text, so no rounding error builds up.
      // From 0 to 100 in 10 steps d is 9: the texts run 11, 22, 33 and on to 88, then 100 at k =
      // 9, and the target is added after them.
      int64_t d = times - 1;
      for (int64_t k = 1; k < times; ++k) {
        int64_t scaled = f * d + (gap > 0 ? k * g : -k * g);
        out.push_back(numberText(static_cast<double>(floorDiv(scaled, d))));
      }
    } else {
      double step = std::fabs(gap) / (times - 1);
      for (int k = 1; k < times; ++k) out.push_back(numberText(std::floor(gap > 0 ? from + k * step : from - k * step)));
    }
  }
  out.push_back(numberText(to));
  return out;
}

void BeatNumberUI::play(std::optional<double> from, std::optional<double> to, std::optional<double> time,
                        std::optional<int> times) {
  if (playing_ || !from || !to) return;
  if (times) times_ = *times;
  if (time) time_ = *time;
  if (times_ < 1) {
    show(numberText(*to));
    return;
  }
  show(numberText(*from));
  double gap = std::fabs(*to - *from);
  // A gap of 3 turns 10 steps into 3. A gap below 1 gives 0 steps, for which beatTexts returns the
  // target alone.
  if (gap < times_) times_ = static_cast<int>(gap);
  nums_ = beatTexts(*from, *to, times_);
  count_ = 0;
  playing_ = true;
  // A node timer: it belongs to this widget and stops when it leaves the screen.
  schedule(
      [this](float) {
        if (count_ < nums_.size()) show(nums_[count_++]);
        // Tested after the increment, so the tick that shows the last text also ends the beat.
        if (count_ >= nums_.size()) stopBeat();
      },
      time_, kTimerKey);
}

void BeatNumberUI::stopBeat() {
  unschedule(kTimerKey);
  playing_ = false;
}

void BeatNumberUI::onExit() {
  // The label keeps the text it had reached, and with playing_ cleared a new play is accepted.
  stopBeat();
  engine::ui::Layout::onExit();
}

void BeatNumberUI::show(const std::string& text) {
  // The constructor makes only these two kinds of label, so whatever is no TextBMFont can be cast
  // to BaseLabel unchecked.
  if (auto* bm = dynamic_cast<engine::ui::TextBMFont*>(label_.get())) bm->setString(text);
  else static_cast<BaseLabel&>(*label_).setString(text);
}

std::string BeatNumberUI::shownText() const {
  if (auto* bm = dynamic_cast<engine::ui::TextBMFont*>(label_.get())) return bm->getString();
  return static_cast<BaseLabel&>(*label_).getString();
}

}  // namespace orv::app
