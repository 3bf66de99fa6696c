// The city's small widgets on a headless director: the speech bubble's
// plate around its text and its touch catcher, the marquee's passes (their
// seconds and distance, the run's colours, a replacement mid-pass, texts
// from outside, system lines by time), and the head badge following the
// player record and posting its menu names.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/events/PlayerEvents.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LuaDefine.h"
#include "support/ModelsFixture.h"
#include "app/models/Player.h"
#include "app/uitab/common/chat/ScrollFontPanel.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/head/UIHeadController.h"
#include "app/uitab/maincity/DialogBox.h"
#include "engine/ui/Button.h"
#include "support/LogCapture.h"
#include "support/WorldBox.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;
using engine::ui::TouchEventType;

class CityWidgets : public ModelsFixture {
 protected:
  CityWidgets() {
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 20}, {"VipLvl", 3}, {"MID", 2}, {"Coin", 10}});
  }
  static std::vector<BaseLabel*> labels(const ScrollFontPanel& m) {
    std::vector<BaseLabel*> out;
    if (m.row())
      for (const auto& c : m.row()->getChildren())
        if (auto* l = dynamic_cast<BaseLabel*>(c.get())) out.push_back(l);
    return out;
  }
};

// ---- speech bubble ----

TEST_F(CityWidgets, TheBubbleFitsItsPlateAroundTheTextAndHidesOnAnEmptyText) {
  auto box = DialogBox::create();
  scene->addChild(box);
  EXPECT_FALSE(box->showing());
  EXPECT_FALSE(box->plate().isVisible());
  EXPECT_FALSE(box->catcher().isTouchEnabled());
  EXPECT_FLOAT_EQ(box->getHeight(), 90);  // the figure places the bubble by it

  box->say(std::string(20, 'a'));  // one line of 200 points at size 20
  ASSERT_FLOAT_EQ(box->text().getWidth(), 200);
  const float h = box->text().getHeight();
  EXPECT_FLOAT_EQ(box->getWidth(), 230);
  EXPECT_FLOAT_EQ(box->getHeight(), h + 40);
  const float plateBottom = -box->getHeight() / 2, plateTop = box->getHeight() / 2;
  EXPECT_FLOAT_EQ(box->text().getPositionY() - plateBottom, 25);  // the tail's room
  EXPECT_FLOAT_EQ(plateTop - (box->text().getPositionY() + h), 15);
  EXPECT_FLOAT_EQ(box->text().getPositionX(), 0);
  EXPECT_TRUE(box->showing());
  EXPECT_TRUE(box->catcher().isTouchEnabled());
  EXPECT_FALSE(box->catcher().isSwallowTouches());

  // A long hint wraps at 340 points.
  box->say(std::string(60, 'a'));
  EXPECT_LE(box->text().getWidth(), 340);
  EXPECT_GT(box->text().getHeight(), h);

  box->say("");
  EXPECT_FALSE(box->showing());
  EXPECT_FALSE(box->text().isVisible());
  EXPECT_FALSE(box->catcher().isTouchEnabled());
}

TEST_F(CityWidgets, ATouchOnTheCityHidesTheBubbleAndStillReachesWhatIsUnderIt) {
  const engine::Size screen = director->getVisibleSize();
  // A building of the city under the bubble, and a menu button above it.
  auto building = engine::ui::Button::create();
  building->setContentSize({100, 100});
  building->ignoreContentAdaptWithSize(false);
  building->setContentSize({100, 100});
  building->setAnchorPoint({0, 0});
  building->setPosition(100, 100);
  int opened = 0;
  building->addTouchEventListener([&](engine::ui::Widget&, TouchEventType t) {
    if (t == TouchEventType::Ended) ++opened;
  });
  scene->addChild(building, 0);
  auto box = DialogBox::create();
  box->setPosition(screen.width - 50, screen.height - 50);  // near a corner: the catcher still covers the screen
  scene->addChild(box, 1);
  auto menu = engine::ui::Button::create();
  menu->ignoreContentAdaptWithSize(false);
  menu->setContentSize({80, 80});
  menu->setAnchorPoint({0, 0});
  menu->setPosition(400, 100);
  int menus = 0;
  menu->addTouchEventListener([&](engine::ui::Widget&, TouchEventType t) {
    if (t == TouchEventType::Ended) ++menus;
  });
  scene->addChild(menu, 2);

  box->say("Sweep the stages you have cleared");
  tap(440, 140);  // the menu button takes it first
  EXPECT_EQ(menus, 1);
  EXPECT_TRUE(box->showing());
  tap(150, 150);
  EXPECT_FALSE(box->showing());
  EXPECT_EQ(opened, 1);
  tap(150, 150);  // hidden, the catcher takes no part
  EXPECT_EQ(opened, 2);
}

