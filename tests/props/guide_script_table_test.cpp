// The tutorial's script table: its step and event-group cells against good
// and hostile cells, the table's refusals on small inline tables, and the
// shipped script against the tables and the battle it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "StagedTables.h"
#include "app/props/buildopenprop.h"
#include "app/props/core/GuideStepRecord.h"
#include "app/props/guideNodeNames.h"
#include "app/props/guideprop.h"
#include "app/props/instanceprop.h"
#include "support/LogCapture.h"

namespace orv::app::props::guide_script_test {
namespace {

using nlohmann::json;

// Wraps the single step in a one-element array, because readGuideSteps takes a list; a refusal
// therefore names it "steps[1]". Text that is not valid JSON throws from json::parse before the
// reader runs.
GuideStep readOne(const std::string& stepText, std::string* err = nullptr) {
  std::vector<GuideStep> steps;
  const std::string e = readGuideSteps(json::array({json::parse(stepText)}), steps);
  // Passing err makes the caller responsible for judging the result. Without it, a refusal fails
  // the test here, so the short calls below cannot mistake a refused step for a default one.
  if (err) *err = e;
  else EXPECT_EQ(e, "") << stepText;
  // A refused step may leave the list empty, and steps[0] would then read past its end. The
  // default step stands in, so callers that expect a refusal look at err and not at the returned
  // step.
  return steps.empty() ? GuideStep{} : steps[0];
}

// Gives the fields values that differ from one another, so a value stored in the wrong field shows
// up. Sizes use width and height in the cell but land in the same GuidePoint type as x and y.
TEST(GuideStepCell, ReadsEveryFieldAsWritten) {
  const GuideStep s = readOne(R"({"MsgType": 1, "Force": 1, "CBNodeID": "Fendohero", "DelayTime": 0.5,
      "PassTouch": 1, "NotOP": 1, "PosArm": "tab_32", "PosArmFlipY": 3, "NodePosFix": {"x": -4, "y": 6},
      "NPCID": 2, "NpcPos": {"x": 400, "y": -150}, "NpcScale": 1.4, "NpcFlipX": true,
      "NpcTitleColor": {"r": 0, "g": 255, "b": 255}, "NpcTitleFontSize": "1", "Msg": "#second line",
      "MsgPos": {"x": 300, "y": 280}, "MsgSize": {"width": 600, "height": 120},
      "MsgColor": {"r": 200, "g": 255, "b": 255}, "MsgFontSize": "25", "LastFace": "15"})");
  EXPECT_TRUE(s.isTarget());
  ASSERT_TRUE(s.nodeName());
  EXPECT_EQ(*s.nodeName(), "Fendohero");
  EXPECT_EQ(std::get<double>(s.DelayTime), 0.5);
  // Both flags are written as 1, so the sum is 2; if either one were dropped to 0 it would be 1.
  EXPECT_EQ(s.PassTouch + s.NotOP, 2);
  EXPECT_EQ(s.PosArm, "tab_32");
  EXPECT_EQ(s.PosArmFlipY, 3);
  EXPECT_EQ(s.NodePosFix, (GuidePoint{-4, 6}));
  EXPECT_EQ(s.NpcPos, (GuidePoint{400, -150}));
  EXPECT_TRUE(s.NpcFlipX);
  EXPECT_EQ(s.NpcTitleColor, (GuideColor{0, 255, 255}));
  // Font sizes are strings in the cell and numbers in the step: "1" becomes 1 and "25" becomes 25.
  // LastFace is digits too, but stays a string.
  EXPECT_EQ(s.NpcTitleFontSize, 1);
  EXPECT_EQ(s.MsgSize, (GuidePoint{600, 120}));
  EXPECT_EQ(s.MsgFontSize, 25);
  EXPECT_EQ(s.LastFace, "15");

