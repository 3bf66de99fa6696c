/*
 * Lays out one row of menu buttons, vertical or horizontal, and runs its taps, slides and red
 * dots. build fills buttons_ in the order of row_.keys, and that shared index ties a key to its
 * button and its place. Touch and opening callbacks hold a weak handle to the controller and fetch
 * the bar from it when they run. moving_ is set by openMenu and cleared when the last button
 * settles, or when closeMenu or setOpenState cuts the slide short.
 */
#include "app/uitab/mainmenu/menuBar.h"

#include "app/ScenesM.h"
#include "app/guide/GuideM.h"
#include "app/uitab/mainmenu/MainMenuBtnSelName.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "app/uitab/mainmenu/menuHorizontal.h"
#include "app/uitab/mainmenu/menuVertical.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

using namespace engine;
using engine::ui::TouchEventType;

namespace {
constexpr float kPressedScale = 1.2f;
constexpr int kMarkerZ = 10;

// Looks the bar up afresh, because the controller destroys its bars on exit while a button's
// callback may still run. The result is null once the bar is gone.
menuBar* barOf(UIMainMenuController& owner, bool vertical) {
  return vertical ? static_cast<menuBar*>(owner.vertical()) : static_cast<menuBar*>(owner.horizontal());
}
}  // namespace

menuBar::menuBar(const std::shared_ptr<UIMainMenuController>& owner, bool vertical)
    : owner_(owner), vertical_(vertical) {}

// Places count from 1, so callers pass the index plus 1. The second vertical button stands at
// kFirstY + 2 * kStep; the second horizontal one at x = -2 * kStep, to the left of the origin.
Vec2 menuBar::openPlace(int i) const {
  if (vertical_) return {menuVertical::kX, menuVertical::kStep * static_cast<float>(i) + menuVertical::kFirstY};
  return {-menuHorizontal::kStep * static_cast<float>(i), menuHorizontal::kY};
}

Vec2 menuBar::closedPlace() const {
  if (vertical_) return {menuVertical::kX, menuVertical::kClosedY};
  return {0, menuHorizontal::kY};
}

menuButton* menuBar::button(const std::string& key) const {
  // Bounded by both lists, since build may make fewer buttons than there are keys.
  for (size_t i = 0; i < buttons_.size() && i < row_.keys.size(); ++i)
    if (row_.keys[i] == key) return buttons_[i].get();
  return nullptr;
}

void menuBar::clearButtons() {
  for (auto& b : buttons_) b->removeFromParent();
  buttons_.clear();
  // The dots are children of the removed buttons, so forgetting the handles is enough.
  markers_.clear();
}

void menuBar::build(Node& host, ui::Widget* lightStrip, MenuBarRow row, std::optional<std::string> selected) {
  clearButtons();
  row_ = std::move(row);
  selected_ = std::move(selected);
  strip_ = lightStrip ? std::static_pointer_cast<ui::Widget>(lightStrip->shared_from_this()) : nullptr;
  // The shortest list decides: 5 keys, 5 pictures and 4 captions give 4 buttons, so no index runs
  // past a list.
  const size_t n = std::min({row_.keys.size(), row_.pictures.size(), row_.captions.size()});
  for (size_t i = 0; i < n; ++i) {
    const std::string key = row_.keys[i];
    auto b = menuButton::create();
    b->setButton(row_.pictures[i], row_.captions[i]);
    b->getButton()->setName(key);
    b->setPosition(openPlace(static_cast<int>(i) + 1));
    host.addChild(b);
    buttons_.push_back(b);
    if (selected_ && *selected_ == key) {
      b->setGrey(true);
      b->setCurrent(true);
    }
    decorate(key, *b);
    std::weak_ptr<UIMainMenuController> owner = owner_;
    const bool vertical = vertical_;
    // Captures a copy of the key and the direction, not the bar or the button, and serves both the
    // finger and the guide.
    auto touch = [owner, vertical, key](TouchEventType phase) -> bool {
      auto me = owner.lock();
      menuBar* bar = me ? barOf(*me, vertical) : nullptr;
      return bar ? bar->onButtonTouch(key, static_cast<int>(phase)) : false;
    };
    b->touchArea()->addTouchEventListener(
        [touch](ui::Widget&, TouchEventType phase, std::optional<int>) { return touch(phase); });
    if (GuideM)
      GuideM->regGuidNodeClickEvent(b->touchArea()->shared_from_this(), key,
                                    [touch](Node&, TouchEventType phase, int) { return touch(phase); },
                                    vertical_ ? std::static_pointer_cast<Node>(b) : nullptr);
  }
  if (auto s = strip_.lock()) {
    // The strip is stretched along the bar's own axis; the other scale stays as the layout has it.
    if (vertical_) s->setScaleY(static_cast<float>(row_.scale));
    else s->setScaleX(static_cast<float>(row_.scale));
  }
}

// Returns true if the tap was acted on. Press, cancel, an unknown key and the button of the
// current screen give false.
bool menuBar::onButtonTouch(const std::string& key, int phase) {
  // Keeps the bars alive to the end of the tap, whatever the router opens.
  auto owner = owner_.lock();
  menuButton* b = button(key);
  if (!owner || !b) return false;
  switch (static_cast<TouchEventType>(phase)) {
    case TouchEventType::Began:
      b->getButton()->setScale(kPressedScale);
      return false;
    case TouchEventType::Canceled:
      b->getButton()->setScale(1);
      return false;
    case TouchEventType::Ended:
      break;
    default:
      return false;
  }
  // The pressed size is undone before the check below, or the inert button would stay enlarged
  // after a tap.
  b->getButton()->setScale(1);
  if (selected_ && *selected_ == key) return false;
  remember(key);
  if (key == UIMainMenuController::kBackToCity) {
    // Called without a key, this leaves both selections at none, so the city is not entered with a
    // button marked as chosen.
    ensureMainMenuBtnSelName().setHorSelName();
    // The host screen goes with its layer; nothing of this bar is touched after.
    if (ScenesM) ScenesM->back2MainCity();
    return true;
  }
  // The event goes out before the bars fold; the local owner keeps the controller valid for the
  // call after it, even if a listener closes the screen.
  UIMainMenuController::clickMenu(*b->getButton(), TouchEventType::Ended);
  owner->afterBarTap();
  return true;
}

