// A dialog's veil built as a middle area with a side panel in each margin
// hides the screen beneath from the checks as a single full-screen veil
// does: the labels under it are neither read nor counted as drawn over the
// dialog's own, and nothing under it counts as pressable.
#include <gtest/gtest.h>

#include "crawl/Checks.h"
#include "crawl/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace orv::crawl {
namespace {

using engine::ui::Layout;
using engine::ui::Text;

class CrawlVeil : public orv::test::EngineFixture {
 protected:
  static constexpr float kMiddleW = 960, kMargin = (kScreenW - kMiddleW) / 2;

  CrawlVeil() {
    screen = Layout::create();
    screen->setContentSize({kScreenW, kScreenH});
    screen->setTouchEnabled(true);
    scene->addChild(screen);
    below = Text::create("Under the dialog", "", 20);
    below->setPosition(568, 320);
    screen->addChild(below);
  }

  // The dialog: a middle area, optionally with its side panels, and a line
  // of text where the screen's label lies.
  std::shared_ptr<Layout> dialog(bool sidePanels) {
    auto middle = Layout::create();
    middle->setContentSize({kMiddleW, kScreenH});
    middle->setPosition(kMargin, 0);
    middle->setTouchEnabled(true);
    if (sidePanels) {
      for (float x : {-kMargin, kMiddleW}) {
        auto side = Layout::create();
        side->setContentSize({kMargin, kScreenH});
        side->setPosition(x, 0);
        side->setTouchEnabled(true);
        middle->addChild(side);
      }
    }
    above = Text::create("The dialog's own line", "", 20);
    above->setPosition(568 - kMargin, 320);
    middle->addChild(above);
    scene->addChild(middle);
    frame();
    return middle;
  }

  std::vector<DrawnText> drawn() const {
    std::vector<DrawnText> out;
    for (const auto& t : {below, above})
      out.push_back({t, t->getString(), worldBox(*t), std::nullopt});
    return out;
  }

  std::shared_ptr<Layout> screen;
  std::shared_ptr<Text> below, above;
};

TEST_F(CrawlVeil, AMiddleWithSidePanelsHidesTheScreenBeneath) {
  auto veil = dialog(true);
  EXPECT_EQ(topBlocker(*scene), veil.get());
  const auto seen = textsOnTop(drawn(), *scene);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "The dialog's own line");
  EXPECT_TRUE(textOverflows(seen).empty());
}

TEST_F(CrawlVeil, AMiddleAloneLeavesTheMarginsToTheScreen) {
  dialog(false);
  // The screen's own layer is then the first that takes every touch.
  EXPECT_EQ(topBlocker(*scene), screen.get());
  const auto seen = textsOnTop(drawn(), *scene);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(textOverflows(seen).size(), 1u);  // the two lines, one over the other
}

}  // namespace
}  // namespace orv::crawl
