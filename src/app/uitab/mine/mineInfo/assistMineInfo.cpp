/*
 * Shows a mine the player has not joined yet, from the shared record handed to initMine(). That
 * call stores the record, passes it to the mine model, works out the end time, fills the slots and
 * starts a slow clock for the time left. A bus notice about the same mine runs initMine() again,
 * so it must cope with being repeated. Clock and listener are both dropped in endPage(), and the
 * destructor removes the listener if that has not happened.
 */
#include "app/uitab/mine/mineInfo/assistMineInfo.h"

#include <array>
#include <utility>

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/events/MineEvents.h"
#include "app/models/ServerFields.h"
#include "app/models/mine/MineM.h"
#include "app/models/mine/MineRecords.h"
#include "app/uitab/mine/mineInfo/minePageText.h"
#include "base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app::mineUi {

using namespace engine;
using Json = nlohmann::json;

namespace {

constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_2_open.mp3";

int64_t assistNow() { return TimeEventM ? TimeEventM->getTimes() : 0; }
// Start and end times are kept in server seconds. An end must pass through here before assistNow()
// is subtracted from it, or the difference would mix two clocks.
int64_t assistWall(int64_t serverSecs) { return TimeEventM ? TimeEventM->getServTZTimes(serverSecs) : serverSecs; }

}  // namespace

assistMineInfo::assistMineInfo(std::weak_ptr<UIControl> uiC) : mineInfoBase(std::move(uiC)) {}

assistMineInfo::~assistMineInfo() {
  // endPage() empties the key once it has removed the listener, so an empty key means there is
  // nothing left to remove.
  if (ObjNotificationM && !listenerKey_.empty())
    ObjNotificationM->removeEventListener(MINE_ASSIST_NTF, ListenerKey(listenerKey_));
}

std::shared_ptr<assistMineInfo> assistMineInfo::create(std::weak_ptr<UIControl> uiC) {
  auto page = make<assistMineInfo>(std::move(uiC));
  page->build();
  // listen() takes a weak pointer from shared_from_this(), which works only once a shared pointer
  // owns the page, so it cannot move into the constructor.
  page->listen();
  if (Audio) Audio->playSound(kOpenSound, page->uiC().lock().get(), false);
  return page;
}

void assistMineInfo::build() {
  buildBase();
  setName("assistMineInfo");
  // A part that is missing or of another type makes the cast give null and is skipped, so the
  // layout may lack any of these.
  if (auto* t = dynamic_cast<ui::Text*>(part("time_title"))) t->setString(getLangTxt("剩余时间") + langMarks("："));
  if (auto* t = dynamic_cast<ui::Text*>(part("rate_title"))) t->setString(getLangTxt("生产速度") + langMarks("："));
  if (auto* t = dynamic_cast<ui::Text*>(part("income_title"))) t->setString(getLangTxt("累计资源") + langMarks("："));
  if (auto* banner = part("add_value_layer")) banner->setVisible(false);
  // Hidden until initMine() has figures to show; the bonus banner above is not shown again by this
  // class.
  if (auto* income = part("income_layer")) income->setVisible(false);
}

void assistMineInfo::listen() {
  if (!ObjNotificationM) return;
  listenerKey_ = ListenerKey::object(this).text();
  // The handler holds the page weakly, so the subscription does not keep it alive.
  std::weak_ptr<assistMineInfo> weak = std::static_pointer_cast<assistMineInfo>(shared_from_this());
  ObjNotificationM->addEventListener(
      MINE_ASSIST_NTF,
      [weak](EventData* d) {
        if (!d || !d->is_object() || !d->contains("MineInfo")) return;
        auto me = weak.lock();
        // Before the first initMine() there is no index to compare with, and notices are passed
        // over.
        if (!me || !me->ownIdx_) return;
        ServerFieldReader r("mine notice");
        const Json info = mine::readMineInfo(r.object(*d, "MineInfo"), r);
        r.logFaults();
        const Json& entries = info["MinePLst"];
        // The first entry's index identifies the mine: a preview of mine 12 ignores a notice whose
        // first entry says 15. Reading the list with [] from a constant value relies on
        // readMineInfo() putting MinePLst into its result.
        if (!entries.empty() && pageWhole(entries[0], "Idx") == *me->ownIdx_) me->initMine(info);
      },
      ListenerKey(listenerKey_), this);
}

