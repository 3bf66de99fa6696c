// The guard bars over a host screen and the shop model on the virtual
// clock: the other guard's portrait, union, price and dividend (the monster
// team and players), the free challenge after a guard change, the own
// guard's countdown and team power, the dividend poll's new name, the end
// of a bar on the shop's exit and on a guard change (one bar left, covered
// or not), and the challengers box in both languages.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/UIControl.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/common/events/ShopEvents.h"
#include "app/config/BuildConfig.h"
#include "app/models/Decimal.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/privateShop/PrivateShopFixture.h"
#include "app/uitab/common/PanelShowPlayerInfo.h"
#include "app/uitab/privateShop/bottom/fightNumDBox.h"
#include "app/uitab/privateShop/bottom/mySelfBottom.h"
#include "app/uitab/privateShop/bottom/otherBottom.h"
#include "app/uitab/privateShop/playerInfo/priShopPlayerInfo.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/render/Image.h"

namespace orv::app::shop_bottom_test {
namespace {

using Json = nlohmann::json;
using priShop::baseBottom;
using priShop::fightNumDBox;
using priShop::mySelfBottom;
using priShop::otherBottom;

constexpr int64_t kMe = 9001;  // the fixture's player
// The two colours the union label is compared with: white while the guard has no union to show,
// green for a union's own name.
constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kGreen{0, 255, 0, 255};

// Walks depth first, a node before its children and the children in their order, so a body split
// over several labels comes out as one string. Nothing is put between the parts: lines that stand
// apart on the screen run together here, as in "nowContinue?".
void shopBottomTexts(const engine::Node& n, std::string& out) {
  if (auto* t = dynamic_cast<const engine::ui::Text*>(&n)) out += t->getString();
  for (auto& c : n.getChildren()) shopBottomTexts(*c, out);
}

// Returns the first label, depth first, whose whole string equals s, or null. The pointer belongs
// to the tree and is good only while that tree stands.
const engine::ui::Text* shopBottomTextOf(const engine::Node& n, const std::string& s) {
  if (auto* t = dynamic_cast<const engine::ui::Text*>(&n); t && t->getString() == s) return t;
  for (auto& c : n.getChildren())
    if (auto* t = shopBottomTextOf(*c, s)) return t;
  return nullptr;
}

// Bars are built by hand on the layer of an empty screen. Set the guard first with guardIs, then
// build with other() or mine(): the builders pass no guard, so the bar takes it from priShopM. A
// test that loops over cases has to take its bar down itself.
class ShopBottom : public models_test::PrivateShopFixture {
 protected:
  ShopBottom() {
    host = addHost("shopBottomHost");
    // lastOpened() is reached without an object, so a card opened by an earlier test could still
    // be there and pass for one of this test.
    PanelShowPlayerInfo::lastOpened().reset();
  }
  ~ShopBottom() override {
    // Screens close newest first, so a cover goes before the screen it lies on. A cover that a
    // test closed earlier is still listed in hosts_, so its name is passed here again.
    for (auto it = hosts_.rbegin(); it != hosts_.rend(); ++it) ScenesM->destroyCCSUI((*it)->getRealName());
  }
  // The layout file has to exist before addCCSUI loads it. Both the file and the screen are called
  // after name, so two screens of one test need different names.
  UIControlPtr addHost(const std::string& name) {
    const std::string layout = "res/uitab/test/" + name + ".json";
    files.write(layout, R"({"version": 1, "root": {"type": "Layout", "name": "root",
        "anchor": [0, 0], "size": [1136, 640], "children": []}})");
    hosts_.push_back(ScenesM->addCCSUI(std::make_shared<Host>(), layout, name));
    return hosts_.back();
  }
  // A plain pointer into the host's tree, not to be used once the host is destroyed.
  engine::Node* layer() { return host->getLayer().get(); }

  // A player guard (the merchant present for an hour), or the monster team for id 0.
  void guardIs(Json gd, int64_t ownTerm = 0) { priShopM->initShop(shop(0, 3600, std::move(gd), ownTerm)); }
  // Takes the record by value and gives back the changed copy, so a guard record can be written
  // inline in a case table.
  static Json withUnion(Json gd, int64_t id, const std::string& name) {
    gd["BaseIf"]["UnionID"] = id;
    gd["BaseIf"]["UnionNi"] = name;
    return gd;
  }
  // create() does not attach the bar; addChild does. The layer and the returned pointer then both
  // own it, so a test can still read a bar that has been taken off the layer.
  std::shared_ptr<otherBottom> other() {
    auto bar = otherBottom::create(host, 1);
    layer()->addChild(bar, 5);
    return bar;
  }
  std::shared_ptr<mySelfBottom> mine() {
    auto bar = mySelfBottom::create(host);
    layer()->addChild(bar, 5);
    return bar;
  }
  // Runs the clock on by 0.1 s after the tap, so what the tap sets off has happened before the
  // next check.
  void tapWidget(engine::ui::Widget& w) {
    tapNode(w);
    runFor(0.1);
  }
  // A missing node counts as not shown, so the check can be made on a label that may not exist.
  static bool shown(const engine::Node* n) { return n && n->isVisible(); }
  // The snapshot pictures standing on the running scene.
  int snapshots() const {
    // Pictures are known by their z order alone, one above MAXPRIORITY. Anything else put on the
    // scene at that order would be counted too.
    int n = 0;
    for (auto& c : scene->getChildren()) n += c->getLocalZOrder() == MAXPRIORITY + 1;
    return n;
  }