  // A point target, a reply wait, and a step that names nothing.
  const GuideStep at = readOne(R"({"CBNodeID": {"x": 568, "y": 0}, "DelayTime": {"MID": 1102, "Time": 2}})");
  ASSERT_TRUE(at.position());
  EXPECT_EQ(*at.position(), (GuidePoint{568, 0}));
  // DelayTime holds either plain seconds or a reply wait. std::get throws when the other
  // alternative is held, so this line checks the chosen form as well as its values.
  EXPECT_EQ(std::get<GuideReplyDelay>(at.DelayTime), (GuideReplyDelay{1102, 2}));
  EXPECT_EQ(readOne("{}"), GuideStep{});
  // A box of {0, 0} stays as written: the display gives it 400 by 70.
  EXPECT_EQ(readOne(R"({"MsgSize": {"width": 0, "height": 0}})").MsgSize, (GuidePoint{0, 0}));
}

// Cosmetic cells that do not read take their defaults and say so.
TEST(GuideStepCell, ALookThatDoesNotReadTakesItsDefaultWithALogLine) {
  // A step text paired with a predicate, since each case looks at a different field of the step
  // that comes back.
  struct Case {
    const char* step;
    std::function<bool(const GuideStep&)> holds;
  };
  // The reference for fields whose default is not spelled out as a number. Some lambdas capture it
  // by reference, so it has to be declared before the cases and outlive the loop that calls them.
  const GuideStep d;
  const Case cases[] = {
      {R"({"MsgColor": {"r": 256, "g": 0, "b": 0}})", [&](const GuideStep& s) { return s.MsgColor == d.MsgColor; }},
      {R"({"MsgColor": {"r": 1, "g": 2}})", [&](const GuideStep& s) { return s.MsgColor == d.MsgColor; }},
      {R"({"NpcTitleColor": [0, 255, 255]})", [&](const GuideStep& s) { return s.NpcTitleColor == d.NpcTitleColor; }},
      {R"({"MsgSize": {"x": 600, "y": 120}})",
       [&](const GuideStep& s) {
         // The cell uses x and y where width and height are expected, so 600 by 120 is not taken
         // over and the box falls back to 400 by 70.
         return s.MsgSize == GuidePoint{400, 70};
       }},
      {R"({"MsgSize": {"width": 5000, "height": 120}})",
       [](const GuideStep& s) {
         // Only the width is out of range, yet the valid height of 120 goes with it: the result is
         // 400 by 70, not 400 by 120. A box is taken whole or not at all.
         return s.MsgSize == GuidePoint{400, 70};
       }},
      {R"({"MsgFontSize": "big"})", [](const GuideStep& s) { return s.MsgFontSize == 20; }},
      {R"({"MsgFontSize": "25px"})", [](const GuideStep& s) { return s.MsgFontSize == 20; }},
      {R"({"MsgFontSize": 25})", [](const GuideStep& s) { return s.MsgFontSize == 20; }},
      {R"({"MsgFontSize": "0"})", [](const GuideStep& s) { return s.MsgFontSize == 20; }},
      {R"({"NpcTitleFontSize": "201"})", [](const GuideStep& s) { return s.NpcTitleFontSize == 20; }},
      {R"({"DelayTime": {"Time": 2}})", [](const GuideStep& s) { return std::get<double>(s.DelayTime) == 0; }},
  };
  for (const Case& c : cases) {
    // A new capture for each round keeps the count below tied to this one case.
    test::LogCapture log;
    std::string err;
    const GuideStep s = readOne(c.step, &err);
    // The step must still be accepted. An unreadable look costs one log line and must not turn
    // into a load error, unlike the structural faults in the next test.
    EXPECT_EQ(err, "") << c.step;
    EXPECT_TRUE(c.holds(s)) << c.step;
    // Exactly one line: zero would mean a silent default, and two would mean that the same cell
    // was reported twice.
    EXPECT_EQ(log.errors().size(), 1u) << c.step;
  }
  // The accepted ends of the font range are 1 and 200; the cases above refuse "0" and "201".
  // Values on the edge must not log anything.
  test::LogCapture quiet;
  EXPECT_EQ(readOne(R"({"MsgFontSize": "200", "NpcTitleFontSize": "1"})").MsgFontSize, 200);
  EXPECT_TRUE(quiet.errors().empty());
}

// These faults change what a step does or where it points, so the reader returns an error and does
// not fall back to a default.
TEST(GuideStepCell, AStructuralFaultIsRefusedWithItsField) {
  struct Case {
    const char* step;
    const char* fault;
  };
  // The expected field names carry their quotes, so "Msg" cannot be satisfied by a message about
  // "MsgType". Numbers given as strings, and fractions where a flag belongs, count as faults too.
  const Case cases[] = {
      {R"([])", "step"},
      {R"({"Speech": "hi"})", "unknown field \"Speech\""},
      {R"({"MsgType": 2})", "\"MsgType\""},
      {R"({"Force": "1"})", "\"Force\""},
      {R"({"PassTouch": 0.5})", "\"PassTouch\""},
      {R"({"CBNodeID": 5})", "\"CBNodeID\""},
      {R"({"CBNodeID": {"x": 1}})", "\"CBNodeID\""},
      {R"({"CBNodeID": {"x": 1, "y": 1e9}})", "\"CBNodeID\""},
      {R"({"DelayTime": -1})", "\"DelayTime\""},
      {R"({"DelayTime": "1"})", "\"DelayTime\""},
      {R"({"DelayTime": {"MID": 0, "Time": 1}})", "\"DelayTime.MID\""},
      {R"({"DelayTime": {"MID": 1102, "Time": -1}})", "\"DelayTime.Time\""},
      {R"({"DelayTime": {"MID": 1102, "Wait": 1}})", "unknown field \"Wait\""},
      {R"({"PosArm": "../tab_4"})", "\"PosArm\""},
      {R"({"PosArmFlipY": 5})", "\"PosArmFlipY\""},
      {R"({"NodePosFix": {"x": 1, "y": "2"}})", "\"NodePosFix\""},
      {R"({"NPCID": -1})", "\"NPCID\""},
      {R"({"NPCID": 1000})", "\"NPCID\""},
      {R"({"NpcScale": 0})", "\"NpcScale\""},
      {R"({"NpcFlipX": 1})", "\"NpcFlipX\""},
      {R"({"Msg": 7})", "\"Msg\""},
      {R"({"LastFace": "1a"})", "\"LastFace\""},
      {R"({"LastFace": "1234"})", "\"LastFace\""},
  };
  for (const Case& c : cases) {
    std::string err;
    readOne(c.step, &err);
    EXPECT_NE(err.find(c.fault), std::string::npos) << c.step << " gave: " << err;
    // Positions in messages count from one, so the only step of the list is steps[1], not
    // steps[0].
    EXPECT_NE(err.find("steps[1]"), std::string::npos) << err;
  }
  std::string err;
  // The limit is inclusive: one byte more is refused, while the exact length two lines further
  // down is accepted. The letter 'a' takes one byte, so characters and bytes agree here.
  readOne(json{{"Msg", std::string(kMaxGuideTextBytes + 1, 'a')}}.dump(), &err);
  EXPECT_NE(err.find("\"Msg\""), std::string::npos);
  readOne(json{{"Msg", std::string(kMaxGuideTextBytes, 'a')}}.dump(), &err);
  EXPECT_EQ(err, "");
}

TEST(GuideStepCell, ListsAreBoundedAndGroupsCarryTheirEvent) {
  std::vector<GuideStep> steps;
  json many = json::array();
  // The <= pushes one step more than the limit, which is 65 for the 64 named in the message. Empty
  // objects are valid steps, so the count is the only fault.
  for (std::size_t i = 0; i <= kMaxGuideSteps; ++i) many.push_back(json::object());
  EXPECT_NE(readGuideSteps(many, steps).find("at most 64"), std::string::npos);
  // Dropping one element brings the list to exactly the limit, which must load in full.
  many.erase(many.begin());
  EXPECT_EQ(readGuideSteps(many, steps), "");
  EXPECT_EQ(steps.size(), kMaxGuideSteps);
  EXPECT_NE(readGuideSteps(json::object(), steps), "");

  // One object is reused for the reads below, which also shows that a new read replaces the old
  // content: the plain list read later must leave groups empty.
  GuideInnerList inner;
  // An inner list has two forms, event groups or plain steps, and only the matching member gets
  // filled. The second group has neither parameters nor steps, and both may be left out.
  ASSERT_EQ(readGuideInnerList(json::parse(R"([{"BEvent": 7, "BEventParams": {"p1": 1, "p2": 456, "p3": 250},
      "steps": [{"Msg": "here"}]}, {"BEvent": 3}])"),
                               inner),
            "");
  ASSERT_EQ(inner.groups.size(), 2u);
  EXPECT_TRUE(inner.steps.empty());
  EXPECT_EQ(inner.groups[0].BEventParams, (GuideEventParams{1, 456, 250}));
  EXPECT_EQ(inner.groups[0].steps.size(), 1u);
  EXPECT_TRUE(inner.groups[1].steps.empty());
  ASSERT_EQ(readGuideInnerList(json::parse(R"([{"Msg": "a"}, {}])"), inner), "");
  EXPECT_EQ(inner.steps.size(), 2u);
  EXPECT_TRUE(inner.groups.empty());
  // An empty array belongs to neither form and is accepted.
  ASSERT_EQ(readGuideInnerList(json::array(), inner), "");

  struct Case {
    const char* list;
    const char* fault;
  };
  // A list may not mix the two forms, and a group takes no step fields of its own. Faults inside a
  // group carry both positions, counted from one: a bad first step of the first group is
  // "group[1].steps[1]".
  const Case cases[] = {
      {R"([{"steps": []}])", "without \"BEvent\""},
      {R"([{"BEvent": 0}])", "\"BEvent\""},
      {R"([{"BEvent": 9}])", "\"BEvent\""},
      {R"([{"BEvent": 6, "BEventParams": {"p1": 1.5}}])", "\"BEventParams.p1\""},
      {R"([{"BEvent": 6, "BEventParams": {"p4": 1}}])", "unknown field \"p4\""},
      {R"([{"BEvent": 6, "steps": [{"MsgType": 3}]}])", "group[1].steps[1]"},
      {R"([{"BEvent": 6, "Msg": "x"}])", "unknown field \"Msg\""},
      {R"([{"BEvent": 6}, {"Msg": "x"}])", "no group"},
      {R"({"BEvent": 6})", "InnerGuideLst"},
  };
  for (const Case& c : cases) {
    const std::string err = readGuideInnerList(json::parse(c.list), inner);
    EXPECT_NE(err.find(c.fault), std::string::npos) << c.list << " gave: " << err;
  }
  json groups = json::array();
  // One group more than the limit, 33 for the 32 in the message. A group with only BEvent 3 was
  // accepted above, so nothing but the number of groups is at fault.
  for (std::size_t i = 0; i <= kMaxGuideGroups; ++i) groups.push_back({{"BEvent", 3}});
  EXPECT_NE(readGuideInnerList(groups, inner).find("at most 32"), std::string::npos);
}

