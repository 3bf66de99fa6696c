/*
 * Turns a JSON record into the optional fields a unit portrait is built from, taking each key on
 * its own. Integers and health numbers pass through one ServerFieldReader, whose faults are logged
 * together at the end; flags and a text level are read from the JSON directly.
 */
#include "app/uitab/common/actorIcon/HeroIconParams.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/models/ServerFields.h"

namespace orv::app {

HeroIconParams HeroIconParams::fromRecord(const nlohmann::json& record) {
  HeroIconParams p;
  ServerFieldReader r("hero icon record");
  auto whole = [&](const char* key, int64_t lo, int64_t hi) { return r.whole(record, key, lo, hi); };
  auto number = [&](const char* key) -> std::optional<double> {
    auto f = r.number(record, key, -1e15, 1e15);
    return f.value;
  };
  auto flag = [&](const char* key) -> std::optional<bool> {
    if (!record.is_object() || !record.contains(key)) return std::nullopt;
    const auto& v = record[key];
    if (v.is_boolean()) return v.get<bool>();
    // Anything but a boolean (1, "true") is no flag.
    return false;
  };
  if (auto id = whole("id", 0, INT32_MAX); id.present()) p.id = *id.value;
  if (auto bg = whole("bgType", INT32_MIN, INT32_MAX); bg.present()) {
    p.bgType = static_cast<int>(std::clamp<int64_t>(*bg.value, 1, 2));
    if (*bg.value != *p.bgType) r.fault("bgType", "outside 1..2, clamped");
  }
  if (auto c = whole("color", 0, INT32_MAX); c.present()) p.color = static_cast<int>(*c.value);
  // The reader is given the full int range so that a count just outside 0 to 10 reaches the clamp:
  // 12 becomes 10 and is noted as a fault.
  if (auto s = whole("star", INT32_MIN, INT32_MAX); s.present()) {
    p.star = static_cast<int>(std::clamp<int64_t>(*s.value, 0, kMaxStar));
    if (*s.value != *p.star) r.fault("star", "outside 0..10, clamped");
  }
  if (record.is_object() && record.contains("lvl")) {
    const auto& v = record["lvl"];
    if (v.is_string()) p.lvl = v.get<std::string>().substr(0, 32);
    else if (auto n = r.whole(record, "lvl", INT32_MIN, INT32_MAX); n.present()) p.lvl = levelText(*n.value);
  }
  p.boss = flag("boss");
  p.isMecry = flag("isMecry");
  p.isAwaken = flag("isAwaken");
  // A width of 0 or less, or of 4096 or more, stays absent, and side() then gives 110.
  if (auto w = number("delWidth"); w && *w > 0 && *w < 4096) p.delWidth = static_cast<float>(*w);
  p.hp = number("hp");
  p.maxHp = number("maxHp");
  p.mp = number("mp");
  r.logFaults();
  return p;
}

}  // namespace orv::app
