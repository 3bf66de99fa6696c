// The guard information panel and the shop's icon rows over a host screen:
// slots against the guard line-up's capacity, the strip beyond five, the
// bottom-bar start, plain rows, the tooltip's edge rule and its record, the
// monster guard, the term countdown, the close event, Button_next, and
// faulty teams and tooltip payloads.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/ShopEvents.h"
#include "app/common/events/TowerEvents.h"
#include "app/cost/DialogHostFixture.h"
#include "app/models/HeroLineupMaxNum.h"
#include "app/privateShop/PrivateShopFixture.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/privateShop/playerInfo/heroIconLst.h"
#include "app/uitab/privateShop/playerInfo/horizontalPlayer.h"
#include "app/uitab/privateShop/playerInfo/priShopPlayerInfo.h"

namespace orv::app::shop_guard_info_test {
namespace {

using Json = nlohmann::json;
using priShop::baseHeroIconLst;
using priShop::HeroIconEntry;
using priShop::heroIconLst;
using priShop::priShopPlayerInfo;

// Must not be 0: guardedBy treats that id as the merchant's monsters and loads their data.
constexpr int64_t kGuardId = 77;
// A level at which the guard line-up holds five heroes, and one at which it holds four.
constexpr int64_t kHighLvl = 100, kLowLvl = 10;

// Builds the team as the server record holds it, with slots numbered from 1 in the order of the
// list: {3, 1} puts hero 3 in slot 1 and hero 1 in slot 2.
Json guardHeroesJson(std::initializer_list<int> ids, int64_t lvl = 40) {
  Json out = Json::array();
  int slot = 1;
  for (int id : ids) out.push_back({{"HeroID", id}, {"FmtIdx", slot++}, {"Lvl", lvl}, {"Color", 3}, {"Star", 2}});
  return out;
}

// Sets the id alone. Level, stars and marks keep their defaults, so a test sees just what it adds
// itself.
HeroIconEntry guardInfoEntry(int id) {
  HeroIconEntry e;
  e.id = id;
  return e;
}

// Compares where the node's own origin lands in the world, so the result does not depend on which
// parent holds it.
void guardInfoExpectAt(const engine::Node& n, float x, float y) {
  const engine::Vec2 at = n.convertToWorldSpace({0, 0});
  EXPECT_NEAR(at.x, x, 0.01);
  EXPECT_NEAR(at.y, y, 0.01);
}

// The same hero as a model value, for tests that hand a team straight to a row and skip the shop
// record.
GuardHero guardHeroOf(int id, int lvl = 40) {
  GuardHero h;
  h.HeroID = id;
  h.Lvl = lvl;
  h.Color = 3;
  h.Star = 2;
  return h;
}

// Stands up a host screen with a shop whose guard can be set, records what the tooltip is told,
// and replaces the line-up screen by a note of its arguments. A test calls guardedBy before open,
// since the panel shows the guard held by the model.
class ShopGuardInfo : public models_test::DialogHostFixture {
 protected:
  ShopGuardInfo() : DialogHostFixture("shopGuardInfoHost") {
    record({TOWER_SHOW_EMENY_INFO});
    // The moment that guard terms are reckoned from. It is read once, so time run by a test before
    // guardedBy would be missing from the term.
    base_ = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
    // Stands in for the line-up screen: it keeps the arguments and returns no controller, so the
    // tests can count openings without building that screen.
    MenuM->setController(menu_entry::Lineup, [this](const Menu::ScreenArgs& a) {
      lineups.push_back(a);
      return UIControllerPtr();
    });
  }

  // The shop with a guard whose term has `term` seconds left now.
  void guardedBy(int64_t id, int64_t term, Json heroes = guardHeroesJson({1, 2, 3}), int64_t lvl = kHighLvl) {
    const int64_t now = base_;
    // The guard started 60 s ago and serves term + 60, which leaves exactly `term`. With term = 5
    // he serves 65 s, 60 of them gone; with term = 0 his time is just up.
    Json gd{{"PublicIf",
             {{"GdPID", id},
              {"LastGdPID", 0},
              {"MShopIdx", 1},
              {"GdStartT", now - 60},
              {"GdTime", term + 60},
              {"EncCoin", 0},
              {"EncGold", 0},
              {"HeroFmt", {{"HeroLst", std::move(heroes)}, {"Num", 3}}}}},
            {"BaseIf", {{"MID", 11}, {"Nickname", "Wren"}, {"Lvl", lvl}, {"UnionNi", ""}, {"UnionID", 0}}}};
    priShopM->init(Json{{"ShopIf",
                         {{"MShopData", {{"ItemInfo", Json::array()}, {"Num", 0}, {"RefrNum", 0}}},
                          {"HCShopData", {{"ItemInfo", Json::array()}, {"Num", 0}, {"RefrNum", 0}}},
                          {"FirstRefrT", now},
                          {"StayTime", 7200},
                          {"TrgrType", 1},
                          {"MShopIdx", 0},
                          {"GdFlag", 0},
                          {"RVGNum", 0},
                          {"RVGState", 0}}},
                        {"GdPlayerIf", std::move(gd)}});
    // As the shop screen does on entry when the merchant's monsters guard.
    if (id == 0) priShopM->getPlayer()->initMonsterData();
  }

