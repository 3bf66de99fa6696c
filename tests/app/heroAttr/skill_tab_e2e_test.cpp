// The skill tab end to end: the client plays against the built server on the
// shipped player. Holding hero 2's first "+" raises the skill one answer at a
// time up to the hero's level (7), where the client's cap ends the hold;
// choosing the third skill makes it the battle skill. The server's hero,
// coins and skill points then equal the client's. A picture shows the tab
// with the tooltip of the first skill.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/ScenesM.h"
#include "app/devworld/ShotKeeper.h"
#include "app/login/DevServerClient.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/Skill.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroAttr/heroSkill/skillPanel.h"
#include "app/uitab/heroAttr/heroSkill/skillPoint.h"
#include "app/uitab/heroAttr/heroSkill/skillView.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace orv::app {
namespace {

using nlohmann::json;

class SkillTabRoad : public DevServerClient {
 protected:
  SkillTabRoad() : DevServerClient(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  json serverRecord() {
    std::string out;
    EXPECT_EQ(server->ctl({"state", "12345"}, &out), 0) << out;
    const json all = json::parse(out, nullptr, false);
    for (const auto& [pid, rec] : all.items())
      if (rec.contains("PlayerIf") && rec["PlayerIf"].value("ID", int64_t(0)) == Player->getID()) return rec;
    return json();
  }
  static json heroIn(const json& rec, int id) {
    for (const json& h : rec["HeroLst"]["HeroIf"])
      if (h.value("ID", 0) == id) return h;
    return json();
  }
  ShotKeeper shots{*director, "hero-skill-shots"};
};

TEST_F(SkillTabRoad, AHeldRaiseStopsAtTheHerosLevelAndTheChoiceSticks) {
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_TRUE(until([&] { return HeroM && HeroM->getHeroById(2); }));
  UIControlPtr ui = UIHeroAttrController::open({HeroListEntry::own(2)}, 1);
  ASSERT_TRUE(ui);
  runFor(0.5);
  auto& screen = *dynamic_cast<UIHeroAttrController*>(ui->getControler());
  screen.onSkillClick();
  auto* tab = dynamic_cast<skillPanel*>(screen.skillPanel());
  ASSERT_NE(tab, nullptr);
  Hero& hero = *HeroM->getHeroById(2);
  Skill& first = *hero.getSkillObjByIdx(1);
  ASSERT_EQ(hero.getData().lvl, 7);
  ASSERT_LT(first.getData().lvl, 7);
  const int64_t coins = Player->getCoin();

  skillView& row = *tab->row(1);
  row.upButton().simulateTouch(engine::ui::TouchEventType::Began);
  ASSERT_TRUE(until([&] { return first.getData().lvl == 7 && !row.waitingForNetBack(); }, 60.0, 1.0 / 32));
  runFor(0.5);
  EXPECT_FALSE(row.mouseDown());
  row.upButton().simulateTouch(engine::ui::TouchEventType::Ended);
  EXPECT_LT(Player->getCoin(), coins);

  tab->row(3)->onIconTouch(engine::ui::TouchEventType::Ended);
  ASSERT_TRUE(until([&] { return hero.getSelectSKill() == std::optional<int>(3); }, 30.0, 1.0 / 32));

  const json rec = serverRecord();
  const json h = heroIn(rec, 2);
  ASSERT_TRUE(h.is_object());
  EXPECT_EQ(h["SkillLvl"][0], 7);
  EXPECT_EQ(h["SelSkill"], 3);
  EXPECT_EQ(rec["PlayerIf"]["Coin"], Player->getCoin());
  EXPECT_EQ(rec["PlayerIf"]["SkillPIf"]["CurSkillP"], Player->getData()->skillPoint.value_or(-1));
  EXPECT_EQ(tab->points().curPoint(), Player->getData()->skillPoint.value_or(-1));

  // The tab with the first skill's tooltip, held open.
  row.simulateTouch(engine::ui::TouchEventType::Began);
  runFor(3.0);
  EXPECT_TRUE(tab->pointer().isVisible());
  EXPECT_GT(shots.keep("hero_skill_tab_tooltip.png", engine::Rect(0, 0, 1136, 640)), 20u);
  row.simulateTouch(engine::ui::TouchEventType::Ended);
  ScenesM->destroyCCSUI(ui->getRealName());
}

}  // namespace
}  // namespace orv::app
