// Floating notice bars: the chain that pops one bar after another, the three
// kinds of bar, the one instance and its reset.
#include <gtest/gtest.h>

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/FloatInfoBar.h"
#include "app/uitab/common/UiKitState.h"
#include "app/uitab/common/text/ListLabel.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "support/LogCapture.h"
#include "app/uikit2/Kit2Support.h"

namespace orv::app {
namespace {

using engine::Vec2;

class FloatBars : public test::Kit2Fixture {
 protected:
  struct Times {
    double popped = -1, removed = -1;
  };
  // Steps until every bar has popped and gone (or `limit` passes), noting when.
  std::vector<Times> watch(const std::vector<engine::ui::LayoutPtr>& bars, double limit = 4) {
    std::vector<Times> t(bars.size());
    double start = now();
    while (now() - start < limit) {
      for (size_t i = 0; i < bars.size(); ++i) {
        bool on = bars[i]->getParent() != nullptr;
        if (on && t[i].popped < 0) t[i].popped = now() - start;
        if (!on && t[i].popped >= 0 && t[i].removed < 0) t[i].removed = now() - start;
      }
      frame(kStep);
    }
    return t;
  }
  static constexpr double kFrameSlack = 0.011;
};

TEST_F(FloatBars, ThreeBarsPopEverySixTenthsAndGoSixTenthsAfterRising) {
  auto bars = FloatInfoBar::getInstance();
  ASSERT_TRUE(bars);
  for (int i = 0; i < 3; ++i) bars->addBar2({ERK_Coin, 0, "金币"}, 10 * (i + 1));
  EXPECT_FALSE(bars->isPlaying());  // adding does not start the show
  auto queued = bars->barLst();
  bars->play();
  EXPECT_EQ(queued[0]->getParent(), bars.get());  // the first pops at once
  EXPECT_EQ(queued[0]->getPosition(), Vec2(0, 0));
  bars->play();  // during the chain: nothing changes
  EXPECT_EQ(bars->index(), 2u);
  auto t = watch(queued, 3);
  double pops[] = {0, 0.6, 1.2}, gone[] = {1.2, 1.8, 2.4};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(t[i].popped, pops[i], kFrameSlack) << i;
    EXPECT_NEAR(t[i].removed, gone[i], kFrameSlack) << i;
  }
  EXPECT_FALSE(bars->isPlaying());
  EXPECT_EQ(bars->index(), 1u);
  EXPECT_FALSE(bars->noNextBar());
  EXPECT_TRUE(bars->barLst().empty());
  EXPECT_EQ(bars->getChildrenCount(), 0u);
}

TEST_F(FloatBars, BarAnimationPopsHoldsRisesAndFades) {
  auto bars = FloatInfoBar::getInstance(300, 200);
  EXPECT_EQ(bars->getPosition(), Vec2(300, 200));
  bars->addBar3("hello");
  auto bar = bars->barLst()[0];
  bars->play();
  EXPECT_EQ(bar->getScale(), 0);
  stepFor(0.1);
  EXPECT_NEAR(bar->getScaleX(), 1.75f, 1e-3);
  EXPECT_NEAR(bar->getScaleY(), 1.25f, 1e-3);
  stepFor(0.1);
  EXPECT_NEAR(bar->getScaleX(), 1.25f, 1e-3);
  stepFor(0.41);
  EXPECT_NEAR(bar->getPositionY(), 0, 4);
  EXPECT_TRUE(bars->noNextBar());  // the chain found nothing more to show
  EXPECT_TRUE(bars->isPlaying());
  stepFor(0.14);
  EXPECT_NEAR(bar->getPositionY(), 50, 4);
  // Every part of the bar is about halfway faded, however deep it lies (a
  // fade multiplied by the ones above it would be down to a quarter or less).
  std::vector<engine::Node*> parts;
  test::collectNodes(*bar, parts);
  for (size_t i = 1; i < parts.size(); ++i) EXPECT_NEAR(parts[i]->getDisplayedOpacity(), 127, 12) << parts[i]->typeName();
  EXPECT_EQ(bar->getOpacity(), 255);
}

TEST_F(FloatBars, ABarAddedOnceTheChainRanDryPopsAtOnce) {
  auto bars = FloatInfoBar::getInstance();
  bars->addBar("a", 1);
  bars->play();
  stepFor(0.7);  // the first bar is rising; nothing more to show
  EXPECT_TRUE(bars->noNextBar());
  bars->addBar("b", 2);
  EXPECT_FALSE(bars->noNextBar());
  EXPECT_FALSE(bars->isPlaying());
  auto second = bars->barLst().back();
  EXPECT_EQ(second->getParent(), nullptr);
  bars->play();
  EXPECT_EQ(second->getParent(), bars.get());
  EXPECT_EQ(bars->getChildrenCount(), 2u);  // the first is still rising
  stepFor(2);
  EXPECT_FALSE(bars->isPlaying());

  // After the chain went idle, a bar waits for the next play().
  bars->addBar("c", 3);
  stepFor(1);
  EXPECT_EQ(bars->barLst().back()->getParent(), nullptr);
  bars->play();
  EXPECT_EQ(bars->barLst().back()->getParent(), bars.get());
}

TEST_F(FloatBars, HoldAndScaleLastAsLongAsTheInstance) {
  auto bars = FloatInfoBar::getInstance();
  bars->setStayTime(0.5);
  bars->setScaleInfo({2, 2});
  bars->addBar3("tree");
  auto bar = bars->barLst()[0];
  bars->play();
  stepFor(0.2);
  EXPECT_NEAR(bar->getScaleX(), 2, 1e-3);
  EXPECT_NEAR(bar->getScaleY(), 2, 1e-3);
  stepFor(0.45);
  EXPECT_EQ(bar->getPositionY(), 0);  // held 0.5 s, not 0.4
  FloatInfoBar::hideInstance();
  EXPECT_EQ(FloatInfoBar::current(), nullptr);
  std::weak_ptr<engine::Node> oldGroup = FloatInfoBar::group()->weak_from_this();
  EXPECT_EQ(oldGroup.lock()->getParent(), scene.get());  // the empty group stays meanwhile
  auto fresh = FloatInfoBar::getInstance();
  EXPECT_NE(fresh.get(), bars.get());
  EXPECT_TRUE(oldGroup.expired());  // removed from the scene, and nothing else held it
  EXPECT_EQ(fresh->stayTime(), 0.4);
  EXPECT_EQ(fresh->scaleInfo().x, 1.75f);
  EXPECT_EQ(fresh->scaleInfo().y, 1.25f);
  EXPECT_EQ(FloatInfoBar::group()->getLocalZOrder(), 999999999);
  EXPECT_EQ(FloatInfoBar::group()->getParent(), scene.get());

  // An existing instance moves; no arguments bring it back to the centre.
  EXPECT_EQ(FloatInfoBar::getInstance(100, 50).get(), fresh.get());
  EXPECT_EQ(fresh->getPosition(), Vec2(100, 50));
  FloatInfoBar::getInstance();
  EXPECT_EQ(fresh->getPosition(), Vec2(568, 320));
}

TEST_F(FloatBars, HidingMidChainLeavesNoStepToTouchARemovedBar) {
  std::weak_ptr<FloatInfoBar> gone;
  std::vector<std::weak_ptr<engine::Node>> bars;
  {
    auto inst = FloatInfoBar::getInstance();
    for (int i = 0; i < 3; ++i) inst->addBar("x", i);
    for (auto& b : inst->barLst()) bars.push_back(b);
    inst->play();
    gone = inst;
  }
  stepFor(0.65);  // the second bar has popped, the first is rising
  FloatInfoBar::hideInstance();
  EXPECT_TRUE(gone.expired());
  for (auto& b : bars) EXPECT_TRUE(b.expired());
  stepFor(3);  // nothing left to run
  auto next = FloatInfoBar::getInstance();
  EXPECT_EQ(next->index(), 1u);
  EXPECT_TRUE(next->barLst().empty());
}

TEST_F(FloatBars, ResetClearsInstanceAndGroupAndAnotherSceneGetsItsOwn) {
  auto bars = FloatInfoBar::getInstance();
  bars->addBar3("x");
  bars->play();
  resetUiKitState();
  EXPECT_EQ(FloatInfoBar::current(), nullptr);
  EXPECT_EQ(FloatInfoBar::group(), nullptr);
  for (auto& c : scene->getChildren()) EXPECT_NE(c->getLocalZOrder(), 999999999);

  auto first = FloatInfoBar::getInstance();
  auto other = engine::Scene::create();
  director->replaceScene(other);
  frame();
  auto second = FloatInfoBar::getInstance();
  ASSERT_TRUE(second);
  EXPECT_NE(second.get(), first.get());
  EXPECT_EQ(FloatInfoBar::group()->getParent(), other.get());
}

TEST_F(FloatBars, TextBarsShowTheirNumberSigned) {
  struct Case {
    double num;
    const char* shown;
  };
  for (Case c : {Case{0, "0"}, Case{5, "+5"}, Case{-3, "-3"}, Case{2.5, "+2.5"}}) {
    auto bar = FloatInfoBar::makeTextBar("Gold", c.num);
    auto* line = dynamic_cast<ListLabel*>(bar->getChildren().back().get());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->getChildById("title")->getString(), "Gold");
    EXPECT_EQ(line->getChildById("num")->getString(), c.shown) << c.num;
    EXPECT_EQ(line->getChildById("num")->getFontSize(), 20);
    // The line is centred on the bar's origin; the plate is the bar's size.
    EXPECT_FLOAT_EQ(line->getPositionX(), -line->getWidth() / 2);
    EXPECT_FLOAT_EQ(line->getPositionY(), line->getHeight() / 2);
    EXPECT_EQ(bar->getContentSize(), (engine::Size{140, 30}));
  }
  auto plain = FloatInfoBar::makePlainBar("Saved");
  EXPECT_EQ(test::textsOf(*plain), std::vector<std::string>{"Saved"});
}