// ---- marquee ----

TEST_F(CityWidgets, AMarqueePassTakesWholeSecondsOverTheStripAndTheText) {
  struct Case {
    float width;
    double seconds;
    float travel;
  };
  for (const Case& c : {Case{120, 3, 705}, Case{500, 10, 1085}, Case{30, 1, 615}, Case{0, 0, 585}, Case{101, 3, 686}}) {
    const auto p = ScrollFontPanel::passFor(c.width);
    EXPECT_DOUBLE_EQ(p.seconds, c.seconds) << c.width;
    EXPECT_FLOAT_EQ(p.travel, c.travel) << c.width;
  }

  auto m = ScrollFontPanel::create();
  scene->addChild(m);
  EXPECT_FALSE(m->isVisible());  // no line yet: no bar over the screen
  m->setLab(std::string(12, 'a'), 2);  // 120 points: 3 s a pass
  EXPECT_TRUE(m->isVisible());
  ASSERT_FLOAT_EQ(m->rowWidth(), 120);
  ASSERT_EQ(labels(*m).size(), 1u);
  EXPECT_EQ(labels(*m)[0]->getColor(), (engine::Color3B{245, 221, 46}));
  EXPECT_FLOAT_EQ(m->row()->getPositionX(), 585);  // just past the right edge
  frame(1.5);
  EXPECT_EQ(m->count(), 1);
  EXPECT_NEAR(m->row()->getPositionX(), 585 - 705 / 2.0, 0.5);
  frame(1.4);
  EXPECT_NEAR(m->row()->getPositionX(), 585 - 705 * 2.9 / 3, 0.5);
  frame(0.2);
  EXPECT_EQ(m->count(), 2);  // the second pass started from the right edge again
  EXPECT_GT(m->row()->getPositionX(), 500);
  EXPECT_TRUE(m->isVisible());  // between passes the line is still running
  runFor(3.0);
  EXPECT_FALSE(m->running());
  EXPECT_EQ(m->count(), 3);  // the check that ended the run
  EXPECT_FLOAT_EQ(m->row()->getPositionX(), 585);  // parked past the right edge
  EXPECT_FALSE(m->isVisible());  // and the strip with it

  // An empty text ends each pass at once and shows nothing.
  m->setLab(std::string(), 3);
  EXPECT_FALSE(m->isVisible());
  EXPECT_DOUBLE_EQ(m->passSeconds(), 0);
  runFor(0.2);
  EXPECT_FALSE(m->running());
  EXPECT_EQ(m->count(), 4);
  EXPECT_FALSE(m->isVisible());
  // A new line brings it back.
  m->setLab("news");
  EXPECT_TRUE(m->isVisible());
}

