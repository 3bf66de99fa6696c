/*
 * Turns two server records, the player's own and the mine's shared one, into slots, income figures
 * and a countdown. setMiningInfo() takes the index, type and duration; initMine() then finds the
 * player's entry and works out the bonus, the slots and the figures from it. A one-second clock
 * repeats only the time and income steps. The screen's flag, a record and the clock can each end
 * the mine, and all three go through finish(), which swaps the details for the chest. Two server
 * events bring in cooldowns and newer records while the page lives.
 */
#include "app/uitab/mine/mineInfo/mineInfo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/events/MineEvents.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/mine/MineM.h"
#include "app/models/mine/MineRecords.h"
#include "app/props/core/LangPair.h"
#include "app/props/heroprop.h"
#include "app/props/minebaseprop.h"
#include "app/uitab/mine/UIMineController.h"
#include "app/uitab/mine/mineInfo/heroAddValueInfo.h"
#include "app/uitab/mine/mineInfo/mineDwarves.h"
#include "app/uitab/mine/mineInfo/minePageText.h"
#include "base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app::mineUi {

using namespace engine;
using Json = nlohmann::json;

namespace {

constexpr Color4B kBannerWhite{255, 255, 255, 255};
constexpr Color4B kBannerMagenta{255, 0, 255, 255};
constexpr Color4B kBannerYellow{255, 255, 0, 255};
constexpr float kBannerFont = 20;

int64_t nowSecs() { return TimeEventM ? TimeEventM->getTimes() : 0; }
// Brings a server time onto the scale of nowSecs(); compare or subtract the two only after this
// step.
int64_t wallOf(int64_t serverSecs) { return TimeEventM ? TimeEventM->getServTZTimes(serverSecs) : serverSecs; }
int64_t myId() { return Player ? Player->getID() : 0; }

ui::Text* textOf(Node* n) { return dynamic_cast<ui::Text*>(n); }

// Empty for an id of 0 or less and for a hero the table does not have.
std::string heroName(int64_t heroId) {
  const props::HeroRow* row = heroId > 0 ? props::heroprop().getProp(static_cast<int>(heroId)) : nullptr;
  return row ? row->Name.pick() : std::string();
}

// True if the entry's hero list holds the given hero. For hero 15 a list of 12 and 15 passes; a
// list of 12 alone, or no list, does not.
bool fieldsOwnHero(const Json& entry, int64_t heroId) {
  if (heroId <= 0 || !entry.contains("HeroFmt")) return false;
  const Json& fmt = entry["HeroFmt"];
  if (!fmt.is_object() || !fmt.contains("HeroLst") || !fmt["HeroLst"].is_array()) return false;
  return std::any_of(fmt["HeroLst"].begin(), fmt["HeroLst"].end(),
                     [heroId](const Json& h) { return pageWhole(h, "HeroID") == heroId; });
}

}  // namespace

mineInfo::mineInfo(std::weak_ptr<UIControl> uiC) : mineInfoBase(std::move(uiC)) {}

// endPage() empties the key when it unregisters, so this acts only for a page dropped without
// having been ended.
mineInfo::~mineInfo() {
  if (ObjNotificationM && !listenerKey_.empty()) {
    ObjNotificationM->removeEventListener(MINE_ASSIST_COLD, ListenerKey(listenerKey_));
    ObjNotificationM->removeEventListener(MINE_ASSIST_NTF, ListenerKey(listenerKey_));
  }
}

// build() and listen() call shared_from_this(), which needs a shared_ptr that already owns the
// page, so they cannot run in the constructor.
std::shared_ptr<mineInfo> mineInfo::create(std::weak_ptr<UIControl> uiC) {
  auto page = make<mineInfo>(std::move(uiC));
  page->build();
  page->listen();
  return page;
}

