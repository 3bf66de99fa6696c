#pragma once
// A fight of the kit fixtures (tests/battle/fixtures/kits), which bring no
// skill rows of their own and so fight with the shipped ones, kept with the
// frame of every notification; and the rows that acted in it, each with the
// first frame it did.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FixtureFight.h"
#include "app/battle/hero/BHero.h"
#include "app/battle/skill/BSkill.h"
#include "app/props/skilldataprop.h"
#include "app/props/skillprop.h"

namespace orv::app::battle {

struct FramedNotice {
  uint64_t frame = 0;
  double btime = 0;  // battle seconds when it was sent
  BNotice notice;
  // For a wind-up, effect, recovery or hit: the unit whose row the acting
  // skill is (a transformed hero's form, a summon's own model), 0 unknown.
  int model = 0;
};

// (PID, formation index) -> status id -> how many the unit holds.
using StatusCounts = std::map<std::pair<int64_t, int>, std::map<int, int>>;

// The statuses a halo or an entry gives, which the battle does not notify
// for a player's units (ids above 100 are never shown).
inline constexpr int kQuietStatusIds[] = {51, 104, 105, 106, 116, 117};

inline std::string rowKey(int hero, int idx) { return std::to_string(hero) + "." + std::to_string(idx); }

// The unit whose row a unit's skill is, while that skill is built.
inline int actingModel(const BSBattle& battle, int64_t pid, int unit, int sid) {
  const BHero* h = battle.getHero(pid, unit);
  const BSkill* s = h && sid >= 0 && sid <= 4 ? h->skill(sid) : nullptr;
  return s ? s->skillD().HeroID : 0;
}

struct FramedTranscript final : BattleSink {
  const BSBattle* battle = nullptr;
  std::vector<FramedNotice> heard;
  std::vector<std::string> lines;
  // What every unit holds once the battle has run a few frames, when the
  // halos and entry statuses are in place and no unit has died yet.
  uint64_t snapshotFrame = 3;
  StatusCounts atStart;
  bool snapped = false;
  // A summon's statuses given once it stands: what every unit holds at the
  // first notification after each birth, by the summon's model.
  struct Birth {
    uint64_t frame = 0;
    int64_t pid = 0;
    int model = 0;
    StatusCounts held;
  };
  std::vector<Birth> afterBirths;
  std::vector<Birth> pendingBirths;
  // The statuses a model's halo rows give.
  static std::vector<int> haloStatuses(int model) {
    std::vector<int> ids;
    for (int idx = 0; idx <= 4; ++idx) {
      const props::SkillDataRow* r = props::skilldataprop().getProp(model, idx);
      const props::SkillRow* text = props::skillprop().getProp(model, idx);
      if (!r || !text || text->IsPassive < 2) continue;
      for (const props::BuffParamRecord* rec : {&r->BuffParam1, &r->BuffParam2, &r->MyBuffParam1, &r->MyBuffParam2})
        if (rec->names()) ids.push_back(*rec->buffID);
    }
    return ids;
  }
  void snapshot(StatusCounts& into, const std::vector<int>& ids) const {
    for (int64_t pid : {int64_t{1001}, int64_t{0}})
      for (int fmt = 1; fmt <= 64; ++fmt)
        if (const BHero* h = battle->getHero(pid, fmt))
          for (int id : ids) into[{pid, fmt}][id] = h->buff().statusCount(id);
  }
  // A skill fired by its unit's own death with neither wind-up nor recovery
  // shows nothing of its own: it acted when, by its unit's death notice, an
  // ally holds more of the statuses its records give than at the notice
  // before. (PID, formation index, row key, frame) of each such death.
  struct DeathCast {
    int64_t pid = 0;
    int fmt = 0;
    std::string row;
    uint64_t frame = 0;
  };
  std::vector<DeathCast> deathCasts;
  StatusCounts lastSeen;
  std::vector<int> deathIds;
  static const props::SkillDataRow* ownDeathRow(int model, int* idx) {
    for (int i = 1; i <= 4; ++i)
      if (const props::SkillDataRow* r = props::skilldataprop().getProp(model, i); r && r->Event == 4) {
        *idx = i;
        return r;
      }
    return nullptr;
  }
  void watchDeaths(const BNotice& n, uint64_t frame) {
    if (deathIds.empty()) return;
    StatusCounts now;
    snapshot(now, deathIds);
    if (const auto* st = std::get_if<NChangeState>(&n); st && st->State == STATE_die) {
      const BHero* dead = battle->getHero(st->PID, st->ID);
      int idx = 0;
      if (dead && ownDeathRow(dead->getHID(), &idx)) {
        bool rose = false;
        for (const auto& [unit, counts] : now)
          if (unit.first == st->PID && unit.second != st->ID)
            for (const auto& [id, c] : counts) rose = rose || c > lastSeen[unit][id];
        if (rose) deathCasts.push_back({st->PID, st->ID, rowKey(dead->getHID(), idx), frame});
      }
    }
    lastSeen = std::move(now);
  }
  // Called with every notification while the battle runs, for a test that
  // reads a unit's state at that moment.
  std::function<void(const BSBattle&, const BNotice&)> probe;
  void deliver(const BNotice& n) override {
    const uint64_t frame = battle ? battle->frameIndex() : 0;
    if (battle && probe) probe(*battle, n);
    int model = 0;
    if (battle) {
      watchDeaths(n, frame);
      if (const auto* p = std::get_if<NPreAttack>(&n)) model = actingModel(*battle, p->PID, p->ID, p->SID);
      else if (const auto* m = std::get_if<NMidAttack>(&n)) model = actingModel(*battle, m->PID, m->ID, m->SID);
      else if (const auto* l = std::get_if<NLastAttack>(&n)) model = actingModel(*battle, l->PID, l->ID, l->SID);
      else if (const auto* h = std::get_if<NBeHurt>(&n)) model = actingModel(*battle, h->APID, h->AID, h->SID);
      for (auto it = pendingBirths.begin(); it != pendingBirths.end();) {
        if (it->frame >= frame) {
          ++it;
          continue;
        }
        snapshot(it->held, haloStatuses(it->model));
        afterBirths.push_back(std::move(*it));
        it = pendingBirths.erase(it);
      }
      if (const auto* b = std::get_if<NMonsterBirth>(&n)) pendingBirths.push_back({frame, b->PID, b->HData.ID, {}});
    }
    heard.push_back({frame, battle ? battle->getBTime() : 0, n, model});
    lines.push_back(toMsgData(n).dump());
    if (battle && !snapped && frame >= snapshotFrame) {
      snapped = true;
      std::vector<int> ids(std::begin(kQuietStatusIds), std::end(kQuietStatusIds));
      for (int64_t pid : {int64_t{1001}, int64_t{0}})
        for (int fmt = 1; fmt <= 10; ++fmt)
          if (const BHero* h = battle->getHero(pid, fmt))
            for (int id : haloStatuses(h->getHID())) ids.push_back(id);
      snapshot(atStart, ids);
      for (int64_t pid : {int64_t{1001}, int64_t{0}})
        for (int fmt = 1; fmt <= 10; ++fmt) {
          const BHero* h = battle->getHero(pid, fmt);
          int idx = 0;
          const props::SkillDataRow* r = h ? ownDeathRow(h->getHID(), &idx) : nullptr;
          if (!r) continue;
          for (const props::BuffParamRecord* rec : {&r->BuffParam1, &r->BuffParam2})
            if (rec->names()) deathIds.push_back(*rec->buffID);
        }
    }
  }
};

struct KitRun {
  BattleRunResult result;
  FramedTranscript heard;
};

inline void runKit(const BattleFixture& f, KitRun& out, BattleReplayRecord* record = nullptr) {
  BSBattle battle;
  out.heard.battle = &battle;
  battle.setSink(&out.heard);
  BattleRunner runner(battle);
  FixedStepSource steps(f.fixedStep.value_or(1.0 / 12.0));
  out.result = runner.run(f, steps, record);
  out.heard.battle = nullptr;
}

// A unit of a side, as the notifications name it.
using UnitKey = std::pair<int64_t, int>;  // (PID, formation index)


// The first frame each row acted: a wind-up, effect or recovery notification
// of the unit and skill, or a hit it dealt with that skill, counted for the
// unit whose row the skill is (a transformed hero's form, a summon's model);
// a halo (never cast) by the statuses it gives, held once the battle runs or,
// for a summon's halo, once the summon stands. Units count when they stand
// on one of `sides`.
inline std::map<std::string, uint64_t> rowsActed(const BattleFixture& f, const KitRun& run,
                                                 const std::vector<int64_t>& sides) {
  // Notifications name a unit by its formation index.
  std::map<UnitKey, int> models;
  for (const SideBattleData* side : {&f.setup.side1, &f.setup.side2})
    for (int64_t s : sides)
      if (side->PlayerID == s)
        for (const UnitBattleData& u : side->HeroIf) models[{side->PlayerID, u.FmtIdx}] = u.ID;
  std::map<std::string, uint64_t> acted;
  auto onSide = [&](int64_t pid) { return std::find(sides.begin(), sides.end(), pid) != sides.end(); };
  auto note = [&](int64_t pid, int unit, int sid, int model, uint64_t frame) {
    if (!onSide(pid) || sid < 0 || sid > 4) return;
    if (model == 0) {
      auto it = models.find({pid, unit});
      model = it == models.end() ? 0 : it->second;
    }
    if (model > 0 && props::skilldataprop().getProp(model, sid)) acted.emplace(rowKey(model, sid), frame);
  };
  // A halo (never cast) acted when the units it reaches hold its statuses:
  // the unit itself for a self halo and for its own records, another unit of
  // its side for a side halo, an enemy for an enemy halo.
  auto holds = [](const StatusCounts& held, const UnitKey& unit, int id) {
    auto u = held.find(unit);
    if (u == held.end()) return false;
    auto c = u->second.find(id);
    return c != u->second.end() && c->second > 0;
  };
  // `unit` is the halo's bearer, or only its side (formation 0) for a summon.
  auto haloActed = [&](const StatusCounts& held, const UnitKey& unit, int model, int idx) {
    const props::SkillDataRow* r = props::skilldataprop().getProp(model, idx);
    const props::SkillRow* text = props::skillprop().getProp(model, idx);
    if (!r || !text || text->IsPassive < 2) return false;
    auto bearer = [&](const UnitKey& other) { return unit.second == 0 ? other.first == unit.first : other == unit; };
    bool all = true;
    for (const props::BuffParamRecord* rec : {&r->MyBuffParam1, &r->MyBuffParam2}) {
      if (!rec->names()) continue;
      bool some = false;
      for (const auto& [other, ignored] : held) some = some || (bearer(other) && holds(held, other, *rec->buffID));
      all = all && some;
    }
    for (const props::BuffParamRecord* rec : {&r->BuffParam1, &r->BuffParam2}) {
      if (!rec->names()) continue;
      bool some = false;
      for (const auto& [other, ignored] : held) {
        const bool sameSide = other.first == unit.first;
        const bool reached = text->IsPassive == 2   ? bearer(other)
                             : text->IsPassive == 3 ? sameSide && (unit.second == 0 || other != unit)
                                                    : !sameSide;
        some = some || (reached && holds(held, other, *rec->buffID));
      }
      all = all && some;
    }
    return all;
  };
  for (const auto& [unit, model] : models)
    for (int idx = 1; idx <= 4; ++idx)
      if (haloActed(run.heard.atStart, unit, model, idx)) acted.emplace(rowKey(model, idx), run.heard.snapshotFrame);
  for (const FramedTranscript::Birth& b : run.heard.afterBirths)
    if (onSide(b.pid))
      for (int idx = 0; idx <= 4; ++idx)
        if (haloActed(b.held, {b.pid, 0}, b.model, idx)) acted.emplace(rowKey(b.model, idx), b.frame + 1);
  for (const FramedTranscript::DeathCast& d : run.heard.deathCasts)
    if (onSide(d.pid)) acted.emplace(d.row, d.frame);
  for (const FramedNotice& f : run.heard.heard) {
    if (const auto* p = std::get_if<NPreAttack>(&f.notice)) note(p->PID, p->ID, p->SID, f.model, f.frame);
    else if (const auto* m = std::get_if<NMidAttack>(&f.notice)) note(m->PID, m->ID, m->SID, f.model, f.frame);
    else if (const auto* l = std::get_if<NLastAttack>(&f.notice)) note(l->PID, l->ID, l->SID, f.model, f.frame);
    // A unit's hit on itself is no row acting: a summon whose time is up
    // strikes itself down.
    else if (const auto* h = std::get_if<NBeHurt>(&f.notice); h && !(h->APID == h->PID && h->AID == h->ID))
      note(h->APID, h->AID, h->SID, f.model, f.frame);
  }
  return acted;
}

}  // namespace orv::app::battle
