// The chat bar's ticker: its place among the chat service's surfaces, the
// newest line sliding in beside the button, the unread mark and the tap.
#include <gtest/gtest.h>

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/guide/GuideM.h"
#include "app/models/ChatScheduler.h"
#include "app/screens/ScreenFixture.h"
#include "app/uitab/chat/UIChatMenuController.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "support/FramePixels.h"
#include "support/WorldBox.h"

namespace orv::app::screens_test {
namespace {

// Stands a chat model of its own behind ChatScheduler and a "city" screen under the bar. Cases
// feed lines to the bar by hand through onGetMsg or switch the model's union mark, and move the
// slides on with runFor, so no game server takes part.
class ChatTicker : public ScreenFixture {
 protected:
  // The model is installed and initialised before any screen opens, so the bar that mount() adds
  // later finds it to register with.
  ChatTicker() : ScreenFixture(engine::HeadlessOptions{true}) {
    ChatScheduler.install(&chat);
    chat.doInit();
    city = open("city");
  }
  // The scene is emptied while the model is still installed, so a bar that is still mounted goes
  // down with its chat service in place. Uninstalling comes last.
  ~ChatTicker() override {
    scene->removeAllChildren();
    ChatScheduler.uninstall(&chat);
  }
  // The chat bar on the city's layer, as the main city mounts it.
  std::shared_ptr<UIChatMenuController> mount() {
    // The test holds the bar twice, through the returned controller and through barUi. A case that
    // wants the bar gone has to destroy the screen and drop both.
    auto bar = std::make_shared<UIChatMenuController>();
    barUi = ScenesM->addCCSUI(bar, menu_bar::kChatLayout, menu_bar::kChatName, city->getLayer());
    return bar;
  }
  // A world-channel line from player 4321. A name of nullopt is a sender without one, for whom the
  // bar writes ID_4321 instead.
  static ChatChannelMsg line(int64_t idx, std::optional<std::string> name, std::string text, int mtype = 0) {
    ChatChannelMsg m;
    m.ChnlID = kChatChannelWorld;
    m.MsgIdx = idx;
    m.PlayerID = 4321;
    m.Name = std::move(name);
    m.MsgStr = std::move(text);
    m.MType = mtype;
    return m;
  }
  // The texts and colours of a line widget's runs.
  static std::vector<std::pair<std::string, engine::Color3B>> runsOf(const engine::NodePtr& widget) {
    std::vector<std::pair<std::string, engine::Color3B>> out;
    // A widget of another kind gives an empty list, so callers check the number of runs before
    // indexing into it.
    auto* text = dynamic_cast<CustomListLabel*>(widget.get());
    if (!text) return out;
    for (const auto& placed : text->childs())
      if (auto* piece = dynamic_cast<BaseLabel*>(placed.node.get())) out.emplace_back(piece->getString(), piece->getColor());
    return out;
  }
  static std::string joined(const engine::NodePtr& widget) {
    std::string s;
    for (const auto& [t, c] : runsOf(widget)) s += t;
    return s;
  }

