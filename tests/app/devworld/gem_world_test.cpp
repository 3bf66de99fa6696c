// The shipped player's gem pages against the built server: hero 1's two
// weapons and the bag's gems are what the inlay page and its upgrade need,
// the hole's gem goes out, up a level and back in, a gem that does not fit
// is refused with nothing moved, and a one-key gem composition makes as many
// as the gems and the coin allow.
#include <optional>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "app/models/goods/Equip.h"
#include "app/models/goods/Goods.h"
#include "app/props/compsubitemprop.h"
#include "app/props/equipprop.h"
#include "app/props/gemprop.h"
#include "app/props/goodsprop.h"
#include "app/props/herogemrecprop.h"
#include "app/props/heroprop.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app::devworld_test {
namespace {
// Names of its own, apart from the sibling files' in a unity batch.
namespace gem_world {

// What the gem roads build on (see the fixtures' README).
constexpr int kHero = 1;
constexpr int kPlainSlot = 3;  // a white weapon: no hole
constexpr int kGemSlot = 4;    // a colour-3 weapon: three holes
constexpr int kHoleGem = 10002;
constexpr int kTopGem = 10004;
constexpr int kWeapon = 2;

json shippedFixture() {
  return json::parse(*orv::fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.json"));
}

const json& heroIn(const json& record, int heroId) {
  static const json none;
  for (const json& h : record["HeroLst"]["HeroIf"])
    if (h["ID"] == heroId) return h;
  return none;
}

const json& wornAt(const json& record, int heroId, int pos) {
  static const json none;
  for (const json& e : heroIn(record, heroId)["EquipIf"])
    if (e["Pos"] == pos) return e;
  return none;
}

int64_t bagCount(const json& record, int id) {
  for (const json& e : record["BagIf"]["GoodsLst"])
    if (e["ID"] == id) return e["Num"].get<int64_t>();
  return 0;
}

// The first gem line, in the hero's order of recommended weapon attributes,
// that fits a weapon of that career: its level-1 id.
std::optional<int> firstRecommendedLine(int heroId, int itemCareer) {
  for (int attr : props::herogemrecprop().getRecommendGemAttrLst(heroId, kWeapon))
    for (const props::GemRow& g : props::gemprop().rows())
      if (g.AddAttrID == attr && g.FitInlayEquipKind == kWeapon && g.ID % 10 == 1 &&
          (g.EpCareerID == 0 || g.EpCareerID == itemCareer))
        return g.ID;
  return std::nullopt;
}

class ShippedGemWorld : public WorldFixture {
 protected:
  void SetUp() override {
    dir.write("fixtures/entergame." + accountName(1) + ".json", shippedFixture().dump());
    startServer(1);
    logIn(1);
    s = enter(1, &ack);
  }

  json ack;
  size_t s = 0;
};

TEST_F(ShippedGemWorld, HeroOneWearsAPlainWeaponAndOneWithTheHoleGemTheBagCanUpgrade) {
  const json& hero = heroIn(ack, kHero);
  const int heroLvl = hero["Lvl"].get<int>();
  const int career = props::heroprop().getProp(kHero)->CareerKind;
  for (const auto& [pos, holes] : {std::pair{kPlainSlot, 0}, std::pair{kGemSlot, 3}}) {
    const int id = wornAt(ack, kHero, pos)["ID"].get<int>();
    const Equip item(id);
    EXPECT_EQ(item.getInlayHole(), holes) << pos;
    EXPECT_EQ(props::equipprop().getProp(id)->SubKind, kWeapon) << pos;
    EXPECT_TRUE(item.checkFitCareerID(career)) << pos;
    EXPECT_LE(props::goodsprop().rowOf(id)->UseLvl, heroLvl) << pos;
  }
  const Equip gemItem(wornAt(ack, kHero, kGemSlot)["ID"].get<int>());
  EXPECT_EQ(wornAt(ack, kHero, kGemSlot)["InlayGem"], (json{kHoleGem, 0, 0, 0}));
  EXPECT_EQ(firstRecommendedLine(kHero, gemItem.getEquipEpCareerID()), kHoleGem - 1);
  EXPECT_EQ(kTopGem / 10, kHoleGem / 10);
  EXPECT_EQ(kHoleGem % 10, 2);
  EXPECT_EQ(kTopGem % 10, 4);

  // Exactly two more of the hole's gem, so that the worn one makes the third.
  EXPECT_EQ(bagCount(ack, kHoleGem), 2);
  EXPECT_GE(bagCount(ack, kTopGem), 1);
  bool otherKind = false, otherCareer = false;
  for (const json& e : ack["BagIf"]["GoodsLst"]) {
    const Gemstone gem(e["ID"].get<int>());
    if (!gem.getProp() || e["Num"].get<int64_t>() <= 0) continue;
    otherKind = otherKind || gem.getFitInlayEquipKind() != kWeapon;
    otherCareer = otherCareer || (gem.getFitInlayEquipKind() == kWeapon && gem.getEpCareerID() != 0 &&
                                  gem.getEpCareerID() != gemItem.getEquipEpCareerID());
  }
  EXPECT_TRUE(otherKind);
  EXPECT_TRUE(otherCareer);
  EXPECT_GE(ack["PlayerIf"]["Coin"].get<int64_t>(), props::compsubitemprop().getCompNeedCoin(kHoleGem + 1));
}

TEST_F(ShippedGemWorld, TheHoleGemGoesOutUpALevelAndBackIn) {
  const int64_t coin = ack["PlayerIf"]["Coin"].get<int64_t>();
  const props::GemRow& hole = *props::gemprop().getProp(kHoleGem);
  const props::GemRow& next = *props::gemprop().getProp(kHoleGem + 1);
  // The plain weapon has no hole to fit into.
  EXPECT_EQ(
      ask(s, "msgid_P_INLAY_REQ", {{"HeroID", kHero}, {"DressPos", kPlainSlot}, {"GemID", kTopGem}, {"HoleIdx", 1}}),
      (json{{"ErrCode", 53}}));

  json out = ask(s, "msgid_P_OFFLOAD_REQ", {{"HeroID", kHero}, {"DressPos", kGemSlot}, {"HoleIdx", 1}});
  ASSERT_EQ(out["ErrCode"], 0) << out.dump();
  EXPECT_EQ(out["LeftIf"], (json{{"ID", kHoleGem}, {"Num", 3}}));
  const int64_t afterOut = coin + hole.OffloadRetCoin;
  EXPECT_EQ(record()["PlayerIf"]["Coin"], afterOut);

  const int64_t held = bagCount(ack, kHoleGem + 1);
  json made = ask(s, "msgid_P_COMPITEM_REQ", {{"DestID", kHoleGem + 1}, {"IsOneKey", 0}});
  ASSERT_EQ(made["ErrCode"], 0) << made.dump();
  EXPECT_EQ(made["DestIf"], (json{{"ID", kHoleGem + 1}, {"Num", held + 1}}));
  EXPECT_EQ(made["LeftLst"], (json{{{"ID", kHoleGem}, {"Num", 0}}}));
  const int64_t afterMade = afterOut - props::compsubitemprop().getCompNeedCoin(kHoleGem + 1);
  EXPECT_EQ(made["CurCoin"], afterMade);

  json in =
      ask(s, "msgid_P_INLAY_REQ", {{"HeroID", kHero}, {"DressPos", kGemSlot}, {"GemID", kHoleGem + 1}, {"HoleIdx", 1}});
  ASSERT_EQ(in["ErrCode"], 0) << in.dump();
  const json now = record();
  EXPECT_EQ(wornAt(now, kHero, kGemSlot)["InlayGem"], (json{kHoleGem + 1, 0, 0, 0}));
  EXPECT_EQ(bagCount(now, kHoleGem + 1), held);
  EXPECT_EQ(bagCount(now, kHoleGem), 0);
  EXPECT_EQ(now["PlayerIf"]["Coin"], afterMade - next.InlayCoin);
}

// Hero 1 also wears a one-hole accessory of line 7 in slot 2; gems of
// accessories come in lines 1, 2 and every line (0).
constexpr int kLineSevenRing = 9005;
constexpr int kRingSlot = 2;
constexpr int kSpellWeaponGem = 10011;  // a weapon's, line 2; the sword is of line 1
constexpr int kArmourGem = 10021;
constexpr int kOnlyOneHeld = 10009;
constexpr int kPhysicalRingGem = 10051;
constexpr int kEveryLineRingGem = 10071;

json pairs(std::initializer_list<std::pair<int, int>> holeGem) {
  json list = json::array();
  for (const auto& [hole, gem] : holeGem) list.push_back({{"HoleIdx", hole}, {"GemID", gem}});
  return list;
}

struct GemFitCase {
  std::string what;
  std::string request;
  json body;
  int errCode;
  json ringHoles;  // slot 2's holes after an accepted request
};

class GemFitWorld : public WorldFixture {
 protected:
  void SetUp() override {
    json own = shippedFixture();
    for (json& h : own["HeroLst"]["HeroIf"])
      if (h["ID"] == kHero)
        h["EquipIf"].push_back({{"ID", kLineSevenRing}, {"Pos", kRingSlot}, {"Lvl", 0}, {"InlayGem", {0, 0, 0, 0}}});
    dir.write("fixtures/entergame." + accountName(1) + ".json", own.dump());
    startServer(1);
    logIn(1);
    s = enter(1);
  }

  size_t s = 0;
};

TEST_F(GemFitWorld, AGemThatDoesNotFitIsRefusedAndNothingMoves) {
  ASSERT_EQ(props::equipprop().getProp(kLineSevenRing)->EpCareerID, 7);
  ASSERT_EQ(Equip(kLineSevenRing).getInlayHole(), 1);
  auto one = [](int pos, int gem, int hole) {
    return json{{"HeroID", kHero}, {"DressPos", pos}, {"GemID", gem}, {"HoleIdx", hole}};
  };
  auto list = [](int pos, json lst) {
    return json{{"HeroID", kHero}, {"DressPos", pos}, {"Num", lst.size()}, {"InLayLst", lst}};
  };
  const std::vector<GemFitCase> cases = {
      {"an armour gem in the sword", "msgid_P_INLAY_REQ", one(kGemSlot, kArmourGem, 2), 53, nullptr},
      {"a spell gem in the physical sword", "msgid_P_INLAY_REQ", one(kGemSlot, kSpellWeaponGem, 2), 53, nullptr},
      {"a physical gem in the line-7 ring", "msgid_P_INLAY_REQ", one(kRingSlot, kPhysicalRingGem, 1), 53, nullptr},
      {"one-key: an armour gem", "msgid_P_ONEKEY_INLAY_REQ", list(kGemSlot, pairs({{2, kArmourGem}})), 53, nullptr},
      {"one-key: a spell gem", "msgid_P_ONEKEY_INLAY_REQ", list(kGemSlot, pairs({{2, kSpellWeaponGem}})), 53, nullptr},
      {"one-key: a hole named twice", "msgid_P_ONEKEY_INLAY_REQ",
       list(kGemSlot, pairs({{2, kTopGem}, {2, kHoleGem + 1}})), 53, nullptr},
      {"one-key: the one held gem twice", "msgid_P_ONEKEY_INLAY_REQ",
       list(kGemSlot, pairs({{2, kOnlyOneHeld}, {3, kOnlyOneHeld}})), 53, nullptr},
      {"one-key: a good pair into the filled hole, then a bad one", "msgid_P_ONEKEY_INLAY_REQ",
       list(kGemSlot, pairs({{1, kTopGem}, {2, kArmourGem}})), 53, nullptr},
      {"an every-line gem in the line-7 ring", "msgid_P_INLAY_REQ", one(kRingSlot, kEveryLineRingGem, 1), 0,
       json{kEveryLineRingGem, 0, 0, 0}},
      {"one-key: the next every-line gem in its place", "msgid_P_ONEKEY_INLAY_REQ",
       list(kRingSlot, pairs({{1, kEveryLineRingGem + 1}})), 0, json{kEveryLineRingGem + 1, 0, 0, 0}},
  };
  for (const GemFitCase& c : cases) {
    SCOPED_TRACE(c.what);
    const json before = record();
    const json reply = ask(s, c.request, c.body);
    const json now = record();
    if (c.errCode != 0) {
      EXPECT_EQ(reply, (json{{"ErrCode", c.errCode}}));
      // The whole record, printed by its worn gems only.
      EXPECT_TRUE(now == before) << wornAt(now, kHero, kGemSlot)["InlayGem"] << " "
                                 << wornAt(now, kHero, kRingSlot)["InlayGem"];
      continue;
    }
    ASSERT_EQ(reply["ErrCode"], 0) << reply.dump();
    EXPECT_EQ(wornAt(now, kHero, kRingSlot)["InlayGem"], c.ringHoles);
    EXPECT_EQ(wornAt(now, kHero, kGemSlot)["InlayGem"], wornAt(before, kHero, kGemSlot)["InlayGem"]);
    const int in = c.ringHoles[0].get<int>();
    EXPECT_EQ(bagCount(now, in), bagCount(before, in) - 1);
    const int out = wornAt(before, kHero, kRingSlot)["InlayGem"][0].get<int>();
    if (out != 0) {
      EXPECT_EQ(bagCount(now, out), bagCount(before, out) + 1);
    }
  }
}

// Each account holds 7 of the line's first gem and its own coin.
struct GemComposeCase {
  int64_t coin;
  int oneKey;
  int64_t made;  // 0: refused
  int64_t left;  // level-1 gems left
  int64_t coinLeft;
};
constexpr int kLevelOne = 10001;
constexpr int kLevelTwo = 10002;
// The level-2 gem costs 500 coins and three of the first level.
const GemComposeCase kComposeCases[] = {
    {1000, 1, 2, 1, 0},        // coin for all: two, one left over
    {100000, 1, 2, 1, 99000},  // the gems run out first
    {999, 1, 1, 4, 499},       // coin for one
    {100000, 0, 1, 4, 99500},  // without the key: one
    {499, 1, 0, 7, 499},       // coin for none: refused, nothing taken
};

class GemComposeWorld : public WorldFixture {
 protected:
  void SetUp() override {
    int n = 0;
    for (const GemComposeCase& c : kComposeCases) {
      json own = shippedFixture();
      own["PlayerIf"]["Coin"] = c.coin;
      for (json& e : own["BagIf"]["GoodsLst"])
        if (e["ID"] == kLevelOne) e["Num"] = 7;
      dir.write("fixtures/entergame." + accountName(++n) + ".json", own.dump());
    }
    startServer(n);
    logIn(n);
  }
};

TEST_F(GemComposeWorld, AOneKeyCompositionMakesAsManyAsTheGemsAndTheCoinAllow) {
  int n = 0;
  for (const GemComposeCase& c : kComposeCases) {
    SCOPED_TRACE(testing::Message() << "coin " << c.coin << " one-key " << c.oneKey);
    json ack;
    const size_t s = enter(++n, &ack);
    const int64_t twos = bagCount(ack, kLevelTwo);
    json reply = ask(s, "msgid_P_COMPITEM_REQ", {{"DestID", kLevelTwo}, {"IsOneKey", c.oneKey}});
    if (c.made == 0) {
      EXPECT_EQ(reply, (json{{"ErrCode", 40}}));
    } else {
      ASSERT_EQ(reply["ErrCode"], 0) << reply.dump();
      EXPECT_EQ(reply["DestIf"], (json{{"ID", kLevelTwo}, {"Num", twos + c.made}}));
      EXPECT_EQ(reply["LeftLst"], (json{{{"ID", kLevelOne}, {"Num", c.left}}}));
      EXPECT_EQ(reply["CurCoin"], c.coinLeft);
    }
    const json now = record(n);
    EXPECT_EQ(bagCount(now, kLevelOne), c.left);
    EXPECT_EQ(bagCount(now, kLevelTwo), twos + c.made);
    EXPECT_EQ(now["PlayerIf"]["Coin"], c.coinLeft);
  }
}

}  // namespace gem_world
}  // namespace
}  // namespace orv::app::devworld_test
