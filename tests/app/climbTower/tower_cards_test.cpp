// The secret-area panel over a host screen: where the cards stand, what a
// tap does at each step (a drag is no tap), how each kind's choice reply
// ends, the portal's new card, the merchant's shop mark, the header once an
// area is chosen, and that a closed panel ignores late replies.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/common/LangM.h"
#include "app/cost/DialogHostFixture.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/privateShop/priShopM.h"
#include "app/uitab/climbTower/fight/climbTowerPlayerInfo.h"
#include "app/uitab/climbTower/tower/TowerSecretSelItem.h"
#include "app/uitab/climbTower/tower/TowerSecretSelPanel.h"
#include "app/uitab/common/button/PanelBackButton.h"

namespace orv::app::tower_cards_test {
namespace {

using Json = nlohmann::json;

// Opens the panel over a host screen and records the events it reports. The tests play the server
// themselves by handing replies to onSecretSelBack(). Because the fixture holds the panel, it can
// still be examined, and sent late replies, after it has left the layer.
class TowerCards : public models_test::DialogHostFixture {
 protected:
  TowerCards() : DialogHostFixture("towerCards") {}

  // Puts the run on floor 3 at the given step with the given areas on offer. The model is filled
  // before the panel is created, as the cards come from that offer.
  TowerSecretSelPanel& open(int step, std::vector<int> codes) {
    ClimbTowerM->init(Json{{"LstChlgLyr", 3}, {"LstLyrStat", step}, {"SelSANum", codes.size()}, {"SelSA", codes}});
    panel = TowerSecretSelPanel::create(host);
    layer()->addChild(panel, 10);
    panel->doInit([this](const TowerSecretEvent& e) { events.push_back(e); });
    runFor(0.4);  // grown in
    return *panel;
  }
  engine::Vec2 centreOf(engine::Node& n) {
    const engine::Size s = n.getContentSize();
    return n.convertToWorldSpace({s.width / 2, s.height / 2});
  }
  // A press on the card's middle, released `d` away.
  void pressCard(TowerSecretSelItem& card, engine::Vec2 d = {0, 0}) {
    // The middle is taken once, before the touch begins, so that the later points differ from the
    // press by exactly d.
    const engine::Vec2 c = centreOf(card);
    touch(engine::TouchPhase::Began, c.x, c.y);
    touch(engine::TouchPhase::Moved, c.x + d.x, c.y + d.y);
    touch(engine::TouchPhase::Ended, c.x + d.x, c.y + d.y);
    runFor(0.1);
  }
  void tapBack() {
    // Aims at the back button's touch area, which is the part that takes the tap.
    const engine::Vec2 c = centreOf(panel->backButton()->touchLayout());
    tap(c.x, c.y);
  }
  TowerSecretSelItem& card(size_t i) { return *panel->itemArr().at(i); }
  // Builds an accepted reply for floor 3. SAIf is left out altogether when null, so a test can
  // also play a reply without that record.
  static Json reply(int code, int step, Json saIf = nullptr) {
    Json r{{"ErrCode", 0}, {"SelSAType", code}, {"LstChlgLyr", 3}, {"LstLyrStat", step}};
    if (!saIf.is_null()) r["SAIf"] = std::move(saIf);
    return r;
  }
  // Walks the background's children instead of itemArr(), so that an old card still showing would
  // be counted even after the array has dropped it.
  int visibleCards() const {
    int n = 0;
    for (const auto& c : panel->bgImg()->getChildren())
      if (dynamic_cast<TowerSecretSelItem*>(c.get()) && c->isVisible()) ++n;
    return n;
  }