  // The screen handed to the bars at creation. It is also the first entry of hosts_, through which
  // the destructor closes it.
  UIControlPtr host;

 private:
  // A controller with empty hooks, so that whatever appears or changes on its layer comes from the
  // bars under test.
  class Host : public UIController {
   public:
    const char* className() const override { return "ShopBottomHost"; }
    void onEnter() override {}
    void onExit() override {}
    void onUpdate(double) override {}
  };
  // Kept in the order of adding, which the destructor follows backwards.
  std::vector<UIControlPtr> hosts_;
};

// Each case puts a new guard in the model and builds a fresh bar over it, so the labels are read
// as first drawn, with no event posted.
TEST_F(ShopBottom, TheOtherGuardBarShowsTheGuardsUnionPriceAndDividendAndOnlyAPlayersPortraitOpensACard) {
  struct Case {
    const char* what;
    Json gd;
    std::string unionText;
    engine::Color4B unionColor;
    std::string coin, gold;
    // The player whose card a tap on the portrait must open. Empty for the monster team, where the
    // tap must open nothing.
    std::optional<int64_t> cardOf;
  };
  const std::vector<Case> cases{
      {"monster team", guard(0, 0), getLangTxt("神秘商人保护协会"), kWhite, "0", "0", std::nullopt},
      {"player without union", guard(4242, 3), getLangTxt("未加入"), kWhite, "100", "2", 4242},
      // A kept name beside union id 0 is still no union.
      {"union id 0 with a name", withUnion(guard(4242, 3), 0, "Oaks"), getLangTxt("未加入"), kWhite, "100", "2", 4242},
      {"player in a union", withUnion(guard(4243, 3, 0, 3600, "Wren", 7), 7, "Oaks"), "Oaks", kGreen, "100", "2", 4243},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // ownTerm stays 0, so guard term 3 has not been challenged yet. The monster team's term is 0
    // as well, equal to ownTerm, and its challenge must still read as free.
    guardIs(c.gd);
    // Without this the card of the case before would satisfy the check below, even if this tap
    // opened none.
    PanelShowPlayerInfo::lastOpened().reset();
    auto bar = other();
    // Stops the test here if the bar came up without its panel, before the labels are read.
    ASSERT_NE(bar->panel(), nullptr);
    EXPECT_EQ(bar->unionLabel()->getString(), c.unionText);
    EXPECT_EQ(bar->unionLabel()->getTextColor(), c.unionColor);
    EXPECT_EQ(bar->coinLabel()->getString(), c.coin);
    EXPECT_EQ(bar->goldLabel()->getString(), c.gold);
    // Every first challenge of a guard is free.
    EXPECT_TRUE(shown(bar->freeLabel()));
    EXPECT_FALSE(shown(bar->costLabel()));
    EXPECT_EQ(bar->freeLabel()->getString(), getLangTxt("免费"));
    EXPECT_EQ(bar->nameLabel()->getString(), priShopM->getPlayer()->getNickName());
    tapWidget(*bar->portrait());
    if (c.cardOf) {
      ASSERT_TRUE(PanelShowPlayerInfo::lastOpened());
      EXPECT_EQ(PanelShowPlayerInfo::lastOpened()->PlayerID, *c.cardOf);
      EXPECT_EQ(PanelShowPlayerInfo::lastOpened()->bgAlpha, otherBottom::kPlayerInfoAlpha);
    } else {
      EXPECT_FALSE(PanelShowPlayerInfo::lastOpened());
    }
    // The next case builds its bar in the same place. With this one left standing, two portraits
    // would lie over each other and the tap could reach the older.
    bar->removeFromParent();
  }
}

TEST_F(ShopBottom, TheChallengeButtonOpensTheGuardInformationPanelOnTheScreensLayer) {
  guardIs(guard(4242, 3));
  auto bar = other();
  EXPECT_EQ(bar->challengeButton()->getTitleText(), getLangTxt("挑战看守"));
  tapWidget(*bar->challengeButton());
  std::vector<engine::Node*> panels;
  // Only direct children of the layer are looked at, so a panel hung inside the bar would not be
  // found and the test would fail.
  for (auto& c : layer()->getChildren())
    if (dynamic_cast<priShop::priShopPlayerInfo*>(c.get())) panels.push_back(c.get());
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0]->getLocalZOrder(), otherBottom::kInfoPanelZ);
}

