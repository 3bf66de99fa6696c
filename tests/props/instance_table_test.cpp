// The instance table: its shipped rows against what the battle needs of
// them, and the wave-entry cell against hostile cells.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/common/LuaDefine.h"
#include "app/props/core/MonsterCfgRecord.h"
#include "app/props/instanceprop.h"
#include "app/props/monsterprop.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::props {
namespace {

using nlohmann::json;

// The place of a column in a table file's rows.
size_t columnOf(const json& table, const std::string& name) {
  const json& cols = table.at("columns");
  for (size_t i = 0; i < cols.size(); ++i)
    if (cols[i].at("name") == name) return i;
  // Marks the test as failed without stopping it, so the caller goes on with column 0 and later
  // failures may only follow from this one.
  ADD_FAILURE() << "no column " << name;
  return 0;
}

// Parses the file anew on each call, so a test can change its copy without touching the file or
// another case.
json shippedInstanceTable() {
  return json::parse(*fs::readFile(fs::joinPath(orv::test::sourceRoot(), "res/props/instanceprop.json")));
}

TEST(InstanceTable, EveryShippedMonsterIsInTheMonsterTableAndTheFirstInstanceExists) {
  ASSERT_TRUE(instanceprop().getProp(1, 0));
  for (const InstanceRow& row : instanceprop().rows()) {
    // The player-against-player fields take only their battlefield from the row.
    if (row.ID == luaDefine::ESCORT_INS_ID || row.ID == luaDefine::MSHOPPVP_INS_ID ||
        row.ID == luaDefine::COIN_MINE_ROB_INS_ID || row.ID == luaDefine::EXP_MINE_ROB_INS_ID ||
        row.ID == luaDefine::ARENA_INS_ID || row.ID == luaDefine::LADDER_INS_ID ||
        row.ID == luaDefine::FRIEND_CHLG_INS_ID || row.ID == luaDefine::TOWER_PLAYER_INS_ID)
      continue;
    // Fatal, because the lines below read through the optional.
    ASSERT_TRUE(row.MonsterCfg) << row.ID << "," << row.SID;
    // The opening list must hold at least one monster, while the timing list may be empty.
    EXPECT_FALSE(row.MonsterCfg->fmt.empty()) << row.ID << "," << row.SID;
    for (const auto* list : {&row.MonsterCfg->fmt, &row.MonsterCfg->timing})
      for (const MonsterWaveEntry& e : *list) EXPECT_TRUE(monsterprop().getProp(e.ID)) << e.ID;
    // 0 means that the instance has no NPC.
    if (row.NpcID) {
      EXPECT_TRUE(monsterprop().getProp(row.NpcID)) << row.NpcID;
    }
  }
}

// AliveNum has three readings: a small count such as 0, a monster id such as 10001, or a list of
// one number, which is a time in seconds. The list form fills AliveSecond and leaves AliveNum
// unset.
TEST(InstanceTable, AWaveEntryTakesACountAMonsterIdOrOneSecond) {
  MonsterCfgRecord cfg;
  ASSERT_EQ(readMonsterCfg(json::parse(R"({"fmt": [{"ID": 10001, "FmtIdx": 1}],
      "timing": [{"ID": 10002, "FmtIdx": 9, "FmtLR": 1, "AliveNum": 0, "Boss": 1},
                 {"ID": 10003, "FmtIdx": 4, "AliveNum": 10001},
                 {"ID": 10004, "FmtIdx": 4, "AliveNum": [40], "Pos": {"x": 900, "y": 150}}]})"),
                           cfg),
            "");
  ASSERT_EQ(cfg.timing.size(), 3u);
  // A count of 0 is a value in its own right and must stay distinct from an absent AliveNum.
  EXPECT_EQ(cfg.timing[0].AliveNum, 0);
  EXPECT_TRUE(cfg.timing[0].Boss);
  EXPECT_EQ(cfg.timing[1].AliveNum, 10001);
  EXPECT_EQ(cfg.timing[2].AliveSecond, 40);
  EXPECT_FALSE(cfg.timing[2].AliveNum);
  EXPECT_EQ(cfg.timing[2].Pos, (MonsterWavePos{900, 150}));
  // It reads back what it writes.
  MonsterCfgRecord again;
  // The round trip only holds if the seconds are written back as a list. As a bare 40 they would
  // return as a count.
  ASSERT_EQ(readMonsterCfg(toJson(cfg), again), "");
  EXPECT_EQ(again, cfg);
}

