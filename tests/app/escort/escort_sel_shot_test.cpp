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
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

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


// Letters of the line drawn in the box: the design points of `box` that
// differ between a frame with the line and one without it.
int lineInk(const engine::Image& with, const engine::Image& without, const engine::Rect& box) {
  int n = 0;
  for (int y = static_cast<int>(box.minY()); y < static_cast<int>(box.maxY()); ++y)
    for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); ++x)
      if (!orv::test::nearColour(orv::test::designPixel(with, x, y), orv::test::designPixel(without, x, y), 24)) ++n;
  return n;
}

// The refresh's price stands just over the row of grades, whose caravans
// rise above the row (the chosen one in its halo): the line is read whole,
// as much of it as with the row away, in both languages and both forms
// (free and paid).
TEST_F(EscortSelShot, TheRefreshLineIsNotHiddenUnderTheCaravans) {
  for (int64_t refreshed : {0, 4}) {
    orv::test::inEachLanguage([&] {
      SCOPED_TRACE(refreshed);
      EscortM->setRefreshNum(refreshed);
      auto screen = openEscort();
      ASSERT_TRUE(screen);
      ASSERT_NE(screen->sel(), nullptr);
      screen->showSel();
      runFor(1.0);
      engine::Node* root = ui->getWidget();
      ASSERT_NE(root, nullptr);
      engine::Node* line = root->seekByName("Panel_sel_txt_reflesh");
      engine::Node* row = root->seekByName("Panel_sel_items");
      ASSERT_NE(line, nullptr);
      ASSERT_NE(row, nullptr);
      engine::Rect box = orv::test::worldBox(*line);
      box.origin.y -= 10;
      box.size.height += 40;  // the letters may stand over the holder's edges
      auto shot = [&] {
        frame();
        auto f = director->readLastFrame();
        return f ? *f : engine::Image{};
      };
      const engine::Image both = shot();
      line->setVisible(false);
      const engine::Image noLine = shot();
      row->setVisible(false);
      const engine::Image neither = shot();
      line->setVisible(true);
      const engine::Image lineAlone = shot();
      row->setVisible(true);
      const int whole = lineInk(lineAlone, neither, box), seen = lineInk(both, noLine, box);
      EXPECT_GT(whole, 100);
      EXPECT_GE(seen, whole * 95 / 100) << seen << " of " << whole;
      ScenesM->destroyCCSUI(ui->getRealName());
      ui = nullptr;
      runFor(0.2);
    });
  }
}

}  // namespace
}  // namespace orv::app::escort_sel_shot_test
