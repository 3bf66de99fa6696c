// A picture of the escort grade choice as the software renderer draws it:
// the panel over the dimmed roads with the rare grade on offer and the info
// card of the legendary grade pressed open above the last item. Kept under
// ORVANE_SHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "app/escort/EscortShotHost.h"
#include "app/uitab/escort/sel/EscortKindInfo.h"
#include "app/uitab/escort/sel/EscortSel.h"
#include "engine/render/Image.h"
#include "support/FramePixels.h"

namespace orv::app::escort_sel_shot_test {
namespace {

using Json = nlohmann::json;

class EscortSelShot : public escort_shot_host::EscortShotHost {
 protected:
  EscortSelShot() : EscortShotHost(record()) {}
  static Json record() {
    return {{"EscortNum", 1},
            {"RefreshNum", 4},
            {"CurKind", 3},
            {"EscortKind", 0},
            {"LstEscortT", kServerNow - 600},
            {"LstRefreshT", kServerNow - 600},
            {"LstRobT", kServerNow - 600}};
  }
};

TEST_F(EscortSelShot, TheGradeChoiceWithTheLegendaryCardOpen) {
  auto screen = openEscort();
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
}

}  // namespace
}  // namespace orv::app::escort_sel_shot_test
