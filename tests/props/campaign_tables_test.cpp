// The campaign tables over the shipped files: the chapter a stage belongs
// to, the chapters' node lists, the drop rows and the server's rolls over
// them and over the treasure boxes; and the rules that read them together,
// each against a staged copy that breaks one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "StagedTables.h"
#include "app/common/BattleOverConstants.h"
#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/props/CampaignTableRules.h"
#include "app/props/TableRegistry.h"
#include "app/props/boxprop.h"
#include "app/props/buildopenprop.h"
#include "app/props/chapterInstPos.h"
#include "app/props/core/TableFile.h"
#include "app/props/core/TableSet.h"
#include "app/props/inschapterstarboxprop.h"
#include "app/props/instancebaseprop.h"
#include "app/props/instancechapterprop.h"
#include "app/props/instanceitemprop.h"
#include "app/props/instanceprop.h"
#include "base/WeightedPick.h"
#include "support/TempDir.h"

namespace orv::app::props::campaign_tables_test {
namespace {

using nlohmann::json;
using staged_tables::rowOf;
using staged_tables::shippedDoc;
using staged_tables::stagedFaults;

// Compares the chapter lookup with chosen ids and then with the ChapterID that each stage row
// stores itself.
TEST(CampaignTables, StagesBelongToTheirChapters) {
  const auto& t = instancechapterprop();
  struct Case {
    int id, sid, chapter;
  };
  // Stage 35 is shared out by its sid: sid 1 still counts to chapter 5, sid 2 to chapter 6. Elite
  // ids are the normal id plus 10000 and keep its chapter, so 10008 answers 2 just as 8 does.
  for (const Case c : {Case{35, 1, 5}, Case{35, 2, 6}, Case{7, 0, 1}, Case{8, 0, 2}, Case{10008, 0, 2}, Case{10007, 0, 1},
                       Case{10112, 0, 16}, Case{113, 0, 1}}) {
    SCOPED_TRACE(std::to_string(c.id) + "/" + std::to_string(c.sid));
    EXPECT_EQ(t.getChapters(c.id, c.sid), c.chapter);
  }
  // The two lookups differ past the last stage, 112: getChapters falls back to chapter 1, while
  // getChapterID answers 0.
  EXPECT_EQ(t.getChapterID(113), 0);
  EXPECT_EQ(t.instNum(1), 7);
  // A chapter past the sixteenth has no stages and counts 0.
  EXPECT_EQ(t.instNum(17), 0);
  for (int mode : {1, 2}) {
    EXPECT_TRUE(t.getIsOpen(1, mode));
    EXPECT_TRUE(t.getIsOpen(16, mode));
    EXPECT_FALSE(t.getIsOpen(17, mode));  // no first stage: not released
  }
  // Every stage row names the chapter the chapter table gives it.
  for (const InstanceRow& row : instanceprop().rows()) {
    // Rows from this id upwards are not compared with the chapter table.
    if (row.ID >= luaDefine::TRIAL_START_INS_ID) continue;
    EXPECT_EQ(row.ChapterID, t.getChapters(row.ID, row.SID)) << row.ID << "/" << row.SID;
  }
}

// The first chapter is compared node by node; the others are checked by their length and their end
// nodes.
TEST(CampaignTables, NodeListsFollowThePositionsTwentyOneAChapter) {
  const auto lists = getChapter2InstLevel();
  // Must hold before lists.at(1) is read and before the loop relies on the chapter numbers.
  ASSERT_EQ(lists.size(), 16u);
  // Three nodes each for stages 1 to 4, four each for 5 and 6, and one for stage 7: 12 + 8 + 1 =
  // 21.
  const std::vector<std::pair<int, int>> first{{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}, {3, 0},
                                               {3, 1}, {3, 2}, {4, 0}, {4, 1}, {4, 2}, {5, 0}, {5, 1},
                                               {5, 2}, {5, 3}, {6, 0}, {6, 1}, {6, 2}, {6, 3}, {7, 0}};
  std::vector<std::pair<int, int>> got;
  for (const ChapterNode& n : lists.at(1)) got.emplace_back(n.ID, n.SID);
  EXPECT_EQ(got, first);
  for (const auto& [chapter, nodes] : lists) {
    SCOPED_TRACE(chapter);
    // Fatal on a wrong length, because front() and back() below may not be called on an empty
    // list.
    ASSERT_EQ(nodes.size(), 21u);
    // Keys run on across chapters without a gap: chapter 1 has 1 to 21, chapter 2 has 22 to 42.
    EXPECT_EQ(nodes.front().key, 21 * (chapter - 1) + 1);
    EXPECT_EQ(nodes.back().key, 21 * chapter);
    EXPECT_EQ(nodes.back().ID, 7 * chapter);
    // Chapter 5 is the exception that ends on a sub-stage, (35, 1), in line with the chapter
    // lookup for stage 35.
    EXPECT_EQ(nodes.back().SID, chapter == 5 ? 1 : 0);
  }
  const ChapterInstPosRow* p = chapterInstPos().getProp(1, 0);
  ASSERT_TRUE(p);
  EXPECT_EQ(std::make_pair(p->X, p->Y), std::make_pair(138, 214));
  // Counts the main stage together with its sub-stages: stage 5 has sids 0 to 3.
  EXPECT_EQ(chapterInstPos().nodeCount(5), 4);
  EXPECT_EQ(chapterInstPos().nodeCount(7), 1);
  EXPECT_EQ(chapterInstPos().nodeCount(113), 0);
}

// Follows the successor of a stage: through its sub-stages first, then to sid 0 of the next id,
// also across a chapter's end.
TEST(CampaignTables, StageOrderRunsThroughSubStagesAndEliteStages) {
  const auto& t = instanceprop();
  struct Case {
    int id, sid, nextId, nextSid;  // nextId 0: none
  };
  // Both chains end on their own: 112 has no successor, so the normal stages do not run on into
  // the elite ones, which start at 10001 and end at 10112.
  for (const Case c : {Case{1, 0, 1, 1}, Case{1, 2, 2, 0}, Case{5, 2, 5, 3}, Case{7, 0, 8, 0}, Case{35, 1, 36, 0},
                       Case{112, 0, 0, 0}, Case{10001, 0, 10002, 0}, Case{10112, 0, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.id) + "/" + std::to_string(c.sid));
    const InstanceRow* next = t.getNextProp(c.id, c.sid);
    if (!c.nextId) {
      EXPECT_EQ(next, nullptr);
      // There is nothing to dereference when no successor is expected, so the case ends here.
      continue;
    }
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(std::make_pair(next->ID, next->SID), std::make_pair(c.nextId, c.nextSid));
  }
  EXPECT_EQ(t.getInsMonsterInfo(1, 0).size(), 3u);  // the line-up and the boss wave
  EXPECT_TRUE(t.getInsMonsterInfo(999, 0).empty());
  const InstanceRow* elite = t.getProp(10001, 0);
  ASSERT_TRUE(elite);
  EXPECT_EQ(elite->ChapterID, 1);
  // The flag stands on the first stage of a chapter; the sub-stage (1, 1) below it has none.
  EXPECT_EQ(elite->OpenFlag, std::vector<int>{1});
  EXPECT_TRUE(t.getProp(1, 1)->OpenFlag.empty());
}

// The line-up screen draws its battlefield from these rows.
TEST(CampaignTables, TheFixedStagesOfTheOtherModesHaveRows) {
  namespace ld = luaDefine;
  for (int id : {ld::ARENA_INS_ID, ld::LADDER_INS_ID, ld::FRIEND_CHLG_INS_ID, ld::WORLDBOSS_INS_ID, ld::ESCORT_INS_ID,
                 MSHOP_MONSTER_ID, 30006, 30007}) {
    const InstanceRow* row = instanceprop().getProp(id, 0);
    ASSERT_NE(row, nullptr) << id;
    EXPECT_FALSE(row->Name.cn.empty() || row->Name.en.empty()) << id;
  }
  // The tower's floors are thirty consecutive ids starting at TOWER_INS_ID, each looked up at sid
  // 10 and not at 0 like the stages above.
  for (int floor = 0; floor < 30; ++floor) EXPECT_NE(instanceprop().getProp(TOWER_INS_ID + floor, 10), nullptr) << floor;
}

// The same drop rows are read in three ways here: the list a client sees, the index from goods to
// stages, and the server's text and rolls.
TEST(CampaignTables, DropsShowTheVisibleEntriesAndIndexMainStages) {
  const auto& t = instanceitemprop();
  // Holds only visible entries: 22001 also drops at this stage, as the server's list below shows,
  // but is left out here.
  EXPECT_EQ(t.getItemsForCli(1, 0), (std::vector<int>{85, 24002}));
  EXPECT_EQ(t.getItemsForCli(1, 1), (std::vector<int>{24317, 24207}));
  EXPECT_TRUE(t.getItemsForCli(0, 0).empty());
  const std::vector<int>& of85 = t.getItemInInsID(85);
  EXPECT_NE(std::find(of85.begin(), of85.end(), 1), of85.end());
  // Compares addresses, not contents: two calls must hand out the same stored list instead of
  // building a new one.
  EXPECT_EQ(&t.getItemInInsID(85), &of85);  // the index itself
  EXPECT_TRUE(t.getItemInInsID(24317).empty());  // only sub-stages drop it
  EXPECT_TRUE(t.getItemInInsID(22001).empty());  // hidden everywhere
  // Only the beginning is compared. Entries are split by commas and their fields by bars, the last
  // field being the chance: 85 has 90, and the first-clear entry 24202 has 0.
  EXPECT_EQ(t.getItemsForServ(1, 0).rfind("85|1|90,22001|1|25,24202|1|0,", 0), 0u);
  EXPECT_EQ(t.getItemsForServ(0, 0), "");

  // A first clear drops every first-clear entry whatever the draws; later
  // clears never drop them (their chance is 0).
  Random random(7);
  // A multiset keeps repeats, so the checks below can demand one copy of each first-clear entry
  // and still allow 24002 to come more than once.
  std::multiset<int> firstIds;
  // The third argument is 0 here for a first clear and 3 in the loop below for a later one.
  for (const json& e : json::parse(t.getItemsJsonForServ(1, 0, 0, 0, random))) firstIds.insert(e.at("ID").get<int>());
  for (int id : {24202, 24307, 24102}) EXPECT_EQ(firstIds.count(id), 1u) << id;
  EXPECT_GE(firstIds.count(24002), 1u);
  // Fifty seeds give the draws many outcomes, and none of them may contain anything but the three
  // ordinary drops.
  for (int seed = 1; seed <= 50; ++seed) {
    Random r(static_cast<uint32_t>(seed));
    for (const json& e : json::parse(t.getItemsJsonForServ(1, 0, 3, 0, r)))
      EXPECT_TRUE(e.at("ID") == 85 || e.at("ID") == 22001 || e.at("ID") == 24002) << e.dump();
  }
  // An unknown stage gives an empty JSON array, not an empty string, so the result can still be
  // parsed.
  EXPECT_EQ(t.getItemsJsonForServ(0, 0, 0, 0, random), "[]");
}

// Covers the outcomes that are settled without chance first, then the raised rate by counting hits
// over many seeds.
TEST(CampaignTables, GuaranteedShareDropsKeepTheShareWithinTheRate) {
  struct Case {
    int clears, hits, rate;
    bool hit, draws;
  };
  // With 4 clears and 2 hits the share is 50 %, which is not below a rate of 40 or 50, so the
  // answer is a miss. With 3 clears, no hit and a rate of 30, a hit makes 1 in 4, or 25 %, which
  // stays within the rate, so the hit is certain.
  for (const Case c : {Case{0, 0, 100, true, false}, Case{4, 2, 40, false, false}, Case{3, 0, 30, true, false},
                       Case{4, 2, 50, false, false}, Case{9, 1, 10, false, false}}) {
    SCOPED_TRACE(std::to_string(c.clears) + "," + std::to_string(c.hits) + "," + std::to_string(c.rate));
    // Two generators from the same seed stay in step until one of them is used.
    Random r(3), untouched(3);
    EXPECT_EQ(myRcdHit(c.clears, c.hits, c.rate, r), c.hit);
    // The next raw value differs only if myRcdHit has drawn from r, so the call above has to come
    // first.
    EXPECT_EQ(r.raw() != untouched.raw(), c.draws);
  }
  // Below the rate with hits behind: a draw on a raised rate (30 % doubled
  // after four clears without a hit is always within 60 of 100 draws ...).
  int hits = 0;
  // A new seed for each try makes the 400 results separate samples, yet the same ones on each run.
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    Random r(seed);
    hits += myRcdHit(4, 0, 10, r) ? 1 : 0;  // share 0 after four: 20 % raised
  }
  // A 20 % chance gives about 80 hits in 400 tries. The plain rate of 10 % would give about 40, so
  // the lower bound separates the two.
  EXPECT_GT(hits, 40);
  EXPECT_LT(hits, 120);
}

// The formula takes the number of the reset counted from 1, hence prices[n - 1]: the first reset
// costs 20, the twelfth 800.
TEST(CampaignTables, EliteResetPriceAndDailyLimits) {
  const InstanceBaseRow& row = instancebaseprop().getProp();
  const int prices[] = {20, 50, 50, 100, 100, 200, 200, 400, 400, 400, 400, 800};
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(row.eliteResetPrice.at(n), prices[n - 1]) << n;
  EXPECT_EQ(row.HeroInsMaxCount, 3);
  EXPECT_EQ(row.SpeInsMaxCount, 2);
  EXPECT_EQ(row.MidSpeInsMaxCount, 2);
  EXPECT_EQ(row.PassTime, 300);
}

// Uses three boxes: one with a single result, one that sometimes adds a second entry, and one that
// pays all its entries.
TEST(CampaignTables, BoxRollsPickOneMustEntryAndSometimesOneSmall) {
  // The nine Param2 values lie 12 apart, from 1 to 97.
  const std::set<int> nine{1, 13, 25, 37, 49, 61, 73, 85, 97};
  std::set<int> seen;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    Random r(seed);
    const json got = json::parse(getBoxItemsJsonForServ(20001, r));
    // Fatal because got[0] is read next.
    ASSERT_EQ(got.size(), 1u) << seed;  // its Small list is empty
    EXPECT_EQ(got[0].at("ID"), 4);
    seen.insert(got[0].at("Param2").get<int>());
    EXPECT_EQ(got[0].at("MinNum"), 1);
    EXPECT_EQ(got[0].at("MaxNum"), 1);
  }
  // Equality works both ways: over 300 seeds each of the nine must turn up, and nothing else may.
  EXPECT_EQ(seen, nine);
  int withCoin = 0;
  for (uint32_t seed = 1; seed <= 500; ++seed) {
    Random r(seed);
    const json got = json::parse(getBoxItemsJsonForServ(20003, r));
    ASSERT_GE(got.size(), 1u);
    // The optional entry is appended, so the required one stays at index 0 and the extra one is
    // found at index 1.
    if (got.size() == 2) {
      EXPECT_EQ(got[1].at("ID"), 1);
      EXPECT_EQ(got[1].at("MaxNum"), 1000);
      ++withCoin;
    }
  }
  // A chance of 11 in 100 over 500 rolls gives about 55, well inside the two bounds.
  EXPECT_GT(withCoin, 25);  // 11 in 100
  EXPECT_LT(withCoin, 100);
  Random r(1);
  const json all = json::parse(getBoxItemsJsonForServ(21841, r));  // type 1: every entry, no draw
  EXPECT_EQ(all.size(), 3u);
  // A fresh generator with the same seed gives the same next value only if the box took no draw
  // from r.
  EXPECT_EQ(r.raw(), Random(1).raw());
  // An unknown box id gives an empty array.
  EXPECT_EQ(getBoxItemsJsonForServ(29999, r), "[]");
}

