/*
 * Runs the rob page from the model's target record: it lays out the panel, fills three slots,
 * counts down the rob window and reacts to battle events. Defenders present and defenders beaten
 * are counted as the slots are filled, and a won battle raises the second count; when the two
 * meet, the reward replaces the slots. If the window ends first the page fails, unless a battle is
 * under way, in which case the battle's outcome settles it. The flags for finished, removed,
 * listening and clock running keep these paths from acting twice. Removal goes through a posted
 * event, so the page doesn't detach itself.
 */
#include "app/uitab/mine/plunder/plunderMineInfo.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/events/MineEvents.h"
#include "app/guide/GuideM.h"
#include "app/models/Player.h"
#include "app/models/mine/MineM.h"
#include "app/models/mine/MineRequests.h"
#include "app/models/mine/mineSubTime.h"
#include "app/props/minebaseprop.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/mine/MineRobPvpLoading.h"
#include "app/uitab/mine/UIMineController.h"
#include "app/uitab/mine/mineDialogBox.h"
#include "app/uitab/mine/minePlayerInfo/minePlayerInfo.h"
#include "base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetHelper.h"
#include "native/SaturatingInt.h"
#include "platform/JsonFields.h"

namespace orv::app::mineUi {

using namespace engine;
using Json = nlohmann::json;

namespace {

constexpr Color3B kRed{255, 60, 60};
constexpr Color3B kYellow{255, 210, 0};
constexpr const char* kFailText = "掠夺战斗时间结束，您本次掠夺失败";
constexpr const char* kNoCoinText = "金币不足，无法探索";
// The amounts a preview can reach stay exact in a double.
constexpr double kMaxAmount = 9007199254740992.0;

int64_t plunderNow() { return TimeEventM ? TimeEventM->getTimes() : 0; }
// Turns a server time into the clock plunderNow() reads; the window's end must pass through here
// before the two are subtracted.
int64_t plunderWall(int64_t serverSecs) { return TimeEventM ? TimeEventM->getServTZTimes(serverSecs) : serverSecs; }

// The fallback covers a record that is no object, a missing key and a value that can't be read as
// a whole number.
int64_t plunderWhole(const Json& rec, std::string_view key, int64_t fallback = 0) {
  if (!rec.is_object()) return fallback;
  auto it = rec.find(key);
  if (it == rec.end()) return fallback;
  return platform::intValue(*it).value_or(fallback);
}

// A missing child is a shared null rather than an error, so lookups can be chained without checks
// between them. Otherwise the reference points into `rec` and lives no longer than it.
const Json& plunderChild(const Json& rec, std::string_view key) {
  static const Json kNull;
  if (!rec.is_object()) return kNull;
  auto it = rec.find(key);
  return it == rec.end() ? kNull : *it;
}

int64_t entryPlayerId(const Json& entry) { return plunderWhole(plunderChild(entry, "PlayerIf"), "PlayerID"); }

// The slot entries by position 0 to 2: the first entry of a position wins,
// a position without one stays empty.
std::array<const Json*, plunderMineInfo::kSlots> plunderSlots(const Json& mineInfo) {
  std::array<const Json*, plunderMineInfo::kSlots> out{};
  const Json& lst = plunderChild(mineInfo, "MinePLst");
  if (!lst.is_array()) return out;
  bool twice = false;
  for (const Json& e : lst) {
    // A missing Pos reads as -1 and is skipped like any other position out of range.
    const int64_t pos = plunderWhole(e, "Pos", -1);
    if (pos < 0 || pos >= plunderMineInfo::kSlots) continue;
    if (out[static_cast<std::size_t>(pos)]) {
      twice = true;
      continue;
    }
    // The array points into the passed record, so it must not be kept past a change to that
    // record.
    out[static_cast<std::size_t>(pos)] = &e;
  }
  if (twice) logError("plunderMineInfo: a slot is listed twice in the target; the first entry is kept");
  return out;
}

// The time left of the window as the rob clocks write it.
std::string plunderTimeText(int64_t t) { return MineModel::getStringTime().getPlunderLeftTime(t); }

// A Text of the panel by name, or a new one on the panel at `at`.
std::shared_ptr<ui::Text> panelText(ui::Widget& panel, const char* name, float size, Color3B color, Vec2 at) {
  // A text found in the layout keeps its own size, colour and place; the arguments shape only a
  // new one. Callers therefore set the colour themselves afterwards.
  if (auto* found = ui::seekWidgetByNameAs<ui::Text>(&panel, name))
    return std::static_pointer_cast<ui::Text>(found->shared_from_this());
  auto t = MyLabel::newOutline("", size, color);
  t->setName(name);
  t->setAnchorPoint({0, 0.5f});
  t->setPosition(at);
  panel.addChild(t, 2);
  return t;
}

// The magnifier stands at the search button's left end: centred on the whole
// face, the title ran under it. The title takes the room right of it.
void placeSearchTitle(ui::Button& button) {
  ui::Text* title = button.getTitleRenderer();
  const Size face = button.getContentSize();
  float left = ui::Button::kTitleMargin;
  if (auto* icon = button.seekByName("search_icon")) left = icon->getBoundingBox().maxX() + ui::Button::kTitleMargin;
  // With a face 200 wide, an icon ending at 50 and a margin of 10, left is 60, room is 130 and the
  // title's centre lands at 125. A face too narrow gives a room of 0, not a negative width.
  const float room = std::max(0.0f, face.width - left - ui::Button::kTitleMargin);
  title->setFitWidth(room);
  title->setPosition(left + room / 2, face.height / 2);
}

}  // namespace

// The base is initialised first and takes its copy of uiC before the member moves from it.
plunderMineInfo::plunderMineInfo(std::weak_ptr<UIControl> uiC) : mineInfoBase(uiC), uiC_(std::move(uiC)) {}

// The listeners are keyed by this object's address, so they have to go before that address can
// belong to something else.
plunderMineInfo::~plunderMineInfo() { stopListening(); }

std::shared_ptr<plunderMineInfo> plunderMineInfo::create(std::weak_ptr<UIControl> uiC, const nlohmann::json& target) {
  auto page = engine::make<plunderMineInfo>(std::move(uiC));
  page->buildBase();
  page->build(target);
  return page;
}

// ---- building ----

void plunderMineInfo::build(const Json& target) {
  const props::MineBaseRow& prop = props::minebaseprop().getProp();
  // The model's target is the page's record; the argument only stands in
  // when no model is there.
  const Json& info = mineM ? mineM->getPlunderMine().MineInfo : plunderChild(target, "MineInfo");
  startBtT_ = mineM ? mineM->getPlunderMine().StartBtT : plunderWhole(target, "StartBtT");
  // Any type other than the reputation mine, a missing one included, is treated as gold.
  mineType_ = plunderWhole(info, "MineType", kGoldMine) == kReputationMine ? kReputationMine : kGoldMine;
  // The end stays in server seconds; only the difference below is taken on the local clock. A
  // start of 1000 and a keep time of 300 end the window at 1300.
  robKeepTime_ = satAdd(startBtT_, static_cast<int64_t>(prop.RobKeepTime));
  plunderLeftTime_ = std::max<int64_t>(0, satSub(plunderWall(robKeepTime_), plunderNow()));
  const Json& lst = plunderChild(info, "MinePLst");
  // The index comes from the first listed entry, whatever its position. If it is missing, ownIdx_
  // stays empty and the award is later given a null Idx.
  if (lst.is_array() && !lst.empty()) {
    if (auto idx = platform::intValue(plunderChild(lst[0], "Idx"))) ownIdx_ = *idx;
  }
  // This is the price of the next search, hence the one added: after two hunts the button shows
  // the cost of the third. A cost the table doesn't have counts as 0.
  const int64_t nth = satAdd(mineM ? mineM->getHuntNum() : 0, int64_t{1});
  searchGold_ =
      static_cast<int64_t>(std::floor(props::minebaseprop().huntMineCost(static_cast<double>(nth)).value_or(0)));

  setBg(mineType_);
  auto screen = mineScreenOf(uiC_);
  ui::Widget* root = screen ? screen->layoutRoot() : nullptr;

  // The rob panel.
  if (Node* src = root ? root->seekByName(UIMineController::kPlunderLayer) : nullptr)
    panel_ = std::dynamic_pointer_cast<ui::Widget>(src->clone());
  if (!panel_) {
    logError("plunderMineInfo: the screen's layout lacks %s; the rob panel is built bare",
             UIMineController::kPlunderLayer);
    panel_ = ui::Layout::create();
  }
  panel_->setAnchorPoint({0, 0});
  panel_->setPosition(0, 0);
  addChild(panel_, 2);
  initPlunder();
  initMineInfo();
}

void plunderMineInfo::initPlunder() {
  // Shows the panel whatever visibility the clone brought from the layout.
  panel_->setVisible(true);
  auto timeTitle = panelText(*panel_, "plunder_time_title", 22, Color3B::white(), {40, 410});
  timeTitle->setString(getLangTxt("战斗时间") + ": ");
  timeLabel_ = panelText(*panel_, "plunder_time", 22, kRed, {170, 410});
  timeLabel_->setTextColor({kRed.r, kRed.g, kRed.b, 255});
  timeLabel_->setString(plunderTimeText(plunderLeftTime_));

  auto sourceTitle = panelText(*panel_, "plunder_source_title", 22, Color3B::white(), {40, 375});
  sourceTitle->setString(getLangTxt("可以掠夺") + ": ");
  ui::ImageView* icon = ui::seekWidgetByNameAs<ui::ImageView>(panel_.get(), "plunder_source_icon");
  std::shared_ptr<ui::ImageView> made;
  if (!icon) {
    made = ui::ImageView::create();
    made->setName("plunder_source_icon");
    made->setPosition(185, 375);
    panel_->addChild(made, 2);
    icon = made.get();
  }
  icon->loadTexture(mineType_ == kGoldMine ? "res/common/texture/coin.png"
                                           : "res/uitab/uiMine/textures/status_2_0.png");
  previewLabel_ = panelText(*panel_, "plunder_source", 22, kYellow, {210, 375});
  previewLabel_->setTextColor({kYellow.r, kYellow.g, kYellow.b, 255});

  if (auto* b = ui::seekWidgetByNameAs<ui::Button>(panel_.get(), kSearchButton))
    searchBtn_ = std::static_pointer_cast<ui::Button>(b->shared_from_this());
  if (!searchBtn_) {
    searchBtn_ = ui::Button::create("res/common/texture/button/btn_1.png");
    searchBtn_->setName(kSearchButton);
    searchBtn_->setPosition({820, 400});
    panel_->addChild(searchBtn_, 2);
  }
  searchBtn_->setTitleText(getLangTxt("重新寻找"));
  placeSearchTitle(*searchBtn_);
  ui::Widget::TouchEventListener onSearch = guarded(life_, [this](ui::Widget&, ui::TouchEventType type) {
    if (type == ui::TouchEventType::Ended) onSearchRelease();
  });
  searchBtn_->addTouchEventListener(std::move(onSearch));
  priceLabel_ = panelText(*panel_, "search_price", 22, kYellow, {880, 400});
  priceLabel_->setTextColor({kYellow.r, kYellow.g, kYellow.b, 255});
  priceLabel_->setString(std::to_string(searchGold_));
}

// Looks the entry up in the model's current record on each call. The pointer is for immediate use;
// it doesn't survive a replaced target.
const Json* plunderMineInfo::entryAt(int pos) const {
  if (!mineM || pos < 0 || pos >= kSlots) return nullptr;
  return plunderSlots(mineM->getPlunderMine().MineInfo)[static_cast<std::size_t>(pos)];
}

// Chooses between three starting states: a reward already waiting, defenders all beaten, or a rob
// still open. Only the last one starts the clock and computes the preview.
void plunderMineInfo::initMineInfo() {
  if (mineM && mineM->getPlunderAwardFlag()) {
    // A reward that waits: the box only.
    isFinish_ = true;
    showRobAward();
    // Still needed with the reward showing, since MINE_PLUNDER_ENC is what makes the page clear
    // itself.
    listen();
    return;
  }
  listen();
  const Json* guideFlag = nullptr;
  for (int pos = 0; pos < kSlots; ++pos) {
    const Json* e = entryAt(pos);
    const int64_t pid = e ? entryPlayerId(*e) : 0;
    // A player id of 0 marks an empty slot. It stays out of playerNum_, or the beaten count could
    // never reach the total.
    if (pid == 0) continue;
    ++playerNum_;
    if (mineM && mineM->getIsKill(pid)) {
      addBoardInfo(this, pos, plunderChild(*e, "PlayerIf"), kBeatenBoard);
      ++beKillNum_;
    } else {
      placeFlag(pos, *e);
      if (pos == 0) guideFlag = e;
    }
  }
  // The test above zero keeps a mine without defenders from counting as fully beaten.
  if (playerNum_ > 0 && beKillNum_ == playerNum_) {
    isFinish_ = true;
    showRobAward();
    return;
  }
  clockOn_ = true;
  schedule(guarded(life_, [this](float) { tick(); }), 1.0, kClockKey);
  const int64_t preview = mineM ? robPreview(mineM->getPlunderMine().MineInfo, startBtT_) : 0;
  // Stored in the model because getPlunderSource() reads it from there instead of computing it
  // again.
  if (mineM) mineM->setPlunderSource(preview);
  previewLabel_->setString(std::to_string(preview));
  if (guideFlag && GuideM && slotWidget(0)) {
    // A guided tap runs the flag's own tap action.
    std::shared_ptr<Node> node = slotWidget(0)->shared_from_this();
    // The guide's handler holds the flag weakly. When the flag has been replaced by a beaten board
    // and freed, the handler returns false and does nothing.
    std::weak_ptr<Node> weak = node;
    GuideM->regGuidNodeClickEvent(node, kGuideNode, [weak](Node&, ui::TouchEventType phase, int) {
      auto flag = std::dynamic_pointer_cast<minePlayerInfo>(weak.lock());
      if (!flag) return false;
      if (phase == ui::TouchEventType::Ended) flag->touchEvent();
      return true;
    });
  }
}

// ---- slot widgets ----

void plunderMineInfo::placeFlag(int pos, const Json& entry) {
  addPlayerInfo(this, pos, plunderChild(entry, "PlayerIf"));
  // In rob mode a tap compares the rob line-up with this defender.
  if (auto* flag = dynamic_cast<minePlayerInfo*>(slotWidget(pos))) {
    flag->setIsPlunder(true);
    flag->showFigthArm(true);
  }
}

// A reference must be returned even without a model, so a static empty object stands in.
const Json& plunderMineInfo::slotRecord() const {
  static const Json kNone = Json::object();
  return mineM ? mineM->getPlunderMine().MineInfo : kNone;
}

// Changes only the widget. Raising beKillNum_ and recording the kill in the model are left to the
// caller.
void plunderMineInfo::setKill(int pos) {
  const Json* e = entryAt(pos);
  if (!e) {
    logError("plunderMineInfo: no defender on slot %d to mark beaten", pos);
    return;
  }
  addBoardInfo(this, pos, plunderChild(*e, "PlayerIf"), kBeatenBoard);
}

void plunderMineInfo::hideInfo() {
  hideSlots();
  if (panel_) panel_->setVisible(false);
}

// ---- the reward ----

void plunderMineInfo::showRobAward() {
  hideInfo();
  // With the clock stopped, a window that ends while the reward is showing can't reach the failure
  // path.
  stopClock();
  showAward(Json{{"type", 1}, {"income", 0}, {"isPlunder", true}, {"Idx", ownIdx_ ? Json(*ownIdx_) : Json()}});
}

// ---- the window ----

bool plunderMineInfo::getIsTimeOut() const { return satSub(plunderWall(robKeepTime_), plunderNow()) <= 0; }

void plunderMineInfo::tick() {
  plunderLeftTime_ = satSub(plunderWall(robKeepTime_), plunderNow());
  if (timeLabel_) timeLabel_->setString(plunderTimeText(plunderLeftTime_));
  if (plunderLeftTime_ > 0) return;
  // Stopped before the handler because the page may stay up to wait for a battle; the timer has
  // nothing more to do, and the battle events check the window themselves.
  stopClock();
  isTimeOut_ = true;
  onTimeOut();
}

void plunderMineInfo::onTimeOut() {
  // A battle in progress decides: its result or its abandonment ends the page.
  if (isFinish_ || (mineM && mineM->getIsPlundering())) return;
  fail();
}

// May be called repeatedly; clockOn_ makes the later calls do nothing.
void plunderMineInfo::stopClock() {
  if (!clockOn_) return;
  clockOn_ = false;
  unschedule(kClockKey);
}

bool plunderMineInfo::clockRunning() const { return clockOn_; }

void plunderMineInfo::fail() {
  if (removed_) return;
  auto toast = InfoPanel::create();
  toast->setText(getLangTxt(kFailText));
  // The toast is tied to the screen and not to this page, which clear() is about to have removed.
  toast->fadeInOut(screenRefOf(uiC_.lock().get()));
  clear();
}

void plunderMineInfo::clear() {
  if (removed_) return;
  // Set before the event is posted, so a handler that leads back into clear() or fail() stops at
  // the check above.
  removed_ = true;
  stopClock();
  auto keep = shared_from_this();  // the screen drops the page while the event runs
  if (ObjNotificationM) ObjNotificationM->postEvent(kRemoveEvent);
}

// The destructor may call stopListening() again afterwards; listening_ makes that harmless.
void plunderMineInfo::endPage() {
  stopClock();
  stopListening();
}

// ---- battle results ----

void plunderMineInfo::listen() {
  // One registration per page. Without a notification manager listening_ stays false, so a later
  // call can still register.
  if (!ObjNotificationM || listening_) return;
  listening_ = true;
  const ListenerKey key = ListenerKey::object(this);
  ObjNotificationM->addEventListener(MINE_OPEN_REWARD,
                                     guarded(life_,
                                             [this](EventData* p) {
                                               // Only a payload object whose "value" reads as 1 is
                                               // a win. No payload, a missing field or any other
                                               // number counts as a battle not won.
                                               const bool won = p && p->is_object() && p->contains("value") &&
                                                                platform::intValue((*p)["value"]).value_or(0) == 1;
                                               onBattleResult(won);
                                             }),
                                     key);
  ObjNotificationM->addEventListener(MINE_PLUNDER_ENC, guarded(life_, [this](EventData*) { clear(); }), key);
  ObjNotificationM->addEventListener(Battle_ManulExit_Event, guarded(life_, [this](EventData*) { onManualExit(); }),
                                     key);
  ObjNotificationM->addEventListener(MineRobPvpLoading::kStartRefused,
                                     guarded(life_, [this](EventData*) { onRefusedStart(); }), key);
}

void plunderMineInfo::stopListening() {
  if (!listening_) return;
  listening_ = false;
  if (!ObjNotificationM) return;
  const ListenerKey key = ListenerKey::object(this);
  // These names must match the ones registered in listen(); an event added there has to be added
  // here too.
  for (std::string_view name :
       {MINE_OPEN_REWARD, MINE_PLUNDER_ENC, Battle_ManulExit_Event, std::string_view(MineRobPvpLoading::kStartRefused)})
    ObjNotificationM->removeEventListener(name, key);
}

// Takes a won battle into the counts, then settles the page. The finish is tested before the
// timeout, so beating the last defender earns the reward even if the window ran out during the
// fight.
void plunderMineInfo::onBattleResult(bool won) {
  if (removed_) return;
  auto keep = shared_from_this();
  // Cleared before the early return, since the model would otherwise still report a battle in
  // progress and hold back later timeouts.
  if (mineM) mineM->setIsPlundering(false);
  if (isFinish_) return;
  if (won && mineM) {
    const int pos = mineM->getPlunderPlayerPos();
    // Only a standing flag can be beaten. A second result for the same slot finds a board there
    // and is logged instead of counted twice.
    if (slotAt(pos) == Slot::Flag) {
      setKill(pos);
      ++beKillNum_;
      // The model may already hold this kill, so it is added only when absent.
      if (!mineM->getIsKill(mineM->getPlunderPlayerID())) mineM->addPlunderMineKill(mineM->getPlunderPlayerID());
    } else {
      logError("plunderMineInfo: a won battle names slot %d, which holds no standing defender", pos);
    }
  }
  if (playerNum_ > 0 && beKillNum_ == playerNum_) {
    isFinish_ = true;
    showRobAward();
    if (auto screen = mineScreenOf(uiC_)) screen->setStatusItemFinish();
    if (mineM) mineM->setPlunderAwardFlag(true);
    // Posted after the award flag is set, because a rob time item built from then on reads that
    // flag to choose its ready look.
    if (ObjNotificationM) ObjNotificationM->postEvent(MINE_LIST_UPDATE);
    return;
  }
  // If the window ended during the battle, onTimeOut() left the page standing. A lost fight, or a
  // win with defenders still up, fails it here.
  if (getIsTimeOut()) fail();
}

// Leaving a battle counts no kill. The page goes on while time is left and fails if the window
// closed meanwhile.
void plunderMineInfo::onManualExit() {
  if (mineM) mineM->setIsPlundering(false);
  if (removed_ || isFinish_) return;
  if (getIsTimeOut()) fail();
}

void plunderMineInfo::onRefusedStart() {
  // The battle that never started is not waited for.
  if (removed_ || isFinish_ || (mineM && mineM->getIsPlundering())) return;
  // With time left the page simply stays and its clock goes on.
  if (getIsTimeOut()) {
    stopClock();
    isTimeOut_ = true;
    fail();
  }
}

// ---- search again ----

void plunderMineInfo::onSearchRelease() {
  if (removed_) return;
  const int64_t coin = Player ? Player->getCoin() : 0;
  auto uiC = uiC_.lock();
  // Having exactly the price is enough. Without a Player the balance counts as 0.
  if (coin < searchGold_) {
    auto toast = InfoPanel::create();
    toast->setText(getLangTxt(kNoCoinText));
    toast->fadeInOut(screenRefOf(uiC.get()));
    return;
  }
  auto screen = mineScreenOf(uiC_);
  if (!mineM || !mineM->getHasPlunderMine()) {
    mineReq::sendSearchRobPlayer();
    if (screen) screen->showSearch();
    return;
  }
  auto layer = screen ? screen->layer() : nullptr;
  if (!layer) {
    logError("plunderMineInfo: no screen layer for the give-up dialog");
    return;
  }
  // The dialog may come back null, in which case nothing is added.
  if (auto d = mineDialogBox::create(nullptr, nullptr, uiC_, mineDialogBox::kGiveUpRob))
    layer->addChild(d, UIMineController::kDialogZ);
}

// ---- the preview ----

int64_t plunderMineInfo::robPreview(const Json& mineInfo, int64_t startBtT) {
  const props::MineBaseProp& table = props::minebaseprop();
  const props::MineBaseRow& prop = table.getProp();
  const bool gold = plunderWhole(mineInfo, "MineType", kGoldMine) != kReputationMine;
  auto earn = [&](double power, double secs) {
    // An earning the table can't give counts as 0, so one bad entry doesn't spoil the sum.
    return (gold ? table.coinEarn(power, secs) : table.expEarn(power, secs)).value_or(0);
  };
  const auto slots = plunderSlots(mineInfo);
  const int64_t npcEnd = luaDefine::ARENA_NPC_END_ID;
  // One bonus for the whole mine: every real player's fielded recommended hero.
  double bonus = 0;
  for (const Json* e : slots) {
    if (!e || entryPlayerId(*e) <= npcEnd) continue;
    // The two fallbacks differ on purpose of the comparison below: a missing ReHeroID (-1) can't
    // equal a missing HeroID (-2).
    const int64_t re = plunderWhole(*e, "ReHeroID", -1);
    const Json& heroes = plunderChild(plunderChild(*e, "HeroFmt"), "HeroLst");
    if (!heroes.is_array()) continue;
    // Matches add up across players: AddValue 10 on one and 5 on another give 15, which raises an
    // earning of 1000 to 1150 for each real player, matched or not.
    for (const Json& h : heroes)
      if (plunderWhole(h, "HeroID", -2) == re) bonus += static_cast<double>(plunderWhole(*e, "AddValue"));
  }
  const double keep = prop.RobPlayerEarnTime;
  double total = 0;
  for (const Json* e : slots) {
    if (!e) continue;
    const int64_t pid = entryPlayerId(*e);
    if (pid == 0) continue;
    const double power = static_cast<double>(plunderWhole(*e, "Power"));
    double a = 0;
    // Ids up to npcEnd earn for the fixed keep time, with no bonus and no stored amounts.
    if (pid <= npcEnd) {
      a = earn(power, keep);
    } else {
      // Two spans with different uses: `counted` sets how much was earned since LstCountT, while
      // `mined` covers the whole stay and only scales the result.
      const double mined = static_cast<double>(satSub(startBtT, plunderWhole(*e, "StartMineT")));
      const double counted = static_cast<double>(satSub(startBtT, plunderWhole(*e, "LstCountT")));
      a = earn(power, counted);
      a += a * bonus / 100;
      // Added after the bonus, so neither amount is raised by it.
      a += static_cast<double>(plunderWhole(*e, "LJEncRes")) - static_cast<double>(plunderWhole(*e, "BeRobRes"));
      // Only a share of a long stay can be taken: with keep 3600 and mined 7200, an amount of 1000
      // becomes 500, while mined 1800 leaves it whole. The test above zero avoids a division by
      // zero when keep is 0.
      if (mined >= keep && mined > 0) a = keep / mined * a;
    }
    // A defender robbed beyond his output gives nothing, never a debt.
    if (!std::isfinite(a) || a < 0) a = 0;
    total += a;
  }
  total += (gold ? table.sysRobEncCoin() : table.sysRobEncExp()).value_or(0);
  if (!std::isfinite(total) || total < 0) return 0;
  // The cap comes before the cast because converting a double outside the integer's range is
  // undefined. 1234.9 gives 1234.
  return static_cast<int64_t>(std::floor(std::min(total, kMaxAmount)));
}

std::string plunderMineInfo::getPlunderSource() const {
  if (!mineM) return "0";
  return std::to_string(mineM->getPlunderSource());
}

// ---- read by tests ----

plunderMineInfo::Slot plunderMineInfo::slotAt(int pos) const {
  const std::optional<int> kind = slotKind(pos);
  if (!kind) return Slot::Empty;
  return *kind == kPlayerView ? Slot::Flag : *kind == kBeatenBoard ? Slot::Beaten : Slot::Empty;
}
std::string plunderMineInfo::timeText() const { return timeLabel_ ? timeLabel_->getString() : std::string(); }
std::string plunderMineInfo::previewText() const { return previewLabel_ ? previewLabel_->getString() : std::string(); }
bool plunderMineInfo::awardShown() const { return award() != nullptr; }
bool plunderMineInfo::panelShown() const { return panel_ && panel_->isVisible(); }

}  // namespace orv::app::mineUi
