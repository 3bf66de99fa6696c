/*
 * Goes through a side's unit records and stops at the first one with an id, index, level, number
 * or HP it can't accept. A single visitor passes over the numbers, so the finite test and the list
 * of negative attributes are made together. A fault goes to the error log and ends the check,
 * while negative attributes are only logged as information.
 */
#include "app/battle/UnitRecordCheck.h"

#include <cmath>
#include <string>

#include "app/battle/BDefine.h"
#include "base/Log.h"

namespace orv::app::battle {
namespace {

struct NumberField {
  const char* name;
  const double* value;
};

// Both limits are inclusive: level 10000 passes and 10001 is refused, and an id or level of 0
// passes too.
constexpr int kMaxUnitId = 99999;
constexpr int kMaxLevel = 10000;

std::string unitName(int sideNo, std::size_t index, const UnitBattleData& u) {
  // Units are counted from 1 here, so index 0 is reported as unit 1.
  return "enterBattle: side " + std::to_string(sideNo) + " unit " + std::to_string(index + 1) + " (ID " +
         std::to_string(u.ID) + ", FmtIdx " + std::to_string(u.FmtIdx) + ")";
}

// Every number of a record, by its field name.
template <class Fn>
void forEachNumber(const UnitBattleData& u, Fn&& fn) {
  const NumberField fields[] = {
      {"Attr1.Forza", &u.Attr1.Forza}, {"Attr1.Wit", &u.Attr1.Wit}, {"Attr1.Agility", &u.Attr1.Agility},
      {"Attr2.HP", &u.Attr2.HP}, {"Attr2.PAttack", &u.Attr2.PAttack}, {"Attr2.MAttack", &u.Attr2.MAttack},
      {"Attr2.PArmor", &u.Attr2.PArmor}, {"Attr2.MArmor", &u.Attr2.MArmor}, {"Attr2.MvSpeed", &u.Attr2.MvSpeed},
      {"Attr2.AtkSpeed", &u.Attr2.AtkSpeed}, {"Attr3.Hit", &u.Attr3.Hit}, {"Attr3.Dodge", &u.Attr3.Dodge},
      {"Attr3.PCrit", &u.Attr3.PCrit}, {"Attr3.PDeCrit", &u.Attr3.PDeCrit}, {"Attr3.MCrit", &u.Attr3.MCrit},
      {"Attr3.MDeCrit", &u.Attr3.MDeCrit}, {"Attr3.PDeArmor", &u.Attr3.PDeArmor},
      {"Attr3.MDeArmor", &u.Attr3.MDeArmor}, {"Attr3.VampireLvl", &u.Attr3.VampireLvl},
      {"Attr3.CureE", &u.Attr3.CureE}, {"Attr3.BeCureE", &u.Attr3.BeCureE},
      {"Attr3.KillHPRegen", &u.Attr3.KillHPRegen}, {"Attr3.KillExtEnergyReCover", &u.Attr3.KillExtEnergyReCover},
      {"Attr3.AtkExtEnergyReCover", &u.Attr3.AtkExtEnergyReCover},
      {"Attr3.BeAtkEnergyReCover", &u.Attr3.BeAtkEnergyReCover}, {"Attr3.DecMP", &u.Attr3.DecMP},
      {"Attr3.HPRef", &u.Attr3.HPRef}, {"Attr3.CritV", &u.Attr3.CritV}, {"Attr3.Thump", &u.Attr3.Thump},
      {"Attr3.DecHurt", &u.Attr3.DecHurt}, {"Attr3.DecCritHurt", &u.Attr3.DecCritHurt},
      {"Attr3.AddHurt", &u.Attr3.AddHurt}, {"Attr3.DecNBuff", &u.Attr3.DecNBuff},
      {"Attr3.ActionVReCover", &u.Attr3.ActionVReCover}, {"Attr3.ForMonsterHurt", &u.Attr3.ForMonsterHurt},
      {"Attr3.ExtRtAck", &u.Attr3.ExtRtAck},
  };
  // The last argument marks an attribute; the calls below pass false, so a negative position or
  // energy is not listed among the negative attributes.
  for (const NumberField& f : fields) fn(f.name, *f.value, true);
  if (u.initMPValue) {
    fn("initMPValue[0]", (*u.initMPValue)[0], false);
    fn("initMPValue[1]", (*u.initMPValue)[1], false);
  }
  if (u.Pos) {
    fn("Pos.x", u.Pos->x, false);
    fn("Pos.y", u.Pos->y, false);
  }
  for (const auto& [id, rate] : u.Artifact) fn("Artifact", rate, false);
}

}  // namespace

bool checkSideAtEntry(const SideBattleData& side, int sideNo) {
  if (side.HeroIf.size() > static_cast<std::size_t>(MaxSideUnits)) {
    logError("enterBattle: side %d: more than %d units", sideNo, MaxSideUnits);
    return false;
  }
  for (std::size_t i = 0; i < side.HeroIf.size(); ++i) {
    const UnitBattleData& u = side.HeroIf[i];
    std::string fault;
    // Keeps the first fault, so the logged field is the earliest one tested, however many others
    // fail.
    auto refuse = [&](const char* field, const char* what) {
      if (fault.empty()) fault = unitName(sideNo, i, u) + ": field " + field + ": " + what;
    };
    if (u.ID < 0 || u.ID > kMaxUnitId) refuse("ID", "out of range");
    if (u.FmtIdx < 1 || u.FmtIdx > MaxFmtIdx) refuse("FmtIdx", "out of range");
    if (u.Lvl < 0 || u.Lvl > kMaxLevel) refuse("Lvl", "out of range");
    std::string negatives;
    forEachNumber(u, [&](const char* name, double v, bool attribute) {
      // Tested before the sign, so negative infinity is refused rather than listed; the return
      // leaves only this call, and the visitor goes on to the next number.
      if (!std::isfinite(v)) return refuse(name, "not a finite number");
      if (attribute && v < 0 && std::string_view(name) != "Attr2.HP") {
        negatives += negatives.empty() ? "" : ", ";
        negatives += name;
      }
    });
    // HP is left out of the negatives above and tested here, where 0 is refused as well as -5. A
    // NaN also fails HP > 0, so the finite test keeps this message for real numbers.
    if (!(u.Attr2.HP > 0) && std::isfinite(u.Attr2.HP)) refuse("Attr2.HP", "0 or less");
    if (!fault.empty()) {
      logError("%s", fault.c_str());
      return false;
    }
    if (!negatives.empty())
      logInfo("%s: negative %s kept", unitName(sideNo, i, u).c_str(), negatives.c_str());
  }
  return true;
}

}  // namespace orv::app::battle
