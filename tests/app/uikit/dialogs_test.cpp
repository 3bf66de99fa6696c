// The centred dialog layer with its darkening stack, the confirm dialogs and
// the one-button prompt. Anchors assumed: layers and layouts at their bottom
// left, plates, buttons and image views at their centre (positions are
// centres), the text area at its top centre.
#include <gtest/gtest.h>

#include "app/common/GlobalDefine.h"
#include "app/uitab/common/uiBaseSuper/CenterLayout.h"
#include "app/uitab/common/uiBaseSuper/dialogBox.h"
#include "app/uitab/common/text/DownwardContent.h"
#include "app/uitab/common/prompt/PromptDB.h"
#include "engine/backend/HeadlessBackend.h"
#include "app/uikit/KitTestSupport.h"

namespace orv::app {
namespace {

using engine::Vec2;
namespace Stack = CenterLayoutBackgroundColorCtrl;

// Content that hangs `h` below its origin.
class Block : public engine::ui::Layout, public DownwardContent {
 public:
  // `h` is what getHeight() reports, and the dialogs place or size themselves by it; the block
  // draws nothing.
  explicit Block(float h) : h_(h) {}
  float getHeight() const override { return h_; }

 private:
  float h_;
};

// Shared steps for the dialog tests. The stack of shown layers lives outside the fixture's own
// members, so the tests read it through Stack::childs().
class Dialogs : public test::KitFixture {
 protected:
  // A shown layer on the scene with a keyed child.
  CenterLayoutPtr shown(bool backdrop = true) {
    auto layer = CenterLayout::create(backdrop);
    auto plate = engine::ui::Layout::create();
    plate->setContentSize({200, 100});
    // 568, 320 is the centre of the 1136 x 640 screen, given in screen coordinates. "bg" is the
    // key that the show and close actions look up.
    layer->addChildByParams({plate, "bg", 568, 320, std::nullopt});
    scene->addChild(layer);
    // Showing is what enters the layer in the stack; being added to the scene is not enough.
    layer->showActionByKey("bg");
    return layer;
  }
  // The world centre of a widget.
  static Vec2 centreOf(const engine::Node& n) {
    // Works in the node's own space, which starts at its bottom left corner, so the result does
    // not depend on the anchor.
    engine::Size s = n.getContentSize();
    return n.convertToWorldSpace({s.width / 2, s.height / 2});
  }
  void tapOn(const engine::Node& n) {
    Vec2 c = centreOf(n);
    tap(c.x, c.y);
  }
};

TEST_F(Dialogs, LayerCoversAWideScreenWithItsSidePanels) {
  auto layer = CenterLayout::create(true);
  // The layer is 960 wide on a 1136 wide screen: (1136 - 960) / 2 = 88 is left on each side. The
  // side panels fill these strips, at -88 and 960 in the layer's space, which is 0 and 1048 on the
  // screen.
  EXPECT_EQ(layer->getPosition(), (Vec2{88, 0}));
  EXPECT_EQ(layer->getContentSize(), (engine::Size{960, 640}));
  EXPECT_EQ(layer->lefPan()->getContentSize(), (engine::Size{88, 640}));
  EXPECT_EQ(layer->lefPan()->getPosition(), (Vec2{-88, 0}));
  EXPECT_EQ(layer->rigPan()->getPosition(), (Vec2{960, 0}));
  EXPECT_EQ(layer->rigPan()->getBackGroundColorOpacity(), 180);
  EXPECT_TRUE(layer->rigPan()->isTouchEnabled());
  auto child = engine::Node::create();
  // The position is taken in screen coordinates and shifted by the layer's offset: 568 - 88 = 480
  // inside the layer, which is 568 again in the world. The last value becomes the z order.
  layer->addChildByParams({child, "bg", 568, 320, 7});
  scene->addChild(layer);
  EXPECT_EQ(child->convertToWorldSpace({0, 0}), (Vec2{568, 320}));
  EXPECT_EQ(child->getLocalZOrder(), 7);
  EXPECT_EQ(layer->keyed("bg"), child.get());
  EXPECT_EQ(layer->keyed("none"), nullptr);

  // Layers made from here on are measured against this second, 960 wide director, where nothing is
  // left for the side panels.
  engine::Director narrow(std::make_unique<engine::HeadlessBackend>(), {{960, 640}});
  auto fitted = CenterLayout::create(true);
  EXPECT_EQ(fitted->getPosition(), (Vec2{0, 0}));
  EXPECT_EQ(fitted->lefPan()->getContentSize().width, 0);
}

TEST_F(Dialogs, OnlyTheTopLayerIsDarkAndClosingTheTopDarkensTheOneBelow) {
  auto a = shown();
  auto b = shown();
  EXPECT_EQ(a->getBackGroundColorOpacity(), 0);
  EXPECT_EQ(a->lefPan()->getBackGroundColorOpacity(), 0);
  EXPECT_EQ(b->getBackGroundColorOpacity(), 180);
  b->closeActionByKey("bg");
  // Closing takes about 0.2 s, so 0.1 s in, the layer is still closing, and 0.2 s later it is
  // gone.
  runFor(0.1);
  EXPECT_EQ(a->getBackGroundColorOpacity(), 0);  // not before the close has ended
  runFor(0.2);
  EXPECT_EQ(b->getParent(), nullptr);
  EXPECT_EQ(a->getBackGroundColorOpacity(), 180);
  EXPECT_EQ(a->rigPan()->getBackGroundColorOpacity(), 180);
  // The stack lists its layers from the lowest to the top, and the closed one has left it.
  EXPECT_EQ(Stack::childs(), (std::vector<CenterLayoutPtr>{a}));
}

TEST_F(Dialogs, ClosingALowerLayerLeavesTheTopDark) {
  auto a = shown();
  auto b = shown();
  a->closeActionByKey("bg");
  runFor(0.3);
  EXPECT_EQ(a->getParent(), nullptr);
  // The end of a lower layer's close must not pass the darkness on, since the top has not changed.
  EXPECT_EQ(b->getBackGroundColorOpacity(), 180);
  EXPECT_EQ(Stack::childs(), (std::vector<CenterLayoutPtr>{b}));
}

TEST_F(Dialogs, ALayerThatLeftWithoutClosingIsSkippedAndDropped) {
  auto a = shown();
  auto b = shown();
  // This goes past the close action, so the stack hears nothing of it. The test still holds `b`,
  // so the object stays alive and can be inspected after it has left the scene.
  b->removeFromParent();  // some callers remove a dialog on a tap
  auto c = shown();
  // Showing the next layer is when the one without a parent gets dropped from the list.
  EXPECT_EQ(Stack::childs(), (std::vector<CenterLayoutPtr>{a, c}));
  c->closeActionByKey("bg");
  runFor(0.3);
  EXPECT_EQ(a->getBackGroundColorOpacity(), 180);  // the top below the gone one darkens
  EXPECT_EQ(b->getBackGroundColorOpacity(), 180);  // the gone one was skipped, not made clear
  // Gives up the test's own hold on the gone layer before the last close, after which nothing may
  // be left in the stack.
  b.reset();
  a->closeActionByKey("bg");
  runFor(0.3);
  EXPECT_TRUE(Stack::childs().empty());
}

TEST_F(Dialogs, LayerWithoutBackdropStaysClearYetBlocksTouches) {
  int below = 0;
  auto button = engine::ui::Button::create();
  button->setContentSize({1136, 640});
  button->addTouchEventListener([&](engine::ui::Widget&, engine::ui::TouchEventType t) {
    if (t == engine::ui::TouchEventType::Ended) ++below;
  });
  scene->addChild(button);
  auto clear = shown(false);
  // Even an explicit call to darken must leave a layer made without a backdrop with no fill.
  clear->setBlack();
  EXPECT_EQ(clear->getBackGroundColorType(), engine::ui::Layout::BackGroundColorType::None);
  tap(568, 320);
  // x = 20 lies in the left side strip, which spans 0 to 88, so the side panel has to swallow this
  // touch, not the layer itself.
  tap(20, 320);  // on a side panel
  EXPECT_EQ(below, 0);
}

TEST_F(Dialogs, KeyWithoutChildDoesNothing) {
  auto layer = CenterLayout::create(true);
  scene->addChild(layer);
  layer->showActionByKey("bg");
  // Without a child under the key there is nothing to show, so the layer must not enter the stack
  // and claim the darkness there.
  EXPECT_TRUE(Stack::childs().empty());
  layer->closeActionByKey("bg");
  runFor(0.3);
  // A close that finds no child neither removes the layer nor turns its touches off.
  EXPECT_EQ(layer->getParent(), scene.get());
  EXPECT_TRUE(layer->isTouchEnabled());
  int calls = 0;
  layer->showActionEventByKey("bg", [&] { ++calls; });
  layer->closeActionEventByKey("bg", [&] { ++calls; });
  EXPECT_EQ(calls, 2);  // the callbacks run at once all the same
}

TEST_F(Dialogs, ConfirmDialogGeometry) {
  struct Case {
    float w, h;
    Vec2 at;  // the content's origin on the text area
  };
  // The text area is 400 wide, so x = (400 - w) / 2: 380 gives 10 and 280 gives 60. The height
  // moves y by half: 100 / 2 + 70 = 120 and 20 / 2 + 70 = 80.
  for (const Case& c : {Case{380, 100, {10, 120}}, Case{280, 100, {60, 120}}, Case{380, 20, {10, 80}}}) {
    auto d = dialogBoxNew::create();
    auto content = engine::make<Block>(c.h);
    DialogParams p;
    p.ui = content;
    p.w = c.w;
    d->init(p);
    EXPECT_EQ(content->getPosition(), c.at) << c.w << " x " << c.h;
    EXPECT_EQ(content->getParent(), d->txtBg());
  }
  auto d = dialogBoxNew::create();
  // Empty parameters mean no content and no handlers; the frame and its buttons must be laid out
  // all the same.
  d->init({});
  EXPECT_EQ(d->bg()->getContentSize(), (engine::Size{470, 260}));
  // 235, 130 is half of 470 x 260, the plate's middle, so the plate is centred on the whole screen
  // and not on the 960 wide layer alone.
  EXPECT_EQ(d->bg()->convertToWorldSpace({235, 130}), (Vec2{568, 320}));
  EXPECT_EQ(d->txtBg()->getPosition(), (Vec2{235, 233}));
  EXPECT_EQ(d->txtBg()->getAnchorPoint(), (Vec2{0.5f, 1}));
  EXPECT_EQ(d->sBtn()->getPosition(), (Vec2{335, 43.5f}));  // right edge 410, bottom 16
  EXPECT_EQ(d->cBtn()->getPosition(), (Vec2{135, 43.5f}));  // left edge 60
  EXPECT_EQ(d->sBtn()->getContentSize(), (engine::Size{150, 55}));
  // The close button's centre lies 15 in from the plate's top right corner: 470 - 15 and 260 - 15.
  EXPECT_EQ(d->closeBtn()->getPosition(), (Vec2{455, 245}));
  EXPECT_EQ(d->sBtn()->getOutlineTitle().getString(), "Confirm");
  EXPECT_EQ(d->cBtn()->getOutlineTitle().getString(), "Cancel");
  EXPECT_EQ(d->sBtn()->getOutlineTitle().getFontSize(), 24);
  EXPECT_EQ(Stack::childs(), (std::vector<CenterLayoutPtr>{d}));  // shown at init
}

TEST_F(Dialogs, ChineseBuildTitlesTheButtonsWithTheSourceTexts) {
  // Set before the dialog is built, so that its titles are read in Chinese.
  useLanguage("cn");
  auto d = dialogBoxNew::create();
  d->init({});
  EXPECT_EQ(d->sBtn()->getOutlineTitle().getString(), "确 定");
  EXPECT_EQ(d->cBtn()->getOutlineTitle().getString(), "取 消");
}

TEST_F(Dialogs, HandlersRunOnceThenTheDialogCloses) {
  struct Case {
    const char* button;
    int confirms, cancels;
  };
  // The close button counts as a cancel, so the last two cases expect the same counts.
  for (const Case& c : {Case{"confirm", 1, 0}, Case{"cancel", 0, 1}, Case{"close", 0, 1}}) {
    // -1 is no touch phase, so the later check passes only if the confirm handler has stored one.
    int confirms = 0, cancels = 0, phase = -1;
    auto d = dialogBoxNew::create();
    DialogParams p;
    // The confirm handler is handed the widget and the touch phase, the cancel handler nothing.
    p.sEvent = [&](engine::ui::Widget&, engine::ui::TouchEventType t) {
      ++confirms;
      phase = static_cast<int>(t);
    };
    p.cEvent = [&] { ++cancels; };
    d->init(p);
    scene->addChild(d);
    runFor(0.3);  // popped in
    // The casts bring the three buttons to one type, which the conditional expression needs.
    engine::Node* target = std::string(c.button) == "confirm" ? static_cast<engine::Node*>(d->sBtn())
                           : std::string(c.button) == "cancel" ? static_cast<engine::Node*>(d->cBtn())
                                                               : static_cast<engine::Node*>(d->closeBtn());
    tapOn(*target);
    runFor(0.1);
    tapOn(*target);  // within the 0.2 s close: no second event
    runFor(0.3);
    EXPECT_EQ(confirms, c.confirms) << c.button;
    EXPECT_EQ(cancels, c.cancels) << c.button;
    if (c.confirms) {
      EXPECT_EQ(phase, TOUCH_EVENT_ENDED);
    }
    EXPECT_EQ(d->getParent(), nullptr) << c.button;
  }
  EXPECT_TRUE(Stack::childs().empty());
}

TEST_F(Dialogs, ConfirmWithoutAHandlerStillCloses) {
  auto d = dialogBoxNew::create();
  // With no confirm handler set, the tap has nothing to call but must still reach the closing
  // step.
  d->init({});
  scene->addChild(d);
  runFor(0.3);
  tapOn(*d->sBtn());
  runFor(0.3);
  EXPECT_EQ(d->getParent(), nullptr);
}

TEST_F(Dialogs, ClosingTwiceWithinTheCloseTimePopsOnce) {
  auto below = shown();
  auto d = dialogBoxNew::create();
  d->init({});
  scene->addChild(d);
  runFor(0.3);
  d->closeActionByKey("bg");
  runFor(0.1);
  // Falls inside the first close. Were it to count as a close of its own, the stack could be
  // popped twice and `below` would be lost from it.
  d->closeActionByKey("bg");
  runFor(0.3);
  EXPECT_EQ(Stack::childs(), (std::vector<CenterLayoutPtr>{below}));
  EXPECT_EQ(below->getBackGroundColorOpacity(), 180);
}

TEST_F(Dialogs, OlderDialogIsSizedToItsContent) {
  auto d = dialogBox::create();
  auto content = engine::make<Block>(60);
  int confirms = 0;
  d->init(content, 300, [&] { ++confirms; }, nullptr);
  // The plate grows from the content: 300 + 50 wide and 60 + 140 high. The content starts 30 below
  // the top, at 200 - 30 = 170.
  EXPECT_EQ(d->bg()->getContentSize(), (engine::Size{350, 200}));
  EXPECT_EQ(content->getPosition(), (Vec2{30, 170}));
  EXPECT_EQ(d->cBtn()->getContentSize(), (engine::Size{120, 50}));
  // Two buttons of 120 with a gap of 50 make 290, centred in 350. Positions are centres, hence the
  // added 60.
  EXPECT_EQ(d->cBtn()->getPosition(), (Vec2{30 + 60, 45}));        // left edge (350 - 290) / 2
  EXPECT_EQ(d->sBtn()->getPosition(), (Vec2{30 + 170 + 60, 45}));  // 50 after it
  scene->addChild(d);
  runFor(0.3);
  tapOn(*d->sBtn());
  runFor(0.3);
  EXPECT_EQ(confirms, 1);
  EXPECT_EQ(d->getParent(), nullptr);
}

TEST_F(Dialogs, PromptShowsItsTextWithTheConfirmButtonAlone) {
  test::KitSound sound;
  int opened = 0, closed = 0, confirmed = 0;
  // The first callback runs inside create(), before the prompt is on the scene; the second waits
  // for the confirm tap.
  auto d = PromptDB::create([&] { ++opened; }, [&] { ++closed; }, std::nullopt, "aaaa");
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(sound.played("res/common/sounds/effect/button/panel_1_open.mp3"));
  EXPECT_FALSE(d->cBtn()->isVisible());
  EXPECT_FALSE(d->closeBtn()->isVisible());
  // With the cancel button hidden, the confirm button moves to the plate's middle, 470 / 2 = 235,
  // at its usual height.
  EXPECT_EQ(d->sBtn()->getPosition(), (Vec2{235, 43.5f}));
  EXPECT_EQ(d->text().getTextColor(), (engine::Color4B{175, 175, 206, 255}));
  EXPECT_EQ(d->text().getLines().size(), 1u);
  // setEvent() adds to the closing callback given at creation and does not replace it: one tap
  // runs both, at once and not after the closing animation.
  d->setEvent([&] { ++confirmed; });
  scene->addChild(d);
  runFor(0.3);
  tapOn(*d->sBtn());
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(sound.played("res/common/sounds/effect/button/stone_close.mp3"));
  runFor(0.3);
  EXPECT_EQ(d->getParent(), nullptr);

  std::string longText(50, 'a');  // 625 at size 25: wrapped at 380 in the rich-text body
  auto wrapped = PromptDB::create(nullptr, nullptr, std::nullopt, longText);
  EXPECT_TRUE(wrapped->wrapped());
  EXPECT_FLOAT_EQ(wrapped->body().getRectWidth(), 380);
  EXPECT_GT(wrapped->body().lineGroups().size(), 1u);
}

}  // namespace
}  // namespace orv::app
