// Levelling a hero with potions end to end: the client plays against the
// built server. The player (level 12) holds the attribute tab's level-up
// button on hero 1 (level 6); the held button keeps one request out at a
// time until the hero stands at the player's level, where the client's own
// rule stops it. The hero's level and experience and the potion count then
// equal the server's state. A picture then shows hero 1's attribute tab
// with the tooltip of its first skill.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/devworld/ShotKeeper.h"
#include "app/login/DevServerClient.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/Skill.h"
#include "app/ScenesM.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroAttr/heroAttrTab/attrPanel.h"
#include "app/uitab/heroAttr/heroSkill/introduceimg.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app {
namespace {

using nlohmann::json;

attrPanel* heroLevelRoadTab(engine::Node& n) {
  if (auto* t = dynamic_cast<attrPanel*>(&n)) return t;
  for (const auto& c : n.getChildren())
    if (auto* t = heroLevelRoadTab(*c)) return t;
  return nullptr;
}

class HeroLevelRoad : public DevServerClient {
 protected:
  HeroLevelRoad() : DevServerClient(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  static constexpr int kPotion = 12001;
  // The shipped start with the player at level 12, hero 1 at level 6 and
  // thirty of the smallest potion as the only potions.
  void writeFixture() {
    json own = json::parse(*fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.json"));
    own["PlayerIf"]["Lvl"] = 12;
    own["HeroLst"]["HeroIf"][0]["Lvl"] = 6;
    own["HeroLst"]["HeroIf"][0]["Exp"] = 0;
    json goods = json::array();
    for (const json& e : own["BagIf"]["GoodsLst"])
      if (e["ID"].get<int>() < 12001 || e["ID"].get<int>() > 12005) goods.push_back(e);
    goods.push_back({{"ID", kPotion}, {"Num", 30}});
    own["BagIf"]["GoodsLst"] = goods;
    own["BagIf"]["Num"] = goods.size();
    serverDir.write("fixtures/entergame.json", own.dump());
  }
  json serverHero() {
    std::string out;
    EXPECT_EQ(server->ctl({"state", "12345"}, &out), 0) << out;
    const json all = json::parse(out, nullptr, false);
    for (const auto& [pid, rec] : all.items()) {
      if (!rec.contains("PlayerIf") || rec["PlayerIf"].value("ID", int64_t(0)) != Player->getID()) continue;
      held = 0;
      for (const json& e : rec["BagIf"]["GoodsLst"])
        if (e.value("ID", 0) == kPotion) held = e.value("Num", int64_t(0));
      for (const json& h : rec["HeroLst"]["HeroIf"])
        if (h.value("ID", 0) == 1) return h;
    }
    return json();
  }
  int64_t held = -1;
  ShotKeeper shots{*director, "hero-attr-shots"};
};

TEST_F(HeroLevelRoad, HoldingTheButtonLevelsTheHeroToThePlayersLevelOneRequestAtATime) {
  writeFixture();
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_TRUE(until([&] { return BagM && BagM->getNumById(kPotion) == 30 && HeroM && HeroM->getHeroById(1); }));
  ASSERT_EQ(Player->getLvl(), 12);
  UIControlPtr ui = UIHeroAttrController::open({HeroListEntry::own(1)}, 1);
  ASSERT_TRUE(ui);
  runFor(0.5);
  attrPanel* tab = heroLevelRoadTab(*ui->getLayer());
  ASSERT_NE(tab, nullptr);
  Hero& hero = *HeroM->getHeroById(1);

  tab->levelUpButton()->simulateTouch(engine::ui::TouchEventType::Began);
  // While held, every level reached comes from an answer; the hold stops on
  // its own once the hero stands at the player's level.
  int levels = 0, last = hero.getData().lvl;
  ASSERT_TRUE(until([&] {
    if (hero.getData().lvl != last) {
      ++levels;
      last = hero.getData().lvl;
    }
    return hero.getData().lvl == 12 && !tab->heroUpIng();
  }, 60.0, 1.0 / 32));
  runFor(1.0);
  EXPECT_FALSE(tab->heroUpIng());
  tab->levelUpButton()->simulateTouch(engine::ui::TouchEventType::Ended);
  EXPECT_GE(levels, 1);
  EXPECT_EQ(hero.getData().lvl, 12);

  const json mirror = serverHero();
  ASSERT_TRUE(mirror.is_object());
  EXPECT_EQ(mirror["Lvl"], hero.getData().lvl);
  EXPECT_EQ(mirror["Exp"], hero.getData().exp);
  EXPECT_EQ(held, BagM->getNumById(kPotion));
  EXPECT_LT(held, 30);

  // The attribute tab with the tooltip of skill 1 beside it.
  Skill* skill = hero.getSkillObjByIdx(1);
  ASSERT_NE(skill, nullptr);
  auto pointer = engine::Node::create();
  pointer->setPosition(760, 330);
  ui->getLayer()->addChild(pointer, 50);
  auto tip = introduceimg::create();
  pointer->addChild(tip);
  setIntroduce(*tip, 1, hero, *skill);
  resetIntroducePosition(*tip);
  runFor(3.0);
  EXPECT_GT(shots.keep("hero_attr_skill_tooltip.png", engine::Rect(0, 0, 1136, 640)), 20u);
  ScenesM->destroyCCSUI(ui->getRealName());
}

}  // namespace
}  // namespace orv::app
