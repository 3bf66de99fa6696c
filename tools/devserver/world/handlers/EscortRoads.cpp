// The escort roads: the caravan list (a whole list, or a top-up of the
// caravans that started last with the legendary ones asked for) and a
// caravan owner's info for the target panel.
#include <algorithm>
#include <vector>

#include "app/props/escortbaseprop.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/DefenceSide.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/EscortParts.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world::escort {
namespace {

namespace props = orv::app::props;

// The fixture's caravans for a list: `want` of them, `legends` legendary
// first where the roster has them, the youngest runs first for a top-up.
json rosterList(const PlayerRecord& p, int64_t now, int64_t want, int64_t legends, bool youngestFirst) {
  // Kind 5 is the legendary grade. The roster is split by it here so that the loops below can cap
  // the legendary ones apart from the rest.
  std::vector<json> legend, other;
  for (const json& entry : roster(p)) {
    json c = rosterCaravan(p, entry, now);
    (wholeAt(c, "EscortKind") == 5 ? legend : other).push_back(std::move(c));
  }
  if (youngestFirst)
    for (auto* list : {&legend, &other})
      std::stable_sort(list->begin(), list->end(), [](const json& a, const json& b) {
        // The later start comes first. The sort is stable, so caravans that started in the same
        // second keep the roster's order.
        return wholeAt(a, "StartEsctT") > wholeAt(b, "StartEsctT");
      });
  json out = json::array();
  size_t l = 0, o = 0;
  // With want 5, legends 2, three legendary and four other caravans, this takes 2 legendary and
  // the next loop 3 others. The last loop adds legendary ones beyond the cap only when the others
  // run out before `want` is reached.
  while (static_cast<int64_t>(out.size()) < want && l < legend.size() && static_cast<int64_t>(l) < legends)
    out.push_back(legend[l++]);
  while (static_cast<int64_t>(out.size()) < want && o < other.size()) out.push_back(other[o++]);
  // A whole list keeps every legendary caravan of the roster.
  while (static_cast<int64_t>(out.size()) < want && l < legend.size()) out.push_back(legend[l++]);
  return out;
}

// A missing or zero Type asks for the whole list. Another Type is itself the number of caravans
// wanted for a top-up.
void playerList(Exchange& ex) {
  ex.optionalWhole("First", 0, 1);
  auto type = ex.optionalWhole("Type", 0, kEscortMaxList);
  auto legend = ex.optionalWhole("LegendNum", 0, kEscortMaxList);
  if (ex.isMalformed()) return;
  const int64_t now = ex.clock().nowSecs();
  const PlayerRecord& p = ex.player();
  const bool whole = type.value_or(0) == 0;
  const int64_t want = whole ? props::escortbaseprop().getProp().MaxEscortPlayerNum : *type;
  json list = json::array();
  // The player's own running caravan goes first, and only into a whole list. It takes one of the
  // `want` places, which is why the roster below fills just the rest.
  if (json own = ownCaravan(p, now); !own.is_null() && whole) list.push_back(own);
  if (!roster(p).empty()) {
    const int64_t rest = want - static_cast<int64_t>(list.size());
    // For a whole list the cap is the roster's size, so it never holds a legendary caravan back. A
    // top-up takes LegendNum, at most `want`.
    const int64_t legends = whole ? static_cast<int64_t>(roster(p).size()) : std::min(legend.value_or(0), want);
    for (json& c : rosterList(p, now, rest, legends, !whole)) list.push_back(std::move(c));
  } else {
    const int64_t legends = whole ? 1 : std::min(legend.value_or(0), want);
    // Without a fixture roster the list is filled with computer-run caravans. Their ids lie above
    // kEscortNpcBase, which is how playerInfo and escortRobBegins know them again without any
    // stored record.
    std::uniform_int_distribution<int64_t> pick(1, 99999);
    for (int64_t i = static_cast<int64_t>(list.size()); i < want; ++i)
      list.push_back(npcCaravan(ex.world().config().language, kEscortNpcBase + pick(ex.random()), now, i < legends));
  }
  ex.reply({{"PlayerLst", list}});
}

json heroesOf(const json& base, int64_t id) {
  json heroes = json::array();
  for (int i = 0; i < 3; ++i)
    heroes.push_back({{"HeroID", 1 + (id + i) % 20}, {"Star", 2}, {"Color", 20}, {"Lvl", base["Lvl"]}});
  return {{"Num", heroes.size()}, {"HeroLst", heroes}};
}

void playerInfo(Exchange& ex) {
  auto id = ex.whole("PlayerID", 1, kEscortMaxId);
  if (!id) return;
  const int64_t now = ex.clock().nowSecs();
  PlayerRecord& p = ex.player();
  // `caravan` stays null unless a branch below finds one, and null leads to the refusal. `robbed`
  // and `power` hold the values for owners the roster does not describe.
  json caravan, base, heroFmt, robbed = {{"BeRobNum", 0}, {"RobPLst", json::array()}, {"BeRobFlag", 0}};
  int64_t power = 4000;
  if (*id == p.id()) {
    // This is null once the player's caravan has arrived, so asking for oneself is then refused
    // like an unknown id.
    caravan = ownCaravan(p, now);
    const json* pl = p.section("PlayerIf");
    base = {{"PlayerID", p.id()},
            {"MID", wholeAt(pl, "MID")},
            {"Nickname", pl && pl->contains("Nickname") ? (*pl)["Nickname"] : json("")},
            {"Lvl", escortLvl(p)},
            {"VipLvl", escortVip(p)},
            {"UnionNi", ""},
            {"SelTltSkls", json::array()}};
    heroFmt = heroesOf(base, *id);
  } else if (const json* entry = rosterEntry(p, *id)) {
    caravan = rosterCaravan(p, *entry, now);
    base = rosterOwner(*entry);
    heroFmt = defenceHeroFmt((*entry)["HeroIf"]);
    power = wholeAt(*entry, "DefPower");
    robbed = rosterRobbed(p, *entry, now);
  } else if (*id >= kEscortNpcBase) {
    caravan = npcCaravan(ex.world().config().language, *id, now, false);
    // The same hash and remainders stand in escortRobBegins. They must change together, or the
    // level and VIP shown here would differ from those a robbery pays by.
    const uint64_t h = static_cast<uint64_t>(*id) * 2654435761u;
    base = {{"PlayerID", *id},
            {"MID", 1 + static_cast<int64_t>(h % 5)},
            {"Nickname", caravan["Nickname"]},
            {"Lvl", 30 + static_cast<int64_t>(h % 30)},
            {"VipLvl", static_cast<int64_t>(h % 6)},
            {"UnionNi", ""},
            {"SelTltSkls", json::array()}};
    heroFmt = heroesOf(base, *id);
  }
  if (caravan.is_null()) {
    ex.refuse(kErrEscortRefused);
    return;
  }
  // Seconds until arrival, never below 0: a start at 1000 with 1200 to travel leaves 700 at 1500.
  const int64_t left = std::max<int64_t>(0, wholeAt(&caravan, "StartEsctT") + wholeAt(&caravan, "EscortT") - now);
  ex.reply({{"BaseIf", {{"BaseIf", base}, {"HeroFmt", heroFmt}, {"DefPower", power}}},
            {"BeRobNum", robbed["BeRobNum"]},
            {"BeRobFlag", robbed["BeRobFlag"]},
            {"RobPLst", robbed["RobPLst"]},
            {"LeftT", left},
            {"EncMStone", escortReward(static_cast<int>(wholeAt(&caravan, "EscortKind", 1)), wholeAt(base, "Lvl"),
                                       static_cast<int>(wholeAt(base, "VipLvl")))}});
}

}  // namespace

void addEscortRoadHandlers(World& world) {
  world.on("msgid_P_GETESCTPLST_REQ", playerList);
  world.on("msgid_P_GETPLAYERIF_REQ", playerInfo);
}

}  // namespace orv::devserver::world::escort
