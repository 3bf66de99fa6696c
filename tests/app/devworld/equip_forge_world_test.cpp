// The development server's strengthening and composing on the equipment
// player's record: one level and many levels priced by the client's table,
// the refusals that change nothing, and a compose whose only missing
// material is worn, after that item's take-off.
#include "EquipmentPlayerWorld.h"
#include "app/props/strensubitemprop.h"

namespace orv::app::devworld_test {
namespace {

class ForgeWorld : public EquipmentPlayerWorld {
 protected:
  int worn(int pos) {
    const json hero = heroOf(kHero);
    for (const json& e : hero["EquipIf"])
      if (e["Pos"] == pos) return e["Lvl"].get<int>();
    return -1;
  }
  json stren(int pos, int oneKey) {
    return ask(s, "msgid_P_STRENGTHEN_REQ", {{"HeroID", kHero}, {"DressPos", pos}, {"IsOneKey", oneKey}});
  }

  // The armour in slot 5 at 25 (a stone 26101 a level), one level and many.
  void refusedWith(int64_t stones, int64_t playerCoin, int code) {
    own["BagIf"]["GoodsLst"].push_back({{"ID", 26101}, {"Num", stones}});
    own["BagIf"]["Num"] = own["BagIf"]["GoodsLst"].size();
    own["PlayerIf"]["Coin"] = playerCoin;
    start();
    const json before = record();
    EXPECT_EQ(stren(5, 0)["ErrCode"], code);
    EXPECT_EQ(stren(5, 1)["ErrCode"], code);
    EXPECT_EQ(record(), before);
  }
};

TEST_F(ForgeWorld, StrengtheningPaysTheTablesPriceUpToTheTeamLevel) {
  start();
  const auto& table = props::strensubitemprop();
  const int64_t c0 = coin();
  // Item 1 at 18: a level without stones.
  json one = stren(3, 0);
  ASSERT_EQ(one.value("ErrCode", 0), 0) << one.dump();
  EXPECT_EQ(worn(3), 19);
  const int64_t c1 = c0 - *table.getEquipToNextLvlNeedCoin(1, 18);
  EXPECT_EQ(one["CurIf"]["CurCoin"], c1);
  EXPECT_EQ(coin(), c1);
  EXPECT_EQ(held(26001), 40);

  // Many levels at once: up to the team level (30), one stone a level from 20.
  json many = stren(3, 1);
  ASSERT_EQ(many.value("ErrCode", 0), 0) << many.dump();
  EXPECT_EQ(worn(3), 30);
  int64_t spent = 0;
  for (int l = 19; l < 30; ++l) spent += *table.getEquipToNextLvlNeedCoin(1, l);
  EXPECT_EQ(coin(), c1 - spent);
  EXPECT_EQ(held(26001), 40 - 10);
  EXPECT_EQ(many["CurIf"]["GoodsLst"], (json{{{"ID", 26001}, {"Num", 30}}}));

  const json before = record();
  struct Refusal {
    const char* what;
    int pos;
    int code;
  };
  for (const Refusal& r : std::vector<Refusal>{{"at the team level", 3, 52}, {"an empty slot", 1, 36}}) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(stren(r.pos, 0)["ErrCode"], r.code);
  }
  EXPECT_EQ(record(), before);
}

TEST_F(ForgeWorld, ShortStonesRefuseAndChangeNothing) { refusedWith(0, 200000, 65); }

TEST_F(ForgeWorld, ShortCoinRefusesAndChangesNothing) { refusedWith(40, 100, 40); }

TEST_F(ForgeWorld, TheWornMaterialComposesAfterItsTakeOff) {
  start();
  // With the item still worn and the request naming no slot, the recipe lacks it.
  EXPECT_EQ(ask(s, "msgid_P_COMPITEM_REQ", {{"DestID", 2}, {"DressPos", 0}, {"HeroID", 0}})["ErrCode"], 65);
  const int64_t c0 = coin();
  json off = ask(s, "msgid_P_HERO_UNDRESS_REQ", {{"HeroID", kHero}, {"DressPos", 3}});
  ASSERT_EQ(off.value("ErrCode", 0), 0) << off.dump();
  const int64_t refund = props::strensubitemprop().getBackToPlayerCoin(1, 18);
  EXPECT_EQ(coin(), c0 + refund);
  json made = ask(s, "msgid_P_COMPITEM_REQ", {{"DestID", 2}, {"DressPos", 0}, {"HeroID", 0}});
  ASSERT_EQ(made.value("ErrCode", 0), 0) << made.dump();
  EXPECT_EQ(made["DestIf"], (json{{"ID", 2}, {"Num", 1}}));
  EXPECT_EQ(made["CurCoin"], c0 + refund - 1000);
  EXPECT_EQ(held(2), 1);
  EXPECT_EQ(held(1), 0);
  EXPECT_EQ(held(28001), 0);
  EXPECT_EQ(worn(3), -1);
  // Nothing left to make it from.
  const json after = record();
  EXPECT_EQ(ask(s, "msgid_P_COMPITEM_REQ", {{"DestID", 2}})["ErrCode"], 65);
  EXPECT_EQ(record(), after);
}

}  // namespace
}  // namespace orv::app::devworld_test
