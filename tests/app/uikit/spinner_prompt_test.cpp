// The busy spinner (blocking, delayed showing, matching replies, time-out)
// and the error prompt (codes, replacement, confirmation).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/network/CliPrompt.h"
#include "app/uitab/common/MumPanel.h"
#include "app/uitab/common/PromptPanel.h"
#include "app/uikit/KitTestSupport.h"

namespace orv::app {
namespace {

using engine::Vec2;

class Spinner : public test::KitFixture {
 protected:
  // A screen-sized button under everything that counts its clicks.
  void addScreen() {
    auto b = engine::ui::Button::create();
    b->setContentSize({1136, 640});
    b->addTouchEventListener([this](engine::ui::Widget&, engine::ui::TouchEventType t) {
      if (t == engine::ui::TouchEventType::Ended) ++screenTaps;
    });
    scene->addChild(b);
  }
  int screenTaps = 0;
};

TEST_F(Spinner, OnlyTheReplyToTheNewestRequestClosesIt) {
  MumPanel::show(1103);
  MumPanel::show(1201);  // replaces the first
  EXPECT_EQ(MumPanel::msgID(), 1201);
  MumPanel::hide(1104);
  EXPECT_TRUE(MumPanel::isShown());
  MumPanel::hide(1201);  // a request id is not its reply
  EXPECT_TRUE(MumPanel::isShown());
  MumPanel::hide(1202);
  EXPECT_FALSE(MumPanel::isShown());
  EXPECT_EQ(scene->getChildrenCount(), 0u);  // blocker and group both gone
  EXPECT_EQ(MumPanel::msgID(), 1201);        // the id keeps its value
  MumPanel::hide();                          // nothing shown: nothing happens
}

// A completion of its own (an HTTP answer) closes only the showing it
// opened: a game request's spinner shown since then stays up.
TEST_F(Spinner, ATicketClosesOnlyTheShowingItNames) {
  const MumPanel::Ticket http = MumPanel::show();
  ASSERT_NE(http, 0u);
  MumPanel::hideOwn(http);
  EXPECT_FALSE(MumPanel::isShown());

  const MumPanel::Ticket earlier = MumPanel::show();
  const MumPanel::Ticket game = MumPanel::show(1007);
  EXPECT_NE(earlier, game);
  MumPanel::hideOwn(earlier);
  EXPECT_TRUE(MumPanel::isShown());
  MumPanel::hideOwn(0);
  EXPECT_TRUE(MumPanel::isShown());
  MumPanel::hide(1008);
  MumPanel::hideOwn(game);  // already closed by its reply: nothing happens
  EXPECT_FALSE(MumPanel::isShown());
}

TEST_F(Spinner, BlocksAtOnceButShowsOnlyAfterSixTenths) {
  addScreen();
  MumPanel::show(7);
  ASSERT_NE(MumPanel::current(), nullptr);
  tap(568, 320);
  runFor(0.5);
  EXPECT_FALSE(MumPanel::current()->isVisible());
  MumPanel::hide(8);  // a quick reply: the panel never showed
  tap(568, 320);
  EXPECT_EQ(screenTaps, 1);

  MumPanel::show(9);
  runFor(0.6 + 1.0 / 32);
  ASSERT_NE(MumPanel::current(), nullptr);
  EXPECT_TRUE(MumPanel::current()->isVisible());
  EXPECT_EQ(MumPanel::current()->getParent()->getLocalZOrder(), MumPanel::kGroupDepth);
}

TEST_F(Spinner, WithoutAnIdOnlyTheUnconditionalHideClosesIt) {
  MumPanel::show(0, 9999);
  MumPanel::hide(1002);
  EXPECT_TRUE(MumPanel::isShown());
  MumPanel::hide(1);  // the reply to "request 0" closes it, like the original
  EXPECT_FALSE(MumPanel::isShown());
  MumPanel::show(std::nullopt, 9999);
  MumPanel::hide();
  EXPECT_FALSE(MumPanel::isShown());
}

TEST_F(Spinner, VanishesSilentlyAfterItsTimeOut) {
  addScreen();
  MumPanel::show(1007);
  runFor(5.9);
  EXPECT_TRUE(MumPanel::isShown());
  runFor(0.2);
  EXPECT_FALSE(MumPanel::isShown());
  tap(568, 320);
  EXPECT_EQ(screenTaps, 1);  // touches work again
  MumPanel::show(1009, 2);
  runFor(2.1);
  EXPECT_FALSE(MumPanel::isShown());
}

TEST_F(Spinner, FlowerTurnsInStepsAndTheTextSitsBesideIt) {
  MumPanel::show(3, std::nullopt, std::string("aaaa"));
  MumPanel& p = *MumPanel::current();
  runFor(0.35);
  float r = p.flower().getRotation();
  EXPECT_GT(r, 0);
  EXPECT_NEAR(std::fmod(r, 45.0f), 0, 1e-3);
  // The flower's background is 64 wide (a placeholder), the text 40 at size 20.
  float bgW = p.flowerBackground().getContentSize().width;
  float total = bgW + 40 + 10;
  float flowerX = 568 - total / 2 + bgW / 2;
  EXPECT_EQ(p.flower().getPosition(), (Vec2{flowerX, 320}));
  EXPECT_EQ(p.label().getPosition(), (Vec2{flowerX + bgW / 2 + 10 + 20, 320}));
  EXPECT_EQ(p.plate().getContentSize(), (engine::Size{total + 20, 40}));
  EXPECT_EQ(p.label().label().getTextColor(), (engine::Color4B{150, 150, 150, 255}));
  EXPECT_EQ(MumPanel::defaultText(), "Connecting...");
}

class Prompt : public test::KitFixture {
 protected:
  std::vector<engine::Node*> promptsOnScene() {
    std::vector<engine::Node*> out;
    for (auto& c : scene->getChildren())
      if (dynamic_cast<PromptDB*>(c.get())) out.push_back(c.get());
    return out;
  }
  void confirm(PromptDB& p) {
    runFor(0.3);
    auto* b = p.sBtn();
    Vec2 c = b->convertToWorldSpace({b->getContentSize().width / 2, b->getContentSize().height / 2});
    tap(c.x, c.y);
  }
};

TEST_F(Prompt, CodesBelowOneOrMissingShowNothing) {
  PromptPanel::open(0);
  PromptPanel::open(-3);
  PromptPanel::open();
  PromptPanel::openReplyCode(nlohmann::json("98"));
  PromptPanel::openReplyCode(nlohmann::json(nullptr));
  PromptPanel::openReplyCode(nlohmann::json(0));
  EXPECT_TRUE(promptsOnScene().empty());
  EXPECT_TRUE(PromptPanel::last().empty());
}

TEST_F(Prompt, ShowsTheCodesTextAtDepth101) {
  PromptPanel::open(98);
  auto open = PromptPanel::last();
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0]->getLocalZOrder(), PromptPanel::kDepth);
  EXPECT_EQ(open[0]->getParent(), scene.get());
  EXPECT_EQ(open[0]->text().getString(), *errorPromptText(98));
  EXPECT_FALSE(open[0]->text().getString().empty());

