#include "world/handlers/DefenceSide.h"

#include <algorithm>
#include <vector>

#include "world/handlers/Reward.h"

namespace orv::devserver::world {

using nlohmann::json;

json defenceSide(int64_t playerId, const json& nickname, const json& talents, const json& heroes) {
  return {{"PlayerID", playerId},
          {"Nickname", nickname},
          {"TltSklBag", talents.is_array() ? talents : json::array()},
          {"HeroIf", heroes}};
}

json defenceHeroFmt(const json& heroes) {
  std::vector<const json*> order;
  for (const json& h : heroes) order.push_back(&h);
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
