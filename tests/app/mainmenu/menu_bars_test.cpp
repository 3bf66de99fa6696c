// The menu bars on a headless director and the virtual clock: a tap in the
// city and on a feature screen, the closed bars with the toggle's dot, the
// awakening button in Chinese and English builds and the rebuild when a hero
// can awaken, the selection memory, the toggle's lock, the box check, the
// friend marker at the day's accept limit, the task effects and back to the
// city; a picture of the closed bars on a feature screen.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/FriendEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/common/events/TaskEvents.h"
#include "app/common/GameplayConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/common/MyArm.h"
#include "app/config/BuildConfig.h"
#include "app/devworld/ShotKeeper.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/DrawnInks.h"
#include "support/ModelsFixture.h"
#include "support/WorldBox.h"
#include "app/models/BagM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/friend/FriendM.h"
#include "app/uitab/mainmenu/MainMenuBtnSelName.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "app/uitab/mainmenu/menuHorizontal.h"
#include "app/uitab/mainmenu/menuVertical.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;
using engine::ui::TouchEventType;

class MenuBars : public ModelsFixture {
 protected:
  explicit MenuBars(engine::HeadlessOptions options = {}) : ModelsFixture(options), cn(language("cn")) {
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 30}, {"VipLvl", 0}, {"Coin", 10}});
    resetMainMenuBtnSelName();
    // The router would open the features; here the posts are only recorded.
    ObjNotificationM->removeEventListener("menu", ListenerKey(MAXPRIORITY));
    record({"menu", ON_BAG_BOX_STATE_CHANGE});
  }
  ~MenuBars() override {
    ScenesM->destroyAllUI();
    resetMainMenuBtnSelName();
  }
  UIMainMenuController& open(bool fromMainMenu, bool fromMainCity) {
    auto c = std::make_shared<UIMainMenuController>(fromMainMenu, fromMainCity);
    bars = c;
    ui = ScenesM->addCCSUI(c, UIMainMenuController::kLayout, UIMainMenuController::kName);
    EXPECT_TRUE(ui);
    return *c;
  }
  UIMainMenuController& city() { return open(false, true); }
  UIMainMenuController& feature(bool fromMainMenu = false) { return open(fromMainMenu, false); }
  void close() {
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
    ui.reset();
  }
  // A tap on a bar button's touch area; the handler's answer on release.
  bool tapButton(menuBar& bar, const std::string& key) {
    menuButton* b = bar.button(key);
    EXPECT_NE(b, nullptr) << key;
    if (!b) return false;
    b->touchArea()->simulateTouch(TouchEventType::Began);
    return b->touchArea()->simulateTouch(TouchEventType::Ended);
  }
  // A finger on the toggle's centre.
  void tapToggle() {
    auto* t = bars.lock()->toggle();
    tapNode(*t);
  }
  std::vector<std::string> menus() {
    std::vector<std::string> out;
    for (const auto& p : posted)
      if (p.name == "menu") out.push_back(p.payload.value("name", ""));
    return out;
  }
  std::vector<bool> boxPosts() const {
    std::vector<bool> out;
    for (const auto& p : posted)
      if (p.name == std::string(ON_BAG_BOX_STATE_CHANGE)) out.push_back(p.payload.value("markerForBox", false));
    return out;
  }
  static BuildConfig language(const char* lang) {
    BuildConfig c = config();
    c.ORVANE_LANGUAGE = lang;
    return c;
  }
  static bool dotShown(const UIMainMenuController& c) { return c.toggleDot() && c.toggleDot()->isVisible(); }
  void holdBox() {
    Json l = Json::array({{{"ID", 20001}, {"Num", 1}}});
    BagM->clear();
    BagM->init({{"Num", 1}, {"GoodsLst", l}});
  }
  // A friend whose stamina gift waits, and `accepted` gifts taken today.
  void friendWithGift(int accepted) {
    const int64_t now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
    Json base = {{"PlayerID", 77}, {"Nickname", "Wren"}, {"Lvl", 12}, {"MID", 10036}, {"VipLvl", 1}};
    Json entry = {{"OnlineFlag", FRIEND_OFFLINE_FLAG}, {"GVFlag", GIVE_VIT_FLAG}, {"FriIf", {{"LstGiveVitT", 0}}},
                  {"PlayerIf", base}};
    ASSERT_TRUE(friendM->takeFriendLst({{"GiveVitNum", 0}, {"LstGiveVitT", now}, {"GetVitNum", accepted},
                                        {"LstGetVitT", now}, {"FriNum", 1}, {"FriendLst", Json::array({entry})},
                                        {"ReqFNum", 0}, {"ReqLst", Json::array()}, {"AddFriNum", 0},
                                        {"AddFriLst", Json::array()}}));
    ASSERT_EQ(friendM->getFriSendVitCanAcpNum(), 1);
  }

  // Chinese unless a test says otherwise (the shipped configuration is English).
  ScopedBuildConfig cn;
  std::weak_ptr<UIMainMenuController> bars;
  UIControlPtr ui;
};