TEST_F(CityWidgets, RunsLieSideBySideAndANewTextReplacesTheRunningOne) {
  auto m = ScrollFontPanel::create();
  scene->addChild(m);
  m->setLab(std::vector<ChatTextRun>{{{255, 0, 0}, "AAA", false, std::nullopt}, {{0, 255, 0}, "BB", false, std::nullopt}});
  auto l = labels(*m);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0]->getColor(), (engine::Color3B{255, 0, 0}));
  EXPECT_EQ(l[1]->getColor(), (engine::Color3B{0, 255, 0}));
  EXPECT_FLOAT_EQ(l[1]->getPositionX(), l[0]->getWidth());
  EXPECT_FLOAT_EQ(m->rowWidth(), 50);
  EXPECT_EQ(m->maxCount(), 1);
  frame(0.5);
  engine::Node* first = m->row();
  m->setLab(std::string(50, 'a'), 2);
  EXPECT_NE(m->row(), first);
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_FLOAT_EQ(m->row()->getPositionX(), 585);
  frame(1.0 / 32);
  EXPECT_EQ(m->count(), 1);
  EXPECT_DOUBLE_EQ(m->passSeconds(), 10);
  EXPECT_FALSE(m->shownSendT());  // a text set directly is no accepted line
}

TEST_F(CityWidgets, ATextFromOutsideSkipsRunsThatAreNoText) {
  orv::test::LogCapture logs;
  auto m = ScrollFontPanel::create();
  scene->addChild(m);
  const Json text = Json::array({Json{{"str", "A"}, {"color", {255, 0, 0}}}, Json{{"str", 5}}, "x",
                                 Json{{"color", {1, 2, 3}}}, Json{{"str", "B"}, {"color", {0, 300, 0}}}});
  m->setLab(text);
  auto l = labels(*m);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0]->getString(), "A");
  EXPECT_EQ(l[1]->getString(), "B");
  EXPECT_EQ(l[1]->getColor(), (engine::Color3B{245, 221, 46}));
  EXPECT_TRUE(logs.contains("3 run(s) without a text skipped"));
  EXPECT_TRUE(logs.contains("unreadable colour"));

  engine::Node* shown = m->row();
  m->setLab(Json{{"str", "A"}});  // neither a string nor a list: nothing changes
  EXPECT_EQ(m->row(), shown);
  m->setLab(Json("plain"));
  ASSERT_EQ(labels(*m).size(), 1u);
  EXPECT_EQ(labels(*m)[0]->getString(), "plain");
  Json many = Json::array();
  for (int i = 0; i < 40; ++i) many.push_back(Json{{"str", "r"}});
  m->setLab(many);
  EXPECT_EQ(labels(*m).size(), ScrollFontPanel::kMaxRuns);
}

TEST_F(CityWidgets, SystemLinesRunByTheirTimeAndAnAchievementThreeTimes) {
  auto m = ScrollFontPanel::create();
  scene->addChild(m);
  m->setLab("Welcome");
  ChatChannelMsg line;
  line.ChnlID = kChatChannelSystem;
  line.SendT = 100;
  line.MsgStr = "Rook rose to rank 3";
  m->setSysMsg(line);  // a plain text without runs runs in the plain colour
  ASSERT_EQ(labels(*m).size(), 1u);
  EXPECT_EQ(labels(*m)[0]->getString(), "Rook rose to rank 3");
  EXPECT_EQ(m->maxCount(), 1);
  EXPECT_EQ(m->shownSendT(), 100);
  engine::Node* shown = m->row();
  for (int64_t t : {100, 99}) {
    line.SendT = t;
    line.MsgStr = "older";
    m->setSysMsg(line);
    EXPECT_EQ(m->row(), shown) << t;
  }
  line.SendT = 101;
  line.SysChatType = luaDefine::SC_GetAchieve;
  line.runs = {ChatTextRun{{0, 255, 0}, "Aster won an achievement", false, std::nullopt}};
  m->setSysMsg(line);
  EXPECT_EQ(m->maxCount(), 3);
  EXPECT_EQ(labels(*m)[0]->getString(), "Aster won an achievement");
  // A line without any text is accepted but runs nothing.
  line.SendT = 102;
  line.runs.clear();
  line.MsgStr.clear();
  shown = m->row();
  m->setSysMsg(line);
  EXPECT_EQ(m->shownSendT(), 102);
  EXPECT_EQ(m->row(), shown);
}

// ---- head badge ----