// ---- the table's refusals, on a table of one function and one battle guide ----

json messageStep(const char* text) { return json{{"MsgType", 0}, {"Msg", text}}; }
// Takes any JSON value as the target, so a node name and an x and y point can both be passed.
json targetStep(json node) { return json{{"MsgType", 1}, {"CBNodeID", std::move(node)}}; }

// The smallest function guide that loads. Its last four cells are the out list and the inner list,
// each in Chinese and then in English; the language pairs match in length and targets and differ
// only in text.
json functionRow() {
  return json::array({1, "gear", 6, 0, 0, "UIHeroPanelController", 1, 0, 0, 0, 0, json{{"id", 0}, {"sid", 0}},
                      json::array({messageStep("你好"), targetStep("Fendohero")}),
                      json::array({messageStep("hello"), targetStep("Fendohero")}),
                      json::array({targetStep("HeroBase_1")}), json::array({targetStep("HeroBase_1")})});
}

// The smallest battle guide that loads. Unlike the function row it names a stage, leaves the out
// lists empty and keeps event groups, not steps, in the inner cells. The same group serves both
// languages, so they agree.
json battleRow() {
  const json group = {
      {"BEvent", 6}, {"BEventParams", {{"p1", 8}}}, {"steps", json::array({targetStep("BattleHeroHead_1")})}};
  return json::array({10101, "battle", 3, 0, 0, "", 8, 1000, 0, 1000, 1, json{{"id", 1}, {"sid", 0}}, json::array(),
                      json::array(), json::array({group}), json::array({group})});
}