TEST(InstanceTable, AHostileWaveCellIsRefusedWithItsField) {
  struct Case {
    const char* cell;
    const char* fault;
  };
  // Most range cases sit just outside a limit: ids 10000 and 100000, FmtIdx 0 and 10, and 86401
  // seconds, one more than a day. Boss takes the number 1 but not true, and an unknown field is
  // refused instead of being ignored, which catches misspelt names.
  const Case cases[] = {
      {R"([])", "MonsterCfg"},
      {R"({"fmt": 3})", "fmt"},
      {R"({"waves": []})", "unknown field \"waves\""},
      {R"({"timing": [{"FmtIdx": 1}]})", "without \"ID\""},
      {R"({"timing": [{"ID": 10001}]})", "without \"FmtIdx\""},
      {R"({"timing": [{"ID": 10000, "FmtIdx": 1}]})", "\"ID\""},
      {R"({"timing": [{"ID": 100000, "FmtIdx": 1}]})", "\"ID\""},
      {R"({"timing": [{"ID": 10001, "FmtIdx": 0}]})", "\"FmtIdx\""},
      {R"({"timing": [{"ID": 10001, "FmtIdx": 10}]})", "\"FmtIdx\""},
      {R"({"timing": [{"ID": 10001, "FmtIdx": 1, "FmtLR": 2}]})", "\"FmtLR\""},
      {R"({"timing": [{"ID": 10001, "FmtIdx": 1, "AliveNum": -1}]})", "\"AliveNum\""},
      {R"({"timing": [{"ID": 10001, "FmtIdx": 1, "AliveNum": 1.5}]})", "\"AliveNum\""},
      {R"({"timing": [{"ID": 10001, "FmtIdx": 1, "AliveNum": [1, 2]}]})", "\"AliveNum\""},
      {R"({"timing": [{"ID": 10001, "FmtIdx": 1, "AliveNum": [86401]}]})", "\"AliveNum\""},
      {R"({"timing": [{"ID": 10001, "FmtIdx": 1, "AliveNum": "0"}]})", "\"AliveNum\""},
      {R"({"timing": [{"ID": 10001, "FmtIdx": 1, "Pos": {"x": 1}}]})", "\"Pos\""},
      {R"({"timing": [{"ID": 10001, "FmtIdx": 1, "Pos": {"x": 1, "y": 2, "z": 3}}]})", "\"z\""},
      {R"({"timing": [{"ID": 10001, "FmtIdx": 1, "Boss": true}]})", "\"Boss\""},
  };
  for (const Case& c : cases) {
    MonsterCfgRecord cfg;
    const std::string err = readMonsterCfg(json::parse(c.cell), cfg);
    // Only the part that names the field is compared, so the wording around it may change.
    EXPECT_NE(err.find(c.fault), std::string::npos) << c.cell << " gave: " << err;
  }
  // More entries than the cap are refused before any is read.
  json many = json::array();
  // The loop includes the limit itself and so builds 65 entries for a cap of 64.
  for (std::size_t i = 0; i <= kMaxMonsterCfgEntries; ++i) many.push_back({{"ID", 10001}, {"FmtIdx", 1}});
  MonsterCfgRecord cfg;
  EXPECT_NE(readMonsterCfg(json{{"timing", many}}, cfg).find("at most 64"), std::string::npos);
  // Dropping one entry leaves exactly 64, which must load: the cap is inclusive.
  many.erase(many.begin());
  EXPECT_EQ(readMonsterCfg(json{{"timing", many}}, cfg), "");
}