// One bar takes the pushes one after another. A good name goes before the empty one and before the
// number, so each of those two has to change the label back and not merely leave it alone.
TEST_F(ShopBottom, TheUnionPushShowsTheNameInGreenOrNoUnionInWhiteAndABadPayloadReadsAsNone) {
  guardIs(withUnion(guard(4242, 3), 7, "Oaks"));
  auto bar = other();
  struct Case {
    Json payload;
    std::string text;
    engine::Color4B color;
  };
  // The 200-letter name follows a push that already left the label without a union. It proves that
  // the long name is not shown, not that it resets one.
  for (const Case& c : {Case{{{"name", "Elm"}}, "Elm", kGreen}, Case{{{"name", ""}}, getLangTxt("未加入"), kWhite},
                        Case{{{"name", "Ash"}}, "Ash", kGreen}, Case{{{"name", 12}}, getLangTxt("未加入"), kWhite},
                        Case{{{"name", std::string(200, 'x')}}, getLangTxt("未加入"), kWhite}}) {
    SCOPED_TRACE(c.payload.dump());
    // The push is posted straight on the bus, so the label is read at once with no frame in
    // between.
    ObjNotificationM->postEvent(PRIVATE_SHOP_GD_UNIONINFO, c.payload);
    EXPECT_EQ(bar->unionLabel()->getString(), c.text);
    EXPECT_EQ(bar->unionLabel()->getTextColor(), c.color);
  }
}

TEST_F(ShopBottom, ARepeatedChallengeCostsTheFeeUntilTheGuardChanges) {
  // This player already challenged guard term 3.
  guardIs(guard(4242, 3), 3);
  auto bar = other();
  // The guard's term and the player's last challenged term are both 3. Equal terms mean the
  // challenge was already made, so the fee label stands in place of the free one.
  EXPECT_FALSE(shown(bar->freeLabel()));
  EXPECT_TRUE(shown(bar->costLabel()));
  EXPECT_EQ(bar->costLabel()->getString(), "20");
  // A fight result of another term makes it free again, redrawn on the event.
  priShopM->setChallengeTerms(3, 2);
  // Terms 3 and 2 differ, so the challenge is free; the pair 3 and 3 below brings the fee back.
  // The event carries no payload: the bar reads the terms from the model, so they must be set
  // first.
  ObjNotificationM->postEvent(PRIVATE_SHOP_CLGGOLD_CHANGE);
  EXPECT_TRUE(shown(bar->freeLabel()));
  priShopM->setChallengeTerms(3, 3);
  ObjNotificationM->postEvent(PRIVATE_SHOP_CLGGOLD_CHANGE);
  EXPECT_TRUE(shown(bar->costLabel()));
  // A guard change: free, drawn before the bar goes.
  priShopM->watchChange(readGdPlayerIf(guard(4300, 4)), true);
  // The guard change has already ended the bar. The test's own pointer keeps it alive, so its last
  // drawing can still be read.
  EXPECT_TRUE(shown(bar->freeLabel()));
  EXPECT_FALSE(shown(bar->costLabel()));
  EXPECT_TRUE(bar->isEnded());
}

// The expected strings run on past zero in the first two cases, to show that the label stays at
// 00:00:00 and does not go negative.
TEST_F(ShopBottom, TheOwnGuardsTermCountsDownToZeroAndStopsThere) {
  struct Case {
    int64_t secondsLeft;
    std::vector<std::string> shownEachSecond;  // at build, then after each second
  };
  for (const Case& c :
       {Case{5, {"00:00:05", "00:00:04", "00:00:03", "00:00:02", "00:00:01", "00:00:00", "00:00:00", "00:00:00"}},
        Case{1, {"00:00:01", "00:00:00", "00:00:00"}}, Case{0, {"00:00:00", "00:00:00"}},
        Case{-40, {"00:00:00", "00:00:00"}}}) {
    SCOPED_TRACE(c.secondsLeft);
    at(0);
    // The term lasts 3600 s and starts at secondsLeft - 3600, so it ends secondsLeft from now. For
    // 5 it began 3595 s ago; for -40 it began 3640 s ago and has been over for 40 s.
    guardIs(guard(kMe, 1, serverAt(c.secondsLeft - 3600), 3600));
    auto bar = mine();
    EXPECT_EQ(bar->timeLabel()->getString(), c.shownEachSecond[0]);
    // A term with nothing left never starts the count, so the cases 0 and -40 are idle from the
    // moment the bar is built.
    EXPECT_EQ(bar->isCounting(), c.secondsLeft > 0);
    // Starts at 1 because entry 0 was checked at build. Each pass lets one second go by before it
    // compares.
    for (size_t i = 1; i < c.shownEachSecond.size(); ++i) {
      runFor(1.0);
      EXPECT_EQ(bar->timeLabel()->getString(), c.shownEachSecond[i]) << "second " << i;
    }
    EXPECT_FALSE(bar->isCounting());
    // The time left ends at exactly 0, also for the term that was over by 40 s when the bar was
    // built.
    EXPECT_EQ(bar->timeLeft(), 0);
    bar->removeFromParent();
  }
}

