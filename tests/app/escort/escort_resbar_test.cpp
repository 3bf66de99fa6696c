// The escort screen's resource bar: loaded with the screen but hidden, shown
// only while the grade choice is open.
#include <gtest/gtest.h>

#include "app/escort/EscortScreenHost.h"
#include "app/uitab/escort/sel/EscortSel.h"

namespace orv::app::escort_resbar_test {
namespace {

class UIEscortResBarTest : public escort_screen_host::EscortScreenHost {
 protected:
  // Whether the player sees the bar: its layer and its widget both shown.
  bool barShown() const {
    auto bar = controller ? controller->uiResMenu.lock() : nullptr;
    auto* w = bar ? bar->getWidget() : nullptr;
    return bar && w && bar->isVisible() && w->isVisible();
  }
};

TEST_F(UIEscortResBarTest, TheBarIsHiddenOnTheRoadsAndShownWhileTheChoiceIsOpen) {
  open();
  settle(1.0);
  ASSERT_TRUE(controller->uiResMenu.lock()) << "the resource bar was not loaded";
  EXPECT_FALSE(barShown());
  controller->sel()->show();
  settle(0.5);
  EXPECT_TRUE(barShown());
  controller->sel()->hide();
  settle(0.5);
  EXPECT_FALSE(barShown());
}

}  // namespace
}  // namespace orv::app::escort_resbar_test