// Positions count from 1, which leaves 0 free to mean that nothing could be picked.
TEST(CampaignTables, WeightedPickReturnsAPositionOrNone) {
  struct Case {
    const char* weights;
    int only;  // the only possible answer; -1 any
  };
  // An unreadable or negative weight counts as nothing, but its place is kept: "x&5" answers 2,
  // not 1.
  for (const Case c : {Case{"", 0}, Case{"0&0", 0}, Case{"x&5", 2}, Case{"0&0&7", 3}, Case{"-3&4", 2}, Case{"12", 1}}) {
    Random r(11);
    EXPECT_EQ(weightedPick(c.weights, r), c.only) << c.weights;
  }
  int counts[3] = {0, 0, 0};
  Random r(5);
  // The position is turned into an array index by taking off 1. That needs a real pick, which the
  // positive weights ensure; an answer of 0 would index before the array.
  for (int i = 0; i < 3000; ++i) ++counts[weightedPick("100&200&0", r) - 1];
  EXPECT_EQ(counts[2], 0);
  // Weights of 100 and 200 give about 1000 and 2000 picks; asking for only one and a half times as
  // many leaves room for chance.
  EXPECT_GT(counts[1], counts[0] * 3 / 2);
}

TEST(CampaignTables, FeatureRowsStandAtTheirIdsAndTheFirstLevelOpensInOrder) {
  const auto& t = buildopenprop();
  ASSERT_EQ(t.rowCount(), 49u);
  // Row k - 1 must hold feature k, so the ids have neither gaps nor a different order.
  for (int k = 1; k <= 49; ++k) EXPECT_EQ(t.rows()[static_cast<size_t>(k - 1)].BuildID, k);
  std::vector<const BuildOpenRow*> first;
  // Looks only at the first nine features and keeps those open from level 1; 7 and 8 drop out.
  for (int k = 1; k <= 9; ++k)
    if (t.getProp(k)->OpenLevel == 1) first.push_back(t.getProp(k));
  // EqualLvlIdx settles the order among features that open at the same level, so the table's own
  // order must not show through.
  std::sort(first.begin(), first.end(), [](auto* a, auto* b) { return a->EqualLvlIdx < b->EqualLvlIdx; });
  std::vector<int> order;
  for (const BuildOpenRow* r : first) order.push_back(r->BuildID);
  EXPECT_EQ(order, (std::vector<int>{6, 3, 2, 1, 5, 9, 4}));
  // The heroic campaign unlocks with the last stage of chapter 1, taken from the chapter table so
  // that both tables have to move together.
  EXPECT_EQ(t.getProp(HEROINST_OPEN)->IID, instancechapterprop().endID(1));
}