class MenuBarsPicture : public MenuBars {
 protected:
  MenuBarsPicture() : MenuBars(engine::HeadlessOptions{true}) {}
};

// ---- taps ----

TEST_F(MenuBars, ATapStaysOpenInTheCityAndClosesOnAFeatureScreen) {
  struct Case {
    bool inCity;
    bool openAfter;
  };
  for (Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.inCity ? "city" : "feature screen");
    posted.clear();
    auto& b = open(false, c.inCity);
    EXPECT_EQ(b.isOpen(), c.inCity);  // feature screens start closed
    if (!c.inCity) {
      runFor(0.15);  // the entry close unlocks the toggle after 0.1 s
      ASSERT_TRUE(b.toggleUnlocked());
      tapToggle();
      ASSERT_TRUE(b.isOpen());
      runFor(0.5);
    }
    EXPECT_TRUE(tapButton(*b.vertical(), "Fendohero"));
    EXPECT_EQ(menus(), std::vector<std::string>{"Fendohero"});
    EXPECT_EQ(b.isOpen(), c.openAfter);
    runFor(0.5);
    for (const auto& key : b.vertical()->row().keys)
      EXPECT_EQ(b.vertical()->button(key)->isEnabled(), c.openAfter) << key;
    close();
  }
}

TEST_F(MenuBars, ARealFingerOnABarButtonReachesItsTouchArea) {
  auto& b = city();
  runFor(0.5);
  menuButton* hero = b.vertical()->button("Fendohero");
  ASSERT_NE(hero, nullptr);
  auto* area = hero->touchArea();
  tapNode(*area);
  EXPECT_EQ(menus(), std::vector<std::string>{"Fendohero"});
  EXPECT_EQ(hero->getButton()->getName(), "Fendohero");
}

// ---- closed bars and dots ----

TEST_F(MenuBars, OnAFeatureScreenWithAMarkerTheBarsComeUpClosedWithTheToggleDot) {
  holdBox();
  auto& b = feature();
  EXPECT_FALSE(b.isOpen());
  EXPECT_TRUE(b.boxMarker());
  EXPECT_TRUE(b.vertical()->hasMarker("Fendobag"));
  EXPECT_TRUE(dotShown(b));
  // Closed at once: the buttons sit under the toggle, disabled, the strips at 0.
  for (const auto& key : b.vertical()->row().keys) {
    EXPECT_FALSE(b.vertical()->button(key)->isEnabled()) << key;
    EXPECT_EQ(b.vertical()->button(key)->getPosition(), b.vertical()->closedPlace()) << key;
  }
  EXPECT_FLOAT_EQ(b.uiWidget()->seekByName("menu_bg")->getScaleY(), 0);
  runFor(0.15);
  tapToggle();
  EXPECT_TRUE(b.isOpen());
  EXPECT_FALSE(dotShown(b));
  runFor(0.45);
  EXPECT_EQ(b.vertical()->button("Fendobag")->getPosition(), b.vertical()->openPlace(2));
  tapToggle();
  EXPECT_FALSE(b.isOpen());
  EXPECT_TRUE(dotShown(b));
}

