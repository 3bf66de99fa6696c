// The floating gain text: its turn in the sequence, its rise and fade, its
// removal, and the gain font's glyphs for every attribute caption; the
// figure's motion names.
#include <gtest/gtest.h>

#include "app/props/attrkindprop.h"
#include "app/uitab/heroAttr/UIAnimationProp.h"
#include "app/uitab/heroAttr/textEffect.h"
#include "engine/actions/Instant.h"
#include "engine/ui/BMFont.h"
#include "engine/text/TextService.h"
#include "support/EngineFixture.h"

namespace orv::app {
namespace {

class TextEffect : public orv::test::EngineFixture {
 protected:
  // The textEffect is a local and is gone on return, so what the tests watch afterwards must run
  // from the label, held by the scene and the returned pointer. Its start at y 200 is the base for
  // the rise checks.
  std::shared_ptr<engine::ui::TextBMFont> placed(int index, std::optional<float> distance = std::nullopt) {
    TextEffectStyle style;
    style.text = "力量+3";
    textEffect t(style, index, distance);
    t.lab()->setPosition(100, 200);
    scene->addChild(t.lab(), 999);
    return t.lab();
  }
};

TEST_F(TextEffect, IndexZeroShowsAtOnceAndIndexTwoAfterEightTenthsOfASecond) {
  auto first = placed(0);
  auto third = placed(2);
  EXPECT_EQ(first->getString(), "力量+3");
  frame();
  EXPECT_TRUE(first->isVisible());
  EXPECT_FALSE(third->isVisible());
  // The checks bracket the turn of index 2: still hidden after one frame and 0.75 s, shown 0.1 s
  // later.
  runFor(0.75);
  EXPECT_FALSE(third->isVisible());
  runFor(0.1);
  EXPECT_TRUE(third->isVisible());
}

TEST_F(TextEffect, RisesItsDistanceWhileFadingOutThenLingersAndRemovesItself) {
  struct Case {
    std::optional<float> distance;
    float rise;
  };
  // Without a distance the label must end at 200 + 80 = 280, with 110 at 310.
  for (const Case& c : {Case{std::nullopt, 80}, Case{110.0f, 110}}) {
    auto lab = placed(0, c.distance);
    for (int i = 0; i < 13; ++i) frame(0.1);  // the rise's last frame
    EXPECT_NEAR(lab->getPositionY(), 200 + c.rise, 1e-3) << c.rise;
    EXPECT_EQ(lab->getOpacity(), 0) << c.rise;
    for (int i = 0; i < 19; ++i) frame(0.1);  // 3.2 s: still lingering
    EXPECT_EQ(lab->getParent(), scene.get()) << c.rise;
    // Removal is checked after 34 frames in all, about 3.4 s. The local pointer keeps the label
    // alive, so its parent can still be read.
    frame(0.1);
    frame(0.1);
    EXPECT_EQ(lab->getParent(), nullptr) << c.rise;
  }
}

TEST_F(TextEffect, ANegativeIndexWaitsNothingAndACallersOwnActionRunsBeside) {
  textEffect t(std::nullopt, -3);
  EXPECT_EQ(t.lab()->getString(), "");
  bool posted = false;
  t.lab()->runAction(engine::CallFunc::create([&] { posted = true; }));
  scene->addChild(t.lab());
  frame();
  EXPECT_TRUE(posted);
  EXPECT_TRUE(t.lab()->isVisible());
}

TEST_F(TextEffect, TheGainFontDrawsEveryAttributeCaptionSignAndDigit) {
  auto font = engine::ui::loadBMFont(textEffect::kFont);
  ASSERT_TRUE(font);
  std::string all = "0123456789+-.%：";
  for (const auto& row : props::attrkindprop().rows()) all += row.Desc.cn + row.Desc.en;
  for (size_t i = 0; i < all.size();) {
    // nextCodePoint moves i past the whole character, which is why the loop header has no step; a
    // Chinese character takes several bytes.
    char32_t cp = engine::nextCodePoint(all, i);
    EXPECT_TRUE(font->data.glyphs.count(cp)) << "U+" << std::hex << static_cast<uint32_t>(cp);
  }
  auto lab = placed(0);
  EXPECT_FALSE(lab->usesFallback());
  // The text is four characters but eight bytes, so a count by bytes would fail here.
  EXPECT_EQ(lab->glyphs().size(), 4u);
}

}  // namespace
}  // namespace orv::app


namespace orv::app {
namespace {

TEST(HeroFigureMotions, EveryHeroHasTheFourteenNamesWithTheThirdSkillsPairRepeatedAndTheWinHalvesLast) {
  const auto& names = UIAnimationProp::getProp(1);
  // Comparing addresses shows that both heroes get the same list object, not merely equal
  // contents.
  EXPECT_EQ(&names, &UIAnimationProp::getProp(42));
  ASSERT_EQ(names.size(), 14u);
  EXPECT_EQ(names[0], "stand");
  EXPECT_EQ(names[8], names[10]);
  EXPECT_EQ(names[9], names[11]);
  EXPECT_EQ(names[12], "win_1");
  EXPECT_EQ(names[13], "win_2");
}

}  // namespace
}  // namespace orv::app