  // Runs 0.4 s so that the opening pop, 0.3 s long, is over. Tests that watch the countdown must
  // reckon with this time as already spent.
  priShopPlayerInfo& open() {
    panel = priShopPlayerInfo::create(host, 1);
    layer()->addChild(panel, 999);
    runFor(0.4);
    return *panel;
  }

  // Collects the payloads of both kinds, shows and hides, in the order they were posted.
  std::vector<Json> tips() const {
    std::vector<Json> out;
    for (const auto& p : posted)
      if (p.name == TOWER_SHOW_EMENY_INFO) out.push_back(p.payload);
    return out;
  }

  // Uses the player guard's id, so the row is filled as a player's team with places for the
  // line-up's capacity, not as the monsters'.
  static heroIconLst::Params playerTeam(std::vector<GuardHero> heroes, int64_t lvl) {
    heroIconLst::Params p;
    p.playerID = kGuardId;
    p.lvl = lvl;
    p.size = 100;
    p.heroLst = std::move(heroes);
    return p;
  }

  props::InstanceProp instances_ = models_test::shopInstancesWithGuard();
  props::ScopedTableStandIn<props::InstanceProp> guardInstance_{instances_};
  int64_t base_ = 0;
  std::vector<Json> lineups;
  // Owned here as well as by the scene, so a test can still question a panel that has closed and
  // left its parent. A test about its destruction has to reset this one too.
  std::shared_ptr<priShopPlayerInfo> panel;
};

// ---- icon rows ----

TEST_F(ShopGuardInfo, APlayersTeamFillsTheGuardLineupsPlacesAndATooBigTeamShowsOnlyThosePlaces) {
  // Pins the capacities that the counts below rest on. If the table changes, the test stops here
  // and does not blame the row.
  ASSERT_EQ(heroLineupMaxNumProp->getMaxNum(kHighLvl, LINEUP_TYPE_SHOPD), 5);
  ASSERT_EQ(heroLineupMaxNumProp->getMaxNum(kLowLvl, LINEUP_TYPE_SHOPD), 4);
  // Each hero has a different level, so a badge or tooltip taken from the wrong slot would show.
  auto row = heroIconLst::create(playerTeam({guardHeroOf(3, 41), guardHeroOf(1, 42), guardHeroOf(2, 43)}, kHighLvl));
  ASSERT_EQ(row->iconArr.size(), 5u);
  EXPECT_EQ(row->m_nMaxNum, 5);
  EXPECT_EQ(row->listV, nullptr);
  // Server order, slot 1 rightmost; each hero with its own level badge; the two leftmost empty.
  const std::optional<int> ids[] = {3, 1, 2, std::nullopt, std::nullopt};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(row->touchIcon(i)->entry().id, ids[i]);
    // An empty slot is a frame, not a control.
    EXPECT_EQ(row->touchIcon(i)->isTouchEnabled(), ids[i].has_value());
    // Slot 1 has nothing to its right; each later slot must stand further left than the one
    // before.
    if (i > 0) {
      EXPECT_LT(row->iconArr[i]->getPosition().x, row->iconArr[i - 1]->getPosition().x);
    }
  }
  EXPECT_EQ(row->touchIcon(0)->entry().lvl, 41);
  EXPECT_EQ(row->touchIcon(0)->uiMap().lvl->getString(), "41");
  EXPECT_EQ(row->touchIcon(0)->tip().Lvl, 41);
  EXPECT_FALSE(row->touchIcon(3)->entry().lvl);
  // Touching an empty slot tells nothing.
  layer()->addChild(row, 5);
  // Called directly, past the disabled touch, to show that the icon itself refuses to post for an
  // empty slot.
  row->touchIcon(4)->show_();
  row->touchIcon(4)->hidden_();
  EXPECT_TRUE(tips().empty());

