#include "world/handlers/BattleBounds.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <variant>

#include "app/battle/BattleFiles.h"
#include "app/battle/BattleRunner.h"
#include "app/battle/SidePlaces.h"
#include "app/battle/StepSource.h"
#include "app/battle/field/FieldLayoutBuilder.h"
#include "app/battle/wave/MonsterBattleData.h"
#include "app/props/instanceprop.h"
#include "world/Say.h"

namespace orv::devserver::world::battle_bound {
namespace {

namespace b = orv::app::battle;
using nlohmann::json;

// Without a row of its own a battle runs as long as the battle screen lets it.
constexpr double kDefaultLimitSecs = 300;
// The evidence keeps a unit's first ten hits.
constexpr std::size_t kListedHits = 10;

uint64_t mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

double limitOf(const b::InsKey& ins) {
  const auto* row = app::props::instanceprop().getProp(ins.ID, ins.SID);
  if (row && !row->MaxBattleTime.empty() && std::isfinite(row->MaxBattleTime.front()) && row->MaxBattleTime.front() > 0)
    return row->MaxBattleTime.front();
  return kDefaultLimitSecs;
}

// What the challenger's side deals to the other, by its evidence units'
// hits and everything else of his side.
class DamageSink final : public b::BattleSink {
 public:
  DamageSink(int64_t side1, int64_t side2, const std::map<int, std::size_t>& listed)
      : direct(listed.size(), 0), maxHit(listed.size(), 0), side1_(side1), side2_(side2), listed_(listed) {}

  void deliver(const b::BNotice& notice) override {
    if (const auto* n = std::get_if<b::NBeHurt>(&notice)) {
      if (n->PID != side2_ || n->APID != side1_ || !(n->Value > 0)) return;
      sideMaxHit = std::max(sideMaxHit, n->Value);
      if (auto it = listed_.find(n->AID); it != listed_.end()) {
        double& ofSkill = skillMaxHit[{n->AID, n->SID}];
        ofSkill = std::max(ofSkill, n->Value);
        direct[it->second] += n->Value;
        maxHit[it->second] = std::max(maxHit[it->second], n->Value);
      } else {
        unlisted += n->Value;
      }
    } else if (const auto* n = std::get_if<b::NBuffHPEffect>(&notice)) {
      if (n->PID == side2_ && n->DPID == side1_ && n->Value < 0) unlisted -= n->Value;
    } else if (const auto* n = std::get_if<b::NSkillOnceEffect>(&notice)) {
      if (n->PID == side2_ && n->DPID == side1_ && n->Params.hp && n->Params.hp->EffectValue < 0)
        unlisted -= n->Params.hp->EffectValue;
    }
  }

  std::vector<double> direct, maxHit;
  double unlisted = 0, sideMaxHit = 0;
  std::map<std::pair<int, int>, double> skillMaxHit;

