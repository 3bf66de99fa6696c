/*
 * Builds the arena screen on its layout and handles its entering, leaving and controls. On
 * entering it makes the widgets, registers for events and server messages, and then asks the
 * server for the arena; the reply goes into the arena model, from which the screen redraws.
 * Handlers hold the screen weakly and do nothing once it is gone. Leaving stops the timers and
 * takes back the registrations. The arrows' state is shared between the refresh wait, the
 * first-rank flag and the sub-panel overlay.
 */
#include "app/uitab/arena/UIArena.h"

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/battle/net/BRequests.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/ArenaEvents.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/events/PlayerEvents.h"
#include "app/guide/GuideM.h"
#include "app/models/DyStatM.h"
#include "app/models/arena/ArenaExitListener.h"
#include "app/network/MsgID.h"
#include "app/uitab/arena/myArena/challengeEnemyInfo.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "base/Log.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Tweens.h"

namespace orv::app {

using namespace engine;
using ui::TouchEventType;

namespace {

// Language keys indexed by the value of ArenaSubKind, so their order must stay Record, Rank,
// Rules.
const char* const kArenaSubTitles[kArenaSubKinds] = {"竞技场战讯", "竞技场排行", "竞技场规则"};

}  // namespace

// Each instance gets its own listener key from a running count ("UIArena#1", "UIArena#2"), so
// removing one screen's listeners by key leaves those of another instance alone.
UIArena::UIArena() {
  static uint64_t screens = 0;
  listenerKey_ = "UIArena#" + std::to_string(++screens);
}

UIArena::~UIArena() = default;

// Needs the screen to be owned by a shared_ptr already, so it cannot be used in the constructor.
std::weak_ptr<UIArena> UIArena::weakSelf() { return std::static_pointer_cast<UIArena>(shared_from_this()); }

ui::Widget* UIArena::widget(const char* name) const {
  auto* root = uiWidget();
  return root ? root->seekByNameAs<ui::Widget>(name) : nullptr;
}

ui::Button* UIArena::buyButton() const { return dynamic_cast<ui::Button*>(widget("Button_buy")); }

Node* UIArena::playersArea() const { return widget("Panel_players"); }

// Clones the template so that the layout's own copy stays unused and can serve for every further
// card.
ui::WidgetPtr UIArena::getFightPlayerMode() const {
  auto* mode = widget("Panel_player_mode");
  if (!mode) return nullptr;
  return std::dynamic_pointer_cast<ui::Widget>(mode->clone());
}

// The order matters: the widgets must exist before handlers can redraw them, and the handlers must
// be registered before the request whose reply they take. Clearing closing_ lets close() work
// again on a screen that is entered anew.
void UIArena::onEnter() {
  closing_ = false;
  playSound("panel_1_open.mp3");
  syncLoadResMenuChat(*this, false, MenuBarOptions{}, true, [](UIController& screen) {
    if (auto menu = screen.uiMainMenu.lock())
      if (auto* bars = dynamic_cast<UIMainMenuController*>(menu->getControler())) bars->setTaskEnabled(false);
  });
  build();
  listen();
  listenNetWork();
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_OPENARENA_REQ, nlohmann::json{{"Ext", 0}});
  // One pulse is a fade in and a fade out of a second each, so it repeats every two seconds. It
  // changes opacity only; whether an arrow is visible or touchable is set elsewhere.
  for (auto* a : {left_, right_})
    if (a)
      a->runAction(
          RepeatForever::create(Sequence::create(FadeIn::create(kPulseSeconds), FadeOut::create(kPulseSeconds))));
}

