// The journey's own rules, each fault planted in what the journey reads (the
// world's record and the client's levels, a restart's before and after, the
// task screen's rows, the client's log, a guide's step) and each reported in
// its report; what is right reports nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/props/commonprop.h"
#include "app/props/heroupgradeprop.h"
#include "journey/Judge.h"

namespace orv::journey::test {
namespace {

using nlohmann::json;

// The world's enter-game record as `ctl state` gives it, cut to the levels.
json record(int level, int64_t exp, std::vector<std::tuple<int, int, int64_t>> heroes = {}) {
  // Starting from an explicit array keeps HeroIf an empty list when no heroes are given; a default
  // json would be null there. Num is taken from the same list, so the two can't disagree.
  json list = json::array();
  for (auto [id, lvl, hexp] : heroes) list.push_back({{"ID", id}, {"Lvl", lvl}, {"Exp", hexp}});
  return {{"PlayerIf", {{"Lvl", level}, {"Exp", exp}}}, {"HeroLst", {{"Num", list.size()}, {"HeroIf", list}}}};
}

// The needs come from the game's own upgrade table, so the boundary cases move with it. Only the
// case that quotes "past the 20 that level 1 needs" ties the test to a fixed value.
int teamNeed(int level) { return app::props::heroupgradeprop().getToNextLvlNeedPlayerExp(level); }
int heroNeed(int level) { return app::props::heroupgradeprop().getToNextLvlNeedHeroExp(level); }

// Keeps the report's order, so back() on the result is the latest new fault of that kind, and
// faults of other kinds never get in.
std::vector<std::string> details(const JourneyReport& r, FaultKind kind) {
  std::vector<std::string> out;
  for (const auto& f : r.faults)
    if (f.kind == kind) out.push_back(f.detail);
  return out;
}

// Matches by substring, so a case needs to state only the telling part of a fault's line. With no
// lines the answer is false, which makes a missing fault fail the expectation.
bool mentions(const std::vector<std::string>& lines, const std::string& part) {
  for (const auto& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

TEST(JourneyLevels, ALevelHeldPastItsNeedIsReportedOnEitherSideAndNothingBelowIt) {
  // Read from the table so that the highest-level case stays at the real cap. There 999999
  // experience is right, because no further level is left to reach.
  const int top = app::props::commonprop().getProp().MaxPlayerLvl;
  struct Case {
    const char* what;
    json world;
    Levels client;
    std::vector<std::string> expected;  // parts of the faults found; none: right
  };
  // With a need of 20 at level 1, a record of 19 is right and one of 20 is already a fault, found
  // once in the world's record and once on the client's card. A hero's cap depends on the team's
  // level: at team level 5 a hero of level 10 may hold 50 more than his need, while at team level
  // 2 a hero of level 1 may not hold even the exact need.
  const Case cases[] = {
      {"one short of the need", record(1, teamNeed(1) - 1), {{1, teamNeed(1) - 1}, {}}, {}},
      {"the need reached exactly, in the world and on the card",
       record(1, teamNeed(1)),
       {{1, teamNeed(1)}, {}},
       {"the world holds team level 1", "the client holds team level 1"}},
      // The issue's own reading: 120 experience on level 1's 20.
      {"far past the need", record(1, 120), {{1, 120}, {}}, {"past the 20 that level 1 needs"}},
      {"the highest level keeps what it gathers", record(top, 999999), {{top, 999999}, {}}, {}},
      {"the card shows another level than the world",
       record(3, 0),
       {{2, 0}, {}},
       {"the client shows team level 2 where the world holds level 3"}},
      {"a hero past his need below his cap",
       record(2, 0, {{1, 1, heroNeed(1)}}),
       {{2, 0}, {{1, {1, heroNeed(1)}}}},
       {"the world holds hero 1 at level 1", "the client holds hero 1 at level 1"}},
      {"a hero one short of his need", record(2, 0, {{1, 1, heroNeed(1) - 1}}), {{2, 0}, {{1, {1, heroNeed(1) - 1}}}}, {}},
      {"a hero held at his cap (the restricted level below the team's tenth)",
       record(5, 0, {{1, 10, heroNeed(10) + 50}}),
       {{5, 0}, {{1, {10, heroNeed(10) + 50}}}},
       {}},
      {"the client shows a hero at another level",
       record(5, 0, {{2, 4, 0}}),
       {{5, 0}, {{2, {3, 0}}}},
       {"the client shows hero 2 at level 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh report and judge for each case, because a repeated fault is counted on its first
    // entry and returns false; a shared pair would let one case hide the next one's fault.
    JourneyReport report;
    Judge judge(report);
    EXPECT_EQ(judge.levels("after stage 1-2", c.world, c.client), !c.expected.empty());
    const auto found = details(report, FaultKind::Level);
    // Checked in both directions: a right case must leave no level fault at all, and a wrong one
    // must leave at least one.
    EXPECT_EQ(found.empty(), c.expected.empty());
    for (const auto& part : c.expected) EXPECT_TRUE(mentions(found, part)) << part;
    EXPECT_EQ(report.toMarkdown().find("**level-stuck** after stage 1-2") != std::string::npos, !c.expected.empty());
  }
}

TEST(JourneyLevels, TheSameFaultAfterTheNextStageIsCountedOnTheFirst) {
  JourneyReport report;
  Judge judge(report);
  EXPECT_TRUE(judge.levels("after stage 1-1", record(1, 40), {{1, 40}, {}}));
  // Both 40 and 60 are past the need of 20. The stage and the experience differ between the calls,
  // yet the fault is the same, so the second call finds nothing new and returns false.
  EXPECT_FALSE(judge.levels("after stage 1-2", record(1, 60), {{1, 60}, {}}));
  ASSERT_EQ(report.count(FaultKind::Level), 2u);  // the world's and the card's
  EXPECT_EQ(report.faults[0].when, "after stage 1-1");
  // Counts the repeats after the first finding, so 1 means the fault was seen twice, while the
  // number of entries stays at two.
  EXPECT_EQ(report.faults[0].again, 1);
  EXPECT_NE(report.toMarkdown().find("found 1 times more"), std::string::npos);
}

// The state before the restart, returned by value: each case below changes a few fields of its own
// copy, and the rest still agrees with this one.
Whereabouts farhills() {
  Whereabouts w;
  w.playerId = 52107;
  w.nickname = "Cedarfrost28";
  w.zoneId = 7;
  w.zoneName = "Farhills";
  w.level = 3;
  w.nextStage = "2-0";
  w.lineUp = "1:1 2:2";
  return w;
}

TEST(JourneyRestart, ARestartThatComesBackElsewhereOrAsSomeoneElseIsReported) {
  struct Case {
    const char* what;
    std::string zoneShown;
    std::optional<Whereabouts> after;
    bool namedAgain;
    std::vector<std::string> expected;
  };
  // Only the zone differs here; the player and the progress stay equal, so the faults expected for
  // this case come from the zone alone.
  Whereabouts otherZone = farhills();
  otherZone.zoneId = 5;
  otherZone.zoneName = "Crescent";
  Whereabouts otherPlayer = farhills();
  otherPlayer.playerId = 52111;
  otherPlayer.nickname = "";
  Whereabouts behind = farhills();
  behind.nextStage = "1-1";
  behind.lineUp = "1:1";
  // The zone offered in the list and the zone the player came back in are judged separately, so
  // one bad restart can give two faults. An empty after means the main city was never reached, and
  // there is nothing to compare with.
  const Case cases[] = {
      {"the same zone, player and progress", "Farhills", farhills(), false, {}},
      {"the zone list offers a zone under maintenance",
       "Crescent",
       otherZone,
       false,
       {"the zone list offers \"Crescent\" where the player last played in \"Farhills\"",
        "came back in zone 5, not 7"}},
      {"a new character in the zone", "Farhills", otherPlayer, true,
       {"asks Cedarfrost28, who has a name, for one again", "came back as player 52111"}},
      {"the progress lost", "Farhills", behind, false, {"next stage is 1-1 after the restart", "line-up is \"1:1\""}},
      {"no way back to the city", "Farhills", std::nullopt, false, {"did not come back to the main city"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JourneyReport report;
    Judge judge(report);
    EXPECT_EQ(judge.restart("the restart after stage 1-2", farhills(), c.zoneShown, c.after, c.namedAgain),
              !c.expected.empty());
    const auto found = details(report, FaultKind::Restart);
    EXPECT_EQ(found.empty(), c.expected.empty());
    for (const auto& part : c.expected) EXPECT_TRUE(mentions(found, part)) << part;
  }
}

TEST(JourneyQuests, ATaskScreenWithNothingOnAnyTabIsReported) {
  JourneyReport report;
  Judge judge(report);
  // Pairs of tab and row count. Four tabs are empty, but the 4 rows on tab 3 are enough for the
  // screen to pass.
  EXPECT_FALSE(judge.quests("the tasks", {{1, 0}, {2, 0}, {3, 4}, {4, 0}, {5, 0}}));
  EXPECT_TRUE(report.faults.empty());
  EXPECT_TRUE(judge.quests("the tasks", {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));
  ASSERT_EQ(report.count(FaultKind::EmptyQuests), 1u);
  EXPECT_EQ(report.faults[0].detail, "the task screen lists no task on any of its 5 tabs");
  EXPECT_NE(report.toMarkdown().find("| empty-quests | 1 |"), std::string::npos);
}

TEST(JourneyLog, ARefusedReplyAndAGuideThatGaveUpAreReportedWhenTheLogIsJudged) {
  JourneyReport report;
  Judge judge(report);
  judge.hear("tower record: LstLyrStat out of range");
  judge.hear("sweep result: InsID out of range");
  judge.hear("traceback error !!! CBNodeID DressButton not reg");
  judge.hear("GuideStepDisplay: target instance_2_1 lies off screen, the guide ends");
  // What the journey says itself, and lines that refuse nothing.
  judge.hear("journey: out-of-range the way in: the client's log says \"x out of range\"");
  judge.hear("guideClose!");
  judge.hear("InsM: stage 1/2 is the next to fight");
  EXPECT_TRUE(report.faults.empty());  // judged when drained, with the step
  // Hearing only gathers lines; draining judges them and stamps each fault with the step given
  // here, as the check of when below shows.
  EXPECT_TRUE(judge.drain("after stage 1-0"));
  const auto ranges = details(report, FaultKind::OutOfRange);
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0], "the client's log says \"tower record: LstLyrStat out of range\"");
  EXPECT_EQ(ranges[1], "the client's log says \"sweep result: InsID out of range\"");
  // The unregistered button and the target off screen make the two; the plain closing line of a
  // guide adds none.
  EXPECT_EQ(details(report, FaultKind::Guide).size(), 2u);
  EXPECT_EQ(report.faults[0].when, "after stage 1-0");
  EXPECT_FALSE(judge.drain("after stage 1-1"));  // nothing heard since
}

TEST(JourneyGuides, AStepAtAStageAlreadyClearedAndAGuideNeverFinishedAreReported) {
  JourneyReport report;
  Judge judge(report);
  EXPECT_FALSE(judge.guideStep("stage 2-0", 2, "instance_2_0", "2-0"));
  // This target names no stage, so there is nothing to hold against the next stage.
  EXPECT_FALSE(judge.guideStep("stage 2-0", 1, "Fendohero", "2-0"));
  EXPECT_TRUE(judge.guideStep("the restart after stage 1-2", 2, "instance_1_1", "2-0"));
  EXPECT_EQ(details(report, FaultKind::Guide).back(), "guide 2 points at stage 1-1, but the next stage is 2-0");
  // The first set holds the guides started, the second those finished. Below, 7 is in the first
  // only and is reported.
  EXPECT_FALSE(judge.guidesAtEnd("at the end", {1, 2, 3}, {1, 2, 3}));
  EXPECT_TRUE(judge.guidesAtEnd("at the end", {1, 2, 7}, {1, 2}));
  EXPECT_EQ(details(report, FaultKind::Guide).back(), "guide 7 started and was never finished");
}

}  // namespace
}  // namespace orv::journey::test