 private:
  int64_t side1_, side2_;
  const std::map<int, std::size_t>& listed_;
};

}  // namespace

double Capacity::enemyHp() const {
  double sum = 0;
  for (const auto& [idx, hp] : enemyStart) sum += hp;
  return sum;
}

json Capacity::toJson() const {
  json list = json::array();
  for (const Unit& u : units) list.push_back(json::array({u.maxHit, u.rate}));
  json enemies = json::array();
  for (const auto& [idx, hp] : enemyStart) enemies.push_back(json::array({idx, hp}));
  json skills = json::array();
  for (const auto& [key, hit] : skillMaxHit) skills.push_back(json::array({key.first, key.second, hit}));
  return {{"Secs", seconds},     {"Units", std::move(list)},       {"Rest", unlistedRate},
          {"MaxHit", sideMaxHit}, {"Enemies", std::move(enemies)}, {"Skills", std::move(skills)}};
}

std::optional<Capacity> Capacity::fromJson(const json& j) {
  if (!j.is_object()) return std::nullopt;
  auto number = [](const json& v) -> std::optional<double> {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    return std::isfinite(d) && d >= 0 ? std::optional<double>(d) : std::nullopt;
  };
  Capacity c;
  auto secs = j.contains("Secs") ? number(j["Secs"]) : std::nullopt;
  auto rest = j.contains("Rest") ? number(j["Rest"]) : std::nullopt;
  auto most = j.contains("MaxHit") ? number(j["MaxHit"]) : std::nullopt;
  if (!secs || !rest || !most || !j.contains("Units") || !j["Units"].is_array() || !j.contains("Enemies") ||
      !j["Enemies"].is_array())
    return std::nullopt;
  c.seconds = *secs;
  c.unlistedRate = *rest;
  c.sideMaxHit = *most;
  for (const json& u : j["Units"]) {
    if (!u.is_array() || u.size() != 2) return std::nullopt;
    auto hit = number(u[0]), rate = number(u[1]);
    if (!hit || !rate) return std::nullopt;
    c.units.push_back({*hit, *rate});
  }
  // A record written before skills were kept has none: every hit is then
  // held as a skill the fights did not see.
  if (j.contains("Skills")) {
    if (!j["Skills"].is_array()) return std::nullopt;
    for (const json& k : j["Skills"]) {
      if (!k.is_array() || k.size() != 3 || !k[0].is_number_integer() || !k[1].is_number_integer())
        return std::nullopt;
      auto small = [](const json& v) {
        const int64_t n = v.get<int64_t>();
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
      };
      auto hit = number(k[2]);
      if (!hit || !small(k[0]) || !small(k[1])) return std::nullopt;
      c.skillMaxHit[{k[0].get<int>(), k[1].get<int>()}] = *hit;
    }
  }
  for (const json& e : j["Enemies"]) {
    if (!e.is_array() || e.size() != 2 || !e[0].is_number_integer()) return std::nullopt;
    auto hp = number(e[1]);
    if (!hp) return std::nullopt;
    c.enemyStart.emplace_back(e[0].get<int64_t>(), *hp);
  }
  return c;
}

b::BattleSetup clientSetup(b::SideBattleData mine, b::SideBattleData theirs, int pvpType, b::InsKey ins,
                           int playerLvl) {
  b::BattleSetup setup;
  setup.side1 = std::move(mine);
  setup.side2 = std::move(theirs);
  setup.params.PvpType = pvpType;
  setup.params.insID = ins;
  if (pvpType <= 0) setup.side2.PlayerID = 0;
  // As every battle's other side enters: a repeated place moves beyond the line-up.
  b::renumberRepeatedPlaces(setup.side2);
  setup.field = b::buildFieldLayout(ins);
  if (const auto* row = app::props::instanceprop().getProp(ins.ID, ins.SID)) {
    setup.entry.instance = b::instance::toRecord(*row);
    // The bosses of a stage, as the client's battle counts them.
    if (pvpType <= 0 && row->MonsterCfg) {
      int n = 0;
      for (const auto* list : {&row->MonsterCfg->fmt, &row->MonsterCfg->timing})
        for (const auto& e : *list) {
          ++n;
          if (e.Boss) setup.entry.bossIdxLst.push_back(n);
        }
    }
  }
  setup.entry.playerLvl = std::max(playerLvl, 1);
  return setup;
}

std::optional<Capacity> measure(const b::BattleSetup& base, uint64_t seed) {
  const auto began = std::chrono::steady_clock::now();
  const int64_t side1 = base.side1.PlayerID, side2 = base.side2.PlayerID;
  Capacity c;
  c.seconds = limitOf(base.params.insID);
  std::map<int, std::size_t> listed;
  {
    // The units as the battle makes them, and the other side at its start.
    b::BSBattle probe;
    b::FixedStepSource steps(b::BattleLogicFrameInteval);
    if (!probe.enterBattle(base, steps)) return std::nullopt;
    for (const b::EvidenceUnit& u : probe.evidence().MyIf) listed.emplace(u.FIdx, listed.size());
    c.units.resize(probe.evidence().MyIf.size());
    for (const b::HeroHpMp& h : probe.getHeroHPMP(side2)) c.enemyStart.emplace_back(h.BIdx, std::max(h.CurHP, 0.0));
    probe.unscheduleCliRun();
  }
  for (int run = 0; run < kRuns; ++run) {
    b::BattleFixture f;
    f.setup = base;
    const uint64_t s = mix(seed + static_cast<uint64_t>(run));
    f.setup.seeds = {static_cast<uint32_t>(s), static_cast<uint32_t>(s >> 32)};
    // The challenger's side plays by itself, its energy skills cast as they fill.
    b::BattleInput automatic;
    automatic.msgId = b::MSGID_auto_REQ;
    automatic.body = {{"PID", side1}, {"Auto", 1}};
    f.inputs.push_back(std::move(automatic));
    f.limit.seconds = c.seconds;
    b::BSBattle battle;
    DamageSink sink(side1, side2, listed);
    battle.setSink(&sink);
    b::FixedStepSource steps(b::BattleLogicFrameInteval);
    const b::BattleRunResult r = b::BattleRunner(battle).run(f, steps);
    battle.setSink(nullptr);
    if (!r.entered) return std::nullopt;
    const double secs = std::max(r.btime, 1.0);
    for (std::size_t i = 0; i < c.units.size(); ++i) {
      c.units[i].maxHit = std::max(c.units[i].maxHit, sink.maxHit[i]);
      c.units[i].rate = std::max(c.units[i].rate, sink.direct[i] / secs);
    }
    c.unlistedRate = std::max(c.unlistedRate, sink.unlisted / secs);
    c.sideMaxHit = std::max(c.sideMaxHit, sink.sideMaxHit);
    for (const auto& [skill, hit] : sink.skillMaxHit) c.skillMaxHit[skill] = std::max(c.skillMaxHit[skill], hit);
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
  say("the server fought battle " + std::to_string(base.params.insID.ID) + " of player " + std::to_string(side1) +
      " " + std::to_string(kRuns) + " times in " + std::to_string(ms.count()) + " ms");
  return c;
}

std::optional<std::string> impossibleHit(const Capacity& c, const std::vector<b::EvidenceUnit>& mine) {
  // A side that never hit in the server's fights has nothing to hold a hit to.
  if (!(c.sideMaxHit > 0)) return std::nullopt;
  // The side's largest, not the unit's own: a unit the server's fights saw
  // fall at once may have lived long in the client's.
  for (const b::EvidenceUnit& u : mine)
    for (const b::EvidenceHit& h : u.ALst) {
      const auto seen = c.skillMaxHit.find({u.FIdx, h.S});
      const double most = seen != c.skillMaxHit.end() ? kHitMargin * std::max(c.sideMaxHit, seen->second)
                                                      : kUnseenSkillMargin * c.sideMaxHit;
      if (h.A > most)
        return "the challenger's unit at place " + std::to_string(u.FIdx) + " names a hit of " +
               std::to_string(static_cast<int64_t>(h.A)) + " damage with skill " + std::to_string(h.S) +
               "; the largest of his side in the server's fights was " +
               std::to_string(static_cast<int64_t>(c.sideMaxHit)) +
               (seen != c.skillMaxHit.end() ? ", its own of that skill " + std::to_string(static_cast<int64_t>(seen->second))
                                            : ", and they never saw it cast that skill");
    }
  return std::nullopt;
}

double mostDamage(const Capacity& c, const std::vector<b::EvidenceUnit>& mine, double seconds) {
  const double t = std::clamp(seconds, 0.0, c.seconds);
  double most = 0;
  bool anyFull = false, anyHit = false;
  for (const b::EvidenceUnit& u : mine) {
    // A unit that lists fewer hits than the evidence keeps made only those.
    double listed = 0;
    for (const b::EvidenceHit& h : u.ALst) listed += h.A;
    most += listed;
    anyFull = anyFull || u.ALst.size() >= kListedHits;
    // A blow that took nothing is no hit: a side whose listed blows all
    // took nothing (the first ten of every unit) has not started to fight.
    anyHit = anyHit || listed > 0;
  }
  // The rest of the side (summons, damage over time, one-shot effects) acts
  // beside its units' blows: a side none of whose units struck once dealt
  // nothing by them either.
  if (!anyHit) return most;
  most += kRateMargin * c.unlistedRate * t;
  if (anyFull) {
    // The units that hit on: what the whole side dealt a second, pooled, so
    // that one the server's fights saw fall early is not held to that.
    double rate = 0;
    for (const Capacity::Unit& u : c.units) rate += u.rate;
    most += kRateMargin * rate * t;
  }
  return most;
}

}  // namespace orv::devserver::world::battle_bound
