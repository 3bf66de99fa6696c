// Reward records applied to the player record and the bag, and the squad
// level-up panel with its PLAYER_LEVEL_UP on dismissal.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/common/ZARConfig.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/PlayerEvents.h"
#include "app/common/LangM.h"
#include "support/ModelsFixture.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/ZAR/ZARPlugins.h"
#include "app/uitab/common/PanelStandIns.h"
#include "app/uitab/common/LevelUpPanels.h"
#include "app/uitab/common/UpgradePanel.h"

namespace orv::app::models_test {
namespace {

// Hands reward records to Player and checks where the amounts land, which events follow and how
// the squad level-up panel lives and ends. A record's ID picks the resource and CurValue is the
// new total, not a gain. For experience, Param2 of 0 means the squad and Param3 its new level. A
// higher level is reported to the channel, stored and shown in a panel, and PLAYER_LEVEL_UP
// follows when the player dismisses that panel. LevelChannel notes the level reported beside the
// one the record still holds, which makes the order of those two steps visible.
struct LevelChannel : ChannelPlugin {
  explicit LevelChannel(std::vector<std::string>& log) : log_(log) {}
  void init4first() override {}
  void submitExtendData(int64_t, const std::string&, int level, int, const std::string&, RoleReportKind) override {
    log_.push_back("report " + std::to_string(level) + " while the record holds " + std::to_string(Player->getLvl()));
  }
  std::vector<std::string>& log_;
};

class Rewards : public ModelsFixture {
 protected:
  Rewards() {
    Player->init(orv::test::testDataJson("entergame_full.json")["PlayerIf"]);  // level 5, 300 coins, 50 stamina
    // Four events are collected, so tests that look at one of them filter by name through count()
    // or read the last entry.
    record({PLAYER_ADD_ENC, PLAYER_DATA_UPDATE, PLAYER_LEVEL_UP, SHOW_ADD_GOODS});
  }
  ~Rewards() override { ZARConfig::install(nullptr); }
  // Looks the panel up by type among the scene's direct children. The pointer does not own it and
  // is stale once the panel is dismissed, so tests call this again after each action.
  TeamUpgradePanel* panel() const {
    for (auto& c : scene->getChildren())
      if (auto* p = dynamic_cast<TeamUpgradePanel*>(c.get())) return p;
    return nullptr;
  }
  engine::Node* dim() const { return scene->getChildByName("levelUpDim"); }
  size_t count(std::string_view name) const {
    size_t n = 0;
    // The comparison gives 0 or 1, so the sum is the number of events with that name.
    for (auto& p : posted) n += p.name == name;
    return n;
  }
};

TEST_F(Rewards, EachKindGoesWhereItsResourceLives) {
  struct Case {
    const char* label;
    nlohmann::json record;
    bool notify;
    std::function<bool()> applied;
    size_t notices;
  };
  // The cases run in order on one player, so the item case can check that the 1300 coins of the
  // case before are untouched. VIP experience and magic stones give their notice although notify
  // is false. In the hero case Param2 is 3, a hero the player does not own, so its level 30 must
  // not become the squad's.
  const Case cases[] = {
      {"coins with notice", {{"ID", ERK_Coin}, {"CurValue", 1200}}, true, [] { return Player->getCoin() == 1200; }, 1},
      {"coins without", {{"ID", ERK_Coin}, {"CurValue", 1300}}, false, [] { return Player->getCoin() == 1300; }, 0},
      {"an item",
       {{"ID", ERK_Item}, {"CurValue", 5}, {"Param2", 12001}},
       true,
       [] { return BagM->getNumById(12001) == 5 && Player->getCoin() == 1300; },
       0},
      {"VIP experience and level",
       {{"ID", ERK_VipExp}, {"CurValue", 3000}, {"Param2", 4}},
       false,
       [] { return Player->getVipExp() == 3000 && Player->getVipLvl() == 4; },
       1},
      {"magic stones notice even when asked not to",
       {{"ID", ERK_MagicStone}, {"CurValue", 41}},
       false,
       [] { return Player->getMagicStone() == 41; },
       1},
      {"skill points: nothing", {{"ID", ERK_SkillP}, {"CurValue", 99}}, true, [] { return true; }, 0},
      {"a hero not owned: skipped",
       {{"ID", ERK_Exp}, {"CurValue", 100}, {"Param2", 3}, {"Param3", 30}},
       true,
       [] { return Player->getLvl() == 5; },
       0},
      {"squad experience without a level keeps the level",
       {{"ID", ERK_Exp}, {"CurValue", 40}, {"Param2", 0}},
       false,
       [] { return Player->getLvl() == 5 && Player->getExp() == 40; },
       0},
      {"an unknown kind", {{"ID", 99}, {"CurValue", 1}}, true, [] { return true; }, 0},
      {"not a record", nlohmann::json::array({1, 2}), true, [] { return true; }, 0},
      {"an unreadable amount", {{"ID", ERK_Gold}, {"CurValue", "9"}}, true, [] { return Player->getGold() == 150; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    posted.clear();
    Player->setEncourage(c.record, c.notify);
    EXPECT_TRUE(c.applied());
    EXPECT_EQ(count(PLAYER_ADD_ENC), c.notices);
  }
  posted.clear();
  // The last VIP case left level 4, and the experience is the same as then. The final event is
  // therefore the level's, with 5 - 4 = 1 added.
  Player->setEncourage({{"ID", ERK_VipExp}, {"CurValue", 3000}, {"Param2", 5}});
  EXPECT_EQ(posted.back().payload["addedNum"], 1);
}

TEST_F(Rewards, ASquadLevelUpReportsAtOnceAndPostsOnlyWhenThePlayerDismissesThePanel) {
  std::vector<std::string> reports;
  ZARConfig::install(std::make_unique<LevelChannel>(reports));
  Player->setEncourage({{"ID", ERK_Exp}, {"Param2", 0}, {"CurValue", 15}, {"Param3", 7}});
  // The report goes out with the new level before the record changes; setting the level first
  // would make this line read 7 twice.
  EXPECT_EQ(reports, std::vector<std::string>{"report 7 while the record holds 5"});
  EXPECT_EQ(Player->getLvl(), 7);
  EXPECT_EQ(Player->getExp(), 15);
  auto* p = panel();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(dim(), nullptr);
  EXPECT_EQ(p->getLocalZOrder(), LevelUpPanels::kDepth);
  EXPECT_EQ(dim()->getLocalZOrder(), LevelUpPanels::kDepth);
  using Row = UpgradeRow;
  auto rows = p->rows();
  // An ASSERT, since the rows are indexed right below.
  ASSERT_EQ(rows.size(), 4u);
  auto same = [](const Row& r, const std::string& label, int64_t a, int64_t b) {
    return r.label == label && r.orign == a && r.curr == b;
  };
  EXPECT_TRUE(same(rows[0], getLangTxt("战队等级"), 5, 7));
  // The rows pair the value before with the value after. Going from level 5 to 7 raises the
  // stamina limit from 64 to 66 but leaves the current stamina at 50, and the hero level cap stays
  // at 10 for both levels.
  EXPECT_TRUE(same(rows[1], getLangTxt("当前体力"), 50, 50));
  EXPECT_TRUE(same(rows[2], getLangTxt("体力上限"), 64, 66));
  EXPECT_TRUE(same(rows[3], getLangTxt("英雄等级上限"), 10, 10));
  EXPECT_EQ(count(PLAYER_LEVEL_UP), 0u);

  // A touch on the panel itself does nothing; one on the dimming layer ends it.
  tapNode(*p);
  EXPECT_EQ(count(PLAYER_LEVEL_UP), 0u);
  ASSERT_NE(panel(), nullptr);
  // A point near the corner, which meets the dimming layer and not the panel.
  tap(3, 3);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(dim(), nullptr);
  ASSERT_EQ(count(PLAYER_LEVEL_UP), 1u);
  // The event carries the level from before the rise.
  EXPECT_EQ(posted.back().payload["orign"], 5);
}

TEST_F(Rewards, TheBackKeyDismissesTheLevelUpPanelOnceAsATapOnItsDimDoes) {
  Player->setEncourage({{"ID", ERK_Exp}, {"Param2", 0}, {"CurValue", 15}, {"Param3", 7}});
  ASSERT_NE(panel(), nullptr);
  // Goes through the back key's own entry point, which must close panel and dimming layer together
  // and post as the tap does.
  javaCallLua4BackKey();
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(dim(), nullptr);
  EXPECT_EQ(count(PLAYER_LEVEL_UP), 1u);
  javaCallLua4BackKey();  // nothing left open: nothing posted again
  EXPECT_EQ(count(PLAYER_LEVEL_UP), 1u);
}

TEST_F(Rewards, TheHeroLevelCapRowFollowsTheSquadPastTen) {
  // Starts at the edge: the cap row shows 10 up to squad level 10 and the squad's own level beyond
  // it, so 10 to 11 is the first rise that is visible in this row.
  Player->setLvl(10);
  Player->setEncourage({{"ID", ERK_Exp}, {"Param2", 0}, {"CurValue", 1}, {"Param3", 11}});
  ASSERT_NE(panel(), nullptr);
  EXPECT_EQ(panel()->rows()[3].orign, 10);
  EXPECT_EQ(panel()->rows()[3].curr, 11);
}

TEST_F(Rewards, TheSameLevelShowsNothingButStillPostsBothUpdates) {
  std::vector<std::string> reports;
  ZARConfig::install(std::make_unique<LevelChannel>(reports));
  posted.clear();
  // Param3 repeats the level 5 already held, so there is neither a panel nor a report. The
  // experience still goes from 15 to 20 and brings its gain notice.
  Player->setEncourage({{"ID", ERK_Exp}, {"Param2", 0}, {"CurValue", 20}, {"Param3", 5}});
  EXPECT_EQ(panel(), nullptr);
  EXPECT_TRUE(reports.empty());
  ASSERT_EQ(posted.size(), 3u);  // the gain notice of the experience, then {exp} and {lvl}
  EXPECT_TRUE(posted[1].payload.contains("exp"));
  EXPECT_TRUE(posted[2].payload.contains("lvl"));
}

TEST_F(Rewards, ADelayedPanelComesLaterWhileTheLevelChangesAtOnce) {
  std::vector<std::string> reports;
  ZARConfig::install(std::make_unique<LevelChannel>(reports));
  // The delay of 3.5 seconds holds back the panel alone; until then it counts as pending and not
  // as shown.
  Player->setEncourage({{"ID", ERK_Exp}, {"Param2", 0}, {"CurValue", 15}, {"Param3", 7}}, true, 3.5);
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(Player->getLvl(), 7);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(Player->levelUpPanelsPending(), 1u);
  // The two runs stop at 3.4 and 3.6 seconds, one on each side of the delay.
  runFor(3.4);
  EXPECT_EQ(panel(), nullptr);
  runFor(0.2);
  EXPECT_NE(panel(), nullptr);
  EXPECT_EQ(Player->levelUpPanelsPending(), 0u);
}

TEST_F(Rewards, LevelUpPanelsShownOrWaitingGoWithoutPosting) {
  Player->setEncourage({{"ID", ERK_Exp}, {"Param2", 0}, {"CurValue", 15}, {"Param3", 7}});
  // Gives the removal both states at once: the panel for level 7 is on screen, and the one for
  // level 8 waits two seconds.
  Player->setEncourage({{"ID", ERK_Exp}, {"Param2", 0}, {"CurValue", 16}, {"Param3", 8}}, true, 2);
  EXPECT_EQ(Player->levelUpPanelsShown(), 1u);
  EXPECT_EQ(Player->levelUpPanelsPending(), 1u);
  Player->removeLevelUpPanels();
  // Runs past the two seconds, so a waiting panel that had not been cancelled would appear now.
  runFor(3);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(dim(), nullptr);
  EXPECT_EQ(count(PLAYER_LEVEL_UP), 0u);
}

TEST_F(Rewards, FightRewardsApplyWithoutNoticesExceptForTheirOwnKinds) {
  posted.clear();
  // Traced through: ExtEnc with id 0 is ignored, EncNum 3 admits the coins at 400 and 450 and the
  // 44 magic stones, and the string after the block is passed over. As CurValue is a total, the
  // second coin record replaces the first and nothing is summed to 850.
  Player->setInsEncourage(nlohmann::json::array(
      {{{"ExtEnc", {{"ID", 0}, {"CurValue", 999}}},
        {"Enc",
         {{"EncNum", 3},
          {"EncInfo",
           {{{"ID", ERK_Coin}, {"CurValue", 400}}, {{"ID", ERK_Coin}, {"CurValue", 450}},
            {{"ID", ERK_MagicStone}, {"CurValue", 44}}, {{"ID", ERK_Coin}, {"CurValue", 9999}}}}}}},
       "not a block"}));
  EXPECT_EQ(Player->getCoin(), 450);  // both coin records in order; the fourth is beyond EncNum
  EXPECT_EQ(Player->getMagicStone(), 44);
  // The two coin records stay silent; the single notice belongs to the magic stones, which
  // announce themselves on this path too.
  ASSERT_EQ(count(PLAYER_ADD_ENC), 1u);
  for (auto& p : posted) {
    if (p.name == PLAYER_ADD_ENC) {
      EXPECT_EQ(p.payload["ERK_ID"], ERK_MagicStone);
    }
  }
  // A block's ExtEnc with an id applies too.
  Player->setInsEncourage(nlohmann::json::array({{{"ExtEnc", {{"ID", ERK_Gold}, {"CurValue", 7}}}}}));
  EXPECT_EQ(Player->getGold(), 7);
}

}  // namespace
}  // namespace orv::app::models_test
