#include "world/handlers/HeroEntries.h"

#include <nlohmann/json.hpp>

#include "world/handlers/Reward.h"

namespace orv::devserver::world {

using nlohmann::json;

const json* heroView(const PlayerRecord& p, int64_t heroId) {
  const json* lst = p.section("HeroLst");
  if (!lst || !lst->is_object() || !lst->contains("HeroIf") || !lst->at("HeroIf").is_array()) return nullptr;
  for (const json& h : lst->at("HeroIf"))
    if (h.is_object() && wholeAt(h, "ID") == heroId) return &h;
  return nullptr;
}

json* heroOf(PlayerRecord& p, int64_t heroId) {
  // Looked up first, so that a player without the hero keeps an untouched record.
  if (!heroView(p, heroId)) return nullptr;
  for (json& h : p.edit("HeroLst")["HeroIf"])
    if (h.is_object() && wholeAt(h, "ID") == heroId) return &h;
  return nullptr;
}

}  // namespace orv::devserver::world