TEST_F(MenuBars, WithoutMarkersTheToggleShowsNoDotAndTheCityShowsItsBarsOpen) {
  auto& c = city();
  EXPECT_TRUE(c.isOpen());
  EXPECT_FALSE(dotShown(c));
  EXPECT_FLOAT_EQ(c.toggle()->getRotation(), 45);
  // The vertical bar of the city: three buttons (Chinese build, nobody can awaken) stacked 90 apart.
  ASSERT_EQ(c.vertical()->row().keys.size(), 3u);
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(c.vertical()->button(c.vertical()->row().keys[i - 1])->getPosition(), engine::Vec2(48, 90.0f * i + 15));
  EXPECT_EQ(c.horizontal()->row().keys, (std::vector<std::string>{"Fendofriend", "FendreBorn"}));
  EXPECT_EQ(c.horizontal()->button("FendreBorn")->getPosition(), engine::Vec2(-180, 50));
  EXPECT_FLOAT_EQ(c.uiWidget()->seekByName("menu_1_bg")->getScaleX(), 0.55f);
  // Closing and a return to the city: open at once.
  runFor(0.5);
  c.changeMenu();
  runFor(0.5);
  EXPECT_FALSE(c.isOpen());
  EXPECT_FALSE(c.vertical()->button("Fendohero")->isEnabled());
  c.onResume();
  EXPECT_TRUE(c.isOpen());
  EXPECT_TRUE(c.vertical()->button("Fendohero")->isEnabled());
  EXPECT_FLOAT_EQ(c.uiWidget()->seekByName("menu_bg")->getScaleY(), 0.83f);
}

// ---- awakening ----

TEST_F(MenuBars, AChineseBuildShowsThreeButtonsUntilAHeroCanAwakenThenFour) {
  ScopedBuildConfig chinese(language("cn"));
  auto& b = feature();
  runFor(0.15);
  tapToggle();
  runFor(0.5);
  auto* v = b.vertical();
  EXPECT_EQ(v->row().keys, (std::vector<std::string>{"FendohandBook", "Fendobag", "Fendohero"}));
  EXPECT_NEAR(v->row().scale, 0.83, 1e-9);
  EXPECT_EQ(v->button("FendohandBook")->getPosition(), v->openPlace(1));
  EXPECT_EQ(v->button(menuVertical::kAwaken), nullptr);
  // Nothing changed: no rebuild.
  EXPECT_FALSE(v->checkIsNeedToRebulidMenuButton());
  HeroM->addHero({{"ID", 1}, {"Color", 40}, {"Star", 5}, {"Lvl", 30}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}});
  ASSERT_FALSE(HeroM->getAwakenHeroLst().empty());
  ObjNotificationM->postEvent(CHECK_AWAKEN_ENABLED);
  EXPECT_EQ(v->row().keys, (std::vector<std::string>{"FendoAwaken", "FendohandBook", "Fendobag", "Fendohero"}));
  EXPECT_NEAR(v->row().scale, 1.07, 1e-9);
  runFor(0.5);  // rebuilt, then opened as the bars are
  EXPECT_EQ(v->button("FendoAwaken")->getPosition(), v->openPlace(1));
  EXPECT_FALSE(v->button("FendoAwaken")->isGrey());
  EXPECT_TRUE(v->button("FendoAwaken")->isEnabled());
  EXPECT_FLOAT_EQ(b.uiWidget()->seekByName("menu_bg")->getScaleY(), 1.07f);
  EXPECT_TRUE(tapButton(*v, "FendoAwaken"));
  EXPECT_EQ(menus(), std::vector<std::string>{"FendoAwaken"});
}

TEST_F(MenuBars, AnEnglishBuildKeepsTheGreyAwakeningButtonAndItStillTaps) {
  ScopedBuildConfig en(language("en"));
  auto& c = city();
  auto* v = c.vertical();
  ASSERT_EQ(v->row().keys.size(), 4u);
  EXPECT_EQ(v->row().keys.front(), "FendoAwaken");
  EXPECT_NEAR(v->row().scale, 1.07, 1e-9);
  EXPECT_TRUE(v->button("FendoAwaken")->isGrey());
  EXPECT_EQ(v->button("FendohandBook")->caption()->getString(), "Codex");
  runFor(0.5);
  EXPECT_TRUE(tapButton(*v, "FendoAwaken"));
  EXPECT_EQ(menus(), std::vector<std::string>{"FendoAwaken"});
  // The rebuild is for Chinese builds; the hero event gives the colours back.
  HeroM->addHero({{"ID", 1}, {"Color", 40}, {"Star", 5}, {"Lvl", 30}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}});
  ObjNotificationM->postEvent(CHECK_AWAKEN_ENABLED);
  EXPECT_TRUE(v->button("FendoAwaken")->isGrey());
  ObjNotificationM->postEvent(HERO_UP_STAR_COLOR);
  EXPECT_FALSE(v->button("FendoAwaken")->isGrey());
}

// ---- selection memory ----