  std::shared_ptr<TowerSecretSelPanel> panel;
  std::vector<TowerSecretEvent> events;
};

TEST_F(TowerCards, OneTwoOrThreeAreasStandCentredInSlotsOf270UnderTheFloorCounter) {
  struct Case {
    std::vector<int> codes;
    std::vector<float> xs;
  };
  // Three slots of 270 make 810, and n cards start at (810 - n * 270) / 2: one card at 270, two at
  // 135 and 405, three at 0, 270 and 540.
  for (const Case& c : {Case{{11}, {270}}, Case{{11, 21}, {135, 405}}, Case{{11, 21, 61}, {0, 270, 540}}}) {
    SCOPED_TRACE(c.codes.size());
    open(2, c.codes);
    ASSERT_EQ(panel->itemArr().size(), c.xs.size());
    for (size_t i = 0; i < c.xs.size(); ++i) {
      EXPECT_FLOAT_EQ(card(i).getPosition().x, c.xs[i]);
      EXPECT_FLOAT_EQ(card(i).getPosition().y, TowerSecretSelPanel::kItemTop);
      EXPECT_EQ(card(i).data(), c.codes[i]);
    }
    EXPECT_EQ(panel->panelTitle()->getString(), "3 / 15");
    EXPECT_EQ(panel->titleLabel()->getString(), getLangTxt("你可以选择其中的一个秘境"));
    EXPECT_TRUE(panel->titleLabel2()->isVisible());
    // The next case opens a new panel on the same layer, so this one has to leave first.
    panel->removeFromParent();
  }
}

TEST_F(TowerCards, AReleaseUnder20PointsFromThePressOnBothAxesIsATapAndAnythingFurtherIsADrag) {
  struct Case {
    engine::Vec2 d;
    bool tap;
  };
  // Each axis is compared on its own and 20 itself is already a drag. A release at (19, 19) is a
  // tap although it lies about 27 points from the press.
  for (const Case& c : {Case{{0, 0}, true}, Case{{19, 19}, true}, Case{{-19, 5}, true}, Case{{20, 0}, false},
                        Case{{0, -20}, false}, Case{{-25, 3}, false}}) {
    SCOPED_TRACE(testing::Message() << c.d.x << "," << c.d.y);
    EXPECT_EQ(TowerSecretSelItem::isClick({100, 100}, {100 + c.d.x, 100 + c.d.y}), c.tap);
    events.clear();
    open(2, {11, 21});
    pressCard(card(1), c.d);
    ASSERT_EQ(events.size(), c.tap ? 1u : 0u);
    if (c.tap) {
      EXPECT_TRUE(events[0].isItemClick());
      EXPECT_EQ(events[0].SAType, 21);
    }
    panel->removeFromParent();
  }
}

TEST_F(TowerCards, ATapAtStep2AsksOnceAndDisablesTheCardsUntilTheReplyWhichAFailedRequestNeverBrings) {
  open(2, {11, 21, 71});
  // The shop mark lives in a shared model, so it is checked to be off before the press that should
  // set it.
  EXPECT_FALSE(priShopM->isClimbFlag);
  pressCard(card(2));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].SAType, 71);
  EXPECT_EQ(events[0].item.lock().get(), &card(2));
  // The merchant marks the shop before any reply, so also when the request fails.
  EXPECT_TRUE(priShopM->isClimbFlag);
  // A different card from the one pressed: the whole offer is disabled while the request is open.
  pressCard(card(0));
  EXPECT_EQ(events.size(), 1u);
  // An error reply changes nothing; only the back button acts.
  panel->onSecretSelBack(Json{{"ErrCode", 5}, {"SelSAType", 71}, {"LstChlgLyr", 3}, {"LstLyrStat", 5}});
  // The refused reply named step 5, yet the model keeps step 2, so the error code is looked at
  // before the fields.
  EXPECT_EQ(ClimbTowerM->getLstLyrStat(), 2);
  pressCard(card(0));
  EXPECT_EQ(events.size(), 1u);
  tapBack();
  runFor(0.3);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(events[1].isClose());
  EXPECT_EQ(events[1].closeType, 0);
  EXPECT_EQ(panel->getParent(), nullptr);
}