TEST_F(ShopBottom, AReTimedTermRestartsTheOwnGuardsCountdownFromTheNewTimeLeft) {
  at(0);
  // 3598 of 3600 s are gone, so two seconds remain and the first countdown ends within the runFor
  // below.
  guardIs(guard(kMe, 1, serverAt(-3598), 3600));
  auto bar = mine();
  runFor(2.0);
  ASSERT_FALSE(bar->isCounting());
  EXPECT_EQ(bar->timeLabel()->getString(), "00:00:00");
  // Ten more minutes of term: the countdown starts again.
  priShopM->getPlayer()->setTime(4200);
  // The event has no payload, so the new length must be in the model before it is posted.
  ObjNotificationM->postEvent(PRIVATE_SHOP_GDPLAER_GDTIME);
  // 3598 s had gone at the start and 2 s since, 3600 in all. The new length of 4200 leaves 600 s,
  // which is ten minutes.
  EXPECT_EQ(bar->timeLabel()->getString(), "00:10:00");
  EXPECT_TRUE(bar->isCounting());
  runFor(1.0);
  EXPECT_EQ(bar->timeLabel()->getString(), "00:09:59");
  // Cut short to the past: 00:00:00 at once, no count.
  priShopM->getPlayer()->setTime(60);
  ObjNotificationM->postEvent(PRIVATE_SHOP_GDPLAER_GDTIME);
  // 3601 s of the term have gone by now, so a length of 60 lies well in the past and the time left
  // is held at zero.
  EXPECT_EQ(bar->timeLabel()->getString(), "00:00:00");
  EXPECT_FALSE(bar->isCounting());
}

TEST_F(ShopBottom, TheOwnGuardBarShowsNoDividendUntilTheFirstReplyAndTheTeamPowerOfTheOwnHeroes) {
  // Heroes 1 and 2 are the player's own. Hero 77, put into the guard's list below, is not among
  // them.
  models_test::ready::readyRoster({1, 2});
  Json gd = guard(kMe, 1, serverAt(-60), 3600);
  gd["PublicIf"]["HeroFmt"]["HeroLst"] = {{{"HeroID", 1}, {"FmtIdx", 1}, {"Lvl", 1}, {"Color", 1}, {"Star", 1}},
                                          {{"HeroID", 77}, {"FmtIdx", 2}, {"Lvl", 3}, {"Color", 4}, {"Star", 5}}};
  guardIs(gd);
  auto bar = mine();
  // No dividend event has been posted yet, and the own guard's bar shows zeros until one is.
  EXPECT_EQ(bar->coinLabel()->getString(), "0");
  EXPECT_EQ(bar->goldLabel()->getString(), "0");
  // The own hero's level, star and colour are written into the guard's list; a hero no longer held keeps its own.
  const auto& heroes = *priShopM->getPlayerFmt();
  const HeroData& h1 = HeroM->getHeroById(1)->getData();
  EXPECT_EQ((std::vector<int>{heroes[0].Lvl, heroes[0].Star, heroes[0].Color}),
            (std::vector<int>{h1.lvl, h1.star, h1.color}));
  // The order here is level, star, colour, while the record above is written level, colour, star.
  // Hence 3, 5, 4 from a record of 3, 4, 5.
  EXPECT_EQ((std::vector<int>{heroes[1].Lvl, heroes[1].Star, heroes[1].Color}), (std::vector<int>{3, 5, 4}));
  // Only hero 1 counts towards the power. Hero 77 stays in the line-up but adds nothing, because
  // the player no longer holds it.
  EXPECT_EQ(bar->powerLabel()->getString(), std::to_string(HeroM->getHeroById(1)->getPower()));
  // The row of the guard's heroes stands in the bar, at the bar's icon size.
  priShop::heroIconLst* row = bar->heroRow();
  ASSERT_NE(row, nullptr);
  EXPECT_FLOAT_EQ(row->m_nIconSize, mySelfBottom::kIconSize);
  ASSERT_GE(row->iconArr.size(), 2u);
  EXPECT_TRUE(bar->isAncestorOf(row));

  // The saved team: the power of both, summed before rounding up.
  const Json saved = Json::array({{{"HeroID", 1}, {"FmtIdx", 1}, {"Lvl", 1}, {"Color", 1}, {"Star", 1}},
                                  {{"HeroID", 2}, {"FmtIdx", 4}, {"Lvl", 1}, {"Color", 1}, {"Star", 1}}});
  // The team is saved in the model first; the event that follows has no payload and only tells the
  // bar to read it again.
  priShopM->setPlayerFmt(readGuardHeroes(&saved, "saved team"));
  ObjNotificationM->postEvent(PRIVATE_SHOP_SET_FMT);
  // A new row for the new team; the old one has left the bar.
  EXPECT_NE(bar->heroRow(), row);
  // Two heroes in the slots the guard line-up holds at the player's level.
  EXPECT_EQ(bar->heroRow()->heroLstData().size(), 2u);
  // The row has as many icons as it has slots, so slots without a hero get an icon too. The number
  // of heroes has to be taken from heroLstData().
  EXPECT_EQ(static_cast<int>(bar->heroRow()->iconArr.size()), bar->heroRow()->m_nMaxNum);
  const Decimal sum = HeroM->getHeroById(1)->getExactPower() + HeroM->getHeroById(2)->getExactPower();
  // Decimal keeps its value as a whole number scaled by kScale. After ceil() the division leaves
  // no remainder, so nothing is cut off.
  EXPECT_EQ(bar->powerLabel()->getString(), std::to_string(sum.ceil().raw() / Decimal::kScale));
  // Rounding each hero up by itself can only give the same or more. Powers of 10.4 and 10.4 make
  // 20.8, shown as 21, while 11 and 11 would make 22.
  EXPECT_LE(sum.ceil().raw() / Decimal::kScale, HeroM->getHeroById(1)->getPower() + HeroM->getHeroById(2)->getPower());

  // The dividend event; amounts beyond the shown bound or below 0 are clamped.
  ObjNotificationM->postEvent(PRIVATE_SHOP_SET_ENC, Json{{"coin", 31250}, {"gold", -5}});
  EXPECT_EQ(bar->coinLabel()->getString(), "31250");
  EXPECT_EQ(bar->goldLabel()->getString(), "0");
  // The gold here is the text "7" and not a number. It is not parsed but shown as 0, while the
  // coin one above the bound is shown as the bound.
  ObjNotificationM->postEvent(PRIVATE_SHOP_SET_ENC, Json{{"coin", baseBottom::kMaxShownAmount + 1}, {"gold", "7"}});
  EXPECT_EQ(bar->coinLabel()->getString(), std::to_string(baseBottom::kMaxShownAmount));
  EXPECT_EQ(bar->goldLabel()->getString(), "0");
}