void mineInfo::build() {
  buildBase();
  setName("mineInfo");
  if (auto* t = textOf(part("time_title"))) t->setString(getLangTxt("剩余时间") + langMarks("："));
  if (auto* t = textOf(part("rate_title"))) t->setString(getLangTxt("生产速度") + langMarks("："));
  if (auto* t = textOf(part("income_title"))) t->setString(getLangTxt("累计资源") + langMarks("："));
  if (!textOf(part("time_label")) || !textOf(part("rate_label")) || !textOf(part("income_label")))
    logError("mine page: the details panel lacks its income labels; the figures are kept but not shown");
  if (auto* banner = part("add_value_layer")) banner->setVisible(false);
  if (auto* btn = dynamic_cast<ui::Button*>(part("add_value_btn"))) {
    // The button sits in the page's own panel; a strong pointer in its handler would make the page
    // keep itself alive.
    std::weak_ptr<mineInfo> weak = std::static_pointer_cast<mineInfo>(shared_from_this());
    btn->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType t) {
      if (auto me = weak.lock(); me && t == ui::TouchEventType::Ended) me->toggleBonusPanel();
    });
  }
  bonus_ = heroAddValueInfo::create();
  bonus_->setVisible(false);
  // Without the anchor the panel goes on the page itself at 6, above the chest's 5.
  if (Node* anchor = part("add_value_anchor")) anchor->addChild(bonus_);
  else addChild(bonus_, 6);
  if (auto* income = part("income_layer")) income->setVisible(false);
}

void mineInfo::listen() {
  if (!ObjNotificationM) return;
  // Kept as text so that the removal can build the same key again.
  listenerKey_ = ListenerKey::object(this).text();
  std::weak_ptr<mineInfo> weak = std::static_pointer_cast<mineInfo>(shared_from_this());
  ObjNotificationM->addEventListener(
      MINE_ASSIST_COLD,
      [weak](EventData* d) {
        if (auto me = weak.lock(); me && d) me->onAssistCold(*d);
      },
      ListenerKey(listenerKey_), this);
  ObjNotificationM->addEventListener(
      MINE_ASSIST_NTF,
      [weak](EventData* d) {
        if (auto me = weak.lock(); me && d) me->onAssistNtf(*d);
      },
      ListenerKey(listenerKey_), this);
}

// A record that fails the check leaves the page as it was. The index, type and duration found here
// take precedence over those initMine() reads from the details.
void mineInfo::setMiningInfo(const Json& record) {
  if (ended()) return;
  ServerFieldReader r("own mine page");
  std::optional<Json> checked = mine::readPerMineIf(record, r);
  r.logFaults();
  if (!checked) return;
  perMineIf_ = std::move(*checked);
  ownIdx_ = pageWhole(perMineIf_, "OwnIdx");
  if (auto type = pageWhole(perMineIf_, "MineType")) mineType = static_cast<int>(*type);
  setBg(mineType);
  mineAllowTime_ = pageMineDuration(pageWhole(perMineIf_, "TimeType"));
  if (!mineAllowTime_)
    logError("mine page: mine %lld has no duration for its time type; its end is taken from its details",
             static_cast<long long>(ownIdx_.value_or(-1)));
  // A start of 1000 and a duration of 3600 give an end of 4600, in server seconds. initMine()
  // replaces it when the mine's first entry has a start.
  if (auto start = pageWhole(perMineIf_, "MStartMT"); start && mineAllowTime_) mineEndTime = *start + *mineAllowTime_;
  if (mineM && ownIdx_) {
    // Only the times present in the record are passed on; placeSlots() asks for them when it sets
    // up the invitation boards.
    Json times{{"OwnIdx", *ownIdx_}};
    if (auto u = pageWhole(perMineIf_, "LstSH4UT")) times["LstSH4UT"] = *u;
    if (auto f = pageWhole(perMineIf_, "LstSH4FT")) times["LstSH4FT"] = *f;
    mineM->setAssistTimeInfo(times);
  }
  const std::string picture = pageIncomePicture(mineType);
  for (const char* name : {"rate_icon", "income_icon"})
    if (auto* img = dynamic_cast<ui::ImageView*>(part(name))) img->loadTexture(picture);
  // A repeated record must not add a second set of dwarves, and a finished page gets none.
  if (!dwarves_ && !isFinish_) {
    dwarves_ = mineDwarves::create(mineType, getContentSize());
    if (panel()) panel()->addChild(dwarves_, 1);
    else addChild(dwarves_, 1);
  }
}