TEST_F(TowerCards, EachKindsChoiceReplyFightsRedealsOrClosesWithItsKind) {
  struct Case {
    const char* label;
    int code;
    int step;
    Json saIf;
    bool enemyPanel;
    std::optional<int> closeType;
  };
  const Json defender{{"AvgDfsPIf", {{"BaseIf", {{"PlayerID", 8123}, {"Nickname", "Rook"}, {"MID", 3}, {"Lvl", 33}}}}},
                      {"HeroFmt", {{"Num", 1}, {"HeroLst", {{{"HeroID", 4}, {"Star", 2}, {"Color", 3}, {"Lvl", 30}}}}}},
                      {"DefPower", 4200}};
  // A two-digit code closes with its tens digit, so 71 gives 7 and 91 gives 9, while a
  // single-digit code such as 8 is its own kind. The fighting kinds come back at step 3 and open
  // the enemy panel; the others come back at step 5 and close.
  const std::vector<Case> cases{
      {"ordinary guards", 11, 3, nullptr, true, std::nullopt},
      {"a single-digit elite", 3, 3, nullptr, true, std::nullopt},
      {"adventurer team", 41, 3, defender, true, std::nullopt},
      {"adventurer team without its record", 41, 3, nullptr, true, std::nullopt},
      {"merchant", 71, 5, nullptr, false, 7},
      {"dwarf party", 81, 5, nullptr, false, 8},
      {"a single-digit dwarf party", 8, 5, nullptr, false, 8},
      {"abandoned camp", 91, 5, nullptr, false, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    events.clear();
    open(2, {c.code, 21});
    pressCard(card(0));
    ASSERT_EQ(events.size(), 1u);
    panel->onSecretSelBack(reply(c.code, c.step, c.saIf));
    EXPECT_EQ(ClimbTowerM->getLstLyrStat(), c.step);
    EXPECT_EQ(panel->playerInfo() != nullptr, c.enemyPanel);
    if (c.enemyPanel) {
      EXPECT_EQ(ClimbTowerM->getInsType(), c.code);
      EXPECT_FALSE(panel->isVisible());
      EXPECT_EQ(panel->playerInfo()->params().isPlayer, c.code == 41);
      EXPECT_EQ(panel->playerInfo()->params().enemyType, towerKindOf(c.code));
      // Only the row with a defender record fills the opponent's fields. Without it the enemy
      // panel still opens.
      if (!c.saIf.is_null()) {
        EXPECT_EQ(ClimbTowerM->getNickname(), std::optional<std::string>("Rook"));
        EXPECT_EQ(ClimbTowerM->getAvgDfsPID(), std::optional<int64_t>(8123));
        EXPECT_EQ(ClimbTowerM->getDefPower(), std::optional<int64_t>(4200));
      }
      panel->playerInfo()->close();
    }
    runFor(0.3);  // the scale-out
    if (c.closeType) {
      ASSERT_EQ(events.size(), 2u);
      EXPECT_EQ(events[1].closeType, c.closeType);
      EXPECT_EQ(panel->getParent(), nullptr);
    } else {
      EXPECT_EQ(events.size(), 1u);
      // After a fighting kind the panel stays on the layer behind the enemy panel, and the one
      // event is the tap itself.
      EXPECT_NE(panel->getParent(), nullptr);
      panel->removeFromParent();
    }
  }
}

TEST_F(TowerCards, AChoiceReplyNamingNoKnownAreaOpensNothingAndKeepsTheOffer) {
  struct Case {
    const char* label;
    Json reply;
  };
  // Each reply lacks something needed to act on it: the first is an array without fields, the next
  // names no area, 500 is no area, and the portal does not say where it leads.
  for (const Case& c : {Case{"no record", Json::array()}, Case{"no area", Json{{"ErrCode", 0}, {"LstLyrStat", 3}}},
                        Case{"area out of range", Json{{"ErrCode", 0}, {"SelSAType", 500}, {"LstLyrStat", 3}}},
                        Case{"portal without its new area", Json{{"ErrCode", 0}, {"SelSAType", 61}}}}) {
    SCOPED_TRACE(c.label);
    events.clear();
    open(2, {61, 11});
    pressCard(card(0));
    panel->onSecretSelBack(c.reply);
    EXPECT_EQ(panel->playerInfo(), nullptr);
    EXPECT_EQ(ClimbTowerM->getSelSA(), std::optional<std::vector<int>>(std::vector<int>{61, 11}));
    runFor(0.3);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_NE(panel->getParent(), nullptr);
    panel->removeFromParent();
  }
}

TEST_F(TowerCards, APortalFadesEveryCardAndDealsTheOneNewAreaInTheMiddleUnderTheChosenHeader) {
  open(2, {61, 11, 21});
  pressCard(card(0));
  // The outer code is the portal that was chosen; the one inside SAIf is the area it leads to,
  // which replaces the whole offer.
  panel->onSecretSelBack(reply(61, 2, Json{{"SelSAType", 31}}));
  EXPECT_EQ(panel->titleLabel()->getString(), getLangTxt("你已经选择了一个秘境"));
  EXPECT_FALSE(panel->titleLabel2()->isVisible());
  EXPECT_EQ(panel->panelTitle()->getString(), "3 / 15");
  runFor(0.3);
  ASSERT_EQ(panel->itemArr().size(), 1u);
  EXPECT_EQ(card(0).data(), 31);
  // The same place a single card has in a fresh offer.
  EXPECT_FLOAT_EQ(card(0).getPosition().x, 270);
  EXPECT_EQ(visibleCards(), 1);
  EXPECT_EQ(ClimbTowerM->getSelSA(), std::optional<std::vector<int>>(std::vector<int>{31}));
  // The step from the reply decides: still 2, so the new card asks again.
  pressCard(card(0));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].SAType, 31);
}

