// The experience bar: the fills of a run from a start to an end percentage,
// the call after each full bar, and what the percentages take.
#include <gtest/gtest.h>

#include "app/uikit3/Kit3Support.h"
#include "app/uitab/common/ProgressBarAnimation.h"

namespace orv::app {
namespace {

using Fill = ProgressBarAnimation::Fill;

class ProgressBarTest : public test::Kit3Fixture {
 protected:
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame(kStep);
  }
};

TEST_F(ProgressBarTest, FillsAndCallbacksOfARun) {
  struct Case {
    double start, end;
    std::vector<Fill> fills;
    int callbacks;
    float last;  // the bar at the end
  };
  const Case cases[] = {
      {30, 250, {{30, 100}, {0, 100}, {0, 50}}, 2, 50},
      {30, 100, {{30, 100}, {0, 0}}, 1, 0},  // a run that ends on a hundred ends empty
      {40, 70, {{40, 70}}, 0, 70},
      {70, 40, {{70, 40}}, 0, 40},  // backwards, in one fill
      {199.5, 200, {{99.5f, 100}, {0, 0}}, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProgressBarAnimation::fillsFor(c.start, c.end), c.fills) << c.start << " -> " << c.end;
    int calls = 0;
    auto bar = ProgressBarAnimation::create("EXP +", [&calls] { ++calls; });
    scene->addChild(bar);
    bar->setStartPercent(c.start);
    bar->setEndPercent(c.end);
    bar->play(0.2, 0.5);
    frames(20);
    EXPECT_EQ(calls, 0);
    // Each fill takes its 0.5 s; the call comes right at the end of a full one.
    for (size_t i = 0; i < c.fills.size(); ++i) {
      frames(45);
      EXPECT_EQ(calls, static_cast<int>(std::min<size_t>(i, c.callbacks))) << c.start << " fill " << i;
      frames(5);
    }
    EXPECT_EQ(calls, c.callbacks) << c.start;
    EXPECT_NEAR(bar->getPercent(), c.last, 1e-3) << c.start;
    bar->removeFromParent();
  }
}

TEST_F(ProgressBarTest, DefaultsAndPercentagesThatAreNotUsable) {
  auto bar = ProgressBarAnimation::create("EXP +");
  bar->setStartPercent(-5);
  EXPECT_EQ(bar->getStartPercent(), 0);
  bar->setEndPercent(std::string("250"));
  EXPECT_EQ(bar->getEndPercent(), 0);
  bar->setEndPercent(std::nan(""));
  EXPECT_EQ(bar->getEndPercent(), 0);
  bar->setStartPercent(0);
  bar->setEndPercent(60);
  scene->addChild(bar);
  bar->play();  // no delay and half a second per fill
  frames(25);
  EXPECT_NEAR(bar->getPercent(), 30, 1.5);
  frames(26);
  EXPECT_NEAR(bar->getPercent(), 60, 1e-3);
  // A hostile end gives a bounded run, not millions of fills.
  EXPECT_LE(ProgressBarAnimation::fillsFor(0, 1e300).size(), 1001u);
}

TEST_F(ProgressBarTest, TheLabelStandsUnderTheBar) {
  auto bar = ProgressBarAnimation::create("EXP +");
  bar->setLabel(120);
  EXPECT_EQ(bar->label().getString(), "EXP +120");
  const float labelH = bar->label().getContentSize().height;
  EXPECT_EQ(labelH, ProgressBarAnimation::kLabelSize);  // one line at size 18
  EXPECT_EQ(bar->bar().getPositionY(), labelH + 1);
  EXPECT_EQ(bar->background().getPositionY(), labelH + 1);
  EXPECT_EQ(bar->getHeight(), labelH + 1 + bar->background().getContentSize().height);
  EXPECT_EQ(bar->getWidth(), bar->background().getContentSize().width);
  EXPECT_EQ(bar->bar().getMidpoint(), engine::Vec2(0, 0));
  EXPECT_EQ(bar->bar().getBarChangeRate(), engine::Vec2(1, 0));
}

}  // namespace
}  // namespace orv::app
