/*
 * Writes a robbery's target as router JSON and reads it back as the limit for the line-up.
 * robLimitJson and readRobLimit share their key names, so a key changed in one must change in the
 * other. The screen travels by name and is looked up again through ScenesM. A missing hero list or
 * target detail falls back to a default, but escortTyp, fmtTyp and the data object must read.
 */
#include "app/uitab/escort/playerInfo/escortRobLimit.h"

#include "app/ScenesM.h"
#include "app/models/ServerFields.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app::escortUi {

namespace {

// 2^53: up to here a double holds every whole number exactly, so an id that went through a JSON
// number as a double keeps its value.
constexpr int64_t kLimitMaxId = int64_t{1} << 53;
constexpr size_t kLimitMaxHeroes = 9;
constexpr int64_t kLimitMaxStat = 1 << 20;
constexpr std::string_view kLimitWhere = "escort robbery line-up data";

}  // namespace

nlohmann::json robLimitJson(const std::string& screenName, int fmtTyp, int escortTyp, const LineupTarget& target) {
  nlohmann::json heroes = nlohmann::json::array();
  for (const LineupTarget::Hero& h : target.heroLst)
    heroes.push_back({{"id", h.id}, {"star", h.star}, {"color", h.color}, {"lvl", h.lvl}});
  return {{"uiC", screenName},
          {"fmtTyp", fmtTyp},
          {"escortTyp", escortTyp},
          {"enemyData",
           {{"data",
             {{"id", target.id}, {"mid", target.mid}, {"guildName", target.guildName}, {"nickname", target.nickname}}},
            {"heroLst", std::move(heroes)}}}};
}

std::optional<LineupLimit> readRobLimit(const nlohmann::json& limitData) {
  if (!limitData.is_object() || !limitData.contains("escortTyp")) return std::nullopt;
  ServerFieldReader r("escort robbery line-up data");
  const auto escortTyp = r.whole(limitData, "escortTyp", 0, 100);
  const auto fmtTyp = r.whole(limitData, "fmtTyp", 0, 1 << 20);
  const auto screen = platform::readString(limitData, "uiC", kLimitWhere);
  const nlohmann::json* enemy = r.object(limitData, "enemyData");
  const nlohmann::json* data = enemy ? r.object(*enemy, "data") : nullptr;
  const nlohmann::json* heroes = enemy ? r.list(*enemy, "heroLst", kLimitMaxHeroes) : nullptr;
  if (!escortTyp.value || !fmtTyp.value || !data) {
    r.logFaults();
    logError("EscortPlayerInfo: the robbery's line-up data does not read; the line-up opens without a target");
    return std::nullopt;
  }
  LineupLimit limit;
  limit.escortTyp = static_cast<int>(*escortTyp.value);
  limit.fmtTyp = static_cast<int>(*fmtTyp.value);
  // Without a readable name or a ScenesM, uiC keeps its default and the target is still returned.
  if (screen.value && ScenesM) limit.uiC = ScenesM->screenOf(*screen.value);
  LineupTarget t;
  t.id = r.whole(*data, "id", 0, kLimitMaxId).valueOr(0);
  t.mid = r.whole(*data, "mid", 0, kLimitMaxId).valueOr(1);
  t.nickname = platform::readString(*data, "nickname", kLimitWhere).valueOr("");
  t.guildName = platform::readString(*data, "guildName", kLimitWhere).valueOr("");
  if (heroes)
    for (const nlohmann::json& h : *heroes) {
      if (!h.is_object()) continue;
      // The id decides whether a hero counts: a bad one drops the entry, while a bad lvl, color or
      // star becomes 1, 0 or 0.
      const auto id = r.whole(h, "id", 1, kLimitMaxStat);
      if (!id.value) continue;
      t.heroLst.push_back({static_cast<int>(*id.value),
                           static_cast<int>(r.whole(h, "lvl", 0, kLimitMaxStat).valueOr(1)),
                           static_cast<int>(r.whole(h, "color", 0, kLimitMaxStat).valueOr(0)),
                           static_cast<int>(r.whole(h, "star", 0, kLimitMaxStat).valueOr(0))});
    }
  r.logFaults();
  limit.enemyData = std::move(t);
  return limit;
}

}  // namespace orv::app::escortUi
