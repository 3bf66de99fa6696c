/*
 * Turns a zone's state into a translated text with its colour, and a zone record into JSON.
 */
#include "app/uitab/login/loginSever/zoneTexts.h"

#include <nlohmann/json.hpp>

#include "app/common/LangM.h"

namespace orv::app {

ZoneStateText zoneStateText(std::optional<int64_t> state) {
  constexpr engine::Color3B grey{165, 165, 165};
  // A missing state becomes -1 and so ends in the default case.
  switch (state.value_or(-1)) {
    case 0: return {getLangTxt("未开启"), grey};
    case 1: return {getLangTxt("流畅"), {0, 255, 0}};
    case 2: return {getLangTxt("火爆"), {255, 0, 0}};
    case 3: return {getLangTxt("维护"), grey};
    default: return {"", grey};
  }
}

ZoneStateText zoneStateOrNew(const ZoneRecord& zone) {
  // The new mark outranks the state: IsNew 1 with ZoneState 2 reads as recommended.
  if (zone.IsNew.value_or(0) != 0) return {getLangTxt("推荐"), {0, 255, 0}};
  return zoneStateText(zone.ZoneState);
}

nlohmann::json zoneToJson(const ZoneRecord& z) {
  nlohmann::json j = {{"ZoneID", z.ZoneID}, {"ZoneName", z.ZoneName}, {"IP", z.IP}, {"Domain", z.Domain},
                      {"Port", z.Port}};
  // Optional fields that are unset are left out of the object instead of being written as null.
  if (z.ZoneState) j["ZoneState"] = *z.ZoneState;
  if (z.IsNew) j["IsNew"] = *z.IsNew;
  return j;
}

}  // namespace orv::app
