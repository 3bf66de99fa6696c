/*
 * Carries the tooltip record to JSON and back. toJson() leaves unset optionals out, and fromJson()
 * reads a missing key as unset, so the two agree on what absent means. Faults in single fields do
 * not stop the reading; they are logged together at the end.
 */
#include "app/uitab/privateShop/playerInfo/unitTip.h"

#include "app/models/ServerFields.h"
#include "base/Log.h"

namespace orv::app::priShop {

namespace {

// Screen positions far outside any screen are faults, not places.
constexpr double kMaxCoord = 1e6;

// Reads an optional whole number; a missing key is no fault. The bounds must fit T, since the
// value is cast without another check.
template <typename T>
std::optional<T> unitTipWhole(ServerFieldReader& r, const nlohmann::json& p, std::string_view key, int64_t lo,
                              int64_t hi) {
  if (!r.has(p, key)) return std::nullopt;
  auto f = r.whole(p, key, lo, hi);
  if (!f.value) return std::nullopt;
  return static_cast<T>(*f.value);
}

}  // namespace

nlohmann::json UnitTip::toJson() const {
  // These five keys are written for a hidden record too.
  nlohmann::json d{{"Boss", Boss}, {"name", name}, {"isShow", isShow}, {"x", x}, {"y", y}};
  if (id) d["id"] = *id;
  if (star) d["star"] = *star;
  if (color) d["color"] = *color;
  if (Lvl) d["Lvl"] = *Lvl;
  if (mid) d["mid"] = *mid;
  return d;
}

UnitTip UnitTip::fromJson(const nlohmann::json& payload) {
  UnitTip t;
  if (!payload.is_object()) {
    logError("unit tooltip: a payload that is no record; hidden");
    return t;
  }
  ServerFieldReader r("unit tooltip");
  t.id = unitTipWhole<int>(r, payload, "id", 1, 99999);
  // Out of range means dropped, not clamped: a star count of 11 reads as none, not as 10.
  t.star = unitTipWhole<int>(r, payload, "star", 0, 10);
  t.color = unitTipWhole<int>(r, payload, "color", 0, 99);
  t.Lvl = unitTipWhole<int64_t>(r, payload, "Lvl", 0, 100000);
  t.mid = unitTipWhole<int>(r, payload, "mid", 1, 99999);
  if (auto b = payload.find("Boss"); b != payload.end()) {
    if (b->is_boolean()) t.Boss = b->get<bool>();
    else r.fault("Boss", "not a flag");
  }
  if (auto n = payload.find("name"); n != payload.end()) {
    if (n->is_string()) t.name = n->get<std::string>();
    else r.fault("name", "not a text");
  }
  bool show = false;
  if (auto s = payload.find("isShow"); s != payload.end()) {
    if (s->is_boolean()) show = s->get<bool>();
    else r.fault("isShow", "not a flag");
  }
  // Coordinates are read just for a payload that is to show, so a hiding one may lack them without
  // a fault. isShow is set once both are good, so a shown record has a position.
  if (show) {
    auto x = r.number(payload, "x", -kMaxCoord, kMaxCoord);
    auto y = r.number(payload, "y", -kMaxCoord, kMaxCoord);
    if (x.value && y.value) {
      t.isShow = true;
      t.x = static_cast<float>(*x.value);
      t.y = static_cast<float>(*y.value);
    }
  }
  r.logFaults();
  return t;
}

}  // namespace orv::app::priShop
