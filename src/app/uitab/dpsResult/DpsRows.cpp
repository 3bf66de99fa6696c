/*
 * Lays out one statistics row and drives its values with a timer-run counter. A row's constructor
 * makes the icon, number and bar first and then calls setOur or setEnemy, which place them from
 * width_, so those children must exist before either runs. DpsCountUp knows nothing of rows: it
 * hands its sums to show_, and start, tick and stop work together through timer_ and finished_.
 */
#include "app/uitab/dpsResult/DpsRows.h"

#include <cmath>

#include "app/config/BuildConfig.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr float kDpsRowGap = 10;

HeroIconParams dpsIconRecord(const DpsIconParams& p) {
  HeroIconParams h;
  h.id = p.id;
  h.star = p.star;
  h.color = p.color;
  h.lvl = HeroIconParams::levelText(p.lvl);
  h.delWidth = dpsIcon::kSide;
  return h;
}

}  // namespace

dpsIcon::dpsIcon(const DpsIconParams& params) : id_(params.id) {
  icon_ = ActorIcon::create(dpsIconRecord(params), false);
  icon_->setAnchorPoint({0.5f, 0.5f});
  icon_->setPosition(kSide / 2, kSide / 2);
  addChild(icon_);
  setContentSize({kSide, kSide});
}

std::shared_ptr<dpsIcon> dpsIcon::create(const DpsIconParams& params) { return make<dpsIcon>(params); }

void dpsIcon::setIcon(const DpsIconParams& params) {
  id_ = params.id;
  icon_->init(dpsIconRecord(params));
}

dpsHeroObj::dpsHeroObj(const DpsItem& item, float width, bool isEnemy) : width_(width), isEnemy_(isEnemy) {
  setContentSize({width, kHeight});
  icon_ = dpsIcon::create(DpsIconParams::of(item));
  addChild(icon_);
  number_ = ui::Text::create("0", config().FONT_NAME, static_cast<float>(config().FONT_SIZE_1));
  addChild(number_);
  barBg_ = ui::ImageView::create(isEnemy ? kRedBg : kBlueBg);
  barBg_->setScale9Enabled(true);
  barBg_->setMissingSkin(SkinKind::Track);
  addChild(barBg_);
  bar_ = ui::LoadingBar::create(isEnemy ? kRed : kBlue, 0);
  bar_->setScale9Enabled(true);
  addChild(bar_);
  if (isEnemy) setEnemy();
  else setOur();
}

std::shared_ptr<dpsHeroObj> dpsHeroObj::create(const DpsItem& item, float width, bool isEnemy) {
  return make<dpsHeroObj>(item, width, isEnemy);
}

void dpsHeroObj::setOur() {
  // One gap parts icon and bar, the other stays free at the outer end: a width of 300 gives 300 -
  // 64 - 20 = 216, from x 74 to 290.
  const float barW = width_ - dpsIcon::kSide - 2 * kDpsRowGap;
  icon_->setAnchorPoint({0, 0.5f});
  icon_->setPosition(0, kHeight / 2);
  for (ui::Widget* w : {static_cast<ui::Widget*>(barBg_.get()), static_cast<ui::Widget*>(bar_.get())}) {
    w->setAnchorPoint({0, 0.5f});
    w->setContentSize({barW, kBarHeight});
    // Centred at 36 - 9 = 27, the bar fills heights 18 to 36, so the number, anchored by its
    // bottom at 36, stands directly on it.
    w->setPosition(dpsIcon::kSide + kDpsRowGap, kHeight / 2 - kBarHeight / 2);
  }
  bar_->setDirection(ui::LoadingBar::Direction::Left);
  number_->setAnchorPoint({0, 0});
  number_->setPosition(dpsIcon::kSide + kDpsRowGap, kHeight / 2);
}

void dpsHeroObj::setEnemy() {
  const float barW = width_ - dpsIcon::kSide - 2 * kDpsRowGap;
  icon_->setAnchorPoint({1, 0.5f});
  icon_->setPosition(width_, kHeight / 2);
  for (ui::Widget* w : {static_cast<ui::Widget*>(barBg_.get()), static_cast<ui::Widget*>(bar_.get())}) {
    w->setAnchorPoint({1, 0.5f});
    w->setContentSize({barW, kBarHeight});
    w->setPosition(width_ - dpsIcon::kSide - kDpsRowGap, kHeight / 2 - kBarHeight / 2);
  }
  bar_->setDirection(ui::LoadingBar::Direction::Right);
  number_->setAnchorPoint({1, 0});
  number_->setPosition(width_ - dpsIcon::kSide - kDpsRowGap, kHeight / 2);
}

// ---- count-up ----

void DpsCountUp::start() {
  stop();
  sum_ = 0;
  ticks_ = 0;
  finished_ = false;
  // The negated comparison also catches NaN, which would otherwise never reach the end test in
  // tick.
  if (!(target_ > 0) || !std::isfinite(target_)) {
    finished_ = true;
    if (show_) show_(0);
    return;
  }
  // Rounding up keeps the step at 1 or more. A target of 130 steps by 7 and ends on tick 19 (133
  // >= 130); a target of 3 steps by 1 and ends on tick 3.
  step_ = std::ceil(target_ * 0.05);
  auto* s = Scheduler::current();
  if (!s) {
    // Without a frame scheduler the value stands at once.
    finished_ = true;
    if (show_) show_(std::ceil(target_));
    return;
  }
  // The timer holds a weak pointer, so a scheduled count-up can still be destroyed, and its
  // destructor then ends the timer.
  std::weak_ptr<DpsCountUp> weak = weak_from_this();
  schedulerGeneration_ = s->generation();
  timer_ = s->schedule(
      [weak](float) {
        if (auto self = weak.lock()) self->tick();
      },
      kInterval);
}

void DpsCountUp::tick() {
  if (finished_) return;
  ++ticks_;
  sum_ += step_;
  if (sum_ >= target_) {
    finished_ = true;
    if (show_) show_(std::ceil(target_));
    stop();
    return;
  }
  if (show_) show_(std::ceil(sum_));
}

void DpsCountUp::stop() {
  if (timer_ == 0) return;
  auto* s = Scheduler::current();
  // The id belongs to the scheduler that issued it; on a scheduler of another generation it could
  // name someone else's timer, so it is just forgotten.
  if (s && s->generation() == schedulerGeneration_) s->unschedule(timer_);
  timer_ = 0;
}

}  // namespace orv::app