TEST_F(MenuBars, TheButtonThatLedToAScreenIsGreyAndInertThere) {
  {
    auto& b = feature();
    runFor(0.15);
    tapToggle();
    runFor(0.5);
    EXPECT_TRUE(tapButton(*b.vertical(), "Fendobag"));
    close();
  }
  ASSERT_TRUE(mainMenuBtnSelName());
  EXPECT_EQ(mainMenuBtnSelName()->getVerSelName(), std::optional<std::string>("Fendobag"));
  EXPECT_EQ(mainMenuBtnSelName()->getHorSelName(), std::nullopt);
  posted.clear();
  {
    // The bag loads its bars from the vertical bar: its own button is grey and inert.
    auto& b = feature(true);
    runFor(0.15);
    tapToggle();
    runFor(0.5);
    menuButton* bag = b.vertical()->button("Fendobag");
    EXPECT_TRUE(bag->isGrey());
    // Opened, the bar's buttons take fingers again, but not the screen's own.
    EXPECT_FALSE(bag->touchArea()->isTouchEnabled());
    EXPECT_TRUE(b.vertical()->button("Fendohero")->touchArea()->isTouchEnabled());
    EXPECT_FALSE(tapButton(*b.vertical(), "Fendobag"));
    EXPECT_TRUE(menus().empty());
    EXPECT_TRUE(b.isOpen());
    EXPECT_FALSE(b.vertical()->button("Fendohero")->isGrey());
    close();
  }
  {
    // Screens that load the bars otherwise show no grey vertical button.
    auto& b = feature(false);
    EXPECT_FALSE(b.vertical()->button("Fendobag")->isGrey());
    // A horizontal tap clears the vertical choice; later horizontal bars show it grey.
    runFor(0.15);
    tapToggle();
    runFor(0.5);
    EXPECT_TRUE(tapButton(*b.horizontal(), "FendreBorn"));
    close();
  }
  EXPECT_EQ(mainMenuBtnSelName()->getVerSelName(), std::nullopt);
  EXPECT_EQ(mainMenuBtnSelName()->getHorSelName(), std::optional<std::string>("FendreBorn"));
  {
    auto& b = feature(true);
    EXPECT_TRUE(b.horizontal()->button("FendreBorn")->isGrey());
    EXPECT_FALSE(b.vertical()->button("Fendobag")->isGrey());
    close();
  }
  // A new city makes a new memory.
  city();
  EXPECT_EQ(mainMenuBtnSelName()->getHorSelName(), std::optional<std::string>(""));
  EXPECT_FALSE(bars.lock()->horizontal()->button("FendreBorn")->isGrey());
}

TEST_F(MenuBars, BackToTheCityClosesTheOtherLayersAndClearsBothChoices) {
  auto cityHost = ScenesM->addCCSUI(std::make_shared<UIMainMenuController>(false, true), UIMainMenuController::kLayout,
                                    "uiMainCity");
  ASSERT_TRUE(cityHost);
  ScenesM->setMainCityLayer(cityHost->getLayer());
  mainMenuBtnSelName()->setVerSelName("Fendohero");
  auto& b = feature(true);
  runFor(0.15);
  tapToggle();
  runFor(0.5);
  EXPECT_EQ(b.horizontal()->row().keys.front(), UIMainMenuController::kBackToCity);
  std::weak_ptr<UIMainMenuController> gone = bars;
  EXPECT_TRUE(tapButton(*b.horizontal(), UIMainMenuController::kBackToCity));
  ui.reset();
  frame();
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(mainMenuBtnSelName()->getVerSelName(), std::nullopt);
  EXPECT_EQ(mainMenuBtnSelName()->getHorSelName(), std::nullopt);
  EXPECT_TRUE(menus().empty());
}

// ---- toggle ----

TEST_F(MenuBars, TheToggleIgnoresASecondTapWithinItsLock) {
  auto& c = city();
  runFor(0.1);
  ASSERT_TRUE(c.toggleUnlocked());
  tapToggle();
  EXPECT_FALSE(c.isOpen());
  EXPECT_FALSE(c.toggleUnlocked());
  runFor(0.25);
  tapToggle();  // 0.25 s after the first: ignored
  EXPECT_FALSE(c.isOpen());
  runFor(0.1);  // 0.35 s: unlocked
  EXPECT_TRUE(c.toggleUnlocked());
  tapToggle();
  EXPECT_TRUE(c.isOpen());
  // The sound follows the state before the tap.
  std::vector<std::string> sounds;
  for (const auto& call : static_cast<engine::RecordingAudio&>(audio.engine()).takeCalls())
    if (call.find("stone_") != std::string::npos) sounds.push_back(call.find("stone_open") != std::string::npos ? "open" : "close");
  EXPECT_EQ(sounds, (std::vector<std::string>{"open", "close"}));
}