void UIArena::build() {
  auto* root = uiWidget();
  if (!root) return;
  // The widgets keep these callbacks and the screen keeps the widgets, so a strong pointer here
  // would form a cycle that never frees the screen.
  std::weak_ptr<UIArena> self = weakSelf();
  back_ = PanelBackButton::create(root, [self](ui::Widget&, TouchEventType) {
    if (auto me = self.lock()) me->close();
  });
  buildButtons();
  buildLabels();
  overlay_ = ArenaSubOverlay::create(root->getContentSize(), [self] {
    if (auto me = self.lock()) me->closeSubScreen();
  });
  root->addChild(overlay_, kOverlayZ);
  enemyInfo_ = myArena::challengeEnemyInfo::create(std::static_pointer_cast<UIArena>(shared_from_this()));
}

void UIArena::buildButtons() {
  std::weak_ptr<UIArena> self = weakSelf();
  // Looks a button up, titles it and binds its release. A null title keeps the layout's own, a
  // null fn binds nothing, and a missing button is logged and skipped so the rest of the screen
  // still works.
  auto button = [&](const char* name, const char* title, void (UIArena::*fn)()) -> ui::Button* {
    auto* b = dynamic_cast<ui::Button*>(widget(name));
    if (!b) {
      logError("UIArena: the arena layout lacks %s", name);
      return nullptr;
    }
    if (title) b->setTitleText(getLangTxt(title));
    if (!fn) return b;
    b->addTouchEventListener([self, fn](ui::Widget&, TouchEventType t) {
      if (t != TouchEventType::Ended) return;
      if (auto me = self.lock()) ((*me).*fn)();
    });
    return b;
  };
  button("Button_exchange", "兑换", &UIArena::clickShop);
  button("Button_record", "战讯", nullptr);
  button("Button_rank", "排行", nullptr);
  button("Button_rule", nullptr, nullptr);
  button("Button_buy", "购买", &UIArena::clickBuy);
  button("Button_cd_clear", "清除", &UIArena::clickClearCD);
  auto* fmt = button("Button_fmt", "防守布阵", &UIArena::clickDefence);
  // The three sub-screen buttons open their panel.
  const std::pair<const char*, ArenaSubKind> subs[] = {{"Button_record", ArenaSubKind::Record},
                                                       {"Button_rank", ArenaSubKind::Rank},
                                                       {"Button_rule", ArenaSubKind::Rules}};
  // Buttons missing from the layout were logged by the helper above, so they are passed over
  // silently here. The capture copies kind under its own name because C++17 does not let a lambda
  // capture a structured binding directly.
  for (const auto& [name, kind] : subs)
    if (auto* b = dynamic_cast<ui::Button*>(widget(name)))
      b->addTouchEventListener([self, kind = kind](ui::Widget&, TouchEventType t) {
        if (t != TouchEventType::Ended) return;
        if (auto me = self.lock()) me->openSubScreen(kind);
      });
  // The leaderboard button shows only if its module is known to be open; without the model or an
  // answer it stays hidden.
  if (auto* rank = widget("Button_rank"))
    rank->setVisible(DyStatM && DyStatM->getModelIsOpen(kRankModuleFlag).value_or(false));
  // The tutorial can press the same button through its own node name. The callback returns true
  // only when a release has really opened the line-up.
  if (fmt && GuideM)
    GuideM->regGuidNodeClickEvent(fmt->ptr(), kDefenceTutorialNode, [self](Node&, TouchEventType t, int) {
      auto me = self.lock();
      if (!me || t != TouchEventType::Ended) return false;
      me->clickDefence();
      return true;
    });

  left_ = dynamic_cast<ui::ImageView*>(widget("Image_left_icon"));
  right_ = dynamic_cast<ui::ImageView*>(widget("Image_right_icon"));
  for (auto* a : {left_, right_}) {
    if (!a) continue;
    a->addTouchEventListener([self](ui::Widget&, TouchEventType t) {
      if (t != TouchEventType::Ended) return;
      if (auto me = self.lock()) me->refreshChallengers();
    });
  }
  // The arrows stay locked until the refresh wait started by a full refresh has run out.
  setArrowsTouchable(false);
  cdStrip_ = widget("Panel_cd");
  if (cdStrip_) cdStrip_->setVisible(false);
  rankOne_ = widget("Image_rank_one");
  if (rankOne_) rankOne_->setVisible(false);
}

