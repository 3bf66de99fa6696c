/*
 * Drives a layout of named nodes from an arena model that the derived form supplies. onEnter
 * builds the controls, registers the events, draws whatever the model already holds and then sends
 * the open request, and onOpened repeats the same redraw once the answer is in. The draw steps
 * look their nodes up by name at each use and pass over those that are absent. chooseOpponent
 * stores its choice in the model and startChallenge reads the enemy back from there, so the two
 * depend on that order with the VS panel open in between.
 */
#include "app/uitab/wushuang/SeriesScreen.h"

#include "app/Audio.h"
#include "app/BattleM.h"
#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/common/LangM.h"
#include "app/common/events/PeerlessEvents.h"
#include "app/common/events/SkyArenaEvents.h"
#include "app/models/Player.h"
#include "app/models/wushuang/SeriesArenaModel.h"
#include "app/models/wushuang/SeriesNetwork.h"
#include "app/uitab/arena/icon/playerIcon.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/costDialongBox/ConfirmDB.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "app/uitab/vip/costNotEnough.h"
#include "app/uitab/wushuang/SeriesTexts.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;
using ui::TouchEventType;

namespace {

// drawCoolDown and coolDownTick remove the countdown by this name, which keeps it to one running
// timer per screen.
constexpr const char* kSeriesCDTimer = "SeriesScreen.coolDown";
constexpr int kSeriesDialogZ = 60;
constexpr float kSeriesRowFont = 22;

// Indexed by line-up number minus one: line-up 1 is written to Text_power_1.
const char* const kSeriesPowerLabels[SeriesScreen::kLineupParts] = {"Text_power_1", "Text_power_2", "Text_power_3"};

}  // namespace

// The counter gives each instance its own listener key, SeriesScreen#1, then SeriesScreen#2, so
// onExit removes listeners under this instance's key and not under that of another screen alive at
// the same time.
SeriesScreen::SeriesScreen(bool sky) : sky_(sky) {
  static uint64_t screens = 0;
  listenerKey_ = std::string("SeriesScreen#") + std::to_string(++screens);
}

SeriesScreen::~SeriesScreen() = default;

// shared_from_this needs an object already owned by a shared_ptr, so this cannot be called from a
// constructor.
std::weak_ptr<SeriesScreen> SeriesScreen::weakSelf() {
  return std::static_pointer_cast<SeriesScreen>(shared_from_this());
}

// Null both before the root widget exists and when no node has the name; the helpers below build
// on that and turn null into an empty text, false or no action.
ui::Widget* SeriesScreen::widget(const char* name) const {
  auto* root = uiWidget();
  return root ? root->seekByNameAs<ui::Widget>(name) : nullptr;
}

// dynamic_cast of null is null, so a missing node and a node of another type look the same to the
// caller.
ui::Button* SeriesScreen::button(const char* name) const { return dynamic_cast<ui::Button*>(widget(name)); }

std::string SeriesScreen::text(const char* name) const {
  auto* t = dynamic_cast<ui::Text*>(widget(name));
  return t ? t->getString() : std::string();
}

bool SeriesScreen::shown(const char* name) const {
  auto* w = widget(name);
  return w && w->isVisible();
}

void SeriesScreen::setText(const char* name, const std::string& s) {
  if (auto* t = dynamic_cast<ui::Text*>(widget(name))) t->setString(s);
}

// Visibility and the enabled state move together, so a control that is hidden does not stay
// enabled.
void SeriesScreen::setShown(const char* name, bool on) {
  if (auto* w = widget(name)) {
    w->setVisible(on);
    w->setEnabled(on);
  }
}

size_t SeriesScreen::cardCount() const { return cards_.size(); }

// The index counts from 0 while the card names count from 1. cards_ holds a card only until the
// next drawOpponents, so the pointer should not be kept across a redraw.
ui::Widget* SeriesScreen::card(size_t i) const { return i < cards_.size() ? cards_[i].get() : nullptr; }