// Works one way: true ends the page, while false or no value does not reopen a finished one.
void mineInfo::setIsFinish(std::optional<bool> finished) {
  if (!finished || !*finished || ended()) return;
  finish();
}

// Rebuilds what depends on the shared record and may run again with each newer one. The order
// matters: the player's entry and the times, then the bonus and the slots, then the check for the
// end, and last the figures and the clock.
void mineInfo::initMine(const Json& record) {
  if (ended()) return;
  ServerFieldReader r("own mine details");
  mineInfo_ = mine::readMineInfo(&record, r);
  r.logFaults();
  if (auto type = pageWhole(mineInfo_, "MineType"); type && perMineIf_.empty()) mineType = static_cast<int>(*type);
  // A record that arrives after the end must not bring this block back beside the chest.
  if (auto* income = part("income_layer")) income->setVisible(!isFinish_);
  const Json& entries = mineInfo_["MinePLst"];
  myEntry_ = Json::object();
  for (const Json& e : entries)
    if (pageWhole(e["PlayerIf"], "PlayerID").value_or(0) == myId()) {
      myEntry_ = e;
      break;
    }
  // The steps below work from the player's entry, so without it the slots, the figures and the
  // clock are left alone.
  if (myEntry_.empty()) {
    logError("mine page: the details of mine %lld do not list the player; the page keeps its figures",
             static_cast<long long>(ownIdx_.value_or(-1)));
    return;
  }
  // A mine being opened has had no setMiningInfo(), so its index comes from the entry, and its
  // duration, further down, from the details.
  if (!ownIdx_) ownIdx_ = pageWhole(myEntry_, "Idx");
  power_ = pageWhole(myEntry_, "Power").value_or(0);
  lstCountT_ = pageWhole(myEntry_, "LstCountT").value_or(0);
  ljEncRes_ = pageWhole(myEntry_, "LJEncRes").value_or(0);
  beRobRes_ = pageWhole(myEntry_, "BeRobRes").value_or(0);
  if (!mineAllowTime_) mineAllowTime_ = pageMineDuration(pageWhole(mineInfo_, "TimeType"));
  const Json& first = entries.empty() ? myEntry_ : entries[0];
  if (auto start = pageWhole(first, "StartMineT"); start && mineAllowTime_) {
    mineEndTime = *start + *mineAllowTime_;
    // The end is converted before the subtraction: a converted end of 10000 at time 9400 leaves
    // 600 seconds. The clock counts down from this value until another record sets it anew.
    mineLeftTime = wallOf(*mineEndTime) - nowSecs();
  }

  // Sets addValue_, which refreshIncome() and the hourly rate read, so it has to come before them.
  setReHeroInfo();
  if (mineM && ownIdx_)
    mineM->setMineReHeroLst(*ownIdx_, static_cast<int>(pageWhole(myEntry_, "ReHeroID").value_or(0)));

  placeSlots();

  // The player's own start decides the end; without his record, the mine's.
  std::optional<int64_t> myEnd = mineEndTime;
  if (auto start = pageWhole(perMineIf_, "MStartMT"); start && mineAllowTime_) myEnd = *start + *mineAllowTime_;
  // Comes after placeSlots() so that finish() also hides the slots just placed. The figures are
  // still refreshed afterwards, but the clock is not started.
  if (!isFinish_ && myEnd && wallOf(*myEnd) <= nowSecs()) finish();

  refreshIncome();
  refreshTime();
  if (!isFinish_) startClock();

  // Rounded down twice, first the plain rate and then the bonus: 105 an hour with 15% adds 15.75,
  // cut to 15, and gives 120.
  hourly_ = static_cast<int64_t>(std::floor(earn(mineType, power_, 3600)));
  hourly_ += static_cast<int64_t>(std::floor(static_cast<double>(hourly_) * static_cast<double>(addValue_) / 100));
  if (auto* t = textOf(part("rate_label"))) {
    t->setString(rateText());
    t->setTextColor(pageFigureColor(mineType));
  }
}