void assistMineInfo::initMine(const Json& record) {
  if (ended()) return;
  ServerFieldReader r("assisted mine");
  mineInfo_ = mine::readMineInfo(&record, r);
  r.logFaults();
  if (mineM) mineM->setPlayerInfoMine(mineInfo_);
  const Json& entries = mineInfo_["MinePLst"];
  ownIdx_ = entries.empty() ? std::nullopt : pageWhole(entries[0], "Idx");
  // An unreadable type keeps the one already set, at first the gold mine, whereas an unreadable
  // time type falls back to 0.
  if (auto type = pageWhole(mineInfo_, "MineType")) mineType = static_cast<int>(*type);
  timeType = static_cast<int>(pageWhole(mineInfo_, "TimeType").value_or(0));
  setBg(mineType);
  if (auto* income = part("income_layer")) income->setVisible(true);

  const std::optional<int64_t> allow = pageMineDuration(timeType);
  const std::optional<int64_t> start = entries.empty() ? std::nullopt : pageWhole(entries[0], "StartMineT");
  // Cleared first because a notice can bring a record without a start, and the earlier end must
  // not live on.
  mineEndTime.reset();
  mineLeftTime = 0;
  if (allow && start) {
    // With a start of 1000 and a duration of 3600 the end is 4600; if that converts to itself and
    // the clock reads 4000, 600 seconds are left.
    mineEndTime = *start + *allow;
    mineLeftTime = assistWall(*mineEndTime) - assistNow();
    if (mineM) mineM->setAssistTime(mineLeftTime);
  } else {
    // Without an end the preview cannot count down; the assist screen is
    // not closed on a guess.
    logError("mine preview: mine %lld has no start or no duration; it shows no time left",
             static_cast<long long>(ownIdx_.value_or(-1)));
  }

  // The discoverer's record rides on every free slot's join board.
  static const Json kEmptyPlayer = Json{{"PlayerID", 0}};
  const Json* owner = nullptr;
  std::array<const Json*, kSlots> byPos{};
  for (const Json& e : entries) {
    const auto pos = pageWhole(e, "Pos");
    // An entry outside the slots is dropped, and of two entries for one position the first stays.
    // The pointers lead into mineInfo_, which must not be replaced before the slots are filled.
    if (!pos || *pos < 0 || *pos >= kSlots || byPos[*pos]) continue;
    byPos[*pos] = &e;
    if (*pos == 0 && e["PlayerIf"].is_object()) owner = &e["PlayerIf"];
  }
  for (int pos = 0; pos < kSlots; ++pos) {
    const Json* e = byPos[pos];
    // A slot without an entry and one whose player is not an object both get the empty player,
    // whose PlayerID 0 marks the slot as free. If player 7 holds position 0 and position 1 has no
    // entry, slot 1 gets a join board carrying player 7's record.
    const Json& playerIf = e && (*e)["PlayerIf"].is_object() ? (*e)["PlayerIf"] : kEmptyPlayer;
    if (pageWhole(playerIf, "PlayerID").value_or(0) != 0) addPlayerInfo(this, pos, playerIf);
    else addBoardInfo(this, pos, owner ? *owner : kEmptyPlayer, kJoinBoard);
  }

  const Color4B color = pageFigureColor(mineType);
  const std::string picture = pageIncomePicture(mineType);
  for (const char* name : {"rate_icon", "income_icon"})
    if (auto* img = dynamic_cast<ui::ImageView*>(part(name))) img->loadTexture(picture);
  if (auto* t = dynamic_cast<ui::Text*>(part("rate_label"))) {
    t->setString(rateText());
    t->setTextColor(color);
  }
  if (auto* t = dynamic_cast<ui::Text*>(part("income_label"))) {
    t->setString(incomeText());
    t->setTextColor(color);
  }
  // The label is set here because startClock() writes nothing itself and may start no clock at
  // all.
  refreshTime();
  startClock();
}

void assistMineInfo::refreshTime() {
  if (auto* t = dynamic_cast<ui::Text*>(part("time_label"))) t->setString(timeText());
}

void assistMineInfo::startClock() {
  // A repeated initMine() may find the old clock running. It has to go before the early return as
  // well, since its callback reads mineEndTime, which may now be empty.
  if (isScheduled(kClockKey)) unschedule(kClockKey);
  if (!mineEndTime || mineLeftTime <= 0) return;
  schedule(guarded(life_,
                   [this](float) {
                     // The rest is taken anew from the fixed end and not lowered by 60, so late
                     // ticks add up to no error.
                     mineLeftTime = assistWall(*mineEndTime) - assistNow();
                     refreshTime();
                     if (mineLeftTime <= 0) unschedule(kClockKey);
                   }),
           kClockSeconds, kClockKey);
}

bool assistMineInfo::clockRunning() const { return isScheduled(kClockKey); }

std::string assistMineInfo::timeText() const { return pageHoursText(mineLeftTime); }
std::string assistMineInfo::rateText() const { return "0" + getLangTxt("/小时"); }
std::string assistMineInfo::incomeText() const { return "0"; }

void assistMineInfo::endPage() {
  if (isScheduled(kClockKey)) unschedule(kClockKey);
  if (ObjNotificationM && !listenerKey_.empty()) {
    ObjNotificationM->removeEventListener(MINE_ASSIST_NTF, ListenerKey(listenerKey_));
    // Marks the listener as removed, so the destructor does not do it a second time.
    listenerKey_.clear();
  }
}

}  // namespace orv::app::mineUi
