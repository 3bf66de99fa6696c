// The double-reward panels and the first-recharge panel: where each mode
// button leads and when it refuses (about to start, too few normal
// instances, below the escort's level), the button's width in each
// language, the normal-instance double of new roles, and the first-recharge
// row's states, claim and permanent bottom bar.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/activity/ActivityPanelFixture.h"
#include "app/common/ClientConstants.h"
#include "app/devworld/ShotKeeper.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityClassProp.h"
#include "app/models/activity/ActivityObjBase.h"
#include "app/models/activity/ActivityThresholdKinds.h"
#include "app/models/instance/InsM.h"
#include "app/uitab/activity/ActivityPanels.h"
#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/double/ContentHeroinsGoodsDouble.h"
#include "app/uitab/activity/content/firstRecharge/ContentFirstRecharge.h"
#include "support/CampaignProgress.h"
#include "support/LogCapture.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::activity_double_panels_test {
namespace {

using Json = nlohmann::json;
using activityUi::ContentEscortGoodsDouble;
using activityUi::ContentFirstRecharge;
using activityUi::ContentHeroinsGoodsDouble;
using activityUi::ContentNormalinsGoodsDouble;
// One day in seconds, the default distance to the end of an activity here.
constexpr int64_t kDoubleDay = 86400;

// A first-recharge object whose row state the test sets.
class StatedFirstRecharge : public ActivityObjFirstRecharge {
 public:
  using ActivityObjFirstRecharge::ActivityObjFirstRecharge;
  // Gives the same state for every index, which is enough because these objects have a single row.
  // It replaces the lookup a panel relies on, so no recharge data is needed.
  int getCanReceiveTypeByIdx(int64_t) const override { return state; }
  int state = kActRowNotYet;
};

// Records where the mode buttons lead. Refusals arrive by three routes: the screen's warnings, the
// router's own toasts collected in routerToasts, and the toasts a test finds in the log.
class ActivityDoublePanels : public activity_test::ActivityPanelFixture {
 protected:
  ActivityDoublePanels() : ActivityPanelFixture(engine::HeadlessOptions{true}) {
    // Each entry records its name and arguments and returns a null controller, so a press leaves a
    // line such as "escort[]" and opens nothing.
    for (const char* entry : {menu_entry::ChapterMap, menu_entry::Escort, menu_entry::Vip})
      MenuM->setController(entry, [this, entry](const Menu::ScreenArgs& a) {
        screens.push_back(std::string(entry) + a.dump());
        return UIControllerPtr();
      });
    // The level is read at each call and not once, so a test that sets the role again changes what
    // the router allows.
    MenuM->hooks().player = [] { return std::optional<PlayerView>(PlayerView{Player->getLvl(), "Aster", 0}); };
    MenuM->hooks().toast = [this](const std::string& text, UIControl*) { routerToasts.push_back(text); };
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}, {"VipLvl", 0}});
  }

  // Idx 1 with IdxDis 4 makes the server's index 5, and type 24 gets the ID 84; the claim test
  // expects both numbers in the request.
  static ActivityDataRow row(int64_t type, int64_t kind, int64_t startIn, int64_t endIn) {
    ActivityDataRow r;
    r.ActivityID = 60 + type;
    r.ActivityType = type;
    r.ActivityKind = kind;
    r.Idx = 1;
    r.IdxDis = 4;
    r.StartTime = stamp(startIn);
    r.EndTime = stamp(endIn);
    r.ActivityTitle = "Double drops";
    r.ActivityContent = "Every stage drops twice.";
    r.Desc2 = "Until Sunday";
    r.EncIf = {{"EncInfo", Json::array({{{"ID", ERK_Coin}, {"Param1", 500}, {"Param2", 0}}})}};
    return r;
  }
  static std::unique_ptr<ActivityObjBase> activity(int64_t type, int64_t kind = 0, int64_t startIn = -10,
                                                   int64_t endIn = kDoubleDay) {
    return std::make_unique<ActivityObjBase>(std::vector<ActivityDataRow>{row(type, kind, startIn, endIn)});
  }
  // Returns the concrete type so that a test can change the state while the panel already holds
  // the object.
  static std::unique_ptr<StatedFirstRecharge> firstRecharge(int64_t kind = 0, int64_t startIn = -10,
                                                            int64_t endIn = kDoubleDay) {
    return std::make_unique<StatedFirstRecharge>(std::vector<ActivityDataRow>{row(24, kind, startIn, endIn)});
  }

  // A tap at the widget's centre, or at `local` in it.
  void release(engine::ui::Widget& w, std::optional<engine::Vec2> local = std::nullopt) {
    // A frame runs before the position is worked out, so the point is taken from the widget's
    // place after that frame and not from where it was built.
    frame();
    const engine::Size s = w.getContentSize();
    const engine::Vec2 at = w.convertToWorldSpace(local.value_or(engine::Vec2{s.width / 2, s.height / 2}));
    tap(at.x, at.y);
    frame();
  }
  static std::string titleOf(engine::Node& btn) {
    std::string title;
    for (const auto& child : btn.getChildren())
      if (auto* t = dynamic_cast<engine::ui::Text*>(child.get())) title = t->getString();
    return title;
  }

  std::vector<std::string> screens;
  std::vector<std::string> routerToasts;
};