// ---- markers ----

TEST_F(MenuBars, TheBoxCheckPostsEveryTimeChangedOrNot) {
  auto& c = city();
  EXPECT_EQ(boxPosts(), std::vector<bool>{false});
  ObjNotificationM->postEvent(BOX_MARKER_SHOW);
  ObjNotificationM->postEvent(BOX_MARKER_SHOW);
  EXPECT_EQ(boxPosts(), (std::vector<bool>{false, false, false}));
  holdBox();
  ObjNotificationM->postEvent(BOX_MARKER_SHOW);
  EXPECT_EQ(boxPosts().back(), true);
  EXPECT_TRUE(c.vertical()->hasMarker("Fendobag"));
  EXPECT_FALSE(dotShown(c));  // the bars are open
}

TEST_F(MenuBars, TheFriendMarkerCountsGiftsAtEntryAndTheLimitAfter) {
  const int limit = friendM->getAcceptLimit();
  ASSERT_GT(limit, 0);
  struct Case {
    int accepted;
    bool afterChange;
  };
  for (Case k : {Case{limit, false}, Case{limit - 1, true}}) {
    SCOPED_TRACE(k.accepted);
    friendWithGift(k.accepted);
    ASSERT_EQ(friendM->getAcceptNum(), k.accepted);
    auto& c = city();
    EXPECT_TRUE(c.friendMarker());  // at entry a waiting gift counts
    EXPECT_TRUE(c.horizontal()->hasMarker("Fendofriend"));
    ObjNotificationM->postEvent(FRIEND_MARKER_SHOW);
    EXPECT_EQ(c.friendMarker(), k.afterChange);
    EXPECT_EQ(c.horizontal()->hasMarker("Fendofriend"), k.afterChange);
    close();
  }
}

TEST_F(MenuBars, TheHeroMarkerFollowsTheNoticeAndIgnoresOtherTags) {
  auto& c = feature();
  EXPECT_FALSE(dotShown(c));
  for (auto [tag, shown] : std::vector<std::pair<Json, bool>>{{1, true}, {7, true}, {"x", true}, {0, false}}) {
    ObjNotificationM->postEvent(NOTICE_VISIBLE, EventData{{"tag", tag}});
    EXPECT_EQ(c.heroMarker(), shown) << tag;
    EXPECT_EQ(c.vertical()->hasMarker("Fendohero"), shown) << tag;
    EXPECT_EQ(dotShown(c), shown) << tag;  // closed bars
  }
}

// ---- task corner ----

TEST_F(MenuBars, TheTaskEffectsTakeWhatWasPostedBeforeTheyExisted) {
  auto& c = city();
  ASSERT_EQ(c.taskGlow(), nullptr);  // made one frame after entry
  ObjNotificationM->postEvent(TASK_EFF, EventData{{"effType", 2}, {"isShow", true}});
  frame();
  ASSERT_NE(c.taskClaim(), nullptr);
  EXPECT_TRUE(c.taskClaim()->isVisible());
  EXPECT_FALSE(c.taskGlow()->isVisible());
  auto* turner = c.taskGlow()->getParent();
  ASSERT_NE(turner, nullptr);
  runFor(1.0);
  EXPECT_FLOAT_EQ(turner->getRotation(), 0);  // the turning starts paused
  ObjNotificationM->postEvent(TASK_EFF, EventData{{"effType", 3}, {"isShow", true}});
  EXPECT_TRUE(c.taskGlow()->isVisible());
  runFor(1.0);
  EXPECT_NEAR(std::fmod(turner->getRotation(), 360.0f), 90, 3);  // 45 degrees each 0.5 s
  ObjNotificationM->postEvent(TASK_EFF, EventData{{"effType", 3}, {"isShow", false}});
  const float stopped = turner->getRotation();
  runFor(1.0);
  EXPECT_FLOAT_EQ(turner->getRotation(), stopped);
  EXPECT_TRUE(c.taskGlow()->isVisible());  // only the turning pauses
  ObjNotificationM->postEvent(TASK_EFF, EventData{{"effType", 1}, {"isShow", false}});
  EXPECT_FALSE(c.taskGlow()->isVisible());
  // The task button always posts its name.
  posted.clear();
  c.taskButton()->simulateTouch(TouchEventType::Began);
  EXPECT_TRUE(c.taskButton()->simulateTouch(TouchEventType::Ended));
  EXPECT_EQ(menus(), std::vector<std::string>{"task"});
  // A screen that takes the button away takes its caption with it.
  auto* caption = c.uiWidget()->seekByName("taskCaption");
  ASSERT_NE(caption, nullptr);
  auto shown = [](const engine::Node* n) {
    for (; n; n = n->getParent())
      if (!n->isVisible()) return false;
    return true;
  };
  EXPECT_TRUE(shown(caption));
  const engine::Vec2 middle = c.taskButton()->convertToWorldSpace(
      {c.taskButton()->getContentSize().width / 2, c.taskButton()->getContentSize().height / 2});
  EXPECT_NEAR(caption->convertToWorldSpace({0, 0}).x + caption->getContentSize().width / 2, middle.x, 1.0f);
  c.taskButton()->setEnabled(false);
  EXPECT_FALSE(shown(caption));
  c.taskButton()->setEnabled(true);
  c.setTaskEnabled(false);
  EXPECT_FALSE(c.taskButton()->isVisible());
  EXPECT_FALSE(shown(caption));
}