  PromptPanel::open(987654);  // a code the table does not name
  EXPECT_EQ(PromptPanel::last()[0]->text().getString(), "Unknown error");
  PromptPanel::openReplyCode(nlohmann::json(98.5));  // not whole: names no error
  EXPECT_EQ(PromptPanel::last()[0]->text().getString(), "Unknown error");
  PromptPanel::openUnknownError();
  ASSERT_EQ(PromptPanel::last().size(), 1u);
  EXPECT_EQ(PromptPanel::last()[0]->text().getString(), "Unknown error");
}

TEST_F(Prompt, ASecondPromptReplacesTheFirstAndConfirmRunsItsCallbackOnce) {
  int first = 0, second = 0;
  PromptPanel::open(98, [&] { ++first; });
  PromptPanel::open(98, [&] { ++second; });
  ASSERT_EQ(promptsOnScene().size(), 1u);
  auto p = PromptPanel::last()[0];
  confirm(*p);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 0);  // dropped with its prompt
  EXPECT_EQ(p->getParent(), nullptr);  // removed at once, not shrunk
  EXPECT_TRUE(PromptPanel::last().empty());
  runFor(0.5);
  EXPECT_EQ(second, 1);
}

TEST_F(Prompt, MessageBoxFormClosesOpenPromptsAndRunsItsCallback) {
  PromptPanel::open(98);
  int ran = 0;
  auto panel = PromptPanel::create("Server busy", [&] { ++ran; });
  EXPECT_TRUE(promptsOnScene().empty());
  ASSERT_NE(panel->box(), nullptr);
  ASSERT_EQ(panel->box()->buttons().size(), 1u);
  EXPECT_EQ(panel->box()->buttons()[0].label, "OK");
  scene->addChild(panel);
  auto b = panel->box()->buttons()[0].target.lock();
  Vec2 c = b->convertToWorldSpace({b->getContentSize().width / 2, b->getContentSize().height / 2});
  tap(c.x, c.y);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(panel->box()->getParent(), panel.get());  // kept open: its caller removes it
}

}  // namespace
}  // namespace orv::app