// The edge lies at the opening number itself: one instance fewer gives the toast, and exactly that
// many opens the map on its hero side.
TEST_F(ActivityDoublePanels, HeroInstanceButtonWaitsForTheNormalInstances) {
  // The threshold comes from the campaign model, so the cases move with it and no number has to be
  // kept in step here.
  const int iid = CampaignModel::heroInstOpenIID();
  // The first case passes one instance fewer than the threshold, so this keeps that count at 1 or
  // more.
  ASSERT_GT(iid, 1);
  struct Case {
    int passed;
    std::vector<std::string> opens;
    bool toast;
  };
  for (const Case& c : {Case{iid - 1, {}, true}, Case{iid, {R"(chapterMap[{"isHero":true}])"}, false},
                        Case{iid + 5, {R"(chapterMap[{"isHero":true}])"}, false}}) {
    SCOPED_TRACE(c.passed);
    screens.clear();
    orv::test::setCampaign(c.passed);
    ASSERT_EQ(InsM->getNormalInsNum(), c.passed);
    auto obj = activity(9);
    auto panel = panelOn<ContentHeroinsGoodsDouble>(obj.get());
    orv::test::LogCapture logs;
    release(*panel->goBtn());
    EXPECT_EQ(screens, c.opens);
    EXPECT_EQ(logs.contains("toast: 普通本通关第一章节后开放"), c.toast);
    panel->removeFromParent();
  }
}

// Normal instances open even at level 1. The escort opens at exactly 30, and at 29 the refusal
// comes from the router, which is why it is looked for in routerToasts and not on the screen.
TEST_F(ActivityDoublePanels, ModeButtonsOfTheOtherClasses) {
  struct Case {
    const char* what;
    int64_t type;
    int lvl;
    std::vector<std::string> opens;
    std::vector<std::string> routerToast;
  };
  for (const Case& c : {
           Case{"normal instances", 10, 1, {R"(chapterMap[{"isHero":false}])"}, {}},
           Case{"escort below its level", 13, 29, {}, {"战队等级30级开放神石护送"}},
           Case{"escort at its level", 13, 30, {"escort[]"}, {}},
       }) {
    SCOPED_TRACE(c.what);
    screens.clear();
    routerToasts.clear();
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", c.lvl}, {"VipLvl", 0}});
    auto obj = activity(c.type);
    // Both panels derive from the hero one, so a single base pointer serves the checks that
    // follow.
    std::shared_ptr<ContentHeroinsGoodsDouble> panel;
    if (c.type == 10) panel = panelOn<ContentNormalinsGoodsDouble>(obj.get());
    else panel = panelOn<ContentEscortGoodsDouble>(obj.get());
    release(*panel->goBtn());
    EXPECT_EQ(screens, c.opens);
    EXPECT_EQ(routerToasts, c.routerToast);
    panel->removeFromParent();
  }
}

// A start 65 seconds ahead is shown as 1 minute 5 seconds. A press in that time warns on the
// screen and does not reach the router.
TEST_F(ActivityDoublePanels, AboutToStartRefusesTheModeButton) {
  orv::test::setCampaign(40);
  auto obj = activity(9, 0, 65, kDoubleDay);
  auto panel = panelOn<ContentHeroinsGoodsDouble>(obj.get());
  EXPECT_EQ(panel->labTitle()->getTextColor(), (engine::Color4B{255, 255, 255, 255}));
  EXPECT_EQ(panel->labBottomTitle()->getString(), "距离开始: ");
  const auto red = panel->labBottomTitle()->getTextColor();
  EXPECT_EQ((engine::Color3B{red.r, red.g, red.b}), activityUi::ActivityContentBase::kRed);
  EXPECT_EQ(panel->labBottom()->getString(), "1分5秒");
  release(*panel->goBtn());
  EXPECT_EQ(screen->warnings, std::vector<std::string>{"ready_active"});
  EXPECT_TRUE(screens.empty());
}