// Column places of a row.
enum Col {
  // The order must follow the cells of functionRow and battleRow, since these values index the row
  // arrays directly. kOver, for example, is 6, where the function row holds 1 and the battle row
  // 8. A new column has to be added in all three places.
  kID,
  kTitle,
  kBuild,
  kCond,
  kPre,
  kTab,
  kOver,
  kMyMP,
  kEnemyMP,
  kBossMP,
  kToCity,
  kIns,
  kOut,
  kOutEn,
  kIn,
  kInEn
};

// Starts from the shipped document and replaces only its rows, so whatever else the document holds
// stays as shipped and a fault can be traced to the rows given.
json tableWith(const std::vector<json>& rows) {
  json doc = staged_tables::shippedDoc("guideprop");
  doc["rows"] = rows;
  return doc;
}

// Joins the load errors, one to a line. An empty result means the table was accepted, which the
// last check of the next but one test relies on.
std::string loadFaults(const json& doc) {
  std::string out;
  for (const LoadError& e : GuideProp::load(doc.dump(), "res/props/guideprop.json").errors) out += e.describe() + "\n";
  return out;
}

// Proves that the two base rows load cleanly. The refusal cases below start from the same rows, so
// their faults come from the edits.
TEST(GuideScriptTable, ASmallTableLoadsAndPicksItsLanguage) {
  auto loaded = GuideProp::load(tableWith({functionRow(), battleRow()}).dump(), "guideprop.json");
  ASSERT_TRUE(loaded.ok()) << loaded.errors.front().describe();
  const GuideProp& t = *loaded.table;
  ASSERT_TRUE(t.getProp(1));
  EXPECT_FALSE(t.getProp(2));
  EXPECT_FALSE(t.getProp(1)->isBattle());
  // The flag chooses the language: false gives the Chinese list, true the English one.
  EXPECT_EQ(t.getProp(1)->outList(false)[0].Msg, "你好");
  EXPECT_EQ(t.getProp(1)->outList(true)[0].Msg, "hello");
  EXPECT_EQ(t.getProp(1)->innerList(true).size(), 1u);
  // The two kinds of guide are exclusive: a function guide has inner steps and no event groups,
  // and the battle guide below has it the other way round.
  EXPECT_TRUE(t.getProp(1)->eventGroups(true).empty());
  const GuideRow* b = t.getProp(10101);
  ASSERT_TRUE(b);
  EXPECT_TRUE(b->isBattle());
  EXPECT_EQ(b->InsID, (GuideInsKey{1, 0}));
  EXPECT_TRUE(b->innerList(false).empty());
  ASSERT_EQ(b->eventGroups(false).size(), 1u);
  EXPECT_EQ(b->eventGroups(false)[0].BEventParams.p1, 8);
}