TEST_F(ShopBottom, ThePollBringsTheGuardsNewNameLevelAndPortraitIntoTheBarAndTheModel) {
  at(0);
  // The guard took the post 1800 s ago for a term of 3600, which is the half hour the dividend
  // below is worked out from.
  guardIs(guard(4242, 3, serverAt(-1800), 3600, "Wren"));
  auto bar = other();
  // The position is taken through world space into the layer's, so the two readings compare
  // wherever the label hangs inside the bar.
  const float badgeBefore = layer()->convertToNodeSpace(bar->lvlLabel()->convertToWorldSpace({0, 0})).x;
  // Half an hour held: 250000 coin and 125 gold on top of the sales dividend.
  ASSERT_TRUE(shopReplies::applyGuardDividend(
      Json{{"ErrCode", 0},
           {"GdPIf", {{"PlayerID", 4242}, {"MID", 12}, {"Lvl", 41}, {"Nickname", "Wren the Second"}}},
           {"EncCoin", 700},
           {"EncGold", 9}}));
  // 250000 for the time held and the reply's 700 make 250700; in gold, 125 and 9 make 134.
  EXPECT_EQ(bar->coinLabel()->getString(), "250700");
  EXPECT_EQ(bar->goldLabel()->getString(), "134");
  EXPECT_EQ(priShopM->getPlayer()->getNickName(), "Wren the Second");
  EXPECT_EQ(priShopM->getPlayer()->getLvl(), 41);
  EXPECT_EQ(priShopM->getPlayer()->getMID(), 12);
  EXPECT_EQ(bar->nameLabel()->getString(), "Wren the Second");
  EXPECT_EQ(bar->lvlLabel()->getString(), "41");
  EXPECT_EQ(bar->portrait()->head()->getTexture().name, arenaIcon::playerIcon::headPath(12));
  // The badge now stands after the name.
  EXPECT_GT(layer()->convertToNodeSpace(bar->lvlLabel()->convertToWorldSpace({0, 0})).x, badgeBefore);

  // Missing or unreadable fields change nothing of the guard.
  ObjNotificationM->postEvent(PRIVATE_SHOP_SET_ENC,
                              Json{{"coin", 1}, {"gold", 1}, {"mid", 0}, {"lvl", "x"}, {"nickName", 5}});
  // A name one byte over kMaxNameBytes is refused whole and not cut to fit.
  ObjNotificationM->postEvent(
      PRIVATE_SHOP_SET_ENC,
      Json{{"coin", 1}, {"gold", 1}, {"nickName", std::string(otherBottom::kMaxNameBytes + 1, 'n')}});
  ObjNotificationM->postEvent(PRIVATE_SHOP_SET_ENC, Json{{"coin", 1}, {"gold", 1}, {"nickName", ""}});
  // Each field is judged by itself. The mid of 0, the level given as text and the three bad names
  // all leave the values of the good reply in place.
  EXPECT_EQ(priShopM->getPlayer()->getNickName(), "Wren the Second");
  EXPECT_EQ(priShopM->getPlayer()->getLvl(), 41);
  EXPECT_EQ(priShopM->getPlayer()->getMID(), 12);
  EXPECT_EQ(bar->nameLabel()->getString(), "Wren the Second");
  // The same events still set the amounts: a bad name or level does not make the bar drop the coin
  // and gold that came with it.
  EXPECT_EQ(bar->coinLabel()->getString(), "1");
}