std::string SeriesScreen::cardText(size_t i, const char* name) const {
  auto* c = card(i);
  auto* t = c ? c->seekByNameAs<ui::Text>(name) : nullptr;
  return t ? t->getString() : std::string();
}

// Both cards use the same label names, so the search starts at the card's own panel; from the root
// it could not tell the two sides apart.
std::string SeriesScreen::vsText(bool enemy, const char* name) const {
  auto* p = widget(enemy ? "Panel_vs_enemy" : "Panel_vs_self");
  auto* t = p ? p->seekByNameAs<ui::Text>(name) : nullptr;
  return t ? t->getString() : std::string();
}

std::vector<std::string> SeriesScreen::listRows() const { return listRows_; }

std::vector<std::string> SeriesScreen::skyLogRows() const { return skyLog_; }

// Clearing closing_ lets a screen that is entered again be closed again. build has to come before
// redraw, because drawOpponents returns early until cardMode_ is set.
void SeriesScreen::onEnter() {
  closing_ = false;
  playSound("panel_1_open.mp3");
  syncLoadResMenuChat(*this, true, MenuBarOptions{}, true, [](UIController& screen) {
    if (auto menu = screen.uiMainMenu.lock())
      if (auto* bars = dynamic_cast<UIMainMenuController*>(menu->getControler())) bars->setTaskEnabled(false);
  });
  build();
  listen();
  if (auto* m = model()) m->seriesNetwork().setUic(uiCPtr(), className());
  redraw();
  ++opens_;
  sendOpen();
}

void SeriesScreen::build() {
  auto* root = uiWidget();
  if (!root) return;
  std::weak_ptr<SeriesScreen> self = weakSelf();
  back_ = PanelBackButton::create(root, [self](ui::Widget&, TouchEventType) {
    if (auto me = self.lock()) me->close();
  });
  setText("Text_title", getLangTxt(sky_ ? "天空战场" : "无双战场"));
  buildButtons();
  // The strong reference keeps the template for cloning. The loop below hides it, which is why
  // drawOpponents makes each clone visible and enabled.
  if (auto* mode = widget("Panel_card_mode"))
    cardMode_ = std::static_pointer_cast<ui::Widget>(mode->shared_from_this());
  for (const char* hidden : {"Panel_card_mode", "Panel_vs", "Panel_list", "Button_watch"}) setShown(hidden, false);
  setShown("Button_refresh", !sky_);
}

void SeriesScreen::buildButtons() {
  std::weak_ptr<SeriesScreen> self = weakSelf();
  // A missing button is logged and skipped, and the remaining ones are still wired. The listener
  // copies self and fn because it outlives this function, and it acts on Ended alone, so a press
  // that is moved away or cancelled does nothing.
  auto hook = [&](const char* name, const char* title, std::function<void(SeriesScreen&)> fn) {
    auto* b = button(name);
    if (!b) {
      logError("%s: the series layout lacks %s", className(), name);
      return;
    }
    b->setTitleText(getLangTxt(title));
    b->addTouchEventListener([self, fn](ui::Widget&, TouchEventType t) {
      if (t != TouchEventType::Ended) return;
      if (auto me = self.lock()) fn(*me);
    });
  };
  hook("Button_buy", "购买", [](SeriesScreen& s) { s.clickBuy(); });
  hook("Button_cd_clear", "清除", [](SeriesScreen& s) { s.clickClearCD(); });
  hook("Button_refresh", "换一批", [](SeriesScreen& s) { s.clickRefresh(); });
  hook("Button_rank", "排行", [](SeriesScreen& s) { s.openList(SeriesList::Rank); });
  hook("Button_points", "积分榜", [](SeriesScreen& s) { s.openList(SeriesList::Points); });
  hook("Button_log", "战报", [](SeriesScreen& s) { s.openList(SeriesList::Log); });
  hook("Button_lineup", "布阵", [](SeriesScreen& s) { s.clickLineup(); });
  hook("Button_watch", "观看直播", [](SeriesScreen& s) { s.clickWatch(); });
  hook("Button_watch_fight", "观看战斗", [](SeriesScreen& s) { s.startChallenge(true); });
  hook("Button_skip_fight", "跳过战斗", [](SeriesScreen& s) { s.startChallenge(false); });
  hook("Button_vs_close", "关闭", [](SeriesScreen& s) { s.closeVs(); });
  hook("Button_list_close", "关闭", [](SeriesScreen& s) { s.closeList(); });
}

