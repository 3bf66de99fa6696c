// The main city's own parts: the building press (one building at a time,
// the 60-unit rule), the six markers from their bus events, the main entry
// panel, and the controller's resource lists, entry order, unlocked
// buildings, resume and exit.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/common/GlobalDefine.h"
#include "app/config/BuildConfig.h"
#include "app/mail/MailFixture.h"
#include "app/guide/GuideM.h"
#include "app/props/buildopenprop.h"
#include "app/common/LangM.h"
#include "app/models/DyStatM.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/mine/MineM.h"
#include "app/models/privateShop/priShopM.h"
#include "app/models/task/TaskM.h"
#include "app/models/union/UnionM.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/maincity/CityBuildingTouch.h"
#include "app/uitab/maincity/CityMarkers.h"
#include "app/uitab/maincity/MainEnterUI.h"
#include "app/uitab/maincity/UIMainCityController.h"
#include "app/uitab/maincity/UIResMenuController.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/probe/MissingResources.h"
#include "app/uitab/maincity/partner/Actor.h"
#include "app/uitab/maincity/partner/WallController.h"
#include "app/uitab/maincity/shortcut/ShortcutUI.h"
#include "support/DrawOrder.h"
#include "support/WorldBox.h"
#include "support/InEachLanguage.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "app/uitab/maincity/shortcut/TaskMainLineUI.h"
#include "app/uitab/maincity/view/MainCityScroll.h"
#include "app/uitab/maincity/view/mainCityBuild.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "support/CampaignProgress.h"
#include "support/LogCapture.h"
#include "app/common/events/AltarEvents.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/events/MailEvents.h"
#include "app/common/events/MineEvents.h"
#include "app/common/events/ShopEvents.h"
#include "app/common/events/TalentEvents.h"
#include "app/common/events/UnionEvents.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;
using engine::ui::TouchEventType;

// ---- the building press ----

struct PressLog {
  std::vector<std::string> lines;
  CityBuildingTouch touch{CityBuildingTouch::Hooks{
      [this](const std::string& name, bool pressed) { lines.push_back((pressed ? "white " : "rest ") + name); },
      [this](const std::string& name) { lines.push_back("menu " + name); }}};
};

TEST(CityBuildingPress, AReleaseOpensTheBuildingOnlyWhenItMovedLessThanSixtyOnBothAxes) {
  struct Case {
    float dx, dy;
    bool tap;
  };
  const Case cases[] = {{0, 0, true},     {59, 0, true},    {-59, 0, true},  {60, 0, false}, {-60, 0, false},
                        {0, 59, true},    {0, -59.9f, true}, {0, 60, false}, {0, -60, false}, {59, 59, true},
                        {59, 60, false},  {300, -200, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    PressLog log;
    EXPECT_FALSE(log.touch.onTouch("arena", TouchEventType::Began, {802, 300}));
    EXPECT_FALSE(log.touch.onTouch("arena", TouchEventType::Moved, {802 + c.dx, 300 + c.dy}));
    EXPECT_EQ(log.touch.onTouch("arena", TouchEventType::Ended, {802 + c.dx, 300 + c.dy}), c.tap);
    std::vector<std::string> want = {"white arena", "rest arena"};
    if (c.tap) want.push_back("menu arena");
    EXPECT_EQ(log.lines, want);
    EXPECT_FALSE(log.touch.pressed());
  }
}

TEST(CityBuildingPress, ASecondBuildingWhileOneIsHeldEndsThatPressAndOpensNothing) {
  for (TouchEventType end : {TouchEventType::Ended, TouchEventType::Canceled}) {
    PressLog log;
    log.touch.onTouch("shop", TouchEventType::Began, {430, 360});
    // The other building's press and moves are ignored.
    EXPECT_FALSE(log.touch.onTouch("tower", TouchEventType::Began, {1094, 426}));
    log.touch.onTouch("tower", TouchEventType::Moved, {1094, 426});
    EXPECT_EQ(log.touch.pressed(), std::optional<std::string>("shop"));
    // Its release (or cancel) ends the held press; the held building rests again.
    EXPECT_FALSE(log.touch.onTouch("tower", end, {1094, 426}));
    EXPECT_FALSE(log.touch.pressed());
    EXPECT_FALSE(log.touch.onTouch("shop", TouchEventType::Ended, {430, 360}));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"white shop", "rest shop"}));
  }
}

TEST(CityBuildingPress, AReleaseOrCancelWithoutAPressDoesNothingAndACancelRests) {
  PressLog log;
  EXPECT_FALSE(log.touch.onTouch("mailbox", TouchEventType::Ended, {282, 136}));
  EXPECT_FALSE(log.touch.onTouch("mailbox", TouchEventType::Canceled, {282, 136}));
  EXPECT_TRUE(log.lines.empty());
  log.touch.onTouch("mailbox", TouchEventType::Began, {282, 136});
  log.touch.onTouch("mailbox", TouchEventType::Canceled, {282, 136});
  EXPECT_FALSE(log.touch.onTouch("mailbox", TouchEventType::Ended, {282, 136}));
  EXPECT_EQ(log.lines, (std::vector<std::string>{"white mailbox", "rest mailbox"}));
  // A press after all that is a fresh one.
  log.touch.onTouch("mailbox", TouchEventType::Began, {282, 136});
  EXPECT_TRUE(log.touch.onTouch("mailbox", TouchEventType::Ended, {282, 136}));
}

// ---- markers, panel and merchant over the models and a loopback server ----

class CityParts : public MailFixture {
 protected:
  CityParts() {
    for (const auto& placement : CityMarkers::placements()) {
      auto plate = engine::ui::ImageView::create();
      plate->setContentSize({130, 35});
      scene->addChild(plate);
      plates[placement.building] = plate;
    }
    host = engine::Node::create();
    scene->addChild(host);
    markers = std::make_unique<CityMarkers>([this](const std::string& b) -> std::shared_ptr<engine::Node> {
      auto it = plates.find(b);
      return it == plates.end() ? nullptr : it->second;
    });
  }
  std::map<std::string, std::shared_ptr<engine::Node>> plates;
  std::shared_ptr<engine::Node> host;
  std::unique_ptr<CityMarkers> markers;
};