TEST(GuideScriptTable, EachRuleRefusesItsRow) {
  // One edit that breaks one rule, with a piece of the message it must cause. Rows pushed to extra
  // are placed after the function and battle rows.
  struct Case {
    const char* name;
    std::function<void(json& fn, json& battle, std::vector<json>& extra)> edit;
    const char* fault;
  };
  // Edits aimed at another rule than language agreement are written to both language lists, as
  // with kOut and kOutEn for the unknown target. The cases on English lists change one side on
  // purpose.
  const Case cases[] = {
      {"id 10000", [](json& fn, json&, auto&) { fn[kID] = 10000; }, "is not a guide id"},
      {"id 65535", [](json&, json& b, auto&) { b[kID] = 65535; }, "is not a guide id"},
      {"a key that is no number", [](json& fn, json&, auto&) { fn[kID] = "1"; }, "column ID"},
      {"rows out of order",
       [](json&, json&, auto& extra) {
         extra.push_back(functionRow());
         // The row lands behind the battle guide, so the ids run 1, 10101, 2 and the order is
         // broken although no id is repeated.
         extra.back()[kID] = 2;
       },
       "ascending id order"},
      {"a condition past 13", [](json& fn, json&, auto&) { fn[kCond] = 14; }, "column CondID"},
      {"a prerequisite without a row", [](json& fn, json&, auto&) { fn[kPre] = 7; }, "column PreGuideID"},
      {"a prerequisite of itself", [](json& fn, json&, auto&) { fn[kPre] = 1; }, "column PreGuideID"},
      {"an unknown screen", [](json& fn, json&, auto&) { fn[kTab] = "UIHeroPanel"; }, "column InnerTab"},
      {"an unknown target",
       [](json& fn, json&, auto&) { fn[kOut][1]["CBNodeID"] = fn[kOutEn][1]["CBNodeID"] = "Fendohere"; },
       "\"Fendohere\" is no guide node name"},
      {"a point off the design space",
       [](json& fn, json&, auto&) {
         // One unit past the right edge, 1137 against a width of 1136; the y of 10 is inside.
         fn[kIn][0]["CBNodeID"] = fn[kInEn][0]["CBNodeID"] = json{{"x", 1137}, {"y", 10}};
       },
       "outside the 1136 by 640"},
      {"an NPC without a title", [](json& fn, json&, auto&) { fn[kOut][0]["NPCID"] = fn[kOutEn][0]["NPCID"] = 17; },
       "NPC 17 has no title"},
      {"an English list one step short", [](json& fn, json&, auto&) { fn[kOutEn].erase(1); }, "column OutGuideLst_EN"},
      {"an English step that is forced otherwise", [](json& fn, json&, auto&) { fn[kInEn][0]["Force"] = 1; },
       "column InnerGuideLst_EN"},
      {"an English group of another time", [](json&, json& b, auto&) { b[kInEn][0]["BEventParams"]["p1"] = 9; },
       "another event"},
      {"a unit event without its unit",
       [](json&, json& b, auto&) {
         b[kIn][0]["BEvent"] = b[kInEn][0]["BEvent"] = 5;
         // Units are numbered from one, so a p1 of 0 names no unit.
         b[kIn][0]["BEventParams"] = b[kInEn][0]["BEventParams"] = json{{"p1", 0}};
       },
       "the unit's number"},
      {"a point off the field",
       [](json&, json& b, auto&) {
         b[kIn][0]["BEvent"] = b[kInEn][0]["BEvent"] = 7;
         // p2 is the x on the battle field: 1141 is one past its width of 1140, while 10 lies
         // within its height of 300.
         b[kIn][0]["BEventParams"] = b[kInEn][0]["BEventParams"] = json{{"p1", 1}, {"p2", 1141}, {"p3", 10}};
       },
       "1140 by 300"},
      {"an end event with parameters", [](json&, json& b, auto&) { b[kIn][0]["BEvent"] = b[kInEn][0]["BEvent"] = 3; },
       "no parameters"},
      {"a battle guide done at an event that ends nothing", [](json&, json& b, auto&) { b[kOver] = 5; },
       "column GuideOverEvent"},
      {"a battle guide without a stage", [](json&, json& b, auto&) { b[kIns] = json::object(); }, "column InsID"},
      {"a battle guide with steps",
       [](json& fn, json& b, auto&) {
         b[kIn] = fn[kIn];
         b[kInEn] = fn[kInEn];
       },
       "found steps"},
      {"a battle guide with a screen", [](json&, json& b, auto&) { b[kTab] = "UIBag"; }, "column InnerTab"},
      {"a battle guide past full MP", [](json&, json& b, auto&) { b[kMyMP] = 1001; }, "column InitMyMP"},
      {"two guides of one stage",
       [](json&, json&, auto& extra) {
         extra.push_back(battleRow());
         // 10102 keeps the ids ascending, so the only clash is the stage (1, 0), which both battle
         // rows name.
         extra.back()[kID] = 10102;
       },
       "already has guide 10101"},
      {"a function guide with groups",
       [](json& fn, json& b, auto&) {
         fn[kIn] = b[kIn];
         fn[kInEn] = b[kInEn];
       },
       "found event groups"},
      {"a function guide with a stage", [](json& fn, json&, auto&) { fn[kIns]["id"] = 1; }, "column InsID"},
      {"a function guide that returns to the city", [](json& fn, json&, auto&) { fn[kToCity] = 1; }, "column ToCity"},
      {"a recording step past the list", [](json& fn, json&, auto&) { fn[kOver] = 2; }, "column GuideOverEvent"},
  };
  for (const Case& c : cases) {
    // Both rows are built anew for each case, so an edit cannot leak into the next one.
    json fn = functionRow(), b = battleRow();
    std::vector<json> extra;
    c.edit(fn, b, extra);
    std::vector<json> rows = {fn, b};
    rows.insert(rows.end(), extra.begin(), extra.end());
    const std::string faults = loadFaults(tableWith(rows));
    // Looks for the message among the faults found and does not demand that it be the only one,
    // since one edit may break further rules.
    EXPECT_NE(faults.find(c.fault), std::string::npos) << c.name << " gave:\n" << faults;
  }
  // Texts and their layout may differ between the languages.
  json fn = functionRow();
  // Only the English step gets a box and a font size, and the table must still load; a Force that
  // differs on one side was refused above.
  fn[kOutEn][0]["MsgSize"] = {{"width", 700}, {"height", 90}};
  fn[kOutEn][0]["MsgFontSize"] = "22";
  fn[kOut][0]["CBNodeID"] = fn[kOutEn][0]["CBNodeID"] = json{{"x", 1136}, {"y", 640}};
  EXPECT_EQ(loadFaults(tableWith({fn, battleRow()})), "");
}