TEST_F(TowerCards, OnceChosenTheHeaderSaysSoAndAnyTapOpensTheChosenAreasEnemiesWithoutARequest) {
  // At step 3 the area is already chosen, so a tap has nothing to ask the server and goes straight
  // to the enemies.
  open(3, {21});
  EXPECT_EQ(panel->titleLabel()->getString(), getLangTxt("你已经选择了一个秘境"));
  EXPECT_FALSE(panel->titleLabel2()->isVisible());
  pressCard(card(0));
  EXPECT_TRUE(events.empty());
  ASSERT_NE(panel->playerInfo(), nullptr);
  EXPECT_EQ(panel->playerInfo()->params().enemyType, 2);
  // The enemy panel's back: cards enabled again, the panel shown, and a tap opens it again.
  tapBack();
  runFor(0.1);
  EXPECT_EQ(panel->playerInfo(), nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_TRUE(card(0).isTouchEnabled());
  pressCard(card(0));
  EXPECT_TRUE(events.empty());
  EXPECT_NE(panel->playerInfo(), nullptr);
}

TEST_F(TowerCards, AfterAFightReplyTheClosedEnemyPanelLeavesTheHeaderAndTheNextTapAsksNothing) {
  open(2, {11, 21});
  pressCard(card(1));
  panel->onSecretSelBack(reply(21, 3));
  ASSERT_NE(panel->playerInfo(), nullptr);
  panel->playerInfo()->close();
  // The header was written when the panel opened at step 2 and is not rewritten by a fight reply,
  // unlike in a panel opened at step 3.
  EXPECT_EQ(panel->titleLabel()->getString(), getLangTxt("你可以选择其中的一个秘境"));
  EXPECT_TRUE(card(0).isTouchEnabled() && card(1).isTouchEnabled());
  // This is the card that was not chosen. The step is now 3, so it sends no request either and the
  // event count stays at 1.
  pressCard(card(0));
  EXPECT_EQ(events.size(), 1u);
  EXPECT_NE(panel->playerInfo(), nullptr);
}

TEST_F(TowerCards, AnEmptyOfferHasKindZeroAndOpensNoEnemyPanel) {
  open(3, {});
  EXPECT_TRUE(panel->itemArr().empty());
  EXPECT_EQ(ClimbTowerM->getSecretType(), 0);
  // Called directly, because without cards there is nothing to tap.
  panel->showEnemyInfo();
  EXPECT_EQ(panel->playerInfo(), nullptr);
  EXPECT_TRUE(onLayer<climbTowerPlayerInfo>().empty());
}

TEST_F(TowerCards, TheBackButtonDuringTheEntranceReportsZeroAndALateReplyChangesNothing) {
  // Done by hand instead of through open(), which would run until the panel has finished growing.
  ClimbTowerM->init(Json{{"LstChlgLyr", 3}, {"LstLyrStat", 2}, {"SelSANum", 2}, {"SelSA", {11, 21}}});
  panel = TowerSecretSelPanel::create(host);
  layer()->addChild(panel, 10);
  panel->doInit([this](const TowerSecretEvent& e) { events.push_back(e); });
  runFor(0.1);  // still growing
  tapBack();
  runFor(0.3);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].closeType, 0);
  EXPECT_FALSE(events[0].battleResult);
  // The panel is off the layer but still held by the fixture. A late reply must not move the run,
  // and a late fight result must not report a second close.
  panel->onSecretSelBack(reply(11, 3));
  EXPECT_EQ(ClimbTowerM->getLstLyrStat(), 2);
  EXPECT_EQ(panel->playerInfo(), nullptr);
  panel->doRemove(Json{{"BRet", 1}});
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(TowerCards, TheFightResultClosesAtOnceWithItsRecordAndTheEnemyPanelGoesWithIt) {
  open(3, {11});
  pressCard(card(0));
  ASSERT_NE(panel->playerInfo(), nullptr);
  // A BRet of 1 is a win and 2 a loss. The first pass closes with the enemy panel open; the second
  // needs a new panel, since the first has left the layer.
  for (const auto& [ret, won] : {std::pair{1, true}, std::pair{2, false}}) {
    SCOPED_TRACE(ret);
    events.clear();
    if (!panel->getParent()) open(3, {11});
    panel->doRemove(Json{{"BRet", ret}, {"LstChlgLyr", 3}, {"LstLyrStat", ret == 1 ? 5 : 3}});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].isClose());
    // The kind is absent here, not zero: zero is what the back button reports.
    EXPECT_FALSE(events[0].closeType);
    EXPECT_EQ(events[0].battleWon(), won);
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_TRUE(onLayer<climbTowerPlayerInfo>().empty());
  }
}

