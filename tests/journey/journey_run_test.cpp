// A short journey against the development server program: a new player
// made by the quick registration plays the tutorial's first battle, claims
// the mail and the tasks, and stops where it may fight no stage; a reply
// the client refuses, planted in the world, is reported as the journey's
// out-of-range fault, and the report, its pictures and its contact sheet
// are written.
#include <gtest/gtest.h>

#include "journey/Journey.h"
#include "platform/FileSystem.h"
#include "support/TempDir.h"
#include "support/CheckoutPaths.h"

namespace orv::journey::test {
namespace {

TEST(JourneyRun, AShortJourneyNotesTheFirstStageAndReportsAPlantedRefusal) {
  orv::test::TempDir dir;
  JourneyOptions o;
  o.language = "en";
  o.outDir = dir.path() + "/journey";
  o.serverProgram = orv::test::devserverProgram();
  o.fixtures = orv::test::devserverFixturesDir();
  o.maxStages = 0;
  o.restartsAfterStages = {};
  bool planted = false;
  o.plant = [&planted](WorldLink& world, const std::string& account) {
    std::string error;
    // A task change with a count below zero, which the client refuses.
    auto answer = world.command("push", {account, "msgid_P_TASK_CHANGE_NTF", R"({"TaskNum": -1, "TaskInfo": []})"},
                                error);
    planted = answer && (*answer)["ok"] == true;
  };
  JourneyReport report;
  EXPECT_EQ(runJourney(o, report), 1);
  EXPECT_TRUE(planted);

  // The tutorial's battle is the first stage; the player card and the
  // world's record agree on where it left the team.
  ASSERT_FALSE(report.stages.empty());
  EXPECT_EQ(report.stages[0].stage, "1-0");
  EXPECT_TRUE(report.stages[0].won);
  ASSERT_TRUE(report.stages[0].world.has_value());
  EXPECT_EQ(report.stages[0].client, *report.stages[0].world);

  bool refused = false;
  for (const auto& f : report.faults)
    if (f.kind == FaultKind::OutOfRange && f.detail.find("task change: TaskNum out of range") != std::string::npos)
      refused = !f.screenshot.empty();
  EXPECT_TRUE(refused) << report.toMarkdown();
  // It stopped where it was told to, and says so.
  EXPECT_FALSE(report.finished);
  EXPECT_EQ(report.stopReason, "the arena did not open within 0 stages");

  const auto md = fs::readFile(o.outDir + "/report.md");
  ASSERT_TRUE(md.has_value());
  EXPECT_NE(md->find("| 1 | 1-0 "), std::string::npos) << *md;
  EXPECT_NE(md->find("**out-of-range**"), std::string::npos);
  EXPECT_TRUE(fs::readFile(o.outDir + "/report.json").has_value());
  EXPECT_TRUE(fs::readFile(o.outDir + "/contact.png").has_value());
}

}  // namespace
}  // namespace orv::journey::test
