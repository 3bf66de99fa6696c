/*
 * Walks a parsed battle-end record section by section against one table of known keys and stops at
 * the first fault. Nothing is converted or stored here: a passing record goes on unchanged. Since
 * nlohmann's default object keeps its keys sorted, the fault reported is the first in key order,
 * not in the order of the file.
 */
#include "world/handlers/BattleEndFixture.h"

#include <climits>
#include <map>
#include <set>

#include "app/props/goodsprop.h"
#include "platform/JsonFields.h"

namespace orv::devserver {

namespace {
// The keys of each section and whether each is a text.
const std::map<std::string, std::map<std::string, bool>>& battleEndKeys() {
  // A new key must be entered here or the check refuses it. False covers both plain numbers and
  // the Items list, which the check tells apart by name.
  static const std::map<std::string, std::map<std::string, bool>> keys = {
      {"instance", {{"Coin", false}, {"PlayerExp", false}, {"HeroExp", false}, {"Items", false}}},
      {"worldBoss", {{"MaxHP", false}, {"BossLvl", false}}},
      {"series", {{"Rank", false}, {"HTRank", false}, {"ChlgRlt", true}}},
  };
  return keys;
}
}  // namespace

std::string checkBattleEndFixture(const nlohmann::json& fixture) {
  if (!fixture.is_object()) return "the file is no record";
  for (const auto& [section, body] : fixture.items()) {
    auto known = battleEndKeys().find(section);
    if (known == battleEndKeys().end()) return "unknown key " + section;
    if (!body.is_object()) return section + " is no record";
    for (const auto& [key, value] : body.items()) {
      auto k = known->second.find(key);
      if (k == known->second.end()) return section + " has the unknown key " + key;
      // The limit of 64 counts bytes. The continue keeps a text from reaching the whole-number
      // check at the loop's end.
      if (k->second) {
        if (!value.is_string() || value.get<std::string>().size() > 64)
          return section + "." + key + " is no short text";
        continue;
      }
      if (key == "Items") {
        if (!value.is_array() || value.size() > kMaxBattleEndItems) return section + ".Items is no list of at most 20";
        std::set<int64_t> seen;
        for (const auto& item : value) {
          if (!item.is_object()) return section + ".Items holds an entry that is no record";
          // An absent ID or Num becomes null, so missing and out-of-range values share one fault
          // below.
          auto id = platform::intValue(item.value("ID", nlohmann::json()), 1, INT32_MAX);
          auto num = platform::intValue(item.value("Num", nlohmann::json()), 1, 1000000);
          if (!id || !num) return section + ".Items holds an entry without an ID and a Num of 1 to 1000000";
          if (!app::props::goodsprop().rowOf(*id)) return section + ".Items gives an item the goods table lacks";
          // Each item may stand once: two entries with ID 12001 fail even if their Num differs, so
          // amounts must be summed in one entry.
          if (!seen.insert(*id).second) return section + ".Items gives item " + std::to_string(*id) + " twice";
        }
        continue;
      }
      if (!platform::intValue(value, 0, 1'000'000'000)) return section + "." + key + " is no whole number of 0 to 1e9";
    }
  }
  return "";
}

}  // namespace orv::devserver