TEST_F(ActivityDoublePanels, ModeButtonWidthByLanguage) {
  struct Case {
    const char* language;
    float width;
    const char* title;
  };
  for (const Case& c : {Case{"en", 200, "Heroic Campaigns"}, Case{"cn", 160, "英雄副本"}}) {
    SCOPED_TRACE(c.language);
    // The language is set before the panel is built, because the button takes both its width and
    // its title from it.
    useLanguage(c.language);
    auto obj = activity(9);
    auto panel = panelOn<ContentHeroinsGoodsDouble>(obj.get());
    EXPECT_EQ(panel->goBtn()->getContentSize(), (engine::Size{c.width, 70}));
    EXPECT_EQ(titleOf(*panel->goBtn()), c.title);
    panel->removeFromParent();
  }
}

TEST_F(ActivityDoublePanels, NewRolesNormalDoubleIsTheNormalPanel) {
  ActivityClassProp classes;
  activityUi::registerActivityPanels(classes);
  auto normal = activity(10);
  auto newRoles = activity(57);
  // The cast gives null for a panel of another family, and the assertion below stops the test
  // before either pointer is used.
  auto a = std::dynamic_pointer_cast<ContentHeroinsGoodsDouble>(
      activityUi::makeActivityPanel(classes, {uiC, templateCopy(), normal.get(), 10}));
  auto b = std::dynamic_pointer_cast<ContentHeroinsGoodsDouble>(
      activityUi::makeActivityPanel(classes, {uiC, templateCopy(), newRoles.get(), 57}));
  ASSERT_TRUE(a && b);
  EXPECT_STREQ(b->typeName(), "ContentNormalinsGoodsDouble");
  EXPECT_EQ(b->labSubTitle()->getString(), a->labSubTitle()->getString());
  EXPECT_EQ(b->labSubTitle2()->getString(), "装备徵记道具基本出产地");
  EXPECT_EQ(b->contentImg()->getTexture().name, "res/uitab/uiActivity/texture/content_normalins_gooddouble.png");
  EXPECT_EQ(titleOf(*b->goBtn()), "普通副本");
  EXPECT_EQ(b->labDesc2()->getString(), "Until Sunday");
  // The factory's panel is not yet part of the scene, and a tap goes through the scene, so it has
  // to be added before the button can be hit.
  root->addChild(b);
  release(*b->goBtn());
  EXPECT_EQ(screens, std::vector<std::string>{R"(chapterMap[{"isHero":false}])"});
}

TEST_F(ActivityDoublePanels, FirstRechargeRowFollowsTheObject) {
  auto obj = firstRecharge();
  auto panel = panelOn<ContentFirstRecharge>(obj.get());
  ASSERT_EQ(panel->itemArr().size(), 1u);
  // This reference is used again after every update, so the panel has to refresh this row in
  // place; rebuilding the list would leave it dangling.
  auto& item = *panel->itemArr().front();
  EXPECT_FALSE(panel->goBtn()->isVisibleFlagSet());
  EXPECT_EQ(item.labTitle()->getString(), "充值任意金额领取");
  EXPECT_EQ(item.encIcons().size(), 1u);
  EXPECT_EQ(item.getContentSize().height, 120);  // a base height of 85 still makes a row of 100
  EXPECT_EQ(item.getItemType(), kActRowNotYet);
  EXPECT_TRUE(item.labForNoComplete()->isVisibleFlagSet());
  const auto green = panel->labBottom()->getTextColor();
  EXPECT_EQ((engine::Color3B{green.r, green.g, green.b}), activityUi::ActivityContentBase::kGreen);

  // A tap on the row explains why nothing can be claimed.
  struct Case {
    int state;
    std::vector<std::string> warned;
  };
  // A locked row and one not yet earned give the same warning, a missed day has its own, and a
  // claimed row stays silent.
  for (const Case& c : {Case{kActRowNotYet, {"not_received"}}, Case{kActRowLocked, {"not_received"}},
                        Case{kActRowDayPassed, {"passed_received"}}, Case{kActRowClaimed, {}}}) {
    SCOPED_TRACE(c.state);
    screen->warnings.clear();
    // Setting the state alone changes nothing on screen. The panel asks the object again when
    // doUpdateMarker runs, so the two go together.
    obj->state = c.state;
    panel->doUpdateMarker(Json::object());
    EXPECT_EQ(item.getItemType(), c.state);
    // Beside the reward strip, which takes the taps over it.
    release(item, engine::Vec2{item.getContentSize().width - 60, 50});
    EXPECT_EQ(screen->warnings, c.warned);
  }

  // The recharge button opens the VIP screen's recharge page.
  release(*panel->rechargeBtn());
  EXPECT_EQ(screens, std::vector<std::string>{"vip[2]"});
}