// Returns a label even when the panel is missing; it then has no parent and is not drawn, but
// callers can set its text without a check.
std::shared_ptr<ui::Text> UIArena::labelIn(const char* panel, float size, Color3B color) {
  auto* host = widget(panel);
  auto t = MyLabel::newOutline("", size, color);
  t->setAnchorPoint({0, 0.5f});
  if (host) {
    t->setPosition(0, host->getContentSize().height / 2);
    // A longer figure or translation is drawn smaller rather than into the
    // strip beside it.
    t->setFitWidth(host->getContentSize().width);
    host->addChild(t, 2);
  }
  return t;
}

void UIArena::buildLabels() {
  const Color3B white{255, 255, 255}, gold{255, 214, 90}, red{255, 90, 70};
  chlgNum_ = labelIn("Panel_chlg_num", 22, white);
  cd_ = labelIn("Panel_cd_label", 22, red);
  power_ = labelIn("Panel_power", 22, gold);
  rankTitle_ = labelIn("Panel_my_rank", 24, white);
  rankTitle_->setString(getLangTxt("我的排名") + getLangTxt("："));
  rank_ = ui::TextBMFont::create("", kRankFont);
  rank_->setAnchorPoint({0, 0.5f});
  if (auto* host = widget("Panel_my_rank")) {
    // The figure starts where the title's text ends, so the title must be filled in first: a title
    // 120 wide puts the figure at x = 120.
    rank_->setPosition(rankTitle_->getContentSize().width, host->getContentSize().height / 2);
    host->addChild(rank_, 2);
  }
  showChlgNum(false);
  showDefence();
}

// Without the notifier or a root widget nothing is registered and listening_ stays false, so
// onExit has no events to remove. An event added here must also be added to the list in onExit.
void UIArena::listen() {
  if (!ObjNotificationM || !uiWidget()) return;
  std::weak_ptr<UIArena> self = weakSelf();
  auto on = [&](std::string_view name, std::function<void(UIArena&, EventData*)> fn) {
    ObjNotificationM->addEventListener(
        name,
        [self, fn](EventData* p) {
          if (auto me = self.lock()) fn(*me, p);
        },
        ListenerKey(listenerKey_), uiWidget());
  };
  on(ARENA_CHALLENGER, [](UIArena& me, EventData* p) { me.onChooseChallenger(p); });
  on(kAttackFight, [](UIArena& me, EventData* p) { me.onAttackFight(p); });
  on(ARENA_FMT_CHANGE, [](UIArena& me, EventData*) { me.showDefence(); });
  on(ARENA_BATTLE_SETTLE, [](UIArena& me, EventData*) { me.onBattleSettle(); });
  on(BATTLE_SUCCESS, [](UIArena& me, EventData*) { me.onBattleSuccess(); });
  on(PLAYER_LEVEL_UP, [](UIArena& me, EventData*) { me.onLevelUp(); });
  // The quit fight's notice: this screen takes it over from the settlement.
  exitListener_ = std::make_unique<ArenaExitListener>([self] {
    if (auto me = self.lock()) me->onQuitSettled();
  });
  listening_ = true;
}

// Only the reply to opening the arena is registered to take errors, because onOpenReply reads the
// error code itself and closes the screen after a refusal.
void UIArena::listenNetWork() {
  auto* ui = uiC();
  if (!NetworkM || !ui) return;
  std::weak_ptr<UIArena> self = weakSelf();
  auto on = [&](int id, void (UIArena::*fn)(const nlohmann::json&), bool takesErrors) {
    NetworkM->registerMsg(
        id,
        [self, fn](int32_t, uint32_t, int32_t, MsgData& d) {
          if (auto me = self.lock()) ((*me).*fn)(d);
        },
        ui, takesErrors);
  };
  on(MsgID::msgid_P_OPENARENA_ACK, &UIArena::onOpenReply, true);
  on(MsgID::msgid_P_REFRESHCHLGERS_ACK, &UIArena::onRefreshReply, false);
  on(MsgID::msgid_P_BUY_CHLG_ACK, &UIArena::onBuyReply, false);
}

