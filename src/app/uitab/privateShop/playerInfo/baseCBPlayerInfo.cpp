/*
 * Builds a pop-up panel over the whole screen, fills it on request and takes it down in two
 * stages. build finds the layout's widgets or copes without them, then adds labels, listeners and
 * the opening animation; the setters work on those parts, so they need build to have run. close
 * detaches the listeners at once, but the panel leaves its parent only after the shrink. closed_
 * and cleaned_ keep a second close or the later destructor from repeating that work.
 */
#include "app/uitab/privateShop/playerInfo/baseCBPlayerInfo.h"

#include <algorithm>

#include "app/ObjNotificationM.h"
#include "app/UIControl.h"
#include "app/common/events/ShopEvents.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/privateShop/playerInfo/horizontalPlayer.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/LayoutLoader.h"

namespace orv::app::priShop {

using namespace engine;

namespace {

// Subscription keys by number: an address may be reused by a later panel.
std::string nextPanelKey() {
  static uint64_t counter = 0;
  return "priShopPanel#" + std::to_string(++counter);
}

}  // namespace

baseCBPlayerInfo::baseCBPlayerInfo(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) {}

// After a close this finds cleaned_ set and does nothing; otherwise it takes the panel's listeners
// off the hub here.
baseCBPlayerInfo::~baseCBPlayerInfo() { cleanup(); }

std::shared_ptr<baseCBPlayerInfo> baseCBPlayerInfo::create(std::weak_ptr<UIControl> uiC) {
  auto p = make<baseCBPlayerInfo>(std::move(uiC));
  // Kept out of the constructor because build calls weakSelf, and shared_from_this works only once
  // a shared_ptr owns the panel.
  p->build();
  return p;
}

std::weak_ptr<baseCBPlayerInfo> baseCBPlayerInfo::weakSelf() {
  return std::static_pointer_cast<baseCBPlayerInfo>(shared_from_this());
}

void baseCBPlayerInfo::build() {
  const Size screen = screenSize();
  setContentSize(screen);
  setBackGroundColorType(BackGroundColorType::Solid);
  setBackGroundColor(Color3B::black());
  setBackGroundColorOpacity(kShadeAlpha);
  // The shade takes the touches meant for the screen below.
  setTouchEnabled(true);
  setSwallowTouches(true);

  root_ = ui::loadLayout(kLayout);
  if (!root_) {
    logError("baseCBPlayerInfo: the layout %s did not load; an empty panel stands in", kLayout);
    root_ = ui::Layout::create();
  }
  root_->setContentSize(screen);
  root_->setAnchorPoint({0, 0});
  root_->setPosition(0, 0);
  addChild(root_, 1);
  if (auto* bg = root_->seekByNameAs<ui::ImageView>("Image_bg"))
    bg_ = std::static_pointer_cast<ui::ImageView>(bg->shared_from_this());
  // The rest of the panel uses bg_ without a null check, so a plain body of 600 x 430 is made when
  // the layout has none. The title plate and both buttons may stay null, and their users test for
  // that.
  if (!bg_) {
    bg_ = ui::ImageView::create();
    bg_->ignoreContentAdaptWithSize(false);
    bg_->setContentSize({600, 430});
    root_->addChild(bg_);
  }
  // Anchored at its middle, the body grows and shrinks around the screen's centre.
  bg_->setAnchorPoint({0.5f, 0.5f});
  bg_->setPosition(screen.width / 2, screen.height / 2);
  if (auto* t = bg_->seekByNameAs<ui::Widget>("Image_title"))
    title_ = std::static_pointer_cast<ui::Widget>(t->shared_from_this());
  if (auto* b = bg_->seekByNameAs<ui::Button>("Button_close"))
    closeBtn_ = std::static_pointer_cast<ui::Button>(b->shared_from_this());
  if (auto* b = bg_->seekByNameAs<ui::Button>("Button_next"))
    nextBtn_ = std::static_pointer_cast<ui::Button>(b->shared_from_this());

  titleLab_ = MyLabel::newOutline("", 26, Color3B{255, 230, 120});
  titleLab_->setAnchorPoint({0.5f, 0.5f});
  descLab_ = MyLabel::create("", 22, Color3B::white());
  descLab_->setAnchorPoint({0, 0.5f});
  if (title_) {
    const Size s = title_->getContentSize();
    titleLab_->setPosition(s.width / 2, s.height / 2);
    title_->addChild(titleLab_, 1);
  } else {
    titleLab_->setPosition(100, bg_->getContentSize().height - 30);
    bg_->addChild(titleLab_, 1);
  }
  bg_->addChild(descLab_, 1);
  setDesc("");

  // The listeners below hold only a weak pointer: they are stored in the panel's own widgets or in
  // the hub, and a shared one would keep the panel from ever being destroyed.
  std::weak_ptr<baseCBPlayerInfo> weak = weakSelf();
  auto onClose = [weak](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended) return;
    if (auto me = weak.lock()) me->close();
  };
  // Without its close button (a broken layout) a tap on the shade closes, so
  // the panel never traps the player.
  if (closeBtn_) closeBtn_->addTouchEventListener(onClose);
  else addTouchEventListener(onClose);
  if (nextBtn_) {
    nextBtn_->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType t) {
      if (auto me = weak.lock()) me->onNext(t);
    });
  }
  listen(PRIVATE_CLOSE_FMT_INFO, [weak](nlohmann::json*) {
    if (auto me = weak.lock()) me->close();
  });

  // Starts at a tenth of full size, overshoots to 1.2 in 0.2 s and settles at 1 in another 0.1 s.
  bg_->setScale(kSmall);
  bg_->runAction(Sequence::create(ScaleTo::create(kOpenGrow, kBig), ScaleTo::create(kOpenSettle, 1.0f)));
}