// Gives a taken position a player view. An empty one gets an invitation board if the player holds
// position 0, and a waiting board otherwise.
void mineInfo::placeSlots() {
  // One entry per position, the first of a position kept; a missing
  // position is an empty slot.
  std::array<const Json*, kSlots> byPos{};
  for (const Json& e : mineInfo_["MinePLst"]) {
    const auto pos = pageWhole(e, "Pos");
    if (!pos || *pos < 0 || *pos >= kSlots) continue;
    if (byPos[*pos]) {
      logError("mine page: mine %lld lists position %lld twice; the first is kept",
               static_cast<long long>(ownIdx_.value_or(-1)), static_cast<long long>(*pos));
      continue;
    }
    byPos[*pos] = &e;
  }
  // A missing Pos compares unequal to 0, so an entry without one does not count as the
  // discoverer's.
  const bool discoverer = pageWhole(myEntry_, "Pos") == 0;
  const Json* times = mineM && ownIdx_ ? mineM->getAssistTimeInfo(*ownIdx_) : nullptr;
  static const Json kEmptyPlayer = Json{{"PlayerID", 0}};
  for (int pos = 0; pos < kSlots; ++pos) {
    const Json* e = byPos[pos];
    const Json& playerIf = e && (*e)["PlayerIf"].is_object() ? (*e)["PlayerIf"] : kEmptyPlayer;
    if (pageWhole(playerIf, "PlayerID").value_or(0) != 0) {
      addPlayerInfo(this, pos, playerIf);
    } else if (discoverer) {
      // The board has to be placed first, because setBoardCold() ignores a slot that holds no
      // invitation board.
      addBoardInfo(this, pos, playerIf, kInviteBoard);
      if (times) {
        if (auto u = pageWhole(*times, "LstSH4UT")) setBoardCold(pos, 1, *u);
        if (auto f = pageWhole(*times, "LstSH4FT")) setBoardCold(pos, 2, *f);
      }
    } else {
      addBoardInfo(this, pos, playerIf, kWaitBoard);
    }
  }
  // placeSlot() makes the bases visible again, so a finished page has to hide them once more.
  if (isFinish_) hideSlots();
}

// Adds up the bonus of the entries that field their recommended hero, then refills the panel,
// closed, and the banner. Two such entries of 10% and 5% and a third of 8% without its hero give
// 15%.
void mineInfo::setReHeroInfo() {
  addValue_ = 0;
  bonus_->setVisible(false);
  if (auto* btn = part("add_value_btn")) btn->setRotation(0);
  bonus_->clear();
  const Json& entries = mineInfo_["MinePLst"];
  std::vector<heroAddValueInfo::Line> lines;
  for (const Json& e : entries) {
    const int64_t heroId = pageWhole(e, "ReHeroID").value_or(0);
    heroAddValueInfo::Line line{pageText(e["PlayerIf"], "Nickname"), heroName(heroId),
                                pageWhole(e, "AddValue").value_or(0)};
    // Called for each entry, counted or not, before the first row is added; the rows follow in the
    // second loop.
    bonus_->setWidth(line);
    if (fieldsOwnHero(e, heroId)) {
      addValue_ += line.AddValue;
      lines.push_back(std::move(line));
    }
  }
  for (const auto& line : lines) bonus_->addHeroAddValueInfo(line);

  Node* banner = part("add_value_layer");
  if (!banner) return;
  // Loops over a copy, since removing a child changes the list being walked. The name picks out
  // the pieces added below and spares the layout's own children.
  for (const auto& c : std::vector<NodePtr>(banner->getChildren()))
    if (c->getName() == "bannerSeg") c->removeFromParent();
  // A finished page shows only its chest.
  banner->setVisible(addValue_ != 0 && !isFinish_);
  if (addValue_ == 0) return;
  std::vector<std::pair<std::string, Color4B>> segs;
  if (!props::languageIsEnglish()) {
    segs.emplace_back(getLangTxt("已上阵"), kBannerWhite);
    segs.emplace_back(getLangTxt("推荐英雄"), kBannerMagenta);
  }
  segs.emplace_back(getLangTxt("总产量"), kBannerWhite);
  segs.emplace_back("+" + std::to_string(addValue_) + "%", kBannerYellow);
  // Lays the pieces end to end: with measured widths of 60 and 80 the third starts at 140.
  float x = 0;
  for (const auto& [text, color] : segs) {
    auto t = ui::Text::create(text, "", kBannerFont);
    t->setTextColor(color);
    t->setAnchorPoint({0, 0.5f});
    t->setPosition(x, banner->getContentSize().height / 2);
    t->setName("bannerSeg");
    banner->addChild(t);
    x += t->measure(text);
  }
}

