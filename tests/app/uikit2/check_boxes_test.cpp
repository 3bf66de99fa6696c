// Radio groups of boxes with two looks, and the check-box controller that
// makes platform check boxes one single choice.
#include <gtest/gtest.h>

#include "app/uitab/common/controller/checkBoxCtrl.h"
#include "app/uitab/common/uiBaseSuper/singleCheckBox.h"
#include "engine/ui/ImageView.h"
#include "support/LogCapture.h"
#include "app/uikit2/Kit2Support.h"

namespace orv::app {
namespace {

using engine::TouchPhase;
using engine::ui::TouchEventType;

// Covers two ways to make one choice out of several boxes: singleChexDelegate with its own
// two-look boxes, and checkBoxCtrl, which ties platform check boxes together by key. In both, a
// tap or postEvent(key) leads to the same selection, which switches the looks, blocks touch on the
// chosen box, gives it back to the previous one and runs the action. They differ on a repeated
// key: the group drops it unless forced, the controller runs the action again. Neither may rely on
// boxes and owner living equally long.
class RadioGroup : public test::Kit2Fixture {
 protected:
  // Boxes A, B, C side by side, each 80 x 40, counting its event runs.
  RadioGroup() {
    group = singleChexDelegate::create();
    float x = 100;
    for (const char* key : {"A", "B", "C"}) {
      auto box = singleTitleChex::create();
      auto on = engine::ui::ImageView::create("res/common/texture/button/btn_2.png");
      auto off = engine::ui::ImageView::create("res/common/texture/button/btn_1.png");
      on->setAnchorPoint({0, 0});
      off->setAnchorPoint({0, 0});
      on->setContentSize({80, 40});
      off->setContentSize({80, 40});
      box->setSelectUi({on, 0, 0});
      box->setUnSelectUi({off, 0, 0});
      // The first colour is for the selected state and the second for the unselected one.
      box->setTitleUi({40, 20, key, 30, {238, 228, 52}, engine::Color3B::white()});
      box->setDelegate(group, key);
      // The key is copied into a string, since the event runs long after the loop variable has
      // moved on.
      box->setEvent([this, k = std::string(key)] { ++runs[k]; });
      box->initTouchListen();
      box->setPosition(x, 300);
      scene->addChild(box);
      boxes[key] = box;
      x += 100;
    }
  }
  bool selectedLook(const std::string& key) {
    auto& b = *boxes[key];
    // Checks the flag and both pictures, because a switch that forgot to hide the other look would
    // leave the two on top of each other.
    return b.getSelected() && b.look("select")->isVisible() && !b.look("unSelect")->isVisible();
  }
  bool unselectedLook(const std::string& key) {
    auto& b = *boxes[key];
    return !b.getSelected() && !b.look("select")->isVisible() && b.look("unSelect")->isVisible();
  }
  std::shared_ptr<singleChexDelegate> group;
  std::map<std::string, std::shared_ptr<singleTitleChex>> boxes;
  std::map<std::string, int> runs;
};

TEST_F(RadioGroup, SelectingSwitchesLooksAndRunsEachEventOnce) {
  group->postEvent("A");
  group->postEvent("C");
  EXPECT_TRUE(unselectedLook("A"));
  EXPECT_TRUE(selectedLook("C"));
  EXPECT_TRUE(unselectedLook("B"));
  // Comparing the whole map also shows that B's event never ran, as B would otherwise have an
  // entry.
  EXPECT_EQ(runs, (std::map<std::string, int>{{"A", 1}, {"C", 1}}));
  EXPECT_EQ(group->lastKey(), "C");
  // The caption follows: gold when selected, white again when another is chosen.
  EXPECT_EQ(boxes["C"]->title()->getTextColor(), (engine::Color4B{238, 228, 52, 255}));
  EXPECT_EQ(boxes["A"]->title()->getTextColor(), (engine::Color4B{255, 255, 255, 255}));

  orv::test::LogCapture logs;
  // Choosing the same key again is only logged; passing true runs the event anyway, with the look
  // unchanged.
  group->postEvent("C");
  EXPECT_TRUE(logs.contains("select same key:C"));
  EXPECT_EQ(runs["C"], 1);
  group->postEvent("C", true);
  EXPECT_EQ(runs["C"], 2);
  EXPECT_TRUE(selectedLook("C"));

  group->postEvent("nothing");  // no box: logged, nothing changes
  // An unknown key must not replace the last one, or the next choice wouldn't know which box to
  // switch back.
  EXPECT_EQ(group->lastKey(), "C");
  EXPECT_TRUE(selectedLook("C"));
}

TEST_F(RadioGroup, TapsSelectOtherBoxesAndATapOnTheSelectedOneDoesNothing) {
  group->postEvent("B");
  // A covers x 100 to 180 and y 300 to 340, so this is its middle. The third look, tShow, is
  // visible only while the finger is down.
  touch(TouchPhase::Began, 140, 320);  // on A
  EXPECT_TRUE(boxes["A"]->look("tShow")->isVisible());
  touch(TouchPhase::Ended, 140, 320);
  EXPECT_FALSE(boxes["A"]->look("tShow")->isVisible());
  EXPECT_TRUE(selectedLook("A"));
  EXPECT_TRUE(unselectedLook("B"));

  touch(TouchPhase::Began, 140, 320);  // on A again, now selected
  EXPECT_FALSE(boxes["A"]->look("tShow")->isVisible());
  touch(TouchPhase::Ended, 140, 320);
  // B's one run is from postEvent at the start and A's from the first tap; the second tap on A
  // added nothing.
  EXPECT_EQ(runs, (std::map<std::string, int>{{"A", 1}, {"B", 1}}));
  EXPECT_TRUE(selectedLook("A"));
  // The selected box takes no touch at all; the one it took over from does.
  EXPECT_FALSE(boxes["A"]->isTouchEnabled());
  EXPECT_TRUE(boxes["B"]->isTouchEnabled());

  touch(TouchPhase::Began, 340, 320);  // on C, slid off
  touch(TouchPhase::Moved, 600, 100);
  touch(TouchPhase::Ended, 600, 100);
  // Sliding off has to clean up the pressed look too, although nothing is selected.
  EXPECT_FALSE(boxes["C"]->look("tShow")->isVisible());
  EXPECT_TRUE(unselectedLook("C"));
}

TEST_F(RadioGroup, CaptionScalesToItsNewSize) {
  boxes["A"]->setTitleText("AA", 20);  // made at 30
  // The new size shows up as a scale on the caption's node, so code that measures the caption has
  // to take the scale into account.
  EXPECT_FLOAT_EQ(boxes["A"]->title()->getScale(), 0.8f);
  EXPECT_EQ(boxes["A"]->title()->getString(), "AA");
}

TEST_F(RadioGroup, GuideRegistrationJoinsPrefixAndKey) {
  boxes["B"]->addGuide("bagTab_");
  boxes["C"]->addGuide(std::nullopt);
  // C passed no prefix and so isn't registered at all, not even under its bare key.
  EXPECT_EQ(services.guide().registeredNames(), (std::vector<std::string>{"bagTab_B"}));
  EXPECT_EQ(boxes["B"]->getName(), "bagTab_B");
  // The guided tap selects the box and answers that the step is done.
  EXPECT_EQ(services.guide().forwardGuideTouch("bagTab_B", TouchEventType::Ended, 0), true);
  EXPECT_TRUE(selectedLook("B"));
  EXPECT_EQ(services.guide().forwardGuideTouch("bagTab_B", TouchEventType::Began, 0), false);
}

TEST_F(RadioGroup, GroupAndBoxesOutliveEachOther) {
  group->postEvent("A");
  // The fixture's pointer is the one that keeps the group alive: the boxes must not own it, and a
  // tap afterwards has to cope with its absence.
  group.reset();  // the boxes' taps reach no group
  tap(240, 320);
  EXPECT_TRUE(unselectedLook("B"));
  auto other = singleChexDelegate::create();
  boxes["A"]->setDelegate(other, "A");
  boxes["A"]->removeFromParent();
  // The scene and this map held the box, so after both let go it is destroyed. The group's entry
  // for A must not keep it alive, and postEvent then finds no box and leaves lastKey empty.
  boxes.erase("A");
  other->postEvent("A");  // the box is gone: logged only
  EXPECT_FALSE(other->lastKey());
}

class CheckBoxes : public test::Kit2Fixture {
 protected:
  struct Box {
    std::shared_ptr<engine::ui::CheckBox> ui;
    std::shared_ptr<engine::ui::Text> title;
  };
  // The title gets no position, as only its colour is read.
  Box make(float x) {
    Box b{engine::ui::CheckBox::create("res/common/texture/button/btn_1.png", "res/common/texture/coin.png"),
          engine::ui::Text::create("t", "", 20)};
    b.ui->setPosition(x, 200);
    scene->addChild(b.ui);
    scene->addChild(b.title);
    return b;
  }
  bool greyTitle(const Box& b) { return b.title->getTextColor() == engine::Color4B{180, 179, 184, 255}; }
  bool goldTitle(const Box& b) { return b.title->getTextColor() == engine::Color4B{249, 221, 0, 255}; }
};

TEST_F(CheckBoxes, FirstBoxRunsOnceAndChoosingAnotherGivesItsTouchBack) {
  std::vector<std::string> ran;
  checkBoxCtrl ctrl;
  Box one = make(100), two = make(300);
  // The last field marks the box chosen at the start: its action runs during registration, before
  // any touch.
  ctrl.setCheckBox({one.ui, "one", [&] { ran.push_back("one"); }, one.title, true});
  ctrl.setCheckBox({two.ui, "two", [&] { ran.push_back("two"); }, two.title, false});
  EXPECT_EQ(ran, (std::vector<std::string>{"one"}));
  EXPECT_TRUE(one.ui->isSelected());
  EXPECT_FALSE(one.ui->isTouchEnabled());
  EXPECT_TRUE(goldTitle(one));
  EXPECT_EQ(ctrl.last(), "one");

  tap(300 + 1, 200 + 1);  // on two
  EXPECT_EQ(ran, (std::vector<std::string>{"one", "two"}));
  EXPECT_TRUE(two.ui->isSelected());
  EXPECT_FALSE(two.ui->isTouchEnabled());
  EXPECT_TRUE(goldTitle(two));
  EXPECT_FALSE(one.ui->isSelected());
  // Touch has to come back to the box that lost the choice, or it could never be chosen again.
  EXPECT_TRUE(one.ui->isTouchEnabled());
  EXPECT_TRUE(greyTitle(one));

  tap(301, 201);  // the chosen box takes no touch
  EXPECT_EQ(ran.size(), 2u);
  // The controller doesn't drop a repeated key, so an action started from code has to bear being
  // run twice in a row.
  ctrl.postEvent("two");  // chosen again by code: its action runs, no look changes
  EXPECT_EQ(ran.size(), 3u);
  EXPECT_TRUE(two.ui->isSelected());
  EXPECT_TRUE(greyTitle(one));
}

TEST_F(CheckBoxes, FirstTouchedBoxStaysTicked) {
  checkBoxCtrl ctrl;
  Box one = make(100);
  int runs = 0;
  ctrl.setCheckBox({one.ui, "one", [&] { ++runs; }, one.title, false});
  tap(101, 201);
  EXPECT_EQ(runs, 1);
  // The platform box ticks itself on a tap, so the controller has to set the state and not flip
  // it; a flip would take the tick away again.
  EXPECT_TRUE(one.ui->isSelected());
  EXPECT_EQ(ctrl.last(), "one");
}

TEST_F(CheckBoxes, BadRegistrationsAndChoicesAreIgnored) {
  orv::test::LogCapture logs;
  checkBoxCtrl ctrl;
  Box one = make(100), two = make(300);
  int firstRuns = 0, secondRuns = 0;
  // Without a box the registration is refused as a whole, so its action doesn't run even though it
  // is marked as the first choice.
  ctrl.setCheckBox({nullptr, "none", [&] { ++firstRuns; }, one.title, true});
  EXPECT_FALSE(ctrl.isRegistered("none"));
  ctrl.setCheckBox({one.ui, "k", [&] { ++firstRuns; }, one.title, false});
  ctrl.setCheckBox({two.ui, "k", [&] { ++secondRuns; }, two.title, true});  // the key is taken
  // The first owner of a key keeps it, and the refused box's mark as first choice has no effect
  // either.
  EXPECT_EQ(secondRuns, 0);
  ctrl.postEvent("unknown");
  EXPECT_FALSE(ctrl.last());
  ctrl.postEvent("k", true);
  // Both the refused "none" and the first "k" count here, so 1 shows that only "k" ran.
  EXPECT_EQ(firstRuns, 1);
  EXPECT_TRUE(one.ui->isSelected());

  // This box was refused under "k", so it is still free to be registered under another key.
  ctrl.setCheckBox({two.ui, "quiet", nullptr, two.title, false});
  logs.clear();
  ctrl.postEvent("quiet");
  EXPECT_TRUE(logs.contains("checkBoxCtrl Event is nil,key:quiet"));
  EXPECT_EQ(ctrl.last(), "quiet");  // the looks still switch

  // Null or missing fields mean "keep what is there": only the action is replaced, and the box and
  // title stay.
  ctrl.resetCheckBox({"quiet", std::function<void()>([&] { ++secondRuns; }), nullptr, nullptr});
  ctrl.postEvent("quiet");
  EXPECT_EQ(secondRuns, 1);

  // A replaced box no longer chooses the key; its replacement does.
  Box three = make(500);
  // Moves the choice away from "quiet" first. As the chosen box, the old one would take no touch,
  // and the tap below would prove nothing about the replacement.
  ctrl.postEvent("k");
  ctrl.resetCheckBox({"quiet", std::nullopt, three.ui, three.title});
  tap(301, 201);  // the old box
  EXPECT_EQ(secondRuns, 1);
  tap(501, 201);
  // The new box runs the action set earlier, since the reset passed none and so kept it.
  EXPECT_EQ(secondRuns, 2);
  EXPECT_EQ(ctrl.last(), "quiet");
  ctrl.resetCheckBox({"unknown", std::nullopt, nullptr, nullptr});  // logged, nothing else
}

TEST_F(CheckBoxes, BoxesOutliveTheirController) {
  Box one = make(100);
  int runs = 0;
  {
    checkBoxCtrl ctrl;
    // The controller is destroyed at the end of this block while the box stays in the scene with
    // its listener.
    ctrl.setCheckBox({one.ui, "one", [&] { ++runs; }, one.title, false});
  }
  tap(101, 201);
  // The listener has to notice that the controller is gone and do nothing; the action went with
  // it.
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(one.ui->isSelected());  // the platform's own tick
}

}  // namespace
}  // namespace orv::app
