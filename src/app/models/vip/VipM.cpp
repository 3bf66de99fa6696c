/*
 * Answers questions about purchases and VIP state from the raw JSON record, reading and
 * range-checking the fields at each call. A missing record, field or entry yields a default answer
 * rather than an error. applyRecharge is the one method here that also changes Player. Bought VIP
 * bags are taken from the last purchase reply if one is held, otherwise from the record.
 */
#include "app/models/vip/VipM.h"

#include "app/TimeEventM.h"
#include "app/models/Player.h"
#include "base/Log.h"
#include "native/QzDateTime.h"
#include "platform/JsonFields.h"

namespace orv::app {

const nlohmann::json& VipModel::getData() const {
  static const nlohmann::json kEmpty = nlohmann::json::object();
  return section() ? *section() : kEmpty;
}

void VipModel::applyRecharge(const nlohmann::json& vipIf) {
  if (!vipIf.is_object()) {
    logError("vipM: a recharge record that is no record is ignored; the VIP record stays");
    return;
  }
  if (Player) {
    constexpr int64_t kMaxVipAmount = PlayerRecord::kMaxAmount;
    // Level and experience are read separately, so an unreadable one keeps the player's old value
    // without blocking the other.
    if (auto lvl = platform::readInt(vipIf, "VipLvl", 0, 1000, "vipM VipLvl").value) Player->setVipLvl(*lvl);
    if (auto exp = platform::readInt(vipIf, "VipExp", 0, kMaxVipAmount, "vipM VipExp").value) Player->setVipExp(*exp);
  }
  init(vipIf);
}

// Returns the first entry whose PID matches; entries without a readable PID are skipped. The
// pointer leads into the held record and must not outlive it.
const nlohmann::json* VipModel::buyEntry(int64_t pid) const {
  const nlohmann::json& d = getData();
  if (!d.is_object()) return nullptr;
  auto it = d.find("BuyNum");
  if (it == d.end() || !it->is_array()) return nullptr;
  for (const auto& e : *it) {
    if (!e.is_object()) continue;
    auto p = platform::readInt(e, "PID", INT32_MIN, INT32_MAX, "vipM BuyNum").value;
    if (p && *p == pid) return &e;
  }
  return nullptr;
}

bool VipModel::checkRcHasBuy(int64_t pid) const { return buyEntry(pid) == nullptr; }

int64_t VipModel::getResetFlag(int64_t pid) const {
  const nlohmann::json* e = buyEntry(pid);
  return e ? platform::readInt(*e, "ResetFlag", INT32_MIN, INT32_MAX, "vipM ResetFlag").valueOr(0) : 0;
}

bool VipModel::getVipBagHasGetBuy(int64_t vipLvl) const { return Player && vipLvl <= Player->getVipLvl(); }

int64_t VipModel::getBuyFECardT() const {
  const nlohmann::json& d = getData();
  if (!d.is_object()) return 0;
  return platform::readInt(d, "BuyFECardT", 0, TimeEvent::kLatestServerSecs, "vipM BuyFECardT").valueOr(0);
}

int64_t VipModel::getMonthCardLastDays() const {
  if (!section() || !TimeEventM) return 0;
  auto end = platform::readInt(*section(), "MCRcEndT", TimeEvent::kEarliestServerSecs, TimeEvent::kLatestServerSecs,
                               "vipM MCRcEndT")
                 .valueOr(0);
  if (end == 0) return 0;
  const int64_t now = TimeEventM->getTimes();
  // The end is converted to the same clock as now before the two are compared.
  const int64_t endTime = TimeEventM->getServTZTimes(end);
  if (endTime <= now) return 0;
  // A DiffDay of 0 gives 1 and a DiffDay of 2 gives 3, so the day in progress is counted.
  int64_t days = CQzDateTime(endTime).DiffDay(CQzDateTime(now)) + 1;
  return days < 0 ? 0 : days;
}

const nlohmann::json& VipModel::getVipBagLst() const {
  static const nlohmann::json kNone = nlohmann::json::array();
  if (vipBagLst_) return *vipBagLst_;
  if (section() && section()->is_object())
    if (auto it = section()->find("VipBagLst"); it != section()->end() && it->is_array()) return *it;
  return kNone;
}

bool VipModel::getVipBagHasBuyed(int64_t vipLvl) const {
  // The list names levels; a record entry names its level as VipLvl.
  for (const auto& e : getVipBagLst()) {
    const nlohmann::json* v = &e;
    if (e.is_object()) {
      auto it = e.find("VipLvl");
      if (it == e.end()) continue;
      v = &*it;
    }
    // Comparing as doubles lets both 3 and 3.0 match level 3; a level written as text does not
    // match.
    if (v->is_number() && v->get<double>() == static_cast<double>(vipLvl)) return true;
  }
  return false;
}

bool VipModel::chechHasRecharge() const {
  if (!section() || !section()->is_object()) return false;
  auto it = section()->find("BuyNum");
  // BuyNum counts here as a list or as an object, whereas buyEntry looks items up only in a list.
  return it != section()->end() && ((it->is_array() && !it->empty()) || (it->is_object() && !it->empty()));
}

}  // namespace orv::app