class GainBars : public FloatBars {
 protected:
  struct Parts {
    EncImg* icon = nullptr;
    specialLabel* label = nullptr;
    engine::Node* row = nullptr;
  };
  static Parts partsOf(engine::ui::Layout& bar) {
    Parts p;
    p.row = bar.getChildren().back().get();
    for (auto& c : p.row->getChildren()) {
      if (auto* i = dynamic_cast<EncImg*>(c.get())) p.icon = i;
      if (auto* l = dynamic_cast<specialLabel*>(c.get())) p.label = l;
    }
    return p;
  }
};

TEST_F(GainBars, CoinGainShowsTheBareCoinBeforeItsText) {
  auto bar = FloatInfoBar::makeGainBar({ERK_Coin, 0, "金币"}, 100);
  Parts p = partsOf(*bar);
  ASSERT_TRUE(p.icon && p.label);
  EXPECT_EQ(p.icon->picturePath(), "res/common/texture/coin.png");
  EXPECT_EQ(p.label->icon(), nullptr);  // no chip picture
  EXPECT_EQ(p.label->getString(), getLangTxt("金币") + "+100");
  // Both scaled to the 24-point row: the bare coin in its 80-point frame and
  // the 40-point text.
  EXPECT_FLOAT_EQ(p.icon->getScale(), 0.3f);
  EXPECT_FLOAT_EQ(p.label->getScale(), 0.6f);
  float iconW = 80 * 0.3f, textW = p.label->getWidth() * 0.6f;
  EXPECT_FLOAT_EQ(p.row->getPositionX(), -(iconW + 5 + textW) / 2);
  EXPECT_FLOAT_EQ(p.label->getPositionX(), iconW + 5 + textW / 2);
  EXPECT_EQ(p.label->lab().hasShadow(), true);
  // The plate is stretched to 280 by 30.
  auto* plate = bar->getChildren().front().get();
  EXPECT_FLOAT_EQ(plate->getScaleX(), 2);
  EXPECT_EQ(bar->getContentSize(), (engine::Size{280, 30}));
}

