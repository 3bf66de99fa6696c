// The fitted label (goods-kind icon, the shifts callers rely on, the English
// wrap) and the star picture with its sparkle.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/uitab/common/effect/AwakenStarEffect.h"
#include "app/uitab/common/starImg.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "base/Random.h"
#include "app/uikit/KitTestSupport.h"

namespace orv::app {
namespace {

using engine::Vec2;

class FittedLabel : public test::KitFixture {};

TEST_F(FittedLabel, GoodsKindPictureByRange) {
  struct Case {
    int64_t id;
    std::optional<std::string> picture;
  };
  const Case cases[] = {
      {30001, "res/common/texture/chip_1.png"}, {32000, "res/common/texture/chip_1.png"},
      {32001, "res/common/texture/chip_2.png"}, {36000, "res/common/texture/chip_2.png"},
      {36001, std::nullopt},                    {20001, "res/common/texture/chip_3.png"},
      {22000, "res/common/texture/chip_3.png"}, {28001, "res/common/texture/chip_4.png"},
      {30000, "res/common/texture/chip_4.png"}, {500, std::nullopt},
      {0, std::nullopt},                        {-5, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(goodsKindPicture(c.id), c.picture) << c.id;
}

TEST_F(FittedLabel, IconCutsTheBracketedPartAndShiftsTheNode) {
  LabelParams p;
  p.text = "Fire shard(rare)";
  p.size = 20;
  auto l = specialLabel::create(p);
  l->setPosition(100, 50);
  l->setIcon(30005);
  ASSERT_NE(l->icon(), nullptr);
  EXPECT_EQ(l->icon()->getTexture().name, "res/common/texture/chip_1.png");
  EXPECT_EQ(l->getString(), "Fire shard");
  float iconW = l->icon()->getContentSize().width;
  EXPECT_TRUE(test::near(l->getPositionX(), 100 + 0.6f * iconW));
  EXPECT_EQ(l->icon()->getPosition(), (Vec2{-0.3f * iconW, l->getHeight() / 2 + 2}));
  EXPECT_EQ(l->getContentSize(), l->lab().getContentSize());

  l->setString("Fire shard X5");  // a refresh while the icon shows moves the node again
  l->setCenter();
  EXPECT_TRUE(test::near(l->getPositionX(), 100 + 0.9f * iconW));

  l->setIcon(500);  // no picture: back where it was first recorded, text unchanged
  EXPECT_EQ(l->icon(), nullptr);
  EXPECT_EQ(l->getPosition(), (Vec2{100, 50}));
  EXPECT_EQ(l->getString(), "Fire shard X5");

  auto full = specialLabel::create(p);
  full->setString("碎片（稀有）");
  full->setIcon(32001);
  EXPECT_EQ(full->getString(), "碎片");
  full->setIcon(std::nullopt);  // a missing id counts as 0
  EXPECT_EQ(full->icon(), nullptr);
}

TEST_F(FittedLabel, EnglishWrapBreaksBetweenWords) {
  struct Case {
    std::string text;
    std::string wrapped;
  };
  const Case cases[] = {
      {"hello wonderful", "hello \nwonderful"},   // the word that reaches 100 moves down
      {"abcdefghijklmn", "abcdefghij\nklmn"},     // a word wider than 100 is split where it reaches it
      {"hello", "hello"},                         // narrower than the width: unchanged
      {"one two\nthree four five", "one two\nthree four \nfive"},  // a line feed of the text restarts the sum
  };
  for (const Case& c : cases) {
    LabelParams p;
    p.text = c.text;
    p.size = 20;
    auto l = specialLabel::create(p);
    l->setMaxLineWidth(100);
    EXPECT_EQ(l->getString(), c.wrapped) << c.text;
    EXPECT_EQ(l->getContentSize(), l->lab().getContentSize());
  }
  Random rng(3);
  auto cost = [](unsigned char b) { return b == ' ' ? 5.0f : (b < 128 ? 10.0f : 20.0f); };
  for (int k = 0; k < 2000; ++k) {
    std::string text(static_cast<size_t>(rng.below(60)), '\0');
    for (auto& ch : text) ch = static_cast<char>(rng.below(256));
    std::string out = wrapEnglish(text, static_cast<float>(rng.below(150)), cost);
    std::erase(out, '\n');
    std::erase(text, '\n');
    ASSERT_EQ(out, text);
  }
}

// Chinese typed into an English build's label: a line ends between two
// characters, never inside one (each line stays valid UTF-8).
TEST_F(FittedLabel, EnglishWrapNeverBreaksInsideACharacter) {
  auto cost = [](unsigned char b) { return b < 128 ? 10.0f : 7.0f; };
  for (float width : {1.0f, 15.0f, 20.0f, 30.0f, 50.0f, 100.0f}) {
    SCOPED_TRACE(width);
    const std::string text = "测测测测测测测测测a测";
    const std::string out = wrapEnglish(text, width, cost);
    size_t start = 0;
    while (start <= out.size()) {
      const size_t end = std::min(out.find('\n', start), out.size());
      const std::string line = out.substr(start, end - start);
      EXPECT_TRUE(line.empty() || (static_cast<unsigned char>(line.front()) & 0xC0) != 0x80) << line;
      if (!line.empty()) {
        const auto last = static_cast<unsigned char>(line.back());
        EXPECT_TRUE(last < 0x80 || (last & 0xC0) == 0x80) << line;  // no lead byte left hanging
      }
      start = end + 1;
    }
    std::string joined = out;
    std::erase(joined, '\n');
    EXPECT_EQ(joined, text);
  }
}

TEST_F(FittedLabel, ChineseBuildLeavesTheBreakingToTheLabel) {
  useLanguage("cn");
  LabelParams p;
  p.text = "你你你你你你你";
  p.size = 20;
  auto l = specialLabel::create(p);
  l->setMaxLineWidth(100);
  EXPECT_EQ(l->getString(), "你你你你你你你");
  EXPECT_EQ(l->getContentSize(), (engine::Size{100, 40}));
}

TEST_F(FittedLabel, StarAwakensToItsSecondPictureWithASparkle) {
  auto star = starImg::create("res/common/texture/star_ins.png");
  EXPECT_EQ(star->awakenPath(), "res/common/texture/star_ins_1.png");
  star->showEffect(false);  // before any awakening only the normal picture is set
  EXPECT_EQ(star->effect(), nullptr);
  EXPECT_EQ(star->getTexture().name, "res/common/texture/star_ins.png");
  star->showEffect(true);
  ASSERT_NE(star->effect(), nullptr);
  EXPECT_TRUE(star->effect()->isVisible());
  EXPECT_EQ(star->getTexture().name, "res/common/texture/star_ins_1.png");
  star->showEffect(false);
  EXPECT_FALSE(star->effect()->isVisible());
  EXPECT_EQ(awakenPathOf("a/b"), "a/b_1");
}

TEST_F(FittedLabel, SparkleFollowsThePathScaledToTheStar) {
  auto path = AwakenStarEffect::pathFor(42);
  const Vec2 expected[] = {{7.6f, 0}, {7.6f, 12.8f}, {0, 25.4f}, {12.8f, 32}, {21, 42}};
  for (size_t i = 0; i < path.size(); ++i) {
    EXPECT_TRUE(test::near(path[i].x, expected[i].x) && test::near(path[i].y, expected[i].y)) << i;
  }
  EXPECT_EQ(AwakenStarEffect::markPoints[1], (Vec2{3.8f, 6.4f}));  // the constants stay as they are

  auto star = engine::ui::Layout::create();
  star->setContentSize({42, 42});
  scene->addChild(star);
  auto effect = AwakenStarEffect::addEffect(*star);
  EXPECT_FALSE(effect->isVisible());
  auto& light = *effect->getChildren()[0];
  EXPECT_EQ(light.getLocalZOrder(), 999);
  runFor(0.8);  // along the path (0.6 s), then grown in 0.1 s
  EXPECT_NEAR(light.getScale(), 2.7f, 1e-3);
  EXPECT_NEAR(light.getPositionX(), 21, 1e-3);
  EXPECT_NEAR(light.getPositionY(), 42, 1e-3);
  runFor(1.5);  // faded to nothing and back at the start
  EXPECT_FALSE(light.isVisible());
  EXPECT_EQ(light.getPosition(), path[0]);
}

}  // namespace
}  // namespace orv::app