  // Declared ahead of the two controls, and members are destroyed in reverse order, so the model
  // outlives the handles to the screens.
  ChatSchedulerModel chat;
  UIControlPtr city;
  UIControlPtr barUi;
};

TEST_F(ChatTicker, TakesItsNumberAndIsASurfaceOnlyWhileItsLayerIsActive) {
  auto bar = mount();
  EXPECT_EQ(bar->chatMenuIndex(), 1);
  // A second controller made while the first is alive gets the next number, so the two do not
  // share one.
  EXPECT_EQ(UIChatMenuController().chatMenuIndex(), 2);
  EXPECT_EQ(bar->consumerName(), ChatConsumer::kTickerName);
  EXPECT_TRUE(chat.isRegistered(bar.get()));
  auto* button = bar->uiC()->getWidget()->seekByName(UIChatMenuController::kButtonName);
  ASSERT_NE(button, nullptr);

  // Covering the city takes the bar off the chat service's list without destroying it; closing the
  // cover puts the same bar back.
  auto other = open("other");  // a screen over the city
  EXPECT_FALSE(chat.isRegistered(bar.get()));
  ScenesM->destroyCCSUI(other->getRealName());
  other.reset();
  EXPECT_TRUE(chat.isRegistered(bar.get()));

  // Once the test has let go of its own handles, only a pointer kept by the scene or the chat
  // model could hold the controller. The expired weak pointer shows that neither does.
  std::weak_ptr<UIChatMenuController> gone = bar;
  ScenesM->destroyCCSUI(barUi->getRealName());
  barUi.reset();
  bar.reset();
  EXPECT_TRUE(gone.expired());
  chat.onLoop();  // no surface left: nothing to reach
}

TEST_F(ChatTicker, WithNoLineTheBarDrawsOnlyItsButtonOverTheScreen) {
  frame();
  // The reference picture is taken before the bar exists, so the later comparison holds whatever
  // the city screen itself draws.
  auto bare = director->readLastFrame();
  ASSERT_TRUE(bare);
  auto bar = mount();
  frame();
  auto shot = director->readLastFrame();
  ASSERT_TRUE(shot);
  const engine::Rect button = orv::test::worldBox(*bar->uiWidget()->seekByName(UIChatMenuController::kButtonName));
  // Right of the button, where a line would stand, the screen shows through.
  for (float x : {button.maxX() + 20, 250.0f, 400.0f})
    for (float y : {5.0f, 30.0f, 55.0f}) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      EXPECT_TRUE(orv::test::nearColour(orv::test::designPixel(*shot, x, y), orv::test::designPixel(*bare, x, y)));
    }
}

TEST_F(ChatTicker, ANewLineSlidesInBesideTheButtonAndTheOldOneSlidesOut) {
  auto bar = mount();
  auto* button = bar->uiC()->getWidget()->seekByName(UIChatMenuController::kButtonName);
  // The line is a child of the button, so its position is in the button's own coordinates and
  // starts from the button's width.
  const float w = button->getContentSize().width;
  bar->onGetMsg(line(7, "Aster", "hello there"));
  auto first = bar->lineWidgets();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]->getParent(), button);
  EXPECT_EQ(first[0]->getLocalZOrder(), -10);
  const float h = dynamic_cast<CustomListLabel&>(*first[0]).getHeight();
  ASSERT_GT(h, 0);
  EXPECT_FLOAT_EQ(first[0]->getPosition().x, w + UIChatMenuController::kLineGap);
  // The line starts h + 15 below the origin and ends h + 15 above it. The wait of 0.55 seconds
  // further down covers the whole way.
  EXPECT_FLOAT_EQ(first[0]->getPosition().y, -(h + 15));
  const auto runs = runsOf(first[0]);
  ASSERT_GE(runs.size(), 3u);
  // The text is compared joined up, because the split into runs is not what matters here; only the
  // colours of the first two are fixed.
  EXPECT_EQ(joined(first[0]), "[" + getLangTxt("世 界") + "]Aster: hello there");
  EXPECT_EQ(runs[0].second, engine::Color3B::white());
  EXPECT_EQ(runs[1].second, (engine::Color3B{0, 255, 0}));
  runFor(0.55);
  EXPECT_NEAR(first[0]->getPosition().y, h + 15, 0.01);

  // The same line again (a poll that brought nothing new) changes nothing.
  bar->onGetMsg(line(7, "Aster", "hello there"));
  EXPECT_EQ(bar->lineWidgets().size(), 1u);

  bar->onGetMsg(line(8, std::nullopt, "next"));
  // During the change both widgets are on the bar, the leaving one first.
  auto both = bar->lineWidgets();
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0], first[0]);
  EXPECT_EQ(joined(both[1]), "[" + getLangTxt("世 界") + "]ID_4321: next");
  // The old line climbs 50 in about half a second, so after 0.25 seconds it is near h + 15 + 25.
  // The next 0.3 seconds take it past the end, where it is removed.
  runFor(0.25);
  EXPECT_NEAR(first[0]->getPosition().y, h + 15 + 25, 1.0);  // halfway up its 50
  runFor(0.3);
  auto left = bar->lineWidgets();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], both[1]);
  // The test's own pointer keeps the removed widget alive, so its missing parent can still be
  // read.
  EXPECT_EQ(first[0]->getParent(), nullptr);
  EXPECT_EQ(bar->msgData()->MsgIdx, 8);
}

TEST_F(ChatTicker, TheLineStandsClearOfTheButtonBesideItFromItsChannelTagOn) {
  for (const char* lang : {"cn", "en"}) {
    SCOPED_TRACE(lang);
    BuildConfig built = config();
    built.ORVANE_LANGUAGE = lang;
    // The language holds for one turn of the loop, and the bar is built inside it so that its
    // texts come out in that language.
    ScopedBuildConfig use(built);
    auto bar = mount();
    auto* button = bar->uiC()->getWidget()->seekByName(UIChatMenuController::kButtonName);
    ASSERT_NE(button, nullptr);
    bar->onGetMsg(line(7, "Aster", "hello there"));
    runFor(0.55);
    auto shown = bar->lineWidgets();
    ASSERT_EQ(shown.size(), 1u);
    auto* text = dynamic_cast<CustomListLabel*>(shown[0].get());
    ASSERT_NE(text, nullptr);
    // Button and runs are compared in world coordinates, since each run's own position is relative
    // to the line widget.
    const engine::Rect face = orv::test::worldBox(*button);
    // Without this check an empty line would pass, as the loop below would have nothing to
    // compare.
    ASSERT_FALSE(text->childs().empty());
    for (const auto& placed : text->childs()) {
      auto* piece = dynamic_cast<BaseLabel*>(placed.node.get());
      if (!piece) continue;
      // Every run, the channel tag first, starts a few points right of the
      // button's face: the line is beside the button, not on its edge.
      const engine::Rect run = orv::test::worldBox(*piece);
      EXPECT_GE(run.minX(), face.maxX() + UIChatMenuController::kLineGap - 0.01f) << piece->getString();
    }
    // The bar is closed before the next turn mounts another under the same name and overwrites
    // barUi.
    ScenesM->destroyCCSUI(barUi->getRealName());
    barUi.reset();
  }
}

