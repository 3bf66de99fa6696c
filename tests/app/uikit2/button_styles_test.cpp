// Button styles: the insets each kind of stretch gives, which pictures a
// style loads, and the outlined title of a plain and of a nine-slice button.
#include <gtest/gtest.h>

#include "app/config/BuildConfig.h"
#include "app/uikit2/Kit2Support.h"
#include "app/uitab/common/button/ButtonStyles.h"
#include "app/uitab/common/button/CustomButton.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"

namespace orv::app {
namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

// Turns ButtonStyle values into buttons in three ways and reads the result back: makeButton builds
// a plain button, applyButtonStyle restyles one that exists, and NineEnabledButton::create builds
// a nine-slice one. A style carries pictures, stretch, size, anchor and title settings, and the
// with... calls vary one setting at a time. The buttons are never put in a scene, since everything
// checked is set as soon as they are built.
class ButtonStyles : public test::Kit2Fixture {};

TEST_F(ButtonStyles, EachStretchGivesItsInsets) {
  struct Case {
    const char* name;
    ButtonStyle style;
    bool scale9;
    Rect insets;
    // The size expected: the style's own when it has one, otherwise the picture's 80 x 60.
    Size size;
  };
  // btn_1 is 80 x 60.
  const Case cases[] = {
      {"whole", ButtonStyle{}.withPictures(kit::kBtn1), false, Rect{}, Size{80, 60}},
      {"fixed", ButtonStyle{}.withPictures(kit::kBtn1).withInsets(kit::kBarInsets).withSize({120, 50}), true,
       Rect{20, 20, 47, 11}, Size{120, 50}},
      {"middle third", ButtonStyle{}.withPictures(kit::kBtn1).withInsets({}), true, Rect{}, Size{80, 60}},
      {"borders", kit::kDialogButton, true, Rect{30, 20, 20, 20}, Size{150, 55}},
      // Each border keeps to half the picture less a pixel, so the two
      // sides stay alike and a 2-pixel middle stretches.
      {"borders past the middle", ButtonStyle{}.withPictures(kit::kBtn1).withBorders({40, 35}), true,
       Rect{39, 29, 2, 2}, Size{80, 60}},
  };
  for (const Case& c : cases) {
    auto b = makeButton(c.style);
    EXPECT_EQ(b->isScale9Enabled(), c.scale9) << c.name;
    EXPECT_EQ(b->getCapInsets(), c.insets) << c.name;
    EXPECT_EQ(b->getContentSize(), c.size) << c.name;
    EXPECT_EQ(b->getAnchorPoint(), Vec2(0, 0)) << c.name;
    // Without a text makeButton adds no title child.
    EXPECT_TRUE(b->getChildren().empty()) << c.name;
  }
  // The anchor belongs to the style: both are close buttons, but one is placed by its centre and
  // the other by its corner, so swapping the styles would shift the button by half its size.
  EXPECT_EQ(makeButton(kit::kCloseButton)->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(makeButton(kit::kPopupCloseButton)->getAnchorPoint(), Vec2(0, 0));
}

TEST_F(ButtonStyles, AStyleWithoutPicturesKeepsTheButtonsAndOneWithAnyLoadsAllThree) {
  auto custom = CustomButton::create("Go", 1);
  // A reference into custom, which therefore has to stay alive to the end of the test.
  engine::ui::Button& inner = *custom->getTarget();
  applyButtonStyle(inner, kit::kResultConfirmButton.withSize({115, 51}));
  // This style names no pictures, so the three that CustomButton loaded stay, while insets and
  // size do change.
  EXPECT_EQ(inner.getNormalTexture().name, CustomButton::kNormal);
  EXPECT_EQ(inner.getPressedTexture().name, CustomButton::kPressed);
  EXPECT_EQ(inner.getDisabledTexture().name, CustomButton::kDisabled);
  EXPECT_EQ(inner.getCapInsets(), (Rect{20, 20, 47, 11}));
  EXPECT_EQ(inner.getContentSize(), (Size{115, 51}));
  EXPECT_EQ(inner.getTitleRenderer()->getPosition(), Vec2(57.5f, 25.5f));  // follows the new size

  // One picture is enough to replace the whole set. Only the pressed one is loaded, and the normal
  // and disabled ones from before are cleared, so a style that wants to keep a picture has to name
  // it again.
  applyButtonStyle(inner, ButtonStyle{}.withPictures("", kit::kCloseBtn2));
  EXPECT_TRUE(inner.getNormalTexture().empty());
  EXPECT_EQ(inner.getPressedTexture().name, kit::kCloseBtn2);
  EXPECT_TRUE(inner.getDisabledTexture().empty());
}

TEST_F(ButtonStyles, TheTitleTakesTheStylesSizeColourAndOrder) {
  struct Case {
    const char* name;
    ButtonStyle style;
    float size;
    engine::Color4B color;
    int z;
  };
  // The first two rows leave the size to the build's FONT_SIZE_2 and differ in order only: 1 keeps
  // the title above children added later with order 0. The last row sets its own size, and its
  // three-part colour comes back with full alpha.
  const Case cases[] = {
      {"build's size, white", kit::kMessageButton, static_cast<float>(config().FONT_SIZE_2), {255, 255, 255, 255}, 0},
      {"above later children", kit::kTopUpButton, static_cast<float>(config().FONT_SIZE_2), {255, 255, 255, 255}, 1},
      {"own size and colour",
       ButtonStyle{}.withPictures(kit::kBtn1).withSize({100, 40}).withTitleSize(20).withTitleColor({255, 255, 0}),
       20,
       {255, 255, 0, 255},
       0},
  };
  for (const Case& c : cases) {
    auto b = makeButton(c.style, "OK");
    // Exactly one child, which the next line reads by index.
    ASSERT_EQ(b->getChildren().size(), 1u) << c.name;
    auto* title = dynamic_cast<engine::ui::Text*>(b->getChildren()[0].get());
    ASSERT_NE(title, nullptr) << c.name;
    EXPECT_EQ(title->getString(), "OK") << c.name;
    EXPECT_TRUE(title->hasOutline()) << c.name;
    EXPECT_EQ(title->getFontSize(), c.size) << c.name;
    EXPECT_EQ(title->getTextColor(), c.color) << c.name;
    EXPECT_EQ(title->getLocalZOrder(), c.z) << c.name;
    const Size s = b->getContentSize();
    EXPECT_EQ(title->getPosition(), Vec2(s.width / 2, s.height / 2)) << c.name;
  }

  // A nine-slice button keeps the title as its outline title, also out of order.
  for (const ButtonStyle& style : {kit::kRecordCheckButton, kit::kRecordCheckButton.withTitleZ(2)}) {
    // Built from the style directly, where the anchor is the centre, not the corner that
    // makeButton gives by default.
    auto b = NineEnabledButton::create(style, "查 看");
    EXPECT_EQ(b->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(b->getContentSize(), (Size{116, 51}));
    EXPECT_EQ(b->getOutlineTitle().getString(), "查 看");
    EXPECT_EQ(b->getOutlineTitle().getFontSize(), 30);
    EXPECT_EQ(b->getOutlineTitle().getPosition(), Vec2(58, 25.5f));
    EXPECT_EQ(b->getOutlineTitle().getLocalZOrder(), style.titleZ);
    // The title is the only child, so the style's title and the outline title are one label and
    // not two on top of each other.
    EXPECT_EQ(b->getChildren().size(), 1u);
    EXPECT_FALSE(b->hasTouchHandler());
  }
  // With no text given, the title label isn't created in advance.
  EXPECT_TRUE(NineEnabledButton::create(kit::kPlateCloseButton)->getChildren().empty());
}

}  // namespace
}  // namespace orv::app
