// Titled buttons and their groups (anchors: a CustomButton's position is the
// centre of its inner button), and the back button's touch area, press,
// sound and order of actions.
#include <gtest/gtest.h>

#include "app/uitab/common/FloatInfoBar.h"
#include "app/uitab/common/button/CustomButton.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "support/LogCapture.h"
#include "app/uikit2/Kit2Support.h"

namespace orv::app {
namespace {

using engine::TouchPhase;
using engine::Vec2;
using engine::ui::TouchEventType;

// Covers CustomButton, the group that lays such buttons out, and the PanelBackButton of a panel.
// Layout is checked by positions worked out by hand, behaviour by taps at screen points and by
// what the callbacks and the log received. The back button has its own fixture, which records what
// was already closed at the moment its callback ran; that is how the order of its actions is seen.
class Buttons : public test::Kit2Fixture {};

TEST_F(Buttons, GroupSpreadsItsButtonsOverTheLength) {
  struct Case {
    std::optional<double> minLength;
    std::vector<float> centres;
  };
  // Three buttons of 155 need 465.
  for (const Case& c : {Case{600, {111.25f, 300, 488.75f}}, Case{408, {77.5f, 232.5f, 387.5f}},
                        Case{std::nullopt, {77.5f, 232.5f, 387.5f}}, Case{465, {77.5f, 232.5f, 387.5f}}}) {
    std::vector<CustomButtonGroup::Entry> entries{{"a", nullptr}, {"b", nullptr}, {"c", nullptr}};
    auto row = CustomButtonGroup::create(entries, 1, c.minLength);
    ASSERT_EQ(row->group().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(row->group()[i]->getPositionX(), c.centres[i]) << i;
      EXPECT_FLOAT_EQ(row->group()[i]->getPositionY(), 25);
      // Indexes count from 1, while group() counts from 0.
      EXPECT_EQ(row->getBtnByIndex(i + 1)->getContentSize(), (engine::Size{155, 50}));
      EXPECT_TRUE(row->getBtnByIndex(i + 1)->isScale9Enabled());
    }
    // The group reports no size of its own, so it can't be used to place something next to it.
    EXPECT_EQ(row->getContentSize(), (engine::Size{0, 0}));
  }
  // A column spreads along y, each button's x half its width.
  std::vector<CustomButtonGroup::Entry> two{{"a", nullptr}, {"b", nullptr}};
  // Two buttons of 50 leave 100 of the 200, in three gaps of 33.3. The centres are 33.3 + 25 and,
  // one button and one gap later, 66.7 + 75.
  auto column = CustomButtonGroup::create(two, 2, 200);
  EXPECT_FLOAT_EQ(column->group()[0]->getPositionX(), 77.5f);
  EXPECT_FLOAT_EQ(column->group()[0]->getPositionY(), 25 + 100.0f / 3);
  EXPECT_FLOAT_EQ(column->group()[1]->getPositionY(), 75 + 200.0f / 3);
  // One below and one above the valid range of 1 to 2 both give null.
  EXPECT_EQ(column->getBtnByIndex(0), nullptr);
  EXPECT_EQ(column->getBtnByIndex(3), nullptr);
}

TEST_F(Buttons, GroupWithoutAListHasOneQuietButtonAndEntriesReceiveTheirPlace) {
  orv::test::LogCapture logs;
  auto lone = CustomButtonGroup::create();
  ASSERT_EQ(lone->group().size(), 1u);
  EXPECT_EQ(lone->getBtnByIndex(1)->getTitleText(), "按钮");
  lone->getBtnByIndex(1)->simulateTouch(TouchEventType::Ended);
  EXPECT_TRUE(logs.lines().empty());

  std::vector<int> clicked;
  std::vector<CustomButtonGroup::Entry> entries{{"a", [&](int i) { clicked.push_back(i); }},
                                                {"b", [&](int i) { clicked.push_back(i); }}};
  auto row = CustomButtonGroup::create(entries, std::nullopt, 400);
  scene->addChild(row);
  // Read after the row has joined the scene, since the tap needs a screen point.
  Vec2 second = row->group()[1]->convertToWorldSpace({0, 0});
  tap(second.x, second.y);
  tap(second.x + 76, second.y);  // just inside its right edge
  // Half a button is 77.5 x 25, so 76 is inside and 79 with 30 is outside in both directions.
  tap(second.x + 79, second.y + 30);  // outside: in the gap, above
  // Each callback receives the button's place counted from 1, so both hits on the second button
  // give 2.
  EXPECT_EQ(clicked, (std::vector<int>{2, 2}));
}

TEST_F(Buttons, ButtonLooksAndClicks) {
  orv::test::LogCapture logs;
  auto b = CustomButton::create("Go", 7);
  b->setPosition(300, 300);
  scene->addChild(b);
  engine::ui::Button* inner = b->getTarget();
  EXPECT_EQ(inner->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(inner->getPosition(), Vec2(0, 0));
  EXPECT_EQ(b->getContentSize(), inner->getContentSize());
  EXPECT_EQ(inner->getTitleText(), "Go");
  EXPECT_EQ(inner->getTitleFontSize(), 25);
  tap(300, 300);
  // Without a callback the button logs its number, here the 7 given at creation.
  EXPECT_TRUE(logs.contains("7被按下"));

  b->setPressed();
  EXPECT_TRUE(b->isSelected());
  EXPECT_TRUE(inner->isHighlighted());
  EXPECT_EQ(inner->getTitleColor(), (engine::Color3B{255, 255, 0}));
  // A pressed button takes no touch, so the chosen one of a set can't be clicked again until
  // setNormal.
  EXPECT_FALSE(inner->isTouchEnabled());
  b->setDisabled();
  // setDisabled also drops the selected state that setPressed left.
  EXPECT_FALSE(b->isSelected());
  EXPECT_FALSE(inner->isBright());
  EXPECT_FALSE(inner->isTouchEnabled());
  // Removes the line of the first tap, which would otherwise hide whether the disabled button
  // logged anything.
  logs.clear();
  tap(300, 300);
  EXPECT_TRUE(logs.lines().empty());
  b->setNormal();
  EXPECT_TRUE(inner->isBright());
  EXPECT_FALSE(inner->isHighlighted());
  EXPECT_EQ(inner->getTitleColor(), (engine::Color3B{255, 255, 255}));
  EXPECT_TRUE(inner->isTouchEnabled());

  // Outlined titles: the construction title survives a size change.
  auto o = CustomButton::create("Buy", 1, nullptr, std::nullopt, std::nullopt, std::nullopt, true);
  ASSERT_TRUE(o->outlineLab());
  // With an outline the text is on a separate label and the button's own title stays empty, so the
  // text has to be read from outlineLab().
  EXPECT_EQ(o->getTarget()->getTitleText(), "");
  EXPECT_EQ(o->outlineLab()->getString(), "Buy");
  EXPECT_EQ(o->outlineLab()->getFontSize(), 18);
  o->setOutlineTitle("Sold");
  EXPECT_EQ(o->title(), "Buy");
  o->setTitleFontSize(22);
  // setOutlineTitle changes the label but not title(), and setTitleFontSize writes title() back.
  // Code that shows another text has to set it again after a change of size.
  EXPECT_EQ(o->outlineLab()->getString(), "Buy");
  EXPECT_EQ(o->outlineLab()->getFontSize(), 22);
  EXPECT_EQ(o->outlineLab()->getParent(), o->getTarget());
}

class BackButton : public test::Kit2Fixture {
 protected:
  // A parent that is not at the origin; the arrow still lands in the corner.
  BackButton() {
    parent = engine::Node::create();
    parent->setPosition(200, -100);
    scene->addChild(parent);
    back = PanelBackButton::create(parent.get(), [this](engine::ui::Widget& sender, TouchEventType phase) {
      // back is assigned only when create returns, so the callback relies on not being run during
      // creation.
      calls.push_back(&sender == &back->touchLayout() && phase == TouchEventType::Ended ? "back" : "wrong");
      // Noted inside the callback: a check after the touch couldn't tell whether the bars closed
      // before it or after.
      barsWereClosed = FloatInfoBar::current() == nullptr;
    });
  }
  engine::NodePtr parent;
  std::shared_ptr<PanelBackButton> back;
  std::vector<std::string> calls;
  bool barsWereClosed = false;
  test::KitSound sound;
};

TEST_F(BackButton, StandsInTheCornerAndItsAreaReachesRightAndBelow) {
  engine::Size s = back->getContentSize();  // back_btn_1.png, 60 x 50
  ASSERT_EQ(s, (engine::Size{60, 50}));
  engine::Rect box = test::KitFixture::worldBox(*back);
  // The corner is the screen's top left, 5 from the left and 3 from the top, although the parent
  // stands at (200, -100).
  EXPECT_NEAR(box.origin.x, 5, 1e-3);
  EXPECT_NEAR(box.origin.y + box.size.height, 640 - 3, 1e-3);
  EXPECT_EQ(back->getParent(), parent.get());

  struct Case {
    float dx, dy;  // from the picture's bottom-right corner
    bool acts;
  };
  // The picture covers x 5 to 65 and y 587 to 637, so the offsets count from (65, 587).
  float right = box.origin.x + s.width, bottom = box.origin.y;
  // (The arrow shrinks while pressed, and the area with it: a release right
  // at the area's rim lands outside it.)
  for (Case c : {Case{-30, 25, true}, Case{-30, -40, true}, Case{10, -40, true}, Case{25, 10, false},
                 Case{-30, -55, false}, Case{-70, 25, false}}) {
    calls.clear();
    tap(right + c.dx, bottom + c.dy);
    EXPECT_EQ(calls.size(), c.acts ? 1u : 0u) << c.dx << "," << c.dy;
  }
}

TEST_F(BackButton, ReleasePlaysTheSoundClosesTheBarsThenGoesBack) {
  auto bars = FloatInfoBar::getInstance();
  bars->addBar3("x");
  // Bars have to be showing first, or current() would be null whatever the button did.
  bars->play();
  engine::Rect box = test::KitFixture::worldBox(*back);
  Vec2 mid(box.origin.x + 30, box.origin.y + 25);
  touch(TouchPhase::Began, mid.x, mid.y);
  EXPECT_FLOAT_EQ(back->getScale(), 0.9f);
  touch(TouchPhase::Ended, mid.x, mid.y);
  EXPECT_FLOAT_EQ(back->getScale(), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"back"}));
  EXPECT_TRUE(barsWereClosed);
  // The same question is expected to answer false after the cancelled touch, so the recorder must
  // not keep reporting this first sound.
  EXPECT_TRUE(sound.played(PanelBackButton::kSound));

  // Pressed, then slid off: cancelled.
  calls.clear();
  touch(TouchPhase::Began, mid.x, mid.y);
  touch(TouchPhase::Moved, 900, 300);
  touch(TouchPhase::Ended, 900, 300);
  EXPECT_FLOAT_EQ(back->getScale(), 1);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(sound.played(PanelBackButton::kSound));

  back->setTouchEnabled(false);
  touch(TouchPhase::Began, mid.x, mid.y);
  // No shrinking: a disabled button ignores the press itself and not just the release.
  EXPECT_FLOAT_EQ(back->getScale(), 1);
  touch(TouchPhase::Ended, mid.x, mid.y);
  EXPECT_TRUE(calls.empty());
  back->setTouchEnabled(true);
  tap(mid.x, mid.y);
  EXPECT_EQ(calls, (std::vector<std::string>{"back"}));
}

}  // namespace
}  // namespace orv::app