class HeadBadge : public CityWidgets {
 protected:
  HeadBadge() {
    // The router would open the profile; here the menu posts are only recorded.
    ObjNotificationM->removeEventListener("menu", ListenerKey(MAXPRIORITY));
    record({"menu"});
    head = std::make_shared<UIHeadController>();
    ui = ScenesM->addCCSUI(head, UIHeadController::kLayout, UIHeadController::kScreenName);
  }
  ~HeadBadge() override {
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
  }
  engine::ui::Widget* part(const char* name) const {
    return dynamic_cast<engine::ui::Widget*>(head->badge()->seekByName(name));
  }
  std::shared_ptr<UIHeadController> head;
  UIControlPtr ui;
};

TEST_F(HeadBadge, ShowsThePlayerAndFollowsOnlyTheFieldsItShows) {
  ASSERT_TRUE(ui);
  ASSERT_NE(head->badge(), nullptr);
  const engine::Size screen = director->getVisibleSize();
  EXPECT_FLOAT_EQ(head->badge()->getPositionY(), screen.height + 8);
  EXPECT_EQ(head->lvlLabel()->getString(), "20");
  EXPECT_EQ(head->vipLabel()->getString(), "3");
  EXPECT_EQ(head->nicknameLabel()->getString(), "Aster");
  EXPECT_EQ(head->portraitPath(), "res/common/texture/head/actor/2.png");

  // Other fields (and the bus's own name) change nothing.
  ObjNotificationM->postEvent(PLAYER_DATA_UPDATE, EventData{{"coin", 5}, {"addedNum", 5}, {"Lvl", 9}});
  EXPECT_EQ(head->lvlLabel()->getString(), "20");
  Player->setMid(10036);
  EXPECT_EQ(head->portraitPath(), "res/common/texture/head/actor/10036.png");
  EXPECT_EQ(head->lvlLabel()->getString(), "20");
  Player->setLvl(21);
  EXPECT_EQ(head->lvlLabel()->getString(), "21");
  Player->setVipLvl(0);
  EXPECT_EQ(head->vipLabel()->getString(), "0");
  // Unreadable values are left out; the rest applies.
  ObjNotificationM->postEvent(PLAYER_DATA_UPDATE, EventData{{"lvl", "x"}, {"nickname", "Quill"}});
  EXPECT_EQ(head->lvlLabel()->getString(), "21");
  EXPECT_EQ(head->nicknameLabel()->getString(), "Quill");
  // Without a payload all four are read again from the record.
  ObjNotificationM->postEvent(PLAYER_DATA_UPDATE);
  EXPECT_EQ(head->nicknameLabel()->getString(), "Aster");

  // The menu bars' slide leaves it in place.
  head->menuAction(false, 0.2);
  runFor(0.5);
  EXPECT_FLOAT_EQ(head->badge()->getPositionY(), screen.height + 8);
}

// A screen over the city for the tap test: its back arrow stood where the
// portrait stands.
class OverCity : public UIController {
 public:
  const char* className() const override { return "OverCity"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

TEST_F(HeadBadge, ComesBackWithAFadeThatTakesTheSecondTapOfADoubleBack) {
  ASSERT_TRUE(ui);
  files.write("res/uitab/test/over.json", R"({"version": 1, "root": {"type": "Layout", "name": "root",
                                             "anchor": [0, 0], "size": [1136, 640], "children": []}})");
  auto over = ScenesM->addCCSUI(std::make_shared<OverCity>(), "res/uitab/test/over.json", "over");
  ASSERT_TRUE(over);
  runFor(0.5);
  ScenesM->destroyCCSUI(over->getRealName());
  auto* portrait = part(UIHeadController::kHeroIcon);
  ASSERT_NE(portrait, nullptr);
  // The badge is still coming back, for the eye as for whatever waits for
  // the screen to settle.
  EXPECT_TRUE(head->returning());
  EXPECT_LT(portrait->getDisplayedOpacity(), 255);
  EXPECT_TRUE(director->scheduler().hasEndingActions());
  posted.clear();
  for (const char* name : {UIHeadController::kHeroIcon, UIHeadController::kVipBg}) {
    part(name)->simulateTouch(TouchEventType::Began);
    part(name)->simulateTouch(TouchEventType::Ended);
  }
  EXPECT_TRUE(posted.empty());
  // Once back, it answers.
  runFor(UIHeadController::kReturnSeconds + 0.1);
  EXPECT_FALSE(head->returning());
  EXPECT_EQ(portrait->getDisplayedOpacity(), 255);
  portrait->simulateTouch(TouchEventType::Began);
  portrait->simulateTouch(TouchEventType::Ended);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].payload.value("name", ""), UIHeadController::kHeroIcon);
}

