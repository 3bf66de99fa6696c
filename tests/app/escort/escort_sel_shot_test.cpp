// A picture of the escort grade choice as the software renderer draws it:
// the panel over the dimmed roads with the rare grade on offer and the info
// card of the legendary grade pressed open above the last item. Kept under
// ORVANE_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/devworld/ShotFixture.h"
#include "app/models/escort/EscortModel.h"
#include "app/uitab/escort/UIEscortController.h"
#include "app/uitab/escort/sel/EscortKindInfo.h"
#include "app/uitab/escort/sel/EscortSel.h"
#include "engine/render/Image.h"
#include "support/FramePixels.h"

namespace orv::app::escort_sel_shot_test {
namespace {

using Json = nlohmann::json;

class EscortSelShot : public test::ShotFixture {
 protected:
  EscortSelShot() {
    TimeEventM->syncSevTime(1767225600);
    Player->init(Json{{"ID", 20002}, {"Nickname", "Birch"}, {"Lvl", 40}, {"Gold", 500}, {"VipLvl", 6}});
    Player->setLvl(40);
    MenuM->hooks().player = []() -> std::optional<PlayerView> { return PlayerView{Player->getLvl(), "Birch", 10}; };
    const int64_t now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
    EscortM->init({{"EscortNum", 1},
                   {"RefreshNum", 4},
                   {"CurKind", 3},
                   {"EscortKind", 0},
                   {"LstEscortT", now - 600},
                   {"LstRefreshT", now - 600},
                   {"LstRobT", now - 600}});
  }
};

TEST_F(EscortSelShot, TheGradeChoiceWithTheLegendaryCardOpen) {
  auto ui = MenuM->clickLadder();
  ASSERT_TRUE(ui);
  runFor(0.5);
  auto screen = escortUi::escortScreenOf(ui.get());
  ASSERT_TRUE(screen);
  ASSERT_NE(screen->sel(), nullptr);
  screen->showSel();
  runFor(1.0);
  escortUi::EscortSel& sel = *screen->sel();
  ASSERT_TRUE(sel.isShown());
  engine::ui::Widget* item = sel.item(5);
  ASSERT_NE(item, nullptr);

  // Where the card will stand, before it opens.
  frame();
  auto before = director->readLastFrame();
  ASSERT_TRUE(before);
  const engine::Vec2 spot =
      item->convertToWorldSpace({item->getContentSize().width / 2, item->getContentSize().height + 60});
  const engine::Color4B under = orv::test::designPixel(*before, spot.x, spot.y);

  item->simulateTouch(engine::ui::TouchEventType::Began);
  runFor(0.2);
  frame();
  auto shot = director->readLastFrame();
  ASSERT_TRUE(shot);
  if (const char* dir = std::getenv("ORVANE_SHOT_DIR")) engine::writePng(*shot, std::string(dir) + "/escort_sel.png");
  ASSERT_TRUE(sel.kindInfo()->isVisible());
  // The card's plate covers what was drawn there.
  EXPECT_FALSE(orv::test::nearColour(orv::test::designPixel(*shot, spot.x, spot.y), under, 6));
  item->simulateTouch(engine::ui::TouchEventType::Ended);
  EXPECT_FALSE(sel.kindInfo()->isVisible());
  ScenesM->destroyCCSUI(ui->getRealName());
  frame();
}

}  // namespace
}  // namespace orv::app::escort_sel_shot_test