TEST(GuideScriptTable, EveryGuideNamesAFeatureAndEveryBattleGuideAStage) {
  json doc = staged_tables::shippedDoc("guideprop");
  // The unedited document has to pass first, otherwise the faults found further down could not be
  // put down to the two edits.
  ASSERT_EQ(staged_tables::stagedFaults("guideprop", doc), "");
  staged_tables::rowOf(doc, 1)[kBuild] = 999;
  // The stage id 1 exists, but not with sid 99, so both parts of the key have to be looked up.
  staged_tables::rowOf(doc, 10101)[kIns] = {{"id", 1}, {"sid", 99}};
  const std::string faults = staged_tables::stagedFaults("guideprop", doc);
  EXPECT_NE(faults.find("(ID 1), column BuildID"), std::string::npos) << faults;
  EXPECT_NE(faults.find("(ID 10101), column InsID"), std::string::npos) << faults;
}

// ---- the shipped script ----

TEST(GuideScriptTable, TheHeroGearGuideLeadsFromTheCityIntoTheRoster) {
  const GuideRow* g = guideprop().getProp(1);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->BuildID, 6);
  // The gear guide waits for the battle guide 10101, which is why the level-one walk below starts
  // with that guide already done.
  EXPECT_EQ(g->PreGuideID, 10101);
  EXPECT_EQ(g->InnerTab, "UIHeroPanelController");
  EXPECT_EQ(g->GuideOverEvent, 3);
  for (bool en : {false, true}) {
    const auto& out = g->outList(en);
    // Asserted, not just expected, because the lines below index up to out[4]: four messages
    // followed by one target.
    ASSERT_EQ(out.size(), 5u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_FALSE(out[i].isTarget());
      EXPECT_EQ(out[i].NpcScale, 1.4);
      EXPECT_EQ(out[i].MsgSize, (GuidePoint{960, 150}));
    }
    EXPECT_EQ(*out[4].nodeName(), "Fendohero");
    EXPECT_EQ(out[4].PosArmFlipY, 2);
    EXPECT_EQ(out[4].NpcTitleFontSize, 1);
    EXPECT_EQ(out[4].Msg.front(), '#');
    // For a function guide GuideOverEvent is a place in the inner list, so a value of 3 needs at
    // least three steps there.
    EXPECT_GE(g->innerList(en).size(), 3u);
  }
}

