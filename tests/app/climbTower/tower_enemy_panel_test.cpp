// The enemy team panel over a host screen and a scripted game server: the
// enemy row's order and shape, dead defenders kept in place, the player's
// line-up without its dead, the floor's rewards (coins rounded), the fight
// button's warning and launch, the close on the launch's event, the unit
// tooltip, and the refresh on resume.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/ShopEvents.h"
#include "app/common/events/TowerEvents.h"
#include "app/cost/DialogHostFixture.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/uitab/climbTower/fight/climbTowerHeroIconLst.h"
#include "app/uitab/climbTower/fight/climbTowerPlayerInfo.h"
#include "app/uitab/climbTower/tower/TowerSecretSelPanel.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/lineup/fmt/lineupWarings.h"
#include "app/uitab/privateShop/playerInfo/heroIcon.h"
#include "app/uitab/privateShop/playerInfo/monsterInfo.h"

namespace orv::app::tower_enemy_panel_test {
namespace {

using Json = nlohmann::json;
using models_test::ready::readySlot;

// Request name the tests look bodies up under, to tell whether the fight button really asked the
// server for a fight.
constexpr const char* kTowerReq = "msgid_P_TOWERCHLG_REQ";

// MaxHP is fixed at 100, so hp reads as a percentage. An empty hp leaves CurHP at the default
// TowerTeamMember gives it.
TowerTeamMember enemyMember(int id, bool boss, std::optional<double> hp, int lvl = 0) {
  TowerTeamMember m;
  m.HeroID = id;
  m.isBoss = boss;
  if (hp) m.CurHP = *hp;
  m.MaxHP = 100;
  m.Lvl = lvl;
  return m;
}

// An entry without an id becomes 0, so a missing id shows up as a mismatch in the compared list.
std::vector<int> enemyIds(const std::vector<priShop::HeroIconEntry>& v) {
  std::vector<int> out;
  for (const auto& e : v) out.push_back(e.id.value_or(0));
  return out;
}

TEST(climbTowerHeroIconLst, MonstersGoLivingBossesOthersThenDeadBossesOthersByIdAndPlayersKeepTheirOrder) {
  // Traced for monsters: 12 is the one living boss, 13 and 14 are the living others by id, 15 is
  // the dead boss and 11 the dead other. The input order differs from this, so the test fails if
  // the sort is skipped.
  const std::vector<TowerTeamMember> team{enemyMember(15, true, 0), enemyMember(13, false, 50),
                                          enemyMember(11, false, 0), enemyMember(12, true, 80),
                                          enemyMember(14, false, 20)};
  EXPECT_EQ(enemyIds(climbTowerHeroIconLst::entriesOf({team, 9, 100, false})), (std::vector<int>{12, 13, 14, 15, 11}));
  // The last field picks the rule: true marks a player's team, whose order is the input order even
  // with dead units in it.
  const auto players = climbTowerHeroIconLst::entriesOf({team, 9, 100, true});
  EXPECT_EQ(enemyIds(players), (std::vector<int>{15, 13, 11, 12, 14}));
  // Another player's heroes wear their own level; monsters the team's in the tooltip only.
  EXPECT_EQ(players[0].lvl, 0);
  EXPECT_FALSE(climbTowerHeroIconLst::entriesOf({team, 9, 100, false})[0].lvl);
  // lvl and Lvl are separate fields. Here lvl is unset for a monster, while Lvl carries the 9
  // passed for the whole team.
  EXPECT_EQ(climbTowerHeroIconLst::entriesOf({team, 9, 100, false})[0].Lvl, 9);
  // Exactly 0 is dead; a unit not met yet (whole) lives.
  EXPECT_TRUE(climbTowerHeroIconLst::isDead(players[0]));
  // A CurHP of 0.5 would become 0 if it were cut to an integer, so the dead check has to use the
  // unrounded value.
  climbTowerHeroIconLst::Params barely;
  barely.heroLst = {enemyMember(3, false, 0.5)};
  EXPECT_FALSE(climbTowerHeroIconLst::isDead(climbTowerHeroIconLst::entriesOf(barely)[0]));
}

TEST(priShopHeroIcon, TheTooltipIsAskedOnlyFrom360LeftTo160RightOfTheScreensCentre) {
  priShop::HeroIconEntry e;
  e.id = 10001;
  e.Lvl = 7;
  auto icon = priShop::heroIcon::create(e, 100);
  const float centre = screenSize().width / 2;
  struct Case {
    float x;
    bool shown;
  };
  // Both edges are inclusive: -360 and +160 still show the tooltip, and one point further out on
  // either side does not.
  for (const Case& c :
       {Case{centre - 361, false}, Case{centre - 360, true}, Case{centre + 160, true}, Case{centre + 161, false}}) {
    SCOPED_TRACE(c.x - centre);
    const Json d = icon->tooltipData({c.x, 50});
    EXPECT_EQ(d["isShow"], c.shown);
    EXPECT_EQ(d["Lvl"], 7);  // the team's level when the unit has none of its own
  }
}

// Heroes 1, 2 and 5 are owned and stand in the tower line-up. A test calls adventurers() before
// open(), because the panel gets no team through its parameters and shows what ClimbTowerM holds
// at that moment.
class TowerEnemyPanel : public models_test::DialogHostFixture {
 protected:
  TowerEnemyPanel() : DialogHostFixture("towerEnemy") {
    models_test::ready::readyRoster({1, 2, 5});
    models_test::ready::readyLineUp(FMT_CLIMB_INS, {readySlot(1), readySlot(2), readySlot(5)});
    // Both events are copied into posted, including those a test posts by hand, so a test that
    // counts them clears the list first.
    record({TOWER_SHOW_EMENY_INFO, PRIVATE_CLOSE_FMT_INFO});
  }
  // Floor 5 with the adventurer team chosen: defender 4 already killed, 6 whole.
  void adventurers(Json heroIf = Json::array({{{"Idx", 5}, {"CurHP", 0}, {"MaxHP", 100}, {"MP", 0}},
                                              {{"Idx", 2}, {"CurHP", 40}, {"MaxHP", 100}, {"MP", 20}}})) {
    // With the default HeroIf, hero 5 is dead at 0 and hero 2 is hurt at 40, while hero 1 has no
    // record and counts as whole. That gives the shown line-up {1, 2}. Defender 6 likewise has no
    // MonsterIf record and lives.
    ClimbTowerM->init(Json{{"LstChlgLyr", 5},
                           {"LstLyrStat", 3},
                           {"SelSANum", 1},
                           {"SelSA", {41}},
                           {"HeroIf", std::move(heroIf)},
                           {"MonsterIf", {{{"Idx", 4}, {"CurHP", 0}, {"MaxHP", 100}, {"MP", 0}}}},
                           {"AvgDfsPIf",
                            {{"BaseIf", {{"PlayerID", 8123}, {"Nickname", "Rook"}, {"MID", 3}, {"Lvl", 33}}},
                             {"HeroFmt",
                              {{"Num", 2},
                               {"HeroLst",
                                {{{"HeroID", 6}, {"Star", 2}, {"Color", 3}, {"Lvl", 31}},
                                 {{"HeroID", 4}, {"Star", 3}, {"Color", 4}, {"Lvl", 32}}}}}},
                             {"DefPower", 4200}}}});
    // 41 is the single area listed in SelSA, and the value the launch request must carry as
    // SAType.
    ClimbTowerM->setSecretType(41);
  }
  // Stacks the info panel above the selection panel, as the info panel needs the view it covers
  // and later gives back. Only kind 4 passes the flag for another player's team; the 15 is the
  // total in the floor label " (5 / 15)".
  climbTowerPlayerInfo& open(int kind = 4) {
    view = TowerSecretSelPanel::create(host);
    layer()->addChild(view, 10);
    view->doInit([](const TowerSecretEvent&) {});
    info = climbTowerPlayerInfo::create({host, view, kind, kind == 4, 15});
    layer()->addChild(info, 100);
    runFor(0.1);
    return *info;
  }
  // Taps the real button, so its touch handling is tested as well, then lets 0.2 s pass for the
  // reaction.
  void pressFight() {
    tapNode(*(info->fightButton()));
    runFor(0.2);
  }
  static std::vector<int> heroIds(const std::vector<SlotRecord>& v) {
    std::vector<int> out;
    for (const auto& r : v) out.push_back(r.HeroID);
    return out;
  }

