// The discount tag: its text in both languages for factors inside and
// outside (0, 1), and the tag hidden when the factor is no discount.
#include <gtest/gtest.h>

#include "app/config/BuildConfig.h"
#include "app/uikit3/Kit3Support.h"
#include "app/uitab/common/discountTag.h"

namespace orv::app {
namespace {

class discountTagTest : public test::Kit3Fixture {
 protected:
  static BuildConfig language(const char* lang) {
    BuildConfig c;
    c.ORVANE_LANGUAGE = lang;
    return c;
  }
  ScopedBuildConfig chinese{language("cn")};
};

TEST_F(discountTagTest, TheTextAndTheTagOfAFactor) {
  struct Case {
    double factor;
    const char* cn;  // empty: no discount, the tag hidden
    const char* en;
  };
  const Case cases[] = {
      {0.8, "8折", "-20%"},
      {0.75, "7.5折", "-25%"},
      {0.755, "7.55折", "-25%"},
      {0.01, "0.1折", "-99%"},
      {0.9999, "9.99折", "-1%"},  // never shown as the full price
      {1.0, "", ""},
      {1.2, "", ""},
      {0.0, "", ""},
      {-0.5, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    const Decimal f = Decimal::fromDouble(c.factor);
    EXPECT_EQ(discountTag::textOf(f), c.cn);
    auto tag = discountTag::create(f);
    scene->addChild(tag);
    EXPECT_EQ(tag->isVisible(), *c.cn != '\0');
    EXPECT_EQ(tag->discount().has_value(), *c.cn != '\0');
    if (*c.cn) {
      EXPECT_EQ(tag->label()->getString(), c.cn);
    }
    ScopedBuildConfig english(language("en"));
    EXPECT_EQ(discountTag::textOf(f), c.en);
  }
}

TEST_F(discountTagTest, ANewFactorRewritesOrHidesTheTag) {
  auto tag = discountTag::create(Decimal::fromDouble(0.8));
  scene->addChild(tag);
  tag->setDcnt(Decimal::fromDouble(0.5));
  EXPECT_EQ(tag->label()->getString(), "5折");
  EXPECT_EQ(tag->discount(), Decimal::fromDouble(0.5));
  tag->setDcnt(Decimal::fromInt(1));
  EXPECT_FALSE(tag->isVisible());
  EXPECT_FALSE(tag->discount());
  tag->setDcnt(Decimal::fromDouble(0.9));
  EXPECT_TRUE(tag->isVisible());
  EXPECT_EQ(tag->label()->getString(), "9折");
}

}  // namespace
}  // namespace orv::app
