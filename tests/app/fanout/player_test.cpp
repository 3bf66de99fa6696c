// The player record: its setters' events, the level cap, the VIP level,
// the nickname and role report, the skill-point countdown and the VIP gate.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/common/ZARConfig.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/PlayerEvents.h"
#include "support/ModelsFixture.h"
#include "app/models/ModM.h"
#include "app/models/Player.h"
#include "app/models/cost/CostM.h"
#include "support/LogCapture.h"

namespace orv::app::models_test {
namespace {

// Calls the setters of the shared Player, or hands it whole PlayerIf sections, and compares the
// posted events and the getters with exact expectations. The fixture loads the full section first
// and then collects two kinds of event in posted, which tests clear before the action they look
// at. ReportingChannel, installed through ZARConfig, turns a role report into a line of text, so
// the reports can be compared as strings. Time comes from the fixture's clock, which the countdown
// test moves by hand.
struct ReportingChannel : ChannelPlugin {
  explicit ReportingChannel(std::vector<std::string>& log) : log_(log) {}
  void init4first() override {}
  void submitExtendData(int64_t id, const std::string& nick, int level, int zone, const std::string&,
                        RoleReportKind kind) override {
    // The level after "at" is read from Player during the call, while the earlier one is the
    // argument. "20002 Birch 1 0 2 at 1" is thus id, nickname, reported level, zone, report kind
    // and the level held at that moment.
    log_.push_back(std::to_string(id) + " " + nick + " " + std::to_string(level) + " " + std::to_string(zone) + " " +
                   std::to_string(static_cast<int>(kind)) + " at " + std::to_string(Player->getLvl()));
  }
  std::vector<std::string>& log_;
};

class PlayerRecordTest : public ModelsFixture {
 protected:
  PlayerRecordTest() {
    Player->init(orv::test::testDataJson("entergame_full.json")["PlayerIf"]);
    // Comes after the init, so loading the section leaves nothing in posted.
    record({PLAYER_ADD_ENC, PLAYER_DATA_UPDATE});
  }
  // An installed channel writes into a vector local to its test, so it must not stay in place for
  // the next one.
  ~PlayerRecordTest() override { ZARConfig::install(nullptr); }
};

TEST_F(PlayerRecordTest, CurrencySettersPostTheGainNoticeBeforeTheUpdate) {
  struct Case {
    const char* label;
    std::function<void()> act;
    std::vector<Posted> expected;
  };
  auto enc = [](int kind, int64_t n) { return Posted{"PLAYER_ADD_ENC", {{"ERK_ID", kind}, {"addedNum", n}, {"name", "PLAYER_ADD_ENC"}}}; };
  // A null payload stays null and gets no name, which is the form the hero shard update is
  // expected to have.
  auto upd = [](nlohmann::json payload) {
    if (!payload.is_null()) payload["name"] = "P0";
    return Posted{std::string(PLAYER_DATA_UPDATE), payload};
  };
  // The cases share one player and build on each other: coins go 300, 500, 200, 100, and gold
  // stays at 150 before the deduction takes it to 100. A gain notice needs both the notice switch
  // and a real increase, so a loss or an unchanged amount posts the update alone. The level asked
  // for is 95, but the cap makes it 90.
  const Case cases[] = {
      {"coin 300 -> 500", [] { Player->setCoin(500); }, {enc(ERK_Coin, 200), upd({{"coin", 500}, {"addedNum", 200}})}},
      {"coin 500 -> 200 without notice", [] { Player->setCoin(200, false); },
       {upd({{"coin", 200}, {"addedNum", -300}})}},
      {"coin 200 -> 100, notice on", [] { Player->setCoin(100); }, {upd({{"coin", 100}, {"addedNum", -100}})}},
      {"gold unchanged", [] { Player->setGold(150); }, {upd({{"gold", 150}, {"addedNum", 0}})}},
      {"hero shards 60 -> 70", [] { Player->setHeroChip(70); }, {enc(ERK_HeroChip, 10), upd(nullptr)}},
      {"experience", [] { Player->setExp(40); }, {enc(ERK_Exp, 25), upd({{"exp", 40}})}},
      {"sky coins", [] { Player->setSkyCoin(95, false); }, {upd({{"SkyCoin", 95}, {"addedNum", 5}})}},
      {"a local deduction", [] { Player->addGold(-50); }, {upd({{"gold", 100}, {"addedNum", -50}})}},
      {"the level capped", [] { Player->setLvl(95); }, {upd({{"lvl", 90}})}},
      {"the avatar", [] { Player->setMid(12); }, {upd({{"mid", 12}})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    posted.clear();
    c.act();
    // Compares the whole list, so an extra event or a wrong order fails as well.
    EXPECT_EQ(posted, c.expected);
  }
  EXPECT_EQ(Player->getLvl(), 90);
}

TEST_F(PlayerRecordTest, AnAbsentCurrencyCountsAsNothingHeld) {
  auto section = orv::test::testDataJson("entergame_minimal.json")["PlayerIf"];
  Player->init(section);
  EXPECT_EQ(Player->getUnionMedal(), 0);
  // Unlike the union medals, absent magic stones are reported as nullopt, so a caller can tell
  // them from zero.
  EXPECT_EQ(Player->getMagicStone(), std::nullopt);
  posted.clear();
  Player->setUnionMedal(10);
  ASSERT_GE(posted.size(), 1u);
  // The gain is counted from zero when the field was absent: 10 - 0 = 10.
  EXPECT_EQ(posted[0].payload["addedNum"], 10);
  EXPECT_EQ(Player->getBsoul(), 0);
  EXPECT_EQ(Player->getEncNumByID(ERK_Item), 0);
  EXPECT_EQ(Player->getEncNumByID(ERK_Hero), 0);
  EXPECT_EQ(Player->getEncNumByID(ERK_Coin), 100);
}

TEST_F(PlayerRecordTest, TheVipLevelRefreshesThePurchaseCountersBeforeItsEvent) {
  Player->setVipLvl(3);
  // Starts at a value no counter would have, so a listener that is never called fails the check.
  int refreshedFirst = -1;
  ObjNotificationM->addEventListener(PLAYER_DATA_UPDATE, [&](EventData*) { refreshedFirst = CostM->refrushes(); }, "t");
  const int before = CostM->refrushes();
  posted.clear();
  Player->setVipLvl(5);
  EXPECT_EQ(refreshedFirst, before + 1);
  EXPECT_EQ(posted.back().payload["vipLvl"], 5);
  EXPECT_EQ(posted.back().payload["addedNum"], 2);
  // Setting the level already held still posts its update, now with 0 added; without that post the
  // last event would still show 2.
  Player->setVipLvl(5);
  EXPECT_EQ(posted.back().payload["addedNum"], 0);
}

TEST_F(PlayerRecordTest, TheNicknameAndTheRoleReport) {
  std::vector<std::string> reports;
  // Installed before the init, because loading the section itself sends the entering report, kind
  // 0.
  ZARConfig::install(std::make_unique<ReportingChannel>(reports));
  Player->init(orv::test::testDataJson("entergame_minimal.json")["PlayerIf"]);
  EXPECT_EQ(reports, std::vector<std::string>{"20002 Birch 1 0 0 at 1"});  // entering the game
  reports.clear();
  posted.clear();
  // An empty name is not taken: the old one is returned and no event is posted. The role report
  // still goes out, with kind 2.
  EXPECT_EQ(Player->setNewNickname(""), "Birch");
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(reports, std::vector<std::string>{"20002 Birch 1 0 2 at 1"});
  auto noName = orv::test::testDataJson("entergame_minimal.json")["PlayerIf"];
  // With no name held, the next naming counts as the first and is reported with kind 1 instead of
  // 2.
  noName["Nickname"] = "";
  Player->init(noName);
  reports.clear();
  posted.clear();
  EXPECT_EQ(Player->setNewNickname("Cedar"), "Cedar");
  EXPECT_EQ(reports, std::vector<std::string>{"20002 Cedar 1 0 1 at 1"});  // the first naming
  ASSERT_FALSE(posted.empty());
  EXPECT_EQ(posted.back().payload["nickname"], "Cedar");
}

TEST_F(PlayerRecordTest, TheSkillPointsAreFullAfterTheirCountdown) {
  Player->setVipLvl(0);
  Player->setPointByClient(18, 50);
  runtime.clock.advance(30);
  // Below VIP 5 the store holds 20. With 18 points, one is 50 seconds away and one more takes a
  // full 120, so 170 seconds less the 30 that passed leave 140.
  EXPECT_EQ(Player->getSkillLastTime(), (20 - 18 - 1) * 120 + 50 - 30);
  Player->setPointByClient(20, 0);
  // The same formula on a full store gives (20 - 20 - 1) * 120 + 0, so a negative result means
  // that nothing is left to wait for.
  EXPECT_EQ(Player->getSkillLastTime(), -120);
  // From VIP 5 the store holds 60.
  Player->setVipLvl(5);
  Player->setPointByClient(20, 10);
  EXPECT_EQ(Player->getSkillLastTime(), 39 * 120 + 10);
  // With 59 of 60 only the running countdown of 7 seconds remains.
  Player->setSKillPoint({{"SkillPIf", {{"CurSkillP", 59}, {"RefrCD", 7}}}});
  EXPECT_EQ(Player->getSkillLastTime(), 7);
}

TEST_F(PlayerRecordTest, TheVipGateReadsTheFunctionTable) {
  orv::test::LogCapture logs;
  // No function id at all is a quiet no, whereas an id missing from the table, 99 below, is also
  // logged.
  EXPECT_FALSE(Player->ckOpenFunc(std::nullopt));
  EXPECT_TRUE(logs.lines().empty());
  Player->setVipLvl(4);
  EXPECT_FALSE(Player->ckOpenFunc(EVF_SkillPTo20));
  Player->setVipLvl(5);
  EXPECT_TRUE(Player->ckOpenFunc(EVF_SkillPTo20));
  EXPECT_FALSE(Player->ckOpenFunc(99));
  EXPECT_TRUE(logs.contains("ckOpenFunc funcID 99 not cfg"));
}

TEST_F(PlayerRecordTest, BeforeAnyRecordTheGettersAnswerTheirDefaults) {
  ModM->clear();
  EXPECT_EQ(Player->getID(), 0);
  EXPECT_EQ(Player->getNickname(), "");
  // A missing level reads as 1, not 0.
  EXPECT_EQ(Player->getLvl(), 1);
  EXPECT_EQ(Player->getVipLvl(), 0);
  EXPECT_EQ(Player->getExp(), 0);
  Player->setAlCoin(5);  // does nothing at all
  EXPECT_EQ(Player->getData(), nullptr);
}

TEST_F(PlayerRecordTest, UnreadableFieldsOfTheSectionStayAbsentWithOneLine) {
  auto section = orv::test::testDataJson("entergame_full.json")["PlayerIf"];
  section["Coin"] = "300";
  section["Gold"] = 1e300;
  section["VitIf"]["CurVit"] = -5;
  section["Lvl"] = 3.5;
  orv::test::LogCapture logs;
  Player->init(section);
  size_t lines = 0;
  // Four fields are spoiled, yet the section gets a single log line, so matching lines are counted
  // and not just looked for.
  for (auto& l : logs.errors()) lines += l.find("player section PlayerIf") != std::string::npos;
  EXPECT_EQ(lines, 1u);
  EXPECT_EQ(Player->getData()->coin, std::nullopt);
  EXPECT_EQ(Player->getData()->gold, std::nullopt);
  EXPECT_EQ(Player->getData()->vit, std::nullopt);
  // The fraction is neither rounded nor cut to 3; the level counts as absent and falls back to its
  // default.
  EXPECT_EQ(Player->getLvl(), 1);
  EXPECT_EQ(Player->getID(), 10001);
}

}  // namespace
}  // namespace orv::app::models_test
