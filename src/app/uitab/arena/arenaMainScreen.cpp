/*
 * Runs the arena tab inside a panel it holds only by a weak handle. init finds the layout's
 * widgets, adds labels and cards, then connects events, server replies and buttons; a widget that
 * was not found stays null and is tested at each use. The record lives in arenaM: replies are
 * handed to the model first, and setAllData, setNum and setChlgInfo then redraw from it. The
 * exchange button goes through buyChlgNum, which asks for new opponents or opens a dialog, and a
 * refresh reply locks the button until tick has counted down.
 */
#include "app/uitab/arena/arenaMainScreen.h"

#include <cmath>
#include <limits>

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/battle/net/BRequests.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/ArenaEvents.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/arena/ArenaExitListener.h"
#include "app/models/arena/ArenaM.h"
#include "app/network/MsgID.h"
#include "app/props/arenabaseprop.h"
#include "app/props/arenarankenc.h"
#include "app/props/vipopenfuncprop.h"
#include "app/uitab/arena/ArenaChallengeSteps.h"
#include "app/uitab/arena/challengeEnemyInfo.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/actorIcon/fmtIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/costDialongBox/arena/costArenaDB.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "app/uitab/lineup/fmt/outSideLineup.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"
#include "engine/actions/Tweens.h"

namespace orv::app {

using namespace engine;
using ui::TouchEventType;

namespace {

constexpr Color3B kMainPressedColor{255, 247, 2};
constexpr Color3B kMainPowerColor{255, 227, 104};
constexpr float kMainFont = 20;
constexpr float kMainRowScale = 0.9f;
constexpr const char* kMainNoAmount = "—";

// A dialog over the hall, on its layer.
void addMainDialog(const std::shared_ptr<UIControl>& screen, const NodePtr& dialog, int z) {
  // A null dialog or one that already has a parent is skipped without a log line; only a missing
  // layer is reported.
  if (!dialog || dialog->getParent()) return;
  if (auto layer = screen ? screen->getLayer() : nullptr) layer->addChild(dialog, z);
  else logError("arenaMainScreen: no screen layer for a dialog; it does not show");
}

std::string mainAmountText(double v) {
  // Half up to a whole number; a value out of every sensible range reads as none.
  const double r = std::floor(v + 0.5);
  // Tested before the cast, because converting a non-finite or too large double to an integer is
  // undefined. The upper bound lies just below 2^53, up to which a double holds whole numbers
  // exactly. So 2.5 gives "3", -0.4 rounds to 0 and passes, and -0.6 rounds to -1 and gives the
  // dash.
  if (!std::isfinite(r) || r < 0 || r > 9.0e15) return kMainNoAmount;
  return std::to_string(static_cast<int64_t>(r));
}

}  // namespace

std::shared_ptr<arenaMainScreen> arenaMainScreen::create() { return std::make_shared<arenaMainScreen>(); }

arenaMainScreen::arenaMainScreen() = default;

// Repeats the two steps of onExit that matter when the object goes without it. The event and reply
// callbacks need no removal here, since their weak handles simply stop locking.
arenaMainScreen::~arenaMainScreen() {
  exitListener_.reset();
  stopSche();
}

// The result is a plain pointer into the panel's tree, so it is good only while the panel lives.
// Null means the panel is gone or has no such widget.
ui::Widget* arenaMainScreen::widget(const char* name) const {
  auto panel = panel_.lock();
  if (!panel) return nullptr;
  if (panel->getName() == name) return panel.get();
  return panel->seekByNameAs<ui::Widget>(name);
}

challengeEnemyInfo* arenaMainScreen::card(int i) const {
  return i >= 0 && i < kCards ? chlgInfo_[static_cast<size_t>(i)].get() : nullptr;
}

std::optional<ArenaRecord> arenaMainScreen::data() const {
  // Empty until setAllData has run once, even if the model already exists. What is returned is a
  // copy taken at the call.
  if (!hasData_ || !arenaM) return std::nullopt;
  return arenaM->getData();
}

// ---- building ----

void arenaMainScreen::init(PvpPanelOwner& owner) {
  auto panel = owner.mainPanel();
  if (!panel) {
    logError("arenaMainScreen: the hall offers no main panel; the arena tab stays empty");
    return;
  }
  // Tests the handle rather than a flag: an init that found no panel has set nothing and may be
  // tried again, while a repeat on a live panel would double the labels, cards and listeners.
  if (!panel_.expired()) {
    logError("arenaMainScreen: init runs once; a second call is ignored");
    return;
  }
  panel_ = panel;
  uiC_ = owner.panelUiC();
  // The order matters from here on. addLabels hangs its labels on the backgrounds found by
  // takeWidgets, showDefence writes into the power label made by addLabels, and buildCards needs
  // the opponents' panel.
  takeWidgets();
  addLabels();
  showDefence();
  listen();
  listenNetWork();
  wireButtons();
  buildCards();
  for (const auto& c : chlgInfo_)
    if (c) c->setUic(owner);
  // Gives the cards something to draw until setChlgInfo puts real opponents in.
  challenger placeholder;
  placeholder.data.mid = 1;
  for (const auto& c : chlgInfo_)
    if (c) c->init(placeholder);
}

void arenaMainScreen::takeWidgets() {
  auto need = [this](const char* name) {
    auto* w = widget(name);
    if (!w) logError("arenaMainScreen: the arena panel's layout lacks %s", name);
    return w;
  };
  // A widget that exists but has another type becomes null here without a log line, since need
  // only reports missing names.
  auto button = [&](const char* name) { return dynamic_cast<ui::Button*>(need(name)); };
  auto text = [&](const char* name) { return dynamic_cast<ui::Text*>(need(name)); };
  defBg_ = need("def_bg_img");
  setFmtBtn_ = button("set_fmt_btn");
  inforBg_ = need("infor_bg_img");
  // Looked up only so that a missing background is logged; the pointers are not kept.
  for (const char* bg : {"coin_num_bg", "gold_num_bg", "pkmoney_num_bg"}) need(bg);
  coinLab_ = text("coin_lab");
  goldLab_ = text("gold_lab");
  pkMoneyLab_ = text("pkmoney_lab");
  shopBtn_ = button("pkshop_btn");
  changeBtn_ = button("change_btn");
  chlgerPanel_ = need("chlger_panel");
  firstPlayer_ = need("first_player");
  // Kept beside the plain widget pointer, so the line can still be shown and hidden when it is not
  // a Text.
  firstText_ = dynamic_cast<ui::Text*>(firstPlayer_);
  if (setFmtBtn_) setFmtBtn_->setTitleText(getLangTxt("调 整"));
  if (shopBtn_) shopBtn_->setTitleText(getLangTxt("竞技场兑换"));
  if (changeBtn_) changeBtn_->setTitleText(getLangTxt("换一批"));
  if (firstText_) firstText_->setString(getLangTxt("高处不甚寒，成就最强王者总是寂寞的") + "...");
  if (firstPlayer_) firstPlayer_->setVisible(false);
}

void arenaMainScreen::addLabels() {
  const Color3B white = Color3B::white();
  if (inforBg_) {
    const Size s = inforBg_->getContentSize();
    rankCaption_ = MyLabel::newOutlineOn(inforBg_, kMainFont, white, {0, 0.5f}, {12, s.height - 22});
    rankCaption_->setString(getLangTxt("我的排名") + ":");
    myRank_ = ui::TextBMFont::create("", kRankFont);
    myRank_->setAnchorPoint({0, 0.5f});
    // Needs the caption's string to be set already, because its width places the number. The
    // caption starts at x 12 and the number at 16 plus its width, which leaves a gap of 4: a
    // caption 90 wide ends at 102 and the number begins at 106.
    myRank_->setPosition(16 + rankCaption_->getContentSize().width, s.height - 22);
    inforBg_->addChild(myRank_, 2);
    rewardCaption_ = MyLabel::newOutlineOn(inforBg_, kMainFont - 2, white, {0, 0.5f}, {12, s.height - 54});
    rewardCaption_->setString(getLangTxt("我的当前排名每日奖励") + ":");
  }
  if (defBg_) {
    const Size s = defBg_->getContentSize();
    powerLab_ = MyLabel::newOutlineOn(defBg_, kMainFont, kMainPowerColor, {0, 0.5f}, {16, s.height - 20});
  }
  // The count stands left of the exchange button, its caption above it.
  if (auto* host = widget("pknum_panel")) {
    const Size s = host->getContentSize();
    numCaption_ = MyLabel::newOutlineOn(host, kMainFont, white, {0.5f, 0.5f}, {s.width / 2, s.height * 0.72f});
    numCaption_->setString(getLangTxt("今日挑战次数"));
    pkNum_ = MyLabel::newOutlineOn(host, kMainFont, white, {0.5f, 0.5f}, {s.width / 2, s.height * 0.28f});
  } else {
    logError("arenaMainScreen: the arena panel's layout lacks pknum_panel");
  }
  // Transparent until the first record fades them in.
  for (Node* n :
       std::initializer_list<Node*>{powerLab_.get(), pkNum_.get(), myRank_.get(), coinLab_, goldLab_, pkMoneyLab_})
    if (n) n->setOpacity(0);
}

// Runs at the build and again at each line-up change. The power is taken anew each time and goes
// to both the model and the label, even when there is no background to hold the icon row.
void arenaMainScreen::showDefence() {
  ArenaDefence defence = arenaDefence();
  defenceSlots_ = std::move(defence.slots);
  if (arenaM) arenaM->setArenaPower(defence.power);
  setFmtPower(defence.power);
  // The icon row is made once; later calls only give it new slots.
  if (!fmtIcon_) {
    if (!defBg_) return;
    fmtIcon_ = fmtIcon::create(LINEUP_TYPE_WAR);
    fmtIcon_->setScale(kMainRowScale);
    fmtIcon_->setPosition(8, 4);
    defBg_->addChild(fmtIcon_, 2);
  }
  fmtIcon_->setFmt(defenceSlots_);
}

void arenaMainScreen::setFmtPower(int64_t power) {
  if (powerLab_) powerLab_->setString(getLangTxt("防守战斗力") + getLangTxt("：") + std::to_string(power));
}

void arenaMainScreen::listen() {
  auto panel = panel_.lock();
  if (!ObjNotificationM || !panel) return;
  // The listeners outlive this call inside the notification centre, so they hold a weak handle and
  // do nothing once this object is gone.
  std::weak_ptr<arenaMainScreen> self = weakSelf();
  // Bound to the panel too, so that they end with the hall whoever removes them.
  ObjNotificationM->addEventListener(
      ARENA_CHALLENGER,
      [self](EventData* p) {
        if (auto me = self.lock()) me->onChallenge(p);
      },
      ListenerKey(kChallengerKey), panel.get());
  ObjNotificationM->addEventListener(
      ARENA_FMT_CHANGE,
      [self](EventData*) {
        if (auto me = self.lock()) me->showDefence();
      },
      ListenerKey(kFmtChangeKey), panel.get());
  // Tells onExit that there are listeners to remove; it stays false when listen returned early.
  listening_ = true;
  // A quit fight's notice: the model takes the price, the challenges left and
  // the cool-down (as the arena screen's handler does), then the panel redraws.
  exitListener_ = std::make_unique<ArenaExitListener>([self] {
    if (auto me = self.lock()) me->setAllData();
  });
}

void arenaMainScreen::listenNetWork() {
  auto ui = uiC_.lock();
  // Without the screen wrapper no reply is registered, because the wrapper's pointer is the key
  // the handlers are filed under.
  if (!NetworkM || !ui) return;
  std::weak_ptr<arenaMainScreen> self = weakSelf();
  NetworkM->registerMsg(
      MsgID::msgid_P_REFRESHCHLGERS_ACK,
      [self](int32_t, uint32_t, int32_t, MsgData& ack) {
        if (auto me = self.lock()) me->onRefreshReply(ack);
      },
      ui.get());
  NetworkM->registerMsg(
      MsgID::msgid_P_BUY_CHLG_ACK,
      [self](int32_t, uint32_t, int32_t, MsgData& ack) {
        if (auto me = self.lock()) me->onBuyReply(ack);
      },
      ui.get());
}

void arenaMainScreen::wireButtons() {
  std::weak_ptr<arenaMainScreen> self = weakSelf();
  // Ties one button to one member function. A null button is skipped, so a layout without it loses
  // just that action.
  auto wire = [&](ui::Button* b, void (arenaMainScreen::*fn)()) {
    if (!b) return;
    b->addTouchEventListener([self, fn](ui::Widget& w, TouchEventType t) {
      auto* button = dynamic_cast<ui::Button*>(&w);
      if (t == TouchEventType::Began && button) button->setTitleColor(kMainPressedColor);
      // Canceled also restores the colour, otherwise a finger dragged off the button would leave
      // the title in its pressed colour. Only Ended goes on to run the action.
      if ((t == TouchEventType::Ended || t == TouchEventType::Canceled) && button)
        button->setTitleColor(Color3B::white());
      if (t != TouchEventType::Ended) return;
      if (auto me = self.lock()) ((*me).*fn)();
    });
  };
  wire(setFmtBtn_, &arenaMainScreen::clickAdjust);
  wire(shopBtn_, &arenaMainScreen::clickShop);
  wire(changeBtn_, &arenaMainScreen::clickChange);
}

void arenaMainScreen::clickAdjust() {
  if (MenuM) MenuM->lineup(LINEUP_TYPE_WAR);
}

void arenaMainScreen::clickShop() {
  // The router logs until a shop screen of this kind exists.
  if (MenuM) MenuM->clickAreaShop(SHOP_ARENA);
}

void arenaMainScreen::clickChange() {
  if (Audio) Audio->playSound(kExchangeSound, this);
  buyChlgNum();
}

void arenaMainScreen::buildCards() {
  if (!chlgerPanel_) return;
  const Size s = chlgerPanel_->getContentSize();
  for (int i = 0; i < kCards; ++i) {
    auto c = challengeEnemyInfo::create();
    c->setAnchorPoint({0.5f, 0.5f});
    // Centres the cards at the odd sixths of the width: a panel 600 wide puts them at 100, 300 and
    // 500. The centred anchor set above makes these the middles, not the left edges.
    c->setPosition(s.width * static_cast<float>(2 * i + 1) / (2.0f * kCards), s.height / 2);
    chlgerPanel_->addChild(c, 1);
    chlgInfo_[static_cast<size_t>(i)] = c;
  }
}

// ---- the record ----

void arenaMainScreen::setAllData() {
  if (!arenaM) return;
  // Opens data() and buyChlgNum, which both refuse to act before the first record has been shown.
  hasData_ = true;
  const ArenaRecord& d = arenaM->getData();
  // A player without a rank gets an empty number, and the three reward amounts below fall back to
  // the dash. The same dash appears for a rank that has no reward entry.
  if (myRank_) myRank_->setString(d.rank ? std::to_string(*d.rank) : std::string());
  setNum();
  std::optional<props::ArenaRankReward> reward;
  if (d.rank) reward = props::arenarankenc().getEncProp(*d.rank);
  if (coinLab_) coinLab_->setString(reward ? mainAmountText(reward->EncCoin) : kMainNoAmount);
  if (goldLab_) goldLab_->setString(reward ? mainAmountText(reward->EncGold) : kMainNoAmount);
  if (pkMoneyLab_) pkMoneyLab_->setString(reward ? mainAmountText(reward->EncMedal) : kMainNoAmount);
  setChlgInfo();
  // Labels already at full opacity are passed over, so a later refresh changes their text without
  // fading them again.
  for (Node* n :
       std::initializer_list<Node*>{powerLab_.get(), pkNum_.get(), myRank_.get(), coinLab_, goldLab_, pkMoneyLab_})
    if (n && n->getOpacity() < 255) n->runAction(FadeIn::create(kFadeSeconds));
}

void arenaMainScreen::setNum() {
  // A missing model or count reads as 0, the same default buyChlgNum uses, so the number shown and
  // the path taken agree.
  const int64_t left = arenaM ? arenaM->getData().chlgNum.value_or(0) : 0;
  const int max = props::arenabaseprop().getProp().MaxChlgNumPerDay;
  if (pkNum_) pkNum_->setString(std::to_string(left) + " / " + std::to_string(max));
  // The caption depends on the count, so both are rewritten together: with 0 left the button
  // offers the reset, with 2 left the exchange.
  if (changeBtn_) changeBtn_->setTitleText(exchangeCaption());
}

std::string arenaMainScreen::exchangeCaption() const {
  const int64_t left = arenaM ? arenaM->getData().chlgNum.value_or(0) : 0;
  return getLangTxt(left <= 0 ? "重 置" : "换一批");
}

void arenaMainScreen::setChlgInfo() {
  if (!arenaM) return;
  // A missing or negative count becomes 0, which shows the lone champion's line instead of the
  // cards.
  const int64_t n = std::max<int64_t>(0, arenaM->getData().chlgerNum.value_or(0));
  const std::vector<challenger>& list = arenaM->getChlgerLst();
  if (n == 0) {
    if (chlgerPanel_) chlgerPanel_->setVisible(false);
    if (firstPlayer_) firstPlayer_->setVisible(true);
    // The cards keep their last contents here; they are hidden along with their panel.
    return;
  }
  if (chlgerPanel_) chlgerPanel_->setVisible(true);
  if (firstPlayer_) firstPlayer_->setVisible(false);
  // Card i shows opponent n - i + 1: with more offered than cards, the
  // worst-ranked three; the best of them stands on the right.
  for (int i = 1; i <= kCards; ++i) {
    auto& c = chlgInfo_[static_cast<size_t>(i - 1)];
    if (!c) continue;
    // With 5 offered, cards 1, 2 and 3 take opponents 5, 4 and 3. With 2 offered they take 2 and
    // 1, and the third card is disabled.
    const int64_t k = n - i + 1;
    // The count and the list are read separately from the model, so k is also checked against the
    // list's size. A card without an entry is disabled and not filled again.
    if (i <= n && k >= 1 && k <= static_cast<int64_t>(list.size())) {
      c->init(list[static_cast<size_t>(k - 1)]);
      c->setEnabled(true);
    } else {
      c->setEnabled(false);
    }
  }
}

// ---- the exchange and its countdown ----

void arenaMainScreen::timeDown(const nlohmann::json& msg) {
  // Stays 0 when the message is no object or RefrCD cannot be read. The button is then still
  // locked, but the first tick opens it again.
  refreshCD_ = 0;
  if (msg.is_object()) {
    ServerFieldReader r("arena exchange countdown");
    auto cd = r.whole(msg, "RefrCD", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    r.logFaults();
    if (cd.present()) refreshCD_ = *cd.value;
  }
  if (changeBtn_) {
    changeBtn_->setTouchEnabled(false);
    changeBtn_->setBright(false);
  }
  auto panel = panel_.lock();
  if (!panel) return;
  // Removes a countdown still running, so a second reply starts over with its own value and ticks
  // once a second.
  panel->unschedule(kScheKey);
  std::weak_ptr<arenaMainScreen> self = weakSelf();
  panel->schedule(
      [self](float) {
        if (auto me = self.lock()) me->tick();
      },
      1.0, kScheKey);
}

void arenaMainScreen::tick() {
  // Counts down before testing: a start of 3 leaves 2, then 1, and the third tick opens the
  // button. Starts of 1, 0 or below all end on the first tick.
  if (--refreshCD_ > 0) return;
  if (changeBtn_) {
    // The caption is worked out again because the challenges left may have changed during the
    // countdown.
    changeBtn_->setTitleText(exchangeCaption());
    changeBtn_->setTouchEnabled(true);
    changeBtn_->setBright(true);
  }
  stopSche();
}

void arenaMainScreen::stopSche() {
  if (auto panel = panel_.lock()) panel->unschedule(kScheKey);
}

// Asks the panel's timer itself instead of keeping a flag, so the answer cannot drift from what is
// scheduled.
bool arenaMainScreen::counting() const {
  auto panel = panel_.lock();
  return panel && panel->isScheduled(kScheKey);
}

void arenaMainScreen::buyChlgNum() {
  if (!hasData_ || !arenaM) return;
  // With a challenge left the button only asks for other opponents. The rest of the method is the
  // buying path, whose checks run in the order VIP level, purchases left, gold; the first that
  // fails decides what the player sees.
  if (arenaM->getData().chlgNum.value_or(0) > 0) {
    if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_REFRESHCHLGERS_REQ, nlohmann::json{{"Ext", 0}});
    return;
  }
  auto screen = uiC_.lock();
  const int64_t vip = Player ? Player->getVipLvl() : 0;
  const int need = props::vipopenfuncprop().getVipLvl(EVF_BuyArenaChlg);
  if (vip < need) {
    addMainDialog(screen, arenaBuyNum::create(need, screen), costVipDB::kZ);
    return;
  }
  if (arenaM->getCanBuyNum().value_or(0) <= 0) {
    toast(getLangTxt("购买重置挑战次数不足"));
    return;
  }
  // Read once and handed on to the purchase dialog, so the gold check and the dialog work with the
  // same price. At a price of 50, 49 gold opens the not-enough dialog and 50 the purchase.
  const ArenaBuyPrice price = costArenaDB::currentPrice();
  if ((Player ? Player->getGold() : 0) < price.gold) {
    addMainDialog(screen, costNotEnough::create(costNotEnough::kDiamonds, screen), costNotEnough::kZ);
    return;
  }
  addMainDialog(screen, costArenaDB::create(nullptr, nullptr, screen, price), costArenaDB::kZ);
}

void arenaMainScreen::onRefreshReply(const nlohmann::json& ack) {
  if (!arenaM) return;
  // The model takes the reply before setChlgInfo runs, since the cards are filled from the model
  // and not from the reply.
  arenaM->setRefreshCD(ack);
  arenaM->setChlgerNum(ack);
  arenaM->setChlgerLst(ack);
  timeDown(ack);
  setChlgInfo();
}

void arenaMainScreen::onBuyReply(const nlohmann::json& ack) {
  // Handled before setNum, which reads the model's count. The toast appears only when the reply
  // yields a number; the count is redrawn either way.
  const std::optional<int64_t> left = costArenaDB::takeBuyReply(ack);
  setNum();
  if (left) toast(costArenaDB::boughtToast(*left));
}

// ---- a challenge ----

void arenaMainScreen::onChallenge(const nlohmann::json* payload) {
  auto c = offeredChallenger(payload, "arenaMainScreen");
  if (!c || !arenaM) return;
  // The cool-down is left to the server, which refuses a challenge during it.
  if (arenaM->getData().chlgNum.value_or(0) <= 0) {
    toast(getLangTxt("挑战次数不足"));
    return;
  }
  // The line-up dialog may stay open while the opponents are exchanged, so its callback carries
  // its own copy of the chosen one. The screen is held weakly, and if it has closed by then no
  // challenge starts.
  std::weak_ptr<UIControl> screen = uiC_;
  OutSideLineupParams p;
  p.uiC = screen;
  p.fmtTyp = LINEUP_TYPE_WAR;
  p.runEvent = [screen, chosen = *c] {
    if (auto ui = screen.lock()) startArenaChallenge(chosen, ui);
  };
  outSideLineup::create(std::move(p))->numWaring();
}

// The temporary handle from lock lives until the call returns, so the plain pointer is valid
// during showToast; it is null once the screen is gone.
void arenaMainScreen::toast(const std::string& text) { showToast(text, uiC_.lock().get()); }

// May run more than once: the listener is already reset, the timer already gone, and listening_
// keeps the removals from being repeated.
void arenaMainScreen::onExit() {
  exitListener_.reset();
  stopSche();
  if (listening_ && ObjNotificationM) {
    ObjNotificationM->removeEventListener(ARENA_CHALLENGER, ListenerKey(kChallengerKey));
    ObjNotificationM->removeEventListener(ARENA_FMT_CHANGE, ListenerKey(kFmtChangeKey));
  }
  listening_ = false;
}

// ---- what it shows ----

std::string arenaMainScreen::powerText() const { return powerLab_ ? powerLab_->getString() : std::string(); }
std::string arenaMainScreen::rankText() const { return myRank_ ? myRank_->getString() : std::string(); }
std::string arenaMainScreen::numText() const { return pkNum_ ? pkNum_->getString() : std::string(); }
std::string arenaMainScreen::changeText() const { return changeBtn_ ? changeBtn_->getTitleText() : std::string(); }
std::string arenaMainScreen::coinText() const { return coinLab_ ? coinLab_->getString() : std::string(); }
std::string arenaMainScreen::goldText() const { return goldLab_ ? goldLab_->getString() : std::string(); }
std::string arenaMainScreen::medalText() const { return pkMoneyLab_ ? pkMoneyLab_->getString() : std::string(); }
// Both answer false when the widget is missing, so false does not prove that the other one is on
// show.
bool arenaMainScreen::firstPlayerShown() const { return firstPlayer_ && firstPlayer_->isVisible(); }
bool arenaMainScreen::cardsShown() const { return chlgerPanel_ && chlgerPanel_->isVisible(); }

}  // namespace orv::app
