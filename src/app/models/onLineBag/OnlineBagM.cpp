/*
 * Tracks the draws a player earns by being online and counts down to the next one. A section from
 * the server sets the reported seconds and used draws; each tick of getNextDrawlastTimesObj lowers
 * the countdown and, once it runs out, looks up the current step in the draw table. That step's
 * draw number goes through setTotalDrawNum into workOut, which derives the draws left and the
 * visibility and posts both.
 */
#include "app/models/onLineBag/OnlineBagM.h"

#include <algorithm>

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/events/ActivityEvents.h"
#include "app/models/ServerFields.h"
#include "app/props/onlinebagdrawprop.h"
#include "base/Log.h"
#include "native/SaturatingInt.h"

namespace orv::app {

namespace {

constexpr int64_t kDaySecs = 86400;

void postBag(std::string_view name, EventData payload = EventData()) {
  if (ObjNotificationM) ObjNotificationM->postEvent(name, std::move(payload));
}

// An empty table gives 0, and workOut then hides the gift, since drawNum_ is never below 0.
int tableMax() {
  const auto rows = props::onlinebagdrawprop().rows();
  int most = 0;
  for (const auto& r : rows) most = std::max(most, r.DrawNum);
  return most;
}

}  // namespace

void OnlineBagModel::take(const nlohmann::json& section) {
  static const nlohmann::json kEmpty = nlohmann::json::object();
  const nlohmann::json& s = section.is_object() ? section : kEmpty;
  ServerFieldReader r("online-bag section");
  if (!section.is_object()) r.fault("OLBagIf", "not a record; read as empty");
  // Has to come before DrawNum is read, because it is the upper bound for it.
  maxDrawNum_ = tableMax();
  // Counts outside what a day can hold read as 0.
  onLineT_ = r.whole(s, "OnLineT", 0, kDaySecs).valueOr(0);
  drawNum_ = static_cast<int>(r.whole(s, "DrawNum", 0, maxDrawNum_).valueOr(0));
  auto login = r.whole(s, "LstLoginT", TimeEvent::kEarliestServerSecs, TimeEvent::kLatestServerSecs);
  lstLoginT_ = login.present() ? std::optional<int64_t>(*login.value) : std::nullopt;
  auto draw = r.whole(s, "LstDrawT", TimeEvent::kEarliestServerSecs, TimeEvent::kLatestServerSecs);
  lstDrawT_ = draw.present() ? std::optional<int64_t>(*draw.value) : std::nullopt;
  rewards_.clear();
  if (const nlohmann::json* lst = r.object(s, "EncLst"))
    if (const nlohmann::json* info = r.list(*lst, "EncInfo", kMaxRewards))
      for (const auto& e : *info) {
        auto id = r.whole(e.is_object() ? e : kEmpty, "ID", 1, INT32_MAX);
        if (!id.present()) {
          r.fault("EncInfo", "an entry without a reward kind is skipped");
          continue;
        }
        rewards_.push_back({static_cast<int>(*id.value), r.whole(e, "Param1", 0, INT64_MAX).valueOr(0),
                            r.whole(e, "Param2", 0, INT64_MAX).valueOr(0)});
      }
  r.logFaults();
  // The arrival time stands in as the start of the session when LstLoginT is missing.
  takenAt_ = TimeEventM ? std::optional<int64_t>(TimeEventM->getTimes() - TimeEventM->timeZoneDifTime()) : std::nullopt;
}

void OnlineBagModel::onInit(const nlohmann::json* section) {
  if (!section) return;
  take(*section);
  allDraws_ = false;
  // A zeroed countdown makes the next tick look up the step afresh instead of running down the old
  // one.
  countdown_ = Countdown{};
  totalDrawNum_ = 0;
  // Draws used on an earlier day do not count today. Either branch ends in workOut, so listeners
  // hear of the new counts once.
  if (!TimeEventM || !TimeEventM->isToday(lstDrawT_)) setDrawNum(0);
  else workOut();
}

void OnlineBagModel::onReEnter(const nlohmann::json* section) {
  onInit(section);
  postBag(ONLINEBAG_REENTEGS_RECONNECT);
}

void OnlineBagModel::onPassToday() { postBag(ONLINE_BAG_RECONNECT); }

void OnlineBagModel::onClear() {
  onLineT_ = 0;
  lstLoginT_.reset();
  lstDrawT_.reset();
  takenAt_.reset();
  drawNum_ = totalDrawNum_ = lastDrawNum_ = 0;
  isShow_ = allDraws_ = false;
  countdown_ = Countdown{};
  rewards_.clear();
}

void OnlineBagModel::setDrawNum(int n) {
  drawNum_ = std::max(n, 0);
  workOut();
}

void OnlineBagModel::setTotalDrawNum(int n) {
  totalDrawNum_ = std::max(n, 0);
  workOut();
}

void OnlineBagModel::workOut() {
  lastDrawNum_ = totalDrawNum_ - drawNum_;
  // With a maximum of 5, three earned and three used leave 0 but the gift stays visible, as more
  // can be earned. Five used hide it.
  isShow_ = !(drawNum_ >= maxDrawNum_ || (lastDrawNum_ <= 0 && totalDrawNum_ >= maxDrawNum_));
  postBag(ONLINE_BAG_SHOW, EventData{{"isShow", isShow_}});
  postBag(ONLINE_DRAW_CHANGE, EventData{{"num", lastDrawNum_}});
}

int64_t OnlineBagModel::getOnLineTime() const {
  if (!takenAt_ || !TimeEventM) return onLineT_;
  const int64_t now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
  const int64_t since = lstLoginT_ ? *lstLoginT_ : *takenAt_;
  // 600 seconds reported, a login at 1000 and a clock at 1300 give 900. A clock behind the login
  // adds nothing.
  return satAdd(onLineT_, std::max<int64_t>(0, satSub(now, since)));
}

OnlineBagModel::NextDraw OnlineBagModel::getNextDrawNeedTimes() {
  const int64_t t = getOnLineTime();
  logInfo("OnlineBagM: now %lld, LstLoginT %lld, online %lld s",
           static_cast<long long>(TimeEventM ? TimeEventM->getTimes() - TimeEventM->timeZoneDifTime() : 0),
           static_cast<long long>(lstLoginT_.value_or(0)), static_cast<long long>(t));
  const auto& table = props::onlinebagdrawprop();
  int prevT = 0, prevN = 0;
  // Ids have to run from 1 without gaps, as the first missing one ends the walk. With steps of 1
  // draw at 300 s and 3 draws at 900 s, 500 s online gives 400 left of 600, 1 draw now and 3 next.
  for (int id = 1; const props::OnlineBagDrawRow* row = table.getProp(id); ++id) {
    if (t < row->OnlineT) return NextDraw{row->OnlineT - t, row->OnlineT - prevT, prevN, row->DrawNum};
    prevT = row->OnlineT;
    prevN = row->DrawNum;
  }
  allDraws_ = true;
  return NextDraw{0, 0, prevN, 0};
}

std::optional<OnlineBagModel::Countdown> OnlineBagModel::getNextDrawlastTimesObj() {
  if (allDraws_) return std::nullopt;
  countdown_.lastT -= 1;
  // The call that reaches the last step still returns a countdown, with lastT 0; the following
  // calls return nothing.
  if (countdown_.lastT <= 0) {
    const NextDraw next = getNextDrawNeedTimes();
    countdown_.lastT = next.nextLastT;
    countdown_.curDrawNum = next.curDrawNum;
    countdown_.nextDrawNum = next.nextDrawNum;
    setTotalDrawNum(countdown_.curDrawNum);
    countdown_.needT = next.nextNeedT;
  }
  return countdown_;
}

void OnlineBagModel::reCount() {
  // Zero forces the lookup in the call below, unless all steps are already reached.
  countdown_.lastT = 0;
  getNextDrawlastTimesObj();
}

}  // namespace orv::app