TEST_F(TowerCards, OnlyMonsterAreasLookThroughAWindowAndOnlyActingAreasShowADescription) {
  // One code for each tens digit from 1 to 9.
  for (int code : {11, 21, 31, 41, 51, 61, 71, 81, 91}) {
    SCOPED_TRACE(code);
    const int kind = towerKindOf(code);
    TowerSecretSelItem::Params p;
    p.data = code;
    auto c = TowerSecretSelItem::create(std::move(p));
    if (!checkIsMonster(kind)) {
      EXPECT_EQ(c->battleBg(), nullptr);
    }
    ASSERT_TRUE(c->areaType());
    // Types up to 5 show as many stars as their number and a reward line, so type 3 has three
    // stars. Higher types show no stars but a description.
    if (*c->areaType() <= 5) {
      EXPECT_EQ(c->starCount(), *c->areaType());
      EXPECT_EQ(c->description(), nullptr);
      ASSERT_NE(c->rewardLabel(), nullptr);
      EXPECT_EQ(c->rewardLabel()->getString(), getLangTxt(TowerSecretSelItem::rewardTextKey(*c->areaType())));
    } else {
      EXPECT_EQ(c->starCount(), 0);
      EXPECT_NE(c->description(), nullptr);
    }
  }
}

}  // namespace
}  // namespace orv::app::tower_cards_test