void menuBar::openMenu() {
  moving_ = true;
  if (auto s = strip_.lock()) {
    s->stopAllActions();
    const float f = static_cast<float>(row_.scale);
    auto to = [&](double d, float v) {
      return vertical_ ? ScaleTo::create(d, s->getScaleX(), v) : ScaleTo::create(d, v, s->getScaleY());
    };
    // Overshoots, undershoots, then settles. With a scale of 1 and an overshoot of 0.1 the strip
    // would go to 1.1, 0.9 and 1.
    s->runAction(Sequence::create(to(kMoveSeconds, f + kStripOvershoot), to(kSettleSeconds, f - kStripOvershoot),
                                  to(kSettleSeconds, f)));
  }
  const Vec2 past = vertical_ ? Vec2{0, kOvershoot} : Vec2{-kOvershoot, 0};
  for (size_t i = 0; i < buttons_.size(); ++i) {
    auto& b = buttons_[i];
    b->onBeginOpenedOrClose();
    // Also cancels the step of an unfinished close that would disable the button at its end.
    b->stopAllActions();
    b->setEnabled(true);
    b->getButton()->setTouchEnabled(false);
    const Vec2 place = openPlace(static_cast<int>(i) + 1);
    const bool last = i + 1 == buttons_.size();
    std::weak_ptr<UIMainMenuController> owner = owner_;
    const bool vertical = vertical_;
    b->runAction(Sequence::create(MoveTo::create(kMoveSeconds, place + past),
                                  MoveTo::create(kSettleSeconds, place - past), MoveTo::create(kSettleSeconds, place),
                                  CallFunc::create([owner, vertical, last] {
                                    // The slides start together and last equally long, so the last
                                    // button's end stands for the whole row and reports to each
                                    // button once.
                                    if (!last) return;
                                    auto me = owner.lock();
                                    menuBar* bar = me ? barOf(*me, vertical) : nullptr;
                                    if (!bar) return;
                                    bar->moving_ = false;
                                    for (auto& each : bar->buttons_) each->onOpened();
                                  })));
  }
  // An empty row has no callback to clear the flag.
  if (buttons_.empty()) moving_ = false;
}

void menuBar::closeMenu() {
  auto owner = owner_.lock();
  // The first close outside the city is the one made during entry, so the bars jump shut instead
  // of visibly folding. In the city the first close is animated.
  const bool atOnce = firstClose_ && owner && !owner->fromMainCity();
  // Cleared here because stopping the buttons' actions drops the callback that would have done it.
  moving_ = false;
  if (auto s = strip_.lock()) {
    s->stopAllActions();
    if (atOnce) {
      if (vertical_) s->setScaleY(0);
      else s->setScaleX(0);
    } else {
      s->runAction(vertical_ ? ScaleTo::create(kMoveSeconds, s->getScaleX(), 0)
                             : ScaleTo::create(kMoveSeconds, 0, s->getScaleY()));
    }
  }
  const Vec2 closed = closedPlace();
  for (auto& b : buttons_) {
    b->onBeginOpenedOrClose();
    b->stopAllActions();
    if (atOnce) {
      b->setPosition(closed);
      b->setEnabled(false);
    } else {
      std::weak_ptr<menuButton> weak = b;
      b->runAction(Sequence::create(MoveTo::create(kMoveSeconds, closed), CallFunc::create([weak] {
                                      // Disabled on arrival, so the button stays visible during
                                      // the slide.
                                      if (auto me = weak.lock()) me->setEnabled(false);
                                    })));
    }
  }
  if (owner && !markers_.empty()) owner->showMarker();
  firstClose_ = false;
}

void menuBar::setOpenState() {
  // Stopping the slides below drops their final callback, so its work, clearing the flag and
  // calling onOpened, is done here directly.
  moving_ = false;
  if (auto s = strip_.lock()) {
    s->stopAllActions();
    if (vertical_) s->setScaleY(static_cast<float>(row_.scale));
    else s->setScaleX(static_cast<float>(row_.scale));
  }
  for (size_t i = 0; i < buttons_.size(); ++i) {
    auto& b = buttons_[i];
    b->stopAllActions();
    b->setPosition(openPlace(static_cast<int>(i) + 1));
    b->setEnabled(true);
    b->onOpened();
  }
}

void menuBar::setMarker(const std::string& key) {
  // One dot per key, and a key without a button in this row is ignored.
  if (markers_.count(key)) return;
  menuButton* b = button(key);
  if (!b) return;
  auto dot = ui::ImageView::create(kMarker);
  dot->setName("marker_" + key);
  dot->setScale(kMarkerScale);
  dot->setPosition(kMarkerOffset, kMarkerOffset);
  b->addChild(dot, kMarkerZ);
  markers_[key] = dot;
}

void menuBar::hideMarker(const std::string& key) {
  auto it = markers_.find(key);
  if (it == markers_.end()) return;
  it->second->removeFromParent();
  markers_.erase(it);
}

}  // namespace orv::app
