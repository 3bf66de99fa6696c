// The result records: the reward blocks of an answer read into per-fight
// records and totals, applied to the player, the bag and the heroes.
#include "BattleFixture.h"

#include "app/ObjNotificationM.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/BagEvents.h"
#include "app/models/BagM.h"
#include "app/models/HeroM.h"
#include "app/models/arena/ArenaM.h"
#include "app/models/sky/skyM.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/props/commonprop.h"
#include "app/uitab/battleSettlement/BonusVO.h"

namespace orv::app::battlem_test {
namespace {

// CurValue is the balance after the reward and Param1 the gain, so rec(ERK_Coin, 1050, 50) means
// 50 coins won and 1050 now held. Param2 depends on the kind: an item id for ERK_Item, a hero id
// for ERK_Exp with 0 standing for the player. Param3 is then the level reached.
nlohmann::json rec(int kind, int64_t cur, int64_t gain, int64_t p2 = 0, int64_t p3 = 0) {
  return {{"ID", kind}, {"CurValue", cur}, {"Param1", gain}, {"Param2", p2}, {"Param3", p3}};
}
// One fight's rewards. EncNum is taken from the list, so the announced count and the records
// cannot drift apart. The default ext has ID 0 and contributes no extra item to the totals checked
// below.
nlohmann::json block(std::vector<nlohmann::json> records, nlohmann::json ext = {{"ID", 0}}, int score = 3) {
  return {{"Enc", {{"EncNum", records.size()}, {"EncInfo", records}}}, {"ExtEnc", ext}, {"Score", score}};
}

class BonusRecords : public BattleFixture {
 protected:
  BonusRecords() {
    // Registered before a test calls init(), because init() itself raises the event while it
    // applies the rewards. The counter counts events, not items or records.
    ObjNotificationM->addEventListener(
        BAG_ADD_GOODS, [this](EventData*) { ++bagAdds; }, ListenerKey::object(this));
  }
  int bagAdds = 0;
};

TEST_F(BonusRecords, CoinsAndTwoRecordsOfOneItemBecomeOneEntryAndAreApplied) {
  BattleSettleVO vo;
  // The braces around a single block make a JSON array holding one fight. The two item records
  // gain 2 and 3, which must merge into one entry of 5.
  vo.init({{"PassFlag", 1},
           {"PassLvlIf", {block({rec(ERK_Coin, 1050, 50), rec(ERK_Item, 2, 2, 12001), rec(ERK_Item, 5, 3, 12001)})}}});
  ASSERT_TRUE(vo.pass);
  ASSERT_EQ(vo.getData().size(), 1u);
  const BonusSession& s = vo.getData()[0];
  EXPECT_EQ(s.session, 1);
  EXPECT_EQ(s.hgold, 50);
  EXPECT_EQ(vo.getPlayerData().hgold, 50);
  EXPECT_EQ(vo.getPlayerData().curHgold, 1050);
  ASSERT_EQ(s.prop.size(), 1u);
  EXPECT_EQ(s.prop[0].id, 12001);
  EXPECT_EQ(s.prop[0].count, 5);
  // With a single fight and no extra item, the overall total has to equal that fight's own list.
  EXPECT_EQ(vo.getTotalData(), s.prop);
  // Two item records still raise one event for the whole answer.
  EXPECT_EQ(bagAdds, 1);
  EXPECT_EQ(Player->getCoin(), 1050);
  EXPECT_EQ(BagM->getNumById(12001), 5);
}

TEST_F(BonusRecords, AtTheLevelCapExperienceReadsMinusOneWhileTheLevelFollows) {
  const int cap = props::commonprop().getProp().MaxPlayerLvl;
  ASSERT_GT(cap, 1);
  // Set before init(), which compares against the player's level while it reads the records.
  Player->getData()->lvl = cap;
  BattleSettleVO vo;
  vo.init({{"PassFlag", 1}, {"PassLvlIf", {block({rec(ERK_Exp, 77, 120, 0, cap)}), block({rec(ERK_Coin, 5, 5)})}}});
  ASSERT_EQ(vo.getData().size(), 2u);
  EXPECT_EQ(vo.getData()[0].exp, -1);
  // The second fight has only a coin record, yet reads -1 too: the mark follows from the player's
  // level, not from an experience record.
  EXPECT_EQ(vo.getData()[1].exp, -1);
  EXPECT_EQ(vo.getPlayerData().exp, -1);
  EXPECT_EQ(vo.getPlayerData().curExp, 77);
  EXPECT_EQ(vo.getPlayerData().curLvl, cap);

  // Below the cap the experience counts and the level rise is kept per fight.
  Player->getData()->lvl = 10;
  BattleSettleVO below;
  below.init({{"PassFlag", 1}, {"PassLvlIf", {block({rec(ERK_Exp, 30, 300, 0, 12)})}}});
  EXPECT_EQ(below.getData()[0].exp, 300);
  // The rise is the record's level less the level before the fight: 12 - 10 = 2.
  EXPECT_EQ(below.getData()[0].lvl, 2);
  EXPECT_EQ(below.getData()[0].curLvl, 12);
  EXPECT_EQ(below.getPlayerData().exp, 300);
}

TEST_F(BonusRecords, ADefeatParsesNothingAndKeepsItsResult) {
  const int64_t coin = Player->getCoin();
  BattleSettleVO vo;
  // The answer still carries a coin record with a conspicuous balance of 99999, so any parsing
  // after a defeat would show in the player's coins.
  vo.init({{"PassFlag", 0}, {"BRet", 5}, {"PassLvlIf", {block({rec(ERK_Coin, 99999, 50)})}}});
  EXPECT_FALSE(vo.pass);
  EXPECT_EQ(vo.BRet, 5);
  EXPECT_TRUE(vo.getData().empty());
  EXPECT_EQ(Player->getCoin(), coin);
  EXPECT_EQ(bagAdds, 0);
}

TEST_F(BonusRecords, AHeroRewardedInTwoFightsStartsTheSecondWhereTheFirstEnded) {
  const Hero* hero = HeroM->getHeroById(1);
  ASSERT_TRUE(hero);
  const int lvl = hero->getData().lvl;
  const int64_t exp = hero->getData().exp;
  BattleSettleVO vo;
  // Both records name hero 1 through Param2 and give the same level, so only the first fight
  // contains a rise.
  vo.init({{"PassFlag", 1},
           {"PassLvlIf", {block({rec(ERK_Exp, 20, 100, 1, lvl + 1)}), block({rec(ERK_Exp, 70, 50, 1, lvl + 1)})}}});
  ASSERT_EQ(vo.getData().size(), 2u);
  ASSERT_EQ(vo.getData()[0].heroExp.size(), 1u);
  ASSERT_EQ(vo.getData()[1].heroExp.size(), 1u);
  // The fields are hero id, level before, experience before, gain and levels risen. The first
  // fight starts from the values saved above.
  EXPECT_EQ(vo.getData()[0].heroExp[0], (BonusHeroExp{1, lvl, exp, 100, 1}));
  // The start is the first record's result, level lvl + 1 with 20 experience. The level does not
  // change again, so the rise is 0.
  EXPECT_EQ(vo.getData()[1].heroExp[0], (BonusHeroExp{1, lvl + 1, 20, 50, 0}));
}

TEST_F(BonusRecords, ExtraItemsAddToTheTotalButNotToTheFightsTotalAndUnknownItemsAreSkipped) {
  BattleSettleVO vo;
  // Item 12001 comes as 2 in the first fight, 1 as its extra and 1 in the second fight. Item
  // 999999 and the record of kind 77 must add nothing.
  vo.init({{"PassFlag", 1},
           {"PassLvlIf",
            {block({rec(ERK_Item, 2, 2, 12001), rec(ERK_Item, 1, 1, 999999)}, rec(ERK_Item, 3, 1, 12001)),
             block({rec(ERK_Item, 4, 1, 12001), rec(77, 1, 1)})}}});
  // The total is 2 + 1 + 1 = 4. The colour is copied from the result, so the comparison checks the
  // id, the count and the flag but not the colour.
  EXPECT_EQ(vo.getTotalData(), (std::vector<BonusItem>{{12001, 4, vo.getTotalData()[0].color, false}}));
  ASSERT_EQ(vo.getSessionTotalData().size(), 1u);
  // Only the fights' own records count here, 2 + 1 = 3; the extra one is listed apart.
  EXPECT_EQ(vo.getSessionTotalData()[0].count, 3);
  ASSERT_EQ(vo.getExtData().size(), 1u);
  EXPECT_EQ(vo.getExtData()[0].count, 1);
  EXPECT_TRUE(logs.contains("999999") || logs.contains("goods table"));
}

TEST_F(BonusRecords, AnArenaResultWithoutEitherRankShowsNoGain) {
  // No standing before the fight (the arena never opened): the gain is unknown.
  ArenaBattleSettleVO unknown;
  unknown.init({{"BTRlt", BWIN}, {"Rank", 95}});
  EXPECT_EQ(unknown.curRank, 95);
  EXPECT_EQ(unknown.rank, 0);
  // A result without a rank keeps the rank before it.
  arenaM->data().rank = 120;
  ArenaBattleSettleVO noRank;
  noRank.init({{"BTRlt", BWIN}});
  EXPECT_EQ(noRank.curRank, 120);
  EXPECT_EQ(noRank.rank, 0);
}

TEST_F(BonusRecords, TheArenaRecordReadsTheRankBeforeTheModelTakesTheAnswer) {
  arenaM->data().rank = 120;
  arenaM->data().htRank = 80;
  ArenaBattleSettleVO vo;
  vo.init({{"BTRlt", BWIN},
           {"Rank", 95},
           {"Enc", {{"EncNum", 1}, {"EncInfo", {rec(ERK_Coin, 2000, 60)}}}},
           {"BrkEnc", {{"ID", ERK_Gold}, {"Param1", 40}}}});
  EXPECT_TRUE(vo.pass);
  // rank holds the places climbed, not a standing: 120 before less 95 after gives 25. Had the
  // model taken the answer first, the difference would be 0.
  EXPECT_EQ(vo.rank, 25);
  EXPECT_EQ(vo.curRank, 95);
  // The answer has no such field, so the value comes from the model.
  EXPECT_EQ(vo.htRank, 80);
  EXPECT_EQ(vo.addGold, 40);
  ASSERT_EQ(vo.getData().size(), 1u);
  EXPECT_EQ(vo.getData()[0].hgold, 60);

  ArenaBattleSettleVO lost;
  // The coin record is present on purpose: a lost fight must leave the data empty even when the
  // answer lists rewards.
  lost.init({{"BTRlt", BLOSE}, {"Rank", 120}, {"Enc", {{"EncNum", 1}, {"EncInfo", {rec(ERK_Coin, 9, 9)}}}}});
  EXPECT_FALSE(lost.pass);
  EXPECT_TRUE(lost.getData().empty());

  SkyBattleSettleVO sky;
  // The model is filled first because the answer below has no rank, and the record then falls back
  // on the model's 14 and 9.
  skyM->init(nlohmann::json{{"Rank", 14}, {"HTRank", 9}});
  sky.init({{"BTRlt", BWIN}});
  EXPECT_TRUE(sky.pass);
  EXPECT_TRUE(sky.getData().empty());
  EXPECT_EQ(sky.curRank, 14);
  EXPECT_EQ(sky.htRank, 9);
}

}  // namespace
}  // namespace orv::app::battlem_test
