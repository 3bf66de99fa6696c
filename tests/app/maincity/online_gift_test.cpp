// The city's icon strip and online gift over a scripted game server: the
// cells closing up from the left, the money tree hidden for good, the
// countdown's text and its end, the draw button's caption and grey face, the
// wheel's 27 moves to the ninth gift and its reward, a close mid-wheel, and
// the draw replies the popup cannot take as written (no popup, an error, an
// index off the wheel, counts out of range). And a picture of the wheel.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/ActivityEvents.h"
#include "app/common/events/MoneyTreeEvents.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/config/BuildConfig.h"
#include "app/devworld/ShotFixture.h"
#include "app/devworld/ShotKeeper.h"
#include "support/ScreenFixture.h"
#include "app/models/DyStatM.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityObjBase.h"
#include "app/models/onLineBag/OnlineBagM.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/head/UIHeadController.h"
#include "app/uitab/onLineGift/OnLineEnterUI.h"
#include "app/uitab/onLineGift/OnLineGiftUI.h"
#include "engine/render/Image.h"
#include "support/LogCapture.h"

#include "engine/backend/sdl/TtfTextService.h"
#include "support/DrawnInks.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;
constexpr int64_t kDay = 86400;

class GiftCity : public UIController {
 public:
  const char* className() const override { return "UIMainCityController"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

Json tenGifts() {
  Json list = Json::array();
  for (int i = 1; i <= 10; ++i) list.push_back({{"ID", ERK_Coin}, {"Param1", 100 * i}, {"Param2", 0}});
  return list;
}

Json coins(int64_t total) { return {{"ID", ERK_Coin}, {"CurValue", total}, {"Param2", 0}, {"Param3", 0}}; }

// The texts under test are those of the Chinese build.
BuildConfig giftChineseBuild() {
  BuildConfig c = config();
  c.ORVANE_LANGUAGE = "cn";
  return c;
}

class OnlineGift : public ScreenFixture {
 protected:
  ScopedBuildConfig chinese{giftChineseBuild()};
  OnlineGift() {
    connect();
    now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
    DyStatM->init();
    ActivityM->init(Json::object());
    city = ScenesM->addCCSUI(std::make_shared<GiftCity>(), UIHeadController::kLayout, "uiMainCity");
    ActivityM->addNetWorkListener(city.get());
  }
  ~OnlineGift() override {
    if (strip) {
      strip->removeListen();
      strip->doClear();
    }
    if (city) ScenesM->destroyCCSUI(city->getRealName());
  }
  Json bag(int64_t online, int drawNum = 0) const {
    return {{"DrawNum", drawNum},   {"LstDrawT", now},        {"LstLoginT", now},
            {"OnLineT", online},    {"EncLst", {{"EncInfo", tenGifts()}}}};
  }
  // Mounts the strip; the server answers its state request with `olBag`.
  void mount(const Json& olBag) {
    peer.answer("msgid_P_GET_OLBAG_DATA_REQ", "msgid_P_GET_OLBAG_DATA_ACK",
                Json{{"ErrCode", 0}, {"OLBagIf", olBag}}.dump());
    strip = OnLineEnterUI::mountOn(*city->getLayer(), city, director->getVisibleSize());
    ASSERT_TRUE(until([&] { return strip->counting() || strip->timeLabel()->isVisible(); }));
  }
  OnLineGiftUI& openGift() {
    strip->openGift();
    EXPECT_TRUE(strip->gift());
    return *strip->gift();
  }
  void answerDraw(const Json& body) {
    peer.answer("msgid_P_DRAW_OLBAG_REQ", "msgid_P_DRAW_OLBAG_ACK", body.dump());
  }
  // Gives the activity manager a table of these rows.
  void activities(const Json& rows) {
    peer.answer("msgid_P_GET_ACT_PROP_REQ", "msgid_P_GET_ACT_PROP_ACK",
                Json{{"ErrCode", 0}, {"SerVerNum", ++version}, {"ActLst", rows}}.dump());
    ASSERT_TRUE(ActivityM->doGetActPropFromSer(ActivityModel::kFetchFromMenu));
    const int before = ActivityM->markerUpdates();
    ASSERT_TRUE(until([&] { return ActivityM->markerUpdates() > before; }));
  }
  Json act(int64_t id, int64_t type) const {
    return {{"ActID", id},          {"Idx", 1},           {"ShowOrder", 1},     {"ActKind", 0},
            {"ActDays", 7},         {"ActType", type},    {"DailyFlag", 1},     {"StartTime", now - kDay},
            {"EndTime", now + kDay}, {"ActTitle", "A"},   {"EncIf", {{"EncInfo", Json::array()}}}};
  }
  // Runs the wheel's ticks one by one until it stops (at most `limit` seconds).
  void spin(OnLineGiftUI& g, double limit = 30) {
    for (double t = 0; g.wheelRunning() && t < limit; t += 0.01) frame(0.01);
  }
  int64_t coin() const { return Player->getCoin(); }

  UIControlPtr city;
  std::shared_ptr<OnLineEnterUI> strip;
  int64_t now = 0;
  int version = 0;
};

TEST_F(OnlineGift, TheCellsCloseUpFromTheLeftAndTheMoneyTreeStaysHiddenOnceItsTimeIsOut) {
  ASSERT_NO_FATAL_FAILURE(mount(bag(0)));
  EXPECT_FALSE(strip->cell(OnLineEnterUI::First)->isVisible());
  EXPECT_FALSE(strip->cell(OnLineEnterUI::Recharge)->isVisible());
  EXPECT_FALSE(strip->cell(OnLineEnterUI::Tree));

  // Only the recharge gift: it stands on the first place.
  ASSERT_NO_FATAL_FAILURE(activities(Json::array({act(7, 4)})));
  EXPECT_TRUE(strip->cell(OnLineEnterUI::Recharge)->isVisible());
  EXPECT_FLOAT_EQ(strip->cell(OnLineEnterUI::Recharge)->getPositionX(), 5);

  // All three: 5, 100 and 190.
  ASSERT_NO_FATAL_FAILURE(activities(Json::array({act(6, luaDefine::ACT_First_Recharge), act(7, 4), act(8, 61)})));
  ASSERT_TRUE(strip->cell(OnLineEnterUI::Tree));
  EXPECT_TRUE(strip->cell(OnLineEnterUI::First)->isVisible());
  EXPECT_FLOAT_EQ(strip->cell(OnLineEnterUI::First)->getPositionX(), 5);
  EXPECT_FLOAT_EQ(strip->cell(OnLineEnterUI::Recharge)->getPositionX(), 100);
  EXPECT_FLOAT_EQ(strip->cell(OnLineEnterUI::Tree)->getPositionX(), 190);
  EXPECT_TRUE(strip->cell(OnLineEnterUI::Tree)->isVisible());
  // Each cell's plate stands centred in it, its picture a little above the middle.
  for (OnLineEnterUI::Cell c : {OnLineEnterUI::First, OnLineEnterUI::Recharge, OnLineEnterUI::Tree}) {
    SCOPED_TRACE(c);
    engine::ui::Layout& cell = *strip->cell(c);
    const engine::Vec2 middle = orv::test::boxCentre(orv::test::worldBox(cell));
    ASSERT_FALSE(cell.getChildren().empty());
    const engine::Vec2 plate = orv::test::boxCentre(orv::test::worldBox(*cell.getChildren().front()));
    EXPECT_NEAR(plate.x, middle.x, 0.5f);
    EXPECT_NEAR(plate.y, middle.y, 0.5f);
    engine::Node* icon = cell.getChildByName("icon");
    ASSERT_NE(icon, nullptr);
    const engine::Vec2 picture = orv::test::boxCentre(orv::test::worldBox(*icon));
    EXPECT_NEAR(picture.x, middle.x, 0.5f);
    EXPECT_NEAR(picture.y, middle.y + 5, 0.5f);
  }

  ObjNotificationM->postEvent(MTREE_TIME_OUT);
  EXPECT_FALSE(strip->cell(OnLineEnterUI::Tree)->isVisible());
  ObjNotificationM->postEvent(ACTIVITY_MARKER_UPDATE);
  EXPECT_FALSE(strip->cell(OnLineEnterUI::Tree)->isVisible());
  EXPECT_FLOAT_EQ(strip->cell(OnLineEnterUI::Tree)->getPositionX(), 190);  // still given its place

  // Without the recharge gift the tree's (hidden) cell moves up behind the first one.
  ASSERT_NO_FATAL_FAILURE(activities(Json::array({act(6, luaDefine::ACT_First_Recharge), act(8, 61)})));
  EXPECT_FALSE(strip->cell(OnLineEnterUI::Recharge)->isVisible());
  EXPECT_FLOAT_EQ(strip->cell(OnLineEnterUI::Tree)->getPositionX(), 100);
  EXPECT_FALSE(strip->cell(OnLineEnterUI::Tree)->isVisible());
}

TEST_F(OnlineGift, TheCountdownShowsMinutesAndSecondsAndGivesWayToTheDrawsLeftOnceEveryDrawIsEarned) {
  // 255 s online: the second draw comes at 300 s.
  ASSERT_NO_FATAL_FAILURE(mount(bag(255)));
  EXPECT_EQ(bodies("msgid_P_GET_OLBAG_DATA_REQ"), (std::vector<Json>{{{"Ext", 0}}}));
  EXPECT_TRUE(strip->timeLabel()->isVisible());
  EXPECT_TRUE(strip->timeBg()->isVisible());
  EXPECT_EQ(strip->timeLabel()->getString(), "00: 45");
  runFor(1.0);
  EXPECT_EQ(strip->timeLabel()->getString(), "00: 44");
  EXPECT_TRUE(strip->counting());

  // A tap on the countdown opens the popup, which follows it.
  strip->timeBg()->simulateTouch(engine::ui::TouchEventType::Began);
  strip->timeBg()->simulateTouch(engine::ui::TouchEventType::Ended);
  ASSERT_TRUE(strip->gift());
  EXPECT_EQ(strip->gift()->infoLine()->getString(), "00: 44后可获得1次机会。");
  runFor(1.0);
  EXPECT_EQ(strip->gift()->infoLine()->getString(), "00: 43后可获得1次机会。");

  // Every draw of the day earned (five), two used: the timer stops and the
  // countdown's place shows the three left, still opening the popup.
  peer.answer("msgid_P_GET_OLBAG_DATA_REQ", "msgid_P_GET_OLBAG_DATA_ACK",
              Json{{"ErrCode", 0}, {"OLBagIf", bag(3600, 2)}}.dump());
  strip->sendMes();
  ASSERT_TRUE(until([&] { return !strip->counting(); }));
  EXPECT_EQ(strip->gift()->infoLine()->getString(), getLangTxt("今日已经获得所有抽奖机会"));
  EXPECT_TRUE(strip->timeLabel()->isVisible());
  EXPECT_TRUE(strip->timeBg()->isVisible());
  EXPECT_EQ(strip->timeLabel()->getString(), "抽奖 x3");
  strip->gift()->doExit();
  ASSERT_FALSE(strip->gift());
  strip->timeBg()->simulateTouch(engine::ui::TouchEventType::Began);
  strip->timeBg()->simulateTouch(engine::ui::TouchEventType::Ended);
  EXPECT_TRUE(strip->gift());
  OnlineBagM->setDrawNum(4);
  EXPECT_EQ(strip->timeLabel()->getString(), "抽奖 x1");
  // The last draw used: the place goes, and no second passes bring it back.
  OnlineBagM->setDrawNum(5);
  EXPECT_FALSE(strip->timeLabel()->isVisible());
  EXPECT_FALSE(strip->timeBg()->isVisible());
  runFor(2.0);
  EXPECT_FALSE(strip->timeBg()->isVisible());
}

TEST_F(OnlineGift, TheCountdownStandsClearOfTheRechargeGiftAndTheCityInBothLanguages) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    ASSERT_NO_FATAL_FAILURE(mount(bag(255)));
    ASSERT_TRUE(strip->timeBg()->isVisible());
    const engine::Rect bar = orv::test::worldBox(*strip->timeBg());
    auto* cell = strip->cell(OnLineEnterUI::Recharge);
    ASSERT_NE(cell, nullptr);
    int captions = 0;
    for (const auto& child : cell->getChildren())
      if (auto* t = dynamic_cast<engine::ui::Text*>(child.get()); t && t->isVisible() && !t->getString().empty()) {
        ++captions;
        EXPECT_FALSE(orv::test::boxesOverlap(orv::test::worldBox(*t), bar)) << t->getString();
      }
    EXPECT_GE(captions, 1);
    // The plate is a touch target of its own: clear of the gift's cell, and
    // so of whichever cell takes that place; above the strip, so clear of the
    // city's buildings under it, and below the resource bar's 60 points
    // along the screen's top.
    const engine::Rect box = orv::test::worldBox(*cell);
    EXPECT_FALSE(orv::test::boxesOverlap(box, bar));
    EXPECT_GE(bar.minY(), box.maxY());
    EXPECT_LE(bar.maxY(), director->getVisibleSize().height - 60);
    // And on the gift's middle, where its time belongs.
    EXPECT_NEAR(orv::test::boxCentre(bar).x, orv::test::boxCentre(orv::test::worldBox(*cell)).x, 1);
    strip->removeListen();
    strip->doClear();
    strip->removeFromParent();
    strip = nullptr;
  });
}