// Without the notification centre or the root widget nothing is registered, and the screen then
// changes only through its own replies and timers. events_ keeps views of the names, not copies,
// so the names must outlive the registration.
void SeriesScreen::listen() {
  if (!ObjNotificationM || !uiWidget()) return;
  std::weak_ptr<SeriesScreen> self = weakSelf();
  auto on = [&](std::string_view name, std::function<void(SeriesScreen&, const EventData*)> fn) {
    ObjNotificationM->addEventListener(
        name,
        [self, fn](EventData* p) {
          if (auto me = self.lock()) fn(*me, p);
        },
        ListenerKey(listenerKey_), uiWidget());
    events_.push_back(name);
  };
  const SeriesArenaKind* kind = model() ? &model()->kind() : nullptr;
  if (!kind) return;
  // The form's own step runs first, so what it changes is already part of the redraw.
  on(kind->battleEnd, [](SeriesScreen& s, const EventData*) {
    s.afterSeriesEnd();
    s.redraw();
  });
  // Start and end share one handler, since drawWatchButton reads the current state from the model
  // instead of trusting the event.
  on(kind->beChlStart, [](SeriesScreen& s, const EventData*) { s.drawWatchButton(); });
  on(kind->beChlEnd, [](SeriesScreen& s, const EventData*) { s.drawWatchButton(); });
  on(sky_ ? SKY_SCORE_COUNT_NTF : WS_SCORE_COUNT_NTF, [](SeriesScreen& s, const EventData*) { s.drawRecord(); });
  if (sky_) on(SKY_LOG_PUSH, [](SeriesScreen& s, const EventData* p) { s.onSkyLog(p); });
}

// Stops the root's timers, the cool-down among them, and unregisters each name that listen
// recorded. Clearing events_ makes a second call harmless and lets a later onEnter register
// afresh.
void SeriesScreen::onExit() {
  if (auto* root = uiWidget()) root->unscheduleAllCallbacks();
  if (ObjNotificationM)
    for (std::string_view e : events_) ObjNotificationM->removeEventListener(e, ListenerKey(listenerKey_));
  events_.clear();
}