TEST_F(GainBars, UnknownKindsAndNoKindShowTheTextAlone) {
  for (int kind : {0, 99, ERK_SkillP}) {
    auto bar = FloatInfoBar::makeGainBar({kind, 0, "X"}, 0);
    Parts p = partsOf(*bar);
    EXPECT_EQ(p.icon, nullptr) << kind;
    ASSERT_TRUE(p.label);
    EXPECT_EQ(p.label->getString(), "X");  // num 0: the name alone
    EXPECT_FLOAT_EQ(p.label->getPositionX(), p.label->getWidth() * p.label->getScale() / 2);
  }
  auto nameless = FloatInfoBar::makeGainBar({ERK_Gold, 0, std::nullopt}, 3);
  EXPECT_EQ(partsOf(*nameless).label->getString(), "+3");
}

TEST_F(GainBars, ShardGainsShowTheChipAndTheAmountOnce) {
  struct Case {
    const char* name;
    const char* shown;
  };
  for (Case c : {Case{"Ares(shard)", "Ares+5"}, Case{"Ares shard", "Ares shard+5"}}) {
    auto bar = FloatInfoBar::makeGainBar({ERK_Item, 30005, c.name}, 5);
    Parts p = partsOf(*bar);
    ASSERT_TRUE(p.label && p.label->icon());
    EXPECT_EQ(p.label->getString(), c.shown);
    EXPECT_EQ(p.label->icon()->getScale(), 1);
    ASSERT_TRUE(p.icon);
    EXPECT_EQ(p.icon->picturePath(), EncImg::goodsPicturePath(30005));
  }
}

}  // namespace
}  // namespace orv::app
