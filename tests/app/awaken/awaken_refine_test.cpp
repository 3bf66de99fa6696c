// The refining panel: bars, differences and buttons by star and pending
// roll, the battle-soul test, the refine and save replies (one request at a
// time, applied to the hero asked for), a save of losses, a hero switch that
// keeps its roll, and the replies' bad fields.
#include <gtest/gtest.h>

#include "app/awaken/AwakenFixture.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/EquipEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/uitab/awaken/AwakenRules.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"

namespace orv::app::awaken_test {
namespace {

// Keeps only red, green and blue, so that a label can be compared with the colour constants of the
// rules.
engine::Color3B refineColourOf(const engine::ui::Text& t) {
  const auto c = t.getTextColor();
  return {c.r, c.g, c.b};
}

class AwakenRefine : public AwakenFixture {
 protected:
  // Carries two separate battle-soul totals: `heroSoul` is what has been spent on the hero, `cur`
  // what the player has left. With 500 at the start and a cost of 50 they are 50 and 450. There is
  // no hero id in it, so the client has to remember whom it asked for.
  Json washAck(std::array<int, 3> kept, std::array<int, 3> rolled, int64_t heroSoul, int64_t cur) {
    return Json{{"ErrCode", 0},
                {"HeroIf",
                 {{"WForza", kept[0]},
                  {"WAgility", kept[1]},
                  {"WWit", kept[2]},
                  {"LWForza", rolled[0]},
                  {"LWAgility", rolled[1]},
                  {"LWWit", rolled[2]},
                  {"BSoul", heroSoul}}},
                {"CurBSoul", cur}};
  }
  // After a save the kept and rolled values are the same, which is how the client sees that
  // nothing is pending any more.
  Json saveAck(std::array<int, 3> v) {
    return Json{{"ErrCode", 0},
                {"HeroIf",
                 {{"WForza", v[0]}, {"WAgility", v[1]}, {"WWit", v[2]}, {"LWForza", v[0]}, {"LWAgility", v[1]},
                  {"LWWit", v[2]}}}};
  }
};

TEST_F(AwakenRefine, ButtonsAndLabelsFollowTheStarAndThePendingRoll) {
  struct Case {
    int star;
    std::optional<std::array<int, 3>> rolled;
    bool refine, save;
    std::array<const char*, 3> diffs;
  };
  // Differences are rolled minus kept, here against 100 each. At star 6 a pending roll shows all
  // three, 112, 95 and 100 giving "+12", "-5" and "+0", while no roll leaves them empty. At star 5
  // only the value that differs gets a text, and both buttons stay off even though a roll is
  // there.
  const Case cases[] = {
      {5, std::array<int, 3>{110, 100, 100}, false, false, {"+10", "", ""}},
      {6, std::nullopt, true, false, {"", "", ""}},
      {6, std::array<int, 3>{112, 95, 100}, true, true, {"+12", "-5", "+0"}},
  };
  for (const Case& c : cases) {
    // Each case reuses hero id 1, so the old hero goes before the new one is added and the screen
    // is opened again on it.
    HeroM->clear();
    own(heroBlock(1, 40, c.star, 30, {100, 100, 100}, c.rolled));
    open(1);
    EXPECT_EQ(refine().refineEnabled(), c.refine) << c.star;
    EXPECT_EQ(refine().saveEnabled(), c.save) << c.star;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(refine().bar(i).diff->getString(), c.diffs[static_cast<size_t>(i)]);
    close();
  }
}

TEST_F(AwakenRefine, AFiveStarHeroHasEmptyBarsAndTheCostOfItsStar) {
  own(heroBlock(1, 40, 5, 30));
  open(1);
  EXPECT_EQ(refine().bar(0).progress->getString(), "0 / 0");
  // The cap at star 5 is 0, and the ratio must come out as 0 and not as a division by zero.
  EXPECT_FLOAT_EQ(refine().bar(0).ratio(), 0);
  EXPECT_EQ(refine().costText(), "x 50");
}

TEST_F(AwakenRefine, AKeptValueAboveTheCapFillsTheBarAndShowsBothNumbers) {
  own(heroBlock(1, 40, 6, 30, {600, 100, 0}));
  open(1);
  // The text keeps the true 600 over the cap of 503, while the bar's ratio stops at 1. The second
  // bar has a cap of 243, so 100 fills about 0.41 of it.
  EXPECT_EQ(refine().bar(0).progress->getString(), "600 / 503");
  EXPECT_FLOAT_EQ(refine().bar(0).ratio(), 1);
  EXPECT_NEAR(refine().bar(1).ratio(), 100.0 / 243, 1e-4);
}

TEST_F(AwakenRefine, BattleSoulBelowTheCostToastsAndEqualSends) {
  own(heroBlock(1, 40, 6, 30));
  open(1);
  // The cost is 50 and the test is inclusive: 49 is turned down on the client, with a toast and no
  // request, and 50 goes out.
  Player->setBSoul(49);
  EXPECT_FALSE(refine().doRefine());
  runFor(0.05);
  EXPECT_EQ(toasts().back(), "战魂不足");
  EXPECT_EQ(sentCount("msgid_P_WASH_REQ"), 0u);
  Player->setBSoul(50);
  EXPECT_TRUE(refine().doRefine());
  EXPECT_EQ(sentCount("msgid_P_WASH_REQ"), 1u);
  EXPECT_EQ(bodies("msgid_P_WASH_REQ").front(), (Json{{"ID", 1}}));
}

TEST_F(AwakenRefine, ARollShowsItsDifferencesInTheirColoursAndTakesTheBattleSoul) {
  own(heroBlock(1, 40, 6, 30, {100, 100, 100}));
  open(1);
  // Taken before the roll so that it can be compared afterwards: rolled values count for nothing
  // in the attributes until they are saved.
  const HeroAttr before = hero(1)._getBeforeAttr();
  ASSERT_TRUE(refine().doRefine());
  EXPECT_FALSE(refine().doRefine());  // one roll at a time
  replyAfter("msgid_P_WASH_REQ", 1, "msgid_P_WASH_ACK", washAck({100, 100, 100}, {112, 95, 100}, 50, 450));
  // Still one, because the second call above was turned down while the first was under way.
  EXPECT_EQ(sentCount("msgid_P_WASH_REQ"), 1u);
  const auto& b = refine();
  EXPECT_EQ(b.bar(0).diff->getString(), "+12");
  EXPECT_EQ(refineColourOf(*b.bar(0).diff), awaken::kGreen);
  EXPECT_EQ(b.bar(1).diff->getString(), "-5");
  EXPECT_EQ(refineColourOf(*b.bar(1).diff), awaken::kRed);
  EXPECT_EQ(b.bar(2).diff->getString(), "+0");
  EXPECT_EQ(refineColourOf(*b.bar(2).diff), awaken::kGreen);
  EXPECT_TRUE(b.saveEnabled());
  EXPECT_EQ(Player->getBsoul(), 450);
  EXPECT_EQ(hero(1).getData().BSoul, 50);
  EXPECT_EQ(hero(1)._getBeforeAttr(), before);  // a roll changes no attribute
  EXPECT_TRUE(refine().doRefine());             // the reply freed the button
}

// A reply that never comes (a lost connection, a server that dropped it)
// frees refine and save once the wait is over, as the awaken button is;
// a reply that does come late still applies.
TEST_F(AwakenRefine, LostRepliesFreeRefineAndSaveOnceTheirWaitIsOver) {
  // Starts with a roll already pending, 105 against 100, since a save is possible only then.
  own(heroBlock(1, 40, 6, 30, {100, 100, 100}, std::array<int, 3>{105, 100, 100}));
  open(1);
  ASSERT_TRUE(refine().doRefine());
  ASSERT_TRUE(refine().doSave());
  // Stops half a second short of the wait, where both requests still block; the one second run
  // below then ends half a second past it.
  runFor(UIAwakenController::kReplyWaitSeconds - 0.5);
  EXPECT_FALSE(refine().doRefine());
  EXPECT_FALSE(refine().doSave());
  EXPECT_TRUE(refine().refining());
  EXPECT_TRUE(refine().saving());
  runFor(1.0);
  EXPECT_FALSE(refine().refining());
  EXPECT_FALSE(refine().saving());
  EXPECT_TRUE(refine().refineEnabled());
  EXPECT_TRUE(refine().saveEnabled());
  ASSERT_TRUE(refine().doRefine());
  // Two in all, the lost request and the new one, which is why the reply below waits for the
  // second.
  EXPECT_EQ(sentCount("msgid_P_WASH_REQ"), 2u);
  ASSERT_TRUE(refine().doSave());
  EXPECT_EQ(sentCount("msgid_P_WASH_SAVE_REQ"), 2u);
  // Answers the roll alone. Refine and save keep separate waits, so this must free the first and
  // leave the second under way.
  replyAfter("msgid_P_WASH_REQ", 2, "msgid_P_WASH_ACK", washAck({100, 100, 100}, {120, 100, 100}, 50, 450));
  EXPECT_EQ(hero(1).getData().LWForza, Decimal::fromInt(120));
  EXPECT_FALSE(refine().refining());
  EXPECT_TRUE(refine().saving());  // its own wait runs on
}

TEST_F(AwakenRefine, ARefusedRollFreesTheButtonAndChangesNothing) {
  own(heroBlock(1, 40, 6, 30));
  open(1);
  ASSERT_TRUE(refine().doRefine());
  // A refusal carries only its code, which must reach the prompt; without a hero block there is
  // nothing to apply.
  replyAfter("msgid_P_WASH_REQ", 1, "msgid_P_WASH_ACK", Json{{"ErrCode", 9}});
  EXPECT_EQ(prompts, std::vector<int>{9});
  EXPECT_EQ(Player->getBsoul(), 500);
  EXPECT_TRUE(refine().doRefine());
  EXPECT_EQ(sentCount("msgid_P_WASH_REQ"), 2u);
}

TEST_F(AwakenRefine, ASaveOfLossesLowersTheAttributesWithoutGainsOrGlow) {
  own(heroBlock(1, 40, 6, 30, {100, 100, 100}, std::array<int, 3>{90, 80, 70}));
  record({WASH_SAVE, HERO_UP_STAR_COLOR});
  open(1);
  // Attributes and power are read before the save, since the reply rewrites them in place.
  // Strength goes from 100 to 90, so the base must drop by exactly 10.
  const Decimal forza = hero(1).getAttr().base.get(Attr_Forza);
  const int64_t power = hero(1).getPower();
  ASSERT_TRUE(refine().doSave());
  EXPECT_FALSE(refine().doSave());
  replyAfter("msgid_P_WASH_SAVE_REQ", 1, "msgid_P_WASH_SAVE_ACK", saveAck({90, 80, 70}));
  EXPECT_EQ(hero(1).getAttr().base.get(Attr_Forza), forza - Decimal::fromInt(10));
  EXPECT_LT(hero(1).getPower(), power);
  EXPECT_TRUE(refine().lastGains().empty());
  // Both events are recorded, so the missing WASH_SAVE is part of the check: a save without gains
  // posts only the star and colour event, and the rune circle stays still.
  EXPECT_EQ(postedNames(), std::vector<std::string>{std::string(HERO_UP_STAR_COLOR)});
  EXPECT_FALSE(refine().saveEnabled());
  EXPECT_EQ(hero(1).getData().WForza, Decimal::fromInt(90));
}

TEST_F(AwakenRefine, ASaveOfStrengthGainsShowsItsGainsInOrderAndPlaysTheCircle) {
  own(heroBlock(1, 40, 6, 30, {100, 100, 100}, std::array<int, 3>{130, 100, 100}));
  // Listens for WASH_SAVE alone, so other events of the same save do not enter the list compared
  // below.
  record({WASH_SAVE});
  open(1);
  ASSERT_TRUE(refine().doSave());
  replyAfter("msgid_P_WASH_SAVE_REQ", 1, "msgid_P_WASH_SAVE_ACK", saveAck({130, 100, 100}));
  ASSERT_FALSE(refine().lastGains().empty());
  // The gain is new minus old, 130 - 100, and strength leads the list.
  EXPECT_EQ(refine().lastGains().front(), "力量+30");
  EXPECT_EQ(postedNames(), std::vector<std::string>{std::string(WASH_SAVE)});
}

TEST_F(AwakenRefine, AHeroSwitchKeepsItsRollAndAReplyGoesToTheHeroAskedFor) {
  own(heroBlock(1, 40, 6, 30, {100, 100, 100}, std::array<int, 3>{105, 100, 100}));
  // Hero 2 has other values and no roll, so a reply applied to the wrong hero would show in its
  // LWForza of 10.
  own(heroBlock(2, 40, 6, 30, {10, 10, 10}));
  auto& s = open(1);
  ASSERT_TRUE(refine().doRefine());
  // The switch comes between request and reply. The reply must still land on hero 1, whose
  // difference goes from +5 to +20 and is there when it is selected again.
  s.setSelectHero(2);
  replyAfter("msgid_P_WASH_REQ", 1, "msgid_P_WASH_ACK", washAck({100, 100, 100}, {120, 100, 100}, 50, 450));
  EXPECT_EQ(hero(1).getData().LWForza, Decimal::fromInt(120));
  EXPECT_EQ(hero(2).getData().LWForza, Decimal::fromInt(10));
  EXPECT_EQ(refine().bar(0).diff->getString(), "");  // hero 2 has nothing pending
  s.setSelectHero(1);
  EXPECT_EQ(refine().bar(0).diff->getString(), "+20");
}

TEST_F(AwakenRefine, UnsoundTotalsAreRefusedAndTheSoundValuesApply) {
  own(heroBlock(1, 40, 6, 30, {100, 100, 100}));
  open(1);
  ASSERT_TRUE(refine().doRefine());
  Json body = washAck({100, 100, 100}, {110, 90, 100}, 50, 450);
  // A negative total and a fractional one are each refused on their own: the balances stay at 500
  // and 0, while the roll in the same reply, 110 for strength, is taken.
  body["CurBSoul"] = -1;
  body["HeroIf"]["BSoul"] = 12.5;
  test::LogCapture logs;
  replyAfter("msgid_P_WASH_REQ", 1, "msgid_P_WASH_ACK", body);
  EXPECT_EQ(Player->getBsoul(), 500);
  EXPECT_EQ(hero(1).getData().BSoul, 0);
  EXPECT_EQ(hero(1).getData().LWForza, Decimal::fromInt(110));
  EXPECT_TRUE(logs.contains("refining reply"));
}

TEST_F(AwakenRefine, AHalfSaveReplyLeavesTheHeroAsItWas) {
  own(heroBlock(1, 40, 6, 30, {100, 100, 100}, std::array<int, 3>{130, 100, 100}));
  open(1);
  const HeroAttr before = hero(1)._getBeforeAttr();
  ASSERT_TRUE(refine().doSave());
  Json body = saveAck({130, 100, 100});
  // One value missing spoils the whole save, unlike a roll's reply with bad totals. Attributes
  // stay as they were and the roll stays pending, so the player can save again.
  body["HeroIf"].erase("WWit");
  replyAfter("msgid_P_WASH_SAVE_REQ", 1, "msgid_P_WASH_SAVE_ACK", body);
  EXPECT_EQ(hero(1)._getBeforeAttr(), before);
  EXPECT_TRUE(refine().saveEnabled());
}

}  // namespace
}  // namespace orv::app::awaken_test
