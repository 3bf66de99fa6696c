#pragma once
// A fight of the kit fixtures (tests/battle/fixtures/kits), which bring no
// skill rows of their own and so fight with the shipped ones, kept with the
// frame of every notification; and the rows of heroes 1 to 25 that acted in
// it, each with the first frame it did.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FixtureFight.h"
#include "app/props/skilldataprop.h"
#include "app/props/skillprop.h"

namespace orv::app::battle {

struct FramedNotice {
  uint64_t frame = 0;
  double btime = 0;  // battle seconds when it was sent
  BNotice notice;
};

// (PID, formation index) -> status id -> how many the unit holds.
using StatusCounts = std::map<std::pair<int64_t, int>, std::map<int, int>>;

// The statuses a halo or an entry gives, which the battle does not notify
// for a player's units (ids above 100 are never shown).
inline constexpr int kQuietStatusIds[] = {51, 104, 116, 117};

struct FramedTranscript final : BattleSink {
  const BSBattle* battle = nullptr;
  std::vector<FramedNotice> heard;
  std::vector<std::string> lines;
  // What every unit holds once the battle has run a few frames, when the
  // halos and entry statuses are in place and no unit has died yet.
  uint64_t snapshotFrame = 3;
  StatusCounts atStart;
  bool snapped = false;
  void deliver(const BNotice& n) override {
    const uint64_t frame = battle ? battle->frameIndex() : 0;
    heard.push_back({frame, battle ? battle->getBTime() : 0, n});
    lines.push_back(toMsgData(n).dump());
    if (battle && !snapped && frame >= snapshotFrame) {
      snapped = true;
      for (int64_t pid : {int64_t{1001}, int64_t{0}})
        for (int fmt = 1; fmt <= 10; ++fmt)
          if (const BHero* h = battle->getHero(pid, fmt))
            for (int id : kQuietStatusIds) atStart[{pid, fmt}][id] = h->buff().statusCount(id);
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

inline std::string rowKey(int hero, int idx) { return std::to_string(hero) + "." + std::to_string(idx); }

// The first frame each row acted: a wind-up, effect or recovery notification
// of the unit and skill, or a hit it dealt with that skill; a halo (never
// cast) by the statuses it gives, held once the battle runs. Units count when they are heroes 1 to 25 that the
// fixture fields on one of `sides` (summons are left out).
inline std::map<std::string, uint64_t> rowsActed(const BattleFixture& f, const KitRun& run,
                                                 const std::vector<int64_t>& sides) {
  // Notifications name a unit by its formation index.
  std::map<UnitKey, int> models;
  for (const SideBattleData* side : {&f.setup.side1, &f.setup.side2})
    for (int64_t s : sides)
      if (side->PlayerID == s)
        for (const UnitBattleData& u : side->HeroIf) models[{side->PlayerID, u.FmtIdx}] = u.ID;
  std::map<std::string, uint64_t> acted;
  auto modelOf = [&](int64_t pid, int unit) {
    auto it = models.find({pid, unit});
    return it == models.end() ? 0 : it->second;
  };
  auto note = [&](int64_t pid, int unit, int sid, uint64_t frame) {
    const int model = modelOf(pid, unit);
    if (model < 1 || model > 25 || sid < 0 || sid > 4) return;
    acted.emplace(rowKey(model, sid), frame);
  };
  // A halo (never cast) acted when the units it reaches hold its statuses
  // once the battle runs: the hero itself for a self halo and for its own
  // records, another unit of its side for a side halo, an enemy for an
  // enemy halo.
  auto holds = [&](int64_t pid, int fmt, int id) {
    auto u = run.heard.atStart.find({pid, fmt});
    if (u == run.heard.atStart.end()) return false;
    auto c = u->second.find(id);
    return c != u->second.end() && c->second > 0;
  };
  for (const auto& [unit, model] : models) {
    if (model < 1 || model > 25) continue;
    for (int idx = 1; idx <= 4; ++idx) {
      const props::SkillDataRow* r = props::skilldataprop().getProp(model, idx);
      const props::SkillRow* text = props::skillprop().getProp(model, idx);
      if (!r || !text || text->IsPassive < 2) continue;
      bool all = true;
      for (const props::BuffParamRecord* rec : {&r->MyBuffParam1, &r->MyBuffParam2})
        if (rec->names()) all = all && holds(unit.first, unit.second, *rec->buffID);
      for (const props::BuffParamRecord* rec : {&r->BuffParam1, &r->BuffParam2}) {
        if (!rec->names()) continue;
        bool some = false;
        for (const auto& [other, ignored] : run.heard.atStart) {
          const bool sameSide = other.first == unit.first;
          const bool reached = text->IsPassive == 2   ? other == unit
                               : text->IsPassive == 3 ? sameSide && other != unit
                                                      : !sameSide;
          some = some || (reached && holds(other.first, other.second, *rec->buffID));
        }
        all = all && some;
      }
      if (all) acted.emplace(rowKey(model, idx), run.heard.snapshotFrame);
    }
  }
  for (const FramedNotice& f : run.heard.heard) {
    if (const auto* p = std::get_if<NPreAttack>(&f.notice)) note(p->PID, p->ID, p->SID, f.frame);
    else if (const auto* m = std::get_if<NMidAttack>(&f.notice)) note(m->PID, m->ID, m->SID, f.frame);
    else if (const auto* l = std::get_if<NLastAttack>(&f.notice)) note(l->PID, l->ID, l->SID, f.frame);
    else if (const auto* h = std::get_if<NBeHurt>(&f.notice)) note(h->APID, h->AID, h->SID, f.frame);
  }
  return acted;
}

}  // namespace orv::app::battle