// The first battle's groups fire on what stage (1, 0) really holds: hero 1
// alone (own unit 1) against its line-up and its boss wave.
TEST(GuideScriptTable, TheFirstBattleScriptsRealUnitsOfItsStage) {
  const GuideRow* g = guideprop().getProp(10101);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->InsID, (GuideInsKey{1, 0}));
  EXPECT_EQ(g->ToCity, 1);
  EXPECT_EQ(g->GuideOverEvent, 8);
  const InstanceRow* stage = instanceprop().getProp(1, 0);
  ASSERT_TRUE(stage && stage->MonsterCfg);
  // Enemy numbers run through the line-up first and then through the timed wave, so their sum is
  // the highest number an event may name.
  const std::size_t enemies = stage->MonsterCfg->fmt.size() + stage->MonsterCfg->timing.size();
  std::set<int> events;
  // Only the Chinese groups are walked; a table whose English groups name another event does not
  // load.
  for (const GuideEventGroup& grp : g->eventGroups(false)) {
    events.insert(grp.BEvent);
    if (grp.BEvent == 1 || grp.BEvent == 5) {
      EXPECT_GE(grp.BEventParams.p1, 1);
      EXPECT_LE(static_cast<std::size_t>(grp.BEventParams.p1), enemies);
    }
    if (grp.BEvent == 5) {
      // The enemy that winds up is the boss, whose MP the guide fills.
      const auto& timing = stage->MonsterCfg->timing;
      // Turns the one-based enemy number into a place in the timed wave. With five in the line-up,
      // number 6 gives 6 - 1 - 5 = 0, the first timed enemy. A line-up number such as 3 wraps
      // round to a huge unsigned value, so the check below stops the test before timing is
      // indexed.
      const std::size_t at = static_cast<std::size_t>(grp.BEventParams.p1 - 1) - stage->MonsterCfg->fmt.size();
      ASSERT_LT(at, timing.size());
      EXPECT_TRUE(timing[at].Boss);
      EXPECT_EQ(g->InitBossMP, 1000);
    }
    if (grp.BEvent == 7) {
      EXPECT_EQ(grp.BEventParams.p1, 1);
    }
    for (const GuideStep& s : grp.steps) {
      if (s.nodeName() && s.nodeName()->starts_with("BattleHeroHead_")) {
        // A guide that points at a hero's head in battle must start its own side at 1000 MP.
        EXPECT_EQ(g->InitMyMP, 1000);
      }
    }
  }
  // The exact set also makes sure the conditional checks above were reached; without it, a script
  // that had lost its event 5 group would pass unnoticed.
  EXPECT_EQ(events, (std::set<int>{1, 3, 5, 6, 7, 8}));
}

