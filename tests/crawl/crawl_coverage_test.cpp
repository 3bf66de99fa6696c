// The router's coverage over the runs of one commit: an entry counts as
// reached when its screen stood in a state of any run (whether the router or
// a battle opened it), and the summary says what is known of the others.
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "crawl/Coverage.h"
#include "crawl/CrawlRun.h"
#include "crawl/Report.h"
#include "crawl/Summary.h"
#include "crawl/TimedDoors.h"
#include "platform/FileSystem.h"
#include "support/TempDir.h"

namespace orv::crawl::test {
namespace {

TEST(CrawlCoverage, AnEntryIsShownByTheScreenOfItsNameOnAnyLayer) {
  ScreenState afterBattle;
  afterBattle.scene = "BattleScene";
  afterBattle.screens = {"uiBattle"};
  afterBattle.withIt = {{"uiDpsResult"}};
  EXPECT_EQ(screenOfEntry("dpsResult"), "uiDpsResult");
  EXPECT_TRUE(entryShownIn("dpsResult", afterBattle));
  EXPECT_TRUE(entryShownIn("battle", afterBattle));
  // A prefix of a screen's name is not that screen, and no entry has no name.
  EXPECT_FALSE(entryShownIn("dps", afterBattle));
  EXPECT_FALSE(entryShownIn("", afterBattle));
}

TEST(CrawlCoverage, TheSummaryCountsAnEntryReachedInOneRunAndGivesTheKnownReasonsOfTheRest) {
  orv::test::TempDir dir;
  auto run = [&](const std::string& name, std::set<std::string> reached) {
    CrawlReport r;
    r.account = name;
    r.language = "en";
    r.routerEntries = {"mail", "worldBoss", "sky", "mystery"};
    r.entriesReached = std::move(reached);
    const std::string file = dir.file(name + ".json");
    EXPECT_TRUE(fs::writeFileAtomic(file, r.toJson()));
    return file;
  };
  std::string text;
  ASSERT_TRUE(summarize({run("veteran", {"mail"}), run("full", {"mail", "worldBoss"})}, text));
  EXPECT_NE(text.find("coverage: 2 of 4"), std::string::npos) << text;
  EXPECT_EQ(text.find("never reached: mail"), std::string::npos) << text;
  EXPECT_EQ(text.find("never reached: worldBoss"), std::string::npos) << text;
  EXPECT_NE(text.find("never reached: sky (the arena hub keeps the sky arena closed"), std::string::npos) << text;
  EXPECT_NE(text.find("never reached: mystery\n"), std::string::npos) << text;
}

TEST(CrawlCoverage, AReportCountsEachRouterEntryOnceAndNoPopUpBeyondTheList) {
  // The router's pop-ups are reached too but stand outside its list of
  // entries; a run that saw them must not report more entries than there are.
  CrawlReport r;
  r.routerEntries = {"mail", "worldBoss", "sky"};
  r.entriesReached = {"mail", "worldBoss", "costDialog", "goodsInfo"};
  EXPECT_EQ(r.routerEntriesReached(), 2u);
  EXPECT_EQ(r.routerEntryCount(), 3u);
  EXPECT_NE(r.toMarkdown().find("2 of 3 router entries reached"), std::string::npos) << r.toMarkdown();
}

TEST(CrawlCoverage, AnEntryTheFullAccountReachesHasNoReasonForNeverBeingReached) {
  // The trial ground's battle line-up opens from the full account's city.
  EXPECT_EQ(whyUnreachable("speInsBattleReady"), std::nullopt);
  EXPECT_NE(whyUnreachable("sky"), std::nullopt);
}

TEST(CrawlCoverage, TheCitysTimedDoorsAreTheWorldBossAndThenTheInvasionByTheClientsOwnTables) {
  // The world boss opens daily for half an hour (21:05 to 21:35) by its
  // table, and his building's touch panel bears the building's name; an
  // invasion stays an hour from its discovery, shown by the city's entry.
  EXPECT_EQ(timedCityDoors(), (std::vector<std::string>{"speinsmid", "mainEvilEntry"}));
}

TEST(CrawlCoverage, TheUsageNamesEveryKindThatFailsARunByDefault) {
  const std::string usage = crawlUsage();
  const size_t gate = usage.find("--gate");
  ASSERT_NE(gate, std::string::npos);
  const std::string line = usage.substr(gate, usage.find('\n', gate) - gate);
  for (ViolationKind k : RunOptions{}.gated) EXPECT_NE(line.find(kindName(k)), std::string::npos) << line;
}

TEST(CrawlCoverage, EachOnOffSwitchOfTheUsageIsALineOfItsOwnSayingItsDefault) {
  // A switch's line that misses its closing runs the next switch onto it,
  // and a reader of --help sees neither default.
  std::istringstream usage(crawlUsage());
  int switches = 0;
  for (std::string line; std::getline(usage, line);) {
    if (line.find(" on|off ") == std::string::npos) continue;
    ++switches;
    EXPECT_EQ(line.find("--", 4), std::string::npos) << line;
    const bool saysDefault = line.ends_with("(default on)") || line.ends_with("(default off)");
    EXPECT_TRUE(saysDefault) << line;
  }
  EXPECT_GE(switches, 9);
}

}  // namespace
}  // namespace orv::crawl::test