TEST_F(OnlineGift, ACellsTwoCaptionLinesStandApartLetterFromLetter) {
  // The English strip names two cells on two lines; with the shipped font
  // and its outline each line's letters, descenders too, keep off the other's.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  app::BuildConfig english = config();
  english.ORVANE_LANGUAGE = "en";
  ScopedBuildConfig scoped(english);
  ASSERT_NO_FATAL_FAILURE(mount(bag(255)));
  ASSERT_NO_FATAL_FAILURE(activities(Json::array({act(6, luaDefine::ACT_First_Recharge), act(7, 4)})));
  const auto inks = orv::test::drawnInks([&] { frame(); });
  auto inkOf = [&](const std::string& line) {
    const auto ink = orv::test::inkOfLine(inks, line);
    EXPECT_TRUE(ink) << "\"" << line << "\" is not drawn";
    return ink.value_or(engine::Rect{});
  };
  const std::pair<const char*, const char*> cells[] = {{"First", "Recharge"}, {"Top-up", "Gift"}};
  for (const auto& [top, low] : cells) {
    SCOPED_TRACE(top);
    EXPECT_GE(inkOf(top).minY() + 1, inkOf(low).maxY()) << "the second line's letters run into the first's";
  }
}

TEST_F(OnlineGift, EveryCaptionsLettersStayOnItsCell) {
  // A cell's caption is read as its own: its letters, outline and
  // descenders too, keep to the cell's square, not below it on the city.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    ASSERT_NO_FATAL_FAILURE(mount(bag(255)));
    ASSERT_NO_FATAL_FAILURE(activities(Json::array({act(6, luaDefine::ACT_First_Recharge), act(7, 4)})));
    const auto inks = orv::test::drawnInks([&] { frame(); });
    int lines = 0;
    for (auto c : {OnLineEnterUI::First, OnLineEnterUI::Recharge}) {
      auto* cell = strip->cell(c);
      ASSERT_NE(cell, nullptr);
      const engine::Rect box = orv::test::worldBox(*cell);
      for (const auto& d : orv::test::inksUnder(inks, *cell)) {
        SCOPED_TRACE(d.line);
        ++lines;
        EXPECT_GE(d.ink.minY(), box.minY());
        EXPECT_LE(d.ink.maxY(), box.maxY());
      }
    }
    EXPECT_GE(lines, 2);
    strip->removeListen();
    strip->doClear();
    strip->removeFromParent();
    strip = nullptr;
  });
}