TEST_F(ShopBottom, TheShopsExitEndsTheBarsListenersAndCountdown) {
  at(0);
  // 3590 of 3600 s are gone, so ten seconds remain and the countdown is still running when the
  // exit comes.
  guardIs(guard(kMe, 1, serverAt(-3590), 3600));
  auto bar = mine();
  ASSERT_TRUE(bar->isCounting());
  ObjNotificationM->postEvent(PRIVATE_SHOP_EXIT);
  EXPECT_TRUE(bar->isEnded());
  EXPECT_FALSE(bar->isCounting());
  runFor(2.0);
  // Two seconds later the label still reads what it read at build, so the countdown has really
  // stopped.
  EXPECT_EQ(bar->timeLabel()->getString(), "00:00:10");
  ObjNotificationM->postEvent(PRIVATE_SHOP_SET_ENC, Json{{"coin", 5}, {"gold", 5}});
  // The bar no longer listens, so the dividend of 5 does not reach it and the first zero stays.
  EXPECT_EQ(bar->coinLabel()->getString(), "0");
  // The exit leaves the bar where it is: the screen takes it down with itself.
  EXPECT_EQ(bar->getParent(), layer());
}

// Each case ends one guard's bar and follows the screen until the next one stands. The emptiness
// of parent, which holds nothing but the bar, shows whether a bar is there.
TEST_F(ShopBottom, AGuardChangeLeavesExactlyTheNewGuardsBarWhetherTheShopIsCoveredOrNot) {
  struct Case {
    const char* what;
    bool covered;
    Json next;
    const char* nextBar;
  };
  const std::vector<Case> cases{
      {"shown, the player takes the post", false, guard(kMe, 5, 0, 3600, "Aster"), "priShopMySelfBottom"},
      {"covered, the player takes the post", true, guard(kMe, 5, 0, 3600, "Aster"), "priShopMySelfBottom"},
      {"covered, another player", true, guard(4300, 5), "priShopOtherBottom"},
      {"shown, the monster team", false, guard(0, 0), "priShopOtherBottom"}};
  int covers = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from the same foreign guard, so the bar taken down is an other-guard bar
    // whatever comes next.
    guardIs(guard(4242, 3));
    // The screen's part: the bar of the guard, built again 1 s after a change.
    auto parent = engine::Node::create();
    layer()->addChild(parent, 5);
    // The lambda ends up in a listener and in a timer of parent itself. A strong pointer there
    // would make the node keep itself alive, so it holds a weak one and does nothing once the node
    // is gone.
    auto build = [this, weak = std::weak_ptr<engine::Node>(parent)] {
      auto p = weak.lock();
      if (!p) return;
      if (priShopM->isSelf().value_or(false)) p->addChild(mySelfBottom::create(host));
      else p->addChild(otherBottom::create(host, 1));
    };
    build();
    // Held weakly, so that the check for expiry after the change proves the bar was freed and not
    // just taken out of the tree.
    std::weak_ptr<baseBottom> old = std::dynamic_pointer_cast<baseBottom>(parent->getChildren().front());
    ObjNotificationM->addEventListener(
        PRIVATE_SHOP_CWATCH,
        [weak = std::weak_ptr<engine::Node>(parent), build] {
          // The delay runs on parent's own schedule. It therefore pauses with the screen and
          // cannot fire after the node is gone.
          if (auto p = weak.lock()) p->scheduleOnce([build](float) { build(); }, 1.0, "rebuild");
        },
        ListenerKey("shopBottomTest"), parent.get());
    // The cover comes up after the bar is built, so the bar is the one that gets covered. The
    // counter gives each cover a name of its own.
    UIControlPtr cover = c.covered ? addHost("shopBottomCover" + std::to_string(++covers)) : nullptr;
    // The guard change tells a bar on show from a covered one, so the test first makes sure which
    // screen is on top.
    EXPECT_EQ(ScenesM->activityLayer() == host->getLayer(), !c.covered);

    // No frame is run before the checks below: the old bar has to be gone by the time this call
    // returns.
    priShopM->watchChange(readGdPlayerIf(c.next), true);
    EXPECT_TRUE(parent->getChildren().empty());
    EXPECT_TRUE(old.expired());
    // Only a bar on show leaves its picture to fade out (held 0.5 s, out in 0.5 s).
    EXPECT_EQ(snapshots(), c.covered ? 0 : 1);
    // After 0.9 s the rebuild, due at 1 s, must not have come. The further 0.2 s pass both the
    // rebuild and the end of the fading picture.
    runFor(0.9);
    EXPECT_TRUE(parent->getChildren().empty());
    runFor(0.2);
    EXPECT_EQ(snapshots(), 0);
    // A covered screen is paused: its rebuild waits until the cover closes.
    if (cover) {
      // Two seconds are twice the delay, so a rebuild that ran on under the cover would show here.
      runFor(2.0);
      EXPECT_TRUE(parent->getChildren().empty());
      ScenesM->destroyCCSUI(cover->getRealName());
      // The delay does not run while the screen is paused, so after the cover closes it still
      // needs its full second.
      runFor(1.1);
    }
    ASSERT_EQ(parent->getChildren().size(), 1u);
    EXPECT_STREQ(parent->getChildren().front()->typeName(), c.nextBar);
    // The next case registers under the same key, so this listener has to go first.
    ObjNotificationM->removeEventListener(PRIVATE_SHOP_CWATCH, ListenerKey("shopBottomTest"));
    parent->removeFromParent();
  }
}