// The key is made on the first subscription and shared by all later ones. Each event name is
// recorded in events_, because cleanup removes listeners by name and key; a subscription made
// around this method would not be found there.
void baseCBPlayerInfo::listen(std::string_view event, std::function<void(nlohmann::json*)> fn) {
  if (!ObjNotificationM) return;
  if (listenerKey_.empty()) listenerKey_ = nextPanelKey();
  ObjNotificationM->addEventListener(event, std::move(fn), ListenerKey(listenerKey_), this);
  events_.emplace_back(event);
}

void baseCBPlayerInfo::setTitle(const std::string& text) {
  titleLab_->setString(text);
  // The plate fits its title (an English title runs longer than the layout's plate).
  if (title_) {
    const Size s = title_->getContentSize();
    // The plate widens but never narrows, since its present width is the lower limit. A plate of
    // 200 with a label of 230 becomes 230 + 2 * 16 = 262, and a shorter title afterwards leaves it
    // at 262.
    const float w = std::max(s.width, titleLab_->getContentSize().width + 2 * kTitlePad);
    title_->setContentSize({w, s.height});
    titleLab_->setPosition(w / 2, s.height / 2);
  }
  // The title's right edge may have moved, so the description is placed anew with its text
  // unchanged.
  setDesc(descLab_->getString());
}

void baseCBPlayerInfo::setDesc(const std::string& text) {
  descLab_->setString(text);
  // 10 points right of the title's right edge, on its line.
  float right = 0, y = bg_->getContentSize().height - 30;
  if (title_) {
    // The anchor tells how much of the plate lies right of its position: at x 300, width 200 and
    // anchor 0.5 the edge is 300 + 100 = 400, and the description starts at 410. The y below finds
    // the plate's middle line in the same way.
    right = title_->getPosition().x + title_->getContentSize().width * (1 - title_->getAnchorPoint().x);
    y = title_->getPosition().y + title_->getContentSize().height * (0.5f - title_->getAnchorPoint().y);
  } else {
    right = titleLab_->getPosition().x + titleLab_->getContentSize().width / 2;
  }
  descLab_->setPosition(right + kDescGap, y);
}

void baseCBPlayerInfo::setPlyerData(int64_t mid, int64_t lvl, const std::string& nickname) {
  if (player_) player_->removeFromParent();
  player_ = horizontalPlayer::create(mid, lvl, nickname);
  player_->setAnchorPoint({0, 0.5f});
  // Prefers the layout's own holder and centres the line on its height; without one the line goes
  // straight onto the body, 110 below its top.
  Node* holder = bg_->seekByName("Image_player");
  if (holder) {
    player_->setPosition(20, holder->getContentSize().height / 2);
    holder->addChild(player_, 1);
  } else {
    player_->setPosition(40, bg_->getContentSize().height - 110);
    bg_->addChild(player_, 1);
  }
}

void baseCBPlayerInfo::setNextEvent(std::function<void()> fn) {
  if (fn) next_ = std::move(fn);
}

void baseCBPlayerInfo::onNext(ui::TouchEventType t) {
  // The button stays on screen during the closing shrink, so taps that arrive then are dropped.
  if (closed_ || !nextBtn_) return;
  switch (t) {
    case ui::TouchEventType::Began: nextBtn_->setScale(0.9f); break;
    case ui::TouchEventType::Moved: break;
    case ui::TouchEventType::Canceled: nextBtn_->setScale(1); break;
    case ui::TouchEventType::Ended: {
      nextBtn_->setScale(1);
      // The event may close the panel: keep it alive through the call.
      auto keep = shared_from_this();
      // Calls a copy, so the handler may replace next_ through setNextEvent while it is still
      // running.
      if (auto fn = next_) fn();
      break;
    }
  }
}

void baseCBPlayerInfo::cleanup() {
  if (cleaned_) return;
  // Set before onCleanup, so a subclass hook that leads back here returns at once.
  cleaned_ = true;
  onCleanup();
  if (ObjNotificationM && !listenerKey_.empty())
    for (const std::string& e : events_) ObjNotificationM->removeEventListener(e, ListenerKey(listenerKey_));
  events_.clear();
  alive_.reset();
}

// Runs cleanup straight away, so no event reaches the panel during the shrink, and leaves the
// removal to the end of the animation.
void baseCBPlayerInfo::close() {
  if (closed_) return;
  closed_ = true;
  // Holds the panel until this method returns, even if onCleanup drops the last outside reference.
  auto keep = shared_from_this();
  cleanup();
  setTouchEnabled(false);
  std::weak_ptr<Node> self = weak_from_this();
  // Ends an opening animation that is still running; otherwise both would set the body's scale.
  bg_->stopAllActions();
  bg_->runAction(Sequence::create(ScaleTo::create(kCloseShrink, kSmall), CallFunc::create([self] {
                                    if (auto me = self.lock()) me->removeFromParent();
                                  })));
}

}  // namespace orv::app::priShop
