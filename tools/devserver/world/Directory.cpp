/*
 * Turns a player's record into a short summary and keeps the summaries in two maps, one by id and
 * one by nickname. summarize() reads the plain fields from the record and gets the heroes' figures
 * by building each hero with the client's model, unless it may borrow them from the summary
 * before. put() is the one writer and changes both maps and the version under the lock; find() and
 * named() read without it and so belong to the world's thread, while copyOf() takes it shared.
 */
#include "world/Directory.h"

#include <algorithm>
#include <memory>

#include "app/common/GameplayConstants.h"
#include "app/models/Hero.h"
#include "app/models/HeroLinks.h"
#include "platform/JsonFields.h"
#include "world/PlayerRecord.h"
#include "world/handlers/DefenceSide.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

// 9007199254740991, the top of the range in which a double holds every whole number exactly.
constexpr int64_t kMaxWhole = (int64_t{1} << 53) - 1;
constexpr std::size_t kTopTen = 10;
// A roster longer than this is a broken record; its tail counts for nothing.
constexpr std::size_t kMostHeroes = 1000;

// Never fails: a `rec` that is no record, a missing key and a value outside 0 to kMaxWhole all
// give the fallback.
int64_t wholeIn(const json& rec, const char* key, int64_t fallback) {
  if (!rec.is_object()) return fallback;
  auto it = rec.find(key);
  return it == rec.end() ? fallback : platform::intValue(*it, 0, kMaxWhole).value_or(fallback);
}

// Every hero's power as the client computes it for its own roster: the
// record's hero blocks built by the client's hero model (reading the
// resonance grids from the records the server keeps current), each power
// rounded up.
std::vector<PlayerSummary::Hero> powersOf(const json& blocks, int64_t playerLevel) {
  std::vector<PlayerSummary::Hero> out;
  if (!blocks.is_array()) return out;
  app::HeroLinks links;
  links.playerLevel = [playerLevel] { return static_cast<int>(playerLevel); };
  // Must stand before the first Hero::create and live through the last getPower, as the level is
  // asked for through these links.
  app::ScopedHeroLinks scoped(std::move(links));
  app::HeroOptions options;
  options.readOnly = true;
  options.listens = false;
  for (const json& block : blocks) {
    // Counts the heroes built, so a block that makes no hero uses up no place.
    if (out.size() >= kMostHeroes) break;
    std::unique_ptr<app::Hero> h = app::Hero::create(block, options);
    if (!h) continue;
    const app::HeroData& d = h->getData();
    out.push_back({d.id, d.star, d.color, d.lvl, std::max<int64_t>(h->getPower(), 0)});
  }
  return out;
}

std::vector<PlayerSummary::Hero> heroPowers(const PlayerRecord& r, int64_t playerLevel) {
  const json* lst = r.section("HeroLst");
  // operator[] on a const json is undefined for a missing key, so contains() must come first.
  if (!lst || !lst->is_object() || !lst->contains("HeroIf")) return {};
  return powersOf((*lst)["HeroIf"], playerLevel);
}

}  // namespace

json PlayerSummary::toJson() const {
  return {{"Nickname", nickname},
          {"MID", mid},
          {"Lvl", lvl},
          {"VipLvl", vip},
          {"AllPower", allPower},
          {"TopTenPower", topTenPower},
          {"Best", {{"HeroID", best.heroId}, {"Star", best.star}, {"Color", best.color}, {"Lvl", best.lvl},
                    {"Power", best.power}}},
          {"DefencePower", defencePower},
          {"DuelScore", duelScore}};
}

// The id and account come from the caller, as toJson() leaves them out. A missing or wrong field
// takes its default, so only a text that is no record is turned down; the keys must stay the same
// as in toJson().
std::optional<PlayerSummary> PlayerSummary::fromJson(int64_t id, const std::string& account, const json& j) {
  if (!j.is_object()) return std::nullopt;
  PlayerSummary s;
  s.id = id;
  s.account = account;
  s.nickname = platform::stringValue(j.value("Nickname", json())).value_or("");
  s.mid = wholeIn(j, "MID", 1);
  s.lvl = wholeIn(j, "Lvl", 1);
  s.vip = wholeIn(j, "VipLvl", 0);
  s.allPower = wholeIn(j, "AllPower", 0);
  s.topTenPower = wholeIn(j, "TopTenPower", 0);
  const json best = j.value("Best", json::object());
  s.best = {wholeIn(best, "HeroID", 0), wholeIn(best, "Star", 0), wholeIn(best, "Color", 0), wholeIn(best, "Lvl", 0),
            wholeIn(best, "Power", 0)};
  s.defencePower = wholeIn(j, "DefencePower", 0);
  s.duelScore = wholeIn(j, "DuelScore", 0);
  return s;
}