TEST_F(HeadBadge, ATapAnywhereOnTheCardOpensTheProfileOnceAndItsPartsAreNoControlsOfTheirOwn) {
  // The portrait, its frame, the name plate and the level badge are drawn as
  // one card: a finger on any of them, where they lie over each other too,
  // reaches one control once.
  ASSERT_TRUE(ui);
  auto* card = part(UIHeadController::kHeroIcon);
  ASSERT_NE(card, nullptr);
  const engine::Rect cardBox = orv::test::worldBox(*card);
  for (const char* name : {UIHeadController::kPortrait, "headFrame", UIHeadController::kNicknameBg,
                           UIHeadController::kLvlBg}) {
    SCOPED_TRACE(name);
    auto* shown = part(name);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->isTouchEnabled());
    const engine::Rect box = orv::test::worldBox(*shown);
    constexpr float kEps = 0.01f;
    EXPECT_TRUE(box.minX() >= cardBox.minX() - kEps && box.maxX() <= cardBox.maxX() + kEps &&
                box.minY() >= cardBox.minY() - kEps && box.maxY() <= cardBox.maxY() + kEps)
        << "the card does not cover it";
    posted.clear();
    tapNode(*shown);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].payload.value("name", ""), UIHeadController::kHeroIcon);
  }
  // The VIP plate under it stays a door of its own.
  posted.clear();
  tapNode(*head->badge()->seekByName("vipPlate"));
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].payload.value("name", ""), UIHeadController::kVipBg);
}

TEST_F(HeadBadge, EachControlPostsItsMenuNameOnRelease) {
  ASSERT_TRUE(ui);
  for (const char* name : {UIHeadController::kHeroIcon, UIHeadController::kVipBg}) {
    SCOPED_TRACE(name);
    auto* w = part(name);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isTouchEnabled());
    posted.clear();
    w->simulateTouch(TouchEventType::Began);
    EXPECT_TRUE(posted.empty());
    w->simulateTouch(TouchEventType::Ended);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].payload.value("name", ""), name);
  }
  // The VIP plate's touch area is the plate's width and 20 points taller.
  auto* area = part(UIHeadController::kVipBg);
  auto* plate = head->badge()->seekByName("vipPlate");
  ASSERT_NE(plate, nullptr);
  EXPECT_FLOAT_EQ(area->getContentSize().width, plate->getContentSize().width);
  EXPECT_FLOAT_EQ(area->getContentSize().height, plate->getContentSize().height + 20);
  // No part hides another's figure: the level, VIP and name stand apart.
  const engine::Node* figures[] = {head->lvlLabel(), head->vipLabel(), head->nicknameLabel(),
                                   head->badge()->seekByName(UIHeadController::kLvlBg)};
  const engine::Rect vipBox = orv::test::worldBox(*plate);
  for (const engine::Node* other : figures) {
    ASSERT_NE(other, nullptr);
    if (other == head->vipLabel()) continue;
    EXPECT_LE(vipBox.intersection(orv::test::worldBox(*other)).size.height, 0.5f) << other->getName();
  }
  // Once the badge has gone, the record's changes reach nothing.
  ScenesM->destroyCCSUI(ui->getRealName());
  ui.reset();
  Player->setLvl(30);
}

}  // namespace
}  // namespace orv::app::models_test
