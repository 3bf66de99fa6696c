/*
 * Builds the hero lists offered on the line-up screen. Own heroes come as ready lists from heroLst
 * or heroOrder and are then thinned by the sex limit and, on the damage tabs, by type. Hired
 * heroes are parsed from JSON blocks into HiredHero, either from the tower run's list or from the
 * union's records, and the union's are filtered and sorted here. Nothing is kept between calls, so
 * each result reflects the models at that moment.
 */
#include "app/uitab/lineup/selectHero/sortHeroLst.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/common/GameplayConstants.h"
#include "app/common/IdRanges.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/HeroOrder.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/union/UnionM.h"
#include "app/uitab/bag/useGoods/heroLst.h"
#include "base/Log.h"

namespace orv::app::sortHeroLst {

namespace {

// 2^53: up to here a double holds each whole number exactly, so an id that passed through one is
// unchanged.
constexpr int64_t kMaxPlayerId = int64_t{1} << 53;
constexpr size_t kMaxNickname = 256;

// An absent or null name is no fault and gives an empty one. A wrong type or more than 256 bytes
// is noted in the reader, and the hero is still offered without a name.
std::string nicknameOf(const nlohmann::json& record, ServerFieldReader& r) {
  auto it = record.find("Nickname");
  if (it == record.end() || it->is_null()) return {};
  if (!it->is_string() || it->get_ref<const std::string&>().size() > kMaxNickname) {
    r.fault("Nickname", "not a short text");
    return {};
  }
  return it->get<std::string>();
}

// The fields of a hero block shared by both record forms.
void readHeroFields(const nlohmann::json& block, ServerFieldReader& r, HiredHero& h) {
  h.Lvl = static_cast<int>(r.whole(block, "Lvl", 0, 100000).valueOr(0));
  h.Color = r.whole(block, "Color", 0, 1000).value;
  h.Star = r.whole(block, "Star", 0, 100).value;
  h.Power = r.number(block, "Power", 0, 1e15).value;
}

// The tower run's fixed mercenary from the first entry of its list.
std::optional<HiredHero> towerMercenary() {
  if (!ClimbTowerM) return std::nullopt;
  const auto& list = ClimbTowerM->getMcryIf();
  if (!list || list->empty()) return std::nullopt;
  const TowerMercenary& first = list->front();
  // Points into the model's own list entry; it stays null when the entry has no hero object.
  const nlohmann::json* block = first.HeroIf && first.HeroIf->is_object() ? &*first.HeroIf : nullptr;
  ServerFieldReader r("tower mercenary");
  HiredHero h;
  auto hero = block ? r.whole(*block, "ID", 1, HERO_MAX_ID) : Field<int64_t>{};
  // A null block leaves hero empty, so this test also covers the dereference of block further
  // down.
  if (!first.PlayerIf || first.PlayerIf->PlayerID < 1 || !hero.present()) {
    r.fault("entry", "no owner and hero block; the tower offers no mercenary");
    r.logFaults();
    return std::nullopt;
  }
  h.PlayerID = first.PlayerIf->PlayerID;
  h.Nickname = first.PlayerIf->Nickname;
  h.HeroID = static_cast<int>(*hero.value);
  readHeroFields(*block, r, h);
  r.logFaults();
  return h;
}

}  // namespace

int64_t hirePrice(std::optional<double> power) {
  // A missing, infinite, NaN, zero or negative power costs 0, as does any power while there is no
  // union model.
  if (!power || !std::isfinite(*power) || *power <= 0 || !UnionM) return 0;
  return UnionM->getMcryHirePrice(*power);
}

std::optional<HiredHero> hiredHeroOf(const nlohmann::json& record) {
  ServerFieldReader r("union mercenary");
  if (!record.is_object()) {
    logError("union mercenary: a record that is no hero record is passed over");
    return std::nullopt;
  }
  auto owner = r.whole(record, "PlayerID", 1, kMaxPlayerId);
  auto hero = r.whole(record, "HeroID", 1, HERO_MAX_ID);
  auto lvl = r.whole(record, "Lvl", 0, 100000);
  // Owner, hero and level are required because the filters in getCanLineupMercenaryLst depend on
  // them; the other fields may be missing.
  if (!owner.present() || !hero.present() || !lvl.present()) {
    r.fault("record", "no owner, hero or level; passed over");
    r.logFaults();
    return std::nullopt;
  }
  HiredHero h;
  h.PlayerID = *owner.value;
  h.HeroID = static_cast<int>(*hero.value);
  h.Nickname = nicknameOf(record, r);
  readHeroFields(record, r, h);
  r.logFaults();
  return h;
}

namespace {

// Keeps the heroes of the limit's sex (none, or 1: every hero).
void keepAdmitted(std::vector<Hero*>& heroes, const LineupLimit& limit) {
  if (!limit.sex || *limit.sex == 1) return;
  // Limit 2 keeps heroes whose getSex() is 1, limit 3 those with 2. Erasing keeps the order of the
  // rest.
  const int sex = *limit.sex - 1;
  std::erase_if(heroes, [sex](const Hero* h) { return !h || h->getSex() != sex; });
}

}  // namespace

std::vector<Hero*> getAllCanLineupHeroLst(const LineupLimit& limit) {
  std::vector<Hero*> out = heroLst::getLineupHeroLst();
  keepAdmitted(out, limit);
  return out;
}

int countAllCanLineupHeroes(const LineupLimit& limit) {
  std::vector<Hero*> heroes = heroOrder::ownedHeroes();
  keepAdmitted(heroes, limit);
  return static_cast<int>(heroes.size());
}

std::vector<HiredHero> getCanLineupMercenaryLst(int mode) {
  std::vector<HiredHero> out;
  if (mode == LINEUP_TYPE_CLIMBTOWER && ClimbTowerM && ClimbTowerM->getMcryFlag() == 1) {
    if (auto h = towerMercenary()) out.push_back(std::move(*h));
    // Returns even when the entry was unusable, so union heroes never stand in for the tower's
    // fixed one.
    return out;
  }
  if (!UnionM) return out;
  // Without a player the id is 0, which matches no record since owners start at 1.
  const int64_t me = Player ? Player->getID() : 0;
  const int level = Player ? Player->getLvl() : 1;
  for (const nlohmann::json& record : UnionM->getAllMcryIf()) {
    auto h = hiredHeroOf(record);
    if (!h || h->PlayerID == me) continue;
    // At player level 20 a level 30 hero is offered and a level 31 one is not.
    if (h->Lvl > level + kHiredLevelsAbove) continue;
    if (UnionM->getCurMcryHasHireToday(h->PlayerID)) continue;
    out.push_back(std::move(*h));
  }
  // The stable sort leaves heroes of equal level in the union's order.
  std::stable_sort(out.begin(), out.end(), [](const HiredHero& a, const HiredHero& b) { return a.Lvl > b.Lvl; });
  return out;
}

Offer getLineupHeroByFmt(int tab, int mode, const LineupLimit& limit) {
  Offer offer;
  if (tab == kTabHired) {
    offer.hired = getCanLineupMercenaryLst(mode);
    return offer;
  }
  offer.heroes = getAllCanLineupHeroLst(limit);
  if (tab == kTabAll) return offer;
  std::erase_if(offer.heroes, [tab](const Hero* h) {
    const auto type = HeroM ? HeroM->getHeroPMTypeByHeroID(h->getId()) : std::nullopt;
    // Tab 2 keeps type 1, tab 3 type 2 and tab 4 type 3. A hero of unknown type appears only on
    // the tab of all heroes.
    return !type || *type != tab - 1;
  });
  return offer;
}

}  // namespace orv::app::sortHeroLst
