// A ten-summon result drawn headless once every place has come: the dark
// backdrop, two rows of five rewards with their lights and names, the price
// of another ten and the discount badge, kept as a PNG.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/ScenesM.h"
#include "app/UIControl.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/devworld/ShotKeeper.h"
#include "support/ModelsFixture.h"
#include "app/models/Player.h"
#include "app/models/altar/AltarM.h"
#include "app/uitab/altar/callArm/callArmPanel.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/FramePixels.h"

namespace orv::app::altar_test {
namespace {

using Json = nlohmann::json;
using altar::callArmPanel;

// The panel is created on a UIControl, so the picture needs a screen to own it. The callbacks stay
// empty, so nothing but the panel draws on the layer or changes it.
class ShotOwnerScreen : public UIController {
 public:
  const char* className() const override { return "ShotOwnerScreen"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

constexpr const char* kShotLayout = "res/uitab/test/altar_result_shot.json";

class SummonResultShot : public models_test::ModelsFixture {
 protected:
  // The order matters: the text service is set before a label is made, and the layout file is
  // written before addCCSUI is asked to load it.
  SummonResultShot() : ModelsFixture(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
    Player->init({{"ID", 10001}, {"Nickname", "Aster"}, {"Lvl", 30}, {"Coin", 1000}, {"Gold", 5000}});
    files.write(kShotLayout, R"({"version": 1, "root": {"type": "Layout", "name": "root", "anchor": [0, 0],
                                 "size": [1136, 640], "children": []}})");
    owner = ScenesM->addCCSUI(std::make_shared<ShotOwnerScreen>(), kShotLayout, "altarResultShot");
  }
  // The owner can be null when the layout did not load, and the destructor runs even then, hence
  // the check.
  ~SummonResultShot() override {
    if (owner) ScenesM->destroyCCSUI(owner->getRealName());
  }
  std::shared_ptr<UIControl> owner;
};

Json shotItem(int goodsId, int64_t n) {
  return {{"GoodType", ERK_Item}, {"GoodsIf", {{"GoodsIf", {{"ID", ERK_Item}, {"Param1", n}, {"Param2", goodsId}}}}}};
}

TEST_F(SummonResultShot, ATenDiamondSummonWithEveryPlaceRevealed) {
  ASSERT_TRUE(owner);
  // Sets the price of ten from the current discount factor before the panel opens.
  altarM->setDmdTenCost(altarM->dmdTenCostFor(altarM->getDmdDcnt().factor));
  std::vector<Json> entries;
  const int goods[] = {12001, 12002, 12003, 12004, 12005, 16001, 22001, 10002, 26004, 30011};
  for (int k = 0; k < 10; ++k) entries.push_back(shotItem(goods[k], k + 1));
  auto panel = callArmPanel::create(owner.get());
  owner->getLayer()->addChild(panel, 10);
  panel->initTen(callArmPanel::kDiamond, {{"GoodsIf", {{"EncNum", 10}, {"EncInfo", entries}}}});
  // The tenth place is revealed at 1.0 s and its icon has grown by 1.5 s, so two seconds leave
  // nothing moving.
  runFor(2.0);
  ASSERT_TRUE(panel->buttonsEnabled());
  frame(0);
  ShotKeeper shots{*director, "altar-result-shots"};
  // The reward area is centred across the 1136 width and hangs kAreaDrop below the mid-height,
  // 320. Subtracting half of each side turns that centre into the corner Rect takes.
  const engine::Rect area =
      engine::Rect((1136 - callArmPanel::kAreaW) / 2, 320 - callArmPanel::kAreaDrop - callArmPanel::kAreaH / 2,
                   callArmPanel::kAreaW, callArmPanel::kAreaH);
  EXPECT_GT(shots.keep("altar_ten_result.png", area), 20u);
  // The backdrop darkens the screen outside the reward area.
  auto img = director->readLastFrame();
  ASSERT_TRUE(img);
  const engine::Color4B corner = orv::test::designPixel(*img, 5, 630);
  // The three channels together stay under 60 of 765, about 20 each, which only a nearly black
  // pixel meets.
  EXPECT_LT(corner.r + corner.g + corner.b, 60);
}

}  // namespace
}  // namespace orv::app::altar_test
