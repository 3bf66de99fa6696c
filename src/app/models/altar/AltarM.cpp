/*
 * Takes over the server's altar record and answers from it whether a free summon is ready and what
 * ten diamond summons cost. A cooldown is held as a start time and a length. Storing a start time
 * through its setter also picks the length anew from the altar table, by the first-use flag, so
 * that flag has to be right before the setter runs.
 */
#include "app/models/altar/AltarM.h"

#include <algorithm>
#include <cmath>

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/events/AltarEvents.h"
#include "app/models/ServerFields.h"
#include "app/models/activity/ActivityM.h"
#include "base/Log.h"
#include "native/SaturatingInt.h"

namespace orv::app {
namespace {

constexpr int64_t kMaxCount = 1000000;

// The server clock now, as server epoch seconds; 0 without a clock.
int64_t serverNow() {
  const TimeEvent* clock = TimeEventM.tryGet();
  if (!clock) return 0;
  return satSub(clock->getTimes(), clock->timeZoneDifTime());
}

// Midnight of the current server day, as server epoch seconds.
int64_t startOfToday() {
  const TimeEvent* clock = TimeEventM.tryGet();
  if (!clock) return 0;
  return satSub(serverNow(), clock->getTodayPassSecs());
}

bool fallsToday(int64_t serverSecs) {
  const TimeEvent* clock = TimeEventM.tryGet();
  return clock && clock->isToday(serverSecs);
}

// With a cooldown of 600 begun 400 seconds ago, 200 are left; begun 700 seconds ago, 0. A start
// time in the future gives more than the full length.
int64_t timeLeft(int64_t totalCD, int64_t since) {
  return std::max<int64_t>(0, satSub(totalCD, satSub(serverNow(), since)));
}

}  // namespace

const props::AltarBaseRow& AltarModel::prop() const { return props::altarbaseprop().getProp(); }

void AltarModel::onInit(const nlohmann::json* section) {
  // Without a section nothing changes, not even hasRecord_.
  if (!section) return;
  ServerFieldReader r("altar record");
  if (!section->is_object()) {
    r.fault("AltarIf", "no record; the altar keeps what it had");
    r.logFaults();
    return;
  }
  // A field that is absent or out of range keeps what the model held (0 for
  // a first record), so a broken field never reads as "never used".
  auto readTime = [&](const char* key, int64_t held) {
    auto f = r.whole(*section, key, TimeEvent::kEarliestServerSecs, TimeEvent::kLatestServerSecs);
    if (f.absent()) r.fault(key, "absent; kept");
    return f.valueOr(held);
  };
  auto readCount = [&](const char* key, int64_t held) {
    auto f = r.whole(*section, key, 0, kMaxCount);
    if (f.absent()) r.fault(key, "absent; kept");
    return f.valueOr(held);
  };
  const Data held = data_;
  Data d;
  d.firstInTime = readTime("FirstInTime", held.firstInTime);
  d.cnFreeNum = readCount("CoinFreeClNum", held.cnFreeNum);
  const int64_t coinLast = readTime("CoinLastFreeClT", held.coinLastFreeClT);
  const int64_t dmdLast = readTime("DmdLastFreeClT", held.dmdLastFreeClT);
  d.DmdByOneNum = readCount("DmdByOneNum", held.DmdByOneNum);
  d.SoulNum = readCount("SoulNum", held.SoulNum);
  r.logFaults();

  d.coinLastFreeClT = coinLast;
  if (coinLast == 0) {
    d.isCoinFirstCall = 0;
  } else {
    d.isCoinFirstCall = 1;
    // The count is of the day of the last free summon: an earlier day's is spent.
    if (!fallsToday(coinLast)) {
      d.coinLastFreeClT = startOfToday();
      d.cnFreeNum = 0;
    }
  }
  d.isDmdFirstCall = dmdLast == 0 ? 0 : 1;
  // The new flags must be in data_ before the two setters run, since these choose the cooldown by
  // them.
  data_ = d;
  hasRecord_ = true;
  setDmdLastFreeClT(dmdLast);
  setCoinLastFreeClT(data_.coinLastFreeClT);
}

void AltarModel::onClear() {
  data_ = {};
  hasRecord_ = false;
  dmdTenCost_.reset();
}

void AltarModel::onPassToday() {
  // If the coin summon was never used, resetFreeTotalCD() replaces this midnight with firstInTime.
  setCoinLastFreeClT(startOfToday());
  data_.cnFreeNum = 0;
  // Posted last, so that listeners already read the new day's count.
  if (ObjNotificationM) ObjNotificationM->postEvent(ALTAR_PASSTODAY_UPDATE);
}

void AltarModel::setCoinLastFreeClT(int64_t serverSecs) {
  data_.coinLastFreeClT = serverSecs;
  resetFreeTotalCD();
}

void AltarModel::setDmdLastFreeClT(int64_t serverSecs) {
  data_.dmdLastFreeClT = serverSecs;
  resetGdFreeTotalCD();
}

void AltarModel::resetFreeTotalCD() {
  // While the flag is 0 the time just stored is overwritten, so after a first summon setCnFst()
  // has to come before setCoinLastFreeClT().
  if (data_.isCoinFirstCall == 0) {
    data_.coinLastFreeClT = data_.firstInTime;
    data_.cnFreeTotalCD = prop().FirstFreeBuyCoinCD;
  } else {
    data_.cnFreeTotalCD = prop().CoinFreeBuyCD;
  }
}

void AltarModel::resetGdFreeTotalCD() {
  if (data_.isDmdFirstCall == 0) {
    data_.dmdLastFreeClT = data_.firstInTime;
    data_.gdFreeTotalCD = prop().FirstFreeBuyDmdCD;
  } else {
    data_.gdFreeTotalCD = prop().DmdFreeBuyCD;
  }
}

// The used count comes from the server and may exceed the table's maximum, hence the floor at 0.
int64_t AltarModel::getCnFreeCount() const { return std::max<int64_t>(0, getCnMaxFreeNum() - data_.cnFreeNum); }

int64_t AltarModel::getCnFreeCD() const { return timeLeft(data_.cnFreeTotalCD, data_.coinLastFreeClT); }
int64_t AltarModel::getGdFreeCD() const { return timeLeft(data_.gdFreeTotalCD, data_.dmdLastFreeClT); }

bool AltarModel::boolCnFree() const { return hasRecord_ && getCnFreeCD() == 0 && data_.cnFreeNum < getCnMaxFreeNum(); }

// Unlike the coin summon, this one has no daily count; only the cooldown limits it.
bool AltarModel::boolGdFree() const { return hasRecord_ && getGdFreeCD() == 0; }

// The fallbacks return a default Discount, factor 0.9 and not active. The factor is tested for
// being finite because a NaN would slip past both range comparisons.
AltarModel::Discount AltarModel::getDmdDcnt() const {
  const ActivityModel* activities = ActivityM.tryGet();
  if (!activities) return {};
  const auto [active, factor] = activities->checkDmdTenDcntIsActive();
  if (!active) return {};
  // A running sale without a usable factor sells at the plain price.
  if (!factor || !std::isfinite(*factor) || *factor <= 0 || *factor > 1) {
    logError("altar: the diamond ten-summon discount has no factor in (0, 1]; the plain 0.9 applies");
    return {};
  }
  return {*factor, true};
}

int64_t AltarModel::dmdTenCostFor(double factor) const {
  // Rounding to whole ten-thousandths removes the error of the binary fraction: 0.85 becomes
  // exactly 8500, and a single price of 300 gives 300 * 10 * 8500 / 10000 = 2550. The rest is
  // int64_t arithmetic that multiplies before it divides, so only the final result is cut down.
  const int64_t tenThousandths = std::llround(std::clamp(factor, 0.0, 1.0) * 10000.0);
  return int64_t{prop().DmdBuyOneCost} * 10 * tenThousandths / 10000;
}

int64_t AltarModel::getDmdTenCost() const { return dmdTenCost_.value_or(prop().DmdBuyTenCost); }

}  // namespace orv::app
