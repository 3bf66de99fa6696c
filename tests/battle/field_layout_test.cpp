// The battle's field layout: built from the stage layout and object type
// tables, and carried through the fixture and record form.
#include <gtest/gtest.h>

#include "app/battle/BattleFiles.h"
#include "app/battle/field/FieldLayoutBuilder.h"
#include "app/props/fieldprop.h"
#include "app/props/fieldscenesprop.h"
#include "support/LogCapture.h"

namespace orv::app::battle {
namespace {

// Both tests below use this record. It nests two levels: the slot's own parameters (id, keep time,
// period) and, in its inner Params, those of the kind. Fields left unset here, such as p1, must
// stay unset, because the round trip below checks that absence survives.
props::FieldSlotParams towerParams() {
  props::FieldSlotParams p;
  p.FBID = 301;
  p.KeepTime = 120;
  p.CD = 1.5;
  props::FieldKindParams k;
  k.ARang = 260;
  k.HitNum = 2;
  k.FlyPos = props::FieldFlyOffset{0, 20};
  k.FlyHurtType = 3;
  k.HurtValue = 15;
  p.Params = k;
  return p;
}

TEST(FieldLayout, EachSlotTakesItsTypeRowAndASlotOfAnUnknownTypeStaysEmpty) {
  props::FieldScenesRow row;
  row.InsID = 7;
  row.InsSID = 2;
  row.FieldID1 = 91, row.StartRowID1 = 5, row.StartColumnID1 = 9, row.HP1 = 400, row.Params1 = towerParams();
  row.FieldID2 = 81, row.StartRowID2 = 1, row.StartColumnID2 = 3;
  // Type 9998 has no type row. The slot still gets a position and 50 hit points, so the checks
  // below can tell a slot left empty from one that lost only its type.
  row.FieldID3 = 9998, row.StartRowID3 = 2, row.StartColumnID3 = 2, row.HP3 = 50;
  orv::test::LogCapture log;
  const FieldSceneLayout l = buildFieldLayout(&row, props::fieldprop());
  EXPECT_TRUE(log.contains("field type 9998 not cfg"));

  // Position, hit points and parameters come from the stage row; kind, size in cells, picture size
  // and phase times come from row 91 of the type table, so editing that row changes these numbers.
  const FieldSlot& tower = l.slots[0];
  EXPECT_EQ(tower.FieldID, 91);
  EXPECT_EQ(tower.FieldKind, FK_Tower);
  EXPECT_EQ(tower.StartRowID, 5);
  EXPECT_EQ(tower.StartColumnID, 9);
  EXPECT_EQ(tower.HeightRowNum, 2);
  EXPECT_EQ(tower.WidthColNum, 4);
  EXPECT_EQ(tower.HP, 400);
  EXPECT_EQ(tower.Width, 233);
  EXPECT_EQ(tower.Hight, 269);
  EXPECT_EQ(tower.PreTime, 1);
  EXPECT_EQ(tower.MidTime, 0);
  EXPECT_EQ(tower.LastTime, 1);
  ASSERT_TRUE(tower.Params && tower.Params->Params);
  EXPECT_EQ(tower.Params->Params->HitNum, 2);

  const FieldSlot& spikes = l.slots[1];
  EXPECT_EQ(spikes.FieldKind, FK_Trap);
  EXPECT_EQ(spikes.PreTime, 6);
  EXPECT_EQ(spikes.LastTime, 5);
  EXPECT_FALSE(spikes.Params);
  EXPECT_EQ(l.slots[2].FieldID, 0);
  EXPECT_EQ(l.slots[2].HP, 0);
  EXPECT_EQ(l.slots[3].FieldID, 0);

  // No stage record, and the shipped layout table (which has no rows).
  EXPECT_EQ(buildFieldLayout(nullptr, props::fieldprop()).slots[0].FieldID, 0);
  EXPECT_EQ(buildFieldLayout(InsKey{1, 0}).slots[0].FieldID, 0);
}

TEST(FieldLayout, TheRecordFormKeepsEverySlotFieldAndRefusesABadParameterRecord) {
  FieldSceneLayout l;
  l.slots[3] = FieldSlot{91, FK_Tower, 5, 9, 2, 4};
  l.slots[3].HP = 400;
  l.slots[3].Params = towerParams();
  l.slots[3].Width = 233;
  l.slots[3].PreTime = 6;
  FieldReader r("layout");
  const auto back = readFieldLayout(toJson(l), r);
  ASSERT_TRUE(back) << r.fault();
  // Equal JSON alone would miss a field that toJson itself leaves out, as both sides would lack
  // it; the checks on single fields below cover that.
  EXPECT_EQ(toJson(*back), toJson(l));
  const FieldSlot& s = back->slots[3];
  EXPECT_EQ(s.HP, 400);
  ASSERT_TRUE(s.Params && s.Params->Params && s.Params->Params->FlyPos);
  EXPECT_EQ(s.Params->Params->FlyPos->y, 20);
  EXPECT_FALSE(s.Params->Params->p1);  // absent stays absent

  struct Case {
    MsgData params;
    const char* fault;
  };
  // In order: a negative time, an unknown key, a fraction where a whole number belongs, and an
  // array in place of the record.
  const Case cases[] = {
      {{{"FBID", 301}, {"KeepTime", -1}}, "KeepTime"},
      {{{"FBID", 301}, {"Boom", 1}}, "Boom"},
      {{{"FBID", 301}, {"Params", {{"HitNum", 1.5}}}}, "HitNum"},
      {MsgData::array(), "slot record"},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh copy of the valid layout, so the replaced Params is its only
    // fault.
    MsgData j = toJson(l);
    j[3]["Params"] = c.params;
    FieldReader bad("layout");
    EXPECT_FALSE(readFieldLayout(j, bad)) << c.fault;
    // The message has to name both the offending field and the Params it sits in.
    EXPECT_NE(bad.fault().find(c.fault), std::string::npos) << bad.fault();
    EXPECT_NE(bad.fault().find("Params"), std::string::npos) << bad.fault();
  }
}

}  // namespace
}  // namespace orv::app::battle