TEST_F(ChatTicker, AReplayShareEmptiesTheTickerAndASystemLineShowsItsRunsInTheirColours) {
  auto bar = mount();
  bar->onGetMsg(line(1, "Aster", "hi"));
  // Type 1 marks the replay share. It puts no widget on the bar and sends the earlier line away,
  // yet it still becomes the bar's current message, as the index of 2 shows.
  bar->onGetMsg(line(2, "Aster", R"({"ChalID":5}@look)", 1));
  runFor(0.6);
  EXPECT_TRUE(bar->lineWidgets().empty());
  EXPECT_EQ(bar->msgData()->MsgIdx, 2);

  ChatChannelMsg sys;
  sys.ChnlID = kChatChannelSystem;
  sys.MsgIdx = 3;
  sys.runs = {ChatTextRun{{255, 0, 0}, "Rook", false, 99}, ChatTextRun{{255, 255, 255}, " won", false, std::nullopt}};
  bar->onGetMsg(sys);
  auto shown = bar->lineWidgets();
  ASSERT_EQ(shown.size(), 1u);
  const auto runs = runsOf(shown[0]);
  // Two runs go in and three come out: the bar puts one in front, in yellow, and the message's own
  // runs keep their colours.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].second, (engine::Color3B{255, 255, 0}));
  EXPECT_EQ(runs[1], std::make_pair(std::string("Rook"), engine::Color3B{255, 0, 0}));
  EXPECT_EQ(runs[2].first, " won");
}

TEST_F(ChatTicker, TextsAreCutAtSixtyCharacters) {
  std::string zh60, zh70, ascii61(61, 'a');
  for (int i = 0; i < 60; ++i) zh60 += "字";
  zh70 = zh60;
  for (int i = 0; i < 10; ++i) zh70 += "多";
  // The limit counts characters, not bytes: sixty of the Chinese ones take 180 bytes in UTF-8 and
  // stay whole, while a 61st character brings the dots. The four-byte emoji counts as one, so
  // after 59 letters it is the sixtieth and is kept, and the "b" behind it is cut.
  struct Case {
    std::string in, out;
  } cases[] = {
      {zh70, zh60 + "..."},
      {zh60, zh60},
      {ascii61, std::string(60, 'a') + "..."},
      {std::string(60, 'a'), std::string(60, 'a')},
      {"", ""},
      {"ab\xE4", "ab\xE4"},  // a cut-off lead byte at the end does not run past the text
      {std::string(59, 'a') + "\xF0\x9F\x98\x80" + "b", std::string(59, 'a') + "\xF0\x9F\x98\x80..."},
  };
  for (const auto& c : cases) EXPECT_EQ(UIChatMenuController::limitMsgStr(c.in), c.out) << c.in;
}

TEST_F(ChatTicker, TheMarkFollowsTheUnionMarkAndTheTapOpensTheChat) {
  auto bar = mount();
  EXPECT_EQ(bar->mark(), nullptr);  // made on first use
  // The bar hears of the change within the call, so no frame has to run before the mark is there.
  // Clearing it hides the mark but keeps the node.
  chat.setUnionChatMarker(true);
  ASSERT_NE(bar->mark(), nullptr);
  EXPECT_TRUE(bar->mark()->isVisible());
  EXPECT_EQ(bar->mark()->getPosition(), (engine::Vec2{70, 55}));
  EXPECT_FLOAT_EQ(bar->mark()->getScale(), 0.7f);
  chat.setUnionChatMarker(false);
  EXPECT_FALSE(bar->mark()->isVisible());

  std::vector<std::string> menus;
  ObjNotificationM->addEventListener(Menu::kMenuEvent, [&](EventData* d) {
    if (d) menus.push_back(d->value("name", ""));
  });
  // The press must find the button but opens nothing yet; the menu event comes with the release.
  ASSERT_TRUE(GuideM->forwardGuideTouch(UIChatMenuController::kButtonName, engine::ui::TouchEventType::Began));
  EXPECT_TRUE(menus.empty());
  GuideM->forwardGuideTouch(UIChatMenuController::kButtonName, engine::ui::TouchEventType::Ended);
  EXPECT_EQ(menus, std::vector<std::string>{"chatIcon"});
}

TEST_F(ChatTicker, ABarClosedWhileALineSlidesLeavesNothingBehind) {
  auto bar = mount();
  bar->onGetMsg(line(1, "Aster", "one"));
  // No time passes between the two lines and the closing, so the bar goes down with its slides
  // unfinished.
  bar->onGetMsg(line(2, "Aster", "two"));
  std::weak_ptr<UIChatMenuController> gone = bar;
  ScenesM->destroyCCSUI(barUi->getRealName());
  barUi.reset();
  bar.reset();
  EXPECT_TRUE(gone.expired());
  // A full second is longer than a slide, so a step still waiting on the closed bar would have
  // come due by now.
  runFor(1.0);
  chat.setUnionChatMarker(true);  // the event finds no bar
}

}  // namespace
}  // namespace orv::app::screens_test
