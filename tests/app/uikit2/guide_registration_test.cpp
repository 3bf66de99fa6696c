// The tutorial's node registration: the newest live entry of a name wins,
// entries go with their nodes, the button visibility table shows and hides
// registered controls, and guided taps reach the control's handler.
#include <gtest/gtest.h>

#include "app/common/GlobalDefine.h"
#include "app/props/buttonviewprop.h"
#include "engine/ui/Button.h"
#include "support/LogCapture.h"
#include "app/uikit2/Kit2Support.h"

namespace orv::app {
namespace {

using engine::ui::TouchEventType;

class GuideRegistration : public test::Kit2Fixture {
 protected:
  Guide& guide() { return services.guide(); }
  // The button is already in the scene, and the returned pointer keeps it alive after
  // removeFromParent(), so tests can separate leaving the scene from being destroyed.
  std::shared_ptr<engine::ui::Button> control() {
    auto b = engine::ui::Button::create("res/common/texture/button/btn_1.png");
    scene->addChild(b);
    return b;
  }
};

TEST_F(GuideRegistration, NewestLiveEntryWinsAndEntriesGoWithTheirNodes) {
  std::vector<std::string> hits;
  auto older = control(), newer = control();
  // The two handlers give opposite results, so the value returned by forwardGuideTouch() tells
  // which of them ran, besides the name left in hits.
  guide().regGuidNodeClickEvent(older, "arena_jjc", [&](engine::Node&, TouchEventType, int) {
    hits.push_back("older");
    return true;
  });
  guide().regGuidNodeClickEvent(newer, "arena_jjc", [&](engine::Node&, TouchEventType, int) {
    hits.push_back("newer");
    return false;
  });
  // Registering also writes the name onto the node itself.
  EXPECT_EQ(newer->getName(), "arena_jjc");
  EXPECT_EQ(guide().registrationCount("arena_jjc"), 2u);
  auto target = guide().getGuideTarget("arena_jjc");
  ASSERT_TRUE(target);
  EXPECT_EQ(target->node, newer);
  EXPECT_EQ(target->stencilNode, newer);  // the node itself unless another is given
  // The false is the newest handler's own answer. It does not make the guide try the older entry:
  // hits later holds one "newer" and one "older", the latter from the tap sent after newer has
  // left.
  EXPECT_EQ(guide().forwardGuideTouch("arena_jjc", TouchEventType::Ended), false);

  // The test still holds newer, so its entry goes because the node left the scene, not because it
  // was destroyed.
  newer->removeFromParent();  // leaves the scene: its entry goes
  EXPECT_EQ(guide().registrationCount("arena_jjc"), 1u);
  EXPECT_EQ(guide().forwardGuideTouch("arena_jjc", TouchEventType::Ended), true);
  EXPECT_EQ(hits, (std::vector<std::string>{"newer", "older"}));
  scene->addChild(newer);  // coming back does not register it again
  EXPECT_EQ(guide().getGuideTarget("arena_jjc")->node, older);

  older->removeFromParent();  // the last one: the name is forgotten
  EXPECT_TRUE(guide().registeredNames().empty());
  EXPECT_FALSE(guide().getGuideTarget("arena_jjc"));
  EXPECT_FALSE(guide().forwardGuideTouch("arena_jjc", TouchEventType::Ended));
}

TEST_F(GuideRegistration, ANodeDestroyedBeforeItEnteredIsNeverTheTarget) {
  auto live = control();
  guide().regGuidNodeClickEvent(live, "task", nullptr);
  {
    // This button has no parent, so the end of the block drops the test's hold on it without a
    // removal from the scene. The guide must not keep it alive, and the lookup has to pass over
    // the dead newest entry to reach live.
    auto never = engine::ui::Button::create();
    guide().regGuidNodeClickEvent(never, "task", nullptr);
  }
  EXPECT_EQ(guide().getGuideTarget("task")->node, live);
  EXPECT_EQ(guide().forwardGuideTouch("task", TouchEventType::Ended), false);  // no handler: nothing acted
  // The capture begins here so that the error it finds comes from registering a null node under a
  // name that already has live entries.
  orv::test::LogCapture logs;
  guide().regGuidNodeClickEvent(nullptr, "task", nullptr);
  EXPECT_FALSE(logs.errors().empty());
}

TEST_F(GuideRegistration, GuidedTapsAndCancelsReachTheHandlerAsReleases) {
  std::vector<std::pair<int, int>> seen;  // phase, gesture
  auto b = control();
  // The stencil has no parent and is still accepted: it is given as the last argument and stands
  // in for the control as stencilNode, while the handler goes on receiving the control itself.
  auto stencil = engine::Node::create();
  guide().regGuidNodeClickEvent(
      b, "BAuto",
      [&](engine::Node& n, TouchEventType phase, int direction) {
        EXPECT_EQ(&n, b.get());
        seen.emplace_back(static_cast<int>(phase), direction);
        // True for Ended alone. A Canceled touch that returns true below must therefore have been
        // turned into Ended before it reached the handler.
        return phase == TouchEventType::Ended;
      },
      stencil);
  EXPECT_EQ(guide().getGuideTarget("BAuto")->stencilNode, stencil);
  EXPECT_EQ(guide().forwardGuideTouch("BAuto", TouchEventType::Began, 0), false);
  EXPECT_EQ(guide().forwardGuideTouch("BAuto", TouchEventType::Ended, 0), true);
  EXPECT_EQ(guide().forwardGuideTouch("BAuto", TouchEventType::Canceled, 2), true);
  // The handler saw three calls. The cancel arrives as a release but keeps its gesture value 2, so
  // a handler can still tell it from the plain tap with 0.
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{TOUCH_EVENT_BEGAN, 0}, {TOUCH_EVENT_ENDED, 0},
                                                    {TOUCH_EVENT_ENDED, 2}}));
}

