// The hero header's growth end to end: the client plays against the built
// server on the shipped fixture. From the main menu's hero list the player
// opens hero 1, stars it up through its confirmation (kept as a picture)
// and raises hero 5's quality; after each step the client's hero, bag and
// coins show what the server's state holds, and a second login shows the
// same.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/LangM.h"
#include "app/devworld/ShotKeeper.h"
#include "app/devworld/HeroScreenRoad.h"
#include "app/login/DevServerClient.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/network/LoginReqCache.h"
#include "app/props/herocolorprop.h"
#include "app/props/heroprop.h"
#include "app/props/herostarprop.h"
#include "app/uitab/common/UiKitState.h"
#include "app/uitab/costDialongBox/heroAttr/HeroAttrDBs.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroAttr/UIHeroDetail/UIHeroDesc.h"
#include "app/uitab/heroAttr/UIHeroDetail/heroChip.h"
#include "app/uitab/heroAttr/UIHeroDetail/starUpDB.h"
#include "app/uitab/heroPanel/UIHeroPanelController.h"
#include "app/uitab/heroPanel/heroLayoutView/OwnedRosterGrid.h"
#include "app/uitab/login/LoginGlobals.h"
#include "engine/backend/sdl/TtfTextService.h"

namespace orv::app {
namespace {

using nlohmann::json;

constexpr int kStarHero = 1, kColourHero = 5;

class HeroGrowthRoad : public HeroScreenRoad {
 protected:
  // The client's hero, bag counts and coins agree with the server's state.
  void expectMirrored(std::initializer_list<int> items) {
    const json rec = serverPlayer();
    ASSERT_TRUE(rec.is_object());
    for (int id : {kStarHero, kColourHero}) {
      const json* found = heroIn(rec, id);
      ASSERT_NE(found, nullptr) << id;
      const json& h = *found;
      EXPECT_EQ(HeroM->getHeroById(id)->getData().star, h["Star"].get<int>()) << id;
      EXPECT_EQ(HeroM->getHeroById(id)->getData().color, h["Color"].get<int>()) << id;
    }
    for (int id : items) EXPECT_EQ(BagM->getNumById(id), heldIn(rec, id)) << id;
    EXPECT_EQ(Player->getCoin(), rec["PlayerIf"]["Coin"].get<int64_t>());
  }

  ShotKeeper shots{*director, "hero-growth-shots"};
};

TEST_F(HeroGrowthRoad, AStarUpAndAQualityUpAreWrittenAndKeptAcrossALogin) {
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  const int shard = props::heroprop().getProp(kStarHero)->ClipItemID;
  const props::HeroStarRow* star3 = props::herostarprop().getProp(kStarHero, 3);
  ASSERT_TRUE(star3);
  const int64_t coins = Player->getCoin(), shards = BagM->getNumById(shard);
  ASSERT_GE(shards, star3->ClipNum);
  ASSERT_GE(coins, star3->CostCoin);
  ASSERT_EQ(HeroM->getHeroById(kStarHero)->getData().star, 2);

  UIHeroAttrController* detail = openHero(kStarHero);
  ASSERT_NE(detail, nullptr);
  ASSERT_EQ(detail->heroObj()->getData().id, kStarHero);
  auto* header = dynamic_cast<UIHeroDesc*>(detail->heroDesc());
  ASSERT_NE(header, nullptr);
  EXPECT_DOUBLE_EQ(header->chipWidget()->percent(), 100.0);

  // The star-up button, its confirmation (kept as a picture), OK.
  tapNode(*header->chipWidget()->starUpBtn());
  runFor(0.6);
  starUpDB* confirm = firstOn<starUpDB>(*director->getRunningScene());
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->price(), star3->CostCoin);
  EXPECT_GT(shots.keep("hero_star_up_confirmation.png", engine::Rect(333, 190, 470, 260)), 20u);
  tapNode(*confirm->sBtn());
  ASSERT_TRUE(until([&] { return HeroM->getHeroById(kStarHero)->getData().star == 3; }));
  EXPECT_EQ(BagM->getNumById(shard), shards - star3->ClipNum);
  EXPECT_EQ(Player->getCoin(), coins - star3->CostCoin);
  ASSERT_NO_FATAL_FAILURE(expectMirrored({shard}));
  runFor(3.0);  // the gains, the result panel and the blocker's end
  EXPECT_FALSE(header->blocking());
  ASSERT_NE(header->resultLayer(), nullptr);
  tapNode(firstOn<StarUpgradePanel>(*director->getRunningScene())->confirmBtn());
  runFor(0.5);

  // Hero 5's quality step through its price dialog.
  ObjNotificationM->postEvent(QUICK_TO_HERO, json{{"id", kColourHero}});
  runFor(0.2);
  ASSERT_EQ(detail->heroObj()->getData().id, kColourHero);
  const int from = detail->heroObj()->getData().color;
  const int to = props::herocolorprop().getNextHeroColorVal(kColourHero, from).value_or(0);
  const props::HeroColorRow* step = props::herocolorprop().getProp(kColourHero, to);
  ASSERT_TRUE(step);
  const int64_t before = Player->getCoin();
  ASSERT_TRUE(header->colorUpTap());
  runFor(0.6);
  HeroColorUpDB* price = firstOn<HeroColorUpDB>(*director->getRunningScene());
  ASSERT_NE(price, nullptr);
  tapNode(*price->sBtn());
  ASSERT_TRUE(until([&] { return HeroM->getHeroById(kColourHero)->getData().color == to; }));
  EXPECT_EQ(Player->getCoin(), before - step->CostCoin);
  EXPECT_EQ(BagM->getNumById(step->Item1ID), 0);
  ASSERT_NO_FATAL_FAILURE(expectMirrored({shard, step->Item1ID, step->Item2ID, step->Item3ID, step->Item4ID}));
  runFor(3.0);

  // A second login reads the same from the server.
  ASSERT_NO_FATAL_FAILURE(logInAgain());
  EXPECT_EQ(HeroM->getHeroById(kStarHero)->getData().star, 3);
  EXPECT_EQ(HeroM->getHeroById(kColourHero)->getData().color, to);
  EXPECT_EQ(BagM->getNumById(shard), shards - star3->ClipNum);
  ASSERT_NO_FATAL_FAILURE(expectMirrored({shard, step->Item1ID, step->Item2ID, step->Item3ID, step->Item4ID}));
}

}  // namespace
}  // namespace orv::app
