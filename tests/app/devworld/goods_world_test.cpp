// The development server's goods family against the built server: the
// fixture's bag lists every kind in the client's bag, and composing,
// strengthening and the one-key gem requests change the player's state with
// the totals the client writes; sweeping takes cards, then the row's
// diamonds, and the stage's stamina.
#include <algorithm>
#include <map>

#include "WorldFixture.h"
#include "app/common/IdRanges.h"
#include "app/models/BagM.h"
#include "app/models/goods/BagEquipCompose.h"
#include "app/models/goods/Equip.h"
#include "app/props/equipprop.h"
#include "app/props/heroprop.h"
#include "app/props/strensubitemprop.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::devworld_test {
namespace {

json shippedFixture() {
  return json::parse(*orv::fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.json"));
}

const json& wornAt(const json& record, int heroId, int pos) {
  static const json none;
  for (const json& h : record["HeroLst"]["HeroIf"])
    if (h["ID"] == heroId)
      for (const json& e : h["EquipIf"])
        if (e["Pos"] == pos) return e;
  return none;
}

class GoodsWorld : public WorldFixture {
 protected:
  void SetUp() override {
    json own = shippedFixture();
    own["PlayerIf"]["Coin"] = coin;
    own["PlayerIf"]["Lvl"] = 30;
    for (json& e : own["BagIf"]["GoodsLst"]) {
      if (e["ID"] == 26001) e["Num"] = stones;
      if (e["ID"] == 1) e["Num"] = swords;
    }
    dir.write("fixtures/entergame." + accountName(1) + ".json", own.dump());
    startServer(1);
    logIn(1);
    s = enter(1, &ack);
  }

  json ack;
  size_t s = 0;
  int stones = 100;  // strengthening stones for the levels above 20
  int swords = 1;    // item 1 in the bag
  int64_t coin = 200000;
};

// No item 1 in the bag: only hero 1's worn one (level 1, position 3) can
// make item 2.
class GoodsWorldWornSword : public GoodsWorld {
 protected:
  GoodsWorldWornSword() { swords = 0; }
};
class GoodsWorldWornSwordNoCoin : public GoodsWorld {
 protected:
  GoodsWorldWornSwordNoCoin() {
    swords = 0;
    coin = 0;
  }
};

TEST_F(GoodsWorld, TheFixturesBagFillsEveryListAndHeroesWearItems) {
  Bag bag;
  bag.init(ack["BagIf"]);
  const BagList* lists[] = {&bag.getEquipLst(), &bag.getGemsLst(), &bag.getConsLst(),
                            &bag.getMateLst(),  &bag.getChipLst(), &bag.getOtherLst()};
  size_t entries = 0;
  for (const BagList* l : lists) {
    EXPECT_GT(l->kindNum, 0);
    entries += static_cast<size_t>(l->kindNum);
  }
  EXPECT_EQ(entries, ack["BagIf"]["GoodsLst"].size());
  EXPECT_EQ(bag.counts().size(), entries);
  for (int hero = 1; hero <= 6; ++hero) {
    bool wears = false;
    for (const json& h : ack["HeroLst"]["HeroIf"]) {
      if (h["ID"] != hero) continue;
      wears = !h["EquipIf"].empty();
      // Each worn item suits its hero's career and sits where its sub-kind goes.
      const int career = props::heroprop().getProp(hero)->CareerKind;
      for (const json& e : h["EquipIf"]) {
        const Equip item(e["ID"].get<int>());
        EXPECT_TRUE(item.checkFitCareerID(career)) << "hero " << hero << " item " << e["ID"];
        const int sub = props::equipprop().getProp(e["ID"].get<int>())->SubKind;
        EXPECT_TRUE(e["Pos"] == 2 * sub - 1 || e["Pos"] == 2 * sub) << "hero " << hero << " item " << e["ID"];
      }
    }
    EXPECT_TRUE(wears) << hero;
  }
}

TEST_F(GoodsWorld, ComposingWritesTheTotalsTheBagTakes) {
  Bag bag;
  bag.init(ack["BagIf"]);
  const int64_t twos = bag.getNumById(2), scrolls = bag.getNumById(28001);
  ASSERT_EQ(bag.getNumById(1), 1);
  json reply = ask(s, "msgid_P_COMPITEM_REQ", {{"DestID", 2}, {"IsOneKey", 0}});
  ASSERT_EQ(reply["ErrCode"], 0) << reply.dump();
  EXPECT_EQ(reply["CurCoin"], 199000);
  bag.applyCompReply(reply);
  EXPECT_EQ(bag.getNumById(1), 0);
  EXPECT_EQ(bag.getNumById(2), twos + 1);
  EXPECT_EQ(bag.getNumById(28001), scrolls - 1);
  // The plan rebuilt once from the new counts equals a fresh one.
  BagEquipCompose fresh(bag);
  fresh.init();
  EXPECT_EQ(bag.composePlan()->ok(), fresh.ok());
  // Item 1 is gone now: the second composition cannot be paid.
  EXPECT_EQ(ask(s, "msgid_P_COMPITEM_REQ", {{"DestID", 2}}), (json{{"ErrCode", 65}}));
  EXPECT_EQ(record()["BagIf"]["Num"], ack["BagIf"]["Num"].get<int>() - 1);

  json chip = ask(s, "msgid_P_COMPCHIP_REQ", {{"ChipID", 34001}});
  ASSERT_EQ(chip["ErrCode"], 0) << chip.dump();
  EXPECT_EQ(chip["DestIf"]["ID"], 28001);
  EXPECT_EQ(chip["LeftIf"], (json{{"ID", 34001}, {"Num", 0}}));
  bag.applyCompChipReply(chip);
  EXPECT_EQ(bag.getNumById(28001), scrolls);
}

TEST_F(GoodsWorldWornSword, AWornItemTheBagLacksLeavesItsHeroIntoTheRecipe) {
  Bag bag;
  bag.init(ack["BagIf"]);
  const int64_t scrolls = bag.getNumById(28001);
  // Without the hero's position the bag alone cannot pay.
  EXPECT_EQ(ask(s, "msgid_P_COMPITEM_REQ", {{"DestID", 2}}), (json{{"ErrCode", 65}}));
  EXPECT_EQ(ask(s, "msgid_P_COMPITEM_REQ", {{"DestID", 2}, {"HeroID", 99}, {"DressPos", 3}}), (json{{"ErrCode", 42}}));

  json reply = ask(s, "msgid_P_COMPITEM_REQ", {{"DestID", 2}, {"HeroID", 1}, {"DressPos", 3}});
  ASSERT_EQ(reply["ErrCode"], 0) << reply.dump();
  EXPECT_TRUE(wornAt(record(), 1, 3).is_null());
  EXPECT_EQ(reply["CurCoin"], 200000 + props::strensubitemprop().getBackToPlayerCoin(1, 1) - 1000);
  std::map<int, int64_t> left;
  for (const json& e : reply["LeftLst"]) left[e["ID"].get<int>()] = e["Num"].get<int64_t>();
  EXPECT_EQ(left.at(1), 0);
  EXPECT_EQ(left.at(28001), scrolls - 1);
  // Nothing of item 1 is left anywhere now.
  EXPECT_EQ(ask(s, "msgid_P_COMPITEM_REQ", {{"DestID", 2}, {"HeroID", 1}, {"DressPos", 3}}), (json{{"ErrCode", 65}}));
}

TEST_F(GoodsWorldWornSwordNoCoin, ARefusedCompositionLeavesTheWornItemOnItsHero) {
  const json before = record();
  EXPECT_EQ(ask(s, "msgid_P_COMPITEM_REQ", {{"DestID", 2}, {"HeroID", 1}, {"DressPos", 3}}), (json{{"ErrCode", 40}}));
  EXPECT_EQ(wornAt(record(), 1, 3), wornAt(before, 1, 3));
  EXPECT_FALSE(wornAt(record(), 1, 3).is_null());
  EXPECT_EQ(record()["BagIf"], before["BagIf"]);
  EXPECT_EQ(record()["PlayerIf"]["Coin"], 0);
}

TEST_F(GoodsWorld, StrengtheningAndTheOneKeyGemRequestsChangeTheWornItem) {
  ASSERT_EQ(wornAt(ack, 1, 4)["Lvl"], 2);
  json one = ask(s, "msgid_P_STRENGTHEN_REQ", {{"HeroID", 1}, {"DressPos", 4}, {"IsOneKey", 0}});
  ASSERT_EQ(one["ErrCode"], 0) << one.dump();
  bool found = false;
  for (const json& e : one["CurIf"]["HEIf"]["EqpLst"])
    if (e["Pos"] == 4) found = e["Lvl"] == 3;
  EXPECT_TRUE(found);
  EXPECT_EQ(one["CurIf"]["CurCoin"], 200000 - 300);
  // As many as affordable: up to the player's level.
  json many = ask(s, "msgid_P_STRENGTHEN_REQ", {{"HeroID", 1}, {"DressPos", 4}, {"IsOneKey", 1}});
  ASSERT_EQ(many["ErrCode"], 0) << many.dump();
  EXPECT_EQ(wornAt(record(), 1, 4)["Lvl"], 30);
  EXPECT_EQ(ask(s, "msgid_P_STRENGTHEN_REQ", {{"HeroID", 1}, {"DressPos", 4}, {"IsOneKey", 0}}),
            (json{{"ErrCode", 52}}));
  EXPECT_EQ(ask(s, "msgid_P_STRENGTHEN_REQ", {{"HeroID", 1}, {"DressPos", 6}, {"IsOneKey", 0}}), (json{{"ErrCode", 36}}));
  // Hero 2's weapon up to the player's level too: 80 of the 100 stones are left.
  json two = ask(s, "msgid_P_STRENGTHEN_REQ", {{"HeroID", 2}, {"DressPos", 3}, {"IsOneKey", 1}});
  ASSERT_EQ(two["ErrCode"], 0) << two.dump();
  EXPECT_EQ(wornAt(record(), 2, 3)["Lvl"], 30);
  EXPECT_EQ(two["CurIf"]["GoodsLst"], (json{{{"ID", 26001}, {"Num", 80}}}));

  json in = ask(s, "msgid_P_ONEKEY_INLAY_REQ",
                {{"HeroID", 1}, {"DressPos", 4}, {"Num", 1}, {"InLayLst", {{{"HoleIdx", 2}, {"GemID", 10001}}}}});
  ASSERT_EQ(in["ErrCode"], 0) << in.dump();
  EXPECT_EQ(wornAt(record(), 1, 4)["InlayGem"], (json{10002, 10001, 0, 0}));
  // Hole 4 does not exist on a colour-3 item.
  EXPECT_EQ(ask(s, "msgid_P_ONEKEY_INLAY_REQ",
                {{"HeroID", 1}, {"DressPos", 4}, {"Num", 1}, {"InLayLst", {{{"HoleIdx", 4}, {"GemID", 10002}}}}}),
            (json{{"ErrCode", 53}}));
  json out = ask(s, "msgid_P_ONEKEY_OFFLOAD_REQ", {{"HeroID", 1}, {"DressPos", 4}});
  ASSERT_EQ(out["ErrCode"], 0) << out.dump();
  EXPECT_EQ(out["LeftIf"].size(), 2u);
  EXPECT_EQ(wornAt(record(), 1, 4)["InlayGem"], (json{0, 0, 0, 0}));
  EXPECT_EQ(ask(s, "msgid_P_ONEKEY_OFFLOAD_REQ", {{"HeroID", 1}, {"DressPos", 4}}), (json{{"ErrCode", 47}}));
}

class SweepWorld : public WorldFixture {
 protected:
  void SetUp() override { start(4); }
  void start(int vip, int64_t gold = 5) {
    json own = shippedFixture();
    own["PlayerIf"]["Gold"] = gold;
    // VIP 4 opens several sweeps at once.
    own["PlayerIf"]["VipLvl"] = vip;
    // Stamina beyond the cap: none comes back while the test runs.
    own["PlayerIf"]["VitIf"] = {{"CurVit", 200}, {"RefrCD", 360}};
    dir.write("fixtures/entergame." + accountName(1) + ".json", own.dump());
    startServer(1);
    logIn(1);
    s = enter(1, &ack);
  }
  json ack;
  size_t s = 0;
};

// Below the VIP level that opens them, several sweeps at once are refused
// before anything is looked at; one sweep is not.
class SweepWorldLowVip : public SweepWorld {
 protected:
  void SetUp() override { start(3); }
};

TEST_F(SweepWorldLowVip, SeveralSweepsAtOnceWaitForTheirVipLevelAndChangeNothing) {
  const json before = record();
  for (int num : {2, 10}) {
    SCOPED_TRACE(num);
    EXPECT_EQ(ask(s, "msgid_P_ONHOOK_REQ", {{"InsID", 1}, {"Num", num}}), (json{{"ErrCode", 39}}));
    EXPECT_EQ(ask(s, "msgid_P_ONHOOK_REQ", {{"InsID", 10001}, {"Num", num}}), (json{{"ErrCode", 39}}));
  }
  EXPECT_EQ(record(), before);
  json one = ask(s, "msgid_P_ONHOOK_REQ", {{"InsID", 1}, {"Num", 1}});
  EXPECT_EQ(one["ErrCode"], 0) << one.dump();
}

TEST_F(SweepWorld, CardsGoFirstThenDiamondsAndOnlyThreeStarInstancesSweep) {
  ASSERT_EQ(ack["BagIf"]["GoodsLst"].size(), ack["BagIf"]["Num"].get<size_t>());
  // Instance 15 has two stars; 17 was never reached.
  EXPECT_EQ(ask(s, "msgid_P_ONHOOK_REQ", {{"InsID", 15}, {"Num", 1}}), (json{{"ErrCode", 19}}));
  EXPECT_EQ(ask(s, "msgid_P_ONHOOK_REQ", {{"InsID", 17}, {"Num", 1}}), (json{{"ErrCode", 19}}));
  // Ten sweeps with six cards and five diamonds: four sweeps short of 8 diamonds.
  EXPECT_EQ(ask(s, "msgid_P_ONHOOK_REQ", {{"InsID", 1}, {"Num", 10}}), (json{{"ErrCode", 41}}));
  // Sweep cards the sweeps' drops brought (the stage drops them now and then).
  auto cardsDropped = [](const json& reply) {
    int64_t n = 0;
    for (const json& block : reply["PassLvlIf"])
      for (const json& r : block["Enc"]["EncInfo"])
        if (r["ID"] == 4 && r["Param2"] == SWEEP_CARD_ID) n += r["Param1"].get<int64_t>();
    return n;
  };
  json one = ask(s, "msgid_P_ONHOOK_REQ", {{"InsID", 1}, {"Num", 1}});
  ASSERT_EQ(one["ErrCode"], 0) << one.dump();
  EXPECT_EQ(one["CurOhINum"], 5 + cardsDropped(one));
  EXPECT_EQ(one["CurGold"], 5);
  EXPECT_EQ(one["VitIf"]["CurVit"], 200 - 6);  // the stage's stamina
  EXPECT_EQ(one["PassLvlIf"].size(), 1u);
  EXPECT_EQ(one["InsIf"]["ID"], 1);
  EXPECT_EQ(one["InsIf"]["LPNum"], 1);
  // Seven more: the cards held first, then the row's 2 diamonds a sweep.
  const int64_t cards = one["CurOhINum"].get<int64_t>();
  const int64_t byGold = std::max<int64_t>(0, 7 - cards);
  ASSERT_LE(byGold * 2, 5);
  json more = ask(s, "msgid_P_ONHOOK_REQ", {{"InsID", 1}, {"Num", 7}});
  ASSERT_EQ(more["ErrCode"], 0) << more.dump();
  EXPECT_EQ(more["CurOhINum"], std::max<int64_t>(0, cards - 7) + cardsDropped(more));
  EXPECT_EQ(more["CurGold"], 5 - 2 * byGold);
  EXPECT_EQ(more["VitIf"]["CurVit"], 200 - 8 * 6);
  EXPECT_EQ(more["PassLvlIf"].size(), 7u);
  const json rec = record();
  EXPECT_EQ(rec["PlayerIf"]["Gold"], 5 - 2 * byGold);
  // The client's model reads the reply as the main city writes it.
  Bag bag;
  bag.init(rec["BagIf"]);
  EXPECT_EQ(bag.getNumById(SWEEP_CARD_ID), more["CurOhINum"].get<int64_t>());
  // A count outside 1 to 10 is no request the server takes: the session goes.
  peers.send(s, "msgid_P_ONHOOK_REQ", json{{"InsID", 1}, {"Num", 11}}.dump());
  EXPECT_TRUE(logHas("msgid_P_ONHOOK_REQ Num is no whole number from 1 to 10"));
}

}  // namespace
}  // namespace orv::app::devworld_test
