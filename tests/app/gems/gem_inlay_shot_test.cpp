// A picture of the gem page's gem view: the gem card of the hole's gem over
// the item card, and the gem list over the holes.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ScenesM.h"
#include "app/UIControl.h"
#include "app/devworld/ShotKeeper.h"
#include "app/gems/GemShotFixture.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/roster/RosterFixture.h"
#include "app/uitab/common/equip/GemLinkButton.h"
#include "app/uitab/heroEquip/EquipInfoPanel.h"
#include "app/uitab/heroEquip/EquipInlayMain.h"

namespace orv::app::gem_inlay_shot_test {
namespace {

using json = nlohmann::json;

// A silent host for the picture: it gives the control, the slot and the sub kind, and ignores
// sounds, dialogs and resets. Slot 5 must match the position of the armour the test puts on.
class ShotOwner : public EquipInlayOwner {
 public:
  std::weak_ptr<UIControl> ownerUiC() const override { return uiC; }
  void playSound(const std::string&) override {}
  void showGoodSource(int64_t) override {}
  void showLackCoin(const std::string&) override {}
  std::string getEquipSubKindName() const override { return "Armour"; }
  EquipLinkButton* getSelector() const override { return nullptr; }
  int getPosID() const override { return 5; }
  int getSubKind() const override { return 3; }
  void reset() override {}
  std::weak_ptr<UIControl> uiC;
};

class GemInlayShot : public gem_shot_test::GemShotFixture {
 protected:
  GemInlayShot() : GemShotFixture("gemInlayShot", 40) {}
};

TEST_F(GemInlayShot, TheGemViewWithItsCard) {
  ASSERT_TRUE(owner);
  // Hero 3 wears three-hole armour in slot 5, a gem in hole 1; the bag holds more.
  json block = roster_test::heroBlock(3, 10, 1, 40);
  // InlayGem has four entries although this armour has three holes; a 0 is an empty one.
  block["EquipIf"] = json::array({{{"ID", 504}, {"Pos", 5}, {"Lvl", 0}, {"InlayGem", {10022, 0, 0, 0}}}});
  HeroM->addHero(block);
  Hero* hero = HeroM->getHeroById(3);
  ASSERT_NE(hero, nullptr);
  BagM->setGoodsNumByID(10022, 2, false);
  BagM->setGoodsNumByID(10031, 1, false);
  BagM->setGoodsNumByID(10041, 4, false);
  auto host = std::make_shared<ShotOwner>();
  // `owner` is the fixture's control, while `host` is what the page talks to; the page gets the
  // control through it.
  host->uiC = owner;
  auto page = EquipInlayMain::create(nullptr, host, nullptr);
  owner->getLayer()->addChild(page, 10);
  // The data follows once the page is in the layer, and the hole is picked after that, since the
  // holes show this item.
  page->setData(*hero->getEquipObjAt(5));
  page->holePanel()->select(*page->holePanel()->hole(1));
  // Lets the view open and the row loader finish, so the picture does not catch a half-filled
  // list.
  runFor(0.5);
  ASSERT_NE(page->gemCard(), nullptr);
  EXPECT_EQ(page->gemCard()->id(), 10022);
  // Draws the final state without moving the clock.
  frame(0);
  ShotKeeper shots{*director, "gem-inlay-shots"};
  const engine::Vec2 at = page->mainPanel()->getPosition();
  // The area follows the main panel's position, so the picture keeps to the card if the layout
  // moves.
  const engine::Rect card(at.x, at.y, EquipInfoPanel::kWidth, EquipInfoPanel::kHeight);
  EXPECT_GT(shots.keep("gem_inlay_gem_view.png", card), 20u);
}

}  // namespace
}  // namespace orv::app::gem_inlay_shot_test
