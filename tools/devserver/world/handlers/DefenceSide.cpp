/*
 * Line-ups live in the record as bare slot lists; hero data is joined in only when a side is
 * needed. keepLineUp stores the slots per type, and savedLineUp looks their ids up in the roster
 * and returns hero blocks stamped with FmtIdx. Blocks of that shape are what defenceSide wraps for
 * a battle and defenceHeroFmt condenses for a panel.
 */
#include "world/handlers/DefenceSide.h"

#include <algorithm>
#include <vector>

#include "world/Say.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {

using nlohmann::json;

json defenceSide(int64_t playerId, const json& nickname, const json& talents, const json& heroes) {
  return {{"PlayerID", playerId},
          {"Nickname", nickname},
          {"TltSklBag", talents.is_array() ? talents : json::array()},
          {"HeroIf", heroes}};
}

void keepLineUp(PlayerRecord& p, int type, json slots) {
  json& fmt = p.edit("FmtIf");
  if (!fmt.is_object()) fmt = json::object();
  if (!fmt.contains("FmtIf") || !fmt["FmtIf"].is_array()) fmt["FmtIf"] = json::array();
  bool replaced = false;
  // No break here: every entry of this type gets the slots, so they are copied in the loop and
  // moved only when none matched.
  for (json& entry : fmt["FmtIf"])
    if (entry.is_object() && entry.value("FmtType", -1) == type) {
      entry["HeroIf"] = slots;
      replaced = true;
    }
  if (!replaced) fmt["FmtIf"].push_back({{"FmtType", type}, {"HeroIf", std::move(slots)}});
  fmt["FmtNum"] = fmt["FmtIf"].size();
}

std::optional<json> savedLineUp(const PlayerRecord& p, int type) {
  const json* fmt = p.section("FmtIf");
  const json* heroes = p.section("HeroLst");
  if (!fmt || !fmt->is_object() || !fmt->contains("FmtIf") || !(*fmt)["FmtIf"].is_array()) return std::nullopt;
  // Without a usable roster a saved line-up still yields an empty array, not nullopt.
  const bool roster = heroes && heroes->is_object() && heroes->contains("HeroIf") && (*heroes)["HeroIf"].is_array();
  for (const json& line : (*fmt)["FmtIf"]) {
    if (wholeAt(line, "FmtType") != type || !line.contains("HeroIf") || !line["HeroIf"].is_array()) continue;
    json out = json::array();
    const json& slots = line["HeroIf"];
    // The grid place is the index, so skipped slots leave gaps: ids 0, 12 give hero 12 FmtIdx 2,
    // not 1.
    for (std::size_t k = 0; k < slots.size() && k < 9 && roster; ++k) {
      const int64_t id = wholeAt(slots[k], "HeroID");
      if (id <= 0) continue;
      if (wholeAt(slots[k], "HirePID") != 0) {
        say("player " + std::to_string(p.id()) + ": the hired hero " + std::to_string(id) + " of line-up " +
            std::to_string(type) + " is left out of the side");
        continue;
      }
      for (const json& h : (*heroes)["HeroIf"])
        if (wholeAt(h, "ID") == id) {
          // A copy, so that FmtIdx never lands in the record's roster.
          json block = h;
          block["FmtIdx"] = static_cast<int64_t>(k + 1);
          out.push_back(std::move(block));
          break;
        }
    }
    return out;
  }
  return std::nullopt;
}

json defenceHeroFmt(const json& heroes) {
  std::vector<const json*> order;
  for (const json& h : heroes) order.push_back(&h);
  // Sorting pointers leaves the caller's array in its order; equal FmtIdx values keep theirs.
  std::stable_sort(order.begin(), order.end(),
                   [](const json* a, const json* b) { return wholeAt(*a, "FmtIdx") < wholeAt(*b, "FmtIdx"); });
  json list = json::array();
  for (const json* h : order)
    list.push_back({{"HeroID", wholeAt(*h, "ID")},
                    {"Lvl", wholeAt(*h, "Lvl")},
                    {"Color", wholeAt(*h, "Color")},
                    {"Star", wholeAt(*h, "Star")}});
  const std::size_t n = list.size();
  return {{"Num", n}, {"HeroLst", std::move(list)}};
}

}  // namespace orv::devserver::world