TEST_F(CityParts, EachMarkerSitsOnItsPlateAndFollowsItsEvent) {
  test::LogCapture logs;
  markers->make(CityMarkers::kUnion);
  markers->make(CityMarkers::kMine);
  markers->listen(host.get(), "city");
  // The union and mine markers exist hidden from the start; the others come on first need.
  EXPECT_TRUE(markers->made(CityMarkers::kUnion) && markers->made(CityMarkers::kMine));
  for (auto k : {CityMarkers::kAltar, CityMarkers::kTalent, CityMarkers::kMail, CityMarkers::kCampaign})
    EXPECT_FALSE(markers->made(k)) << k;
  ObjNotificationM->postEvent(ALTAR_CAN_CALL, EventData{{"marker", false}});
  EXPECT_FALSE(markers->made(CityMarkers::kAltar));  // hiding never makes one

  struct Case {
    CityMarkers::Kind kind;
    std::string_view event;
    const char* key;
  };
  const Case flags[] = {{CityMarkers::kAltar, ALTAR_CAN_CALL, "marker"},
                        {CityMarkers::kTalent, TALENT_BAG_DONATE_LIGHT, "isLight"},
                        {CityMarkers::kCampaign, INSTANCE_RED_SHOW, "isShow"}};
  for (const Case& c : flags) {
    SCOPED_TRACE(std::string(c.event));
    ObjNotificationM->postEvent(c.event, EventData{{c.key, true}});
    ASSERT_TRUE(markers->shown(c.kind));
    ObjNotificationM->postEvent(c.event, EventData{{c.key, "yes"}});  // no boolean: nothing changes
    EXPECT_TRUE(markers->shown(c.kind));
    ObjNotificationM->postEvent(c.event, EventData{{c.key, false}});
    EXPECT_FALSE(markers->shown(c.kind));
    EXPECT_TRUE(markers->made(c.kind));
  }
  EXPECT_TRUE(logs.contains("a marker event without a readable marker is ignored"));

  // The mail marker follows the mailbox's unread count.
  ObjNotificationM->postEvent(MAIL_UNREAD_CHANGE);
  EXPECT_FALSE(markers->made(CityMarkers::kMail));
  MailM->init(Json::array({rewardEnvelope(1, 1, 1767225000, 0)}));
  ASSERT_GT(MailM->getUnreadNum(), 0);
  ObjNotificationM->postEvent(MAIL_UNREAD_CHANGE);
  EXPECT_TRUE(markers->shown(CityMarkers::kMail));

  // The union marker: a member who has not contributed today.
  ObjNotificationM->postEvent(UNION_CHECK_MARKER);
  EXPECT_FALSE(markers->shown(CityMarkers::kUnion));  // no union
  UnionM->setPerIf(Json{{"UnionID", 77}});
  EXPECT_TRUE(markers->shown(CityMarkers::kUnion));  // the model posts the check itself
  UnionM->setLastConT(TimeEventM->getTimes());
  EXPECT_FALSE(markers->shown(CityMarkers::kUnion));
  UnionM->setLastConT(TimeEventM->getTimes() - 86400);
  EXPECT_TRUE(markers->shown(CityMarkers::kUnion));

  // The mine marker follows the mine model's test.
  ObjNotificationM->postEvent(MINE_MARKER_CHECK);
  EXPECT_EQ(markers->shown(CityMarkers::kMine), mineM->isShowMineMarker());

  // Each marker: the shared picture at 0.7 and z 999, at the plate's top-right corner moved by its offset.
  for (int k = 0; k < CityMarkers::kKinds; ++k) {
    auto kind = static_cast<CityMarkers::Kind>(k);
    markers->show(kind, true);
    auto m = markers->marker(kind);
    ASSERT_TRUE(m) << k;
    const auto& placement = CityMarkers::placements()[k];
    EXPECT_EQ(m->getParent(), plates[placement.building].get());
    EXPECT_FLOAT_EQ(m->getScale(), 0.7f);
    EXPECT_EQ(m->getLocalZOrder(), 999);
    EXPECT_FLOAT_EQ(m->getPositionX(), 130 + placement.offset.x);
    EXPECT_FLOAT_EQ(m->getPositionY(), 35 + placement.offset.y);
    EXPECT_EQ(dynamic_cast<engine::ui::ImageView*>(m.get())->getTexture().name, CityMarkers::kImage);
  }
  const std::vector<std::string> buildings = {"union", "callingboard", "dixiakuangxue", "quartermaster", "mailbox",
                                              "instance"};
  for (int k = 0; k < CityMarkers::kKinds; ++k) EXPECT_EQ(CityMarkers::placements()[k].building, buildings[k]);

  // Once the markers stop listening the events change nothing.
  markers->removeListeners();
  ObjNotificationM->postEvent(INSTANCE_RED_SHOW, EventData{{"isShow", false}});
  EXPECT_TRUE(markers->shown(CityMarkers::kCampaign));
  markers.reset();
  ObjNotificationM->postEvent(INSTANCE_RED_SHOW, EventData{{"isShow", false}});
}

TEST_F(CityParts, TheMainEntryPanelMarksAnOpenSignInAndRunsItsCallbackAfterATap) {
  int calls = 0;
  auto panel = MainEnterUI::create([&] { ++calls; });
  scene->addChild(panel);
  EXPECT_TRUE(panel->markerShown());  // nothing signed today
  EXPECT_TRUE(panel->listening());
  ASSERT_NE(panel->signButton(), nullptr);
  auto at = panel->signButton()->convertToWorldSpace({10, 10});
  tap(at.x, at.y);
  EXPECT_EQ(calls, 1);
  panel->passToday();
  EXPECT_TRUE(panel->markerShown());
  panel->removeListen();
  EXPECT_FALSE(panel->listening());
  ObjNotificationM->postEvent(APP_ENTER_FOREGROUND_EVENT);
  panel->removeFromParent();
}

// ---- the controller ----

// The buildings' captions stand over the panorama, on holders that follow
// their layers: a walk over the buildings' texts takes those too, as the
// texts of buildings.
void walkCaptionHolders(UIMainCityController& c, const std::function<void(const engine::Node&, bool)>& walk) {
  auto near = c.layerPanel(MainCityScroll::kLayers);
  const engine::Node* root = near ? near->getParent() : nullptr;
  if (!root) return;
  for (const auto& k : root->getChildren()) {
    const std::string& name = k->getName();
    if (name.size() > 9 && name.compare(name.size() - 9, 9, "_captions") == 0) walk(*k, true);
  }
}

class MainCityCity : public MailFixture {
 protected:
  MainCityCity() {
    connect();
    ActivityM->init(Json::object());
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 30}, {"Exp", 10}, {"Coin", 1000}, {"Gold", 50}});
  }
  ~MainCityCity() override {
    if (city) ScenesM->destroyCCSUI(city->getRealName());
  }
  // Closes the city opened by `open`, for a test that opens it again.
  void closeCity() {
    ScenesM->destroyCCSUI(city->getRealName());
    city = nullptr;
    controller = nullptr;
  }
  UIMainCityController& open() {
    auto c = std::make_shared<UIMainCityController>();
    city = ScenesM->addCCSUI(c, Menu::kMainCityLayout, Menu::kMainCityName);
    EXPECT_TRUE(city);
    controller = c;
    return *c;
  }
  // The world boss's window open to all, so that his clock shows.
  static void openBossWindow(mainCityBuild& boss) {
    WorldBossClock clock;
    clock.window = [] { return std::optional(std::pair<int64_t, int64_t>{1000, 2800}); };
    clock.now = [] { return int64_t{1060}; };
    clock.openToAll = [] { return true; };
    boss.setWorldBossClock(clock);
    boss.setTimeInfo(3);
  }
  // The request names the server saw, in order, without the heartbeats.
  std::vector<std::string> requests() const {
    std::vector<std::string> out;
    for (const auto& f : peer.frames())
      if (auto name = MsgID::nameOf(f.msgID); name && name->find("HEARTBEAT") == std::string_view::npos)
        out.emplace_back(*name);
    return out;
  }
  static size_t indexOf(const std::vector<std::string>& list, const std::string& name) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] == name) return i;
    return list.size();
  }
  UIControlPtr city;
  std::shared_ptr<UIMainCityController> controller;
};

