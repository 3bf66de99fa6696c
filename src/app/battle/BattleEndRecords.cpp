/*
 * Gathers the final HP and energy of both sides into plain records and turns these into JSON.
 * collectHpMpInfo reads the engine's players through addSide, then adds the enemies that were dead
 * at the start. Rounding happens while collecting, so the toJson functions copy the numbers as
 * they are.
 */
#include "app/battle/BattleEndRecords.h"

#include <cmath>

#include "app/battle/BSBattle.h"
#include "app/battle/player/BPlayer.h"

namespace orv::app::battle {
namespace {

MsgData hpMpList(const std::vector<EndHpMp>& list) {
  MsgData out = MsgData::array();
  for (const EndHpMp& e : list) out.push_back({{"Idx", e.Idx}, {"MaxHP", e.MaxHP}, {"CurHP", e.CurHP}, {"MP", e.MP}});
  return out;
}

// Infinity and NaN become 0, so the records hold finite numbers only; 12.1 gives 13.
double roundUp(double v) { return std::isfinite(v) ? std::ceil(v) : 0; }

void addSide(const BPlayer* side, std::vector<EndHpMp>& out) {
  if (!side) return;
  for (const HeroHpMp& h : side->getHeroHPMP())
    out.push_back(EndHpMp{h.BIdx, roundUp(h.MaxHP), roundUp(h.CurHP), roundUp(h.MP)});
}

}  // namespace

MsgData toJson(const HpMpInfo& info) {
  return MsgData{{"BtTime", info.BtTime},
                 {"HeroIf", hpMpList(info.HeroIf)},
                 {"BtHeroNum", info.HeroIf.size()},
                 {"MonsterIf", hpMpList(info.MonsterIf)},
                 {"MonsterNum", info.MonsterIf.size()}};
}

HpMpInfo collectHpMpInfo(const BSBattle& battle) {
  HpMpInfo info;
  const double t = battle.context().clocks.time;
  info.BtTime = std::isfinite(t) && t > 0 ? static_cast<int64_t>(std::ceil(t)) : 0;
  addSide(battle.player1(), info.HeroIf);
  addSide(battle.player2(), info.MonsterIf);
  for (const UnitHpMp& r : battle.context().enemyHPMP) {
    // Skips indexes of 0 and below and enemies that began with HP left; the negated comparison
    // skips a NaN too.
    if (r.Idx <= 0 || !(r.CurHP <= 0)) continue;
    info.MonsterIf.push_back(EndHpMp{r.Idx, roundUp(r.MaxHP.value_or(0)), roundUp(r.CurHP), roundUp(r.MP)});
  }
  return info;
}

MsgData toJson(const HalfPvpResultBlock& p) {
  return MsgData{{"P1", p.P1}, {"P2", p.P2}, {"P3", p.P3}, {"P4", p.P4},
                 {"P5", p.P5}, {"P6", p.P6}, {"P7", p.P7}, {"Dps", p.Dps}};
}

}  // namespace orv::app::battle
