// Recruiting from shards end to end: the client plays against the built
// server on the shipped fixture, where hero 9 is not owned and its shards
// suffice. On the roster its card leads the owned grid as recruitable; the
// player taps it and confirms the recruit. The hero joins the roster, its
// shards and the coins drop, the hero-obtained display opens over the
// roster, the card moves among the owned ones, and the client's roster, bag
// and coins agree with the server's state, also after a second login.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/login/DevServerClient.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/network/LoginReqCache.h"
#include "app/props/heroprop.h"
#include "app/uitab/common/UiKitState.h"
#include "app/uitab/common/HeroImg.h"
#include "app/uitab/heroPanel/UIHeroPanelController.h"
#include "app/uitab/heroPanel/heroLayoutView/UIHeroView.h"
#include "app/uitab/heroPanel/heroSummonDB.h"
#include "app/uitab/heroPanel/summonHero.h"
#include "app/uitab/login/LoginGlobals.h"

namespace orv::app {
namespace {

using nlohmann::json;

constexpr int kRecruited = 9;

class HeroRecruitRoad : public DevServerClient {
 protected:
  HeroRecruitRoad() : DevServerClient(engine::HeadlessOptions{true, 1136, 640}) {}

  // The client's roster, the hero's shards and the coins agree with the server.
  void expectMirrored(int shard) {
    const json rec = serverPlayer();
    ASSERT_TRUE(rec.is_object());
    EXPECT_EQ(HeroM->getHeroNum(), static_cast<int>(rec["HeroLst"]["HeroIf"].size()));
    const json* found = heroIn(rec, kRecruited);
    ASSERT_NE(found, nullptr);
    const json& h = *found;
    const Hero* mine = HeroM->getHeroById(kRecruited);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->getData().star, h["Star"].get<int>());
    EXPECT_EQ(mine->getData().lvl, h["Lvl"].get<int>());
    EXPECT_EQ(mine->getData().color, h["Color"].get<int>());
    EXPECT_EQ(BagM->getNumById(shard), heldIn(rec, shard));
    EXPECT_EQ(Player->getCoin(), rec["PlayerIf"]["Coin"].get<int64_t>());
  }
};

TEST_F(HeroRecruitRoad, HeroNineIsRecruitedFromTheRosterAndKeptAcrossALogin) {
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  const props::HeroRow* row = props::heroprop().getProp(kRecruited);
  ASSERT_TRUE(row);
  const int shard = row->ClipItemID;
  const int owned = HeroM->getHeroNum();
  const int64_t coins = Player->getCoin();
  ASSERT_FALSE(HeroM->isOwnHeroByID(kRecruited));
  ASSERT_EQ(BagM->getNumById(shard), 10);
  ASSERT_GE(coins, 1000);

  ObjNotificationM->postEvent(Menu::kMenuEvent, json{{"name", "Fendohero"}});
  runFor(0.5);
  UIControlPtr roster = screen(heroSummonDB::kRosterScreen);
  ASSERT_NE(roster, nullptr);
  auto* panel = dynamic_cast<UIHeroPanelController*>(roster->getControler());
  ASSERT_NE(panel, nullptr);
  auto* grid = dynamic_cast<UIHeroView*>(panel->ownedGrid(1));
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(until([&] { return !grid->building() && grid->card(1); }));
  // The only recruitable hero leads, before the owned ones.
  ASSERT_FALSE(grid->entries().empty());
  EXPECT_EQ(grid->entries().front().heroId, kRecruited);
  EXPECT_EQ(grid->entries().size(), static_cast<size_t>(owned + 1));
  tapNode(*grid->card(1));
  runFor(0.5);
  heroSummonDB* dialog = firstOn<heroSummonDB>(*roster->getLayer());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->needCoin(), 1000);
  tapNode(*dialog->sBtn());
  ASSERT_TRUE(until([&] { return HeroM->isOwnHeroByID(kRecruited); }));
  runFor(0.3);

  const Hero* hero = HeroM->getHeroById(kRecruited);
  EXPECT_EQ(hero->getData().lvl, 1);
  EXPECT_EQ(hero->getData().star, row->Star);
  EXPECT_EQ(HeroM->getHeroNum(), owned + 1);
  EXPECT_EQ(BagM->getNumById(shard), 0);
  EXPECT_EQ(Player->getCoin(), coins - 1000);
  summonHero* display = firstOn<summonHero>(*roster->getLayer());
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->heroID(), kRecruited);
  // The grid is rebuilt from the roster: no hero leads as recruitable, and
  // the new one is among the owned.
  ASSERT_TRUE(until([&] { return !grid->building() && grid->entries().size() == static_cast<size_t>(owned + 1) &&
                                 grid->entries().front().heroId != kRecruited; }));
  EXPECT_TRUE(std::any_of(grid->entries().begin(), grid->entries().end(),
                          [](const RosterGridEntry& e) { return e.heroId == kRecruited; }));
  ASSERT_NO_FATAL_FAILURE(expectMirrored(shard));

  ASSERT_NO_FATAL_FAILURE(logInAgain());
  EXPECT_TRUE(HeroM->isOwnHeroByID(kRecruited));
  EXPECT_EQ(HeroM->getHeroNum(), owned + 1);
  EXPECT_EQ(BagM->getNumById(shard), 0);
  EXPECT_EQ(Player->getCoin(), coins - 1000);
  ASSERT_NO_FATAL_FAILURE(expectMirrored(shard));
}

}  // namespace
}  // namespace orv::app