void mineInfo::toggleBonusPanel() {
  const bool open = !bonus_->isVisible();
  bonus_->setVisible(open);
  if (auto* btn = part("add_value_btn")) btn->setRotation(open ? 180 : 0);
}

bool mineInfo::bonusPanelOpen() const { return bonus_ && bonus_->isVisible(); }

bool mineInfo::bannerShown() const {
  Node* banner = part("add_value_layer");
  return banner && banner->isVisible();
}

// A type other than kReputationMine is counted in coin, and a missing table value gives 0.
double mineInfo::earn(int type, int64_t power, int64_t seconds) {
  const auto& table = props::minebaseprop();
  const std::optional<double> v = type == kReputationMine
                                      ? table.expEarn(static_cast<double>(power), static_cast<double>(seconds))
                                      : table.coinEarn(static_cast<double>(power), static_cast<double>(seconds));
  return v.value_or(0);
}

// The bonus raises ljEncRes_ together with the earnings since lstCountT_, while beRobRes_ is taken
// off afterwards in full. With 200 earned, ljEncRes_ 50, a bonus of 10% and beRobRes_ 30 the steps
// are 250, 275 and 245.
void mineInfo::refreshIncome() {
  // A clock behind the server's last settlement earns nothing yet.
  const int64_t elapsed = std::max<int64_t>(0, nowSecs() - wallOf(lstCountT_));
  const double base = earn(mineType, power_, elapsed) + static_cast<double>(ljEncRes_);
  const double total = base + base * static_cast<double>(addValue_) / 100 - static_cast<double>(beRobRes_);
  // Rounded down and kept from going below 0: 12.9 gives 12 and -3.2 gives 0.
  income_ = total > 0 ? static_cast<int64_t>(std::floor(total)) : 0;
  if (auto* t = textOf(part("income_label"))) {
    t->setString(incomeText());
    t->setTextColor(pageFigureColor(mineType));
  }
}

void mineInfo::refreshTime() {
  if (auto* t = textOf(part("time_label"))) t->setString(timeText());
}

std::string mineInfo::timeText() const { return pageClockText(mineLeftTime); }
std::string mineInfo::rateText() const { return std::to_string(hourly_) + getLangTxt("/小时"); }
std::string mineInfo::incomeText() const { return std::to_string(income_); }

bool mineInfo::incomeShown() const {
  Node* income = part("income_layer");
  return income && income->isVisible();
}

void mineInfo::startClock() {
  schedule(guarded(life_, [this](float) { tick(); }), 1.0, kClockKey);
}

void mineInfo::stopClock() {
  if (isScheduled(kClockKey)) unschedule(kClockKey);
}

