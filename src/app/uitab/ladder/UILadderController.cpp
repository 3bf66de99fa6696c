/*
 * Runs a four-tab hall that works in one of two modes, picked by model_ at construction. onEnter
 * builds the frame and panels, makes the first tab's sub-screen and sends the opening request. The
 * reply handler passes the answer to the model, refreshes the first tab, makes the detail card and
 * rules screen, and ends in btnEvent, which turns tabsActive_ on. From then on chooseTab switches
 * panels and makes the remaining sub-screens on demand. Callbacks given to the network, bus,
 * scheduler and buttons hold the hall weakly, and onExit takes back the listeners and the pending
 * timer.
 */
#include "app/uitab/ladder/UILadderController.h"

#include <climits>

#include <nlohmann/json.hpp>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/battle/net/BRequests.h"
#include "app/common/LangM.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/ArenaEvents.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/events/LadderEvents.h"
#include "app/common/events/PlayerEvents.h"
#include "app/models/Player.h"
#include "app/models/arena/ArenaM.h"
#include "app/models/ladder/ladderM.h"
#include "app/network/MsgID.h"
#include "app/uitab/arena/ArenaSubPanels.h"
#include "app/uitab/arena/arenaMainScreen.h"
#include "app/uitab/arena/arenaRankScreen.h"
#include "app/uitab/arena/arenaRecordScreen.h"
#include "app/uitab/arena/arenaRuleScreen.h"
#include "app/uitab/arena/winWithRankUp.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/actorIcon/fmtIcon.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/text/LayoutTexts.h"
#include "app/uitab/ladder/history/ladderHistoryScreen.h"
#include "app/uitab/ladder/ladderMainScreen.h"
#include "app/uitab/ladder/ladderRecordScreen.h"
#include "app/uitab/ladder/ladderRulesScreen.h"
#include "app/uitab/ladder/playerDetail.h"
#include "app/uitab/maincity/services/MainCityInvitation.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "base/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/LayoutLoader.h"

namespace orv::app {

using namespace engine;
using ui::TouchEventType;

namespace {

// Row 0 belongs to the ladder and row 1 to the arena; panelChange picks the row and passes each
// text through getLangTxt before it reaches a label.
constexpr const char* kTabTexts[2][UILadderController::kTabs] = {
    {"战场大厅", "历届榜单", "对战记录", "规则说明"},
    {"竞技大厅", "排行榜", "对战记录", "规则说明"},
};
// White marks an idle tab, yellow the chosen one or one being pressed.
constexpr Color4B kLabelWhite{255, 255, 255, 255};
constexpr Color4B kLabelYellow{255, 247, 2, 255};
// The history screen's listener, which the hall removes at its exit.
constexpr const char* kHistoryKey = "ladder_history";

// A panel shown and active, or hidden and inactive.
void setPanelActive(ui::Widget& panel, bool on) {
  panel.setVisible(on);
  panel.setEnabled(on);
  panel.setTouchEnabled(on);
}

// 0 when the reply carries no code; an unreadable one counts as a refusal.
int64_t replyCode(const nlohmann::json& reply) {
  // Callers treat any result but 0 as a refusal. {} gives 0, {"ErrCode": 7} gives 7, and
  // {"ErrCode": "7"} or a reply that is no object gives -1.
  if (!reply.is_object()) return -1;
  auto it = reply.find("ErrCode");
  if (it == reply.end()) return 0;
  return it->is_number_integer() ? it->get<int64_t>() : -1;
}

}  // namespace

// The ladder battle log asks for its screen wrapper and its panel in its own
// terms; this hands it the hall's.
class UILadderController::RecordOwner : public RecordPanelOwner {
 public:
  // Keeps a bare reference to the hall, so it must not outlive it; the hall owns it through
  // recordOwner_.
  explicit RecordOwner(UILadderController& hall) : hall_(hall) {}
  MsgOwner* uiC() override { return hall_.uiC(); }
  // The cast works because buildPanels fills slot 2 with a plain Layout in both modes; before
  // buildPanels has run the slot is empty and this returns null.
  ui::Layout* recordPanel() override { return dynamic_cast<ui::Layout*>(hall_.panels_[2].get()); }

