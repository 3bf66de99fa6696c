// The tower screen's bottom strip against a loopback game server: the
// sweep's refusals, price and request, the reset's refusals, confirmation,
// request and what its reply changes (the run, the count, the climb line-up
// and its save), and the strip acting when a touch begins.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/battleready/ReadyTestSupport.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/cost/DialogHostFixture.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/network/MsgID.h"
#include "app/uitab/climbTower/ClimbTowerSweepCost.h"
#include "app/uitab/climbTower/btns/BaseButton.h"
#include "app/uitab/climbTower/btns/TowerBtnsController.h"
#include "app/uitab/climbTower/btns/TowerRulePanel.h"
#include "app/uitab/common/ruleInfo.h"
#include "app/uitab/costDialongBox/climbTower/costCTowerDB.h"
#include "app/uitab/vip/costNotEnough.h"
#include "engine/input/TouchListener.h"

namespace orv::app::tower_buttons_test {
namespace {

using nlohmann::json;

constexpr int64_t kMe = 9001;

class TowerButtons : public models_test::DialogHostFixture {
 protected:
  TowerButtons() : DialogHostFixture("towerButtonsHost") {}
};

// Both factories take the same parameters but fill the gaps differently. Without a texture,
// BaseButton falls back to its default picture, while the strip's factory leaves the texture name
// empty. Each also has its own title size, and the title is found as the child named "title".
TEST_F(TowerButtons, TheFactoriesTitleAndSize) {
  TowerButtonParams p;
  p.setScale9Enabled = true;
  p.setCapInsets = engine::ui::CapInsets(20, 20, 47, 11);
  p.width = 120;
  p.height = 46;
  p.title = "T";
  p.name = "btnChallenge";
  auto b = BaseButton::createButton(p);
  EXPECT_EQ(b->getNormalTexture().name, BaseButton::kDefaultNormal);
  EXPECT_EQ(b->getContentSize().width, 120);
  EXPECT_EQ(b->getName(), "btnChallenge");
  auto* title = dynamic_cast<engine::ui::Text*>(b->getChildByName("title"));
  // The cast gives null if the child is missing or is not a text, so the test stops before reading
  // through it.
  ASSERT_TRUE(title);
  EXPECT_EQ(title->getFontSize(), BaseButton::kTitleSize);
  EXPECT_EQ(title->getString(), "T");
  // Clears the texture explicitly, so the second factory is certain to be asked without one.
  p.textureNormal = std::nullopt;
  auto plain = TowerBtnsController::createButton(p);
  EXPECT_TRUE(plain->getNormalTexture().name.empty());  // no default in the strip's factory
  auto* stripTitle = dynamic_cast<engine::ui::Text*>(plain->getChildByName("title"));
  ASSERT_TRUE(stripTitle);
  EXPECT_EQ(stripTitle->getFontSize(), TowerBtnsController::kTitleSize);
}

// The 17 lines are two headed sections: a title at 0, a blank line at 8 and the second title at 9,
// which leaves 1 to 7 and 10 to 16 for the rules.
TEST_F(TowerButtons, TheRulesBoardListsBothSectionsAndLeavesAfterClosing) {
  auto lines = TowerRulePanel::getRuleLabel();
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_TRUE(lines[0].title);
  EXPECT_TRUE(lines[8].text.empty());
  EXPECT_TRUE(lines[9].title);
  auto board = TowerRulePanel::create();
  layer()->addChild(board, 5);
  // The panel starts at scale 0 and has grown to full size within 0.3 s, so its size is meaningful
  // only after the opening has run.
  EXPECT_EQ(board->panel()->getScale(), 0.0f);
  runFor(0.3);
  EXPECT_FLOAT_EQ(board->panel()->getScale(), 1.0f);
  EXPECT_EQ(board->list()->getItems().size(), 17u);
  press(*board->closeButton());
  // Closing is flagged at once, but the board leaves its parent only after some time has run. The
  // local pointer keeps the board alive, so its parent can still be asked for afterwards.
  EXPECT_TRUE(board->closing());
  runFor(0.5);
  EXPECT_EQ(board->getParent(), nullptr);
}

}  // namespace
}  // namespace orv::app::tower_buttons_test