TEST_F(MainCityCity, ThePreloadListsHoldTheCityTexturesAndTheBossAnimationsOnlyWhileTheBossIsOpen) {
  UIMainCityController c;
  auto textures = c.getSyncTextures();
  ASSERT_EQ(textures.size(), 15u);
  EXPECT_EQ(textures.front(), "res/uitab/uiMainCity/textures/bg1-1.png");
  EXPECT_EQ(textures[8], "res/uitab/uiMainCity/textures/bg9-1.png");
  EXPECT_EQ(textures[11], "res/uitab/uiMainCity/textures/bg9-4.png");
  EXPECT_EQ(textures.back(), "res/uitab/uiMainCity/textures/wallArea.png");
  auto anims = c.getSyncAnimations();
  ASSERT_EQ(anims.size(), 12u);
  EXPECT_EQ(anims.front(), "res/common/animations/build/union.xml");
  EXPECT_EQ(anims.back(), "res/common/animations/build/tower.xml");
  EXPECT_TRUE(c.getSyncSounds().empty() && c.getSyncAtlas().empty());
  WorldBossM->setIsOpen(200);
  anims = c.getSyncAnimations();
  ASSERT_EQ(anims.size(), 19u);
  EXPECT_EQ(anims[12], "res/uitab/uiWorldBoss/animations/npc_2.xml");
  EXPECT_EQ(anims.back(), "res/uitab/uiWorldBoss/animations/shitoudiaoluo.xml");
}

TEST_F(MainCityCity, EveryArmatureTheCityPreloadsWhileTheBossIsOpenIsShippedWithItsAtlas) {
  WorldBossM->setIsOpen(200);
  std::vector<std::string> missing;
  auto previous = engine::setMissingResourceSink(
      [&missing](engine::ResourceKind, std::string_view name) { missing.emplace_back(name); });
  auto& arms = engine::ArmatureDataManager::getInstance();
  for (const auto& xml : UIMainCityController().getSyncAnimations()) {
    EXPECT_TRUE(arms.addArmatureFileInfo(xml)) << xml;
    // The engine finds an armature by the name inside its file: the file's own.
    const std::string stem = xml.substr(xml.rfind('/') + 1, xml.size() - xml.rfind('/') - 5);
    EXPECT_TRUE(arms.getArmatureData(stem)) << xml;
  }
  engine::setMissingResourceSink(std::move(previous));
  EXPECT_TRUE(missing.empty()) << missing.front();
}

TEST_F(MainCityCity, TheEntryPublishesTheCityAndSendsItsFirstRequestsInOrder) {
  auto& c = open();
  // Set during the entry itself, before the city's first update.
  EXPECT_EQ(screenGlobals().MaincityUIC.lock(), city);
  EXPECT_TRUE(screenGlobals().LoadComplete);
  EXPECT_FALSE(city->getLayer()->isSwallowTouches());
  ASSERT_NE(c.scrollFontPanel(), nullptr);
  auto* panel = c.mainEnterUI();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getParent(), city->getLayer().get());
  EXPECT_FLOAT_EQ(panel->getPositionX(), 210);
  EXPECT_FLOAT_EQ(panel->getPositionY(), screenSize().height - 137);
  ASSERT_NE(c.wall(), nullptr);
  EXPECT_EQ(c.wall()->getParent(), c.layerPanel(11).get());
  ASSERT_TRUE(c.scroll());
  EXPECT_TRUE(c.scroll()->touchLayer());

  // The blacklist, then the mailbox in the entry itself; the activity table a frame later.
  const int unionLoads = UnionM->firstRequests();
  for (int i = 0; i < 3; ++i) pump();
  auto seen = requests();
  const size_t black = indexOf(seen, "msgid_P_GET_BLACKLST_REQ"), mail = indexOf(seen, "msgid_P_OPEN_MAIL_REQ");
  ASSERT_LT(black, seen.size());
  ASSERT_LT(mail, seen.size());
  EXPECT_LT(black, mail);
  EXPECT_EQ(indexOf(seen, "msgid_P_GET_ACT_PROP_REQ"), seen.size());
  ASSERT_TRUE(until([&] {
    frame(0);
    return indexOf(requests(), "msgid_P_GET_ACT_PROP_REQ") < requests().size();
  }));
  EXPECT_LT(mail, indexOf(requests(), "msgid_P_GET_ACT_PROP_REQ"));
  // The union's first load again half a second in.
  runFor(0.4);
  EXPECT_EQ(UnionM->firstRequests(), unionLoads);
  runFor(0.15);
  EXPECT_EQ(UnionM->firstRequests(), unionLoads + 1);
}

TEST_F(MainCityCity, TheBuildingsStandInTheirLayersAndAPressAndReleaseOpensTheFeature) {
  record({"menu"});
  auto& c = open();
  ASSERT_EQ(c.buildArm().size(), 15u);
  // The four that stand in holder panels, the rest on the near layer.
  const std::pair<const char*, const char*> held[] = {{"achievement", "bg8_achievement"},
                                                      {"speinsmid", "bg7_other_special_ins"},
                                                      {"union", "bg9_union"},
                                                      {"top", "bg9_world_rank"}};
  for (auto [name, holder] : held) {
    auto b = c.building(name);
    ASSERT_TRUE(b) << name;
    EXPECT_EQ(b->getParent()->getName(), holder) << name;
  }
  EXPECT_EQ(c.building("arena")->getParent(), c.layerPanel(11).get());
  // Module flag 7 is off before the module section: the leaderboard stands hidden.
  EXPECT_FALSE(c.building("top")->isVisible());
  // The merchant's building follows his stay.
  EXPECT_FALSE(c.building("privateShop")->isVisible());
  ObjNotificationM->postEvent(PRIVATE_SHOP_SHOW, EventData{{"isOpen", true}});
  EXPECT_TRUE(c.building("privateShop")->isVisible());
  ObjNotificationM->postEvent(PRIVATE_SHOP_SHOW, EventData{{"isOpen", false}});
  EXPECT_FALSE(c.building("privateShop")->isVisible());

  // A guided tap reaches the building's handler through its guide node.
  auto target = GuideM->getGuideTarget("arena");
  ASSERT_TRUE(target);
  EXPECT_EQ(target->stencilNode, c.building("arena"));
  EXPECT_EQ(GuideM->forwardGuideTouch("arena", TouchEventType::Began), false);
  EXPECT_EQ(GuideM->forwardGuideTouch("arena", TouchEventType::Ended), true);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].payload, (Json{{"name", "arena"}}));
  // The held building is white, and takes back its grey on release.
  c.onBuildingTouch("shop", TouchEventType::Began);
  EXPECT_EQ(c.building("shop")->getColor(), (engine::Color3B{255, 255, 255}));
  c.onBuildingTouch("shop", TouchEventType::Canceled);
  EXPECT_EQ(c.building("shop")->getColor(), (engine::Color3B{200, 200, 200}));
}