 private:
  UILadderController& hall_;
};

// After this model_ is 1 or 2, which lets later code treat "not the ladder" as "the arena".
UILadderController::UILadderController(int model) : model_(model) {
  if (model_ != kLadder && model_ != kArena) {
    logError("UILadderController: model %d is neither the ladder (1) nor the arena (2); the ladder opens", model);
    model_ = kLadder;
  }
}

// Defined here rather than in the header because destroying the unique_ptr to RecordOwner needs
// that class complete, and the header only declares it.
UILadderController::~UILadderController() = default;

// Needs the hall to be owned by a shared_ptr already, so it cannot be used from the constructor.
std::weak_ptr<UILadderController> UILadderController::weakSelf() {
  return std::static_pointer_cast<UILadderController>(shared_from_this());
}

// Tabs count from 1 while the arrays count from 0: index 4 reads slot 3, and 0 or 5 gives null.
ui::Button* UILadderController::tabButton(int index) const {
  return index >= 1 && index <= kTabs ? btn_[static_cast<size_t>(index - 1)] : nullptr;
}

ui::Widget* UILadderController::tabPressed(int index) const {
  return index >= 1 && index <= kTabs ? btnPress_[static_cast<size_t>(index - 1)] : nullptr;
}

std::string UILadderController::tabText(int index) const {
  if (index < 1 || index > kTabs) return {};
  auto* lab = btnLabel_[static_cast<size_t>(index - 1)];
  return lab ? lab->getString() : std::string();
}

// ---- entry ----

void UILadderController::onEnter() {
  // Cleared on entry because closePanel refuses to act while it is set.
  closing_ = false;
  if (Audio) Audio->playSound(kOpenSound, this);
  syncLoadResMenuChat(*this, true, MenuBarOptions{}, true, [](UIController& screen) {
    switchOffTopUpAndSignIn(screen);
    if (auto* hall = dynamic_cast<UILadderController*>(&screen)) hall->setTaskEnabled(false);
  });
  // The order matters: the sub-screen made in resMsg or resArena takes the hall as its owner and
  // can ask for mainPanel(), so the panels must exist by then, and panelChange needs both the
  // labels and the panels.
  listen();
  buildFrame();
  buildPanels();
  if (auto* root = uiWidget()) lookUpLayoutTexts(*root);
  if (model_ == kLadder) {
    resMsg();
  } else {
    // The divider between tabs is shown for the ladder only.
    if (divider_) divider_->setVisible(false);
    resArena();
  }
  panelChange();
}

void UILadderController::setTaskEnabled(bool on) {
  // The main menu is held weakly; if it has gone, or its controller is of another type, the call
  // does nothing.
  if (auto menu = uiMainMenu.lock())
    if (auto* bars = dynamic_cast<UIMainMenuController*>(menu->getControler())) bars->setTaskEnabled(on);
}

void UILadderController::listen() {
  auto* root = uiWidget();
  // Returning here leaves listening_ false, so onExit skips the removals that match these
  // registrations.
  if (!ObjNotificationM || !root) return;
  std::weak_ptr<UILadderController> self = weakSelf();
  // The helper captures by reference but runs only within listen(). The lambda it stores copies
  // the weak pointer and the method pointer, so an event that arrives after the hall's death finds
  // no hall and is dropped.
  auto on = [&](std::string_view name, ListenerKey key, void (UILadderController::*fn)(const EventData*)) {
    ObjNotificationM->addEventListener(
        name,
        [self, fn](EventData* p) {
          if (auto me = self.lock()) ((*me).*fn)(p);
        },
        std::move(key), root);
  };
  on(APP_ENTER_FOREGROUND_EVENT, kForegroundKey, &UILadderController::onForeground);
  on(ARENA_BATTLE_SETTLE, kArenaSettleKey, &UILadderController::onArenaSettle);
  on(BATTLE_SUCCESS, kBattleSuccessKey, &UILadderController::onBattleSuccess);
  on(LADDER_BATTLE_SETTLE, kLadderSettleKey, &UILadderController::onLadderSettle);
  // Keyed by the hall object, not by a fixed string; onExit must build the same key to remove
  // them.
  on(PLAYER_LEVEL_UP, ListenerKey::object(this), &UILadderController::onLevelUp);
  on(FREEPK_BATTLE, ListenerKey::object(this), &UILadderController::onFreePkBattle);
  listening_ = true;
}

void UILadderController::buildFrame() {
  auto* root = uiWidget();
  if (!root) return;
  std::weak_ptr<UILadderController> self = weakSelf();
  // The callback doesn't look at the event type, so it may run more than once per press;
  // closePanel drops the repeats through closing_.
  backBtn_ = PanelBackButton::create(root, [self](ui::Widget&, TouchEventType) {
    if (auto me = self.lock()) me->closePanel();
  });
  divider_ = root->seekByNameAs<ui::Widget>("tab_line_img");
  // Layout names run from 1, array slots from 0: tab_btn_1 lands in slot 0. A missing part is
  // logged and its pointer stays null, which is why later code tests each one before use.
  for (int i = 1; i <= kTabs; ++i) {
    const auto k = static_cast<size_t>(i - 1);
    const std::string n = std::to_string(i);
    btn_[k] = root->seekByNameAs<ui::Button>("tab_btn_" + n);
    btnPress_[k] = root->seekByNameAs<ui::Widget>("tab_press_" + n);
    btnLabel_[k] = root->seekByNameAs<ui::Text>("tab_lab_" + n);
    if (!btn_[k] || !btnPress_[k] || !btnLabel_[k])
      logError("UILadderController: the hall's layout lacks tab %d's button, pressed image or label", i);
  }
}

void UILadderController::buildPanels() {
  auto* root = uiWidget();
  if (!root) return;
  ui::Widget* content = root->seekByNameAs<ui::Widget>("content_panel");
  if (!content) {
    logError("UILadderController: the hall's layout lacks content_panel; the panels go on the screen");
    content = root;
  }
  // Each panel is anchored at its middle and placed at half this size, which centres it: an area
  // of 800 by 500 puts it at (400, 250).
  const Size area = content->getContentSize();
  // The cast to the base widget type lets fromLayout return either this or a loaded layout.
  auto emptyPanel = [] {
    auto p = ui::Layout::create();
    p->setContentSize({kPanelW, kPanelH});
    return std::static_pointer_cast<ui::Widget>(p);
  };
  // Falls back to an empty panel on a failed load, so no slot in panels_ is left null and the loop
  // below can dereference each one.
  auto fromLayout = [&](const char* file) {
    ui::WidgetPtr w = ui::loadLayout(file);
    if (!w) {
      logError("UILadderController: the panel %s did not load; the tab stays empty", file);
      return emptyPanel();
    }
    return w;
  };
  const bool ladder = model_ == kLadder;
  panels_[0] = fromLayout(ladder ? kLadderMainLayout : kArenaMainLayout);
  // Only the ladder has a layout for the second tab; the arena's ranking screen starts from an
  // empty panel.
  panels_[1] = ladder ? fromLayout(kHistoryLayout) : emptyPanel();
  panels_[2] = emptyPanel();
  // Both modes share one rules layout.
  panels_[3] = fromLayout(kRulesLayout);
  for (auto& p : panels_) {
    p->setAnchorPoint({0.5f, 0.5f});
    p->setPosition(area.width / 2, area.height / 2);
    content->addChild(p, 1);
  }
}

// The main screen is made before the network check, so it exists even when no request can be sent.
// The handler locks the weak pointer first, so a reply that comes after the hall's death is
// ignored.
void UILadderController::resMsg() {
  mainScreen_ = std::make_shared<ladderMainScreen>();
  mainScreen_->init(*this);
  auto* ui = uiC();
  if (!NetworkM || !ui) return;
  std::weak_ptr<UILadderController> self = weakSelf();
  NetworkM->sendMsg(MsgID::msgid_P_OPENLADDER_REQ, nlohmann::json{{"Ext", 0}});
  NetworkM->registerMsg(
      MsgID::msgid_P_OPENLADDER_ACK,
      [self](int32_t, uint32_t, int32_t, MsgData& d) {
        if (auto me = self.lock()) me->onLadderReply(d);
      },
      ui, true);
}

// The arena's twin of resMsg: the sub-screen first, then the request and the handler that leads to
// onArenaReply.
void UILadderController::resArena() {
  arenaMain_ = arenaMainScreen::create();
  arenaMain_->init(*this);
  auto* ui = uiC();
  if (!NetworkM || !ui) return;
  std::weak_ptr<UILadderController> self = weakSelf();
  NetworkM->sendMsg(MsgID::msgid_P_OPENARENA_REQ, nlohmann::json{{"Ext", 0}});
  NetworkM->registerMsg(
      MsgID::msgid_P_OPENARENA_ACK,
      [self](int32_t, uint32_t, int32_t, MsgData& d) {
        if (auto me = self.lock()) me->onArenaReply(d);
      },
      ui, true);
}

// Sets the tab texts for the mode and shows tab 1. The tabs have their look from here on, but no
// handlers until btnEvent.
void UILadderController::panelChange() {
  const auto& texts = kTabTexts[model_ == kLadder ? 0 : 1];
  for (int i = 1; i <= kTabs; ++i)
    if (auto* lab = btnLabel_[static_cast<size_t>(i - 1)]) lab->setString(getLangTxt(texts[i - 1]));
  showTab(1);
}

// Changes looks and panels only and sends nothing; requests belong to chooseTab. The chosen tab's
// button stops taking touches, and exactly one panel is left active.
void UILadderController::showTab(int index) {
  chosen_ = index;
  for (int i = 1; i <= kTabs; ++i) {
    const auto k = static_cast<size_t>(i - 1);
    const bool on = i == index;
    if (btn_[k]) btn_[k]->setTouchEnabled(!on);
    if (btnLabel_[k]) btnLabel_[k]->setTextColor(on ? kLabelYellow : kLabelWhite);
    if (btnPress_[k]) btnPress_[k]->setVisible(on);
    if (panels_[k]) setPanelActive(*panels_[k], on);
  }
}

// ---- the opening replies ----

void UILadderController::openRefused(int64_t code) {
  logInfo("UILadderController: the hall's opening was refused (code %lld); the hall closes",
          static_cast<long long>(code));
  std::optional<int> shown;
  // Only a positive code that fits an int is passed to the prompt. The -1 of an unreadable reply,
  // or the 0 left when the model turned the reply down, gives a prompt without a code.
  if (code > 0 && code <= INT32_MAX) shown = static_cast<int>(code);
  std::weak_ptr<UILadderController> self = weakSelf();
  if (NetworkM)
    NetworkM->showReplyError(shown, uiC(), [self] {
      if (auto me = self.lock()) me->closePanel();
    });
}

void UILadderController::onLadderReply(const nlohmann::json& reply) {
  // tabsActive_ doubles as the "already opened" mark: it is false for the first successful reply
  // and true for later ones.
  if (tabsActive_) {
    // A later opening reply (after a duel) only refreshes the record; the
    // model announces it, and a refusal leaves the record as it was.
    if (ladderM) ladderM->init(reply);
    return;
  }
  const int64_t code = replyCode(reply);
  // The order of the tests keeps a refused reply away from the model, as init runs only for code
  // 0. If init itself fails, openRefused gets 0.
  if (code != 0 || !ladderM || !ladderM->init(reply)) {
    openRefused(code);
    return;
  }
  // The model has taken the reply by now; these calls are not handed it, so they must come after
  // init.
  if (mainScreen_) {
    mainScreen_->setAllData();
    mainScreen_->setTimeEvent();
  }
  // The card is made before the tabs open, because the history screen asks for it when the second
  // tab is first chosen.
  makeIntro(1);
  ladderRules_ = std::make_shared<ladderRulesScreen>();
  ladderRules_->init(*this);
  ladderRules_->setAllData();
  // Last, since it sets tabsActive_, after which another reply takes the refresh branch above.
  btnEvent();
}

void UILadderController::onArenaReply(const nlohmann::json& reply) {
  const int64_t code = replyCode(reply);
  if (code != 0 || !arenaM) {
    // Before the opening a refusal closes the hall through the prompt; afterwards it is dropped
    // and the screen keeps its data.
    if (!tabsActive_) openRefused(code);
    return;
  }
  // Unlike the ladder's, later arena replies also pass through here and refresh the first tab
  // directly.
  arenaM->init(reply);
  if (arenaMain_) {
    arenaMain_->setAllData();
    arenaMain_->timeDown(reply);
  }
  // Stops a later reply from making a second card and rules screen and attaching the handlers
  // again.
  if (tabsActive_) return;
  makeIntro(2);
  arenaRules_ = std::make_shared<arenaRuleScreen>();
  arenaRules_->init(*this);
  btnEvent();
}

void UILadderController::makeIntro(int kind) {
  auto layer = panelLayer();
  // Without a layer intro_ stays null, so whoever takes the card must cope with its absence.
  if (!layer) return;
  intro_ = ladderCard::playerDetail::create(kind);
  const Size s = screenSize();
  intro_->setAnchorPoint({0.5f, 0.5f});
  intro_->setPosition(s.width / 2, s.height / 2);
  // Starts tiny and hidden, the same state in which the history screen's closeIntro leaves the
  // card.
  intro_->setScale(0.1f);
  intro_->setVisible(false);
  layer->addChild(intro_, kIntroZ);
}

// ---- the tabs ----

void UILadderController::btnEvent() {
  tabsActive_ = true;
  std::weak_ptr<UILadderController> self = weakSelf();
  for (int i = 1; i <= kTabs; ++i) {
    auto* b = btn_[static_cast<size_t>(i - 1)];
    if (!b) continue;
    // Began colours the label at once. Canceled turns it white again unless the tab is the chosen
    // one. Ended leaves the colours to showTab, which chooseTab calls.
    b->addTouchEventListener([self, i](ui::Widget&, TouchEventType t) {
      auto me = self.lock();
      if (!me) return;
      auto* lab = me->btnLabel_[static_cast<size_t>(i - 1)];
      if (t == TouchEventType::Began && lab) lab->setTextColor(kLabelYellow);
      if (t == TouchEventType::Canceled && lab && me->chosen_ != i) lab->setTextColor(kLabelWhite);
      if (t == TouchEventType::Ended) me->chooseTab(i);
    });
  }
}

void UILadderController::chooseTab(int index) {
  if (!tabsActive_ || index < 1 || index > kTabs || index == chosen_) return;
  if (Audio) Audio->playSound(kTabSound, this);
  // The panel is switched before the request goes out, so the tap shows at once and the data
  // follows with the reply.
  showTab(index);
  const bool ladder = model_ == kLadder;
  // Tabs 1 and 4 need nothing more, as their sub-screens were made by the opening; tabs 2 and 3
  // make theirs once, keep it, and ask again on each choice.
  if (index == 2) {
    if (ladder) {
      if (!historyScreen_) {
        historyScreen_ = std::make_shared<ladderHistoryScreen>();
        historyScreen_->init(*this);
      }
      historyScreen_->sendMsg();
    } else {
      if (!rankScreen_) {
        rankScreen_ = std::make_shared<arenaRankScreen>();
        rankScreen_->init(*this);
      }
      rankScreen_->sendMsg();
    }
  } else if (index == 3) {
    if (ladder) {
      if (!ladderRecord_) {
        // Must exist before init, which receives a reference to it.
        recordOwner_ = std::make_unique<RecordOwner>(*this);
        ladderRecord_ = std::make_shared<ladderRecordScreen>();
        ladderRecord_->init(*recordOwner_);
      }
      ladderRecord_->sendMsg();
    } else {
      if (!arenaRecord_) {
        arenaRecord_ = std::make_shared<arenaRecordScreen>();
        arenaRecord_->init(*this);
      }
      arenaRecord_->sendMsg();
    }
  }
}

// ---- events ----

void UILadderController::onForeground(const EventData* payload) {
  if (!payload || !payload->is_object()) return;
  auto it = payload->find("backUseTime");
  if (it == payload->end() || !it->is_number_integer()) {
    logError("UILadderController: a return to the foreground without a whole backUseTime; ignored");
    return;
  }
  // A negative time counts as none: -5 is stored as 0, 90 as 90.
  backUseTime_ = std::max<int64_t>(0, it->get<int64_t>());
}

void UILadderController::onArenaSettle(const EventData*) {
  if (model_ != kArena) return;
  if (arenaMain_) arenaMain_->setAllData();
  if (arenaRules_) arenaRules_->setLab();
  // On the global scheduler: the result screen covering the hall does not hold it back.
  auto* sched = engine::Scheduler::current();
  if (!sched) return;
  // A new settlement restarts the wait, so quick ones share a request: settlements at 0 s and 0.3
  // s lead to one request at about 0.8 s.
  if (refreshTimer_) sched->unschedule(refreshTimer_);
  std::weak_ptr<UILadderController> self = weakSelf();
  refreshTimer_ = sched->scheduleOnce(
      [self](float) {
        auto me = self.lock();
        if (!me || me->closing_) return;
        // The one-shot timer has fired; clearing its id keeps later code from unscheduling a spent
        // one.
        me->refreshTimer_ = 0;
        if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_REFRESHCHLGERS_REQ, nlohmann::json{{"Ext", 0}});
      },
      kRefreshDelay);
}