// Undoes what onEnter started. The timers are stopped first, then the cards, the events, the quit
// listener and the server messages are let go; the lists of events and ids have to keep up with
// listen() and listenNetWork().
void UIArena::onExit() {
  if (auto* rank = subScreen(ArenaSubKind::Rank)) rank->onExit();
  if (auto* root = uiWidget()) root->unscheduleAllCallbacks();
  if (enemyInfo_) enemyInfo_->onExit();
  if (listening_ && ObjNotificationM)
    for (std::string_view e : {ARENA_CHALLENGER, std::string_view(kAttackFight), ARENA_FMT_CHANGE, ARENA_BATTLE_SETTLE,
                               BATTLE_SUCCESS, PLAYER_LEVEL_UP})
      ObjNotificationM->removeEventListener(e, ListenerKey(listenerKey_));
  listening_ = false;
  exitListener_.reset();
  if (auto* ui = uiC(); ui && NetworkM)
    for (int id : {MsgID::msgid_P_OPENARENA_ACK, MsgID::msgid_P_ARENABTOVER_NTF, MsgID::msgid_P_REFRESHCHLGERS_ACK,
                   MsgID::msgid_P_BUY_CHLG_ACK})
      NetworkM->unregisterMsg(id, ui);
}

// The line-up may have been changed on a screen that covered this one.
void UIArena::onResume() { showDefence(); }

// Runs once per entering: the flag makes a second press, or a late confirmation of a refusal, do
// nothing.
void UIArena::close() {
  if (closing_) return;
  closing_ = true;
  if (auto* ui = uiC(); ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
}

void UIArena::playSound(const char* file) {
  if (Audio) Audio->playSound(std::string(kSoundDir) + file, this);
}

// ---- the controls ----

void UIArena::clickShop() {
  // The router logs until a shop screen of this kind exists.
  if (MenuM) MenuM->clickAreaShop(SHOP_ARENA);
}

void UIArena::clickDefence() {
  if (MenuM) MenuM->lineup(LINEUP_TYPE_WAR);
}

// Tests the arrows' touch state here as well, so direct callers are held to the same wait as a
// tap. The next wait starts when the reply runs fullRefresh.
void UIArena::refreshChallengers() {
  if (IsNoOne || !arrowsTouchable()) return;
  playSound("panel_2_open.mp3");
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_REFRESHCHLGERS_REQ, nlohmann::json{{"Ext", 0}});
}

void UIArena::openSubScreen(ArenaSubKind kind) {
  if (!overlay_) return;
  const auto k = static_cast<size_t>(kind);
  auto& hooks = arenaScreenHooks();
  // The sub-screen is built on its first opening and kept for later ones. Without a hook the slot
  // stays empty and the next opening tries again.
  if (!subScreens_[k] && hooks.makeSubScreen) subScreens_[k] = hooks.makeSubScreen(kind, *this);
  if (subScreens_[k]) subScreens_[k]->sendMsg();
  overlay_->open(kind, getLangTxt(kArenaSubTitles[k]));
  shownSub_ = kind;
  setArrowsShown(false);
  // The leaderboard's list is emptied at every opening, whichever panel is shown; nothing happens
  // if it was never built.
  if (auto* rank = subScreen(ArenaSubKind::Rank)) rank->onExit();
  playSound("panel_1_open.mp3");
}

// Does nothing, not even the sound, unless the overlay is open.
void UIArena::closeSubScreen() {
  if (!overlay_ || !overlay_->isOpen()) return;
  if (Audio) Audio->playEffByKey("bd_box_close", this);
  overlay_->close();
  shownSub_.reset();
  // The first-ranked player gets no arrows back. For others they return visible, but stay locked
  // while the refresh wait is still running.
  setArrowsShown(!IsNoOne);
}

}  // namespace orv::app
