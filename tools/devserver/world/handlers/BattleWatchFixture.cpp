/*
 * Reads the live battle's record in two stages: the three series numbers are checked here, then
 * the nested battle goes through the battle library's own reader. Only after that are the sides
 * checked, because they must exist as parsed setups first. Any fault ends the read without a
 * fixture.
 */
#include "world/handlers/BattleWatchFixture.h"

#include "app/props/heroprop.h"
#include "platform/JsonFields.h"

namespace orv::devserver {

std::optional<LiveFixture> readLiveFixture(const nlohmann::json& f, std::string& fault) {
  if (!f.is_object()) {
    fault = "expected a record";
    return std::nullopt;
  }
  for (const auto& item : f.items())
    if (item.key() != "BSID" && item.key() != "BattleIdx" && item.key() != "MaxBattleNum" && item.key() != "battle") {
      fault = "unknown key " + item.key().substr(0, 64);
      return std::nullopt;
    }
  LiveFixture out;
  struct Whole {
    const char* key;
    int64_t lo, hi;
    int64_t* out;
  };
  // Each row ties a key to its inclusive range and the field it fills. All three keys are
  // required, so the struct's defaults never stand in for a missing one.
  for (const Whole& w : {Whole{"BSID", 1, int64_t{1} << 53, &out.BSID}, Whole{"BattleIdx", 1, 3, &out.BattleIdx},
                         Whole{"MaxBattleNum", 1, 3, &out.MaxBattleNum}}) {
    auto it = f.find(w.key);
    auto v = it == f.end() ? std::nullopt : platform::intValue(*it);
    if (!v || *v < w.lo || *v > w.hi) {
      fault = std::string(w.key) + ": expected a whole number from " + std::to_string(w.lo) + " to " +
              std::to_string(w.hi);
      return std::nullopt;
    }
    *w.out = *v;
  }
  // Both numbers are within 1 to 3 by now, but BattleIdx 3 with MaxBattleNum 2 still fails here.
  if (out.BattleIdx > out.MaxBattleNum) {
    fault = "BattleIdx is past MaxBattleNum";
    return std::nullopt;
  }
  auto battle = f.find("battle");
  if (battle == f.end() || !battle->is_object()) {
    fault = "battle: expected a battle fixture record";
    return std::nullopt;
  }
  std::string why;
  // The library's reader takes text, so the parsed record is written out again for it.
  auto read = app::battle::readBattleFixture(battle->dump(), "battle", why);
  if (!read) {
    fault = why;
    return std::nullopt;
  }
  out.battle = std::move(*read);
  for (const auto* side : {&out.battle.setup.side1, &out.battle.setup.side2}) {
    if (side->PlayerID <= 0) {
      fault = "battle: both sides must be players (PlayerID above 0)";
      return std::nullopt;
    }
    for (const auto& u : side->HeroIf)
      if (!app::props::heroprop().getProp(u.ID)) {
        fault = "battle: hero " + std::to_string(u.ID) + " has no row in heroprop";
        return std::nullopt;
      }
  }
  return out;
}

}  // namespace orv::devserver