// The battle's background and music are numbers naming files: one or none,
// in range; no music plays music 1.
TEST(InstanceTable, BackgroundAndMusicAreOneNumberOrNone) {
  ASSERT_TRUE(instanceprop().getProp(1, 0));
  // The cell is a list even though it holds at most one number.
  EXPECT_EQ(instanceprop().getProp(1, 0)->BG, std::vector<int>{1});
  EXPECT_EQ(battleMusicOf(*instanceprop().getProp(1, 0)), 1);
  EXPECT_EQ(battleMusicOf(*instanceprop().getProp(1, 2)), 2);
  // The shipped file with the first row's two cells replaced.
  auto table = [](const std::string& bg, const std::string& music) {
    // Starting from the shipped table keeps all other cells valid, so an error can only come from
    // the two replaced here.
    json t = shippedInstanceTable();
    t["rows"][0][columnOf(t, "BG")] = json::parse(bg);
    t["rows"][0][columnOf(t, "Music")] = json::parse(music);
    return t.dump();
  };
  {
    // Both cells may be empty, and the music then falls back to 1.
    auto r = InstanceProp::load(table("[]", "[]"), "t");
    EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.errors.front().describe());
  }
  // 9999 is the highest number allowed and 1 the lowest.
  EXPECT_TRUE(InstanceProp::load(table("[9999]", "[1]"), "t").ok());
  // Zero, two numbers, one above the range and a negative one. The other cell is always empty and
  // valid, so each refusal has a single cause.
  for (const auto& [bg, music] : {std::pair<std::string, std::string>{"[0]", "[]"}, {"[1, 2]", "[]"},
                                  {"[]", "[10000]"}, {"[]", "[-1]"}}) {
    auto r = InstanceProp::load(table(bg, music), "t");
    // Must stop here on a load that succeeds, since the next line reads the first error.
    ASSERT_FALSE(r.ok()) << bg << " " << music;
    EXPECT_NE(r.errors.front().describe().find("expected one number of 1 to 9999, or none"), std::string::npos);
  }
}

// The pre-battle columns: names in both languages, costs, and drops of which
// the hidden extras are not shown.
TEST(InstanceTable, ShownDropsLeaveOutTheHiddenExtrasAndCostsAreInRange) {
  const InstanceRow* first = instanceprop().getProp(1, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Name.cn, "初入荒原");
  EXPECT_EQ(first->Name.en, "Into the Wilds");
  EXPECT_EQ(first->CostVit, 6);
  EXPECT_EQ(first->CostGold, 2);
  // The result is compared in order and holds only the drops that are not flagged as hidden in
  // DropExt.
  EXPECT_EQ(shownDrops(*first), (std::vector<int>{12001, 22001}));
  EXPECT_EQ(shownDrops(*instanceprop().getProp(1, 2)), (std::vector<int>{12001, 10001}));
  EXPECT_TRUE(shownDrops(*instanceprop().getProp(30005, 0)).empty());
  for (const InstanceRow& row : instanceprop().rows()) {
    EXPECT_FALSE(row.Dsc.cn.empty()) << row.ID;
    EXPECT_FALSE(row.Dsc.en.empty()) << row.ID;
  }

  struct Case {
    const char* column;
    const char* cell;
    const char* fault;  // nullptr: loads
  };
  // Each cost is tried at a limit and just beyond it: 0 and -1 stamina, 99999 and 100000 for a
  // sweep. DropExt runs parallel to Drop, so the single flag in "[0]" is too short for the first
  // row, which shows two drops already.
  const Case cases[] = {
      {"CostVit", "0", nullptr},        {"CostVit", "-1", "expected a stamina cost"},
      {"CostGold", "99999", nullptr},   {"CostGold", "100000", "expected a sweep cost"},
      {"Name_EN", "\"\"", "expected a name in both languages"},
      {"DropExt", "[0]", "expected one flag per drop"},
      {"DropExt", "[0, 2]", "expected flags of 0 or 1"},
      {"Drop", "[0, 1]", "expected goods ids"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so an earlier bad cell cannot cause a later refusal.
    json t = shippedInstanceTable();
    t["rows"][0][columnOf(t, c.column)] = json::parse(c.cell);
    auto r = InstanceProp::load(t.dump(), "t");
    // Cases without a fault end here, because a table that loaded has no first error to read.
    if (!c.fault) {
      EXPECT_TRUE(r.ok()) << c.column << " " << c.cell;
      continue;
    }
    ASSERT_FALSE(r.ok()) << c.column << " " << c.cell;
    EXPECT_NE(r.errors.front().describe().find(c.fault), std::string::npos) << r.errors.front().describe();
  }
}

}  // namespace
}  // namespace orv::app::props