PlayerSummary summarize(const PlayerRecord& r, const PlayerSummary* before, bool heroesChanged) {
  PlayerSummary s;
  s.id = r.id();
  s.account = r.account();
  // Static, so that `pi` can refer to it without a copy when the record has no PlayerIf.
  static const json kNone = json::object();
  const json* info = r.section("PlayerIf");
  const json& pi = info && info->is_object() ? *info : kNone;
  s.nickname = platform::stringValue(pi.value("Nickname", json())).value_or("");
  s.mid = wholeIn(pi, "MID", 1);
  s.lvl = std::max<int64_t>(wholeIn(pi, "Lvl", 1), 1);
  s.vip = wholeIn(pi, "VipLvl", 0);
  if (const auto it = r.meta().find("Ladder"); it != r.meta().end()) s.duelScore = wholeIn(*it, "Score", 0);
  // The fields above are read afresh even when the heroes' figures are borrowed.
  if (before && !heroesChanged) {
    s.allPower = before->allPower;
    s.topTenPower = before->topTenPower;
    s.best = before->best;
    s.defencePower = before->defencePower;
    return s;
  }
  s.defencePower = heroesPower(arenaDefenceOf(r), s.lvl);
  std::vector<PlayerSummary::Hero> heroes = heroPowers(r, s.lvl);
  // Strongest first; among equals the lower hero id, so the best hero is the same on every run.
  std::sort(heroes.begin(), heroes.end(), [](const auto& a, const auto& b) {
    return a.power != b.power ? a.power > b.power : a.heroId < b.heroId;
  });
  // Relies on the sort: with twelve heroes of 100 each, allPower becomes 1200 and topTenPower
  // 1000.
  for (std::size_t i = 0; i < heroes.size(); ++i) {
    s.allPower += heroes[i].power;
    if (i < kTopTen) s.topTenPower += heroes[i].power;
  }
  if (!heroes.empty()) s.best = heroes.front();
  return s;
}

json arenaDefenceOf(const PlayerRecord& r) {
  if (auto saved = savedLineUp(r, app::FMT_ARENA_DES_INS); saved && !saved->empty()) return std::move(*saved);
  json out = json::array();
  const json* lst = r.section("HeroLst");
  if (!lst || !lst->is_object() || !lst->contains("HeroIf") || !(*lst)["HeroIf"].is_array()) return out;
  for (const json& h : (*lst)["HeroIf"]) {
    // A missing place reads as 0 and keeps the hero out. The blocks come out in roster order, not
    // by place.
    const int64_t place = wholeIn(h, "FmtIdx", 0);
    if (place >= 1 && place <= 9) out.push_back(h);
  }
  return out;
}

bool seedArenaDefence(PlayerRecord& r) {
  if (auto saved = savedLineUp(r, app::FMT_ARENA_DES_INS); saved && !saved->empty()) return false;
  const json side = arenaDefenceOf(r);
  if (side.empty()) return false;
  json slots = json::array();
  // All nine slots are written, an empty one with HeroID 0; a hero with FmtIdx 5 goes to index 4.
  for (int k = 0; k < 9; ++k) slots.push_back({{"HeroID", 0}, {"HirePID", 0}});
  for (const json& h : side) {
    const int64_t place = wholeIn(h, "FmtIdx", 0);
    if (place >= 1 && place <= 9) slots[static_cast<std::size_t>(place - 1)]["HeroID"] = wholeIn(h, "ID", 0);
  }
  keepLineUp(r, app::FMT_ARENA_DES_INS, std::move(slots));
  return true;
}

int64_t heroesPower(const json& heroBlocks, int64_t playerLevel) {
  int64_t sum = 0;
  for (const auto& h : powersOf(heroBlocks, playerLevel)) sum += h.power;
  return sum;
}

void Directory::put(PlayerSummary s) {
  std::unique_lock lock(mutex_);
  auto it = byId_.find(s.id);
  if (it != byId_.end()) {
    // An equal summary leaves the version alone, so caches built on it stay good.
    if (it->second == s) return;
    // The old name goes only while it still points to this player. If player 2 has since been put
    // under the name of player 1, a new name for player 1 must not remove player 2's entry.
    if (auto n = byName_.find(it->second.nickname); n != byName_.end() && n->second == s.id) byName_.erase(n);
  }
  if (!s.nickname.empty()) byName_[s.nickname] = s.id;
  byId_[s.id] = std::move(s);
  ++version_;
}

// The pointer stays good while other players are added, but a later put() for the same id changes
// what it points to.
const PlayerSummary* Directory::find(int64_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : &it->second;
}

std::optional<PlayerSummary> Directory::copyOf(int64_t id) const {
  std::shared_lock lock(mutex_);
  auto it = byId_.find(id);
  if (it == byId_.end()) return std::nullopt;
  return it->second;
}

std::optional<int64_t> Directory::named(const std::string& nickname) const {
  if (nickname.empty()) return std::nullopt;
  auto it = byName_.find(nickname);
  return it == byName_.end() ? std::nullopt : std::optional<int64_t>(it->second);
}

}  // namespace orv::devserver::world
