// The goods road end to end: the client plays against the built server on
// the shipped fixture with its worn items. The bag lists every entry by
// kind, an item is composed from the bag and one from a hero's worn item,
// and a worn weapon is strengthened, fitted with a gem in one go and
// emptied in one go; every step changes the item, the bag, the coin and the
// hero's power with its events, and the relations say who wears what.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ObjNotificationM.h"
#include "app/ScreenGlobals.h"
#include "app/UIControl.h"
#include "app/common/events/EquipEvents.h"
#include "app/login/DevServerClient.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroEquip.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/RelaM.h"
#include "app/props/strensubitemprop.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app {
namespace {

class GoodsRoad : public DevServerClient {
 protected:
  ~GoodsRoad() override {
    if (ObjNotification* bus = ObjNotificationM.tryGet())
      for (const auto& [name, n] : posts) bus->removeEventListener(name, ListenerKey("goods_road"));
  }
  // The shipped fixture for a player rich enough to compose and strengthen.
  void startServer() {
    auto text = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.json");
    ASSERT_TRUE(text);
    fixture = nlohmann::json::parse(*text);
    fixture["PlayerIf"]["Coin"] = 200000;
    fixture["PlayerIf"]["Lvl"] = 30;
    serverDir.write("fixtures/entergame.json", fixture.dump());
    server = std::make_unique<DevServerProcess>(serverDir);
  }
  void count(std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
      posts[std::string(name)] = 0;
      ObjNotificationM->addEventListener(
          name, [this, n = std::string(name)](EventData*) { ++posts[n]; }, ListenerKey("goods_road"));
    }
  }
  // Waits until `name` was posted `times` times in all.
  bool posted(std::string_view name, int times) {
    return until([&] { return posts[std::string(name)] >= times; }, 30.0, 1.0 / 32);
  }
  std::map<std::string, int> posts;
  nlohmann::json fixture;
};

TEST_F(GoodsRoad, ComposeStrengthenAndFitGemsAgainstTheServer) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_TRUE(until([&] { return BagM && HeroM && HeroM->getHeroById(1) && !BagM->counts().empty(); }));
  auto city = screenGlobals().MaincityUIC.lock();
  ASSERT_TRUE(city);
  count({EQUIP_COMP_SUCCESS, EQUIP_STREN_SUCCESS, EQUIP_INLAY_SUCCESS, EQUIP_OFFLOAD_SUCCESS, EQUIP_ONE_KEY_INLAY,
         EQUIP_ONE_KEY_LOAD});

  // Every entry of the fixture's bag, each in the list of its kind.
  const BagList* lists[] = {&BagM->getEquipLst(), &BagM->getGemsLst(), &BagM->getConsLst(),
                            &BagM->getMateLst(),  &BagM->getChipLst(), &BagM->getOtherLst()};
  size_t entries = 0;
  for (const BagList* l : lists) {
    EXPECT_GT(l->kindNum, 0);
    entries += static_cast<size_t>(l->kindNum);
  }
  EXPECT_EQ(entries, fixture["BagIf"]["GoodsLst"].size());
  EXPECT_EQ(RelaM->equipCount(1, 4, 4), 1);  // hero 1 wears item 4 as its gem weapon
  EXPECT_EQ(RelaM->equipCount(1, 1, 3), 1);
  EXPECT_EQ(RelaM->gemCount(10002, 1, 4), 1);
  EXPECT_EQ(RelaM->getEquipNumById(4, 1), 1);

  // Item 2 from the bag's item 1 and scroll 28001.
  ASSERT_EQ(Player->getCoin(), 200000);
  const int64_t twos = BagM->getNumById(2), scrolls = BagM->getNumById(28001);
  ASSERT_EQ(BagM->getNumById(1), 1);
  EXPECT_EQ(BagM->wornInputOf(1, 3, 2), std::nullopt);  // the bag's own copy serves
  BagM->comp(0, 0, 2, city.get());
  ASSERT_TRUE(posted(EQUIP_COMP_SUCCESS, 1));
  EXPECT_EQ(BagM->getNumById(1), 0);
  EXPECT_EQ(BagM->getNumById(2), twos + 1);
  EXPECT_EQ(BagM->getNumById(28001), scrolls - 1);
  EXPECT_EQ(Player->getCoin(), 199000);

  // Once more from hero 1's worn item 1: it leaves the hero for the recipe.
  ASSERT_EQ(BagM->wornInputOf(1, 3, 2), 1);
  const int64_t back =
      props::strensubitemprop().getBackToPlayerCoin(1, HeroM->getHeroById(1)->getEquipByDressPos(3)->getLvl());
  BagM->comp(1, 3, 2, city.get());
  ASSERT_TRUE(posted(EQUIP_COMP_SUCCESS, 2));
  EXPECT_EQ(HeroM->getHeroById(1)->getEquipByDressPos(3), nullptr);
  EXPECT_EQ(RelaM->equipCount(1, 1, 3), 0);
  EXPECT_EQ(BagM->getNumById(1), 0);
  EXPECT_EQ(BagM->getNumById(2), twos + 2);
  EXPECT_EQ(BagM->getNumById(28001), scrolls - 2);
  EXPECT_EQ(Player->getCoin(), 199000 + back - 1000);

  // Hero 1's weapon up one level.
  Hero& one = *HeroM->getHeroById(1);
  HeroEquip* weapon = one.getEquipObjAt(4);
  ASSERT_NE(weapon, nullptr);
  ASSERT_EQ(weapon->getLvl(), 2);
  int64_t power = one.getPower();
  int64_t coin = Player->getCoin();
  EXPECT_EQ(weapon->stren(0, false, city.get()), "");
  ASSERT_TRUE(posted(EQUIP_STREN_SUCCESS, 1));
  EXPECT_EQ(weapon->getLvl(), 3);
  EXPECT_LT(Player->getCoin(), coin);
  EXPECT_GT(one.getPower(), power);

  // A second gem in hole 2, in one go, then both out in one go.
  const int64_t gems2 = BagM->getNumById(10002), gems1 = BagM->getNumById(10001);
  power = one.getPower();
  weapon->oneKeyInlay(4, {{2, 10001}}, {}, city.get());
  ASSERT_TRUE(posted(EQUIP_ONE_KEY_INLAY, 1));
  EXPECT_EQ(weapon->getInlayGemLst(), (std::array<int, 4>{10002, 10001, 0, 0}));
  EXPECT_EQ(BagM->getNumById(10001), gems1 - 1);
  EXPECT_EQ(posts[std::string(EQUIP_INLAY_SUCCESS)], 1);
  EXPECT_GT(one.getPower(), power);
  EXPECT_EQ(RelaM->gemCount(10001, 1, 4), 1);

  power = one.getPower();
  weapon->oneKeyOffload(4, city.get());
  ASSERT_TRUE(posted(EQUIP_ONE_KEY_LOAD, 1));
  EXPECT_EQ(weapon->getInlayGemLst(), (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(BagM->getNumById(10002), gems2 + 1);
  EXPECT_EQ(BagM->getNumById(10001), gems1);
  EXPECT_EQ(posts[std::string(EQUIP_OFFLOAD_SUCCESS)], 2);
  EXPECT_LT(one.getPower(), power);
  EXPECT_EQ(RelaM->gemCount(10001, 1, 4), 0);
  EXPECT_EQ(RelaM->gemCount(10002, 1, 4), 0);
  EXPECT_EQ(RelaM->equipCount(1, 4, 4), 1);
}

}  // namespace
}  // namespace orv::app