TEST_F(MainCityCity, TheMarqueeRunsOnItsWholePlateClearOfTheCitysButtonsAndCaptions) {
  auto& c = open();
  c.onlineBag();  // the activity icons, as the city's first replies mount them
  ScrollFontPanel* marquee = c.scrollFontPanel();
  ASSERT_NE(marquee, nullptr);
  marquee->setLab(std::string("Thornwick has become the first one to clear the tower"));
  frame(0.5);
  ASSERT_TRUE(marquee->isVisible());
  const engine::Rect strip = orv::test::worldBox(*marquee);
  // Its plate lies under the whole strip, not as a patch in its middle.
  auto* plate = marquee->getChildByName("marquee_plate");
  ASSERT_NE(plate, nullptr);
  const engine::Rect under = orv::test::worldBox(*plate);
  EXPECT_NEAR(under.minX(), strip.minX(), 1);
  EXPECT_NEAR(under.maxX(), strip.maxX(), 1);
  // Above the row of entry buttons (the sign-in's and the invasion's), which
  // it used to run through.
  ASSERT_NE(c.mainEnterUI(), nullptr);
  EXPECT_GE(strip.minY(), orv::test::worldBox(*c.mainEnterUI()).maxY());
  // What stands still over the city (the bars, the head card, the entry
  // buttons, the activity icons and their captions) stays out of its strip;
  // the scrolled city lies under it.
  std::vector<std::string> over;
  std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
    if (!n.isVisible() || &n == marquee) return;
    for (int k = 1; k <= MainCityScroll::kLayers; ++k)
      if (&n == c.layerPanel(k).get()) return;
    const auto* text = dynamic_cast<const engine::ui::Text*>(&n);
    const auto* button = dynamic_cast<const engine::ui::Button*>(&n);
    if ((text && !text->getString().empty()) || button) {
      const engine::Rect x = strip.intersection(orv::test::worldBox(n));
      if (x.size.width > 3 && x.size.height > 3)
        over.push_back(n.getName() + " \"" + (text ? text->getString() : button->getTitleText()) + "\"");
    }
    for (const auto& k : n.getChildren()) walk(*k);
  };
  walk(*scene);
  EXPECT_TRUE(over.empty()) << ::testing::PrintToString(over);
}

TEST_F(MainCityCity, EveryBuildingsLabelCanBeReadWholeAndClearSomewhereWithinTheScroll) {
  auto& c = open();
  MainCityScroll* scroll = c.scroll();
  ASSERT_NE(scroll, nullptr);
  const engine::Size screen = engine::Director::current()->getVisibleSize();
  // The buildings' captions, on whichever layer they stand.
  std::vector<const engine::ui::Text*> labels;
  std::function<void(const engine::Node&, bool)> walk = [&](const engine::Node& n, bool inBuilding) {
    inBuilding = inBuilding || std::string_view(n.typeName()) == "mainCityBuild";
    if (auto* t = dynamic_cast<const engine::ui::Text*>(&n); t && inBuilding && !t->getString().empty())
      labels.push_back(t);
    for (const auto& k : n.getChildren()) walk(*k, inBuilding);
  };
  for (int n = 1; n <= MainCityScroll::kLayers; ++n)
    if (auto l = c.layerPanel(n)) walk(*l, false);
  walkCaptionHolders(c, walk);
  ASSERT_GE(labels.size(), 10u);
  // Every place the near layer can stand, its back layers following.
  auto shownInTree = [](const engine::Node& n) {
    for (const engine::Node* p = &n; p; p = p->getParent())
      if (!p->isVisible()) return false;
    return true;
  };
  std::set<const engine::ui::Text*> seenWhole;
  const float y = scroll->nearPosition().y;
  for (float x = scroll->minX(); x <= MainCityScroll::kRightX + 0.5f; x += 10) {
    scroll->setNearPosition({std::min(x, MainCityScroll::kRightX), y});
    scroll->syncHorizOrVertMove(true);
    // Whole on the screen, and clear of every other caption shown.
    for (const auto* t : labels) {
      if (!shownInTree(*t)) continue;
      const engine::Rect box = orv::test::worldBox(*t);
      if (box.minX() < -3 || box.maxX() > screen.width + 3) continue;
      bool clear = true;
      for (const auto* o : labels)
        if (o != t && shownInTree(*o)) {
          const engine::Rect x = box.intersection(orv::test::worldBox(*o));
          clear = clear && (x.size.width <= 3 || x.size.height <= 3);
        }
      if (clear) seenWhole.insert(t);
    }
  }
  for (const auto* t : labels) {
    if (!shownInTree(*t)) continue;
    EXPECT_TRUE(seenWhole.count(t)) << "\"" << t->getString() << "\" is always cut or crossed";
  }
}

TEST_F(MainCityCity, NoPartnerStopsWithItsNameOnABuildingsCaptionInEitherLanguage) {
  auto shownInTree = [](const engine::Node& n) {
    for (const engine::Node* p = &n; p; p = p->getParent())
      if (!p->isVisible()) return false;
    return true;
  };
  auto centre = [](const engine::Rect& r) {
    return engine::Vec2(r.minX() + r.size.width / 2, r.minY() + r.size.height / 2);
  };
  for (const char* language : {"cn", "en"}) {
    SCOPED_TRACE(language);
    BuildConfig cfg;
    cfg.ORVANE_LANGUAGE = language;
    ScopedBuildConfig scoped{cfg};
    auto& c = open();
    ObjNotificationM->postEvent(PRIVATE_SHOP_SHOW, EventData{{"isOpen", true}});  // the merchant's caption too
    WallController* wall = c.wall();
    ASSERT_NE(wall, nullptr);
    ASSERT_FALSE(wall->figures().empty());
    auto near = c.layerPanel(MainCityScroll::kLayers);
    const WallController::Figure& own = wall->figures().front();
    const engine::ui::Text* name = own.view->nameLabel();
    ASSERT_TRUE(name && !name->getString().empty());
    std::vector<const engine::Node*> captions;  // the captions' letters and their plates
    for (const auto& [id, build] : c.buildArm())
      if (build->lab && !build->lab->getString().empty() && shownInTree(*build->lab)) {
        captions.push_back(build->lab.get());
        captions.push_back(build->labBg.get());
        if (build->timeImg && shownInTree(*build->timeImg)) captions.push_back(build->timeImg.get());
      }
    auto meetsACaption = [&] {
      const engine::Rect box = orv::test::worldBox(*name);
      for (const auto* t : captions) {
        const engine::Rect x = box.intersection(orv::test::worldBox(*t));
        if (x.size.width > 3 && x.size.height > 3) return true;
      }
      return false;
    };
    // Holds the figure on a spot, walking and never moving, until it stops or the frames run out.
    auto stopsAt = [&](engine::Vec2 at) {
      own.actor->run();
      for (int i = 0; i < 3000; ++i) {
        wall->moveFigure(0, at.x, at.y);
        own.actor->vX = own.actor->vY = 0;
        wall->step();
        if (own.actor->state != ActorState::Run) return true;
      }
      return false;
    };
    int checked = 0;
    std::optional<engine::Vec2> onACaption;
    for (const auto& [id, build] : c.buildArm()) {
      const engine::ui::Text* cap = build->lab.get();
      if (!cap || build->getParent() != near.get() || !shownInTree(*cap) || cap->getString().empty()) continue;
      SCOPED_TRACE(cap->getString());
      // The spot that puts the figure's name on the middle of the caption.
      engine::Vec2 at = own.view->getPosition();
      for (int i = 0; i < 4; ++i) {
        wall->moveFigure(0, at.x, at.y);
        const engine::Vec2 from = near->convertToNodeSpace(centre(orv::test::worldBox(*name)));
        const engine::Vec2 to = near->convertToNodeSpace(centre(orv::test::worldBox(*cap)));
        at = {at.x + to.x - from.x, at.y + to.y - from.y};
      }
      wall->moveFigure(0, at.x, at.y);
      ASSERT_TRUE(meetsACaption());
      EXPECT_FALSE(stopsAt(at));
      onACaption = at;
      ++checked;
    }
    EXPECT_GE(checked, 5);
    // Nor on a caption's plate beside its letters: the plate is drawn over
    // the figure's name as much as the letters are.
    for (const auto& [id, build] : c.buildArm()) {
      const engine::ui::Text* cap = build->lab.get();
      if (!cap || !build->labBg || build->getParent() != near.get() || !shownInTree(*cap)) continue;
      const engine::Rect plate = orv::test::worldBox(*build->labBg), letters = orv::test::worldBox(*cap);
      const float room = plate.maxX() - letters.maxX();
      const engine::Size nameSize = orv::test::worldBox(*name).size;
      if (room < nameSize.width / 2 + 8) continue;  // no plate beside the letters to stand on
      SCOPED_TRACE(cap->getString() + " (its plate)");
      // The name's left end a little inside the plate's right end.
      const engine::Vec2 target{plate.maxX() - 6 + nameSize.width / 2, letters.minY() + letters.size.height / 2};
      engine::Vec2 at = own.view->getPosition();
      for (int i = 0; i < 4; ++i) {
        wall->moveFigure(0, at.x, at.y);
        const engine::Vec2 from = near->convertToNodeSpace(centre(orv::test::worldBox(*name)));
        const engine::Vec2 to = near->convertToNodeSpace(target);
        at = {at.x + to.x - from.x, at.y + to.y - from.y};
      }
      wall->moveFigure(0, at.x, at.y);
      ASSERT_TRUE(orv::test::standOnEachOther(orv::test::worldBox(*name), plate));
      EXPECT_FALSE(stopsAt(at));
      break;
    }
    // Clear of every caption the same figure does come to rest.
    std::optional<engine::Vec2> bare;
    for (float x = 0; x < 2400 && !bare; x += 40) {
      wall->moveFigure(0, x, 100);
      if (!meetsACaption()) bare = engine::Vec2(x, 100);
    }
    ASSERT_TRUE(bare);
    EXPECT_TRUE(stopsAt(*bare));
    // A caption that comes over the name of a figure at rest, or showing off
    // its skills, sends the figure on.
    ASSERT_TRUE(onACaption);
    for (ActorState still : {ActorState::Stand, ActorState::ShowAct}) {
      SCOPED_TRACE(std::string(actorStateName(still)));
      wall->moveFigure(0, bare->x, bare->y);
      own.actor->state = still;
      own.actor->restTime = 100;
      wall->step();
      ASSERT_EQ(own.actor->state, still) << "clear of the captions it stays";
      wall->moveFigure(0, onACaption->x, onACaption->y);
      own.actor->vX = own.actor->vY = 0;
      wall->step();
      EXPECT_EQ(own.actor->state, ActorState::Run);
    }
    ScenesM->destroyCCSUI(city->getRealName());
    city.reset();
    controller.reset();
    frame(0);
  }
}

