// Pictures of the hero screens' dialogs and tooltip, drawn headless with the
// real fonts: the coins not-enough dialog, the quality-up price, and a
// skill's tooltip with its level text and area, over the floating gains.
#include <gtest/gtest.h>

#include "app/common/LangM.h"
#include "app/devworld/ShotKeeper.h"
#include "app/uikit/KitTestSupport.h"
#include "app/uitab/costDialongBox/heroAttr/HeroAttrDBs.h"
#include "app/uitab/heroAttr/heroSkill/introduceimg.h"
#include "app/uitab/heroAttr/textEffect.h"
#include "app/uitab/vip/costNotEnough.h"
#include "engine/backend/sdl/TtfTextService.h"

namespace orv::app {
namespace {

// Shows each widget on one shared scene, lets frames run so it settles, then saves a region of the
// screen under a file name and checks the number that comes back. The steps share the scene, so
// each dialog is removed before the next appears.
class HeroDialogShots : public test::KitFixture {
 protected:
  HeroDialogShots() : test::KitFixture(engine::HeadlessOptions{true, 1136, 640}, "cn") {
    // Set before the test body creates any label, so the text in the pictures goes through the TTF
    // service.
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  // The base fixture is built first, so director already exists when it is dereferenced here.
  ShotKeeper shots{*director, "hero-dialog-shots"};
};

TEST_F(HeroDialogShots, TheNotEnoughDialogThePriceAndTheTooltip) {
  // Centred on the 1136x640 screen: 333 + 470/2 = 568 and 190 + 260/2 = 320.
  const engine::Rect middle(333, 190, 470, 260);
  auto coins = costNotEnough::create(costNotEnough::kCoins, {});
  scene->addChild(coins);
  runFor(0.5);
  EXPECT_GT(shots.keep("cost_not_enough_coins.png", middle), 20u);
  coins->removeFromParent();
  runFor(0.1);

  auto price = HeroColorUpDB::create(20000, nullptr, nullptr, {});
  scene->addChild(price);
  runFor(0.5);
  EXPECT_GT(shots.keep("hero_color_up_price.png", middle), 20u);
  price->removeFromParent();
  runFor(0.1);

  auto pointer = engine::Node::create();
  pointer->setPosition(800, 330);
  scene->addChild(pointer);
  auto tip = introduceimg::create();
  pointer->addChild(tip);
  tip->setImgText(getLangTxt("英雄晋阶需要花费"));
  SkillParamValues v;
  v.valueName = {13, 0, 0, 0, 0};
  v.tmp_Attr_PAttack = 101;
  v.tmpPMType = 1;
  tip->setParamValues(v);
  tip->setUpText({{"伤害", " +12"}, {"几率", " +0.25%"}}, 2);
  const std::vector<props::Segment> text{{props::SegmentItem{std::string("造成{A*2.5 + V}点伤害，持续")},
                                          props::SegmentItem{12.5}, props::SegmentItem{std::string("秒")}}};
  // Passed by address, so text stays a named local that outlives the frames and the shot below.
  tip->setUsefulText(&text);
  tip->setRangeText(getLangTxt("范围") + "：" + "前方单体");
  tip->setUpSize(2);
  tip->setSizeAndPos(2, true);
  // The labels read +3, +6 and +9 and start at one point; the scene holds each after its gain goes
  // out of scope.
  for (int i = 0; i < 3; ++i) {
    TextEffectStyle style;
    style.text = "力量+" + std::to_string(3 * (i + 1));
    textEffect gain(style, i, 110);
    gain.lab()->setPosition(250, 300);
    scene->addChild(gain.lab(), 999);
  }
  runFor(0.9);
  EXPECT_GT(shots.keep("skill_tooltip.png", engine::Rect(452, 200, 350, 260)), 20u);
}

}  // namespace
}  // namespace orv::app
