// The saved line-ups (1501 -> 1502), kept in the record's FmtIf in the
// enter-game form {FmtNum, FmtIf [{FmtType, HeroIf}]} the client reads. The
// tower's run keeps its heroes' health in TowerIf.HeroIf [{Idx, CurHP,
// MaxHP, MP, HirePID}] (Tower.cpp); a hero fallen in the run cannot stand
// on the tower's line-up.
#include <set>

#include "app/common/GameplayConstants.h"
#include "platform/JsonFields.h"
#include "world/World.h"
#include "world/handlers/DefenceSide.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/MysteryShopState.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

constexpr int64_t kMaxPlayerId = (int64_t{1} << 53) - 1;
constexpr int kMaxHeroes = 5;

// The player's hero ids (the record's HeroLst).
std::set<int64_t> ownHeroIds(const PlayerRecord& p) {
  std::set<int64_t> ids;
  const json* heroes = p.section("HeroLst");
  if (!heroes || !heroes->is_object() || !heroes->contains("HeroIf") || !(*heroes)["HeroIf"].is_array()) return ids;
  for (const json& h : (*heroes)["HeroIf"])
    if (h.is_object() && h.contains("ID") && h["ID"].is_number_integer()) ids.insert(h["ID"].get<int64_t>());
  return ids;
}

// The own heroes the tower's run records with no health left.
std::set<int64_t> fallenTowerHeroes(const PlayerRecord& p) {
  std::set<int64_t> ids;
  const json* tower = p.section("TowerIf");
  if (!tower || !tower->is_object() || !tower->contains("HeroIf") || !(*tower)["HeroIf"].is_array()) return ids;
  for (const json& h : (*tower)["HeroIf"]) {
    if (!h.is_object() || !h.contains("Idx") || !h.contains("CurHP") || !h["CurHP"].is_number()) continue;
    const auto idx = platform::intValue(h["Idx"], 1, 999);
    if (idx && h["CurHP"].get<double>() <= 0) ids.insert(*idx);
  }
  return ids;
}

// {FmtType, HeroIf [{HeroID, HirePID}] x 9, Power}: the mode's line-up as
// sent. Refused: a hero the player does not own, a hero in two slots
// (whoever lent it), a second hired hero, a sixth hero, and on the climb
// tower's line-up an own hero fallen in the run.
void saveLineUp(Exchange& ex) {
  auto type = ex.whole("FmtType", 1, 99);
  ex.optionalWhole("Power", 0, int64_t{1} << 53);  // absent or in range
  if (!type || ex.isMalformed()) return;
  const json& slots = ex.body().contains("HeroIf") ? ex.body()["HeroIf"] : json();
  if (!slots.is_array() || slots.size() != 9) {
    ex.malformed("HeroIf is no list of 9 slots");
    return;
  }
  const std::set<int64_t> own = ownHeroIds(ex.player());
  const std::set<int64_t> fallen = *type == app::FMT_CLIMB_INS ? fallenTowerHeroes(ex.player()) : std::set<int64_t>{};
  std::set<int64_t> placed;
  int hired = 0;
  json kept = json::array();
  for (const json& slot : slots) {
    const auto hero =
        slot.is_object() && slot.contains("HeroID") ? platform::intValue(slot["HeroID"], 0, 999) : std::nullopt;
    const auto hire = slot.is_object() && slot.contains("HirePID")
                          ? platform::intValue(slot["HirePID"], 0, kMaxPlayerId)
                          : std::nullopt;
    if (!hero || !hire) {
      ex.malformed("a slot is no {HeroID, HirePID}");
      return;
    }
    if (*hero != 0) {
      if (*hire != 0) ++hired;
      const bool unowned = *hire == 0 && !own.count(*hero);
      const bool fell = *hire == 0 && fallen.count(*hero);
      if (unowned || fell || !placed.insert(*hero).second || hired > 1 ||
          static_cast<int>(placed.size()) > kMaxHeroes) {
        ex.refuse(kInvalidParam);
        return;
      }
    }
    kept.push_back({{"HeroID", *hero}, {"HirePID", *hire}});
  }
  keepLineUp(ex.player(), static_cast<int>(*type), std::move(kept));
  shopLineUpSaved(ex.player(), *type);
  ex.reply({{"FmtType", *type}});
}

}  // namespace

void addLineupHandlers(World& world) { world.on("msgid_P_FMT_REQ", saveLineUp); }

}  // namespace orv::devserver::world
