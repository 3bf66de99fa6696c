#include "app/models/altar/AltarM.h"

#include <algorithm>

#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/EventNames.h"
#include "app/models/ServerFields.h"
#include "app/props/altarbaseprop.h"

namespace orv::app {
namespace {

constexpr int64_t kMaxTime = int64_t{1} << 40;

int64_t secondsUntil(int64_t at) {
  const TimeEvent* clock = TimeEventM.tryGet();
  if (!clock) return 0;
  return std::max<int64_t>(0, at - clock->getTimes());
}

}  // namespace

AltarModel::Prop AltarModel::prop() const { return Prop{props::altarbaseprop().getProp().MaxCoinFreeBuyNum}; }

int64_t AltarModel::getCnFreeCD() const { return secondsUntil(data_.coinFreeT); }
int64_t AltarModel::getGdFreeCD() const { return secondsUntil(data_.dmdFreeT); }

void AltarModel::onInit(const nlohmann::json* section) {
  if (!section) return;
  if (!section->is_object()) {
    ServerFieldReader r("altar record");
    r.fault("AltarIf", "no record; the altar keeps what it had");
    r.logFaults();
    return;
  }
  // A field that is missing or out of range keeps its value.
  ServerFieldReader r("altar record");
  data_.cnFreeNum = r.whole(*section, "CoinFreeNum", 0, 1000).valueOr(data_.cnFreeNum);
  data_.coinFreeT = r.whole(*section, "CoinFreeT", 0, kMaxTime).valueOr(data_.coinFreeT);
  data_.dmdFreeT = r.whole(*section, "DmdFreeT", 0, kMaxTime).valueOr(data_.dmdFreeT);
  r.logFaults();
  hasRecord_ = true;
}

void AltarModel::onPassToday() {
  data_.cnFreeNum = 0;
  if (ObjNotificationM) ObjNotificationM->postEvent(ALTAR_PASSTODAY_UPDATE);
}

}  // namespace orv::app