TEST(fightNumDBox, TheBodyIsWrittenPerLanguageWithTheCountInRed) {
  using Run = fightNumDBox::Run;
  EXPECT_EQ(fightNumDBox::bodyRuns(3, false), (std::vector<Run>{{"当前神秘商店有", false, false},
                                                                {"3", true, false},
                                                                {"人在进行挑战", false, false},
                                                                {"", false, true},
                                                                {"是否继续？", false, true}}));
  EXPECT_EQ(fightNumDBox::bodyRuns(12, true), (std::vector<Run>{{"12", true, false},
                                                                {" player are challenging guards now", false, false},
                                                                {"Continue?", false, true}}));
}

// The count is not passed to the box: it comes from the model, so setBtNum has to be called before
// create. The box is also built while the language set for the case is in force.
TEST_F(ShopBottom, TheChallengersBoxShowsTheModelsCountInTheBuildsLanguageAndOkRunsTheChallenge) {
  struct Case {
    const char* language;
    std::string body;
  };
  for (const Case& c :
       {Case{"cn", "当前神秘商店有3人在进行挑战是否继续？"}, Case{"en", "3 player are challenging guards nowContinue?"},
        // Any language but English reads the Chinese lines.
        Case{"jp", "当前神秘商店有3人在进行挑战是否继续？"}}) {
    SCOPED_TRACE(c.language);
    BuildConfig config;
    config.ORVANE_LANGUAGE = c.language;
    // Holds the case's language until the end of this pass, which covers both the building of the
    // box and its closing.
    ScopedBuildConfig scoped(config);
    priShopM->setBtNum(3);
    int sure = 0, closed = 0;
    // The callbacks refer to counters local to this pass, so the box has to be closed before the
    // pass ends. The tap and the second of running time below see to that.
    auto box = fightNumDBox::create([&] { ++sure; }, nullptr, [&] { ++closed; }, host);
    layer()->addChild(box, 999);
    runFor(0.5);
    std::string body;
    shopBottomTexts(box->text(), body);
    EXPECT_EQ(body, c.body);
    // The count must be a label of its own with the exact text "3", or it could not have a colour
    // of its own.
    const engine::ui::Text* count = shopBottomTextOf(box->text(), "3");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getTextColor(), (engine::Color4B{255, 0, 0, 255}));
    EXPECT_FLOAT_EQ(box->len(), fightNumDBox::kTextWidth);
    tapWidget(*box->sBtn());
    runFor(1.0);
    EXPECT_EQ(sure, 1);
    // The OK button does both: it runs the challenge once and closes the box, which reports its
    // closing once.
    EXPECT_EQ(closed, 1);
  }
}

// The own-guard bar drawn by the software renderer with real glyphs.
class ShopBottomShot : public models_test::ModelsFixture {
 protected:
  // The picture has the size of the host's layout, 1136 by 640. pixelsIn counts on the height of
  // 640 when it turns world y into picture rows.
  ShopBottomShot() : ModelsFixture(engine::HeadlessOptions{true, 1136, 640}) {
    // The text service is set before any screen or bar is built, so their labels are made with
    // real glyphs.
    director->setTextService(std::make_unique<engine::TtfTextService>());
    // The player gets the id kMe, so that a shop record with that guard id is the player's own
    // post.
    Player->init({{"ID", kMe}, {"Nickname", "Aster"}, {"Lvl", 30}, {"Coin", 1000}, {"Gold", 50}});
    const std::string layout = "res/uitab/test/shopBottomShot.json";
    files.write(layout, R"({"version": 1, "root": {"type": "Layout", "name": "root",
        "anchor": [0, 0], "size": [1136, 640], "children": []}})");
    host = ScenesM->addCCSUI(std::make_shared<ShotHost>(), layout, "shopBottomShot");
  }
  ~ShopBottomShot() override {
    if (host) ScenesM->destroyCCSUI(host->getRealName());
  }
  // A shop record of that guard, the merchant arrived now and the guard 10 minutes ago.
  void shopWith(Json publicIf, Json baseIf) {
    // The zone offset is taken off the clock's time, and the record's start times are written from
    // the result.
    const int64_t t = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
    // 600 s of a 3600 s term are gone, which leaves the 3000 s that the countdown shows as
    // 00:50:00.
    publicIf["GdStartT"] = t - 600;
    publicIf["GdTime"] = 3600;
    priShopM->initShop(Json{{"ShopIf",
                             {{"MShopData", {{"ItemInfo", Json::array()}, {"Num", 0}, {"RefrNum", 0}}},
                              {"HCShopData", {{"ItemInfo", Json::array()}, {"Num", 0}, {"RefrNum", 0}}},
                              {"FirstRefrT", t},
                              {"StayTime", 1800},
                              {"MShopIdx", 0}}},
                            {"GdPlayerIf", {{"PublicIf", std::move(publicIf)}, {"BaseIf", std::move(baseIf)}}}});
  }
  // Pixels of the node's box that `match`, in the last frame.
  static int pixelsIn(const engine::Image& shot, const engine::Node& n,
                      const std::function<bool(engine::Color4B)>& match) {
    // The box is the node's content size from its lower left corner, with no scaling counted in.
    // World y grows upwards and picture rows downwards, so world y 0 is read from row 639.
    const engine::Vec2 lo = n.convertToWorldSpace({0, 0});
    const engine::Size sz = n.getContentSize();
    int count = 0;
    for (int x = static_cast<int>(lo.x); x < static_cast<int>(lo.x + sz.width); ++x)
      for (int y = static_cast<int>(lo.y); y < static_cast<int>(lo.y + sz.height); ++y)
        if (auto p = shot.pixel(x, 640 - 1 - y); p && match(*p)) ++count;
    return count;
  }
  UIControlPtr host;

 private:
  class ShotHost : public UIController {
   public:
    const char* className() const override { return "ShopBottomShotHost"; }
    void onEnter() override {}
    void onExit() override {}
    void onUpdate(double) override {}
  };
};