TEST_F(OnlineGift, TheDrawButtonCountsTheDrawsLeftAndTurnsGreyAtNone) {
  ASSERT_NO_FATAL_FAILURE(mount(bag(400)));  // two draws earned, none used
  auto& g = openGift();
  EXPECT_EQ(g.buttonCaption()->getString(), "抽奖(2次)");
  EXPECT_FALSE(g.buttonGrey());

  OnlineBagM->setDrawNum(2);  // posts the change the popup listens to
  EXPECT_EQ(g.buttonCaption()->getString(), "抽奖(0次)");
  EXPECT_TRUE(g.buttonGrey());
  EXPECT_TRUE(g.drawButton()->isTouchEnabled());  // grey, yet a tap still answers
  orv::test::LogCapture logs;
  g.onLottery();
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_TRUE(peer.framesNamed("msgid_P_DRAW_OLBAG_REQ").empty());
  EXPECT_TRUE(logs.contains("toast: " + getLangTxt("当前不能抽奖")));
}

TEST_F(OnlineGift, TheNinthGiftTakesTwentySevenMovesAndItsRewardComesWithTheSoundAfterTheRest) {
  ASSERT_NO_FATAL_FAILURE(mount(bag(400)));
  auto& g = openGift();
  sounds();
  answerDraw({{"ErrCode", 0}, {"DrawIdx", 9}, {"DrawNum", 1}, {"EncIf", coins(1900)}});
  g.onLottery();
  EXPECT_FALSE(g.buttonTakesTouches());
  ASSERT_TRUE(until([&] { return g.wheelRunning(); }));
  EXPECT_EQ(bodies("msgid_P_DRAW_OLBAG_REQ"), (std::vector<Json>{{{"Ext", 0}}}));
  EXPECT_EQ(g.buttonCaption()->getString(), "抽奖(1次)");
  EXPECT_EQ(coin(), 1000);  // nothing before the wheel stops

  int lastMoves = 0;
  double lastMoveAt = 0, t = 0, rest = 0;
  while (g.wheelRunning() && t < 30) {
    frame(0.01);
    t += 0.01;
    if (g.moves() != lastMoves) {
      rest = t - lastMoveAt;
      lastMoveAt = t;
      lastMoves = g.moves();
    }
  }
  EXPECT_EQ(g.moves(), 27);  // two full rounds and seven more
  EXPECT_EQ(g.highlightAt(), 7);
  EXPECT_NEAR(rest, 0.4, 0.011);  // the last step rests longest
  // Second icon from the right of the bottom row, the ninth of the list.
  const auto& icon = *g.icons().at(8);
  EXPECT_FLOAT_EQ(g.highlight()->getPositionX(), icon.getPositionX() + 36.9f);
  EXPECT_FLOAT_EQ(g.highlight()->getPositionY(), icon.getPositionY() + 36.9f);
  EXPECT_LT(icon.getPositionX(), g.icons().at(9)->getPositionX());
  EXPECT_GT(icon.getPositionX(), g.icons().at(7)->getPositionX());
  EXPECT_LT(icon.getPositionY(), g.icons().at(0)->getPositionY());
  EXPECT_NEAR(t - lastMoveAt, 1.0, 0.02);  // the rest on the won gift
  EXPECT_EQ(coin(), 1900);
  EXPECT_TRUE(g.buttonTakesTouches());
  const auto played = sounds();
  EXPECT_NE(std::find(played.begin(), played.end(), OnLineGiftUI::kRewardSound), played.end());
}

