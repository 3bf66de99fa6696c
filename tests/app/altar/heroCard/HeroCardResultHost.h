/*
 * Brings up a screen on which tests can play the end of a card-flip game. The constructor sets the
 * player, the clock base, the connection and the widget tree; a test then calls activity(), game()
 * and panels() in that order. activity() fetches the table through the scripted peer, game()
 * writes a record into the object that fetch made, and panels() builds both panels on the host
 * screen for the same activity id. Tests then tap widgets, run frames and read the model, the
 * panels and the peer's recorded requests.
 */
#pragma once
// The card-flip screen's hero and result panels over the screen fixture
// (models, a scripted loopback game server, sounds): the activity table with one
// card-flip activity of a chosen hero, its game record, a host screen and
// the layout's hero panel ("Panel_Hero" with its bar, list and rule button).
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/NetworkM.h"
#include "app/ScreenLayer.h"
#include "app/TimeEventM.h"
#include "app/UIControl.h"
#include "app/config/BuildConfig.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityHeroCard.h"
#include "app/models/activity/ActivityM.h"
#include "app/uitab/altar/heroCard/cardHeroInfo.h"
#include "app/uitab/altar/heroCard/heroCardResult.h"
#include "app/uitab/common/KitScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "support/ScreenFixture.h"

namespace orv::app::hero_card_result_test {

using Json = nlohmann::json;
inline constexpr int64_t kActId = 127;
inline constexpr int64_t kDay = 86400;

// UIControl::create takes a controller, so this one fills the place and does nothing: whatever
// happens on the screen comes from the panels under test.
class HeroCardHostScreen : public UIController {
 public:
  const char* className() const override { return "HeroCardHostScreen"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

// The ASSERT_ macros in the helpers leave only the helper, not the test, so a test that goes on to
// use a pointer such as info asserts it again.
class HeroCardResultHost : public models_test::ScreenFixture {
 protected:
  explicit HeroCardResultHost(engine::HeadlessOptions options = {}) : ScreenFixture(options) {
    useLanguage("cn");
    // Its own player: no diamonds until a test gives some.
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 20}, {"Gold", 0}});
    // Clock time less the zone difference. The activity's dates and the game's open time are all
    // offsets from this one value, which is not refreshed as frames run.
    now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
    connect();
    ActivityM->init(Json::object());
    ActivityM->addNetWorkListener(&owner);
    layer = ScreenLayer::create("heroCardTest");
    scene->addChild(layer);
    root = engine::ui::Layout::create();
    root->setContentSize(screenSize());
    layer->addChild(root);
    screen = std::make_shared<HeroCardHostScreen>();
    uiC = UIControl::create(root, screen, "heroCardTest", "heroCardTest", layer, true);
    heroPanel = engine::ui::Layout::create();
    heroPanel->setName("Panel_Hero");
    heroPanel->setContentSize({660, 520});
    auto bar = engine::ui::ImageView::create();
    bar->setName("progress_img");
    // Anchored at the middle of its left edge, so a change of X scale, which is how the tests read
    // the fill, keeps the left end in place.
    bar->setAnchorPoint({0, 0.5f});
    bar->setPosition(250, 196);
    heroPanel->addChild(bar);
    auto list = engine::ui::ListView::create();
    list->setName("lab_lst");
    list->setContentSize({300, 150});
    heroPanel->addChild(list);
    auto rule = engine::ui::Button::create();
    rule->setName("Button_rule");
    heroPanel->addChild(rule);
    root->addChild(heroPanel);
  }

  void useLanguage(const std::string& language) {
    BuildConfig c;
    c.ORVANE_LANGUAGE = language;
    // The old scope must end before the new one begins. Plain assignment would build the new
    // object first and run the old one's destructor last.
    lang.reset();
    lang = std::make_unique<ScopedBuildConfig>(c);
  }

