/*
 * Loads the skill table, one row per unit and skill index, mixing plain numbers, small JSON
 * records and formulas. The load declares the columns with their kinds and formula signatures, and
 * loadTable then fills the rows. The readCell overloads turn one JSON cell into a typed field;
 * they return an empty string on success and otherwise the text of the fault. The helpers before
 * them hold the number rules and the wording they share. A last pass over the loaded rows limits
 * ANum, which a column kind can't express.
 */
#include "app/props/skilldataprop.h"

#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/common/IdRanges.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"
#include "platform/JsonDescribe.h"

namespace orv::app::props {
namespace {

using nlohmann::json;

std::string expectedValue(const std::string& what, const json& found) {
  return "expected " + what + ", found " + describeJson(found, 37);
}

// Accepts a number by value, not by how it is written: 3.0 gives 3, while 3.5, a string or a
// boolean is refused. `out` is changed only on success.
bool wholeValue(const json& j, int& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  // Written as a negated equality so that a NaN is refused as well. Infinity equals its own floor
  // and is caught by the range test, which also keeps the cast from overflowing.
  if (!(d == std::floor(d)) || d < INT_MIN || d > INT_MAX) return false;
  out = static_cast<int>(d);
  return true;
}

// Unlike wholeValue, this stores the number before judging it, so `out` must not be used when the
// result is false.
bool finiteNumber(const json& j, double& out) {
  if (!j.is_number()) return false;
  out = j.get<double>();
  return std::isfinite(out);
}

// Builds the signature a formula column is checked against: the argument names in order and the
// most results it may return, 1 unless stated.
FormulaSignature hook(std::initializer_list<const char*> args, int results = 1) {
  FormulaSignature s;
  for (const char* a : args) s.args.emplace_back(a);
  s.maxResults = results;
  return s;
}

}  // namespace

// Null and 0 stay distinct: null clears the optional, while 0 is stored as a present value.
std::string readCell(const json& cell, OptionalInt& out, const ColumnType&) {
  if (cell.is_null()) {
    out.value.reset();
    return {};
  }
  int v = 0;
  if (!wholeValue(cell, v)) return expectedValue("a whole number, or null when the row leaves it out", cell);
  out.value = v;
  return {};
}

std::string readCell(const json& cell, FlyOffset& out, const ColumnType&) {
  if (!cell.is_object()) return expectedValue("a record {\"x\": whole number, \"y\": whole number}", cell);
  // Resetting first means a field missing from the record keeps its default and not a value from
  // an earlier read. {"x": 5} sets x alone.
  out = FlyOffset{};
  for (const auto& [key, value] : cell.items()) {
    // The key picks the member to write, so one conversion serves both fields. A null pointer
    // marks an unknown key, which is refused so that a misspelt field is not silently dropped.
    int* field = key == "x" ? &out.x : key == "y" ? &out.y : nullptr;
    if (!field) return "unknown field \"" + key.substr(0, 40) + "\" in a launch offset";
    if (!wholeValue(value, *field)) return expectedValue("a whole number for \"" + key + "\"", value);
  }
  return {};
}

std::string readCell(const json& cell, CustomEffectAction& out, const ColumnType&) {
  if (!cell.is_object()) return expectedValue("a record naming an action, or {}", cell);
  out = CustomEffectAction{};
  // An empty record is valid and leaves the default-constructed action.
  if (cell.empty()) return {};
  auto action = cell.find("action");
  // The type is tested first because `get<std::string>()` throws on a JSON value that is no
  // string.
  if (action == cell.end() || !action->is_string()) return "a custom effect needs \"action\", its name";
  const std::string name = action->get<std::string>();
  if (name == "drainEnergy") {
    // With "action" already found, a size of 2 plus "amount" leaves no room for a further field.
    // The presence test also has to come before `cell["amount"]`, because reading a missing key of
    // a const json object is undefined.
    if (cell.size() != 2 || !cell.contains("amount"))
      return "the action \"drainEnergy\" takes \"amount\", a number or \"V2\", and nothing else";
    const json& amount = cell["amount"];
    out.kind = CustomEffectAction::Kind::DrainEnergy;
    // The text "V2" sets a flag and leaves `amount` at its default, so a reader has to look at
    // `amountIsV2` first. Another string falls through to the number test and is refused there.
    if (amount.is_string() && amount.get<std::string>() == "V2") {
      out.amountIsV2 = true;
    } else if (!finiteNumber(amount, out.amount) || out.amount < 0) {
      return expectedValue("an amount of 0 or more, or \"V2\"", amount);
    }
    return {};
  }
  if (name == "jumpBeside") {
    if (cell.size() != 2 || !cell.contains("distance"))
      return "the action \"jumpBeside\" takes \"distance\", a number, and nothing else";
    out.kind = CustomEffectAction::Kind::JumpBeside;
    // A negative distance is accepted here, whereas an amount below 0 is refused.
    if (!finiteNumber(cell["distance"], out.distance)) return expectedValue("a distance", cell["distance"]);
    return {};
  }
  return "unknown custom effect \"" + name.substr(0, 40) + "\" (expected \"drainEnergy\" or \"jumpBeside\")";
}

// Declares the columns, loads the rows and then checks ANum. A new readable field needs its member
// in the row and its entry in the list below.
LoadResult<SkillDataProp> SkillDataProp::load(std::string_view text, const std::string& file) {
  using R = SkillDataRow;
  // `whole` and `record` state a column's kind explicitly; the `.col` calls without a third
  // argument leave it to the Schema.
  const ColumnType whole = ColumnType::plain(ColumnKind::Int);
  const ColumnType record = ColumnType::plain(ColumnKind::Record);
  // Shared by the five CallerAdd formulas, which therefore all take `level` and `owner` in that
  // order and give one result.
  const auto caller = hook({"level", "owner"});
  // Shared by the three position formulas: four coordinates in, up to two results out.
  const auto position = hook({"skillTargetX", "skillTargetY", "casterTargetX", "casterTargetY"}, 2);
  Schema<R> s("skilldataprop", {"HeroID", "SkillIdx"});
  // The index range 0 to 4 allows up to five skills for one unit id.
  s.keyRange("HeroID", HERO_MIN_ID, MONSTER_MAX_ID, "a unit id").keyRange("SkillIdx", 0, 4, "a skill index");
  // Names and members are paired by hand. Swapping two members of the same type would still
  // compile and put values into the wrong fields, so keep each name beside its own member. The two
  // key columns are listed here as well as in the constructor.
  s.col("ANum", &R::ANum)
      .col("ARang", &R::ARang)
      .col("ARangType", &R::ARangType)
      .col("AttackHateValue", &R::AttackHateValue, whole)
      .col("CD", &R::CD)
      .col("CallerBirthPosType", &R::CallerBirthPosType)
      .col("CallerID", &R::CallerID)
      .col("CallerKeepTime", &R::CallerKeepTime)
      .col("CallerMP", &R::CallerMP)
      .col("CanUseAfterStartTime", &R::CanUseAfterStartTime)
      .col("Change2SkillTarget", &R::Change2SkillTarget, whole)
      .col("ClrNormalACDFlag", &R::ClrNormalACDFlag)
      .col("Event", &R::Event)
      .col("EventParam1", &R::EventParam1)
      .col("FlyHurtType", &R::FlyHurtType)
      .col("FlyP1", &R::FlyP1, whole)
      .col("FlySpeed", &R::FlySpeed)
      .col("FlyType", &R::FlyType)
      .col("HeroID", &R::HeroID)
      .col("HitEType", &R::HitEType)
      .col("HitGiddyTime", &R::HitGiddyTime)
      .col("IntType", &R::IntType)
      .col("LExtEffectOrder", &R::LExtEffectOrder)
      .col("LExtEffectTime", &R::LExtEffectTime)
      .col("LastTime", &R::LastTime)
      .col("MDelayTime", &R::MDelayTime, whole)
      .col("MExtEffectOrder", &R::MExtEffectOrder)
      .col("MExtEffectTime", &R::MExtEffectTime)
      .col("MKeepOnFlag", &R::MKeepOnFlag)
      .col("MaxCallerNum", &R::MaxCallerNum)
      .col("MidTime", &R::MidTime)
      .col("MustCritFlag", &R::MustCritFlag)
      .col("NoHurtFlag", &R::NoHurtFlag)
      .col("NotBeIntFlag", &R::NotBeIntFlag)
      .col("PExtEffectOrder", &R::PExtEffectOrder)
      .col("PExtEffectTime", &R::PExtEffectTime)
      .col("PMType", &R::PMType)
      .col("PreTime", &R::PreTime)
      .col("Rate", &R::Rate)
      .col("ShakeTime", &R::ShakeTime)
      .col("ShakeX", &R::ShakeX)
      .col("ShakeY", &R::ShakeY)
      .col("SkillIdx", &R::SkillIdx)
      .col("SplitCallFlag", &R::SplitCallFlag)
      .col("UseAng", &R::UseAng)
      .col("ckFirstTargetType", &R::ckFirstTargetType)
      .col("endMidAttackType", &R::endMidAttackType)
      .col("getSkillHurtValueType", &R::getSkillHurtValueType)
      .col("midAttackEffectType", &R::midAttackEffectType)
      .col("midECD", &R::midECD)
      .col("midEKeepTime", &R::midEKeepTime)
      .col("midENum", &R::midENum)
      .col("midEndHurt", &R::midEndHurt)
      .col("FlyPos", &R::FlyPos, record)
      .formula("CallerAddAddOwnerHP", &R::CallerAddAddOwnerHP, caller)
      .formula("CallerAddOwnerPAttack", &R::CallerAddOwnerPAttack, caller)
      .formula("CallerAddOwnerMAttack", &R::CallerAddOwnerMAttack, caller)
      .formula("CallerAddOwnerPArmor", &R::CallerAddOwnerPArmor, caller)
      .formula("CallerAddOwnerMArmor", &R::CallerAddOwnerMArmor, caller)
      .formula("callerNumPerCall", &R::callerNumPerCall, hook({"level"}))
      .formula("customSkillHurtValue", &R::customSkillHurtValue,
               hook({"A", "targetHP", "targetMaxHP", "targetIdx", "V", "V2", "R", "L", "S", "level"}, 2))
      .col("customEffect", &R::customEffect, record)
      .col("midEndMyBuff", &R::midEndMyBuff, record)
      .formula("getPreExtEPos", &R::getPreExtEPos, position)
      .formula("getMidExtEPos", &R::getMidExtEPos, position)
      .formula("getLastExtEPos", &R::getLastExtEPos, position)
      .col("BuffParam1", &R::BuffParam1, record)
      .col("BuffParam2", &R::BuffParam2, record)
      .col("BuffParam3", &R::BuffParam3, record)
      .col("MyBuffParam1", &R::MyBuffParam1, record)
      .col("MyBuffParam2", &R::MyBuffParam2, record)
      .col("AppearBuffParam", &R::AppearBuffParam, record)
      .col("KillTargetE", &R::KillTargetE, record)
      .formula("skillMaxRateF", &R::skillMaxRateF, hook({"level"}, 2))
      .col("OEParam1", &R::OEParam1, record)
      .col("OEParam2", &R::OEParam2, record)
      .col("OEParam3", &R::OEParam3, record)
      .col("MyOEParam", &R::MyOEParam, record);
  auto result = loadTable<SkillDataProp>(s, text, file);
  if (!result.ok()) return result;
  // The counts of the random area rules size lists of units and points.
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (const SkillDataRow& row : result.table->rows()) {
    ++rowNo;
    // Both ends are allowed, so 0 and kMaxANum pass. Code that sizes a list by ANum can rely on
    // this range for a table that came from this load.
    if (row.ANum < 0 || row.ANum > kMaxANum)
      faults.push_back(LoadError{file, rowNo, "HeroID " + std::to_string(row.HeroID) + ", SkillIdx " + std::to_string(row.SkillIdx),
                                 "ANum", "expected 0 to " + std::to_string(kMaxANum) + ", found " + std::to_string(row.ANum)});
  }
  // The check runs over all rows before failing, so one load names each row with a bad ANum.
  if (!faults.empty()) return LoadResult<SkillDataProp>::failure(std::move(faults));
  return result;
}

const SkillDataProp& skilldataprop() { return shippedTable<SkillDataProp>(); }

}  // namespace orv::app::props
