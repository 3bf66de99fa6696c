#include "world/handlers/ArenaState.h"

#include <algorithm>
#include <cmath>

#include "app/common/BattleOverConstants.h"
#include "app/common/GameplayConstants.h"
#include "platform/JsonFields.h"
#include "world/Say.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/ArenaPrices.h"
#include "world/handlers/BattleChecks.h"
#include "world/handlers/DefenceSide.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

constexpr int kArenaWin = 1, kArenaWinEscape = 3;
constexpr int kArenaMedal = 7;  // warrior medals (TqMedal)
// Diamonds a new best rank pays for each place it gains, and at most.
constexpr int64_t kBreakGoldPerPlace = 5;
constexpr int64_t kBreakGoldMost = 5000;

bool arenaWon(int64_t ret) { return ret == kArenaWin || ret == kArenaWinEscape; }

const json& arenaNothing() {
  static const json none = json::object();
  return none;
}

std::optional<int64_t> arenaWhole(const json& rec, const char* key, int64_t lo, int64_t hi) {
  if (!rec.is_object() || !rec.contains(key)) return std::nullopt;
  return platform::intValue(rec[key], lo, hi);
}

const json& arenaSection(const PlayerRecord& p) {
  const json* s = p.section("ArenaIf");
  return s && s->is_object() ? *s : arenaNothing();
}