// At level 1 the city walks its features by EqualLvlIdx; with each guide
// done the next one is offered, in the order the story tells.
TEST(GuideScriptTable, AtLevelOneTheGuidesFollowOneAnother) {
  // Holds pointers, so sorting reorders this list and leaves the table's own rows alone.
  std::vector<const BuildOpenRow*> builds;
  for (const BuildOpenRow& b : buildopenprop().rows())
    if (b.OpenLevel == 1) builds.push_back(&b);
  std::sort(builds.begin(), builds.end(), [](auto* a, auto* b) { return a->EqualLvlIdx < b->EqualLvlIdx; });
  std::set<int> done = {10101};
  // Captures done by reference, so each insert in the loop below changes the next answer. It
  // returns the first open guide of the first feature that has one: not a battle guide, not done,
  // with out steps, without a condition and with its prerequisite met.
  auto next = [&]() {
    for (const BuildOpenRow* b : builds)
      for (const GuideRow& g : guideprop().rows())
        if (!g.isBattle() && g.BuildID == b->BuildID && !done.count(g.ID) && !g.outList(false).empty() &&
            g.CondID == 0 && (g.PreGuideID == 0 || done.count(g.PreGuideID)))
          return g.ID;
    // Zero means that no guide is left to offer; the last check uses it to show that nothing
    // follows guide 4.
    return 0;
  };
  for (int expected : {1, 2, 3, 4}) {
    EXPECT_EQ(next(), expected);
    done.insert(expected);
  }
  EXPECT_EQ(next(), 0);
}

TEST(GuideScriptTable, TheShippedTargetsAreScreenNames) {
  std::size_t targets = 0;
  for (const GuideRow& g : guideprop().rows())
    for (bool en : {false, true}) {
      // Gathers the steps from all three places, whichever kind the guide is, as the lists it does
      // not use are empty. The pointers refer to steps inside the table, so these getters must go
      // on returning references.
      std::vector<const GuideStep*> steps;
      for (const auto& s : g.outList(en)) steps.push_back(&s);
      for (const auto& s : g.innerList(en)) steps.push_back(&s);
      for (const auto& grp : g.eventGroups(en))
        for (const auto& s : grp.steps) steps.push_back(&s);
      for (const GuideStep* s : steps) {
        // A step must show something: a text, an NPC or a face.
        EXPECT_FALSE(s->Msg.empty() && s->NPCID == 0 && s->LastFace.empty()) << g.ID;
        if (!s->isTarget()) continue;
        ++targets;
        // The order matters: the node name is dereferenced only when the target is not a point.
        EXPECT_TRUE(s->position() || isGuideNodeName(*s->nodeName())) << g.ID;
      }
    }
  // Guards against an empty pass, since the loop would check nothing if no step were a target.
  EXPECT_GT(targets, 0u);
}

// Names must match exactly, including case and a trailing space. Numbers have no leading zeros and
// start at 1, except the second one of an instance name, which may be 0: instance_1_0 is a name
// and instance_0_0 is not. Some families have an upper end, such as EquipSlot, where 6 is accepted
// and 7 refused.
TEST(GuideNodeNames, FixedNamesAndNumberedFamilies) {
  for (const char* name : {"Fendohero", "instance_fight_btn", "task_receive", "instance_1_0", "instance_12_3",
                           "HeroBase_1", "HeroBase_25", "HeroBase_canInlay", "BattleHeroHead_5", "BattleMyArm_1",
                           "BattleEnemyArm_12", "EquipSlot_1", "EquipSlot_6", "skillUpBtn_4", "lineupSelHeroPos_2",
                           "Escort_Button_lineup", "Escort_Button_sel_start", "Escort_Button_sel_return"})
    EXPECT_TRUE(isGuideNodeName(name)) << name;
  for (const char* name : {"",
                           "fendohero",
                           "instance_",
                           "instance_1",
                           "instance_0_0",
                           "instance_01_0",
                           "instance_1_-1",
                           "instance_1_01",
                           "instance_1_0_0",
                           "HeroBase_",
                           "HeroBase_0",
                           "HeroBase_x",
                           "BattleMyArm_007",
                           "EquipSlot_0",
                           "EquipSlot_7",
                           "skillUpBtn_5",
                           "lineupSelHeroPos_3",
                           "Escort_",
                           "Escort_Button_x",
                           "task_receive "})
    EXPECT_FALSE(isGuideNodeName(name)) << name;
}

}  // namespace
}  // namespace orv::app::props::guide_script_test