TEST_F(MenuBars, TheTaskCaptionsLettersStayOnTheTaskButtonInBothLanguages) {
  // Drawn with the shipped font and outline, the caption's letters keep to
  // the button's box, up and down as well as sideways: below it they stand
  // on the city's road at the screen's foot.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  for (const char* lang : {"en", "cn"}) {
    SCOPED_TRACE(lang);
    ScopedBuildConfig scoped(language(lang));
    auto& c = city();
    frame();
    auto* caption = c.uiWidget()->seekByName("taskCaption");
    ASSERT_NE(caption, nullptr);
    const auto inks = orv::test::inksUnder(orv::test::drawnInks([&] { frame(); }), *caption);
    ASSERT_EQ(inks.size(), 1u);
    const engine::Rect box = orv::test::worldBox(*c.taskButton());
    EXPECT_GE(inks[0].ink.minY(), box.minY()) << inks[0].line;
    EXPECT_LE(inks[0].ink.maxY(), box.maxY()) << inks[0].line;
    EXPECT_GE(inks[0].ink.minX(), box.minX()) << inks[0].line;
    EXPECT_LE(inks[0].ink.maxX(), box.maxX()) << inks[0].line;
    close();
  }
}

// ---- lifetime and picture ----

TEST_F(MenuBars, ClosedBarsRemoveTheirListenersAndNoCallbackOutlivesThem) {
  const size_t box = ObjNotificationM->listenerCount(BOX_MARKER_SHOW);
  const size_t hero = ObjNotificationM->listenerCount(HERO_UP_STAR_COLOR);
  auto& b = feature();
  EXPECT_EQ(ObjNotificationM->listenerCount(BOX_MARKER_SHOW), box + 1);
  EXPECT_EQ(ObjNotificationM->listenerCount(HERO_UP_STAR_COLOR), hero + 1);
  std::weak_ptr<UIMainMenuController> gone = bars;
  runFor(0.15);
  b.changeMenu();  // a pending unlock and moving buttons
  close();
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(ObjNotificationM->listenerCount(BOX_MARKER_SHOW), box);
  EXPECT_EQ(ObjNotificationM->listenerCount(HERO_UP_STAR_COLOR), hero);
  ObjNotificationM->postEvent(BOX_MARKER_SHOW);
  ObjNotificationM->postEvent(TASK_EFF, EventData{{"effType", 1}, {"isShow", true}});
  runFor(1.0);
}

TEST_F(MenuBarsPicture, TheClosedBarsOnAFeatureScreen) {
  holdBox();
  feature();
  runFor(0.5);
  ShotKeeper shots(*director, "menu-bars-shots");
  // The toggle in the lower right corner is drawn, with its red dot.
  const float right = director->getVisibleSize().width;
  EXPECT_GT(shots.keep("menu_bars_closed.png", engine::Rect(right - 120, 20, 110, 110)), 8u);
}

}  // namespace
}  // namespace orv::app::models_test