TEST_F(MainCityCity, AtRestNoBuildingsCaptionStandsUnderTheTaskCornerInEitherLanguage) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    auto& c = open();
    for (int i = 0; i < 12; ++i) frame(0.1);
    auto menu = c.uiMainMenu.lock();
    auto* bars = menu ? dynamic_cast<UIMainMenuController*>(menu->getControler()) : nullptr;
    ASSERT_TRUE(bars && bars->taskButton() && bars->taskButton()->isVisible());
    const engine::Rect corner = orv::test::worldBox(*bars->taskButton());
    std::vector<std::string> under;
    std::function<void(const engine::Node&, bool)> walk = [&](const engine::Node& n, bool inBuilding) {
      if (!n.isVisible()) return;
      inBuilding = inBuilding || std::string_view(n.typeName()) == "mainCityBuild";
      if (auto* t = dynamic_cast<const engine::ui::Text*>(&n); t && inBuilding && !t->getString().empty())
        if (orv::test::boxesOverlap(orv::test::worldBox(*t), corner)) under.push_back(t->getString());
      for (const auto& k : n.getChildren()) walk(*k, inBuilding);
    };
    for (int n = 1; n <= MainCityScroll::kLayers; ++n)
      if (auto l = c.layerPanel(n)) walk(*l, false);
    walkCaptionHolders(c, walk);
    EXPECT_TRUE(under.empty()) << ::testing::PrintToString(under);
    closeCity();
  });
}

// Every caption of a building, its name and the world boss's clock, is drawn
// over the panorama wherever the player turns the city: no picture of the
// city drawn after it (a hill or a house of a layer in front, another
// building) lies on its letters, in real letters of both languages.
TEST_F(MainCityCity, NoPictureOfTheCityIsDrawnOverABuildingsCaptionWhereverTheCityTurns) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  DyStatM->init();  // the leaderboard's building shows
  orv::test::inEachLanguage([&] {
    auto& c = open();
    frame(0.1);
    ASSERT_TRUE(c.building("top") && c.building("top")->isVisible());
    MainCityScroll* scroll = c.scroll();
    ASSERT_NE(scroll, nullptr);
    if (auto boss = std::dynamic_pointer_cast<mainCityBuild>(c.building("speinsmid"))) openBossWindow(*boss);
    std::vector<const engine::ui::Text*> captions;
    std::set<const engine::Node*> plates;
    for (const BuildInfo& cfg : buildInformation()) {
      auto b = std::dynamic_pointer_cast<mainCityBuild>(c.building(cfg.name));
      if (!b) continue;
      plates.insert({b->labBg.get(), b->timeImg.get()});
      for (const engine::ui::Text* t : {b->lab.get(), b->statusLab.get(), b->timeLab.get()})
        if (t && !t->getString().empty()) captions.push_back(t);
    }
    ASSERT_GE(captions.size(), 15u);
    auto shown = [](const engine::Node& n) {
      for (const engine::Node* p = &n; p; p = p->getParent())
        if (!p->isVisible()) return false;
      return true;
    };
    auto within = [](const engine::Node& n, const engine::Node& holder) {
      for (const engine::Node* p = &n; p; p = p->getParent())
        if (p == &holder) return true;
      return false;
    };
    engine::Node* root = c.layerPanel(1) ? c.layerPanel(1)->getParent() : nullptr;
    ASSERT_NE(root, nullptr);
    auto pathOf = [](const engine::Node& n) {
      std::string out;
      for (const engine::Node* p = &n; p && p->getParent(); p = p->getParent()) out = p->getName() + "/" + out;
      return out;
    };
    std::set<std::string> covered;
    // What the city shows where it stands now; away from the resting view a
    // caption may pass behind a nearer one for a while (the sweep of the
    // captions' own crossings is the test above's).
    auto read = [&](bool atRest) {
      std::vector<const engine::Node*> order;  // the city's nodes in the order they are drawn
      orv::test::inDrawOrder(*root, order);
      for (const auto* t : captions) {
        if (!shown(*t)) continue;
        const engine::Node* plate = t->getParent();
        const engine::Rect box = orv::test::worldBox(*t);
        auto at = std::find(order.begin(), order.end(), t);
        ASSERT_NE(at, order.end());
        for (auto it = at + 1; it != order.end(); ++it) {
          const engine::Node& n = **it;
          if (!dynamic_cast<const engine::ui::ImageView*>(&n) && !dynamic_cast<const engine::Sprite*>(&n)) continue;
          if (plate && within(n, *plate)) continue;  // the plate's own marks
          if (!atRest && plates.count(&n)) continue;
          if (orv::test::standOnEachOther(box, orv::test::worldBox(n)))
            covered.insert("\"" + t->getString() + "\" under " + pathOf(n) + (atRest ? " at rest" : ""));
        }
      }
    };
    read(true);
    const float restY = scroll->nearPosition().y;
    for (float y : {restY, MainCityScroll::kTopY, MainCityScroll::kBottomY}) {
      for (float x = scroll->minX(); x <= MainCityScroll::kRightX + 0.5f; x += 40) {
        scroll->setNearPosition({std::min(x, MainCityScroll::kRightX), y});
        scroll->syncHorizOrVertMove(true);
        scroll->syncHorizOrVertMove(false);
        read(false);
      }
    }
    EXPECT_TRUE(covered.empty()) << ::testing::PrintToString(covered);
    closeCity();
  });
}