TEST_F(OnlineGift, AClosedPopupAppliesThePendingRewardAtOnceWithoutTheSound) {
  ASSERT_NO_FATAL_FAILURE(mount(bag(400)));
  auto& g = openGift();
  answerDraw({{"ErrCode", 0}, {"DrawIdx", 3}, {"DrawNum", 1}, {"EncIf", coins(1300)}});
  g.onLottery();
  ASSERT_TRUE(until([&] { return g.wheelRunning(); }));
  runFor(0.3);
  sounds();
  g.doExit();
  EXPECT_EQ(coin(), 1300);
  EXPECT_FALSE(strip->gift());
  const auto played = sounds();
  EXPECT_EQ(std::find(played.begin(), played.end(), OnLineGiftUI::kRewardSound), played.end());
  runFor(2.0);
  EXPECT_EQ(coin(), 1300);
}

TEST_F(OnlineGift, DrawRepliesTheWheelCannotRunStillHandOutTheirRewardAndAnErrorSwitchesTheButtonBackOn) {
  ASSERT_NO_FATAL_FAILURE(mount(bag(400)));
  // No popup open: the gift still reaches the player.
  peer.push("msgid_P_DRAW_OLBAG_ACK", Json{{"ErrCode", 0}, {"DrawIdx", 2}, {"DrawNum", 1}, {"EncIf", coins(1200)}}.dump());
  ASSERT_TRUE(until([&] { return coin() == 1200; }));
  EXPECT_EQ(OnlineBagM->getDrawNum(), 1);

  auto& g = openGift();
  struct Case {
    const char* name;
    Json drawIdx;
    int64_t coins;
  };
  const Case cases[] = {{"index 0", 0, 1400}, {"index 11", 11, 1500}, {"no index", nullptr, 1600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json body{{"ErrCode", 0}, {"DrawNum", 1}, {"EncIf", coins(c.coins)}};
    if (!c.drawIdx.is_null()) body["DrawIdx"] = c.drawIdx;
    peer.push("msgid_P_DRAW_OLBAG_ACK", body.dump());
    ASSERT_TRUE(until([&] { return coin() == c.coins; }));
    EXPECT_FALSE(g.wheelRunning());
    EXPECT_TRUE(g.buttonTakesTouches());
  }

  // A used count out of range reads as 0.
  peer.push("msgid_P_DRAW_OLBAG_ACK", Json{{"ErrCode", 0}, {"DrawIdx", 1}, {"DrawNum", 99}, {"EncIf", coins(1700)}}.dump());
  ASSERT_TRUE(until([&] { return g.wheelRunning(); }));
  EXPECT_EQ(OnlineBagM->getDrawNum(), 0);
  spin(g);
  EXPECT_EQ(coin(), 1700);

  // An error: the prompt, and the button takes touches again.
  answerDraw({{"ErrCode", 17}});
  g.onLottery();
  EXPECT_FALSE(g.buttonTakesTouches());
  ASSERT_TRUE(until([&] { return !prompts.empty(); }));
  EXPECT_EQ(prompts, (std::vector<int>{17}));
  EXPECT_TRUE(g.buttonTakesTouches());
  EXPECT_EQ(coin(), 1700);
}

// ---- the wheel's picture ----

class OnlineGiftShot : public test::ShotFixture {
 protected:
  OnlineGiftShot() {
    TimeEventM->syncSevTime(1767225600);
    Player->init(Json{{"ID", 20002}, {"Nickname", "Birch"}, {"Lvl", 30}, {"Coin", 10}});
  }
};

TEST_F(OnlineGiftShot, TheWheelHighlightsAGiftOnTheRing) {
  const int64_t now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
  OnlineBagM->init(Json{{"DrawNum", 0}, {"LstDrawT", now}, {"LstLoginT", now}, {"OnLineT", 400},
                        {"EncLst", {{"EncInfo", tenGifts()}}}});
  OnlineBagM->getNextDrawlastTimesObj();
  files.write("res/uitab/test/owner.json", R"({"version": 1, "root": {"type": "Layout", "name": "root",
      "anchor": [0, 0], "size": [1136, 640], "backgroundColor": [90, 120, 90], "children": []}})");
  auto owner = ScenesM->addCCSUI(std::make_shared<GiftCity>(), "res/uitab/test/owner.json", "owner");
  ASSERT_TRUE(owner);
  auto popup = OnLineGiftUI::create(owner, nullptr);
  owner->getLayer()->addChild(popup, 20);
  popup->timeUpdate(OnlineBagM->getNextDrawlastTimesObj());
  popup->lottery(9, coins(1000));
  for (int i = 0; i < 60; ++i) frame(0.01);
  ASSERT_TRUE(popup->wheelRunning());
  frame();
  auto shot = director->readLastFrame();
  ASSERT_TRUE(shot);
  ShotKeeper(*director, "online-gift-shots").keep("online_gift_wheel.png", {0, 0, 1136, 640});
  // The screen behind is darkened at the margin; the highlight shows.
  const auto margin = shot->pixel(10, 10).value_or(engine::Color4B{255, 255, 255, 255});
  EXPECT_LT(margin.g, 100);
  EXPECT_TRUE(popup->highlight()->isVisible());
  EXPECT_EQ(popup->icons().size(), 10u);
  popup->doExit();
  ScenesM->destroyCCSUI(owner->getRealName());
}

}  // namespace
}  // namespace orv::app::models_test
