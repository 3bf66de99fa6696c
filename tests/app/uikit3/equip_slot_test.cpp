// Equipment slots, gem holes and the gem row: markers by state and mode,
// levels, the unlock level of strengthening, tutorial hooks, and touches
// that outlive nobody.
#include <gtest/gtest.h>

#include "app/guide/GuideM.h"
#include "app/models/BagM.h"
#include "app/models/HeroEquip.h"
#include "app/models/Player.h"
#include "app/uikit3/Kit3Support.h"
#include "app/uitab/common/equip/EquipLinkButton.h"
#include "app/uitab/common/equip/GemLinkButton.h"
#include "support/WorldBox.h"

namespace orv::app {
namespace {

using test::picture;

// Puts equipment slots, gem holes and gem rows into their states and checks which markers, labels
// and pictures show. The fixture installs a player and a tutorial condition as the globals the
// widgets consult, so a test sets the level or the inlay target before it makes or updates the
// widget that depends on it. Slots are made inside a host layout that the scene holds, while the
// test owns the button object, so the two can end at different times. Clicks on a slot land in a
// counter of the fixture.
class EquipSlotTest : public test::Kit3Fixture {
 protected:
  EquipSlotTest() {
    Player.install(&player);
    GuidCondIDM.install(&cond);
    setLevel(30);
  }
  // Both globals were given members of this fixture, so they are released, last installed first,
  // before the members are destroyed.
  ~EquipSlotTest() override {
    GuidCondIDM.uninstall(&cond);
    Player.uninstall(&player);
  }
  // Runs init again on the same record, so the installed address stays good and only the level
  // differs.
  void setLevel(int lvl) { player.init(nlohmann::json{{"ID", 1}, {"Nickname", "p"}, {"Lvl", lvl}}); }
  // Each call adds another host at the same point, so a test that taps should make just one slot.
  // The clicks arrive in this fixture's counter.
  std::shared_ptr<EquipLinkButton> slot(bool readOnly = false) {
    auto host = engine::ui::Layout::create();
    host->setPosition(100, 100);
    scene->addChild(host);
    return EquipLinkButton::create(1, host, [this](EquipLinkButton&) { ++clicks; }, readOnly);
  }
  PlayerRecord player;
  GuidCond cond;
  int clicks = 0;
};

TEST_F(EquipSlotTest, MarkersByStateItemAndMode) {
  auto worn = HeroEquip::create({3, 1, 0, {}});
  ASSERT_TRUE(worn);
  struct Case {
    int state;
    bool withItem, readOnly;
    std::string marker;  // "" hidden
    bool green, item;
  };
  // The plus picture, the green marker and the item vary separately. States 3 and 5 without an
  // item show a plus and no green marker, and states 2 and 4 with one show both. Read-only takes
  // the markers away but leaves the item.
  const Case cases[] = {
      {1, false, false, "", false, false},
      {2, true, false, EquipLinkButton::kAdd2, true, false},  // no picture in state 2 even with an item
      {3, false, false, EquipLinkButton::kAdd2, false, false},
      {4, true, false, EquipLinkButton::kAdd2, true, true},
      {5, false, false, EquipLinkButton::kAdd1, false, false},  // empty: add_1 only
      {5, true, false, EquipLinkButton::kAdd1, true, true},
      {7, true, false, "", false, true},
      {5, true, true, "", false, true},  // read-only: no markers at all
      {3, false, true, "", false, false},
  };
  for (const Case& c : cases) {
    auto b = slot(c.readOnly);
    b->setState(c.state, c.withItem ? worn.get() : nullptr);
    const std::string label = std::to_string(c.state) + (c.readOnly ? " ro" : "");
    // The picture is compared only while the marker is visible; an empty string stands for hidden.
    EXPECT_EQ(b->marker().isVisible() ? picture(&b->marker()) : "", c.marker) << label;
    EXPECT_EQ(b->greenMarker().isVisible(), c.green) << label;
    // The player is level 30 here, past the unlock level of 15, so it is the state that keeps this
    // marker hidden.
    EXPECT_FALSE(b->strenMarker().isVisible()) << label;
    EXPECT_EQ(b->icon().isVisible(), c.item) << label;
    EXPECT_EQ(b->frame().isVisible(), c.item) << label;
    EXPECT_EQ(b->equipLvlBg().isVisible(), c.item) << label;
    // The empty-slot word is made on the first empty look only.
    EXPECT_EQ(b->unDressBg() && b->unDressBg()->isVisible(), !c.item) << label;
    EXPECT_EQ(b->ui().getContentSize(), engine::Size(80, 80));
    EXPECT_EQ(b->getState(), c.state);
  }
}

// An empty slot shows the grey shape of what goes there on its own box: a
// picture set beside the slot is cut away by the slot's clip, and the
// player sees nothing to press.
TEST_F(EquipSlotTest, AnEmptySlotShowsTheShapeOfItsKindInsideItsBox) {
  auto worn = HeroEquip::create({3, 1, 0, {}});
  for (int kind : {1, 2, 3}) {
    auto b = slot();
    // The kind is set before the empty look is asked for, and its number goes into the picture
    // path: kind 2 gives 2.png.
    b->setDefaultSubKind(kind);
    b->setState(1, nullptr);
    ASSERT_TRUE(b->unDressBg()) << kind;
    EXPECT_EQ(picture(b->unDressBg()), "res/common/icons/item_subKind/" + std::to_string(kind) + ".png");
    // Both boxes are taken in world coordinates so that they can be compared.
    const engine::Rect box = orv::test::worldBox(b->ui()), shape = orv::test::worldBox(*b->unDressBg());
    // Without this check a shape of no size could pass as lying within the box.
    EXPECT_GT(shape.size.width, 0) << kind;
    EXPECT_TRUE(orv::test::boxWithin(shape, box)) << kind;
    // Dressed, the item's own picture stands there instead.
    b->setState(7, worn.get());
    EXPECT_FALSE(b->unDressBg()->isVisible()) << kind;
  }
}

TEST_F(EquipSlotTest, StrengtheningMarkerFromItsUnlockLevel) {
  auto worn = HeroEquip::create({3, 1, 0, {}});
  struct Case {
    int level;
    bool ro, shown;
  };
  for (const Case& c : {Case{14, false, false}, Case{15, false, true}, Case{60, true, false}}) {
    // The level is set before the slot is made and given its state. Level 14 hides the marker and
    // 15 shows it, while read-only hides it even at 60.
    setLevel(c.level);
    auto b = slot(c.ro);
    b->setState(6, worn.get());
    EXPECT_EQ(b->strenMarker().isVisible(), c.shown) << c.level;
    EXPECT_FALSE(b->marker().isVisible());
  }
}

TEST_F(EquipSlotTest, LevelsOfTheWornItem) {
  auto plain = HeroEquip::create({3, 1, 0, {}});
  // The third number is the strengthening level, which the label shows as 12; the plain item has 0
  // and shows neither label nor plate.
  auto strong = HeroEquip::create({3, 1, 12, {}});
  auto b = slot();
  b->setState(7, plain.get());
  EXPECT_FALSE(b->strenLab().isVisible());
  EXPECT_FALSE(b->lvlBg().isVisible());
  b->setState(7, strong.get());
  EXPECT_TRUE(b->strenLab().isVisible());
  EXPECT_EQ(b->strenLab().getString(), "12");
  EXPECT_TRUE(b->lvlBg().isVisible());
  // Level 0 is never written out: the text is emptied and both label and plate are hidden, even
  // after a 12.
  b->setStrenLvl(0);
  EXPECT_FALSE(b->strenLab().isVisible());
  EXPECT_EQ(b->strenLab().getString(), "");
  EXPECT_FALSE(b->lvlBg().isVisible());

  struct Case {
    int64_t goods;
    float font, label, badge;
  };
  // Goods 8, 9 and 7 are used from levels 9, 99 and 120.
  for (const Case& c : {Case{8, 19, 1, 1}, Case{9, 18, 1, 1}, Case{7, 18, 0.8f, 1.2f}}) {
    // The digits decide the fit. Level 9 gets font 19 and level 99 gets font 18; level 120 keeps
    // 18 but shrinks the label to 0.8 while the badge grows to 1.2.
    auto item = Bag::newObj(c.goods);
    b->setState(7, item.get());
    EXPECT_EQ(b->equipLvlLab().getString(), std::to_string(item->getUseLvl()));
    EXPECT_FLOAT_EQ(b->equipLvlLab().getFontSize(), c.font) << c.goods;
    EXPECT_FLOAT_EQ(b->equipLvlLab().getScale(), c.label) << c.goods;
    EXPECT_FLOAT_EQ(b->equipLvlBg().getScale(), c.badge) << c.goods;
    EXPECT_EQ(picture(&b->icon()), item->getIconPath());
  }
  // Kinds 1 to 3 are the ones with a shape. 5, 0 and no value all become 1, and no value after 3
  // does not keep the 3.
  for (auto [given, taken] : {std::pair{std::optional<int>(5), 1}, {3, 3}, {std::nullopt, 1}, {0, 1}, {2, 2}}) {
    b->setDefaultSubKind(given);
    EXPECT_EQ(b->getSubkind(), taken);
  }
}

TEST_F(EquipSlotTest, TouchesTutorialAndBlink) {
  auto b = slot();
  b->setState(1, nullptr);
  tapNode(b->ui());
  EXPECT_EQ(clicks, 1);
  auto reg = services.guide().getGuideTarget("EquipSlot_1");
  ASSERT_TRUE(reg);
  EXPECT_EQ(reg->stencilNode.get(), &b->uiBtn());
  // Nothing is found under this name before the inlay condition is set; it is found once the
  // condition is there and the slot has been given a worn item.
  EXPECT_FALSE(services.guide().getGuideTarget("EquipSlot_canInlay"));
  cond.setCanInlayObj(InlayTarget{5, 3, 1, 2});
  auto worn = HeroEquip::create({3, 1, 0, {}});
  b->setState(7, worn.get());
  EXPECT_TRUE(services.guide().getGuideTarget("EquipSlot_canInlay"));

  b->runBlink();
  EXPECT_TRUE(b->eff().isVisible());
  EXPECT_EQ(b->eff().getOpacity(), 255);
  b->hiddenEff();
  EXPECT_FALSE(b->eff().isVisible());
  b->playSuccessEffect("stren");  // no animation data here: nothing stays behind
  b->playSuccessEffect();

  // The screen drops its button; the slot's node lives on and its touch reaches nobody.
  auto* ui = &b->ui();
  // The node and the pointer to it are both taken before the reset, since the button cannot be
  // asked for them afterwards.
  auto host = b->uiBtn().shared_from_this();
  b.reset();
  tapNode(*ui);
  // The count stays at the 1 from the first tap, so the node must not call back into the button
  // that is gone.
  EXPECT_EQ(clicks, 1);
}

TEST_F(EquipSlotTest, GemHoles) {
  // The condition is set before the holes are made, and of the two the second is found as the
  // tutorial's target.
  cond.setCanInlayObj(InlayTarget{5, 3, 1, 2});
  int taps = 0;
  auto one = GemLinkButton::create(1, [&](GemLinkButton&) { ++taps; });
  auto two = GemLinkButton::create(2);
  scene->addChild(one);
  // Moved aside so that the tap on the first hole cannot land on this one.
  two->setPosition(200, 0);
  scene->addChild(two);
  auto reg = services.guide().getGuideTarget("GemSlot_canInlay");
  ASSERT_TRUE(reg);
  EXPECT_EQ(reg->node.get(), two.get());
  EXPECT_TRUE(reg->clickCB(*two, engine::ui::TouchEventType::Ended, 0));  // no callback still answers true
  tapNode(*one);
  EXPECT_EQ(taps, 1);

  one->setIconVisible(true);  // no gem yet: nothing to show
  EXPECT_EQ(one->icon(), nullptr);
  one->setIconVisible(true, 10011);
  EXPECT_EQ(picture(one->icon()), "res/common/texture/head/goods/10011.png");
  EXPECT_EQ(picture(one->frame()), "res/common/texture/color/goods/3.png");
  // The picture is scaled to a width of 60, whatever the size of its texture.
  EXPECT_FLOAT_EQ(one->icon()->getContentSize().width * one->icon()->getScale(), 60);
  ASSERT_TRUE(one->ui().coreClip());
  // Hiding keeps the picture, so the pointer is still there to be asked.
  one->setIconVisible(false);
  EXPECT_FALSE(one->icon()->isVisible());
  one->setInlayIconVisible(true);
  EXPECT_EQ(one->inlayIcon()->getPosition(), engine::Vec2(42, 42));
  one->setUpArrowVisible(true);
  EXPECT_EQ(one->upArrow()->getParent(), one.get());  // outside the clipped hole
  one->setLabel("红宝石");
  EXPECT_EQ(one->nameLab()->getPosition(), engine::Vec2(30, -16));
  one->playSuccessEffect();
}

TEST_F(EquipSlotTest, GemRows) {
  auto row = Mosaicker::create(3, true);
  ASSERT_EQ(row->grooves().size(), 3u);
  // Grooves stand 28 apart from 10 on: 10, 38 and 66.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(row->grooves()[i]->getPosition().x, 10 + 28 * static_cast<float>(i));
  ASSERT_NE(row->backing(), nullptr);
  // The row ends at the right edge of its last groove, which starts at 66.
  EXPECT_EQ(row->getWidth(), 66 + row->grooves()[2]->getContentSize().width);
  // The list may be shorter than the row: the first hole shows gem 4 and the holes without an
  // entry are hidden.
  row->setGem(std::vector<int>{4});
  EXPECT_TRUE(row->holes()[0]->isVisible());
  EXPECT_EQ(picture(row->holes()[0].get()), "res/common/texture/decorate/gem4.png");
  EXPECT_FALSE(row->holes()[1]->isVisible());
  EXPECT_FALSE(row->holes()[2]->isVisible());
  row->setGem(std::nullopt);  // no list: unchanged
  EXPECT_TRUE(row->holes()[0]->isVisible());

  // A row of no holes gets no backing even when one is asked for.
  auto none = Mosaicker::create(0, true);
  EXPECT_EQ(none->backing(), nullptr);
  // Gems beyond the number of holes are ignored; the list does not make new holes.
  none->setGem(std::vector<int>{1, 2});
  EXPECT_TRUE(none->holes().empty());
  EXPECT_TRUE(Mosaicker::create(std::nullopt)->holes().empty());
  EXPECT_EQ(Mosaicker::create(1000)->holes().size(), 16u);  // clamped
}

}  // namespace
}  // namespace orv::app