// Compares six boxes in full, then checks for each chapter that its normal and elite box exist.
TEST(CampaignTables, StarBoxesPayTheGivenRewardsAndEveryChapterHasBothBoxes) {
  const auto& t = inschapterstarboxprop();
  struct Given {
    int box, coin, vit, sweep, shards;
  };
  for (const Given g : {Given{1, 50000, 40, 30, 3}, Given{2, 60000, 45, 35, 3}, Given{3, 80000, 50, 40, 3},
                        Given{4, 100000, 55, 45, 3}, Given{5, 200000, 60, 50, 3}, Given{6, 300000, 65, 55, 3}}) {
    SCOPED_TRACE(g.box);
    const InsChapterStarBoxRow* row = t.getProp(g.box);
    ASSERT_TRUE(row);
    // Lists made of name and value pairs become JSON objects, and the list around the four rewards
    // becomes an array. Param1 carries the amount; for goods, Param2 carries the id. The order of
    // the names does not matter, but the order of the rewards does.
    EXPECT_EQ(row->encIf(), (json{{"EncNum", 4},
                                  {"EncInfo",
                                   {{{"ID", ERK_Coin}, {"Param1", g.coin}, {"Param2", 0}, {"Param3", 0}, {"CurValue", 0}},
                                    {{"ID", ERK_Vit}, {"Param1", g.vit}, {"Param2", 0}, {"Param3", 0}, {"CurValue", 0}},
                                    {{"ID", ERK_Item}, {"Param1", g.sweep}, {"Param2", 22001}, {"Param3", 0}, {"CurValue", 0}},
                                    {{"ID", ERK_Item}, {"Param1", g.shards}, {"Param2", 30009}, {"Param3", 0}, {"CurValue", 0}}}}}));
  }
  // Sixteen chapters with two boxes each.
  EXPECT_EQ(t.rowCount(), 32u);
  for (int c : instancechapterprop().firstKeys())
    for (int box : {c, c + luaDefine::ELITE_BASE_ID}) {
      ASSERT_TRUE(t.getProp(box)) << box;
      // The elite box has the chapter number plus ELITE_BASE_ID as its own id, but stores the
      // plain chapter number.
      EXPECT_EQ(t.getProp(box)->ChapterID, c);
    }
  EXPECT_EQ(t.getProp(luaDefine::ELITE_BASE_ID + 2)->Desc.pick("en"), "Heroic campaign, chapter 2");
  EXPECT_EQ(t.getProp(3)->Desc.pick("cn"), "普通副本第3章节");
}