// As the city turns, the labels floating over its panorama (the buildings'
// captions, the boss's clock, a figure's name and its bubble's lines) are
// never drawn partly under the hub's bars, a caption's plate or another
// caption, in real letters of both languages: one that would be stands
// aside. At the view the city opens on every caption shows, and one that
// stood aside shows again once the city turns back.
TEST_F(MainCityCity, AsTheCityTurnsNoCaptionNameOrBubbleLineIsDrawnUnderABarOrAnotherCaption) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  DyStatM->init();  // the leaderboard's building shows
  orv::test::inEachLanguage([&](const std::string& language) {
    auto& c = open();
    for (int i = 0; i < 12; ++i) frame(0.1);  // the bars are in
    MainCityScroll* scroll = c.scroll();
    WallController* wall = c.wall();
    ASSERT_TRUE(scroll && wall && !wall->figures().empty());
    auto boss = std::dynamic_pointer_cast<mainCityBuild>(c.building("speinsmid"));
    ASSERT_TRUE(boss);
    openBossWindow(*boss);
    const WallController::Figure& own = wall->figures()[0];
    // A line long enough to wrap, as the advisor's hints do.
    own.actor->say(language == "en" ? "Every skill has its own range, so mind where your heroes stand in a fight"
                                    : "每个技能都有自己的范围，战斗时要留意英雄站在哪里，再出手");
    auto near = c.layerPanel(MainCityScroll::kLayers);
    engine::Node* root = near ? near->getParent() : nullptr;
    ASSERT_TRUE(root && city->getLayer());
    auto shown = [](const engine::Node& n) {
      for (const engine::Node* p = &n; p; p = p->getParent())
        if (!p->isVisible()) return false;
      return true;
    };
    auto within = [](const engine::Node& n, const engine::Node* holder) {
      for (const engine::Node* p = &n; p; p = p->getParent())
        if (p == holder) return true;
      return false;
    };
    auto onHolder = [](const engine::Node& n) {
      for (const engine::Node* p = &n; p; p = p->getParent()) {
        const std::string& name = p->getName();
        if (name.size() > 9 && name.compare(name.size() - 9, 9, "_captions") == 0) return true;
      }
      return false;
    };
    // Each floating line with what it is drawn on (its plate, its bubble, its figure).
    std::vector<std::pair<const engine::ui::Text*, const engine::Node*>> lines;
    std::vector<mainCityBuild*> builds;
    for (const BuildInfo& cfg : buildInformation())
      if (auto b = std::dynamic_pointer_cast<mainCityBuild>(c.building(cfg.name))) {
        builds.push_back(b.get());
        for (const engine::ui::Text* t : {b->lab.get(), b->statusLab.get(), b->timeLab.get()})
          if (t) lines.emplace_back(t, t->getParent());
      }
    for (const WallController::Figure& f : wall->figures()) {
      lines.emplace_back(f.view->nameLabel(), f.view.get());
      std::function<void(const engine::Node&)> bubbleLines = [&](const engine::Node& n) {
        if (auto* t = dynamic_cast<const engine::ui::Text*>(&n)) lines.emplace_back(t, f.view->bubbleNode());
        for (const auto& k : n.getChildren()) bubbleLines(*k);
      };
      if (f.view->bubbleNode()) bubbleLines(*f.view->bubbleNode());
    }
    auto pathOf = [](const engine::Node& n) {
      std::string out;
      for (const engine::Node* p = &n; p && p->getParent(); p = p->getParent()) out = p->getName() + "/" + out;
      return out;
    };
    std::set<std::string> under;
    size_t read = 0;
    // What the player sees where the city stands now: a line shown with a
    // picture of the bars or a caption's plate drawn after it on its letters.
    auto look = [&] {
      c.giveWay();
      std::vector<const engine::Node*> order;
      orv::test::inDrawOrder(*city->getLayer(), order);
      for (const auto& [t, own] : lines) {
        if (!shown(*t) || t->getString().empty()) continue;
        ++read;
        const engine::Rect box = orv::test::worldBox(*t);
        auto at = std::find(order.begin(), order.end(), t);
        ASSERT_NE(at, order.end());
        for (auto it = at + 1; it != order.end(); ++it) {
          const engine::Node& n = **it;
          if (!dynamic_cast<const engine::ui::ImageView*>(&n) && !dynamic_cast<const engine::Sprite*>(&n) &&
              !dynamic_cast<const engine::ui::Button*>(&n))
            continue;
          if (within(n, own) || !shown(n) || (within(n, root) && !onHolder(n))) continue;
          if (orv::test::standOnEachOther(box, orv::test::worldBox(n)))
            under.insert("\"" + t->getString() + "\" under " + pathOf(n));
        }
      }
    };
    auto away = [&] {
      std::vector<std::string> out;
      for (const mainCityBuild* b : builds)
        if (b->nameAway() || b->timeAway()) out.push_back(b->lab->getString());
      return out;
    };
    const engine::Vec2 rest = scroll->nearPosition();
    look();
    EXPECT_TRUE(away().empty()) << "at rest " << ::testing::PrintToString(away());
    std::set<std::string> stoodAside;
    const engine::Size screen = engine::Director::current()->getVisibleSize();
    for (float y : {rest.y, MainCityScroll::kTopY, MainCityScroll::kBottomY}) {
      for (float x = scroll->minX(); x <= MainCityScroll::kRightX + 0.5f; x += 40) {
        scroll->setNearPosition({std::min(x, MainCityScroll::kRightX), y});
        scroll->syncHorizOrVertMove(true);
        scroll->syncHorizOrVertMove(false);
        look();
        for (const std::string& a : away()) stoodAside.insert(a);
        // The figure with its bubble across the screen, under the bars too.
        for (float sx : {80.0f, 400.0f, 760.0f, screen.width - 80}) {
          const engine::Vec2 at = near->convertToNodeSpace({sx, 120});
          wall->moveFigure(0, at.x, at.y);
          look();
        }
      }
    }
    EXPECT_TRUE(under.empty()) << ::testing::PrintToString(under);
    EXPECT_GT(read, 1000u);
    // Captions did stand aside on the way, and all show again at rest.
    EXPECT_FALSE(stoodAside.empty());
    scroll->setNearPosition(rest);
    scroll->syncHorizOrVertMove(true);
    scroll->syncHorizOrVertMove(false);
    c.giveWay();
    EXPECT_TRUE(away().empty()) << "back at rest " << ::testing::PrintToString(away());
    closeCity();
  });
}

