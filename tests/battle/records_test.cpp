// The battle records: their defaults, a writer and reader that agree, and a
// reader that refuses bad input with one line naming the field.
#include <gtest/gtest.h>

#include <limits>

#include "app/battle/BDefine.h"
#include "app/battle/BattleRecords.h"

namespace orv::app::battle {
namespace {

// Reads without a fault as it stands. The cases below change, add or remove a field of it, so a
// fault can only come from that change.
MsgData unit(int id, int fmtIdx) {
  return MsgData{{"ID", id}, {"Lvl", 1}, {"Star", 1}, {"Color", 1}, {"FmtIdx", fmtIdx}};
}

// Each call gets a reader of its own, so no fault carries over from an earlier read. The name
// given to the reader opens every fault text the cases compare, and a caller that does not need
// the text passes no pointer.
std::optional<UnitBattleData> readUnit(const MsgData& v, std::string* fault = nullptr) {
  FieldReader r("unit.json");
  auto u = readUnitBattleData(v, r);
  if (fault) *fault = r.fault();
  return u;
}

TEST(BattleRecords, AbsentFieldsTakeTheirDefaults) {
  auto u = readUnit(unit(7, 3));
  ASSERT_TRUE(u);
  // Without a battle index a unit is known by its id.
  EXPECT_FALSE(u->BIdx);
  // The id is 7 and the formation index 3, so falling back on the wrong one of the two would show.
  EXPECT_EQ(u->bIdx(), 7);
  EXPECT_EQ(u->monsterID(), 7);
  EXPECT_EQ(u->Attr2.HP, 0);
  EXPECT_EQ(u->Attr3.ExtRtAck, 0);
  EXPECT_FALSE(u->Pos);
  EXPECT_FALSE(u->DieFailFlag);
  EXPECT_FALSE(u->initMPValue);

  MsgData withIdx = unit(7, 3);
  withIdx["BIdx"] = 0;  // a battle index of 0 is kept, not replaced by the id
  EXPECT_EQ(readUnit(withIdx)->bIdx(), 0);
}

TEST(BattleRecords, AStartingEnergyThatIsNoListIsIgnored) {
  MsgData v = unit(1, 1);
  // A bare number leaves the field empty and the unit is still accepted. A list of the wrong
  // length is a fault instead, as the case with three energies below shows.
  v["initMPValue"] = 0;
  auto u = readUnit(v);
  ASSERT_TRUE(u);
  EXPECT_FALSE(u->initMPValue);
  v["initMPValue"] = {400, 250.5};
  u = readUnit(v);
  ASSERT_TRUE(u && u->initMPValue);
  EXPECT_EQ((*u->initMPValue)[0], 400);
  EXPECT_EQ((*u->initMPValue)[1], 250.5);
}

TEST(BattleRecords, WrittenRecordsReadBackUnchanged) {
  SideBattleData side;
  side.PlayerID = 880001;
  side.Nickname = "北风";
  side.TltNum = 2;
  side.TltSklBag = {{3, 4}, {9, 1}};
  // The halo's second value is a text here and a number in BossBuff below, so both forms make the
  // round trip.
  side.MSHolaBuff = HaloRecord{72, std::string("return lvl * 2")};
  UnitBattleData u;
  u.ID = 12;
  u.MonsterID = 10026;
  u.Lvl = 30;
  u.Star = 3;
  u.Color = 20;
  u.Attr1.Wit = 11.5;
  u.Attr2.MvSpeed = 120;
  u.Attr3.DecNBuff = 0.25;
  u.SkillLv = {1, 0, 3, 0};
  u.MPSkill = {1, 2};
  u.Artifact = {{12, 0.15}};
  u.FmtIdx = SpeFmtIdx;
  // Zero is a real index here. A writer or reader that took 0 for "not set" would lose it, and
  // bIdx() would then give the id, 12.
  u.BIdx = 0;
  u.BIdx2 = 2;
  u.IsMercenary = true;
  u.Pos = BPos{880, 180};
  u.TimingFlag = true;
  u.DieFailFlag = true;
  u.initMPValue = std::array<double, 2>{0, 0};
  u.Boss = true;
  u.BossBuff = HaloRecord{72, 20.0};
  side.HeroIf.push_back(u);

  // The side goes through real JSON text, so number formatting and the non-ASCII nickname are
  // tested too. The params and evidence below are handed over as trees.
  FieldReader r("side.json");
  auto back = readSideBattleData(MsgData::parse(toJson(side).dump()), r);
  ASSERT_TRUE(back) << r.fault();
  EXPECT_EQ(toJson(*back), toJson(side));
  // Comparing the two JSON forms cannot show a field the writer leaves out, since it would be
  // absent from both. These two fields are therefore compared on the records themselves.
  EXPECT_EQ(back->HeroIf[0].BIdx, 0);
  EXPECT_EQ(back->MSHolaBuff, side.MSHolaBuff);

  BattleParams p;
  p.PvpType = EPVP_Escort;
  p.insID = {20101, 2};
  p.myHPMP = {UnitHpMp{5, 310.5, 1000, 900, std::nullopt}};
  p.PTime = 42.5;
  p.playLogFlag = PlayLogFlag::LiveWatch;
  FieldReader rp("params.json");
  auto pBack = readBattleParams(toJson(p), rp);
  ASSERT_TRUE(pBack) << rp.fault();
  EXPECT_EQ(toJson(*pBack), toJson(p));

  BKEYDAF e;
  e.MyIf = {EvidenceUnit{1, 1200, {EvidenceHit{35.5, 1002, 10001}}}};
  FieldReader re("evidence.json");
  auto eBack = readBKEYDAF(toJson(e), re);
  ASSERT_TRUE(eBack) << re.fault();
  EXPECT_EQ(toJson(*eBack), toJson(e));
}

struct BadUnitCase {
  const char* what;
  MsgData change;  // merged over a good unit
  const char* expected;
};

TEST(BattleRecords, BadUnitFieldsAreRefusedByName) {
  // The changes are trees rather than text because JSON text has no way to write the infinite
  // number.
  const BadUnitCase cases[] = {
      {"formation index below 1", {{"FmtIdx", 0}}, "unit.json: field FmtIdx: expected a whole number from 1 to 9999"},
      {"formation index above the cap", {{"FmtIdx", MaxFmtIdx + 1}}, "field FmtIdx: expected a whole number"},
      {"a fraction for a whole number", {{"Lvl", 2.5}}, "field Lvl: expected a whole number"},
      {"a text for a number", {{"Attr2", {{"HP", "lots"}}}}, "field Attr2.HP: expected a number, found a text"},
      {"an infinite number", {{"Attr2", {{"HP", std::numeric_limits<double>::infinity()}}}},
       "field Attr2.HP: expected a finite number"},
      {"an unknown attribute", {{"Attr3", {{"Luck", 1}}}}, "field Attr3.Luck: is not an attribute of this group"},
      {"an unknown field", {{"Fmtidx", 2}}, "field Fmtidx: is not a field of this record"},
      {"a position without y", {{"Pos", {{"x", 1}}}}, "field Pos.y: is missing"},
      {"a flag of 2", {{"DieFailFlag", 2}}, "field DieFailFlag: expected a whole number from 0 to 1"},
      {"a third energy", {{"initMPValue", {1, 2, 3}}}, "field initMPValue: expected {manual energy"},
      {"a skill level list too long", {{"SkillLv", {1, 1, 1, 1, 1}}}, "field SkillLv: holds 5 entries"},
      {"an artifact keyed by a word", {{"Artifact", {{"hp", 1}}}}, "field Artifact.hp: expected an attribute id"},
  };
  for (const auto& c : cases) {
    MsgData v = unit(1, 1);
    // The merge works on top-level keys: {"FmtIdx", 0} replaces the good index 1, while the
    // misspelt {"Fmtidx", 2} lands beside it as an extra field.
    v.update(c.change);
    std::string fault;
    EXPECT_FALSE(readUnit(v, &fault)) << c.what;
    // The expected text may stand anywhere in the fault, so a case can leave out the file name and
    // the end of the sentence.
    EXPECT_NE(fault.find(c.expected), std::string::npos) << c.what << ": " << fault;
    EXPECT_EQ(fault.find('\n'), std::string::npos) << c.what;
  }
  std::string fault;
  MsgData noId = unit(1, 1);
  // Merging can only add or replace keys, so a missing one needs its own case.
  noId.erase("ID");
  EXPECT_FALSE(readUnit(noId, &fault));
  EXPECT_EQ(fault, "unit.json: field ID: is missing");
  // When the record itself has the wrong type, the fault names the file and no field.
  EXPECT_FALSE(readUnit(MsgData::array(), &fault));
  EXPECT_EQ(fault, "unit.json: expected an object, found a list");
}

TEST(BattleRecords, ASideRefusesMoreThanSixtyUnitsAndRepeatedFormationIndexes) {
  MsgData side = {{"PlayerID", 1}, {"HeroIf", MsgData::array()}};
  // All units share id 1 and differ only in formation index, so repeated ids are accepted and a
  // side of exactly 60 still reads.
  for (int i = 1; i <= MaxSideUnits; ++i) side["HeroIf"].push_back(unit(1, i));
  FieldReader ok("side.json");
  EXPECT_TRUE(readSideBattleData(side, ok)) << ok.fault();

  // The 61st unit brings an unused index, 61, so that only the count can be at fault.
  side["HeroIf"].push_back(unit(1, MaxSideUnits + 1));
  FieldReader tooMany("side.json");
  EXPECT_FALSE(readSideBattleData(side, tooMany));
  EXPECT_EQ(tooMany.fault(), "side.json: field HeroIf: holds 61 entries, at most 60 are allowed");

  // The ids differ and only index 4 repeats. The fault points at the later unit, HeroIf[1], not at
  // the one that had the index first.
  MsgData twice = {{"PlayerID", 1}, {"HeroIf", {unit(1, 4), unit(2, 4)}}};
  FieldReader repeated("side.json");
  EXPECT_FALSE(readSideBattleData(twice, repeated));
  EXPECT_EQ(repeated.fault(), "side.json: field HeroIf[1].FmtIdx: repeats formation index 4 of an earlier unit");

  MsgData badName = {{"PlayerID", 1}, {"Nickname", std::string(300, 'a')}, {"HeroIf", MsgData::array()}};
  FieldReader longName("side.json");
  EXPECT_FALSE(readSideBattleData(badName, longName));
  EXPECT_EQ(longName.fault(), "side.json: field Nickname: is longer than 256 bytes");
}

TEST(BattleRecords, ParamsCheckModeLogFlagAndCarriedState) {
  struct Case {
    MsgData params;
    const char* expected;  // empty: accepted
  };
  // The first case is the accepted base; each later one departs from it in a single point, such as
  // a mode of 12, one above the highest allowed.
  const Case cases[] = {
      {{{"PvpType", 0}, {"insID", {{"ID", 1}, {"SID", 1}}}}, ""},
      {{{"PvpType", 12}, {"insID", {{"ID", 1}, {"SID", 1}}}}, "field PvpType: expected a whole number from -1 to 11"},
      {{{"PvpType", 0}}, "field insID: is missing"},
      {{{"PvpType", 0}, {"insID", {{"ID", 1}, {"SID", 1}}}, {"playLogFlag", 3}}, "field playLogFlag: expected true"},
      {{{"PvpType", 0}, {"insID", {{"ID", 1}, {"SID", 1}}}, {"PTime", -1}}, "field PTime: expected seconds of 0"},
      {{{"PvpType", 0}, {"insID", {{"ID", 1}, {"SID", 1}}}, {"myHPMP", {{{"Idx", 3}, {"CurHP", "full"}, {"MP", 0}}}}},
       "field myHPMP[0].CurHP: expected a number"},
  };
  for (const auto& c : cases) {
    FieldReader r("params.json");
    auto p = readBattleParams(c.params, r);
    if (std::string(c.expected).empty()) {
      EXPECT_TRUE(p) << r.fault();
    } else {
      EXPECT_FALSE(p);
      EXPECT_NE(r.fault().find(c.expected), std::string::npos) << r.fault();
    }
  }
}

TEST(BattleRecords, TextsNestedTooDeepOrBrokenAreRefusedBeforeParsing) {
  FieldReader deep("deep.json");
  // 33 opening brackets and as many closing ones make valid JSON one level past the limit of 32,
  // so depth is the only reason to refuse it.
  std::string text(kMaxRecordDepth + 1, '[');
  text += std::string(kMaxRecordDepth + 1, ']');
  EXPECT_FALSE(decodeRecordText(text, deep));
  EXPECT_EQ(deep.fault(), "deep.json: nests deeper than 32 levels");
  FieldReader broken("broken.json");
  EXPECT_FALSE(decodeRecordText("{\"a\": [1, 2", broken));
  EXPECT_EQ(broken.fault(), "broken.json: is not valid JSON");
  // A number beyond a double's range does not parse either.
  FieldReader huge("huge.json");
  EXPECT_FALSE(decodeRecordText("{\"HP\": 1e400}", huge));
  // Brackets inside texts do not count.
  FieldReader quoted("quoted.json");
  // 100 brackets would be far over the limit if those inside a text were counted.
  EXPECT_TRUE(decodeRecordText("{\"a\": \"" + std::string(100, '[') + "\"}", quoted));
}

TEST(BattleRecords, WholeNumbersAtTheEdgesOfTheirRange) {
  struct Case {
    MsgData value;
    bool ok;
  };
  // 2^63 - 1 is the largest value an int64 holds and is accepted; one more is refused, both as an
  // unsigned number and as a real. A real without a fraction, 4.0, passes as whole. -1 fits the
  // type but lies below the field's range, and true does not count as 1.
  const Case cases[] = {
      {MsgData(int64_t{9223372036854775807}), true},
      {MsgData(uint64_t{9223372036854775808u}), false},
      {MsgData(9223372036854775808.0), false},  // 2^63 as a real: no int64 holds it
      {MsgData(4.0), true},
      {MsgData(4.5), false},
      {MsgData(-1), false},
      {MsgData(true), false},
  };
  for (const auto& c : cases) {
    // The value under test stands in for the player id, so the range checked is that field's own.
    MsgData side = {{"PlayerID", c.value}, {"HeroIf", MsgData::array()}};
    FieldReader r("side.json");
    EXPECT_EQ(readSideBattleData(side, r).has_value(), c.ok) << c.value.dump() << " " << r.fault();
  }
}

TEST(BattleRecords, NamesFromTheInputStayOnOneLine) {
  FieldReader r("odd.json");
  MsgData v = unit(1, 1);
  // An unknown key is quoted in the fault, so its line break would split the message; it comes out
  // as a question mark.
  v["bad\nkey"] = 1;
  EXPECT_FALSE(readUnitBattleData(v, r));
  EXPECT_EQ(r.fault(), "odd.json: field bad?key: is not a field of this record");
}

}  // namespace
}  // namespace orv::app::battle