  // The activity table holds one card-flip activity of `hero`.
  void activity(int64_t hero) {
    const Json row = {{"ActID", kActId},
                      {"Idx", 1},
                      {"ShowOrder", 1},
                      {"ActKind", 0},
                      {"ActDays", 7},
                      {"ActType", 54},
                      {"DailyFlag", 0},
                      {"StartTime", now - 3 * kDay},
                      {"EndTime", now + 3 * kDay},
                      {"ActTitle", "A"},
                      {"Target_P1", hero},
                      {"EncIf", {{"EncInfo", Json::array()}}}};
    // The answer is scripted before the request goes out. The version is raised before use, so the
    // first table carries SerVerNum 1 and a second call in the same test carries 2.
    peer.answer("msgid_P_GET_ACT_PROP_REQ", "msgid_P_GET_ACT_PROP_ACK",
                Json{{"ErrCode", 0}, {"SerVerNum", ++version}, {"ActLst", Json::array({row})}}.dump());
    ASSERT_TRUE(ActivityM->doGetActPropFromSer(ActivityModel::kFetchFromMenu));
    const int before = ActivityM->markerUpdates();
    // The reply arrives over later frames; a marker count above the one read just after the
    // request tells that the table was taken in.
    ASSERT_TRUE(until([&] { return ActivityM->markerUpdates() > before; }));
    ASSERT_TRUE(obj());
  }
  ActivityObjHeroCard* obj() const {
    return dynamic_cast<ActivityObjHeroCard*>(ActivityM->getDataObjByActivityType(54));
  }
  // A game of `hero` on end slots 1, 3 and 6 with these slots opened.
  void game(int64_t hero, const Json& opened, int64_t prayed) {
    // The hero stands at indexes 0, 2 and 5, which are slots 1, 3 and 6 counted from 1. Opening
    // {1, 3, 6} therefore finds all three and ends the game. A hero from 4 to 9 would also match
    // one of the filler cards and stand on a fourth slot.
    const Json ends = {hero, 4, hero, 5, 6, hero, 7, 8, 9};
    obj()->setReceivedData(Json{{"ActType", 54},
                                {"ActCond",
                                 {{"LstOpenT", now - 60},
                                  {"IniHCLst", ends},
                                  {"EndHCLst", ends},
                                  {"EIdxLst", opened},
                                  {"IniHCNum", 9},
                                  {"PrayNum", prayed},
                                  {"CurOpenNum", 1}}}});
    // The record is written straight into the object, without a server reply, so the object's
    // received state is worked out again here.
    obj()->checkCanReceived();
  }
  // The panels as the screen's controller makes them: the result panel first.
  void panels() {
    result = cardFlip::heroCardResult::create(uiC.get(), kActId);
    info = cardFlip::cardHeroInfo::create(uiC.get(), heroPanel.get(), kActId);
    ASSERT_TRUE(result);
    result->setHeroInfo(info);
    result->setCollectedCallback([this] { ++collectedHooks; });
  }
  // Releases a button as a tap does.
  static void tap(engine::ui::Widget& w) { w.simulateTouch(engine::ui::TouchEventType::Ended); }
  size_t requests(const std::string& name) const { return peer.framesNamed(name).size(); }
  // Call it only after at least one such request has been sent, as it takes the last element.
  Json lastBody(const std::string& name) const { return bodies(name).back(); }

  int64_t now = 0;
  int version = 0;
  std::unique_ptr<ScopedBuildConfig> lang;
  ScreenLayerPtr layer;
  engine::ui::LayoutPtr root, heroPanel;
  std::shared_ptr<HeroCardHostScreen> screen;
  std::shared_ptr<UIControl> uiC;
  std::shared_ptr<cardFlip::cardHeroInfo> info;
  std::shared_ptr<cardFlip::heroCardResult> result;
  // Counts the runs of the collected callback; a refused collect must leave it at 0.
  int collectedHooks = 0;
};

}  // namespace orv::app::hero_card_result_test