// The own figure's bubble is its answer to the player's tap: where it meets
// a building's caption, the caption stands aside for it while it speaks and
// comes back once it is done, so a tap never shows the player nothing.
TEST_F(MainCityCity, ABubbleSaidOverABuildingsCaptionShowsAndTheCaptionStandsAsideTillItIsDone) {
  auto& c = open();
  for (int i = 0; i < 12; ++i) frame(0.1);
  WallController* wall = c.wall();
  ASSERT_TRUE(wall && !wall->figures().empty());
  const WallController::Figure& own = wall->figures()[0];
  own.actor->say("Daily tasks give a steady flow of coins and stamina.");
  auto* bubble = own.view->bubbleNode();
  ASSERT_TRUE(bubble);
  mainCityBuild* target = nullptr;
  for (const BuildInfo& cfg : buildInformation())
    if (auto b = std::dynamic_pointer_cast<mainCityBuild>(c.building(cfg.name));
        b && b->labBg && b->labBg->isVisible() && !b->nameAway() && b->lab && !b->lab->getString().empty()) {
      target = b.get();
      break;
    }
  ASSERT_TRUE(target) << "no caption shows at rest";
  // The figure stands so that its bubble's middle is on the caption's.
  auto near = c.layerPanel(MainCityScroll::kLayers);
  ASSERT_TRUE(near);
  const engine::Vec2 figure = own.view->convertToWorldSpace({0, 0});
  const engine::Vec2 shift = orv::test::boxCentre(orv::test::worldBox(*target->labBg)) -
                             orv::test::boxCentre(orv::test::worldBox(*bubble));
  const engine::Vec2 at = near->convertToNodeSpace(figure + shift);
  wall->moveFigure(0, at.x, at.y);
  c.giveWay();
  EXPECT_TRUE(bubble->isVisible()) << "the bubble gave way to \"" << target->lab->getString() << "\"";
  EXPECT_FALSE(own.view->bubbleAway());
  EXPECT_TRUE(target->nameAway()) << "\"" << target->lab->getString() << "\" stays under the bubble";
  own.actor->say("");
  c.giveWay();
  EXPECT_FALSE(target->nameAway()) << "the caption does not come back once the figure is done";
}

// The head card in the city's corner (the portrait, the name, the level on
// its badge) is drawn over the resource bar's band, not dimmed and cut
// under it: everything of the card that the bar's box meets comes after the
// bar in the drawing.
TEST_F(MainCityCity, TheHeadCardAndItsLevelStandOverTheResourceBar) {
  open();
  for (int i = 0; i < 12; ++i) frame(0.1);
  const auto bars = ScenesM->realNamesOf(menu_bar::kResName);
  ASSERT_EQ(bars.size(), 1u);
  auto barScreen = ScenesM->screenOf(bars[0]);
  engine::Node* bar = barScreen ? barScreen->getWidget() : nullptr;
  ASSERT_NE(bar, nullptr);
  auto head = controller->headWidget.lock();
  engine::Node* card = head ? head->getWidget() : nullptr;
  ASSERT_NE(card, nullptr);
  engine::Node* level = nullptr;
  if (auto* badge = card->seekByName("HLvlBg"))
    for (const auto& k : badge->getChildren())
      if (auto* t = dynamic_cast<engine::ui::Text*>(k.get()); t && !t->getString().empty()) level = t;
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(static_cast<engine::ui::Text*>(level)->getString(), "30");
  // The layer's nodes in the order they are drawn.
  std::vector<const engine::Node*> order;
  orv::test::inDrawOrder(*city->getLayer(), order);
  auto indexOf = [&](const engine::Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
  ASSERT_LT(indexOf(bar), static_cast<long>(order.size()));
  ASSERT_LT(indexOf(level), static_cast<long>(order.size()));
  const engine::Rect barBox = orv::test::worldBox(*bar);
  ASSERT_TRUE(orv::test::standOnEachOther(orv::test::worldBox(*card->seekByName("headFrame")), barBox));
  std::vector<std::string> under;
  std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
    if (!n.isVisible()) return;
    if (n.getContentSize().width > 0 && orv::test::standOnEachOther(orv::test::worldBox(n), barBox) && indexOf(&n) < indexOf(bar))
      under.push_back(n.getName());
    for (const auto& k : n.getChildren()) walk(*k);
  };
  walk(*card);
  EXPECT_TRUE(under.empty()) << ::testing::PrintToString(under);

  // A screen opened on the city's layer afterwards (the story's battle
  // preparation) is drawn over the card, not under it.
  class OnTheCity : public UIController {
   public:
    const char* className() const override { return "OnTheCity"; }
    void onEnter() override {}
    void onExit() override {}
    void onUpdate(double) override {}
  };
  auto over = ScenesM->addCCSUI(std::make_shared<OnTheCity>(), "res/uitab/uiSignIn/uiDevSignIn.json", "onTheCity",
                                city->getLayer());
  ASSERT_TRUE(over);
  frame(0.1);
  order.clear();
  orv::test::inDrawOrder(*city->getLayer(), order);
  EXPECT_GT(indexOf(over->getWidget()), indexOf(card));
  ScenesM->destroyCCSUI(over->getRealName(), true);
}

// At the view the city opens on, the menu's round buttons (the column on
// the right, the row along the bottom) stand on no building's caption, in
// real letters of both languages.
TEST_F(MainCityCity, AtRestNoBuildingsCaptionStandsUnderAMenuButtonInEitherLanguage) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  DyStatM->init();  // the leaderboard's building shows
  orv::test::inEachLanguage([&] {
    auto& c = open();
    for (int i = 0; i < 12; ++i) frame(0.1);
    auto menu = c.uiMainMenu.lock();
    engine::Node* bars = menu ? menu->getWidget() : nullptr;
    ASSERT_NE(bars, nullptr);
    std::vector<engine::Rect> plates;
    std::function<void(const engine::Node&)> plateWalk = [&](const engine::Node& n) {
      if (!n.isVisible()) return;
      if (n.getName() == "menuButtonPlate") plates.push_back(orv::test::worldBox(n));
      for (const auto& k : n.getChildren()) plateWalk(*k);
    };
    plateWalk(*bars);
    ASSERT_GE(plates.size(), 4u);
    std::vector<std::string> under;
    for (const BuildInfo& cfg : buildInformation()) {
      auto b = std::dynamic_pointer_cast<mainCityBuild>(c.building(cfg.name));
      if (!b || !b->lab || !b->isVisible()) continue;
      const engine::Rect box = orv::test::worldBox(*b->lab);
      for (const engine::Rect& p : plates)
        if (orv::test::standOnEachOther(box, p)) under.push_back(b->lab->getString());
    }
    EXPECT_TRUE(under.empty()) << ::testing::PrintToString(under);
    closeCity();
  });
}

TEST_F(MainCityCity, AnUnlockTurnsItsLabelYellowAndTheResumeTurnsTheCityToIt) {
  auto& c = open();
  ASSERT_EQ(c.buildArm().size(), 15u);
  struct Case {
    int buildID;
    const char* name;
  };
  // "shop" stands at x 430 (left of 500), "tower" at x 1094.
  for (Case k : {Case{SHOP_OPEN, "shop"}, Case{OSTREL_OPEN, "tower"}}) {
    SCOPED_TRACE(k.name);
    ObjNotificationM->postEvent(BUILD_FUNC_OPEN, EventData{{"buildID", k.buildID}});
    EXPECT_EQ(c.openBuildID(), (std::set<int>{k.buildID}));
    auto build = c.buildArm().at(k.buildID);
    EXPECT_EQ(build->lab->getTextColor(), (engine::Color4B{255, 255, 0, 255}));
    const float x = build->getPositionX();
    c.onResume();
    EXPECT_TRUE(c.openBuildID().empty());
    const float want = x < 500 ? -x / 2 + 230 : -x / 2;
    EXPECT_FLOAT_EQ(c.layerPanel(11)->getPositionX(), want);
    EXPECT_FLOAT_EQ(c.layerPanel(11)->getPositionY(), 0);
  }
  // An id without a building is ignored; free duels tell the resource bar.
  ObjNotificationM->postEvent(BUILD_FUNC_OPEN, EventData{{"buildID", 999999}});
  ObjNotificationM->postEvent(BUILD_FUNC_OPEN, EventData{{"buildID", "x"}});
  EXPECT_TRUE(c.openBuildID().empty());
}