// Checks pixels as well as label texts, because a label can hold the right string and still not be
// drawn.
TEST_F(ShopBottomShot, TheOwnGuardBarDrawsItsCountdownInOrangeOverItsPlate) {
  models_test::ready::readyRoster({1, 2, 5});
  shopWith(
      {{"GdPID", kMe},
       {"MShopIdx", 2},
       {"HeroFmt",
        {{"HeroLst", {{{"HeroID", 1}, {"FmtIdx", 1}}, {{"HeroID", 2}, {"FmtIdx", 4}}, {{"HeroID", 5}, {"FmtIdx", 7}}}},
         {"Num", 3}}}},
      {{"MID", 3}, {"Nickname", "Aster"}, {"Lvl", 30}});
  auto bar = mySelfBottom::create(host);
  host->getLayer()->addChild(bar, 5);
  // The event gives the bar amounts to draw; until it comes the own guard's bar shows zeros.
  ObjNotificationM->postEvent(PRIVATE_SHOP_SET_ENC, Json{{"coin", 83333}, {"gold", 41}});
  // The picture read next is that of the last frame, so one has to be drawn after the bar and its
  // amounts are in place.
  frame();
  auto shot = director->readLastFrame();
  ASSERT_TRUE(shot);
  // The picture is written out for looking at only when ORVANE_SHOT_DIR is set. The checks below
  // do not depend on it.
  if (const char* dir = std::getenv("ORVANE_SHOT_DIR"))
    engine::writePng(*shot, std::string(dir) + "/shop_own_guard_bar.png");
  EXPECT_EQ(bar->timeLabel()->getString(), "00:50:00");
  EXPECT_EQ(bar->heroRow()->heroLstData().size(), 3u);
  // Some pixel of the countdown's box is the label's orange; the plate under the bar is drawn.
  EXPECT_GT(pixelsIn(*shot, *bar->timeLabel(),
                     [](engine::Color4B p) { return p.r > 200 && p.g > 110 && p.g < 180 && p.b < 110; }),
            0);
  // Read close to the lower left corner, where the bar's plate should lie. A pixel that cannot be
  // read is taken as black and fails the check below as well.
  const engine::Color4B plate = shot->pixel(5, 640 - 5).value_or(engine::Color4B{0, 0, 0, 0});
  EXPECT_FALSE(plate.r == 0 && plate.g == 0 && plate.b == 0);
}

TEST_F(ShopBottomShot, TheOtherGuardBarDrawsTheUnionInGreenAndTheFreeChallenge) {
  shopWith({{"GdPID", 4242},
            {"MShopIdx", 2},
            {"EncCoin", 1200},
            {"EncGold", 3},
            {"HeroFmt", {{"HeroLst", Json::array()}, {"Num", 0}}}},
           {{"MID", 3}, {"Nickname", "Rowan"}, {"Lvl", 44}, {"UnionNi", "Oaks"}, {"UnionID", 7}});
  auto bar = otherBottom::create(host, 1);
  host->getLayer()->addChild(bar, 5);
  frame();
  auto shot = director->readLastFrame();
  ASSERT_TRUE(shot);
  if (const char* dir = std::getenv("ORVANE_SHOT_DIR"))
    engine::writePng(*shot, std::string(dir) + "/shop_other_guard_bar.png");
  // Glyph edges blend with what lies behind them, so the test asks for strong green and little
  // else instead of the exact 0, 255, 0.
  auto green = [](engine::Color4B p) { return p.g > 200 && p.r < 80 && p.b < 80; };
  EXPECT_GT(pixelsIn(*shot, *bar->unionLabel(), green), 0);
  EXPECT_GT(pixelsIn(*shot, *bar->freeLabel(), green), 0);
  // The record's own EncCoin is shown as it stands. Nothing is added for the ten minutes held,
  // unlike after a poll reply.
  EXPECT_EQ(bar->coinLabel()->getString(), "1200");
}

}  // namespace
}  // namespace orv::app::shop_bottom_test
