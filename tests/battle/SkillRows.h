/*
 * Collects skill rows for a test and turns them into battle skill tables through the same reader a
 * battle's tables use. Rows gather through add(); json() then lays each one out as a text row and
 * a mechanics row, filling unchanged cells from defaults, and tables() hands that record to the
 * reader. The static column lists drive everything: they are written into the tables as the
 * schema, they fix the position of each cell in a row, and the default cells are derived from
 * them. Nothing is cached between calls but these lists and defaults, so rows added after a
 * tables() call appear only in the next one.
 */
#pragma once
// Skill rows for tests and benchmarks: a text and a mechanics row per
// (model, skill index), each a row of plain defaults (a melee normal attack
// on the unit's target) with the cells a case changes, loaded through the
// tables' own schema as a battle's skill tables.
#include <memory>
#include <string>
#include <vector>

#include "app/battle/skill/BattleSkillTables.h"

namespace orv::app::battle::test {

class SkillRows {
 public:
  // `data` and `text` are {column: cell} records of the cells that differ
  // from the defaults.
  SkillRows& add(int model, int idx, const MsgData& data = MsgData::object(), const MsgData& text = MsgData::object()) {
    // Copies the cells, so the caller's records may change or go away afterwards. A repeated
    // (model, idx) is neither merged nor replaced: both rows reach both tables.
    rows_.push_back(Row{model, idx, data, text});
    return *this;
  }
  // SkillBattle::enter() asks this before loading, so a case that adds no rows keeps whatever
  // setup.skills already holds.
  bool empty() const { return rows_.empty(); }

  // {"skillprop": table file, "skilldataprop": table file}
  MsgData json() const {
    MsgData textTable = table("skillprop", textColumns());
    MsgData dataTable = table("skilldataprop", dataColumns());
    for (const Row& r : rows_) {
      // Each stored row feeds both tables, so a skill added with mechanics cells alone still gets
      // its text row, made of defaults.
      textTable["rows"].push_back(cells(textColumns(), textDefaults(), r.model, r.idx, r.text));
      dataTable["rows"].push_back(cells(dataColumns(), dataDefaults(), r.model, r.idx, r.data));
    }
    return MsgData{{"skillprop", textTable}, {"skilldataprop", dataTable}};
  }

  // The loaded tables; a fault is the fault line.
  std::shared_ptr<const BattleSkillTables> tables(std::string* fault = nullptr) const {
    FieldReader r("skill rows");
    auto t = readBattleSkillTables(json(), r);
    // The fault text is copied on success too, replacing whatever the caller's string held.
    if (fault) *fault = r.fault();
    return t;
  }

  // The declared columns of the two tables, in file order.
  static const MsgData& dataColumns() {
    // Built on the first call and shared from then on. Being local to the function, the list is
    // ready whenever dataDefaults() asks for it, whatever the order of first use.
    static const MsgData cols = [] {
      MsgData c = MsgData::array();
      for (const char* n : {"ANum", "ARang", "ARangType", "AttackHateValue", "CD", "CallerBirthPosType", "CallerID",
                            "CallerKeepTime", "CallerMP"})
        c.push_back({{"name", n}, {"type", "int"}});
      c.push_back({{"name", "CanUseAfterStartTime"}, {"type", "number"}});
      for (const char* n : {"Change2SkillTarget", "ClrNormalACDFlag", "Event", "EventParam1", "FlyHurtType", "FlyP1",
                            "FlySpeed", "FlyType", "HeroID", "HitEType"})
        c.push_back({{"name", n}, {"type", "int"}});
      c.push_back({{"name", "HitGiddyTime"}, {"type", "number"}});
      for (const char* n : {"IntType", "LExtEffectOrder", "LExtEffectTime", "LastTime", "MDelayTime", "MExtEffectOrder",
                            "MExtEffectTime", "MKeepOnFlag", "MaxCallerNum", "MidTime", "MustCritFlag", "NoHurtFlag",
                            "NotBeIntFlag", "PExtEffectOrder", "PExtEffectTime", "PMType", "PreTime", "Rate"})
        c.push_back({{"name", n}, {"type", "int"}});
      c.push_back({{"name", "ShakeTime"}, {"type", "number"}});
      for (const char* n : {"ShakeX", "ShakeY", "SkillIdx", "SplitCallFlag", "UseAng", "ckFirstTargetType",
                            "endMidAttackType", "getSkillHurtValueType", "midAttackEffectType"})
        c.push_back({{"name", n}, {"type", "int"}});
      c.push_back({{"name", "midECD"}, {"type", "number"}});
      for (const char* n : {"midEKeepTime", "midENum", "midEndHurt"}) c.push_back({{"name", n}, {"type", "int"}});
      const MsgData caller = {{"type", "formula"}, {"args", {"level", "owner"}}};
      // A position formula takes two points as four coordinates and must return two numbers.
      const MsgData position = {{"type", "formula"},
                                {"args", {"skillTargetX", "skillTargetY", "casterTargetX", "casterTargetY"}},
                                {"results", 2}};
      // Accepts either a bare type name or a full declaration. The argument is taken by value
      // because it is altered: "record" for FlyPos becomes {"type": "record", "name": "FlyPos"},
      // while the shared caller and position declarations stay unnamed for their next column.
      auto decl = [&c](const char* name, MsgData type) {
        if (type.is_string()) type = MsgData{{"type", type}};
        type["name"] = name;
        c.push_back(type);
      };
      decl("FlyPos", "record");
      for (const char* n : {"CallerAddAddOwnerHP", "CallerAddOwnerPAttack", "CallerAddOwnerMAttack",
                            "CallerAddOwnerPArmor", "CallerAddOwnerMArmor"})
        decl(n, caller);
      decl("callerNumPerCall", {{"type", "formula"}, {"args", {"level"}}});
      // Two results are declared, so a formula returns a pair, as in indexedDamage(): "return
      // targetIdx * 100, 0" gives 300 and 0 for target index 3.
      decl("customSkillHurtValue",
           {{"type", "formula"},
            {"args", {"A", "targetHP", "targetMaxHP", "targetIdx", "V", "V2", "R", "L", "S", "level"}},
            {"results", 2}});
      decl("customEffect", "record");
      decl("midEndMyBuff", "record");
      for (const char* n : {"getPreExtEPos", "getMidExtEPos", "getLastExtEPos"}) decl(n, position);
      for (const char* n : {"BuffParam1", "BuffParam2", "BuffParam3", "MyBuffParam1", "MyBuffParam2", "AppearBuffParam",
                            "KillTargetE"})
        decl(n, "record");
      decl("skillMaxRateF", {{"type", "formula"}, {"args", {"level"}}, {"results", 2}});
      for (const char* n : {"OEParam1", "OEParam2", "OEParam3", "MyOEParam"}) decl(n, "record");
      return c;
    }();
    return cols;
  }
  static const MsgData& textColumns() {
    static const MsgData cols = [] {
      MsgData c = MsgData::array();
      for (const char* n : {"HeroID", "SkillIdx", "AttrID1", "AttrID2", "IsPassive"})
        c.push_back({{"name", n}, {"type", "int"}});
      for (const char* n : {"Dsc_CN", "Dsc_EN", "L_Name", "L_Name_EN", "Name_CN", "Name_EN", "R_Name", "R_Name_EN",
                            "Rang", "Rang_EN", "S_Name", "S_Name_EN", "V2_Name", "V2_Name_EN", "V_Name", "V_Name_EN"})
        c.push_back({{"name", n}, {"type", "text"}});
      for (const char* n : {"Power", "V_Value", "V2_Value", "R_Rate", "L_Level", "S_Second"})
        c.push_back({{"name", n}, {"type", "level"}, {"arg", "level"}});
      for (const char* n : {"LvlDsc_CN", "LvlDsc_EN"}) c.push_back({{"name", n}, {"type", "segments"}});
      return c;
    }();
    return cols;
  }