TEST_F(GuideRegistration, ButtonVisibilityFollowsLevelAndDoneGuide) {
  // The shipped rows all show from level 1 without a guide.
  auto mailbox = control();
  guide().setPlayerLevelSource([] { return 1; });
  // Hidden first, so that being visible afterwards can come only from the registration applying
  // the table row.
  mailbox->setVisible(false);
  guide().regGuidNodeClickEvent(mailbox, "mailbox", nullptr);
  EXPECT_TRUE(mailbox->isVisible());
  // Names without a row keep their visibility.
  auto hidden = control();
  hidden->setVisible(false);
  guide().regGuidNodeClickEvent(hidden, "arena_wszc", nullptr);
  EXPECT_FALSE(hidden->isVisible());

  // The rule over rows of its own: "x" from level 5, "y" once guide 7 is done.
  auto loaded = props::ButtonViewProp::load(R"({"table": "buttonviewprop", "keys": ["ButtonName"],
    "columns": [{"name": "ButtonName", "type": "text"}, {"name": "OpenGuideID", "type": "int"},
                {"name": "OpenLvl", "type": "int"}],
    "rows": [["x", 0, 5], ["y", 7, 1]]})",
                                            "test");
  // The loop below dereferences loaded.table, so a failed load has to end the test here.
  ASSERT_TRUE(loaded.ok());
  struct Case {
    const char* name;
    int level;
    std::vector<int> done;
    bool shown;
  };
  // Both conditions of a row must hold. "x" needs level 5: 4 hides it, 5 is already enough. "y"
  // needs guide 7 itself: level 30 does not help, nor does having done 6 and 8, while {7} shows it
  // at level 1. SipAllGuideID counts as having done guide 7 too.
  for (const Case& c : {Case{"x", 4, {}, false}, Case{"x", 5, {}, true}, Case{"x", 60, {}, true},
                        Case{"y", 30, {}, false}, Case{"y", 30, {6, 8}, false}, Case{"y", 1, {7}, true},
                        Case{"y", 1, {SipAllGuideID}, true}}) {
    // A new guide for each case keeps done guides and registrations from carrying over to the next
    // one.
    Guide g;
    g.setButtonViewTable(&*loaded.table);
    g.initGuideID(c.done);
    // The level is copied into the lambda, so the source does not depend on the loop's case
    // object.
    g.setPlayerLevelSource([l = c.level] { return l; });
    auto b = control();
    // Starts in the opposite state, so a registration that left the visibility alone would fail in
    // the shown and the hidden cases alike.
    b->setVisible(!c.shown);
    g.regGuidNodeClickEvent(b, c.name, nullptr);
    EXPECT_EQ(b->isVisible(), c.shown) << c.name << " at level " << c.level;
  }
  // The flag is session state outside the local guides, so it does not go away with them and is
  // put back by hand.
  sessionGlobals().IsSkipGuideF = false;  // the skip-all record switched the tutorials off
}

TEST(ButtonViewTable, ShippedRowsShowTheirButtonsFromTheFirstLevel) {
  const auto& table = props::buttonviewprop();
  std::vector<std::string> names;
  for (const auto& row : table.rows()) {
    names.push_back(row.ButtonName);
    EXPECT_EQ(row.OpenGuideID, 0) << row.ButtonName;
    EXPECT_EQ(row.OpenLvl, 1) << row.ButtonName;
    // Compares addresses: the lookup returns the table's own row, not a copy of it.
    EXPECT_EQ(table.getProp(row.ButtonName), &row);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"instance", "Fendo", "mailbox", "Fendobag", "task", "callingboard"}));
}

TEST(ButtonViewTable, NamesMustBeGivenAndUnique) {
  // The text stops right after the rows key. The loop adds one set of rows and the closing brace,
  // so the cases differ in their rows alone.
  const char* head = R"({"table": "buttonviewprop", "keys": ["ButtonName"],
    "columns": [{"name": "ButtonName", "type": "text"}, {"name": "OpenGuideID", "type": "int"},
                {"name": "OpenLvl", "type": "int"}], "rows": )";
  // In turn a repeated name, an empty name, and text in the integer column OpenGuideID. One bad
  // row is enough to fail the whole load.
  for (const char* rows : {R"([["a", 0, 1], ["a", 0, 2]])", R"([["", 0, 1]])", R"([["a", "x", 1]])"}) {
    auto r = props::ButtonViewProp::load(std::string(head) + rows + "}", "test");
    EXPECT_FALSE(r.ok()) << rows;
    EXPECT_FALSE(r.errors.empty());
  }
  // There are no rows here, so the refusal comes from the header.
  auto wrongKey = props::ButtonViewProp::load(R"({"table": "buttonviewprop", "keys": ["ID"], "columns": [], "rows": []})",
                                              "test");
  EXPECT_FALSE(wrongKey.ok());
}

}  // namespace
}  // namespace orv::app
