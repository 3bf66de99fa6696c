// The result screens that count by damage: the world boss's (its damage
// line, the coins it pays, the boss ended from outside, the automatic
// fight's self-close) and the union instance's (the share of the chapter's
// HP removed, the answer applied to the union's records, the items).
#include "BattleFixture.h"

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/events/UnionEvents.h"
#include "app/models/Player.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/BattleM.h"
#include "app/models/union/UnionGoodModel.h"
#include "app/models/union/UnionM.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/network/MsgID.h"
#include "app/uitab/battleSettlement/UIDamageSettlementControllers.h"
#include "app/uitab/uiBattle/UIBNetHandler.h"
#include "app/battlem/ShownScreens.h"

namespace orv::app::battlem_test {
namespace {

// Checks the result screens that measure a fight by damage dealt, for the world boss and for the
// union instance. Each fight starts as a world boss battle through fightOn; the result then comes
// from the router, from a pushed union message or from a controller added by hand. Time is
// advanced past the title to the content, where the damage line, the coins and the model updates
// are read. Static formatting helpers are tested on their own with tables of numbers.
class DamageSettlement : public BattleFixture {
 protected:
  DamageSettlement() {
    for (auto e : {BATTLE_SUCCESS, BATTLE_FAILURE})
      ObjNotificationM->addEventListener(
          e, [this, e](EventData*) { posted.emplace_back(e); }, ListenerKey::object(this));
    UIBattleSettleController::setWorldBossDialogHook([](int, std::function<void()>) {});
  }
  ~DamageSettlement() override { UIBattleSettleController::setWorldBossDialogHook(nullptr); }
  void fightOn() {
    ASSERT_NO_FATAL_FAILURE(connect());
    BattleM->battle(mySide({1, 2}), enemySide({1}), paramsOf(EPVP_PVEIns, {luaDefine::WORLDBOSS_INS_ID, 0}));
    load();
    ASSERT_TRUE(screen());
  }
  std::shared_ptr<UIWBSettlementController> result() const { return shownSettlement<UIWBSettlementController>(); }
  void push(int id, const nlohmann::json& body) {
    peer.push(std::string(*MsgID::nameOf(id)), body.dump());
    for (int i = 0; i < 6; ++i) pump();
  }
  std::shared_ptr<UIUnionSettlementController> unionResult() const { return shownSettlement<UIUnionSettlementController>(); }
  // Builds an enemy list with indexes counted from 1. MaxHP is written only for entries the second
  // list covers, so leaving it out gives monsters with current HP alone.
  static nlohmann::json monsters(std::vector<double> cur, std::vector<double> max = {}) {
    nlohmann::json list = nlohmann::json::array();
    for (size_t i = 0; i < cur.size(); ++i) {
      nlohmann::json m{{"Idx", i + 1}, {"CurHP", cur[i]}};
      if (i < max.size()) m["MaxHP"] = max[i];
      list.push_back(m);
    }
    return {{"EnemyHM", list}};
  }
  std::vector<std::string_view> posted;
};

TEST_F(DamageSettlement, TheBossShareHasExactlyTwoDecimals) {
  struct Case {
    double bar;
    const char* text;
  };
  // The share is rounded to the nearest hundredth of a percent: 0.00004 is 0.004% and gives 0.00,
  // 0.00005 is 0.005% and gives 0.01, and 0.123456 becomes 12.35.
  for (const Case& k : std::vector<Case>{{0.0123, "1.23"}, {0, "0.00"}, {0.5, "50.00"}, {1, "100.00"},
                                         {0.00004, "0.00"}, {0.00005, "0.01"}, {0.123456, "12.35"}}) {
    SCOPED_TRACE(k.bar);
    EXPECT_EQ(UIWBSettlementController::barPercent(k.bar), k.text);
  }
}

TEST_F(DamageSettlement, ALostBossFightPlaysTheVictoryTitleAndPaysItsCoins) {
  ASSERT_NO_FATAL_FAILURE(fightOn());
  // Starts from 100 coins so that the answer adds up: 35 gained makes the new total of 135. The
  // label shows the gain, the player holds the total.
  Player->setCoin(100, false);
  peer.answer("msgid_P_WORLDBOSSBO_REQ", "msgid_P_WORLDBOSSBO_ACK",
              nlohmann::json{{"ErrCode", 0},
                             {"BRet", BLOSE},
                             {"Dmg", 4200},
                             {"BarValue", 0.0123},
                             {"EncCoin", {{"ID", ERK_Coin}, {"Param1", 35}, {"CurValue", 135}}}}
                  .dump());
  HpMpInfo h;
  h.HeroIf = {{1, 500, 320, 40}};
  // The boss drops from 80000 to 75800 HP, which is the 4200 damage the answer reports.
  h.MonsterIf = {{1, 80000, 75800, 0}};
  screen()->net()->router()->onPveBattleOver({luaDefine::WORLDBOSS_INS_ID, 0}, BLOSE, 0, h, 0, 0);
  for (int i = 0; i < 10; ++i) pump();
  auto c = result();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->bRet(), BWIN);  // forced: the boss counts by its damage
  runFor(1.05);
  auto* win = dynamic_cast<SuccessEffectUI*>(c->titleEffect());
  ASSERT_TRUE(win);
  runFor(3.5);
  // The victory title is used without stars, since the win is forced and not earned.
  EXPECT_EQ(win->starsCalled(), 0);
  ASSERT_TRUE(c->damageLine());
  EXPECT_EQ(c->damageLine()->text(), getLangTxt("伤害") + ": 4200 (+1.23%)");
  EXPECT_FALSE(c->damageLine()->plate()->isVisible());
  EXPECT_EQ(c->coinLabel()->getString(), "35");
  EXPECT_EQ(Player->getCoin(), 135);
  EXPECT_EQ(c->heroPanels().size(), 2u);
  EXPECT_FALSE(c->playerInfo());
  // Not fighting automatically: the screen waits for "Next".
  runFor(3.0);
  // Three further seconds exceed the delay after which an automatic fight closes itself, so a
  // screen still open here shows that the timer was not started.
  ASSERT_TRUE(result());
  c->onNext();
  EXPECT_EQ(posted, (std::vector<std::string_view>{BATTLE_SUCCESS}));
}

TEST_F(DamageSettlement, TheBossEndedFromOutsideShowsOneDamageAndNothingGained) {
  ASSERT_NO_FATAL_FAILURE(fightOn());
  // The battle ends without any damage figures, so the screen has to fill in its own: a damage of
  // 1, a share of 0.00% and 0 coins.
  screen()->net()->router()->onBattleTerminalExtern({luaDefine::WORLDBOSS_INS_ID, 0}, EPVP_PVEIns);
  for (int i = 0; i < 4; ++i) pump();
  auto c = result();
  ASSERT_TRUE(c);
  runFor(4.5);
  ASSERT_TRUE(c->damageLine());
  EXPECT_EQ(c->damageLine()->text(), getLangTxt("伤害") + ": 1 (+0.00%)");
  EXPECT_EQ(c->coinLabel()->getString(), "0");
}

TEST_F(DamageSettlement, AnAutomaticBossFightClosesItself2sAfterItsContent) {
  ASSERT_NO_FATAL_FAILURE(fightOn());
  WorldBossM->setIsAutoFight(true);
  auto c = std::make_shared<UIWBSettlementController>(nlohmann::json{{"Dmg", 10}, {"BarValue", 0}}, nullptr);
  ASSERT_TRUE(ScenesM->addCCSUI(c, UIBattleSettleController::kSettleLayout, "uiBattleSettlement",
                                screen()->uiCPtr()->getLayer()));
  // Stops on the first frame that has content, because the closing delay is measured from there.
  // The limit of 400 frames keeps a screen that never fills from hanging the test.
  for (int i = 0; i < 400 && !c->content(); ++i) pump();
  ASSERT_TRUE(c->content());
  // The delay is checked from both sides: still open 0.2 s before it ends, and gone after another
  // 0.4 s, which is 0.2 s past it.
  runFor(UIWBSettlementController::kAutoCloseSeconds - 0.2);
  EXPECT_TRUE(result());
  runFor(0.4);
  for (int i = 0; i < 4; ++i) pump();
  EXPECT_FALSE(result());
  EXPECT_FALSE(screen());
  EXPECT_TRUE(posted.empty());  // no board, no event
}

TEST_F(DamageSettlement, TheUnionShareIsTheChaptersHpRemovedRoundedDownAndNeverBelowNought) {
  struct Case {
    double before, after, max;
    const char* text;
  };
  // The share is before minus after, divided by max, cut off after two decimals with trailing
  // zeros dropped: 125 of 1000 gives 12.5 and 1 of 3 gives 33.33. A loss of 0.01 in 1000 is 0.001%
  // and becomes 0. The 5e12 row needs more than 32 bits.
  for (const Case& k : std::vector<Case>{{1000, 875, 1000, "12.5"},
                                         {1000, 970, 1000, "3"},
                                         {3, 2, 3, "33.33"},
                                         {1000, 1000, 1000, "0"},
                                         {800, 900, 1000, "0"},  // the HP rose between the fights
                                         {5e12, 0, 5e12, "100"},
                                         {1000, 999.99, 1000, "0"}}) {
    SCOPED_TRACE(k.text);
    EXPECT_EQ(UIUnionSettlementController::hpPercent(k.before, k.after, k.max), k.text);
  }
}

TEST_F(DamageSettlement, AUnionFightShowsItsShareAndAppliesTheAnswerToTheUnionsRecords) {
  ASSERT_NO_FATAL_FAILURE(fightOn());
  int infoUpdates = 0;
  ObjNotificationM->addEventListener(
      UNION_INS_INFO_UPDATE, [&infoUpdates](EventData*) { ++infoUpdates; }, ListenerKey("union info"));
  // The chapter's record before the fight: 600 and 400 HP, 1000 together.
  UnionM->setPubChapterInfo(1, {{"ChapterID", 1}, {"EnemyIf", monsters({600, 400}, {600, 400})}});
  UnionGoodM->setGoodLst(nlohmann::json::array());
  // The answer leaves 475 and 400 HP, 875 together, so 125 was removed. EncCoin is the gain shown
  // on the label and CurCoin the new total given to the player.
  push(MsgID::msgid_P_UINS_CHLG_END_NTF,
       {{"ErrCode", 0},
        {"BRet", BLOSE},
        {"BExt", 0},
        {"Dmg", 125},
        {"EncCoin", 40},
        {"CurCoin", 999},
        {"GoodsLst", {{{"EncGoodsNum", 2}, {"UGoodsIf", {{"GoodsIf", {{"ID", 12001}, {"Num", 5}}}}}}}},
        {"PerChaIf", {{"ChapterID", 1}, {"Dmg", 125}}},
        {"ChaIf", {{"ChapterID", 1}, {"EnemyIf", monsters({475, 400})}}}});
  auto c = unionResult();
  ASSERT_TRUE(c);
  runFor(1.05);
  ASSERT_TRUE(dynamic_cast<SuccessEffectUI*>(c->titleEffect()));
  // Nothing is applied before the content.
  EXPECT_EQ(infoUpdates, 0);
  runFor(3.5);
  // The old sum has to be taken before the answer replaces the chapter's record; read afterwards,
  // both sums would be 875 and the share 0.
  EXPECT_DOUBLE_EQ(c->oldCurHP(), 1000);
  EXPECT_DOUBLE_EQ(c->newCurHP(), 875);
  // The share is of the instance's full HP, which its monsters' battle data give.
  const double full = UnionM->getChapterMonsterMaxHP(1);
  // Guards the next check: without a real full HP, the expected share would be worked out from a
  // meaningless divisor.
  ASSERT_GT(full, 1);
  EXPECT_EQ(c->damageLine()->text(),
            getLangTxt("伤害") + ": 125 (+" + UIUnionSettlementController::hpPercent(1000, 875, full) + "%)");
  EXPECT_EQ(c->coinLabel()->getString(), "40");
  EXPECT_EQ(Player->getCoin(), 999);
  EXPECT_EQ(infoUpdates, 1);
  EXPECT_EQ(UnionGoodM->updates(), 1);
  EXPECT_EQ(UnionGoodM->goods().count(12001), 1u);
  ASSERT_TRUE(UnionM->getPubChapterInfo(1));
  EXPECT_EQ((*UnionM->getPubChapterInfo(1))["EnemyIf"]["EnemyHM"][0]["CurHP"], 475);
  ASSERT_TRUE(UnionM->getPriChapterInfo(1));
  ASSERT_TRUE(c->itemList());
  ASSERT_EQ(c->itemList()->icons().size(), 1u);
  c->onNext();
  EXPECT_EQ(posted, (std::vector<std::string_view>{BATTLE_SUCCESS}));
  for (int i = 0; i < 4; ++i) pump();

  // Without the union's record of the chapter or without goods: 0 and no items.
  ASSERT_NO_FATAL_FAILURE(fightOn());
  // Chapter 7 was never recorded, so there is no earlier HP to compare with and the share stays 0
  // although damage was dealt.
  push(MsgID::msgid_P_UINS_CHLG_END_NTF, {{"ErrCode", 0}, {"BRet", BWIN}, {"Dmg", 5}, {"PerChaIf", {{"ChapterID", 7}}}});
  c = unionResult();
  ASSERT_TRUE(c);
  runFor(4.5);
  EXPECT_EQ(c->damageLine()->text(), getLangTxt("伤害") + ": 5 (+0%)");
  EXPECT_FALSE(c->itemList());
  // Still the single update from the first fight: an answer without goods leaves the goods model
  // alone.
  EXPECT_EQ(UnionGoodM->updates(), 1);
  EXPECT_EQ(c->coinLabel()->getString(), "0");
}

}  // namespace
}  // namespace orv::app::battlem_test
