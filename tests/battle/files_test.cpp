// Fixture and record files: defaults, and one line naming the field for
// every kind of bad input.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/battle/BattleFiles.h"
#include "support/CheckoutPaths.h"

namespace orv::app::battle {
namespace {

// Checks the readers of battle fixtures and battle records, both on input they accept and on input
// they refuse. The fixture cases start from walk_in.json, while the record cases start from a
// small record that writeBattleRecord has just written. Each table row spoils one place in a
// parsed document, which is then dumped back to text and read again, so the reader sees it as it
// would a file. A refusal has to give no result and a fault line that starts with the file name
// passed in.
MsgData walkInDoc() {
  std::ifstream in(std::string(orv::test::battleFixturesDir()) + "/walk_in.json");
  std::stringstream ss;
  ss << in.rdbuf();
  return MsgData::parse(ss.str());
}

// Returns the fault text for the caller to compare, and checks on the way that a result comes back
// exactly when the fault stays empty.
std::string readFault(const MsgData& doc) {
  std::string fault;
  auto f = readBattleFixture(doc.dump(), "fx.json", fault);
  EXPECT_EQ(f.has_value(), fault.empty());
  return fault;
}

TEST(BattleFiles, TheWalkInFixtureDescribesTwentyWalkersAroundALowBarrier) {
  std::string fault;
  auto f = readBattleFixture(walkInDoc().dump(), "walk_in.json", fault);
  ASSERT_TRUE(f) << fault;
  EXPECT_EQ(f->setup.side1.HeroIf.size() + f->setup.side2.HeroIf.size(), 20u);
  EXPECT_EQ(f->setup.field.slots[0].FieldKind, FK_LowerBar);
  EXPECT_EQ(f->setup.field.slots[1].FieldID, 0);  // absent slots are empty
  EXPECT_EQ(f->limit.seconds, 300);
  // Compared without a tolerance, so the step has to come out as the very double that 1.0 / 12.0
  // gives.
  EXPECT_EQ(f->fixedStep, 1.0 / 12.0);
  EXPECT_EQ(f->inputs.size(), 2u);
  EXPECT_EQ(f->inputs[0].after, 0u);  // between frames unless said otherwise
}

TEST(BattleFiles, BadFixturesAreRefusedWithTheFieldNamed) {
  struct Case {
    const char* what;
    void (*spoil)(MsgData&);
    const char* line;
  };
  // Paths in the expected lines count from 0: sides[1].HeroIf[3] is the fourth unit of the second
  // side.
  const Case cases[] = {
      {"formation index 0", [](MsgData& d) { d["sides"][1]["HeroIf"][3]["FmtIdx"] = 0; },
       "fx.json: field sides[1].HeroIf[3].FmtIdx: expected a whole number from 1 to 9999"},
      {"a text for a speed", [](MsgData& d) { d["sides"][0]["HeroIf"][0]["Attr2"]["MvSpeed"] = "fast"; },
       "fx.json: field sides[0].HeroIf[0].Attr2.MvSpeed: expected a number, found a text"},
      {"61 units on a side",
       [](MsgData& d) {
         MsgData& units = d["sides"][0]["HeroIf"];
         // Indexes 11 to 61 add 51 units to the side's 10, which makes 61, one above the limit.
         // Each copy gets its own FmtIdx, so the count is what the reader should object to.
         for (int i = 11; i <= 61; ++i) {
           MsgData u = units[0];
           u["FmtIdx"] = i;
           units.push_back(u);
         }
       },
       "fx.json: field sides[0].HeroIf: holds 61 entries, at most 60 are allowed"},
      {"one side", [](MsgData& d) { d["sides"].erase(1); }, "fx.json: field sides: expected the two sides"},
      {"two sides of one player", [](MsgData& d) { d["sides"][1]["PlayerID"] = 1001; },
       "fx.json: field sides[1].PlayerID: equals the first side's"},
      {"a negative seed", [](MsgData& d) { d["seeds"]["combat"] = -1; },
       "fx.json: field seeds.combat: expected a whole number from 0 to 4294967295"},
      {"no seeds", [](MsgData& d) { d.erase("seeds"); }, "fx.json: field seeds: is missing"},
      {"a step of 0", [](MsgData& d) { d["step"] = 0; }, "fx.json: field step: expected seconds above 0"},
      {"no limit", [](MsgData& d) { d["limit"] = MsgData::object(); }, "fx.json: field limit: expected frames or seconds"},
      {"a limit far too long", [](MsgData& d) { d["limit"] = {{"frames", 5000000}}; },
       "fx.json: field limit.frames: expected a whole number from 1 to 1000000"},
      {"an id outside the band", [](MsgData& d) { d["inputs"][0]["msgId"] = 805; },
       "fx.json: field inputs[0].msgId: expected a whole number from 500 to 799"},
      {"a body that is a list", [](MsgData& d) { d["inputs"][1]["body"] = MsgData::array(); },
       "fx.json: field inputs[1].body: expected an object, found a list"},
      {"a barrier off the grid", [](MsgData& d) { d["field"][0]["StartColumnID"] = 40; },
       "fx.json: field field[0].StartColumnID: expected a whole number from -6 to 26"},
      {"five field slots", [](MsgData& d) { for (int i = 0; i < 4; ++i) d["field"].push_back(d["field"][0]); },
       "fx.json: field field: holds 5 entries, at most 4 are allowed"},
      {"an unknown section", [](MsgData& d) { d["waves"] = 1; }, "fx.json: field waves: is not a field of this record"},
  };
  for (const auto& c : cases) {
    // A fresh document for each case, so that one spoiled field can't hide the next.
    MsgData doc = walkInDoc();
    c.spoil(doc);
    // rfind from position 0 can only match at the start, so the expected line is a prefix and the
    // fault may say more after it. An empty fault fails too.
    EXPECT_EQ(readFault(doc).rfind(c.line, 0), 0u) << c.what << ": " << readFault(doc);
  }
  // Here the whole text is compared. A list is valid JSON of the wrong shape and gets its own
  // message, while 1e999, too large for a double, is refused like empty text.
  std::string fault;
  EXPECT_FALSE(readBattleFixture("[1, 2]", "fx.json", fault));
  EXPECT_EQ(fault, "fx.json: expected an object at the top");
  EXPECT_FALSE(readBattleFixture("", "fx.json", fault));
  EXPECT_EQ(fault, "fx.json: is not valid JSON");
  EXPECT_FALSE(readBattleFixture("{\"limit\": {\"seconds\": 1e999}}", "fx.json", fault));
  EXPECT_EQ(fault, "fx.json: is not valid JSON");
}

TEST(BattleFiles, BadRecordsAreRefusedWithTheFieldNamed) {
  BattleReplayRecord rec;
  rec.setup.side1.PlayerID = 1;
  rec.setup.params.insID = {1, 1};
  // Two steps need two hashes, as the reader wants one for each step.
  rec.steps = {1.0 / 12.0, 1.0 / 12.0};
  rec.hashes = {1, 2};
  rec.result = {BLOSE_TIMEOUT, 0};
  const MsgData good = MsgData::parse(writeBattleRecord(rec));
  std::string fault;
  // The unspoiled record has to read back first; otherwise the refusals below would prove nothing.
  auto back = readBattleRecord(good.dump(), "rec.json", fault);
  ASSERT_TRUE(back) << fault;
  EXPECT_EQ(back->hashes, rec.hashes);
  // Exact equality means the written text must keep enough digits to restore 1.0 / 12.0 bit for
  // bit.
  EXPECT_EQ(back->steps, rec.steps);

  struct Case {
    void (*spoil)(MsgData&);
    const char* line;
  };
  // Erasing hashes[1] leaves one hash for two steps. The last row holds a single unit with only an
  // ID, so Lvl is the first field reported missing.
  const Case cases[] = {
      {[](MsgData& d) { d["steps"][1] = -0.1; }, "rec.json: field steps[1]: expected a wall step of 0 to 3600"},
      {[](MsgData& d) { d["hashes"].erase(1); }, "rec.json: field hashes: expected one hash per recorded step"},
      {[](MsgData& d) { d["hashes"][0] = "xyz"; }, "rec.json: field hashes[0]: expected 16 hex digits"},
      {[](MsgData& d) { d["record"] = 2; }, "rec.json: field record: expected a whole number from 1 to 1"},
      {[](MsgData& d) { d.erase("result"); }, "rec.json: field result: is missing"},
      {[](MsgData& d) { d["sides"][0]["HeroIf"] = {{{"ID", 1}}}; }, "rec.json: field sides[0].HeroIf[0].Lvl: is missing"},
  };
  for (const auto& c : cases) {
    MsgData doc = good;
    c.spoil(doc);
    EXPECT_FALSE(readBattleRecord(doc.dump(), "rec.json", fault));
    EXPECT_EQ(fault.rfind(c.line, 0), 0u) << fault;
  }
}

}  // namespace
}  // namespace orv::app::battle