// Lets the edits below address a cell by column name, so they do not depend on the column order.
size_t column(const json& doc, const std::string& name) {
  for (size_t i = 0; i < doc.at("columns").size(); ++i)
    if (doc["columns"][i].at("name") == name) return i;
  ADD_FAILURE() << name;
  // The failure is already recorded; 0 merely gives the caller an index to go on with.
  return 0;
}

TEST(CampaignTables, TheRulesHoldOnTheShippedTablesAndRefuseEachBreak) {
  // The shipped tables must be free of faults first, so that a fault found later comes from the
  // edit.
  EXPECT_TRUE(checkAllTableFiles().empty());
  struct Case {
    const char* name;
    const char* table;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*edit)(json&);
    const char* fault;
  };
  const Case cases[] = {
      {"a node fewer", "chapterInstPos",
       [](json& d) {
         // The node is found by its id and sid, (3, 2). Erasing shifts the later rows down and the
         // loop reads the size afresh each time, so the index stays in range.
         auto& rows = d["rows"];
         for (size_t i = 0; i < rows.size(); ++i)
           if (rows[i][0] == 3 && rows[i][1] == 2) rows.erase(i);
       },
       "expected 21 nodes, found 20"},
      {"an elite sub-stage", "instanceprop",
       [](json& d) {
         // A copy, unlike the edits that write through rowOf: the original row stays, and the new
         // one gets a key of its own, (10002, 1).
         json row = rowOf(d, 10002, 0);
         row[1] = 1;
         d["rows"].push_back(row);
       },
       "expected elite stages at sid 0"},
      {"a flag mid-chapter", "instanceprop", [](json& d) { rowOf(d, 2, 0)[column(d, "OpenFlag")] = json::array({1}); },
       "expected it on a chapter's first stage only"},
      {"a wrong chapter", "instanceprop", [](json& d) { rowOf(d, 8, 0)[column(d, "ChapterID")] = 1; },
       "expected chapter 2"},
      {"a drop without a stage", "instanceitemprop", [](json& d) { d["rows"].push_back({999, 0, {85, 1, 10, 0, 0, 0}}); },
       "ID 999, SID 0"},
      {"the heroic campaign late", "buildopenprop", [](json& d) { rowOf(d, HEROINST_OPEN)[3] = 8; },
       "expected chapter 1's last stage"},
      {"line-up sizes out of order", "buildopenprop", [](json& d) { rowOf(d, FMT4_OPEN)[1] = 99; },
       "FMT3 <= FMT4 <= FMT5"},
      {"an unlock at no stage", "buildopenprop", [](json& d) { rowOf(d, 29)[4] = 9; },
       "expected a stage row of (IID, ISID)"},
      {"a missing feature", "buildopenprop",
       [](json& d) {
         // Drops the last row, which leaves 48 of the 49 features.
         auto& rows = d["rows"];
         rows.erase(rows.size() - 1);
       },
       "expected the 49 features"},
      {"an elite box missing", "inschapterstarboxprop",
       [](json& d) {
         // The last row is the elite box of chapter 16, as the expected fault says.
         auto& rows = d["rows"];
         rows.erase(rows.size() - 1);
       },
       "expected the box of chapter 16 in both modes"},
      {"a box of the wrong chapter", "inschapterstarboxprop", [](json& d) { rowOf(d, 3)[1] = 4; }, "expected chapter 3"},
      {"a box of no goods", "inschapterstarboxprop", [](json& d) { rowOf(d, 10005)[4][8] = 99999; },
       "goods 99999 has no row in goodsprop"},
      {"a box without its English", "inschapterstarboxprop", [](json& d) { rowOf(d, 7)[3] = ""; },
       "expected a description in both languages"},
      {"a cut reward", "inschapterstarboxprop", [](json& d) { rowOf(d, 8)[4].erase(11); }, "expected whole rewards"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an unchanged document.
    json doc = shippedDoc(c.table);
    c.edit(doc);
    const std::string faults = stagedFaults(c.table, doc);
    // Looks for the wanted text among all faults, so an edit may break more than one rule; the
    // full list is printed when it is not found.
    EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
  }
}

}  // namespace
}  // namespace orv::app::props::campaign_tables_test