  auto lower = heroIconLst::create(playerTeam({guardHeroOf(3), guardHeroOf(1), guardHeroOf(2)}, kLowLvl));
  ASSERT_EQ(lower->iconArr.size(), 4u);
  EXPECT_FALSE(lower->touchIcon(3)->entry().id);
  // A pushed team larger than the line-up holds shows the line-up's places.
  std::vector<GuardHero> six;
  // Ids equal places here, so the last icon showing 5 proves that the surplus is cut from the end
  // and the order kept.
  for (int id = 1; id <= 6; ++id) six.push_back(guardHeroOf(id));
  auto full = heroIconLst::create(playerTeam(six, kHighLvl));
  ASSERT_EQ(full->iconArr.size(), 5u);
  EXPECT_EQ(full->listV, nullptr);
  EXPECT_EQ(full->touchIcon(4)->entry().id, 5);
}

TEST_F(ShopGuardInfo, MoreThanFiveSlotsScrollInTheStripAndFiveStandInARow) {
  // 5 is the last count that fits in the row and 6 the first that needs the strip; 8 shows that
  // the strip's size does not grow with the count.
  for (int n : {5, 6, 8}) {
    SCOPED_TRACE(n);
    auto row = baseHeroIconLst::create();
    row->setMaxNum(n);
    row->setIconSize(100);
    // Two entries for up to eight slots: the number of icons comes from setMaxNum, not from the
    // data. The setters come first because setHeroLstView builds the icons from what they stored.
    row->setHeroLstData({guardInfoEntry(1), guardInfoEntry(2)});
    row->setHeroLstView();
    EXPECT_EQ(row->iconArr.size(), static_cast<size_t>(n));
    ASSERT_EQ(row->listV != nullptr, n > 5);
    if (!row->listV) continue;
    EXPECT_FLOAT_EQ(row->listV->getContentSize().width, 510);
    EXPECT_FLOAT_EQ(row->listV->getContentSize().height, 110);
    EXPECT_FLOAT_EQ(row->listV->getPosition().x, 15);
    EXPECT_FLOAT_EQ(row->listV->getPosition().y, 15);
    EXPECT_FLOAT_EQ(row->listV->getItemsMargin(), -8);
    EXPECT_EQ(row->listV->getItemCount(), static_cast<size_t>(n));
    EXPECT_EQ(row->listV->getDirection(), engine::ui::ScrollView::Direction::Horizontal);
    EXPECT_TRUE(row->listV->isBounceEnabled());
  }
}

TEST_F(ShopGuardInfo, SlotsStandFromTheRightEndOfTheRowOrOfTheBottomBar) {
  struct Case {
    bool bottom;
    int slots;
    float size;
    float first, last;  // x of slot 1 and of the last slot
  };
  // From slot to slot x falls by the icon size plus 2. Five at 100 go from 425 down 4 x 102 to 17;
  // three at 80 go from 430 down 2 x 82 to 266. The start differs between the row and the bottom
  // bar, the step does not.
  for (const Case& c : {Case{false, 5, 100, 425, 17}, Case{false, 1, 100, 225, 225}, Case{true, 3, 80, 430, 266},
                        Case{true, 5, 100, 420, 12}}) {
    SCOPED_TRACE(testing::Message() << c.bottom << " " << c.slots << " " << c.size);
    auto row = baseHeroIconLst::create();
    row->setIsFromBottom(c.bottom);
    row->setMaxNum(c.slots);
    row->setIconSize(c.size);
    row->setHeroLstView();
    ASSERT_EQ(row->iconArr.size(), static_cast<size_t>(c.slots));
    EXPECT_FLOAT_EQ(row->iconArr.front()->getPosition().x, c.first);
    EXPECT_FLOAT_EQ(row->iconArr.back()->getPosition().x, c.last);
    EXPECT_FLOAT_EQ(row->iconArr.back()->getPosition().y, 15);
    // The icon is scaled to size / 110, so size 80 gives about 0.727. Points inside an icon are
    // therefore still given in its unscaled coordinates, as with {55, 55} elsewhere.
    EXPECT_FLOAT_EQ(row->iconArr.front()->getScale(), c.size / 110);
  }
}

TEST_F(ShopGuardInfo, APlainRowShowsMercenaryMarksAndAsksNoTooltip) {
  // With false the row builds plain icons and not heroIcon ones. touchIcon then returns null, so
  // code that handles both kinds must go through iconArr.
  auto row = baseHeroIconLst::create(false);
  row->setMaxNum(2);
  row->setIconSize(80);
  HeroIconEntry hired = guardInfoEntry(3);
  hired.lvl = 20;
  hired.isMecry = true;
  row->setHeroLstData({hired, guardInfoEntry(4)});
  row->setHeroLstView();
  layer()->addChild(row, 5);
  ASSERT_EQ(row->iconArr.size(), 2u);
  EXPECT_EQ(row->touchIcon(0), nullptr);
  EXPECT_EQ(dynamic_cast<priShop::heroIcon*>(row->iconArr[0].get()), nullptr);
  EXPECT_NE(row->iconArr[0]->imgForMcry(), nullptr);
  EXPECT_EQ(row->iconArr[1]->imgForMcry(), nullptr);
  runFor(0.1);
  // The middle of the icon in its own coordinates, turned into a screen point so that the tap
  // truly lands on it and the silence means something.
  const engine::Vec2 c = row->iconArr[0]->convertToWorldSpace({55, 55});
  tap(c.x, c.y);
  runFor(0.1);
  EXPECT_TRUE(tips().empty());
}

TEST_F(ShopGuardInfo, TheTooltipIsAskedOnlyFrom360LeftTo160RightOfTheCentreAndEveryEndHidesIt) {
  const float cx = screenSize().width / 2;
  struct Case {
    float x;
    bool shown;
  };
  // Both borders belong to the range: 360 left and 160 right still show, one point further does
  // not.
  for (const Case& c : {Case{cx - 361, false}, Case{cx - 360, true}, Case{cx + 160, true}, Case{cx + 161, false}}) {
    SCOPED_TRACE(c.x - cx);
    posted.clear();
    HeroIconEntry boss = guardInfoEntry(10002);
    boss.star = 3;
    boss.color = 4;
    boss.boss = true;
    // `Lvl` and `lvl` are separate fields. This one goes to the tooltip, while `lvl` is the badge
    // on the icon, which the monster guard leaves empty.
    boss.Lvl = 35;
    boss.monsterID = 10002;
    auto icon = priShop::heroIcon::create(boss, 100);
    // With the anchor at the corner, the position set here is also the world point that the event
    // reports.
    icon->setAnchorPoint({0, 0});
    icon->setPosition(c.x, 120);
    layer()->addChild(icon, 5);
    icon->show_();
    icon->hidden_();
    const std::vector<Json> told = tips();
    // Two events even outside the range: a touch there posts the full record with isShow false,
    // and the release posts another hide. A listener has to go by the flag, not by the arrival of
    // an event.
    ASSERT_EQ(told.size(), 2u);
    const Json& shown = told[0];
    EXPECT_EQ(shown["isShow"], c.shown);
    EXPECT_FLOAT_EQ(shown["x"].get<float>(), c.x);
    EXPECT_FLOAT_EQ(shown["y"].get<float>(), 120);
    EXPECT_EQ(shown["id"], 10002);
    EXPECT_EQ(shown["mid"], 10002);
    EXPECT_EQ(shown["Boss"], true);
    EXPECT_EQ(shown["Lvl"], 35);
    EXPECT_EQ(shown["star"], 3);
    EXPECT_EQ(shown["color"], 4);
    // The entry holds no name; the icon looks it up by id when it tells the tooltip.
    EXPECT_EQ(shown["name"], priShop::heroIcon::unitName(10002));
    EXPECT_FALSE(shown["name"].get<std::string>().empty());
    EXPECT_EQ(told[1]["isShow"], false);
    icon->removeFromParent();
  }
}

TEST_F(ShopGuardInfo, ATeamMemberWithoutATableRowKeepsItsSlotAsABareFrame) {
  // Hero 998 has no table row. His slot stays empty in place, so hero 2 remains in slot 2 and does
  // not move up.
  auto row = heroIconLst::create(playerTeam({guardHeroOf(998), guardHeroOf(2)}, kHighLvl));
  ASSERT_EQ(row->iconArr.size(), 5u);
  EXPECT_FALSE(row->touchIcon(0)->entry().id);
  EXPECT_FALSE(row->touchIcon(0)->uiMap().head && row->touchIcon(0)->uiMap().head->isVisible());
  EXPECT_EQ(row->touchIcon(1)->entry().id, 2);
  layer()->addChild(row, 5);
  row->touchIcon(0)->show_();
  EXPECT_TRUE(tips().empty());
}

// ---- the tooltip ----

TEST_F(ShopGuardInfo, TheTooltipStandsUpRightOfTheIconAndFaultyPayloadsHideIt) {
  auto tip = priShop::monsterInfo::create();
  layer()->addChild(tip, 99999);
  EXPECT_FALSE(tip->isVisible());
  tip->setData(Json{{"isShow", true},
                    {"x", 300},
                    {"y", 200},
                    {"name", "Grove Warden"},
                    {"Lvl", 35},
                    {"star", 3},
                    {"color", 4},
                    {"Boss", true},
                    {"id", 10001}});
  ASSERT_TRUE(tip->isVisible());
  // The tooltip stands 54 to the right of the point it is told and 98 above it: 300 + 54 and 200 +
  // 98.
  guardInfoExpectAt(*tip, 354, 298);
  EXPECT_EQ(tip->nameText(), "Grove Warden");
  EXPECT_EQ(tip->levelText(), "Lv.35");
  EXPECT_EQ(tip->starsShown(), 3);
  EXPECT_TRUE(tip->bossShown());
  EXPECT_EQ(tip->nameColour(), priShop::monsterTInfo::qualityColour(4));
  // Without this the colour check above would also pass if each quality gave the same colour.
  EXPECT_NE(priShop::monsterTInfo::qualityColour(4), priShop::monsterTInfo::qualityColour(1));
  // In turn: an explicit hide, a missing x, a flag that is a string and not a boolean, a position
  // far off the screen, an array, and null.
  const Json faulty[] = {
      Json{{"isShow", false}, {"x", 300}, {"y", 200}},
      Json{{"isShow", true}, {"y", 200}},
      Json{{"isShow", "yes"}, {"x", 300}, {"y", 200}},
      Json{{"isShow", true}, {"x", 1e9}, {"y", 200}},
      Json::array({1, 2}),
      Json(),
  };
  for (const Json& p : faulty) {
    SCOPED_TRACE(p.dump());
    // Shown with a good payload first, so that being hidden afterwards is the work of the faulty
    // one and not left over from the previous case.
    tip->setData(Json{{"isShow", true}, {"x", 1}, {"y", 1}});
    ASSERT_TRUE(tip->isVisible());
    tip->setData(p);
    EXPECT_FALSE(tip->isVisible());
  }
  // A wrong-typed field reads as absent; the rest shows.
  tip->setData(Json{{"isShow", true}, {"x", 5}, {"y", 5}, {"name", "Rook"}, {"star", "three"}, {"Lvl", -4}});
  EXPECT_TRUE(tip->isVisible());
  EXPECT_EQ(tip->nameText(), "Rook");
  // The word "three" gives no stars, the negative level gives no text and the missing Boss gives
  // no mark. Nothing of an earlier payload remains on the tooltip.
  EXPECT_EQ(tip->starsShown(), 0);
  EXPECT_EQ(tip->levelText(), "");
  EXPECT_FALSE(tip->bossShown());
}

// ---- the panel ----

TEST_F(ShopGuardInfo, APlayerGuardsPanelShowsItsPortraitTeamAndTermCountingDownToZero) {
  guardedBy(kGuardId, 5);
  // Built by hand and not through open(), which would run past the pop that is measured here.
  panel = priShopPlayerInfo::create(host, 1);
  layer()->addChild(panel, 999);
  // The body pops from 0.1 to 1.2 in 0.2 s, then settles at 1 in 0.1 s.
  EXPECT_FLOAT_EQ(panel->bg()->getScale(), 0.1f);
  runFor(0.2);
  EXPECT_NEAR(panel->bg()->getScale(), 1.2f, 0.05f);
  runFor(0.2);
  EXPECT_EQ(panel->titleLabel()->getString(), getLangTxt("神秘商人"));
  EXPECT_EQ(panel->descLabel()->getString(), getLangTxt("当前看守队伍"));
  // The description is placed from the title's actual right edge, so the gap of 10 holds whatever
  // width the title has.
  const float titleRight = panel->titleImage()->getPosition().x + panel->titleImage()->getContentSize().width;
  EXPECT_FLOAT_EQ(panel->descLabel()->getPosition().x, titleRight + 10);
  ASSERT_NE(panel->player(), nullptr);
  EXPECT_EQ(panel->player()->nameLabel()->getString(), "Wren");
  EXPECT_EQ(panel->player()->lvlLabel()->getString(), "100");
  EXPECT_FLOAT_EQ(panel->player()->head()->getScale(), 0.75f);
  ASSERT_NE(panel->heroRow(), nullptr);
  // Five places although the team has three heroes, because the guard's level of 100 sets the
  // count.
  EXPECT_EQ(panel->heroRow()->iconArr.size(), 5u);
  EXPECT_FLOAT_EQ(panel->heroRow()->m_nIconSize, 100);
  EXPECT_FLOAT_EQ(panel->bg()->getScale(), 1);

  ASSERT_NE(panel->termLabel(), nullptr);
  const engine::Color4B orange = panel->termLabel()->getTextColor();
  EXPECT_EQ(orange, (engine::Color4B{253, 146, 66, 255}));
  struct Step {
    double seconds;
    const char* shown;
    bool counting;
  };
  // Opening took 0.4 s of the first second.
  for (const Step& s : {Step{0, "00:00:05", true}, Step{0.45, "00:00:05", true}, Step{0.3, "00:00:04", true},
                        Step{3, "00:00:01", true}, Step{1, "00:00:00", false}, Step{3, "00:00:00", false}}) {
    // The steps add up. Counted from opening they end at 0.4, 0.85, 1.15, 4.15, 5.15 and 8.15 s,
    // so a term of 5 shows 05, 05, 04, 01, 00 and 00. The last step proves that the clock stops at
    // zero and does not run below it.
    runFor(s.seconds);
    SCOPED_TRACE(s.shown);
    EXPECT_EQ(panel->termLabel()->getString(), s.shown);
    EXPECT_EQ(panel->isCounting(), s.counting);
  }
  // A new term reloads and the countdown runs again.
  priShopM->getPlayer()->setTime(10000);
  // Setting a known term and asking what is left gives the time already served: if 9932 of 10000
  // remain, 68 are served. A term of served + 3 then leaves exactly three seconds, however long
  // the test has run.
  const int64_t served = 10000 - priShopM->getWatchStayTime();
  priShopM->getPlayer()->setTime(served + 3);
  // Posted after the new time is in the model, because the panel reads the model when this event
  // arrives.
  ObjNotificationM->postEvent(PRIVATE_SHOP_GDPLAER_GDTIME);
  EXPECT_EQ(panel->termLabel()->getString(), "00:00:03");
  EXPECT_TRUE(panel->isCounting());
}

TEST_F(ShopGuardInfo, ATermOfZeroShowsZerosAndDoesNotCount) {
  guardedBy(kGuardId, 0);
  open();
  ASSERT_NE(panel->termLabel(), nullptr);
  EXPECT_EQ(panel->termLabel()->getString(), "00:00:00");
  EXPECT_FALSE(panel->isCounting());
  // Two seconds of frames show that a term already over is not counted down later either.
  runFor(2);
  EXPECT_EQ(panel->termLabel()->getString(), "00:00:00");
}

TEST_F(ShopGuardInfo, TheMonsterGuardShowsNoCountdownOneSlotEachTheBossMarkAndNoBadges) {
  guardedBy(0, 0);
  const gdPlayer* guard = priShopM->getPlayer();
  ASSERT_TRUE(guard && guard->isMonster());
  open();
  // Monsters serve no term, so the label is not created at all. Code that touches it must check
  // for null first.
  EXPECT_EQ(panel->termLabel(), nullptr);
  EXPECT_FALSE(panel->isCounting());
  EXPECT_EQ(panel->player()->nameLabel()->getString(), guard->getNickName());
  auto* row = panel->heroRow();
  ASSERT_NE(row, nullptr);
  // Monsters get one slot per member, unlike a player's team, which is filled up to the line-up's
  // capacity.
  ASSERT_EQ(row->iconArr.size(), guard->getFmt().size());
  ASSERT_EQ(row->iconArr.size(), 3u);
  int bosses = 0;
  for (size_t i = 0; i < row->iconArr.size(); ++i) {
    SCOPED_TRACE(i);
    const priShop::heroIcon& icon = *row->touchIcon(i);
    const bool boss = icon.entry().id == 10002;
    bosses += boss;
    EXPECT_EQ(icon.uiMap().boss && icon.uiMap().boss->isVisible(), boss);
    // The badge part may be missing or merely hidden; either way no level shows on the icon, while
    // its tooltip still tells 35.
    EXPECT_FALSE(icon.uiMap().lvlBg && icon.uiMap().lvlBg->isVisible());
    EXPECT_FALSE(icon.entry().lvl);
    // The tooltip tells the guard's level.
    EXPECT_EQ(icon.tip().Lvl, 35);
    EXPECT_EQ(icon.tip().Boss, boss);
  }
  // Makes sure the boss branch was really taken once, since the loop would also agree with itself
  // if no icon had that id.
  EXPECT_EQ(bosses, 1);
}

TEST_F(ShopGuardInfo, ThePanelFeedsItsTooltipUntilTheCloseEventAndThenLeavesNoListener) {
  // Counted before the panel exists, so the same numbers after closing show that it removed
  // exactly what it had added.
  const size_t tipListeners = ObjNotificationM->listenerCount(TOWER_SHOW_EMENY_INFO);
  const size_t closeListeners = ObjNotificationM->listenerCount(PRIVATE_CLOSE_FMT_INFO);
  guardedBy(kGuardId, 600);
  open();
  priShop::monsterInfo* tip = panel->tooltip();
  ASSERT_NE(tip, nullptr);
  // The tooltip hangs on the layer beside the panel, not inside it. It would not go with the panel
  // by itself, so closing has to take it down.
  EXPECT_EQ(tip->getParent(), layer());
  EXPECT_EQ(tip->getLocalZOrder(), 99999);
  // A press on the first hero shows the tooltip; its release hides it.
  auto& icon = *panel->heroRow()->touchIcon(0);
  // The press goes to the icon's middle, but the tooltip is placed from its corner, so both points
  // are needed.
  const engine::Vec2 at = icon.convertToWorldSpace({0, 0});
  const engine::Vec2 mid = icon.convertToWorldSpace({55, 55});
  touch(engine::TouchPhase::Began, mid.x, mid.y);
  runFor(0.05);
  ASSERT_TRUE(tip->isVisible());
  guardInfoExpectAt(*tip, at.x + 54, at.y + 98);
  EXPECT_EQ(tip->nameText(), priShop::heroIcon::unitName(1));
  touch(engine::TouchPhase::Ended, mid.x, mid.y);
  runFor(0.05);
  EXPECT_FALSE(tip->isVisible());

  ObjNotificationM->postEvent(PRIVATE_CLOSE_FMT_INFO);
  // Closing takes effect at once: countdown, tooltip and listeners are gone while the body is
  // still shrinking and the panel is still in the scene.
  EXPECT_TRUE(panel->isClosed());
  EXPECT_FALSE(panel->isCounting());
  EXPECT_EQ(tip->getParent(), nullptr);
  EXPECT_EQ(ObjNotificationM->listenerCount(TOWER_SHOW_EMENY_INFO), tipListeners);
  EXPECT_EQ(ObjNotificationM->listenerCount(PRIVATE_CLOSE_FMT_INFO), closeListeners);
  ObjNotificationM->postEvent(TOWER_SHOW_EMENY_INFO, Json{{"isShow", true}, {"x", 10}, {"y", 10}});
  EXPECT_FALSE(tip->isVisible());
  // The body shrinks to 0.1 in 0.2 s, then the panel goes.
  runFor(0.15);
  // Halfway through the 0.2 s shrink the panel is still attached; at 0.3 s it has left.
  ASSERT_NE(panel->getParent(), nullptr);
  EXPECT_LT(panel->bg()->getScale(), 0.4f);
  runFor(0.15);
  EXPECT_EQ(panel->getParent(), nullptr);
}

TEST_F(ShopGuardInfo, TheCloseButtonClosesOnReleaseWithoutOpeningTheLineup) {
  guardedBy(kGuardId, 600);
  open();
  ASSERT_NE(panel->root(), nullptr);
  ASSERT_NE(panel->closeButton(), nullptr);
  ASSERT_NE(panel->nextButton(), nullptr);
  ASSERT_NE(panel->titleImage(), nullptr);
  const engine::Size s = panel->closeButton()->getContentSize();
  const engine::Vec2 c = panel->closeButton()->convertToWorldSpace({s.width / 2, s.height / 2});
  touch(engine::TouchPhase::Began, c.x, c.y);
  runFor(0.05);
  // A press alone must not close, so that the player can still move off the button.
  EXPECT_FALSE(panel->isClosed());
  touch(engine::TouchPhase::Ended, c.x, c.y);
  EXPECT_TRUE(panel->isClosed());
  EXPECT_FALSE(panel->isCounting());
  runFor(0.3);
  EXPECT_EQ(panel->getParent(), nullptr);
  EXPECT_TRUE(lineups.empty());
  // Closing is not a challenge: the model notes no opponent, which Button_next does.
  EXPECT_EQ(priShopM->getCurPlayerID(), 0);
}

TEST_F(ShopGuardInfo, ABrokenLayoutStillOpensAPanelThatATapCloses) {
  // Written before open(), so that the panel meets the broken file when it loads its layout.
  files.write(priShop::baseCBPlayerInfo::kLayout, R"({"version": 1, "root": {"type": "Layout", "position": "left"}})");
  guardedBy(kGuardId, 600);
  open();
  EXPECT_EQ(panel->closeButton(), nullptr);
  // The hero row does not depend on the layout, so the team still shows. With no close button to
  // press, a tap anywhere has to do, or the player would be stuck behind the panel.
  ASSERT_NE(panel->heroRow(), nullptr);
  EXPECT_EQ(panel->heroRow()->iconArr.size(), 5u);
  tap(20, 20);
  EXPECT_TRUE(panel->isClosed());
  runFor(0.3);
  EXPECT_EQ(panel->getParent(), nullptr);
}

TEST_F(ShopGuardInfo, ButtonNextNotesTheGuardShownOpensTheAttackLineupAndCloses) {
  guardedBy(kGuardId, 600);
  open();
  // The post changes hands while the panel is open: the panel's guard is noted.
  priShopM->watchChange(readGdPlayerIf(Json{{"PublicIf", {{"GdPID", 78}, {"MShopIdx", 2}, {"GdTime", 600}}},
                                            {"BaseIf", {{"MID", 12}, {"Nickname", "Moss"}, {"Lvl", 50}}}}),
                        true);
  // The change of guard by itself notes no opponent; that happens when the button is released.
  EXPECT_EQ(priShopM->getCurPlayerID(), 0);
  engine::ui::Button& next = *panel->nextButton();
  // Worked out before the press, which shrinks the button to 0.9.
  const engine::Vec2 c = next.convertToWorldSpace({next.getContentSize().width / 2, next.getContentSize().height / 2});
  touch(engine::TouchPhase::Began, c.x, c.y);
  EXPECT_FLOAT_EQ(next.getScale(), 0.9f);
  EXPECT_TRUE(lineups.empty());
  touch(engine::TouchPhase::Ended, c.x, c.y);
  EXPECT_FLOAT_EQ(next.getScale(), 1);
  runFor(0.5);
  // 77, the guard on display, and not 78, who has since taken the post. The player challenges the
  // one he was looking at.
  EXPECT_EQ(priShopM->getCurPlayerID(), kGuardId);
  ASSERT_EQ(lineups.size(), 1u);
  EXPECT_EQ(lineups[0][0], LINEUP_TYPE_SHOPA);
  EXPECT_TRUE(panel->isClosed());
  EXPECT_EQ(panel->getParent(), nullptr);
  // Closed: a second press reaches nothing.
  panel->goToLineup();
  // goToLineup on a closed panel does nothing, so a late second press cannot open the line-up
  // again.
  EXPECT_EQ(lineups.size(), 1u);
}

// Here the panel is destroyed without having been closed, so its teardown has to do the clearing
// up that the close event does elsewhere.
TEST_F(ShopGuardInfo, ThePanelGoingWithItsScreenStopsItsCountdownAndListeners) {
  const size_t before = ObjNotificationM->listenerCount(PRIVATE_SHOP_GDPLAER_GDTIME);
  guardedBy(kGuardId, 600);
  open();
  ASSERT_TRUE(panel->isCounting());
  EXPECT_EQ(ObjNotificationM->listenerCount(PRIVATE_SHOP_GDPLAER_GDTIME), before + 1);
  // Watches the panel without owning it. If a listener or the countdown held a strong reference,
  // the panel would outlive both releases below and this would not expire.
  std::weak_ptr<priShopPlayerInfo> weak = panel;
  auto* tip = panel->tooltip();
  ASSERT_EQ(tip->getParent(), layer());
  panel->removeFromParent();
  panel.reset();
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(ObjNotificationM->listenerCount(PRIVATE_SHOP_GDPLAER_GDTIME), before);
  // Both events and two seconds of frames run after the panel is gone; a callback still bound to
  // it would be called here.
  ObjNotificationM->postEvent(PRIVATE_SHOP_GDPLAER_GDTIME);
  ObjNotificationM->postEvent(PRIVATE_CLOSE_FMT_INFO);
  runFor(2);
  // Searches the layer by type, because `tip` may no longer be used once its panel is destroyed.
  EXPECT_TRUE(onLayer<priShop::monsterInfo>().empty());
}

}  // namespace
}  // namespace orv::app::shop_guard_info_test
