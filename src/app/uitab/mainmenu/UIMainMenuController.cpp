/*
 * Builds the bars on entry and drives them from one flag, open_: changeMenu flips it, locks the
 * toggle for the length of the fold and passes the change to both bars, while setOpenState forces
 * it to open. Events update three marker flags, which checkMarkerShowHide turns into dots on the
 * buttons and on the toggle. Task effects are made a frame after entry, and states posted before
 * then wait in pendingEff_. Delayed and registered callbacks hold weak self-handles, so one that
 * fires after the controller is gone does nothing. onExit takes back the listeners, the unlock
 * timer and the bars.
 */
#include "app/uitab/mainmenu/UIMainMenuController.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/common/IdRanges.h"
#include "app/common/LangM.h"
#include "app/common/MyArm.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/FriendEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/common/events/TaskEvents.h"
#include "app/guide/GuideM.h"
#include "app/models/BagM.h"
#include "app/models/HeroM.h"
#include "app/models/friend/FriendM.h"
#include "app/models/task/TaskM.h"
#include "app/props/goodskindprop.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/mainmenu/MainMenuBtnSelName.h"
#include "app/uitab/mainmenu/menuHorizontal.h"
#include "app/uitab/mainmenu/menuVertical.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/ImageView.h"
#include "platform/JsonFields.h"

