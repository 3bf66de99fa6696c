// Artifacts and awakening: refining an artifact a level for magic stones,
// breaking it down (back to level 0 for diamonds, part of the stones and the
// unlock stones back), unlocking a resonance grid and raising the resonance
// star ceiling for unlock stones, awakening a hero a star for its shards and
// runes, and rolling and keeping the refined primary attributes for battle
// soul. Costs, needs and caps come from the client's own tables
// (artifactprop, artifactupgradeprop, artifactbaseprop, artifactstarprop,
// artresonanceunlockprop, artresonanceheroattrprop, herostarprop,
// buildopenprop, commonprop); a hero the player lacks, a step past the top or
// a state that cannot pay is refused with the shared table's code and
// changes nothing.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "app/common/ClientConstants.h"
#include "app/props/artifactbaseprop.h"
#include "app/props/artifactprop.h"
#include "app/props/artifactstarprop.h"
#include "app/props/artifactupgradeprop.h"
#include "app/props/artresonanceheroattrprop.h"
#include "app/props/artresonanceunlockprop.h"
#include "app/props/buildopenprop.h"
#include "app/props/commonprop.h"
#include "app/props/heroprop.h"
#include "app/props/herostarprop.h"
#include "base/Random.h"
#include "world/World.h"
#include "world/handlers/BagEntries.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/HeroEntries.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {
namespace {
// A namespace of the family's own, so that its names stay apart from the
// other families' in a unity batch.
namespace artifact_family {

using nlohmann::json;

constexpr int kGrids = 4;
constexpr int64_t kTopCeiling = 5;
constexpr int64_t kTopStar = 10;
// Awakening starts from the last bought star.
constexpr int64_t kAwakenFrom = 5;
// The three refined attributes: kept value, rolled value, cap of the star row.
struct Refined {
  const char* kept;
  const char* rolled;
  double app::props::HeroStarRow::*cap;
};
constexpr std::array<Refined, 3> kRefined = {{
    {"WForza", "LWForza", &app::props::HeroStarRow::AwakenForzaMax},
    {"WAgility", "LWAgility", &app::props::HeroStarRow::AwakenAgilityMax},
    {"WWit", "LWWit", &app::props::HeroStarRow::AwakenWitMax},
}};
// The player's notes key of the refine rolls drawn so far.
constexpr const char* kRollsNote = "artifactWashRolls";

int64_t playerValue(const PlayerRecord& p, const char* key) {
  const json* info = p.section("PlayerIf");
  return info ? std::max<int64_t>(wholeAt(*info, key), 0) : 0;
}

int64_t setPlayerValue(PlayerRecord& p, const char* key, int64_t v) {
  p.edit("PlayerIf")[key] = v;
  return v;
}

int64_t levelOf(const json& hero) { return std::max<int64_t>(wholeAt(hero, "Lvl"), 1); }
int64_t starOf(const json& hero) { return std::max<int64_t>(wholeAt(hero, "Star"), 1); }
int64_t artifactLevel(const json& hero) { return std::clamp<int64_t>(wholeAt(hero, "ArtifactLvl"), 0, INT32_MAX); }
int64_t ceilingOf(const json& hero) { return std::clamp<int64_t>(wholeAt(hero, "ArtifactStar"), 0, kTopCeiling); }

int openLevel(int feature) { return app::props::buildopenprop().openLevel(feature).value_or(0); }

// The hero's four grid records, made whole (four locked ones where the
// record holds fewer or something else).
json& gridsOf(json& hero) {
  json& g = hero["ResHeroInfo"];
  if (!g.is_array()) g = json::array();
  const auto grids = static_cast<std::size_t>(kGrids);
  while (g.size() > grids) g.erase(g.size() - 1);
  for (json& rec : g)
    if (!rec.is_object()) rec = json::object();
  while (g.size() < grids) g.push_back(json::object());
  for (json& rec : g)
    for (const char* key : {"UnlockFlag", "Star", "ArtLvl"})
      if (!rec.contains(key)) rec[key] = 0;
  return g;
}

bool unlocked(const json& hero, int grid) {
  const json* g = hero.contains("ResHeroInfo") ? &hero["ResHeroInfo"] : nullptr;
  return g && g->is_array() && static_cast<int>(g->size()) >= grid && (*g)[grid - 1].is_object() &&
         wholeAt((*g)[grid - 1], "UnlockFlag") == 1;
}

int partnerOf(int64_t heroId, int grid) {
  const auto* row = app::props::artresonanceheroattrprop().getProp(static_cast<int>(heroId), grid);
  return row ? row->ResHeroID : 0;
}

// Every unlocked grid record of the roster shows its partner as it stands
// now (nothing of a partner the player lacks), so that the enter-game record
// and the grid answers carry what the client computes the resonance from.
void refreshGrids(PlayerRecord& p) {
  json& heroes = p.edit("HeroLst")["HeroIf"];
  for (json& h : heroes) {
    if (!h.is_object() || !h.contains("ResHeroInfo") || !h["ResHeroInfo"].is_array() || h["ResHeroInfo"].empty())
      continue;
    json& grids = gridsOf(h);
    for (int g = 1; g <= kGrids; ++g) {
      json& rec = grids[static_cast<std::size_t>(g - 1)];
      if (wholeAt(rec, "UnlockFlag") != 1) continue;
      const json* partner = nullptr;
      for (const json& other : heroes)
        if (wholeAt(other, "ID") == partnerOf(wholeAt(h, "ID"), g)) partner = &other;
      rec["Star"] = partner ? starOf(*partner) : 0;
      rec["ArtLvl"] = partner ? artifactLevel(*partner) : 0;
    }
  }
}

// The hero of the request with an artifact row, or nothing after refusing.
json* artifactHero(Exchange& ex, const char* key) {
  auto heroId = ex.whole(key, 1, INT32_MAX);
  if (!heroId) return nullptr;
  json* hero = heroOf(ex.player(), *heroId);
  if (!hero || !app::props::artifactprop().getProp(static_cast<int>(*heroId))) {
    ex.refuse(kHeroNotExist);
    return nullptr;
  }
  return hero;
}

// {HeroID}: the artifact one level up for the magic stones of that level,
// never past the hero's own level.
void upgrade(Exchange& ex) {
  json* hero = artifactHero(ex, "HeroID");
  if (!hero) return;
  PlayerRecord& p = ex.player();
  const int64_t level = artifactLevel(*hero);
  const auto& costs = app::props::artifactupgradeprop();
  const auto* next = costs.getProp(static_cast<int>(level + 1));
  if (!next) {
    ex.refuse(kReachMaxLevel);
    return;
  }
  if (levelOf(*hero) < openLevel(app::ARTIFACT_OPEN) || level >= levelOf(*hero)) {
    ex.refuse(kLevelNotEnough);
    return;
  }
  const int64_t stones = playerValue(p, "MagicStone");
  if (stones < next->NeedMagicStone) {
    ex.refuse(kNotEnough);
    return;
  }
  (*hero)["ArtifactLvl"] = level + 1;
  const int64_t left = setPlayerValue(p, "MagicStone", stones - next->NeedMagicStone);
  refreshGrids(p);
  ex.reply({{"ArtifactLvl", level + 1}, {"MagicStone", left}});
}

// {HeroID}: back to level 0 with every grid locked and the ceiling at 0, for
// the break-down's diamonds; the stones spent on the levels come back at the
// break-down's rate, and the unlock stones of the grids and ceiling steps at
// the same rate, each rounded up (as a rebirth returns them).
void breakDown(Exchange& ex) {
  json* hero = artifactHero(ex, "HeroID");
  if (!hero) return;
  PlayerRecord& p = ex.player();
  const int64_t level = artifactLevel(*hero);
  if (level == 0) {
    ex.refuse(kInvalidParam);
    return;
  }
  const auto& base = app::props::artifactbaseprop().getProp();
  const int64_t gold = playerValue(p, "Gold");
  if (gold < base.BDArtifactCostGold) {
    ex.refuse(kGoldNotEnough);
    return;
  }
  int64_t spent = 0;
  for (int l = 1; l <= level; ++l)
    if (const auto* row = app::props::artifactupgradeprop().getProp(l)) spent += row->NeedMagicStone;
  int64_t unlockStones = 0;
  for (int g = 1; g <= kGrids; ++g)
    if (unlocked(*hero, g))
      if (const auto* row = app::props::artresonanceunlockprop().getProp(g)) unlockStones += row->NeedItemNum;
  for (int s = 1; s <= ceilingOf(*hero); ++s)
    if (const auto* row = app::props::artifactstarprop().getProp(s)) unlockStones += row->NeedItemNum;
  const int64_t rate = std::clamp(base.BDArtifactGetMStoneRate, 0, 100);
  auto back = [rate](int64_t n) { return (n * rate + 99) / 100; };

  (*hero)["ArtifactLvl"] = 0;
  (*hero)["ArtifactStar"] = 0;
  for (json& rec : gridsOf(*hero)) rec = {{"UnlockFlag", 0}, {"Star", 0}, {"ArtLvl", 0}};
  const int64_t stones = setPlayerValue(p, "MagicStone", playerValue(p, "MagicStone") + back(spent));
  const int64_t curGold = setPlayerValue(p, "Gold", gold - base.BDArtifactCostGold);
  json enc = json::array();
  if (back(unlockStones) > 0) {
    const int64_t item = base.MagicStoneItemID;
    enc.push_back({{"ID", app::ERK_Item},
                   {"CurValue", setBagCount(p, item, bagCount(p, item) + back(unlockStones))},
                   {"Param2", item},
                   {"Param3", 0}});
  }
  refreshGrids(p);
  ex.reply({{"ArtifactLvl", 0},
            {"MagicStone", stones},
            {"CurGold", curGold},
            {"EncLst", {{"EncNum", enc.size()}, {"EncInfo", enc}}}});
}

// {HeroID, ResGrid}: a locked grid whose level the artifact has reached and
// whose partner the player owns, for its unlock stones.
void unlockGrid(Exchange& ex) {
  auto grid = ex.whole("ResGrid", 1, kGrids);
  if (!grid) return;
  json* hero = artifactHero(ex, "HeroID");
  if (!hero) return;
  PlayerRecord& p = ex.player();
  const int g = static_cast<int>(*grid);
  const auto* need = app::props::artresonanceunlockprop().getProp(g);
  if (!need || unlocked(*hero, g)) {
    ex.refuse(kInvalidParam);
    return;
  }
  if (levelOf(*hero) < openLevel(app::ESCORT_OPEN) || artifactLevel(*hero) < need->NeedLvl) {
    ex.refuse(kLevelNotEnough);
    return;
  }
  if (!heroOf(p, partnerOf(wholeAt(*hero, "ID"), g))) {
    ex.refuse(kHeroNotExist);
    return;
  }
  const int64_t held = bagCount(p, need->NeedItemID);
  if (held < need->NeedItemNum) {
    ex.refuse(kGoodsNotEnough);
    return;
  }
  const int64_t left = setBagCount(p, need->NeedItemID, held - need->NeedItemNum);
  gridsOf(*hero)[static_cast<std::size_t>(g - 1)]["UnlockFlag"] = 1;
  refreshGrids(p);
  ex.reply({{"LeftIf", {{"ID", need->NeedItemID}, {"Num", left}}}, {"ResHeroInfo", gridsOf(*hero)}});
}

// The highest star among the owned partners of the hero's four grids.
int64_t highestPartnerStar(PlayerRecord& p, int64_t heroId) {
  int64_t top = 0;
  for (int g = 1; g <= kGrids; ++g)
    if (const json* partner = heroOf(p, partnerOf(heroId, g))) top = std::max(top, starOf(*partner));
  return top;
}

// {HeroID}: the resonance star ceiling one step up for the unlock stones of
// that step, while a partner stands above what the ceiling lets count.
void raiseCeiling(Exchange& ex) {
  json* hero = artifactHero(ex, "HeroID");
  if (!hero) return;
  PlayerRecord& p = ex.player();
  const int64_t heroId = wholeAt(*hero, "ID");
  const int64_t ceiling = ceilingOf(*hero);
  const auto* step = ceiling < kTopCeiling ? app::props::artifactstarprop().getProp(static_cast<int>(ceiling + 1)) : nullptr;
  if (!step) {
    ex.refuse(kReachMaxLevel);
    return;
  }
  if (highestPartnerStar(p, heroId) <= kAwakenFrom + ceiling) {
    ex.refuse(kInvalidParam);
    return;
  }
  const int64_t item = app::props::artifactbaseprop().getProp().MagicStoneItemID;
  const int64_t held = bagCount(p, item);
  if (held < step->NeedItemNum) {
    ex.refuse(kGoodsNotEnough);
    return;
  }
  const int64_t left = setBagCount(p, item, held - step->NeedItemNum);
  (*hero)["ArtifactStar"] = ceiling + 1;
  ex.reply({{"ArtifactStar", ceiling + 1}, {"Enc", {{"ID", app::ERK_Item}, {"CurValue", left}, {"Param2", item}, {"Param3", 0}}}});
}

// {ID}: a five-star hero or an awakened one a star up, for its own shards,
// the runes and a colour of its next star's row.
void awaken(Exchange& ex) {
  auto heroId = ex.whole("ID", 1, INT32_MAX);
  if (!heroId) return;
  PlayerRecord& p = ex.player();
  json* hero = heroOf(p, *heroId);
  const auto* heroRow = app::props::heroprop().getProp(static_cast<int>(*heroId));
  if (!hero || !heroRow) {
    ex.refuse(kHeroNotExist);
    return;
  }
  const int64_t star = starOf(*hero);
  if (star < kAwakenFrom) {
    ex.refuse(kInvalidParam);
    return;
  }
  const auto* row =
      star < kTopStar ? app::props::herostarprop().getProp(static_cast<int>(*heroId), static_cast<int>(star + 1)) : nullptr;
  if (!row) {
    ex.refuse(kReachMaxLevel);
    return;
  }
  const int64_t rune = app::props::commonprop().getProp().RuneGoodsID;
  const int64_t shards = bagCount(p, heroRow->ClipItemID), runes = bagCount(p, rune);
  if (shards < row->ClipNum || runes < row->AwakenCostRune) {
    ex.refuse(kGoodsNotEnough);
    return;
  }
  if (wholeAt(*hero, "Color") < row->AwakenNeedColor) {
    ex.refuse(kQualityLack);
    return;
  }
  const int64_t clipLeft = setBagCount(p, heroRow->ClipItemID, shards - row->ClipNum);
  const int64_t runeLeft = setBagCount(p, rune, runes - row->AwakenCostRune);
  (*hero)["Star"] = star + 1;
  refreshGrids(p);
  ex.reply({{"HeroIf", {{"ID", *heroId}, {"Star", star + 1}}}, {"ClipNum", clipLeft}, {"RuneNum", runeLeft}});
}

// The player's own sequence of refine rolls: roll n of a player is drawn
// from a seed made of the player's id and n, so players never share a
// sequence and a restarted world goes on where the player's rolls stopped.
Random rollSource(int64_t playerId, int64_t roll) {
  uint64_t x = static_cast<uint64_t>(playerId) * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(roll);
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  x ^= x >> 31;
  return Random(static_cast<uint32_t>(x));
}

json refinedValues(const json& hero) {
  json out = json::object();
  for (const Refined& r : kRefined) {
    out[r.kept] = wholeAt(hero, r.kept);
    out[r.rolled] = hero.contains(r.rolled) ? wholeAt(hero, r.rolled) : wholeAt(hero, r.kept);
  }
  return out;
}

// {ID}: a new roll of an awakened hero's three refined attributes for the
// battle soul of its star: each is the kept value plus a step of the
// player's sequence (from a twentieth of the cap down to a tenth up),
// clamped to 0 and the cap. The kept values stay until a save.
void wash(Exchange& ex) {
  auto heroId = ex.whole("ID", 1, INT32_MAX);
  if (!heroId) return;
  PlayerRecord& p = ex.player();
  json* hero = heroOf(p, *heroId);
  if (!hero) {
    ex.refuse(kHeroNotExist);
    return;
  }
  const int64_t star = starOf(*hero);
  const auto* row = star > kAwakenFrom
                        ? app::props::herostarprop().getProp(static_cast<int>(*heroId), static_cast<int>(star))
                        : nullptr;
  if (!row) {
    ex.refuse(kInvalidParam);
    return;
  }
  const int64_t soul = playerValue(p, "BSoul");
  if (soul < row->WashCostBSoul) {
    ex.refuse(kNotEnough);
    return;
  }
  const int64_t roll = std::max<int64_t>(wholeAt(p.meta(), kRollsNote), 0);
  p.editMeta()[kRollsNote] = roll + 1;
  Random draw = rollSource(p.id(), roll);
  for (const Refined& r : kRefined) {
    const auto cap = static_cast<int64_t>(std::floor(std::clamp(row->*r.cap, 0.0, 1e9)));
    const int64_t down = std::max<int64_t>(cap / 20, 1), up = std::max<int64_t>(cap / 10, 1);
    const int64_t step = draw.below(down + up + 1) - down;
    (*hero)[r.rolled] = std::clamp<int64_t>(wholeAt(*hero, r.kept) + step, 0, cap);
  }
  (*hero)["BSoul"] = std::max<int64_t>(wholeAt(*hero, "BSoul"), 0) + row->WashCostBSoul;
  const int64_t left = setPlayerValue(p, "BSoul", soul - row->WashCostBSoul);
  json info = refinedValues(*hero);
  info["ID"] = *heroId;
  info["BSoul"] = (*hero)["BSoul"];
  ex.reply({{"HeroIf", info}, {"CurBSoul", left}});
}

// {ID}: the pending roll becomes the kept values.
void washSave(Exchange& ex) {
  auto heroId = ex.whole("ID", 1, INT32_MAX);
  if (!heroId) return;
  json* hero = heroOf(ex.player(), *heroId);
  if (!hero) {
    ex.refuse(kHeroNotExist);
    return;
  }
  json values = refinedValues(*hero);
  bool pending = false;
  for (const Refined& r : kRefined) pending = pending || values[r.kept] != values[r.rolled];
  if (!pending) {
    ex.refuse(kInvalidParam);
    return;
  }
  for (const Refined& r : kRefined) (*hero)[r.kept] = (*hero)[r.rolled] = values[r.rolled];
  json info = refinedValues(*hero);
  info["ID"] = *heroId;
  ex.reply({{"HeroIf", info}});
}

}  // namespace artifact_family
}  // namespace

void addArtifactHandlers(World& world) {
  using namespace artifact_family;
  world.on("msgid_P_ARTIFACT_UPGRADE_REQ", upgrade);
  world.on("msgid_P_BREAK_DOWN_ARTIFACT_REQ", breakDown);
  world.on("msgid_P_UNLOCK_RESONANCE_GRID_REQ", unlockGrid);
  world.on("msgid_P_ARTIFACT_STAR_REQ", raiseCeiling);
  world.on("msgid_P_HERO_AWAKEN_REQ", awaken);
  world.on("msgid_P_WASH_REQ", wash);
  world.on("msgid_P_WASH_SAVE_REQ", washSave);
}

}  // namespace orv::devserver::world
