// The message box: widths that follow the buttons and the text, the text's
// place between the button band and the top margin, and the click rules.
// Anchors assumed: the plate and the text at their bottom left, the buttons
// at their centre (a button's x is its centre).
#include <gtest/gtest.h>

#include "app/uitab/common/UIMsg.h"
#include "app/uikit/KitTestSupport.h"

namespace orv::app {
namespace {

using engine::Vec2;

class MessageBox : public test::KitFixture {
 protected:
  // Builds n buttons whose callbacks write their own name to the log. The index is captured by
  // value because the loop variable changes; the log is captured by reference and must outlive the
  // buttons.
  static std::vector<MsgButton> buttons(std::vector<std::string>& log, int n) {
    std::vector<MsgButton> out;
    for (int i = 0; i < n; ++i) out.push_back({"b" + std::to_string(i), [&log, i] { log.push_back("b" + std::to_string(i)); }, {}});
    return out;
  }
  // The box hands out weak pointers to its buttons. They are locked here without a check, so the
  // box must still be alive.
  static std::vector<float> centres(UIMsg& box) {
    std::vector<float> xs;
    for (auto& b : box.buttons()) xs.push_back(b.target.lock()->getPositionX());
    return xs;
  }
  // Taps the middle of a button, converted from the button's own space to the screen. The box has
  // to be in the scene first, or the touch will not reach it.
  void click(UIMsg& box, size_t i) {
    auto b = box.buttons()[i].target.lock();
    Vec2 c = b->convertToWorldSpace({b->getContentSize().width / 2, b->getContentSize().height / 2});
    tap(c.x, c.y);
  }
  std::vector<std::string> log;
};

TEST_F(MessageBox, ButtonsSpreadEvenlyOverTheTextArea) {
  struct Case {
    int buttons;
    float textWidth, plateWidth;
    std::vector<float> centres;
  };
  // The plate is the text area plus 40 on each side, and a button is 155 wide. The space left over
  // is shared out evenly: with two buttons (400 - 310) / 3 = 30 before, between and after them.
  // Three buttons need 465, more than the usual 400, so the area widens and no gap remains.
  const Case cases[] = {
      {1, 400, 480, {240}},                      // one button: centred under the text
      {2, 400, 480, {40 + 30 + 77.5f, 40 + 30 + 155 + 30 + 77.5f}},
      {3, 465, 545, {117.5f, 272.5f, 427.5f}},  // three buttons widen the text area
  };
  for (const Case& c : cases) {
    auto box = UIMsg::create(nullptr, buttons(log, c.buttons));
    EXPECT_EQ(box->textWidth(), c.textWidth) << c.buttons;
    EXPECT_EQ(box->getWidth(), c.plateWidth) << c.buttons;
    EXPECT_EQ(centres(*box), c.centres) << c.buttons;
    EXPECT_EQ(box->buttons()[0].target.lock()->getPositionY(), 52);
    // The content is centred across a screen 1136 wide: a plate of 480 starts at (1136 - 480) / 2
    // = 328.
    EXPECT_EQ(box->content().getPosition(), (Vec2{(1136 - c.plateWidth) / 2, 270}));
  }
}

TEST_F(MessageBox, TextWidthOnlyGrows) {
  auto box = UIMsg::create(nullptr, buttons(log, 1));
  // The text area starts at 400, so asking for 300 changes nothing. Asking for 600 gives a plate
  // of 680 and moves the button to its new middle at 340.
  box->setTextWith(300);
  EXPECT_EQ(box->getWidth(), 480);
  box->setTextWith(600);
  EXPECT_EQ(box->getWidth(), 680);
  EXPECT_EQ(box->plate().getContentSize().width, 680);
  EXPECT_EQ(centres(*box), (std::vector<float>{340}));
  // The third argument of setString is a text area too and follows the same rule: 300 does not
  // shrink the plate.
  box->setString("a", std::nullopt, 300);
  EXPECT_EQ(box->getWidth(), 680);
}

TEST_F(MessageBox, ShortTextSitsBetweenTheButtonBandAndTheTop) {
  auto box = UIMsg::create(nullptr, buttons(log, 1));
  box->setString("aaaa");  // 50 wide at size 25: wraps at 50 + 25
  EXPECT_EQ(box->label().getFixWidth(), 75);
  float labelH = box->label().getHeight();
  // The height follows the text: 80 for the button band and 60 more for the space around the
  // label.
  EXPECT_EQ(box->getHeight(), labelH + 80 + 60);
  // Of the height, 80 below and 30 at the top are set aside, and the label is centred in what
  // remains. For this box that leaves 15 under the text, so it starts at 95. The narrow label is
  // also centred across the plate: (480 - 75) / 2 = 202.5.
  EXPECT_EQ(box->label().getPosition(), (Vec2{(480 - 75) / 2.0f, 80 + (box->getHeight() - 110 - labelH) / 2}));
  EXPECT_EQ(box->label().label().getTextColor(), (engine::Color4B{172, 176, 206, 255}));
  EXPECT_EQ(box->plate().getContentSize(), (engine::Size{480, box->getHeight()}));

  // The second argument is the font size. The letter is 20 wide and 20 + 40 = 60 would do, but the
  // lower limit of 2 x 40 = 80 wins.
  box->setString("a", 40);  // never below twice the size
  EXPECT_EQ(box->label().getFixWidth(), 80);
  // Sixty letters are far wider than the text area, so the wrap width stops at its 400.
  box->setString(std::string(60, 'a'));  // at most the text area
  EXPECT_EQ(box->label().getFixWidth(), 400);
}

TEST_F(MessageBox, LinesAreJoinedAndTheLongestByBytesSetsTheWrap) {
  auto box = UIMsg::create(nullptr, buttons(log, 1));
  box->setString(std::vector<std::string>{"aaaa", "你你"});  // "你你" is six bytes, 50 wide
  // The wrap width is the measured line plus one font size. Both lines are 50 wide and fit into
  // 75, so the only break between them is the one from the list.
  EXPECT_EQ(box->label().getFixWidth(), 50 + 25);
  auto& lines = box->label().label().getLines();
  // The wrap ends its text with a line feed, which may count as one more empty line, so the test
  // asks for at least two.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "aaaa");
  EXPECT_EQ(lines[1], "你你");
}

TEST_F(MessageBox, DefaultButtonsCloseTheBox) {
  // Leaving the buttons out gives the default pair, unlike an empty list, which gives a box with
  // no buttons.
  auto box = UIMsg::create();
  ASSERT_EQ(box->buttons().size(), 2u);
  EXPECT_EQ(box->buttons()[0].label, "OK");
  EXPECT_EQ(box->buttons()[1].label, "Cancel");
  scene->addChild(box);
  click(*box, 1);
  EXPECT_EQ(box->getParent(), nullptr);
}

TEST_F(MessageBox, ClickRunsTheCallbackThenRemovesTheBox) {
  auto box = UIMsg::create(nullptr, buttons(log, 2));
  scene->addChild(box);
  click(*box, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"b1"}));
  // The local pointer keeps the box alive after its removal, so its parent can still be read.
  EXPECT_EQ(box->getParent(), nullptr);
}