bool mineInfo::clockRunning() const { return isScheduled(kClockKey); }

// The time left is counted by ticks, while the income is worked out from the clock each time. With
// 1 second left, this tick shows 0 and then ends the page.
void mineInfo::tick() {
  mineLeftTime -= 1;
  refreshTime();
  refreshIncome();
  if (mineLeftTime <= 0) finish();
}

// May run more than once: stopping and hiding are repeated, but the chest and the screen's status
// change come only with the first call.
void mineInfo::finish() {
  stopClock();
  const bool first = !isFinish_;
  isFinish_ = true;
  if (dwarves_) {
    // reset() alone would not remove the dwarves, since their parent holds them too until stop()
    // takes them off it.
    dwarves_->stop();
    dwarves_.reset();
  }
  if (mineM && ownIdx_) mineM->clearHeroLst(*ownIdx_);
  clear();
  if (!first) return;
  Json chest{{"type", mineType}, {"income", 0}};
  if (ownIdx_) chest["Idx"] = *ownIdx_;
  showAward(chest);
  if (auto screen = mineScreenOf(uiC())) screen->setStatusItemFinish();
}

void mineInfo::clear() {
  if (auto* income = part("income_layer")) income->setVisible(false);
  if (auto* banner = part("add_value_layer")) banner->setVisible(false);
  if (bonus_) bonus_->setVisible(false);
  hideSlots();
}

// Takes a cooldown from an invitation reply if it names this mine and the player holds position 0.
// Only the time that belongs to Type counts: a reply of type 1 without LstSH4UT changes nothing.
void mineInfo::onAssistCold(const Json& reply) {
  ServerFieldReader r("mine invitation reply");
  const auto own = r.whole(reply, "OwnIdx", 0, INT64_MAX / 2);
  const auto type = r.whole(reply, "Type", 1, 2);
  const auto u = r.whole(reply, "LstSH4UT", 0, mine::kLatestSecs);
  const auto f = r.whole(reply, "LstSH4FT", 0, mine::kLatestSecs);
  r.logFaults();
  if (!own.present() || !ownIdx_ || *own.value != *ownIdx_ || !type.present()) return;
  if (pageWhole(myEntry_, "Pos") != 0) return;
  const auto& last = *type.value == 1 ? u : f;
  if (!last.present()) return;
  // Position 0 is the player's own here, and setBoardCold() passes over the slots that hold a
  // player.
  for (int pos = 1; pos < kSlots; ++pos) setBoardCold(pos, static_cast<int>(*type.value), *last.value);
}

// The first entry's Idx tells which mine the notice is about; an entry without one counts as
// another mine.
void mineInfo::onAssistNtf(const Json& notice) {
  if (!ownIdx_ || !notice.is_object() || !notice.contains("MineInfo")) return;
  ServerFieldReader r("mine notice");
  const Json info = mine::readMineInfo(r.object(notice, "MineInfo"), r);
  r.logFaults();
  const Json& entries = info["MinePLst"];
  if (entries.empty() || pageWhole(entries[0], "Idx") != *ownIdx_) return;
  // Only the discoverer's page redraws from another's notice.
  for (const Json& e : entries)
    if (pageWhole(e["PlayerIf"], "PlayerID").value_or(0) == myId() && pageWhole(e, "Pos") == 0) {
      initMine(info);
      return;
    }
}

// Runs once, from onExit(). The emptied key tells the destructor that the listeners are already
// gone.
void mineInfo::endPage() {
  stopClock();
  if (dwarves_) {
    dwarves_->stop();
    dwarves_.reset();
  }
  if (ObjNotificationM && !listenerKey_.empty()) {
    ObjNotificationM->removeEventListener(MINE_ASSIST_COLD, ListenerKey(listenerKey_));
    ObjNotificationM->removeEventListener(MINE_ASSIST_NTF, ListenerKey(listenerKey_));
    listenerKey_.clear();
  }
}

}  // namespace orv::app::mineUi