namespace orv::app {

using namespace engine;
using engine::ui::TouchEventType;

namespace {

constexpr int kForGood = 9999999;
// The quests caption lies across the lower part of its round button, as the
// menu buttons' captions do: above it, it stood on the city's building names;
// its descenders ("Quests") stay on the button, not on the road below it.
constexpr float kTaskCaptionX = 45, kTaskCaptionY = 37, kTaskCaptionSize = 24;
constexpr float kGlowScale = 1.2f, kClaimScale = 1.1f;
constexpr double kGlowStepSeconds = 0.5;
constexpr float kGlowStep = 45;
constexpr int kTop = 1000;

// Self-handles for callbacks that may outlive the bars.
std::weak_ptr<UIMainMenuController> weakOf(UIMainMenuController& c) {
  // Works once a shared_ptr owns the controller, so the constructor can't use it.
  return std::static_pointer_cast<UIMainMenuController>(c.shared_from_this());
}

}  // namespace

UIMainMenuController::UIMainMenuController(bool fromMainMenu, bool fromMainCity)
    : fromMainMenu_(fromMainMenu), fromMainCity_(fromMainCity) {
  // Runs before the bars are built. The city starts with a fresh record; other screens keep the
  // existing one, as it holds the key that led to them.
  if (!mainMenuBtnSelName() || fromMainCity_) renewMainMenuBtnSelName();
}

UIMainMenuController::~UIMainMenuController() = default;

ui::Widget* UIMainMenuController::widget(const char* name) const {
  auto* root = uiWidget();
  return root ? root->seekByNameAs<ui::Widget>(name) : nullptr;
}

ui::Widget* UIMainMenuController::mask() const { return widget("MaskPanel"); }

// The toggle's touch flag doubles as the lock: lockToggle clears it and the timer there sets it
// again. A missing toggle counts as locked.
bool UIMainMenuController::toggleUnlocked() const {
  auto* t = toggle();
  return t && t->isTouchEnabled();
}

// The order matters: listeners come first so that events posted during the build are heard, the
// toggle and task handles are taken before the steps that read them, and the bars exist before
// they are folded.
void UIMainMenuController::onEnter() {
  auto* root = uiWidget();
  if (!root) return;
  firstEntry_ = true;
  addListeners();

  // The layout is drawn for the design width; the bars keep to the right edge.
  const Size screen = screenSize();
  // On a screen 1280 wide the layout moves right by 1280 - 1136 = 144.
  root->setPosition(screen.width - kDesignWidth, root->getPositionY());
  if (auto* corner = widget("taskMenu")) corner->setTouchEnabled(false);
  for (const char* strip : {"menu_bg", "menu_1_bg"})
    if (auto* s = widget(strip)) {
      s->setLocalZOrder(-1);
      s->setTouchEnabled(true);  // touches on the strip stop there
    }
  if (auto* m = mask()) {
    m->setContentSize(screen);
    // Undoes the root's own shift, so the mask starts at the screen's left edge: with the root at
    // x = 144 the mask sits at -144 inside it.
    m->setPosition(-root->getPositionX(), 0);
    m->setTouchEnabled(false);
    std::weak_ptr<UIMainMenuController> self = weakOf(*this);
    m->addTouchEventListener([self](ui::Widget&, TouchEventType phase) {
      auto me = self.lock();
      // changeMenu is a flip, so without the open_ test a touch on the mask would unfold closed
      // bars.
      if (me && phase == TouchEventType::Began && me->open_) me->changeMenu();
    });
  }
  if (auto* back = widget("backToCity")) back->setEnabled(false);
  auto handle = [this](const char* name) {
    auto* w = widget(name);
    return w ? std::static_pointer_cast<ui::Widget>(w->shared_from_this()) : nullptr;
  };
  toggle_ = handle("stone");
  task_ = handle("task");

  buildToggle();
  buildTask();
  buildBars();
  if (auto* corner = widget("taskMenu")) corner->setEnabled(true);
  // open_ starts true, so this flip folds the bars. A time of 0 makes the toggle turn at once and
  // shortens its lock to 0.1 s; later folds get the normal time back.
  if (!fromMainCity_) {
    animTime_ = 0;
    changeMenu();
    animTime_ = kAnimSeconds;
  }
  setupTaskEffects();
  // A TASK_EFF posted during this call reaches the listener before the effects exist, so onTaskEff
  // stores it and the delayed step in setupTaskEffects replays it.
  if (TaskM) TaskM->effTest();
  firstEntry_ = false;
}

void UIMainMenuController::onExit() {
  removeListeners();
  if (auto* root = uiWidget()) root->stopAction(unlockTimer_);
  unlockTimer_ = {};
  // From here on, touch and slide callbacks of the buttons that look up their bar through the
  // controller get null and stop.
  vertical_.reset();
  horizontal_.reset();
}

void UIMainMenuController::onResume() {
  // Screens outside the city keep the fold state they had.
  if (fromMainCity_) setOpenState();
}

void UIMainMenuController::addListeners() {
  auto* wrapper = uiC();
  if (!ObjNotificationM || !wrapper) return;
  // The address tells apart two controllers whose wrappers share a name. The finished key is
  // stored, so removeListeners can use it without asking the wrapper again.
  listenerKey_ = wrapper->getName() + "." + std::to_string(reinterpret_cast<uintptr_t>(this));
  std::weak_ptr<UIMainMenuController> self = weakOf(*this);
  auto on = [&](std::string_view event, std::function<void(UIMainMenuController&, const EventData*)> fn) {
    ObjNotificationM->addEventListener(
        event,
        [self, fn](EventData* payload) {
          // Locking keeps the controller alive until the handler returns, even if the handler
          // leads to its removal.
          if (auto me = self.lock()) fn(*me, payload);
        },
        ListenerKey(listenerKey_));
  };
  on(BOX_MARKER_SHOW, [](UIMainMenuController& me, const EventData*) {
    me.checkBoxMarker();
    me.checkMarkerShowHide();
  });
  on(FRIEND_MARKER_SHOW, [](UIMainMenuController& me, const EventData*) {
    me.setFriendMarker(false);
    me.checkMarkerShowHide();
  });
  on(NOTICE_VISIBLE, [](UIMainMenuController& me, const EventData* p) {
    if (!p || !p->is_object()) return;
    auto tag = platform::readInt(*p, "tag", INT32_MIN, INT32_MAX, "menu bars NOTICE_VISIBLE");
    // A tag that is absent, unreadable or other than 0 and 1 leaves the marker as it was.
    if (!tag.present() || (*tag.value != 0 && *tag.value != 1)) return;
    me.heroMarker_ = *tag.value == 1;
    me.checkMarkerShowHide();
  });
  on(CHECK_AWAKEN_ENABLED, [](UIMainMenuController& me, const EventData*) {
    if (me.vertical_) me.vertical_->checkIsNeedToRebulidMenuButton();
  });
  on(TASK_EFF, [](UIMainMenuController& me, const EventData* p) {
    if (!p || !p->is_object()) return;
    auto type = platform::readInt(*p, "effType", 1, 3, "menu bars TASK_EFF");
    auto show = platform::readBool(*p, "isShow", "menu bars TASK_EFF");
    // Both fields must be readable; a payload with only one of them changes nothing.
    if (type.present() && show.present()) me.onTaskEff(static_cast<int>(*type.value), *show.value);
  });
}

void UIMainMenuController::removeListeners() {
  // The key is empty before registration and after removal, so a second call does nothing. The
  // event list must match the ones registered in addListeners, or a listener stays behind.
  if (!ObjNotificationM || listenerKey_.empty()) return;
  for (auto event : {BOX_MARKER_SHOW, FRIEND_MARKER_SHOW, NOTICE_VISIBLE, CHECK_AWAKEN_ENABLED, TASK_EFF})
    ObjNotificationM->removeEventListener(event, ListenerKey(listenerKey_));
  listenerKey_.clear();
}

void UIMainMenuController::buildToggle() {
  auto* stone = toggle();
  if (!stone) {
    logError("menu bars: the layout has no toggle");
    return;
  }
  // The toggle's red dot stands over the toggle, above the bars.
  dotHolder_ = make<Node>();
  dotHolder_->setName("toggleDotHolder");
  dotHolder_->setPosition(stone->getPosition());
  if (auto* parent = stone->getParent()) parent->addChild(dotHolder_, kTop);
  stone->setTouchEnabled(true);
  std::weak_ptr<UIMainMenuController> self = weakOf(*this);
  // One handler serves the finger and the guide, so both obey the same lock. It returns the new
  // state: true if the tap unfolded the bars, false if it folded them or was ignored.
  auto handler = [self](TouchEventType phase) -> bool {
    auto me = self.lock();
    if (!me || phase != TouchEventType::Ended) return false;
    // A guided tap reaches the toggle while it is locked too; it waits as a finger does.
    if (!me->toggleUnlocked()) return false;
    if (Audio) Audio->playSound(me->open_ ? kOpenSound : kCloseSound, me.get());
    me->changeMenu();
    return me->open_;
  };
  stone->addTouchEventListener(
      [handler](ui::Widget&, TouchEventType phase, std::optional<int>) { return handler(phase); });
  if (GuideM)
    GuideM->regGuidNodeClickEvent(stone->shared_from_this(), kToggleName,
                                  [handler](Node&, TouchEventType phase, int) { return handler(phase); });
}

void UIMainMenuController::buildTask() {
  auto* task = taskButton();
  if (!task) {
    logError("menu bars: the layout has no task button");
    return;
  }
  {
    // The caption is the button's own, so a screen that takes the button away
    // leaves no caption standing alone.
    auto caption = MyLabel::newOutline(getLangTxt("任 务"), kTaskCaptionSize, Color3B::white());
    caption->setName("taskCaption");
    caption->setAnchorPoint({0.5f, 0.5f});
    const Size s = task->getContentSize();
    const Vec2 at = task->getPosition(), anchor = task->getAnchorPoint();
    // The constants are in the coordinates of the button's parent, while a child is placed from
    // the button's lower left corner. For an unscaled 80 x 80 button at (50, 50) with a centred
    // anchor, the caption lands at (45 - 50 + 40, 37 - 50 + 40) = (35, 27).
    caption->setPosition(kTaskCaptionX - at.x + anchor.x * s.width, kTaskCaptionY - at.y + anchor.y * s.height);
    task->addChild(caption, kTop);
  }
  task->setTouchEnabled(true);
  // Posts on release, yet returns true for the other phases too.
  auto post = [](TouchEventType phase) {
    if (phase == TouchEventType::Ended && ObjNotificationM)
      ObjNotificationM->postEvent(Menu::kMenuEvent, EventData{{"name", kTaskName}});
    return true;
  };
  task->addTouchEventListener([post](ui::Widget&, TouchEventType phase, std::optional<int>) { return post(phase); });
  if (GuideM)
    GuideM->regGuidNodeClickEvent(task->shared_from_this(), kTaskName,
                                  [post](Node&, TouchEventType phase, int) { return post(phase); });
}

void UIMainMenuController::buildBars() {
  auto* host = widget("baseMenu");
  if (!host) {
    logError("menu bars: the layout has no bar host");
    return;
  }
  auto self = std::static_pointer_cast<UIMainMenuController>(shared_from_this());
  auto place = [&](const char* name) {
    auto node = make<Node>();
    node->setName(name);
    node->setPosition(kBarX, kBarY);
    host->addChild(node, 1);
    return node;
  };
  auto vHost = place("verticalBar");
  auto hHost = place("horizontalBar");
  // The bar is stored in its member before buildFor runs, since button callbacks find it through
  // the controller.
  vertical_ = std::make_unique<menuVertical>(self);
  vertical_->buildFor(*vHost, widget("menu_bg"));
  horizontal_ = std::make_unique<menuHorizontal>(self);
  horizontal_->buildFor(*hHost, widget("menu_1_bg"));
  // Dots are children of the buttons, so both bars must be built before the flags are applied.
  initMarkers();
  // Matches the initial open_ = true; outside the city the fold at the end of entry turns it back
  // to 0.
  if (auto* stone = toggle()) stone->setRotation(kOpenAngle);
}

void UIMainMenuController::initMarkers() {
  // Without a hero model the marker starts off, and NOTICE_VISIBLE can still change it later.
  heroMarker_ = HeroM && HeroM->useNewGoods();
  setFriendMarker(true);
  checkBoxMarker();
  checkMarkerShowHide();
}

void UIMainMenuController::setFriendMarker(bool atEntry) {
  if (!friendM) {
    friendMarker_ = false;
    return;
  }
  const bool requests = friendM->getReqNum() > 0;
  const bool gifts = friendM->getFriSendVitCanAcpNum() > 0;
  // At entry a waiting gift counts even when today's accepts are used up;
  // the next change of the friend data applies the limit.
  friendMarker_ = requests || (gifts && (atEntry || friendM->getAcceptNum() < friendM->getAcceptLimit()));
}

// The flag flips first, so whatever is called below already sees the new state. Running actions
// are stopped before new ones start, or an unfinished turn would fight the next one.
void UIMainMenuController::changeMenu() {
  open_ = !open_;
  if (fromMainCity_ && MenuM) MenuM->show(open_);
  lockToggle();
  auto* stone = toggle();
  auto* board = widget("Image_board");
  if (open_) {
    if (stone) stone->stopAllActions();
    if (auto* strip = widget("menu_bg")) strip->stopAllActions();
    if (board) {
      board->stopAllActions();
      board->runAction(ScaleTo::create(kAnimSeconds, kBoardScale));
    }
    if (vertical_) vertical_->openMenu();
    if (horizontal_) horizontal_->openMenu();
    if (stone)
      stone->runAction(
          Spawn::create(RotateTo::create(kAnimSeconds, kOpenAngle), ScaleTo::create(kAnimSeconds, kOpenToggleScale)));
    // While the bars are unfolded the buttons show their own dots, so the toggle's dot would be
    // redundant.
    hideMarker();
    if (!fromMainCity_)
      if (auto* m = mask()) m->setTouchEnabled(true);
  } else {
    if (board) board->stopAllActions();
    if (stone) {
      stone->stopAllActions();
      if (animTime_ <= 0) stone->setRotation(0);
      else stone->runAction(RotateTo::create(animTime_, 0));
    }
    // A bar that carries a dot shows the toggle's dot again from its closeMenu, so this branch
    // does not do it.
    if (vertical_) vertical_->closeMenu();
    if (horizontal_) horizontal_->closeMenu();
    if (auto* m = mask()) m->setTouchEnabled(false);
  }
}

void UIMainMenuController::lockToggle() {
  auto* stone = toggle();
  auto* root = uiWidget();
  // Returns before disabling the toggle when there is no layout to run the timer on, as nothing
  // would enable it again.
  if (!stone || !root) return;
  stone->setTouchEnabled(false);
  // Drops the timer of an earlier change, which would otherwise unlock the toggle in the middle of
  // this one. The new one runs for 0.2 + 0.1 = 0.3 s, or 0.1 s during the entry fold.
  root->stopAction(unlockTimer_);
  std::weak_ptr<UIMainMenuController> self = weakOf(*this);
  // On the layout, not the toggle: opening stops the toggle's own actions.
  unlockTimer_ = root->runAction(Sequence::create(DelayTime::create(animTime_ + kUnlockExtra), CallFunc::create([self] {
    auto me = self.lock();
    if (!me) return;
    me->unlockTimer_ = {};
    if (auto* t = me->toggle()) t->setTouchEnabled(true);
  })));
}

void UIMainMenuController::setOpenState() {
  // Set rather than flipped, so calling this on open bars is harmless to the state. Stopping the
  // toggle's actions leaves the unlock timer running, because that one lives on the layout.
  open_ = true;
  if (auto* stone = toggle()) {
    stone->stopAllActions();
    stone->setRotation(kOpenAngle);
  }
  if (auto* strip = widget("menu_bg")) strip->stopAllActions();
  if (vertical_) vertical_->setOpenState();
  if (horizontal_) horizontal_->setOpenState();
  hideMarker();
}

void UIMainMenuController::setTaskEnabled(bool on) {
  if (auto* corner = widget("taskMenu")) corner->setEnabled(on);
  if (auto* task = taskButton()) task->setEnabled(on);
}

void UIMainMenuController::clickMenu(ui::Widget& widget, TouchEventType phase) {
  if (phase != TouchEventType::Ended || !ObjNotificationM) return;
  ObjNotificationM->postEvent(Menu::kMenuEvent, EventData{{"name", widget.getName()}});
}

void UIMainMenuController::afterBarTap() {
  // The open_ test matters because changeMenu would unfold bars that something else had already
  // closed during the tap.
  if (!fromMainCity_ && open_) changeMenu();
}

bool UIMainMenuController::markerForBox() {
  const Bag* bag = BagM.tryGet();
  if (!bag) return false;
  const auto& kinds = props::goodskindprop();
  // An entry whose count has dropped to 0 can still be in the list, so the count is tested as well
  // as the kind. Without a bag the answer is false.
  for (const auto& [id, entry] : bag->getConsLst().entries)
    if (entry.num > 0 && kinds.inKind(BOX_KIND_ID, id)) return true;
  return false;
}

void UIMainMenuController::checkBoxMarker() {
  boxMarker_ = markerForBox();
  if (ObjNotificationM) ObjNotificationM->postEvent(ON_BAG_BOX_STATE_CHANGE, EventData{{"markerForBox", boxMarker_}});
}

void UIMainMenuController::postBoxState() { checkBoxMarker(); }

void UIMainMenuController::checkMarkerShowHide() {
  // Safe to repeat: a bar ignores a dot it already has and the removal of one it lacks. A bar that
  // is not built is skipped.
  auto apply = [](menuBar* bar, const char* key, bool on) {
    if (!bar) return;
    if (on) bar->setMarker(key);
    else bar->hideMarker(key);
  };
  apply(vertical_.get(), "Fendohero", heroMarker_);
  apply(vertical_.get(), "Fendobag", boxMarker_);
  apply(horizontal_.get(), "Fendofriend", friendMarker_);
  // The button dots follow their flags in either fold state; the toggle's dot also needs the bars
  // closed. A box in the bag with open bars therefore marks the bag button alone.
  if ((heroMarker_ || boxMarker_ || friendMarker_) && !open_) showMarker();
  else hideMarker();
}

void UIMainMenuController::setToggleDot(bool shown) {
  // The dot is made on first show, so hiding it before then has nothing to do. Without a holder,
  // as when the layout has no toggle, it is not made at all.
  if (!shown && !toggleDot_) return;
  if (!toggleDot_ && dotHolder_) {
    auto dot = ui::ImageView::create(menuBar::kMarker);
    dot->setName("toggleDot");
    dot->setScale(menuBar::kMarkerScale);
    dot->setPosition(menuBar::kMarkerOffset, menuBar::kMarkerOffset);
    dotHolder_->addChild(dot);
    toggleDot_ = dot;
  }
  if (toggleDot_) toggleDot_->setVisible(shown);
}

void UIMainMenuController::showMarker() { setToggleDot(true); }
void UIMainMenuController::hideMarker() { setToggleDot(false); }

void UIMainMenuController::setupTaskEffects() {
  auto* root = uiWidget();
  if (!root) return;
  std::weak_ptr<UIMainMenuController> self = weakOf(*this);
  // One frame later, so that opening the bars does not wait for the effect files.
  root->runAction(Sequence::create(DelayTime::create(0), CallFunc::create([self] {
    auto me = self.lock();
    auto* task = me ? me->taskButton() : nullptr;
    // Without a task button the effects are not made, and later task states just stay in
    // pendingEff_.
    if (!task) return;
    const Size s = task->getContentSize();
    // The glow hangs in a node of its own, so that its turning can be paused apart from its
    // animation and does not rotate the button.
    auto turner = make<Node>();
    turner->setName("taskGlowTurn");
    turner->setPosition(s.width / 2, s.height / 2);
    task->addChild(turner, -1);
    me->glow_ = MyArm::newArm(kTaskEffect, kTaskEffectDir, true);
    me->glow_->setName("taskGlow");
    me->glow_->setScale(kGlowScale);
    me->glow_->play("tab_1_1", kForGood);
    // Started and then held hidden, ready for onTaskEff to resume it.
    me->glow_->pauseAndHide();
    turner->addChild(me->glow_);
    // 45 degrees in 0.5 s makes a full turn in 4 s. The pause below holds the turning until a type
    // 3 state asks for it.
    turner->runAction(RepeatForever::create(RotateBy::create(kGlowStepSeconds, kGlowStep)));
    turner->pause();
    me->glowTurner_ = turner;
    me->claim_ = MyArm::newArm(kTaskEffect, kTaskEffectDir, true);
    me->claim_->setName("taskClaim");
    me->claim_->setScale(kClaimScale);
    me->claim_->setPosition(s.width / 2, s.height / 2);
    me->claim_->play("tab_1_3", kForGood);
    me->claim_->pauseAndHide();
    task->addChild(me->claim_, 1);
    // What the task model posted before the effects existed.
    for (int type = 1; type <= 3; ++type)
      if (auto pending = me->pendingEff_[type - 1]) me->onTaskEff(type, *pending);
  })));
}

void UIMainMenuController::onTaskEff(int type, bool show) {
  if (type < 1 || type > 3) return;
  // A later state of the same type replaces the stored one, so the replay applies the latest.
  if (!glow_ || !claim_) {
    pendingEff_[type - 1] = show;
    return;
  }
  auto effect = [](MyArm& arm, bool on) {
    if (on) arm.resumeAndShow();
    else arm.pauseAndHide();
  };
  auto turner = glowTurner_.lock();
  // Type 1 shows or hides the glow and type 2 the claim effect. Type 3 shows the glow and sets it
  // turning; switching it off stops the turning but leaves the glow visible until type 1 hides it.
  switch (type) {
    case 1:
      effect(*glow_, show);
      break;
    case 2:
      effect(*claim_, show);
      break;
    case 3:
      if (show) {
        glow_->resumeAndShow();
        if (turner) turner->resume();
      } else if (turner) {
        turner->pause();
      }
      break;
    default:
      break;
  }
}

}  // namespace orv::app