// The own heroes a saved line-up of that type places, as hero blocks at
// their slots; nothing when the record saved none of that type. A hired
// hero is left out: this world keeps no union's heroes.
std::optional<json> arenaLineUp(const PlayerRecord& p, int type) {
  const json* fmt = p.section("FmtIf");
  const json* heroes = p.section("HeroLst");
  if (!fmt || !fmt->is_object() || !fmt->contains("FmtIf") || !(*fmt)["FmtIf"].is_array()) return std::nullopt;
  for (const json& line : (*fmt)["FmtIf"]) {
    if (wholeAt(line, "FmtType") != type || !line.contains("HeroIf") || !line["HeroIf"].is_array()) continue;
    json out = json::array();
    const json& slots = line["HeroIf"];
    for (std::size_t k = 0; k < slots.size() && k < 9; ++k) {
      const int64_t id = wholeAt(slots[k], "HeroID");
      if (id <= 0) continue;
      if (wholeAt(slots[k], "HirePID") != 0) {
        say("player " + std::to_string(p.id()) + ": the hired hero " + std::to_string(id) +
            " of line-up " + std::to_string(type) + " is left out of the arena side");
        continue;
      }
      if (!heroes || !heroes->is_object() || !heroes->contains("HeroIf") || !(*heroes)["HeroIf"].is_array()) break;
      for (const json& h : (*heroes)["HeroIf"])
        if (wholeAt(h, "ID") == id) {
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

json arenaEnc(json records) {
  const std::size_t n = records.size();
  return {{"EncNum", n}, {"EncInfo", std::move(records)}};
}

int64_t arenaHalfUp(double v) { return static_cast<int64_t>(std::floor(v + 0.5)); }

// What the fight's statistics need of a side's heroes: {ID, Lvl, Star, Color, FmtIdx}.
json arenaStatHeroes(const json& blocks) {
  json out = json::array();
  if (!blocks.is_array()) return out;
  for (const json& h : blocks)
    out.push_back({{"ID", wholeAt(h, "ID")},
                   {"Lvl", wholeAt(h, "Lvl")},
                   {"Star", wholeAt(h, "Star")},
                   {"Color", wholeAt(h, "Color")},
                   {"FmtIdx", wholeAt(h, "FmtIdx")}});
  return out;
}

// The damage the evidence of a report counts for the unit at `place` (its
// first hits, as the client sends them); bounded so that a hostile report
// costs little and sums to a sane number.
double arenaDamageAt(const json& units, int64_t place) {
  constexpr std::size_t kMostUnits = 64, kMostHits = 32;
  constexpr double kMostDamage = 1e12;
  double sum = 0;
  if (!units.is_array()) return 0;
  for (std::size_t u = 0; u < units.size() && u < kMostUnits; ++u) {
    const json& unit = units[u];
    if (!unit.is_object() || wholeAt(unit, "FIdx") != place || !unit.contains("ALst") || !unit["ALst"].is_array())
      continue;
    const json& hits = unit["ALst"];
    for (std::size_t k = 0; k < hits.size() && k < kMostHits; ++k) {
      if (!hits[k].is_object() || !hits[k].contains("A") || !hits[k]["A"].is_number()) continue;
      const double a = hits[k]["A"].get<double>();
      if (std::isfinite(a) && a > 0) sum += std::min(a, kMostDamage);
    }
  }
  return std::min(sum, kMostDamage);
}

// The fight's damage statistics as the record row and the statistics
// screen read them: {"role": [...], "enemy": [...]}, one item a hero.
std::string arenaDpsData(const json& fight, const std::string& bmData) {
  const json evidence = json::parse(bmData, nullptr, false);
  auto side = [&](const char* heroesKey, const char* unitsKey) {
    json out = json::array();
    const json units = evidence.is_object() && evidence.contains(unitsKey) ? evidence[unitsKey] : json::array();
    const json heroes = fight.is_object() && fight.contains(heroesKey) ? fight[heroesKey] : json::array();
    for (const json& h : heroes)
      out.push_back({{"id", wholeAt(h, "ID")},
                     {"lvl", wholeAt(h, "Lvl")},
                     {"star", wholeAt(h, "Star")},
                     {"color", wholeAt(h, "Color")},
                     {"damage", arenaHalfUp(arenaDamageAt(units, wholeAt(h, "FmtIdx")))}});
    return out;
  };
  return json{{"role", side("Mine", "MyIf")}, {"enemy", side("Theirs", "EnemyIf")}}.dump();
}

}  // namespace

ArenaView::ArenaView(const ArenaFixture* fixture, PlayerRecord& player) : fixture_(fixture), p_(player) {}

const json& ArenaView::kept() const {
  const json& meta = p_.meta();
  return meta.contains("Arena") && meta["Arena"].is_object() ? meta["Arena"] : arenaNothing();
}

json& ArenaView::notes() {
  json& meta = p_.editMeta();
  if (!meta.contains("Arena") || !meta["Arena"].is_object()) meta["Arena"] = json::object();
  return meta["Arena"];
}

int64_t ArenaView::rank() const {
  const json& a = arenaSection(p_);
  if (auto r = arenaWhole(a, "Rank", 1, kMaxArenaRank)) return *r;
  if (auto r = arenaWhole(a, "HTRank", 1, kMaxArenaRank)) return *r;
  int64_t last = 0;
  if (fixture_)
    for (const ArenaOpponent& o : fixture_->opponents) last = std::max(last, o.rank);
  return std::min(last + 1, kMaxArenaRank);
}

std::optional<int64_t> ArenaView::best() const { return arenaWhole(arenaSection(p_), "HTRank", 1, kMaxArenaRank); }

int64_t ArenaView::challengesLeft() const { return arenaWhole(arenaSection(p_), "LeftChlgN", 0, 1'000'000).value_or(0); }

int64_t ArenaView::winStreak() const { return std::max<int64_t>(wholeAt(kept(), "CurWS"), 0); }

int64_t ArenaView::bestStreak() const { return std::max<int64_t>(wholeAt(kept(), "HTWS"), 0); }

int64_t ArenaView::turn() const { return std::max<int64_t>(wholeAt(kept(), "Turn"), 0); }

int64_t ArenaView::coolDown(int64_t now) const {
  return std::clamp<int64_t>(wholeAt(kept(), "FailUntil") - now, 0, kArenaFailCD);
}

std::vector<ArenaPlace> ArenaView::ladder() const {
  std::vector<ArenaPlace> out;
  if (!fixture_) return out;
  const json& notes = kept();
  const json& moved = notes.contains("Moved") && notes["Moved"].is_object() ? notes["Moved"] : arenaNothing();
  for (const ArenaOpponent& o : fixture_->opponents) {
    ArenaPlace place{&o, o.rank, wholeAt(o.record, "CurWS")};
    if (auto m = moved.find(std::to_string(o.id)); m != moved.end() && m->is_object()) {
      place.rank = arenaWhole(*m, "Rank", 1, kMaxArenaRank).value_or(o.rank);
      place.curWS = arenaWhole(*m, "CurWS", 0, 100000).value_or(place.curWS);
    }
    out.push_back(place);
  }
  std::stable_sort(out.begin(), out.end(), [](const ArenaPlace& a, const ArenaPlace& b) { return a.rank < b.rank; });
  return out;
}

std::vector<ArenaPlace> ArenaView::offer() const {
  const int64_t r = rank();
  std::vector<ArenaPlace> out;
  if (r <= 1) return out;
  const int64_t above = r - 1;
  const int64_t cuts[4] = {0, above / 3, above * 2 / 3, above};
  const std::vector<ArenaPlace> all = ladder();
  for (int band = 0; band < 3; ++band) {
    std::vector<ArenaPlace> in;
    for (auto it = all.rbegin(); it != all.rend(); ++it)  // the nearest place first
      if (it->rank > cuts[band] && it->rank <= cuts[band + 1]) in.push_back(*it);
    if (!in.empty()) out.push_back(in[static_cast<std::size_t>(turn() % static_cast<int64_t>(in.size()))]);
  }
  return out;
}

std::optional<ArenaPlace> ArenaView::place(int64_t opponentId) const {
  for (const ArenaPlace& p : ladder())
    if (p.who->id == opponentId) return p;
  return std::nullopt;
}

json ArenaView::entryOf(const ArenaPlace& p) {
  const json& o = p.who->record;
  json base{{"PlayerID", p.who->id},        {"Nickname", o["Nickname"]},   {"Lvl", o["Lvl"]},
            {"Rank", p.rank},               {"Score", o["Score"]},         {"MStar", o["MStar"]},
            {"MID", o["MID"]},              {"VipLvl", o["VipLvl"]}};
  return {{"PlayerIf",
           {{"BaseIf", std::move(base)}, {"DefPower", o["DefPower"]}, {"HeroFmt", defenceHeroFmt(o["HeroIf"])}}},
          {"HTRank", std::min(wholeAt(o, "HTRank"), p.rank)},
          {"HTWS", std::max(wholeAt(o, "HTWS"), p.curWS)},
          {"CurWS", p.curWS}};
}

json ArenaView::ownEntry() const {
  const json* info = p_.section("PlayerIf");
  const json& pi = info && info->is_object() ? *info : arenaNothing();
  const json heroes = arenaLineUp(p_, app::FMT_ARENA_DES_INS).value_or(json::array());
  int64_t star = 0;
  for (const json& h : heroes)
    if (wholeAt(h, "ID") == wholeAt(pi, "MID")) star = wholeAt(h, "Star");
  json base{{"PlayerID", p_.id()},
            {"Nickname", pi.value("Nickname", json(""))},
            {"Lvl", wholeAt(pi, "Lvl")},
            {"Rank", rank()},
            {"Score", 0},
            {"MStar", star},
            {"MID", wholeAt(pi, "MID")},
            {"VipLvl", wholeAt(pi, "VipLvl")}};
  return {{"PlayerIf",
           {{"BaseIf", std::move(base)}, {"DefPower", wholeAt(pi, "Power")}, {"HeroFmt", defenceHeroFmt(heroes)}}},
          {"HTRank", best().value_or(rank())},
          {"HTWS", bestStreak()},
          {"CurWS", winStreak()}};
}

json ArenaView::sideOf(const ArenaOpponent& o) {
  return defenceSide(o.id, o.record["Nickname"], o.record.value("TltSklBag", json::array()), o.record["HeroIf"]);
}

void ArenaView::setStanding(int64_t rank, std::optional<int64_t> best, int64_t left) {
  json& a = p_.edit("ArenaIf");
  if (!a.is_object()) a = json::object();
  a["Rank"] = rank;
  if (best) a["HTRank"] = *best;
  a["LeftChlgN"] = std::max<int64_t>(left, 0);
}

void ArenaView::setStreaks(int64_t cur, int64_t top) {
  json& n = notes();
  n["CurWS"] = cur;
  n["HTWS"] = top;
}

void ArenaView::moveOpponent(int64_t opponentId, int64_t rank, int64_t curWS) {
  json& n = notes();
  if (!n.contains("Moved") || !n["Moved"].is_object()) n["Moved"] = json::object();
  n["Moved"][std::to_string(opponentId)] = {{"Rank", rank}, {"CurWS", curWS}};
}

void ArenaView::nextTurn() { notes()["Turn"] = turn() + 1; }

void ArenaView::setFailUntil(int64_t t) { notes()["FailUntil"] = t; }

std::optional<ArenaFixture> arenaFixtureOf(Exchange& ex) {
  const json* f = ex.world().fixture("arena");
  if (!f) return std::nullopt;
  std::string fault;
  auto fixture = readArenaFixture(*f, fault);
  if (!fixture) say("arena.json: " + fault);  // checked at start; kept for safety
  return fixture;
}

void arenaChallengeStart(Exchange& ex, int64_t enemyId, const json& gridSide) {
  const auto fixture = arenaFixtureOf(ex);
  ArenaView view(fixture ? &*fixture : nullptr, ex.player());
  const int64_t me = ex.player().id();
  if (view.coolDown(ex.clock().nowSecs()) > 0) return ex.refuse(kCdNotEnough);
  if (view.challengesLeft() <= 0) return ex.refuse(kOutOfChallenges);
  if (enemyId == me) return ex.refuse(kChallengeMyself);
  std::optional<ArenaPlace> target;
  for (const ArenaPlace& p : view.offer())
    if (p.who->id == enemyId) target = p;
  if (!target) return ex.refuse(kOutOfChallengeRange);
  json mine = gridSide;
  if (auto attack = arenaLineUp(ex.player(), app::FMT_ARENA_CHLG_INS)) mine["HeroIf"] = std::move(*attack);
  if (!mine.contains("HeroIf") || !mine["HeroIf"].is_array() || mine["HeroIf"].empty())
    return ex.refuse(kEmbMustHaveHero);
  view.notes()["Fight"] = {{"EnemyID", enemyId},
                           {"Rank", target->rank},
                           {"StartT", ex.clock().nowSecs()},
                           {"Mine", arenaStatHeroes(mine["HeroIf"])},
                           {"Theirs", arenaStatHeroes(target->who->record["HeroIf"])}};
  say("player " + std::to_string(me) + ": arena challenge against " + std::to_string(enemyId) + " at rank " +
      std::to_string(target->rank));
  json theirs = ArenaView::sideOf(*target->who);
  battle_check::expectSides(ex.player(), battle_check::kArena, mine, theirs);
  ex.reply({{"PvpType", kArenaPvpType}, {"MInfo", std::move(mine)}, {"EInfo", std::move(theirs)}});
}

void arenaChallengeOver(Exchange& ex, int64_t ret, const std::string& bmData) {
  PlayerRecord& p = ex.player();
  const auto fixture = arenaFixtureOf(ex);
  ArenaView view(fixture ? &*fixture : nullptr, p);
  const json fight = view.notes().value("Fight", json());
  view.notes().erase("Fight");
  const std::optional<ArenaPlace> target =
      fight.is_object() ? view.place(wholeAt(fight, "EnemyID")) : std::optional<ArenaPlace>();
  if (!target) {
    say("player " + std::to_string(p.id()) + ": an arena result without a challenge under way");
    ex.pushTo(p.id(), "msgid_P_ARENABTOVER_NTF", {{"ErrCode", kInvalidParam}});
    return;
  }
  const int64_t now = ex.clock().nowSecs();
  const int zone = ex.world().config().zoneHours;
  // The log time names the fight's replay, so two fights never share one.
  const int64_t logTime = std::max(now, wholeAt(view.kept(), "LogT") + 1);
  view.notes()["LogT"] = logTime;
  // A report whose evidence does not show the battle handed out (the units
  // of both sides as the start made them, hits a battle can give) is
  // refused as tampered with; it counts no challenge and moves nobody.
  const std::optional<std::string> why = battle_check::verdict(p, battle_check::kArena, bmData);
  const bool tampered = why.has_value();
  if (tampered) say("player " + std::to_string(p.id()) + ": the arena report is refused: " + *why);
  const int64_t result = tampered ? app::BLOSE_PLUG : ret;
  const int64_t before = view.rank();
  const std::optional<int64_t> oldBest = view.best();
  int64_t rank = before, cur = view.winStreak(), top = view.bestStreak();
  int64_t left = view.challengesLeft();
  std::optional<int64_t> best = oldBest;
  json records = json::array();
  std::optional<json> breakReward;
  if (!tampered) {
    left = std::max<int64_t>(left - 1, 0);
    if (arenaWon(ret)) {
      cur += 1;
      top = std::max(top, cur);
      if (target->rank < before) {
        rank = target->rank;
        view.moveOpponent(target->who->id, before, 0);
      } else {
        view.moveOpponent(target->who->id, target->rank, 0);
      }
      if (!best || rank < *best) {
        const int64_t gained = best.value_or(before) - rank;
        best = rank;
        if (gained > 0) {
          const int64_t gold = std::min(gained * kBreakGoldPerPlace, kBreakGoldMost);
          if (auto r = payReward(p, kRewardGold, gold, 0)) {
            (*r)["Param1"] = gold;
            breakReward = std::move(*r);
          }
        }
      }
      if (auto enc = arenaRankReward(rank)) {
        for (auto [kind, amount] : {std::pair{kRewardCoin, enc->coin / 10.0}, std::pair{kArenaMedal, enc->medal / 10.0}})
          if (auto r = payReward(p, kind, arenaHalfUp(amount), 0)) {
            (*r)["Param1"] = arenaHalfUp(amount);
            records.push_back(std::move(*r));
          }
      }
    } else {
      cur = 0;
      view.setFailUntil(now + kArenaFailCD);
    }
    view.setStanding(rank, best, left);
    view.setStreaks(cur, top);
  }
  json notice{{"ErrCode", 0},
              {"BTRlt", result},
              {"BLIdx", logTime},
              {"BeCName", target->who->record["Nickname"]},
              {"NxBuyGold", arenaBuyPrice(arenaBoughtToday(view.kept(), now, zone) + 1)},
              {"LeftChlgN", left},
              {"Rank", rank},
              {"HTRank", best.value_or(rank)},
              {"HTWS", top},
              {"CurWS", cur},
              {"Enc", arenaEnc(std::move(records))}};
  if (!tampered) notice["FailCD"] = view.coolDown(now);
  if (breakReward) notice["BrkEnc"] = std::move(*breakReward);

  // The challenge log, newest first.
  json& notes = view.notes();
  if (!notes.contains("Log") || !notes["Log"].is_array()) notes["Log"] = json::array();
  json& log = notes["Log"];
  const json& o = target->who->record;
  log.insert(
      log.begin(),
      json{{"LogIf",
            {{"ChlgID", p.id()},
             {"ChlgTime", logTime},
             {"DpsData", tampered ? std::string() : arenaDpsData(fight, bmData)},
             {"NoteType", 0},
             {"ChlgMsg", ""},
             {"PreRank", before},
             {"PostRank", rank},
             {"ChlgRlt", result}}},
           {"BaseIf",
            {{"PlayerID", target->who->id}, {"Nickname", o["Nickname"]}, {"MID", o["MID"]}, {"Lvl", o["Lvl"]}}}});
  while (log.size() > kArenaLogKept) log.erase(log.end() - 1);
  notes["LogIdx"] = wholeAt(notes, "LogIdx") + 1;
  say("player " + std::to_string(p.id()) + ": arena result " + std::to_string(result) + " against " +
      std::to_string(target->who->id) + ", rank " + std::to_string(before) + " -> " + std::to_string(rank));
  ex.pushTo(p.id(), "msgid_P_ARENABTOVER_NTF", std::move(notice));
}

void arenaNoteLeft(PlayerRecord& p, int64_t noteType, const std::string& msg) {
  const json& meta = p.meta();
  if (!meta.contains("Arena") || !meta["Arena"].is_object() || !meta["Arena"].contains("Log") ||
      !meta["Arena"]["Log"].is_array() || meta["Arena"]["Log"].empty())
    return;
  json& entry = p.editMeta()["Arena"]["Log"][0];
  if (!entry.is_object() || !entry.contains("LogIf") || !entry["LogIf"].is_object()) return;
  entry["LogIf"]["NoteType"] = noteType;
  entry["LogIf"]["ChlgMsg"] = msg;
}

void arenaPassDay(PlayerRecord& p) {
  const json* a = p.section("ArenaIf");
  if (!a || !a->is_object()) return;
  const int64_t left = arenaWhole(*a, "LeftChlgN", 0, 1'000'000).value_or(0);
  // Challenges bought and not used are kept.
  if (left < kArenaDayChallenges) p.edit("ArenaIf")["LeftChlgN"] = kArenaDayChallenges;
}

}  // namespace orv::devserver::world
