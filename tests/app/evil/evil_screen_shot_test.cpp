// A picture of the invasion list as the software renderer draws it: the
// player's own invasion with its three stages free, then a helper's
// invasion whose discoverer sealed the first stage, with the help counter
// and the bars. Kept under ORVANE_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/devworld/ShotFixture.h"
#include "app/models/cost/CostM.h"
#include "app/models/evil/EvilM.h"
#include "app/uitab/evil/uiEvilController.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetHelper.h"
#include "support/FramePixels.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"
#include "app/uitab/common/MenuBars.h"

namespace orv::app::evil_screen_shot_test {
namespace {

using Json = nlohmann::json;

class EvilScreenShot : public test::ShotFixture {
 protected:
  static constexpr int64_t kMe = 20002;
  static constexpr int64_t kHelper = 5100001;

  EvilScreenShot() {
    TimeEventM->syncSevTime(1767225600);
    Player->setLvl(40);
    MenuM->hooks().player = []() -> std::optional<PlayerView> { return PlayerView{Player->getLvl(), "Birch", 10}; };
    CostM->create();
    EvilM->init();
  }
  static Json stage(int id, int64_t taker = 0, int sealF = 0) {
    Json s{{"InsID", id},    {"InsSID", 0},   {"SealPID", taker},
           {"SealF", sealF}, {"KillNum", 31}, {"Score", taker ? 2 : 0}};
    if (taker) s["PlayerIf"] = {{"PlayerID", taker}, {"Nickname", "Marrow"}, {"MID", 2}, {"Lvl", 48}};
    return s;
  }
  Json invasion(int64_t tri, int hbType, int64_t ago, Json stages) const {
    const int64_t now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
    return {{"TriPID", tri}, {"TriT", now - ago}, {"HBType", hbType}, {"InsLst", std::move(stages)},
            {"PopFlag", 0},  {"LstSH4UT", 0},     {"LstSH4FT", 0}};
  }
};

TEST_F(EvilScreenShot, TheOwnInvasionAboveAHelpersWithItsSealedStage) {
  EvilM->onOpenHBAck({{"ErrCode", 0},
                      {"EvilLst",
                       {invasion(kHelper, 1, 900, {stage(30012, kHelper, 1), stage(30013), stage(30014)}),
                        invasion(kMe, 0, 60, {stage(30011), stage(30012), stage(30013)})}}});
  auto ui = MenuM->clickEvil();
  ASSERT_TRUE(ui);
  runFor(2.5);
  frame();
  auto screen = evilUi::evilScreenOf(ui.get());
  ASSERT_TRUE(screen);
  ASSERT_EQ(screen->rows().size(), 2u);
  EXPECT_EQ(screen->rows()[0]->triPID(), kMe);
  EXPECT_EQ(screen->rows()[1]->triPID(), kHelper);
  EXPECT_EQ(screen->rows()[1]->slotNames()[0], "Marrow");
  EXPECT_EQ(screen->rows()[1]->discovererSlot(), std::optional<int>(0));
  EXPECT_EQ(screen->counterText(), "0/5");
  auto shot = director->readLastFrame();
  ASSERT_TRUE(shot);
  if (const char* dir = std::getenv("ORVANE_SHOT_DIR")) engine::writePng(*shot, std::string(dir) + "/evil_list.png");
  // The own row's ember badge glows warm at the row's left end.
  const engine::Vec2 badge = screen->rows()[0]->convertToWorldSpace({60, 62});
  const engine::Color4B ember = orv::test::designPixel(*shot, badge.x, badge.y);
  EXPECT_GT(ember.r, ember.b + 40);
  ScenesM->destroyCCSUI(ui->getRealName());
  frame();
}


TEST_F(EvilScreenShot, TheTitleItsLineAndTheRulesStandBelowTheResourceBar) {
  // The bar is drawn over the screen nearly opaque: a title under it reads
  // as a smudge.
  EvilM->onOpenHBAck({{"ErrCode", 0}, {"EvilLst", {invasion(kMe, 0, 60, {stage(30011), stage(30012), stage(30013)})}}});
  orv::test::inEachLanguage([&] {
    auto ui = MenuM->clickEvil();
    ASSERT_TRUE(ui);
    runFor(2.5);
    const auto bars = ScenesM->realNamesOf(menu_bar::kResName);
    ASSERT_EQ(bars.size(), 1u);
    auto barScreen = ScenesM->screenOf(bars[0]);
    ASSERT_TRUE(barScreen && barScreen->getWidget());
    const engine::Rect bar = orv::test::worldBox(*barScreen->getWidget());
    auto* title = engine::ui::seekWidgetByName(ui->getWidget(), "Image_title");
    ASSERT_NE(title, nullptr);
    std::vector<engine::Node*> texts;
    std::function<void(engine::Node&)> collect = [&](engine::Node& n) {
      if (dynamic_cast<engine::ui::Text*>(&n)) texts.push_back(&n);
      for (const auto& c : n.getChildren()) collect(*c);
    };
    collect(*title);
    if (auto* line = ui->getWidget()->seekByName("uiEvil_title_line")) collect(*line);
    ASSERT_GE(texts.size(), 2u);  // the title and its line
    for (auto* t : texts) EXPECT_FALSE(orv::test::standOnEachOther(orv::test::worldBox(*t), bar)) << t->getName();
    // The rules button's title stands in the middle of its face.
    auto* rules = dynamic_cast<engine::ui::Button*>(engine::ui::seekWidgetByName(title, "Button_rule"));
    ASSERT_NE(rules, nullptr);
    const engine::Rect face = orv::test::worldBox(*rules);
    const float titleTop = face.minY() + face.size.height / 2 + rules->getTitleFontSize() / 2;
    EXPECT_LE(titleTop, bar.minY());
    ScenesM->destroyCCSUI(ui->getRealName());
    runFor(0.2);
  });
}

}  // namespace
}  // namespace orv::app::evil_screen_shot_test