TEST_F(MessageBox, CallbackThatTakesTheBoxAwayIsNotFollowedByASecondRemoval) {
  auto elsewhere = engine::Node::create();
  scene->addChild(elsewhere);
  std::vector<MsgButton> moves;
  // The callback is written before the box exists, so it reaches the box through this pointer,
  // filled in before the click. A strong pointer held by the callback would let the box keep
  // itself alive.
  std::weak_ptr<UIMsg> weak;
  moves.push_back({"move", [&] {
                     // The locked pointer holds the box while it has no parent, between leaving
                     // the scene and joining the other node.
                     auto b = weak.lock();
                     b->removeFromParent();
                     elsewhere->addChild(b);
                   },
                   {}});
  auto box = UIMsg::create(nullptr, std::move(moves));
  weak = box;
  scene->addChild(box);
  click(*box, 0);
  // If the click removed the box regardless of what the callback did, it would be torn from its
  // new parent and this would be null.
  EXPECT_EQ(box->getParent(), elsewhere.get());
}

TEST_F(MessageBox, KeptOpenBoxStaysAndEachButtonClicksOnce) {
  // The third argument keeps the box open after a click. Since the buttons then stay on screen,
  // each one answers only its first click, and using one does not block the other.
  auto box = UIMsg::create(nullptr, buttons(log, 2), true);
  scene->addChild(box);
  click(*box, 0);
  click(*box, 0);
  click(*box, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"b0", "b1"}));
  EXPECT_EQ(box->getParent(), scene.get());
}

TEST_F(MessageBox, BoxWithoutButtonsBlocksEveryTouch) {
  int below = 0;
  auto under = engine::ui::Button::create();
  // This button fills the whole screen beneath the box, so a touch that gets through anywhere
  // would be counted.
  under->setContentSize({1136, 640});
  under->addTouchEventListener([&](engine::ui::Widget&, engine::ui::TouchEventType t) {
    if (t == engine::ui::TouchEventType::Ended) ++below;
  });
  scene->addChild(under);
  auto box = UIMsg::create(nullptr, std::vector<MsgButton>{});
  scene->addChild(box);
  EXPECT_TRUE(box->buttons().empty());
  EXPECT_EQ(box->getWidth(), 480);
  EXPECT_EQ(box->mask().getBackGroundColorOpacity(), 125);
  EXPECT_EQ(box->mask().getContentSize(), (engine::Size{1136, 640}));
  // The first tap lands outside the plate, on the mask alone; the second hits the middle of the
  // screen. Both have to be stopped.
  tap(10, 10);
  tap(568, 320);
  EXPECT_EQ(below, 0);
  box->append(RunAttr{}, std::nullopt, "kept, not shown");
}

}  // namespace
}  // namespace orv::app