void UILadderController::onBattleSuccess(const EventData*) {
  // The arena model's win flag decides here, not model_.
  if (!arenaM || !arenaM->getIsWin()) return;
  showArenaWinPopup(*this);
}

void UILadderController::onLadderSettle(const EventData*) {
  if (model_ != kLadder) return;
  if (mainScreen_) mainScreen_->setAllData();
  if (ladderRules_) ladderRules_->setAllData();
}

void UILadderController::onLevelUp(const EventData*) {
  if (model_ != kArena || !arenaMain_) return;
  // The row may be missing, so it is tested before its background is hidden.
  if (auto* row = arenaMain_->getFmtIcon()) row->setBgHide();
}

void UILadderController::onFreePkBattle(const EventData*) {
  // The duel's result is on the server; the record comes with a new opening.
  if (model_ != kLadder || !tabsActive_ || !NetworkM) return;
  // The model is told first, so it already expects the refresh when the reply reaches
  // onLadderReply.
  if (ladderM) ladderM->awaitSettleRefresh();
  NetworkM->sendMsg(MsgID::msgid_P_OPENLADDER_REQ, nlohmann::json{{"Ext", 0}});
}

// ---- exit ----

void UILadderController::closePanel() {
  if (closing_) return;
  // Set before the screen is destroyed, so a further call does nothing and a pending challenger
  // refresh sends no request.
  closing_ = true;
  if (auto* ui = uiC(); ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
}

void UILadderController::onExit() {
  if (rankScreen_) rankScreen_->onExit();
  if (historyScreen_) historyScreen_->onExit();
  if (arenaMain_) {
    arenaMain_->onExit();
    arenaMain_->stopSche();
  }
  // The timer lives on the global scheduler, not on the hall's widgets, so it would not end with
  // them.
  if (auto* sched = engine::Scheduler::current(); sched && refreshTimer_) sched->unschedule(refreshTimer_);
  refreshTimer_ = 0;
  if (listening_ && ObjNotificationM) ObjNotificationM->removeEventListener(APP_ENTER_FOREGROUND_EVENT, kForegroundKey);
  if (model_ == kLadder) {
    if (mainScreen_) mainScreen_->exit();
    // Only the ladder tells the server that the player leaves.
    if (NetworkM && Player)
      NetworkM->sendMsg(MsgID::msgid_P_QUIT_LADDER_REQ, nlohmann::json{{"RoomIdx", Player->getID()}}, false);
  }
  if (ObjNotificationM) {
    // Removed whatever listening_ says, because these keys belong to the sub-screens and not to
    // listen().
    ObjNotificationM->removeEventListener(ARENA_CHALLENGER, arenaMainScreen::kChallengerKey);
    ObjNotificationM->removeEventListener(ARENA_FMT_CHANGE, arenaMainScreen::kFmtChangeKey);
    ObjNotificationM->removeEventListener(LADDER_HISTORY, kHistoryKey);
    // Most of these keys are fixed strings not tied to this hall, so they are removed only if this
    // hall registered them.
    if (listening_) {
      ObjNotificationM->removeEventListener(ARENA_BATTLE_SETTLE, kArenaSettleKey);
      ObjNotificationM->removeEventListener(LADDER_BATTLE_SETTLE, kLadderSettleKey);
      ObjNotificationM->removeEventListener(BATTLE_SUCCESS, kBattleSuccessKey);
      ObjNotificationM->removeEventListener(PLAYER_LEVEL_UP, ListenerKey::object(this));
      ObjNotificationM->removeEventListener(FREEPK_BATTLE, ListenerKey::object(this));
    }
  }
  listening_ = false;
  // The hall's invitation handlers have gone with its wrapper; the city takes them back.
  restoreCityInvitations();
}

}  // namespace orv::app
