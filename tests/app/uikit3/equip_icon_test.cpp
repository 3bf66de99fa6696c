// The equipment icon: counts in both languages, shard products, the tap it
// reports, the parts made on first use, and the flashing plate.
#include <gtest/gtest.h>

#include "app/uikit3/Kit3Support.h"
#include "app/uitab/common/equip/EquipUI.h"

namespace orv::app {
namespace {

using test::picture;

// Builds equipment icons from a bare item id or from a record and reads back their pictures,
// numbers and tap reports. A record can carry a count and a callback; an icon made from an id
// alone shows the item but reports no taps. Parts such as the counter and the add marker come into
// being through their setters, so the tests call the setter before they look at the part. The
// flashing plate is checked by stepping time and reading its opacity.
class EquipIconTest : public test::Kit3Fixture {};

TEST_F(EquipIconTest, CountsInBothLanguages) {
  struct Case {
    int64_t n;
    const char *cn, *en;
  };
  // Shortening starts at 10000 in both languages, so 9999 stays whole in English too. The rest is
  // dropped and never rounded up: 99999 gives 9万 and 99K, not 10万 and 100K.
  const Case cases[] = {
      {1, "1", "1"},           {5, "5", "5"},           {9999, "9999", "9999"},     {10000, "1万", "10K"},
      {12345, "1万", "12K"},   {25000, "2万", "25K"},   {99999, "9万", "99K"},      {100000, "10万", "100K"},
      {250000, "25万", "250K"},
  };
  for (const char* lang : {"cn", "en"}) {
    useLanguage(lang);
    for (const Case& c : cases) {
      EquipUIData d;
      d.ID = 5;
      d.Num = c.n;
      auto icon = EquipUI::create(d);
      icon->setCountVisible(true);
      ASSERT_NE(icon->counter(), nullptr);
      // The language is compared as a string, since comparing the two char pointers would compare
      // addresses.
      EXPECT_EQ(icon->counter()->getString(), std::string(lang) == "en" ? c.en : c.cn) << lang << " " << c.n;
      EXPECT_TRUE(icon->bg().isVisible());
    }
  }
}

TEST_F(EquipIconTest, ShardsShowTheirProduct) {
  struct Case {
    int64_t id;
    std::string icon, frame;
    std::optional<float> second;
  };
  // Shard 32005 borrows the picture of its product 5, and its frame number is the product's 5 plus
  // 100. With no known product, 33999 falls back to picture 0 and frame 100. The unknown item
  // 88888 keeps its own number in the picture path but gets frame 0.
  const Case cases[] = {
      {32005, "res/common/texture/head/goods/5.png", "res/common/texture/color/goods/105.png", 25.0f},
      {5, "res/common/texture/head/goods/5.png", "res/common/texture/color/goods/5.png", std::nullopt},
      {6, "res/common/texture/head/goods/6.png", "res/common/texture/color/goods/4.png", std::nullopt},
      {33999, "res/common/texture/head/goods/0.png", "res/common/texture/color/goods/100.png", 25.0f},
      {88888, "res/common/texture/head/goods/88888.png", "res/common/texture/color/goods/0.png", std::nullopt},
  };
  for (const Case& c : cases) {
    auto icon = EquipUI::create(c.id);
    EXPECT_EQ(picture(&icon->icon()), c.icon) << c.id;
    EXPECT_EQ(picture(&icon->frame()), c.frame) << c.id;
    ASSERT_TRUE(icon->baseLayout().coreClip());
    EXPECT_EQ(icon->baseLayout().coreClip()->second, c.second) << c.id;
  }
  auto seven = EquipUI::create(int64_t{7});
  EXPECT_EQ(seven->UseLvl(), 120);
  seven->setLvlVisible(true);
  EXPECT_EQ(seven->lvlLabel()->getString(), "120");
  EXPECT_EQ(seven->lvlLayout()->getPosition(), engine::Vec2(0, 55));
  seven->setLvlVisible(false);
  EXPECT_FALSE(seven->lvlLayout()->isVisible());
}

TEST_F(EquipIconTest, TapsAreReportedOnlyFromRecords) {
  std::vector<EquipUIEvent> seen;
  EquipUIData d;
  d.ID = 10011;
  d.Num = 3;
  d.Power = 70;
  d.FitHero = 4;
  d.callBack = [&](const EquipUIEvent& e) { seen.push_back(e); };
  auto icon = EquipUI::create(d);
  icon->setPosition(100, 100);
  scene->addChild(icon);
  tapNode(*icon);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].target, icon.get());
  EXPECT_EQ(seen[0].ID, 10011);
  EXPECT_EQ(seen[0].Num, 3);
  // The record never sets a use level, so this 20 comes from the item itself.
  EXPECT_EQ(seen[0].UseLvl, 20);
  EXPECT_EQ(seen[0].Power, 70);
  // FitHero travels as std::any and keeps the type it was given; the cast throws unless that is
  // exactly int.
  EXPECT_EQ(std::any_cast<int>(seen[0].FitHero), 4);
  EXPECT_EQ(seen[0].isClicked, true);
  // The click flag has a third state: a touch without a value is still reported, with isClicked
  // left unset.
  icon->touch(std::nullopt);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[1].isClicked.has_value());
  // setData shows another item, but taps still report from the first record's callback.
  icon->setData(int64_t{10012});
  tapNode(*icon);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].ID, 10012);

  auto bare = EquipUI::create(int64_t{10011});
  // This icon stands clear of the first one, whose callback would otherwise answer the tap and
  // raise the count.
  bare->setPosition(300, 100);
  scene->addChild(bare);
  tapNode(*bare);
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(EquipIconTest, PartsMadeOnFirstUse) {
  EquipUIData d;
  d.ID = 5;
  auto icon = EquipUI::create(d);
  icon->setOwnerNum(40);  // no counter yet: nothing
  EXPECT_EQ(icon->counter(), nullptr);
  icon->setCountVisible(true);
  EXPECT_EQ(icon->counter()->getString(), "");  // no Num: empty, not 40
  icon->setOwnerNum(40);
  EXPECT_EQ(icon->counter()->getString(), "40");
  icon->setCountVisible(false);
  EXPECT_FALSE(icon->counter()->isVisible());
  EXPECT_FALSE(icon->bg().isVisible());

  struct Kind {
    std::optional<int> kind;
    std::string picture;
  };
  // Kind 5 and no kind both give add_1, and kind 2 gives add_2. With 2 in the middle, the picture
  // must change on each call and not just when the marker is made.
  for (const Kind& k : {Kind{5, "res/common/texture/button/add_1.png"}, Kind{2, "res/common/texture/button/add_2.png"},
                        Kind{std::nullopt, "res/common/texture/button/add_1.png"}}) {
    icon->setAddMarkerVisible(true, k.kind);
    EXPECT_EQ(picture(icon->addMasker()), k.picture);
    EXPECT_TRUE(icon->addMasker()->isVisible());
  }
  icon->setAddMarkerVisible(false);
  EXPECT_FALSE(icon->addMasker()->isVisible());

  icon->setMarkerVisible(true);
  EXPECT_EQ(icon->marker()->getAnchorPoint(), engine::Vec2(0.8f, 0.8f));
  icon->setRedMaskerVisible(true);
  EXPECT_EQ(icon->redMasker()->getParent(), &icon->baseLayout());
  icon->setSelectedVisible(true);
  ASSERT_NE(icon->selectedFrame(), nullptr);
  EXPECT_EQ(icon->selectedFrame()->getLocalZOrder(), -1);
  // Switching the selection off drops the frame, so the accessor goes back to null. The counter
  // and the add marker are kept and only hidden.
  icon->setSelectedVisible(false);
  EXPECT_EQ(icon->selectedFrame(), nullptr);
  // Only the item's picture turns grey; the frame keeps its normal colours.
  icon->setGray();
  EXPECT_EQ(icon->icon().getShaderState(), engine::ShaderState::Gray);
  EXPECT_EQ(icon->frame().getShaderState(), engine::ShaderState::Normal);

  // Fitting changes the scale alone: 40 gives 0.5 and 160 gives 2, while width and height still
  // read 80. Code that lays icons out must apply the scale itself.
  for (float len : {40.0f, 160.0f}) {
    icon->setSizeByLen(len);
    EXPECT_FLOAT_EQ(icon->getScale(), len / 80);
    EXPECT_EQ(icon->getWidth(), 80);
    EXPECT_EQ(icon->getHeight(), 80);
  }
}

TEST_F(EquipIconTest, FadePanelFlashesOnce) {
  auto plate = FadePanel::create();
  EXPECT_EQ(plate->getContentSize(), engine::Size(100, 100));
  scene->addChild(plate);
  plate->appear(0, 0.3);
  EXPECT_EQ(plate->bg().getOpacity(), 0);
  // The flash peaks at opacity 200 after 0.09 of its 0.3 seconds, and the 0.21 left take it back
  // to 0.
  stepFor(0.09);
  EXPECT_EQ(plate->bg().getOpacity(), 200);
  stepFor(0.21);
  EXPECT_EQ(plate->bg().getOpacity(), 0);
  // A missing height falls back to 100 while the given width is kept.
  EXPECT_EQ(FadePanel::create(300, std::nullopt)->getContentSize(), engine::Size(300, 100));
}

}  // namespace
}  // namespace orv::app
