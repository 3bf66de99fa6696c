#pragma once
// Small battles of units that fight with their skills: records placed on the
// field, the skill rows of each case, the typed notifications heard with the
// battle time they came at, and status kinds of the tests' own.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "SkillRows.h"
#include "UnitBattle.h"
#include "app/battle/buff/BBuffRegistry.h"
#include "app/battle/pos/BFlyItem.h"
#include "app/battle/skill/BSkill.h"
#include "app/battle/skill/BSkillFuncM.h"

namespace orv::app::battle::test {

struct Heard final : BattleSink {
  struct Entry {
    double time;
    BNotice notice;
  };
  const BattleClocks* clocks = nullptr;
  std::vector<Entry> got;

  void deliver(const BNotice& n) override { got.push_back(Entry{clocks ? clocks->time : 0, n}); }
  void clear() { got.clear(); }
  template <class T>
  std::vector<T> of() const {
    std::vector<T> out;
    for (const Entry& e : got)
      if (const T* t = std::get_if<T>(&e.notice)) out.push_back(*t);
    return out;
  }
  template <class T>
  std::vector<double> timesOf() const {
    std::vector<double> out;
    for (const Entry& e : got)
      if (std::holds_alternative<T>(e.notice)) out.push_back(e.time);
    return out;
  }
  std::vector<int> ids() const {
    std::vector<int> out;
    for (const Entry& e : got) out.push_back(msgIdOf(e.notice));
    return out;
  }
};

// A status kind that holds its bearer still and keeps it from attacking,
// as the hit stagger does.
class StaggerKind final : public BBuff {
 public:
  StaggerKind() : BBuff(HStatus_buff_101) {}
  std::optional<bool> effect() override {
    if (effectNum() == 0) {
      container().cMoveRef(1);
      container().cNormalARef(1);
      container().cSkillARef(1);
    }
    return true;
  }
  void onClrEffect() override {
    container().cMoveRef(-1);
    container().cNormalARef(-1);
    container().cSkillARef(-1);
  }
};
inline std::unique_ptr<BBuff> makeStagger() { return std::make_unique<StaggerKind>(); }

// A status kind that grants every normal attack of its bearer an extra hit.
class ExtraHitKind final : public BBuff {
 public:
  ExtraHitKind() : BBuff(HStatus_buff_58) {}
  std::optional<bool> effect() override {
    if (effectNum() == 0) container().cNormalExtHurtRef(*this, 100);
    return true;
  }
  void onClrEffect() override { container().cNormalExtHurtRef(*this, 0); }
};
inline std::unique_ptr<BBuff> makeExtraHit() { return std::make_unique<ExtraHitKind>(); }

// A melee normal attack without wind-up or recovery that deals flat damage
// of 100 times the hit's target index (so a hit names its index).
inline MsgData indexedDamage(MsgData cells = MsgData::object()) {
  MsgData out = {{"getSkillHurtValueType", 5}, {"customSkillHurtValue", "return targetIdx * 100, 0"}, {"IntType", 4}};
  out.update(cells);
  return out;
}

struct SkillBattle : ::testing::Test {
  BSBattle battle;
  Heard heard;
  FixedStepSource steps{1.0 / 12.0};
  BattleSetup setup;
  SkillRows skills;

  SkillBattle() {
    setup.side1.PlayerID = 1001;
    setup.side2.PlayerID = 0;
    setup.params.PvpType = EPVP_PVEIns;
    setup.params.insID = {101, 1};
    setup.seeds = {5, 6};
    registerTestKinds(battle.context());
    heard.clocks = &battle.context().clocks;
    battle.setSink(&heard);
  }

  // For fights on the shipped rows: puts back the shipped status kinds in
  // place of the counting stand-ins above.
  void useShippedStatusKinds() { battle.context().buffKinds = BBuffRegistry(); }

  // A unit standing at a point: no walking, attack speed 100, the given
  // skill levels (skill 1 and so on).
  static UnitBattleData standing(int id, int fmtIdx, BPos pos, double hp = 10000, std::array<int, 4> levels = {}) {
    UnitBattleData u = unitRecord(id, fmtIdx, hp, pos);
    u.Attr2.MvSpeed = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) u.SkillLv[i] = levels[i];
    return u;
  }
  UnitBattleData& addMine(const UnitBattleData& u) { return setup.side1.HeroIf.emplace_back(u); }
  UnitBattleData& addTheirs(const UnitBattleData& u) { return setup.side2.HeroIf.emplace_back(u); }

  bool enter() {
    if (!skills.empty()) {
      std::string fault;
      setup.skills = skills.tables(&fault);
      EXPECT_TRUE(setup.skills) << fault;
    }
    return battle.enterBattle(setup, steps);
  }
  BattleContext& ctx() { return battle.context(); }
  BHero& mine(int fmtIdx) { return *battle.getHero(1001, fmtIdx); }
  BHero& theirs(int fmtIdx) { return *battle.getHero(0, fmtIdx); }
  void frames(int n) {
    for (int i = 0; i < n && battle.running(); ++i) battle.logicRunByCli();
  }
  // Runs frames until the test holds; false when it never did.
  bool runUntil(const std::function<bool()>& done, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames && battle.running(); ++i) {
      if (done()) return true;
      battle.logicRunByCli();
    }
    return done();
  }
  double time() const { return battle.context().clocks.time; }
  // The battle times of the hits that player `pid`'s units struck.
  std::vector<double> hitTimesBy(int64_t pid) const {
    std::vector<double> out;
    for (const auto& e : heard.got)
      if (const auto* h = std::get_if<NBeHurt>(&e.notice); h && h->APID == pid) out.push_back(e.time);
    return out;
  }
  // Moves a unit at once (a test's hand on the field, not a walk).
  void place(BHero& u, BPos p) {
    u.setPos(p);
    ctx().scene.move(u.handle(), p);
  }
};

}  // namespace orv::app::battle::test
