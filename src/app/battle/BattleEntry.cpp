/*
 * Converts the battle's entry values from and to JSON. readBattleEntry passes one FieldReader down
 * through the sections; they report faults through it rather than by a result, and a single
 * failed() check at the end decides whether an entry is returned. Sections are optional and leave
 * the struct's defaults in place when absent. toJson writes the same keys back, so a new field
 * needs a place in the reader, its key list and the writer.
 */
#include "app/battle/BattleEntry.h"

#include "app/battle/BDefine.h"
#include "app/props/core/MonsterCfgRecord.h"

namespace orv::app::battle {
namespace {

constexpr double kMaxEnergy = 1e6;
constexpr std::size_t kMaxBosses = MaxSideUnits;

bool optNumber(const MsgData& obj, std::string_view key, std::optional<double>& out, FieldReader& r) {
  double v = 0;
  // numberMember gives false both for an absent field and for a bad one; failed() tells them
  // apart. Absence counts as success and leaves `out` unset, so the default is chosen later, where
  // the value is used.
  if (!r.numberMember(obj, key, false, v)) return !r.failed();
  out = v;
  return true;
}

void readInstance(const MsgData& v, InstanceRecord& out, FieldReader& r) {
  if (!r.object(v, {"MaxBattleTime", "MonsterCfg", "BirthNum", "MonsterNormalAGetMP", "MonsterPassiveAGetMP",
                    "MonsterLvl", "MonsterColor", "MonsterStar"}))
    return;
  optNumber(v, "MaxBattleTime", out.MaxBattleTime, r);
  // The negated comparison refuses 0, negative times and NaN alike. An absent time passes, since
  // maxBattleTime() then supplies 300.
  if (out.MaxBattleTime && !(*out.MaxBattleTime > 0)) {
    FieldReader::Scope s(r, "MaxBattleTime");
    r.fail("expected a time above 0");
  }
  if (const MsgData* cfg = r.member(v, "MonsterCfg", false)) {
    FieldReader::Scope s(r, "MonsterCfg");
    // The waves read it entry by entry: every entry is checked here.
    props::MonsterCfgRecord waves;
    // The parsed waves are thrown away: parsing serves as the check, and the JSON itself is what
    // the record keeps. An empty error text means success.
    if (const std::string err = props::readMonsterCfg(*cfg, waves); !err.empty()) r.fail(err);
    else out.MonsterCfg = *cfg;
  }
  r.intMember(v, "BirthNum", false, 0, MaxSideUnits, out.BirthNum);
  optNumber(v, "MonsterNormalAGetMP", out.MonsterNormalAGetMP, r);
  optNumber(v, "MonsterPassiveAGetMP", out.MonsterPassiveAGetMP, r);
  r.intMember(v, "MonsterLvl", false, 1, 999, out.MonsterLvl);
  r.intMember(v, "MonsterColor", false, 0, 999, out.MonsterColor);
  r.intMember(v, "MonsterStar", false, 0, 99, out.MonsterStar);
}

void readGuide(const MsgData& v, BattleGuideValues& out, FieldReader& r) {
  if (!r.object(v, {"HaveGuide", "OverFlag", "InitMyMP", "InitEnemyMP", "InitBossMP"})) return;
  r.boolMember(v, "HaveGuide", false, out.HaveGuide);
  r.boolMember(v, "OverFlag", false, out.OverFlag);
  for (auto [key, field] : {std::pair<std::string_view, double*>{"InitMyMP", &out.InitMyMP},
                            {"InitEnemyMP", &out.InitEnemyMP},
                            {"InitBossMP", &out.InitBossMP}}) {
    // Both bounds are allowed: 1000000 passes and 1000001 fails. Negative energies down to the
    // same size are accepted.
    if (r.numberMember(v, key, false, *field) && (*field > kMaxEnergy || *field < -kMaxEnergy)) {
      FieldReader::Scope s(r, key);
      r.fail("expected an energy within one million");
    }
  }
}

}  // namespace

std::optional<BattleEntry> readBattleEntry(const MsgData& v, FieldReader& r) {
  BattleEntry out;
  if (!r.object(v, {"instance", "guide", "bossIdxLst", "playerLvl", "playerInBattle", "unlimitMonsterFlag"}))
    return std::nullopt;
  if (const MsgData* ins = r.member(v, "instance", false)) {
    FieldReader::Scope s(r, "instance");
    readInstance(*ins, out.instance, r);
  }
  if (const MsgData* guide = r.member(v, "guide", false)) {
    FieldReader::Scope s(r, "guide");
    readGuide(*guide, out.guide, r);
  }
  if (const MsgData* bosses = r.member(v, "bossIdxLst", false)) {
    FieldReader::Scope s(r, "bossIdxLst");
    if (r.list(*bosses, kMaxBosses)) {
      // The loop ends at the first fault, so a long bad list is not read to its end.
      for (std::size_t i = 0; i < bosses->size() && !r.failed(); ++i) {
        FieldReader::Scope si(r, i);
        int64_t idx = 0;
        if (r.integer((*bosses)[i], INT32_MIN, INT32_MAX, idx)) out.bossIdxLst.push_back(static_cast<int>(idx));
      }
    }
  }
  r.intMember(v, "playerLvl", false, 0, 10000, out.playerLvl);
  r.boolMember(v, "playerInBattle", false, out.playerInBattle);
  r.boolMember(v, "unlimitMonsterFlag", false, out.unlimitMonsterFlag);
  // The section readers above return nothing, so this is the one place where their faults stop a
  // half-filled entry from getting out.
  if (r.failed()) return std::nullopt;
  return out;
}

MsgData toJson(const BattleEntry& e) {
  MsgData ins = MsgData::object();
  // Optional columns are written only when set. An absent one thus stays absent when read back,
  // and defaults such as birthNum()'s 2 still apply.
  if (e.instance.MaxBattleTime) ins["MaxBattleTime"] = *e.instance.MaxBattleTime;
  if (!e.instance.MonsterCfg.empty()) ins["MonsterCfg"] = e.instance.MonsterCfg;
  if (e.instance.BirthNum) ins["BirthNum"] = *e.instance.BirthNum;
  if (e.instance.MonsterNormalAGetMP) ins["MonsterNormalAGetMP"] = *e.instance.MonsterNormalAGetMP;
  if (e.instance.MonsterPassiveAGetMP) ins["MonsterPassiveAGetMP"] = *e.instance.MonsterPassiveAGetMP;
  ins["MonsterLvl"] = e.instance.MonsterLvl;
  ins["MonsterColor"] = e.instance.MonsterColor;
  ins["MonsterStar"] = e.instance.MonsterStar;
  return {{"instance", ins},
                 {"guide",
                  {{"HaveGuide", e.guide.HaveGuide},
                   {"OverFlag", e.guide.OverFlag},
                   {"InitMyMP", e.guide.InitMyMP},
                   {"InitEnemyMP", e.guide.InitEnemyMP},
                   {"InitBossMP", e.guide.InitBossMP}}},
                 {"bossIdxLst", e.bossIdxLst},
                 {"playerLvl", e.playerLvl},
                 {"playerInBattle", e.playerInBattle},
                 {"unlimitMonsterFlag", e.unlimitMonsterFlag}};
}

}  // namespace orv::app::battle