 private:
  // Holds only the changed cells; defaults are merged in when json() runs.
  struct Row {
    int model, idx;
    MsgData data, text;
  };

  static MsgData table(const char* name, const MsgData& columns) {
    return MsgData{{"table", name}, {"keys", {"HeroID", "SkillIdx"}}, {"columns", columns}, {"rows", MsgData::array()}};
  }
  // Rows are positional, so cells must follow the column list exactly. With {"CD": 3} a mechanics
  // row begins 0, 100, 1, 0, 3, CD being the fifth column. The two key cells come from model and
  // idx even if the changed record names them, and a changed name that matches no column is never
  // read. Every column needs a default, since reading a missing key from a const record does not
  // create it.
  static MsgData cells(const MsgData& columns, const MsgData& defaults, int model, int idx, const MsgData& changed) {
    MsgData row = MsgData::array();
    for (const MsgData& c : columns) {
      const std::string name = c["name"];
      if (name == "HeroID") row.push_back(model);
      else if (name == "SkillIdx") row.push_back(idx);
      else if (changed.contains(name)) row.push_back(changed[name]);
      else row.push_back(defaults[name]);
    }
    return row;
  }
  static const MsgData& dataDefaults() {
    static const MsgData d = [] {
      MsgData m = MsgData::object();
      // Walking the column list gives any newly declared column a default by itself: an empty
      // record, or 0 for numbers and formulas alike. The assignments below must stay after this
      // loop, which would otherwise reset them.
      for (const MsgData& c : dataColumns()) {
        const std::string name = c["name"];
        const std::string type = c["type"];
        m[name] = type == "record" ? MsgData::object() : MsgData(0);
      }
      m["ARang"] = 100;
      m["ARangType"] = 1;
      m["ckFirstTargetType"] = 1;
      m["getSkillHurtValueType"] = 1;
      m["midAttackEffectType"] = 1;
      m["endMidAttackType"] = 1;
      m["Change2SkillTarget"] = 1;
      m["IntType"] = 1;
      m["HitEType"] = 2;
      m["PMType"] = 1;
      m["Rate"] = 100;
      m["FlySpeed"] = 600;
      m["CallerKeepTime"] = 10;
      m["midECD"] = 2;
      m["ShakeX"] = 10;
      m["ShakeY"] = 10;
      // A formula column may hold a plain number in place of formula text.
      m["callerNumPerCall"] = 1;
      for (const char* n : {"CallerAddAddOwnerHP", "CallerAddOwnerPAttack", "CallerAddOwnerMAttack",
                            "CallerAddOwnerPArmor", "CallerAddOwnerMArmor"})
        m[n] = "return 100 + level * owner / 100";
      return m;
    }();
    return d;
  }
  static const MsgData& textDefaults() {
    static const MsgData d = [] {
      MsgData m = MsgData::object();
      for (const MsgData& c : textColumns()) {
        const std::string type = c["type"];
        // Segment columns need a nested array, here one list holding one string; int and level
        // columns fall through to 0.
        m[c["name"].get<std::string>()] = type == "text" ? MsgData("") : type == "segments" ? MsgData::parse("[[\"\"]]") : MsgData(0);
      }
      return m;
    }();
    return d;
  }

  std::vector<Row> rows_;
};

}  // namespace orv::app::battle::test