void SeriesScreen::close() {
  // A second tap on the back arrow would otherwise ask for the same screen to be destroyed twice.
  if (closing_) return;
  closing_ = true;
  if (auto* ui = uiC(); ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
}

void SeriesScreen::playSound(const char* file) {
  if (Audio) Audio->playSound(std::string(kSoundDir) + file, this);
}

void SeriesScreen::toast(const std::string& s) { showToast(s, uiC()); }

// ---- redraws ----

void SeriesScreen::onOpened() { redraw(); }

void SeriesScreen::redraw() {
  ++redraws_;
  drawRecord();
  drawCoolDown();
  drawOpponents();
  drawWatchButton();
}

// Rebuilds the whole list instead of patching it. shownOpponents_ is a snapshot of what the cards
// display, and chooseOpponent checks against it, so a later change in the model's list cannot swap
// the opponent behind a card.
void SeriesScreen::drawOpponents() {
  auto* list = dynamic_cast<ui::ListView*>(widget("ListView_players"));
  auto* m = model();
  if (!list || !cardMode_ || !m) return;
  list->removeAllItems();
  cards_.clear();
  shownOpponents_ = m->getChlgerLst();
  std::weak_ptr<SeriesScreen> self = weakSelf();
  for (const SeriesOpponent& o : shownOpponents_) {
    auto c = std::dynamic_pointer_cast<ui::Widget>(cardMode_->clone());
    if (!c) continue;
    c->setName("Panel_card_" + std::to_string(cards_.size() + 1));
    c->setVisible(true);
    c->setEnabled(true);
    // Writes a label of this clone and ignores one the template lacks. An opponent without a
    // nickname is shown by player id, and the entry's own rank is preferred to the one in BaseIf.
    auto set = [&c](const char* name, const std::string& s) {
      if (auto* t = c->seekByNameAs<ui::Text>(name)) t->setString(s);
    };
    set("Text_card_name",
        o.BaseIf.Nickname.empty() ? std::to_string(o.BaseIf.PlayerID.value_or(0)) : o.BaseIf.Nickname);
    set("Text_card_rank", seriesFigure("排名：", o.Rank ? o.Rank : o.BaseIf.Rank));
    // Line-ups count from 1 and DefPower from 0. With two powers sent, idx 3 fails the size check,
    // power stays empty and the line ends in "--", unless powerShown hides it, in which case
    // question marks appear.
    for (int idx = 1; idx <= kLineupParts; ++idx) {
      std::optional<int64_t> power;
      if (o.DefPower.size() >= static_cast<size_t>(idx)) power = o.DefPower[idx - 1];
      set(kSeriesPowerLabels[idx - 1], seriesPowerLine(idx, power, !powerShown(o, idx)));
    }
    if (auto* head = c->seekByNameAs<ui::Widget>("Panel_head")) {
      auto icon = arenaIcon::playerIcon::create(o.BaseIf.MID.value_or(0));
      icon->setPosition(head->getContentSize().width / 2, head->getContentSize().height / 2);
      head->addChild(icon, 1);
    }
    if (auto* fight = c->seekByNameAs<ui::Button>("Button_fight")) {
      fight->setTitleText(getLangTxt("挑战"));
      // The listener carries the id, not the card's position, so it does not depend on the list
      // order. A missing id becomes 0, which chooseOpponent refuses.
      const int64_t id = o.BaseIf.PlayerID.value_or(0);
      fight->addTouchEventListener([self, id](ui::Widget&, TouchEventType t) {
        if (t != TouchEventType::Ended) return;
        if (auto me = self.lock()) me->chooseOpponent(id);
      });
    }
    list->pushBackCustomItem(c);
    cards_.push_back(c);
  }
}

void SeriesScreen::drawWatchButton() {
  auto* m = model();
  setShown("Button_watch", m && m->getIsBeChChlg());
}

// Draws the remaining time and restarts the countdown to match it. With 65 seconds left the panel
// shows 1:05 and a timer ticks each second; with 0 the panel is hidden and no timer is left.
void SeriesScreen::drawCoolDown() {
  auto* root = uiWidget();
  auto* m = model();
  if (!root || !m) return;
  const int64_t left = m->getFailCD();
  setShown("Panel_cd", left > 0);
  setText("Text_cd", getLangTxt("冷却：") + seriesCountdownText(left));
  // The old timer goes first in either case: it must stop when the cool-down is over, and a second
  // one beside it would take two seconds off per second.
  root->unschedule(kSeriesCDTimer);
  if (left <= 0) return;
  std::weak_ptr<SeriesScreen> self = weakSelf();
  root->schedule(
      [self](float) {
        if (auto me = self.lock()) me->coolDownTick();
      },
      kTick, kSeriesCDTimer);
}

// Counts down the model's own figure, so the checks in chooseOpponent and clickClearCD follow what
// the player sees. From 1 the tick stores 0, blanks the text, hides the panel and removes the
// timer; a figure already at 0 gives -1 and is stored as 0.
void SeriesScreen::coolDownTick() {
  auto* m = model();
  if (!m) return;
  const int64_t left = m->getFailCD() - 1;
  m->setFailCD(left > 0 ? left : 0);
  setText("Text_cd", getLangTxt("冷却：") + seriesCountdownText(left));
  if (left > 0) return;
  setShown("Panel_cd", false);
  if (auto* root = uiWidget()) root->unschedule(kSeriesCDTimer);
}

// ---- a challenge ----

void SeriesScreen::chooseOpponent(int64_t playerId) {
  auto* m = model();
  if (!m) return;
  // Points into shownOpponents_, so that list must not be rebuilt before setBeChlgerInfo has been
  // given the entry. If an id occurs twice, the last entry is taken.
  const SeriesOpponent* chosen = nullptr;
  for (const auto& o : shownOpponents_)
    if (o.BaseIf.PlayerID == playerId) chosen = &o;
  if (!chosen || playerId <= 0) {
    logInfo("%s: no offered opponent %lld", className(), static_cast<long long>(playerId));
    return;
  }
  // The form's own refusal comes before the shared checks, so its text wins when several reasons
  // apply.
  if (auto refusal = challengeRefusal()) {
    toast(*refusal);
    return;
  }
  if (m->getIsBattling()) {
    toast(getLangTxt("战斗进行中，请稍候"));
    return;
  }
  if (m->getFailCD() > 0) {
    toast(getLangTxt("挑战冷却中，请稍候再战"));
    return;
  }
  // An unknown count is treated as 0 and refuses the challenge.
  if (leftChallenges().value_or(0) <= 0) {
    toast(getLangTxt("挑战次数不足"));
    return;
  }
  // drawVs takes both cards from the model, so the choice has to be stored before it runs.
  m->setBeChlgerID(playerId);
  m->setBeChlgerInfo(*chosen);
  drawVs();
  setShown("Panel_vs", true);
  playSound("panel_2_open.mp3");
}

void SeriesScreen::drawVs() {
  auto* m = model();
  if (!m) return;
  auto side = [this](const char* panel, const SeriesVsCard& c) {
    auto* p = widget(panel);
    if (!p) return;
    auto set = [p](const char* name, const std::string& s) {
      if (auto* t = p->seekByNameAs<ui::Text>(name)) t->setString(s);
    };
    set("Text_vs_name", c.Nickname);
    set("Text_vs_rank", seriesFigure("排名：", c.Rank));
    set("Text_vs_power", seriesFigure("总战斗力：", c.Power));
    set("Text_vs_ws", seriesFigure("连胜：", c.CurWS));
    if (auto* head = p->seekByNameAs<ui::Widget>("Panel_vs_head")) {
      // The VS panel is reused for each challenge, unlike the cloned cards, so the previous icon
      // must go or the icons would pile up.
      head->removeAllChildren();
      auto icon = arenaIcon::playerIcon::create(c.MID);
      icon->setPosition(head->getContentSize().width / 2, head->getContentSize().height / 2);
      head->addChild(icon, 1);
    }
  };
  side("Panel_vs_self", m->getCurSelf());
  side("Panel_vs_enemy", m->getCurChlg());
}

void SeriesScreen::closeVs() {
  setShown("Panel_vs", false);
  // Apart from onSeriesStarted, this is the sole place that releases starting_; without it a start
  // whose callback never ran would leave both choices dead.
  starting_ = false;
}

void SeriesScreen::startChallenge(bool watch) {
  auto* m = model();
  // One start at a time, and just while the VS panel is open, so a quick second tap sends nothing.
  if (!m || starting_ || !shown("Panel_vs")) return;
  const int64_t enemy = m->getBeChlgerID();
  if (enemy <= 0) return;
  starting_ = true;
  std::weak_ptr<SeriesScreen> self = weakSelf();
  // The model is captured as a plain pointer because the reply may arrive after the screen is
  // gone; it therefore has to outlive the request.
  SeriesArenaModel* arena = m;
  m->seriesNetwork().doBattle(m->seriesNetwork().newSeriesBody(enemy),
                              [self, arena, watch](const nlohmann::json& reply) {
                                if (auto me = self.lock()) {
                                  me->onSeriesStarted(reply, watch);
                                  return;
                                }
                                // Nobody is left to play it: the series runs unseen and the chat reports its end.
                                arena->setSkipBattle(true);
                              });
}

// Runs when the start has been answered and splits on the player's choice. A skipped series gets
// its toast and a redraw; a watched one is handed to BattleM.
void SeriesScreen::onSeriesStarted(const nlohmann::json& reply, bool watch) {
  starting_ = false;
  setShown("Panel_vs", false);
  auto* m = model();
  if (!m) return;
  if (!watch) {
    m->setSkipBattle(true);
    toast(getLangTxt("战斗已跳过，结束后将在聊天中通知"));
    redraw();
    return;
  }
  // The series id is read from the model and not from reply, so the model must have taken the
  // reply in before this callback. Without a positive id there is nothing to play, and the series
  // is treated as skipped.
  const int64_t bsid = m->getData().BSID.value_or(0);
  if (bsid <= 0) {
    logError("%s: the series start carried no series id; it runs unseen", className());
    m->setSkipBattle(true);
    return;
  }
  (void)reply;
  battle::BattleParams p;
  p.PvpType = m->kind().pvpType;
  p.insID = battle::InsKey{m->kind().insId, 0};
  if (BattleM) BattleM->VieBLog(bsid, 1, m->getBeChlgerID(), p);
}

void SeriesScreen::clickWatch() {
  auto* m = model();
  // The other player's challenge may have ended since the button was drawn; the tap then just
  // refreshes the button.
  if (!m || !m->getIsBeChChlg()) {
    drawWatchButton();
    return;
  }
  const SeriesBattleData d = m->getBattleData();
  m->watchBattle(d.BSID, d.ChalID);
}

// ---- the record's controls ----

void SeriesScreen::showDialog(const std::string& body, std::function<void()> ok) {
  // Without a layer no dialog appears and ok never runs, so a purchase cannot go ahead
  // unconfirmed.
  auto screen = uiCPtr();
  auto layer = screen ? screen->getLayer() : nullptr;
  if (!layer) return;
  auto d = engine::make<ConfirmDB>(nullptr, nullptr, screen);
  d->addLine(body, dbColor::kBody);
  d->virtualInit();
  d->setEvent(std::move(ok));
  layer->addChild(d, kSeriesDialogZ);
}

void SeriesScreen::showNotEnoughDiamonds() {
  auto screen = uiCPtr();
  auto layer = screen ? screen->getLayer() : nullptr;
  if (layer) layer->addChild(costNotEnough::create(costNotEnough::kDiamonds, screen), costNotEnough::kZ);
}

void SeriesScreen::clickBuy() {
  auto* m = model();
  if (!m) return;
  // The day's limit is checked before the price, so a player who can buy no more is not told to
  // find more currency.
  if (m->getCanBuyNum() <= 0) {
    toast(getLangTxt("今日购买次数已用完"));
    return;
  }
  if (!canPay()) {
    if (sky_) toast(getLangTxt("天空积分不足"));
    else showNotEnoughDiamonds();
    return;
  }
  std::weak_ptr<SeriesScreen> self = weakSelf();
  // The confirmed request goes through the model even if the screen has closed meanwhile; just the
  // toast and the redraw are then dropped.
  SeriesArenaModel* arena = m;
  showDialog(buyText(), [self, arena] {
    arena->seriesNetwork().buyChlgNum([self] {
      if (auto me = self.lock()) {
        me->toast(getLangTxt("购买成功"));
        me->drawRecord();
      }
    });
  });
}

void SeriesScreen::clickClearCD() {
  auto* m = model();
  if (!m || m->getFailCD() <= 0) return;
  // A form that names no price gets a question without a figure and no balance check here. With a
  // price, a missing Player counts as unable to pay.
  const std::optional<int64_t> price = clearCDPrice();
  if (price && (!Player || Player->getGold() < *price)) {
    showNotEnoughDiamonds();
    return;
  }
  const std::string text = price ? getLangTxt("是否花费") + std::to_string(*price) + getLangTxt("钻石清除挑战冷却？")
                                 : getLangTxt("是否花费钻石清除挑战冷却？");
  std::weak_ptr<SeriesScreen> self = weakSelf();
  SeriesArenaModel* arena = m;
  showDialog(text, [self, arena] {
    arena->seriesNetwork().resetCD([self] {
      if (auto me = self.lock()) me->drawCoolDown();
    });
  });
}

void SeriesScreen::clickLineup() {
  if (MenuM) MenuM->clickWushuangLineup(nlohmann::json{{"sky", sky_}});
}

// ---- the plain lists ----

void SeriesScreen::addRow(ui::ListView& list, const std::string& s, float width) {
  // The label sits in a row 32 high (22 + 10), anchored at its left middle, so y 16 centres it and
  // x 8 leaves a small margin.
  auto t = MyLabel::newOutline(s, kSeriesRowFont, Color3B{255, 255, 255});
  t->setAnchorPoint({0, 0.5f});
  auto row = engine::make<ui::Layout>();
  row->setContentSize({width, kSeriesRowFont + 10});
  t->setPosition(8, row->getContentSize().height / 2);
  row->addChild(t, 1);
  list.pushBackCustomItem(row);
}

void SeriesScreen::showRows(const std::string& title, const std::vector<std::string>& rows) {
  // Holds the rows as given: for an empty list the placeholder line is on screen but listRows_
  // stays empty.
  listRows_ = rows;
  setText("Text_list_title", title);
  auto* list = dynamic_cast<ui::ListView*>(widget("ListView_lines"));
  if (!list) return;
  list->removeAllItems();
  if (rows.empty()) addRow(*list, getLangTxt("暂无记录"), list->getContentSize().width);
  for (const auto& r : rows) addRow(*list, r, list->getContentSize().width);
  setShown("Panel_list", true);
}

// Each list is requested anew, and the panel opens from the reply, not from the tap. All three
// share one panel, so after two quick taps the reply that arrives last is the one left showing.
void SeriesScreen::openList(SeriesList which) {
  auto* m = model();
  if (!m) return;
  std::weak_ptr<SeriesScreen> self = weakSelf();
  const bool sky = sky_;
  auto& net = m->seriesNetwork();
  switch (which) {
    case SeriesList::Rank:
      net.getRankList([self, sky](const nlohmann::json& reply) {
        if (auto me = self.lock()) me->showRows(getLangTxt("排行"), seriesRankRows(reply, sky));
      });
      break;
    case SeriesList::Points:
      net.getWushuangIntegral([self](const nlohmann::json& reply) {
        if (auto me = self.lock()) me->showRows(getLangTxt("积分榜"), seriesPointRows(reply));
      });
      break;
    case SeriesList::Log:
      net.getChlgLog([self, sky](const nlohmann::json& passed) {
        auto me = self.lock();
        if (!me) return;
        const int64_t now = TimeEventM ? TimeEventM->getTimes() : 0;
        // The app:: prefix is needed: inside the class the plain name finds the member skyLogRows,
        // which takes no arguments and hides the free function.
        me->showRows(getLangTxt("战报"), sky ? app::skyLogRows(passed, now) : seriesLogRows(passed, now));
      });
      break;
  }
}

void SeriesScreen::closeList() {
  setShown("Panel_list", false);
  // The list widget keeps its old items while hidden; showRows clears them before the next use.
  listRows_.clear();
}

}  // namespace orv::app