  // The fixture shares ownership of both panels, so a test can still ask isClosed() or getParent()
  // after a panel has left the layer.
  std::shared_ptr<TowerSecretSelPanel> view;
  std::shared_ptr<climbTowerPlayerInfo> info;
};

TEST_F(TowerEnemyPanel, AnotherPlayersTeamKeepsItsDeadInPlaceAndTheBottomRowLeavesOutOurDead) {
  adventurers();
  open();
  // The selection panel is hidden, not removed, while the enemy panel covers it.
  EXPECT_FALSE(view->isVisible());
  EXPECT_EQ(info->nicknameLabel()->getString(), "Rook");
  EXPECT_EQ(info->lvlLabel()->getString(), "33");
  EXPECT_EQ(info->floorLabel()->getString(), " (5 / 15)");
  EXPECT_EQ(info->nameLabel()->getString(), "");
  auto* row = info->iconRow();
  ASSERT_EQ(row->iconArr.size(), 2u);
  // HeroLst names 6 before 4 and the row keeps that order. Here the dead unit is also last in the
  // input, so the sorting test above is the one that tells the two rules apart.
  EXPECT_EQ(row->touchIcon(0)->entry().id, 6);
  EXPECT_EQ(row->touchIcon(1)->entry().id, 4);
  EXPECT_FALSE(row->touchIcon(0)->isDead());
  ASSERT_TRUE(row->touchIcon(1)->isDead());
  EXPECT_EQ(row->touchIcon(1)->deadLabel()->getString(), getLangTxt("阵 亡"));
  // Five or fewer stand in one row, the first rightmost.
  EXPECT_EQ(row->listV, nullptr);
  EXPECT_GT(row->iconArr[0]->getPosition().x, row->iconArr[1]->getPosition().x);
  // Hero 5 drops out at 0 HP, while hero 2 stays in with 40 of 100.
  EXPECT_EQ(heroIds(info->shownLineup()), (std::vector<int>{1, 2}));
}

TEST_F(TowerEnemyPanel, TheFightButtonNamesWhatItDoes) {
  adventurers();
  open();
  ASSERT_NE(info->fightTitle(), nullptr);
  EXPECT_EQ(info->fightTitle()->getString(), getLangTxt(climbTowerPlayerInfo::kFightTitle));
  // As a child of the button, the title moves and hides together with it.
  EXPECT_EQ(info->fightTitle()->getParent(), info->fightButton());
  EXPECT_TRUE(info->fightTitle()->isVisible());
}

TEST_F(TowerEnemyPanel, SixEnemiesScrollInAListAndFiveStandInARow) {
  // Five and six sit on either side of the limit: listV exists only when n is above 5, yet iconArr
  // holds every icon in both layouts.
  for (int n : {5, 6}) {
    SCOPED_TRACE(n);
    climbTowerHeroIconLst::Params p;
    for (int i = 0; i < n; ++i) p.heroLst.push_back(enemyMember(10001 + i, false, 50));
    auto row = climbTowerHeroIconLst::create(p);
    EXPECT_EQ(row->iconArr.size(), static_cast<size_t>(n));
    EXPECT_EQ(row->m_nMaxNum, n);
    EXPECT_EQ(row->listV != nullptr, n > 5);
  }
}

TEST_F(TowerEnemyPanel, TheRewardsShowTheFloorsCoinsRoundedAndTheExtraRewardOfTheKind) {
  // Pins the formula to a fixed number, since the label check below computes its expectation with
  // the same coinReward().
  EXPECT_EQ(climbTowerPlayerInfo::coinReward(5, 11), 7700);
  adventurers();
  struct Case {
    int kind;
    const char* extra;
  };
  // Kinds 4 and 5 name an extra reward of their own; 1 and 7 show the text for none.
  for (const Case& c : {Case{4, "额外太阳石币"}, Case{1, "无"}, Case{5, "最终魔王宝箱"}, Case{7, "无"}}) {
    SCOPED_TRACE(c.kind);
    open(c.kind);
    // Uses the player's current level, so the check does not depend on the level the fixture
    // happens to give.
    EXPECT_EQ(info->coinLabel()->getString(), std::to_string(climbTowerPlayerInfo::coinReward(5, Player->getLvl())));
    EXPECT_EQ(info->extraLabel()->getString(), getLangTxt(c.extra));
    // Floor 5 gives no sun-stone coins: the mystery reward stands in their place.
    EXPECT_EQ(info->sunLabel(), nullptr);
    ASSERT_NE(info->mysteryLabel(), nullptr);
    // open() overwrites view and info, so this pair is taken down first; otherwise the old panels
    // would stay on the layer under the next case.
    info->close();
    view->removeFromParent();
  }
}

TEST_F(TowerEnemyPanel, ALineUpWithNoLivingHeroWarnsInsteadOfLaunchingAndTheBackButtonGivesTheCardsBack) {
  connect();
  // Replaces the default HeroIf so that all three heroes of the line-up are dead.
  adventurers(Json::array({{{"Idx", 1}, {"CurHP", 0}, {"MaxHP", 100}, {"MP", 0}},
                           {{"Idx", 2}, {"CurHP", 0}, {"MaxHP", 100}, {"MP", 0}},
                           {{"Idx", 5}, {"CurHP", 0}, {"MaxHP", 100}, {"MP", 0}}}));
  open();
  EXPECT_TRUE(info->shownLineup().empty());
  pressFight();
  // Gives a wrongly sent request time to reach the server, so the empty list below means that none
  // was sent.
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_FALSE(info->isClosed());
  EXPECT_TRUE(bodies(kTowerReq).empty());
  EXPECT_EQ(models_test::ready::toastTextOn(*layer()), lineupWaring::towerNoHeroLeft());
  info->close();
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(view->playerInfo(), nullptr);
  EXPECT_EQ(info->getParent(), nullptr);
}

TEST_F(TowerEnemyPanel, TheFightButtonLaunchesTheChosenAreaAndTheLaunchsEventClosesThePanelOnce) {
  connect();
  adventurers();
  open();
  pressFight();
  ASSERT_TRUE(until([&] { return bodies(kTowerReq).size() == 1; }));
  // The whole body is compared, so an extra field would fail as well as a wrong area.
  EXPECT_EQ(bodies(kTowerReq)[0], (Json{{"SAType", 41}}));
  EXPECT_TRUE(info->isClosed());
  EXPECT_EQ(info->getParent(), nullptr);
  EXPECT_TRUE(view->isVisible());
  // Later launches' events reach no closed panel.
  ObjNotificationM->postEvent(PRIVATE_CLOSE_FMT_INFO);
  EXPECT_EQ(view->playerInfo(), nullptr);
}

TEST_F(TowerEnemyPanel, TheTooltipFollowsTheTouchedUnitAndLeavesWithThePanel) {
  adventurers();
  open();
  priShop::monsterInfo* tip = info->tooltip();
  ASSERT_NE(tip, nullptr);
  EXPECT_FALSE(tip->isVisible());
  ObjNotificationM->postEvent(TOWER_SHOW_EMENY_INFO,
                              Json{{"isShow", true}, {"x", 300}, {"y", 200}, {"name", "Rook's guard"}, {"Lvl", 31}});
  EXPECT_TRUE(tip->isVisible());
  const engine::Vec2 at = tip->convertToWorldSpace({0, 0});
  // The tooltip stands at an offset from the posted point: 300 + 54 = 354 and 200 + 98 = 298.
  EXPECT_FLOAT_EQ(at.x, 354);
  EXPECT_FLOAT_EQ(at.y, 298);
  EXPECT_EQ(tip->nameText(), "Rook's guard");
  ObjNotificationM->postEvent(TOWER_SHOW_EMENY_INFO, Json{{"isShow", false}});
  EXPECT_FALSE(tip->isVisible());
  // A press on an icon asks for the tooltip; the release hides it.
  auto& icon = *info->iconRow()->iconArr[0];
  const engine::Vec2 c = icon.convertToWorldSpace({55, 55});
  // Drops the two events posted by hand above, so the count of two below is the press and the
  // release alone.
  posted.clear();
  tap(c.x, c.y);
  ASSERT_EQ(posted.size(), 2u);
  // The first icon is hero 6, who has a level of his own, so Lvl is his 31 and not a team level.
  EXPECT_EQ(posted[0].payload["id"], 6);
  EXPECT_EQ(posted[0].payload["Lvl"], 31);
  EXPECT_EQ(posted[1].payload["isShow"], false);
  info->close();
  EXPECT_EQ(tip->getParent(), nullptr);
}

TEST_F(TowerEnemyPanel, ResumingRefreshesTheBottomLineUpAndNotTheEnemies) {
  adventurers();
  // Opened by the selection panel, which passes the screen's resume on.
  view = TowerSecretSelPanel::create(host);
  layer()->addChild(view, 10);
  view->doInit([](const TowerSecretEvent&) {});
  // Unlike open(), this lets the selection panel create the info panel itself, so playerInfo()
  // returns it and onResume() can reach it.
  view->showEnemyInfo();
  climbTowerPlayerInfo* shown = view->playerInfo();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(heroIds(shown->shownLineup()), (std::vector<int>{1, 2}));
  // Changes the saved line-up behind the open panel; it must go on showing {1, 2} until the resume
  // is passed on.
  models_test::ready::readyLineUp(FMT_CLIMB_INS, {readySlot(2)});
  view->onResume();
  EXPECT_EQ(heroIds(shown->shownLineup()), (std::vector<int>{2}));
  EXPECT_EQ(shown->iconRow()->iconArr.size(), 2u);
  EXPECT_EQ(shown->nicknameLabel()->getString(), "Rook");
}

}  // namespace
}  // namespace orv::app::tower_enemy_panel_test