// Follows one claim from the press to the frame the server receives, then sets the claimed state
// by hand, as the peer is given no answer to send.
TEST_F(ActivityDoublePanels, FirstRechargeClaimGoesOutWithTheServerIndex) {
  orv::test::ScriptedTcpPeer peer;
  auto pump = [&] { models_test::pumpWith(peer); };
  ASSERT_TRUE(connectTo(peer, pump));
  auto obj = firstRecharge();
  // Set before the panel is built, so the claim button is there from the first drawing and no
  // marker update is needed.
  obj->state = kActRowClaimable;
  auto panel = panelOn<ContentFirstRecharge>(obj.get());
  auto& item = *panel->itemArr().front();
  ASSERT_TRUE(item.btnReceived()->isVisibleFlagSet());
  release(*item.btnReceived());
  ASSERT_TRUE(orv::test::pollUntil([&] { return !peer.framesNamed("msgid_P_RCV_ACTIVITY_ENC_REQ").empty(); }, pump));
  // The index is the row's 1 shifted by its IdxDis of 4, so the server's numbering goes out and
  // not the client's.
  EXPECT_EQ(Json::parse(peer.framesNamed("msgid_P_RCV_ACTIVITY_ENC_REQ").front().body),
            (Json{{"ActID", 84}, {"Idx", 5}}));
  // The marker event after the reply brings the claimed state.
  obj->state = kActRowClaimed;
  panel->doUpdateMarker(Json::object());
  EXPECT_TRUE(item.imgReceived()->isVisibleFlagSet());
  EXPECT_FALSE(item.btnReceived()->isVisibleFlagSet());
}

TEST_F(ActivityDoublePanels, PermanentFirstRechargeNeverShowsATime) {
  struct Case {
    const char* what;
    int64_t kind, endIn;
    const char* first;
  };
  for (const Case& c : {Case{"permanent, stored end passed", 1, -kDoubleDay, "永久"},
                        Case{"permanent, stored end ahead", 1, 30, "永久"}, Case{"limited, ended", 0, 0, "0秒"}}) {
    SCOPED_TRACE(c.what);
    auto obj = firstRecharge(c.kind, -2 * kDoubleDay, c.endIn);
    auto panel = panelOn<ContentFirstRecharge>(obj.get());
    EXPECT_EQ(panel->labBottom()->getString(), c.first);
    // Forty seconds are enough to carry the clock past the second case's stored end, 30 seconds
    // ahead, so the text is checked before, at and after that moment.
    for (int tick = 1; tick <= 40; ++tick) {
      panel->doSetCurSeconds(pushed() + tick);
      // The limited case is checked at its first drawing alone, where an end at the pushed second
      // reads as 0 seconds.
      if (c.kind == 1) {
        ASSERT_EQ(panel->labBottom()->getString(), "永久") << tick;
      }
    }
    panel->removeFromParent();
  }
}

TEST_F(ActivityDoublePanels, Pictures) {
  orv::test::setCampaign(40);
  ShotKeeper shots{*director, "activity-double-shots"};
  auto hero = activity(9);
  auto panel = panelOn<ContentHeroinsGoodsDouble>(hero.get());
  frame();
  EXPECT_GT(shots.keep("activity_double_hero.png", engine::Rect(0, 0, 700, 520)), 3u);
  // Both pictures take the same part of the scene, so the first panel has to go before the second
  // is drawn.
  panel->removeFromParent();
  auto gift = firstRecharge();
  auto first = panelOn<ContentFirstRecharge>(gift.get());
  frame();
  EXPECT_GT(shots.keep("activity_first_recharge.png", engine::Rect(0, 0, 700, 520)), 3u);
}

}  // namespace
}  // namespace orv::app::activity_double_panels_test
