// The shipped player's gem pages against the built server: hero 1's two
// weapons and the bag's gems are what the inlay page and its upgrade need,
// the hole's gem goes out, up a level and back in, and a one-key gem
// composition makes as many as the gems and the coin allow.
#include <optional>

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
  return json::parse(*orv::fs::readFile(std::string(ORVANE_DEVSERVER_FIXTURES) + "/entergame.json"));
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