TEST_F(MainCityCity, ATapRightAfterTheReturnReachesTheBuildingUnderTheFinger) {
  record({"menu"});
  auto& c = open();
  auto arena = std::dynamic_pointer_cast<mainCityBuild>(c.building("arena"));
  ASSERT_TRUE(arena && arena->touchLayout);
  c.onResume();
  // Nothing after the return holds a tap back: it lands at once.
  const engine::Size size = arena->touchLayout->getContentSize();
  const engine::Vec2 at = arena->touchLayout->convertToWorldSpace({size.width / 2, size.height / 2});
  tap(at.x, at.y);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].payload, (Json{{"name", "arena"}}));
}

TEST_F(MainCityCity, TheResourceBarsFreeDuelButtonShowsFromTheDuelsLevelOrTheirUnlockAndOpensThem) {
  const int level = props::buildopenprop().openLevel(LADDER_OPEN).value_or(0);
  ASSERT_GT(level, 1);
  // The router reads the player's level as the shell tells it.
  MenuM->hooks().player = []() -> std::optional<PlayerView> { return PlayerView{Player->getLvl(), "Aster", 10}; };
  auto button = [&]() -> engine::ui::Button* {
    return dynamic_cast<engine::ui::Button*>(city->getLayer()->seekByName(UIResMenuController::kFreePKButton));
  };
  struct Case {
    int level;
    bool shown;
  };
  for (Case k : {Case{level - 1, false}, Case{level, true}}) {
    SCOPED_TRACE(k.level);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", k.level}, {"Exp", 10}, {"Coin", 1000}, {"Gold", 50}});
    open();
    runFor(0.2);
    ASSERT_NE(button(), nullptr);
    EXPECT_EQ(button()->isVisible(), k.shown);
    EXPECT_EQ(button()->getTitleText(), getLangTxt("自由PK"));
    if (!k.shown) {
      // The unlock shows it at once.
      ObjNotificationM->postEvent(BUILD_FUNC_OPEN, EventData{{"buildID", LADDER_OPEN}});
      EXPECT_TRUE(button()->isVisible());
    } else {
      const engine::Rect box = orv::test::worldBox(*button());
      tap(box.minX() + box.size.width / 2, box.minY() + box.size.height / 2);
      runFor(0.3);
      EXPECT_FALSE(ScenesM->realNamesOf("uiFreePK").empty());
    }
    ScenesM->destroyCCSUI(city->getRealName());
    city.reset();
    runFor(0.1);
  }
}

// The daily sign-in and its row of entries stand above the main line's
// plate: a finger on the plate's top edge reaches the plate, not the sign-in.
TEST_F(MainCityCity, TheSignInStandsClearAboveTheMainLinePlateInBothLanguages) {
  orv::test::setCampaign(0);
  orv::test::inEachLanguage([&] {
    open();
    runFor(0.5);
    TaskMainLineUI* plate = nullptr;
    for (const auto& n : city->getLayer()->getChildren())
      if (auto* p = dynamic_cast<TaskMainLineUI*>(n.get())) plate = p;
    auto* sign = city->getLayer()->seekByName(MainEnterUI::kSignButton);
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(sign, nullptr);
    EXPECT_FALSE(orv::test::standOnEachOther(orv::test::worldBox(*plate), orv::test::worldBox(*sign)));
    ScenesM->destroyCCSUI(city->getRealName());
    city.reset();
    runFor(0.1);
  });
}

TEST_F(MainCityCity, TheShortcutBarStandsUnderTheMainLinePlateAndItsFoldButtonTakesAFinger) {
  orv::test::setCampaign(0);
  TaskM->init(Json{{"TaskNum", 1},
                   {"TaskInfo", Json::array({{{"TLineID", 30002}, {"TIdx", 1}, {"TState", luaDefine::TASK_STATE_UNFINISH},
                                              {"TType", luaDefine::ETT_Instance}, {"TUpdateT", 0}, {"TCond", Json::object()}}})}});
  open();
  runFor(0.5);  // the bar has opened
  ShortcutUI* bar = nullptr;
  TaskMainLineUI* plate = nullptr;
  for (const auto& n : city->getLayer()->getChildren()) {
    if (auto* b = dynamic_cast<ShortcutUI*>(n.get())) bar = b;
    if (auto* p = dynamic_cast<TaskMainLineUI*>(n.get())) plate = p;
  }
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(plate, nullptr);
  ASSERT_TRUE(bar->isVisible());  // the daily task
  // The plate names the next stage; the bar does not name it again.
  EXPECT_FALSE(bar->mainLine());
  ASSERT_TRUE(bar->dailyLine());
  EXPECT_EQ(bar->rowsShown(), 1u);
  EXPECT_FLOAT_EQ(bar->getPositionX(), ShortcutUI::kCityX);
  const float plateBottom = plate->getPositionY() - plate->getContentSize().height / 2;
  EXPECT_LE(bar->getPositionY() + ShortcutUI::kPanelH, plateBottom);
  ASSERT_TRUE(bar->isOpen());
  auto* fold = bar->foldButton();
  ASSERT_TRUE(fold && fold->isVisible());
  tapNode(*fold);
  EXPECT_FALSE(bar->isOpen());
}

TEST_F(MainCityCity, TheExitStopsTheCitysListenersAndLeavesNothingBehind) {
  auto& c = open();
  ASSERT_TRUE(c.scroll());
  auto touchLayer = c.scroll()->touchLayer();
  auto* panel = c.mainEnterUI();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->listening());
  std::weak_ptr<UIMainCityController> weak = controller;
  ScenesM->destroyCCSUI(city->getRealName());
  city.reset();
  controller.reset();
  frame(0);
  EXPECT_TRUE(weak.expired());
  EXPECT_FALSE(touchLayer && touchLayer->getParent());
  // Events and timers after the exit reach nothing.
  for (auto e : {BUILD_FUNC_OPEN, INSTANCE_RED_SHOW, PRIVATE_SHOP_SHOW, UNION_CHECK_MARKER, MAIL_UNREAD_CHANGE})
    ObjNotificationM->postEvent(e, EventData{{"buildID", SHOP_OPEN}, {"isShow", true}, {"isOpen", true}});
  runFor(3);
}

TEST_F(MainCityCity, APlayerWithoutANicknameFindsTheNamingDialogAboveTheCity) {
  Player->init({{"ID", 9001}, {"Nickname", ""}, {"Lvl", 1}, {"Exp", 0}});
  peer.drop("msgid_P_GET_RD_NICKNAME_REQ");
  open();
  bool found = false;
  for (auto& child : city->getLayer()->getChildren())
    if (std::string(child->typeName()) == "playerNickname") found = child->getLocalZOrder() == 10000;
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace orv::app::models_test
