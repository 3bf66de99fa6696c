// The common text panel and the discount prompt: which second descriptions
// become a link with its button and what opening them does, the discount
// buttons of each type, the black-market permission at the edges of the
// VIP and team levels and of the merchant's visit, the permanent bottom
// bar, and which panel the type table gives each type.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/activity/ActivityPanelFixture.h"
#include "app/devworld/ShotKeeper.h"
#include "app/common/LangM.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityClassProp.h"
#include "app/models/activity/ActivityObjBase.h"
#include "app/models/blackShop/BlackShopM.h"
#include "app/tools/DeviceBridge.h"
#include "app/uitab/activity/ActivityPanels.h"
#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/common/ContentCommon.h"
#include "app/uitab/activity/content/common/DiscountPrompt.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "platform/Device.h"
#include "platform/PhoneBridge.h"
#include "support/InEachLanguage.h"
#include "support/LogCapture.h"
#include "support/Toasts.h"
#include "support/WorldBox.h"

namespace orv::app::activity_common_panels_test {
namespace {

using Json = nlohmann::json;
using activityUi::ContentCommon;
using activityUi::DiscountPrompt;
// One day in seconds. The activity() helper ends its rows this far ahead by default, and the
// bottom-bar cases use it for offsets in the past.
constexpr int64_t kCommonDay = 86400;

// Turns the two side effects of a press into lists a test can compare: addresses handed to the
// browser go to opened, and screens asked of the router go to screens. Panels are built on objects
// from activity() and pressed through release().
class ActivityCommonPanels : public activity_test::ActivityPanelFixture {
 protected:
  ActivityCommonPanels() : ActivityPanelFixture(engine::HeadlessOptions{true}) {
    // The installed pointer is to a member of this fixture, so the destructor has to take the same
    // pointer out again. Its body runs before the members are destroyed, which means the bridge is
    // uninstalled while it still exists.
    DeviceBridgeM.install(&bridge);
    bridge.setUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    // Each entry gets a controller that writes its name followed by its arguments as JSON, so the
    // shop opened with the argument 2 is recorded as "shop[2]". The null controller it returns
    // means no real screen is built. The entry is captured by value because the loop variable
    // changes on the next turn.
    for (const char* entry : {menu_entry::Altar, menu_entry::Shop, menu_entry::Vip})
      MenuM->setController(entry, [this, entry](const Menu::ScreenArgs& a) {
        screens.push_back(std::string(entry) + a.dump());
        return UIControllerPtr();
      });
  }
  ~ActivityCommonPanels() override { DeviceBridgeM.uninstall(&bridge); }

  // Builds an object of a single row. The two times are offsets in seconds passed through stamp(),
  // so the defaults describe an activity that began 10 seconds ago and has a day to run. The panel
  // is given the bare pointer, so the caller must keep the returned owner for as long as the panel
  // is used.
  std::unique_ptr<ActivityObjBase> activity(int64_t type, std::string desc1, std::string desc2, int64_t kind = 0,
                                            int64_t startIn = -10, int64_t endIn = kCommonDay) const {
    ActivityDataRow row;
    row.ActivityID = 40 + type;
    row.ActivityType = type;
    row.ActivityKind = kind;
    row.Idx = 1;
    row.StartTime = stamp(startIn);
    row.EndTime = stamp(endIn);
    row.ActivityTitle = "Notice";
    row.ActivityContent = "Read the tips.";
    row.Desc1 = std::move(desc1);
    row.Desc2 = std::move(desc2);
    return std::make_unique<ActivityObjBase>(std::vector<ActivityDataRow>{row});
  }

  // Runs a frame on both sides of the tap: the first so that a newly built panel has been through
  // a frame before it is hit, the second so that the checks after the call see the result.
  void release(engine::ui::Widget& w) {
    frame();
    tapNode(w);
    frame();
  }
  std::vector<std::string> toasts() { return orv::test::toastsUnder(*scene); }

  // The order of these three members matters: the bridge is constructed from the device and the
  // phone, so both must be declared before it.
  platform::Device device;
  platform::PhoneBridge phone;
  DeviceBridge bridge{device, phone};
  std::vector<std::string> opened;   // addresses handed to the browser
  std::vector<std::string> screens;  // router entries opened, with their arguments
};

// Each case names the rows it expects, in order, and whether the button is there. An empty
// description gives no row at all, so two empty ones give an empty list.
TEST_F(ActivityCommonPanels, SecondDescriptionBecomesALinkOnlyWhenItIsAnAddress) {
  struct Case {
    const char* what;
    const char* desc1;
    const char* desc2;
    std::vector<std::pair<std::string, bool>> rows;  // text, is a link
    bool button;
  };
  for (const Case& c : {
           Case{"an address",
                "Answer the survey.",
                "https://survey.example/q?id=3",
                {{"Answer the survey.", false}, {"https://survey.example/q?id=3", true}},
                true},
           Case{"plain http", "", "http://Example.com/a", {{"http://Example.com/a", true}}, true},
           Case{"the marker in a sentence",
                "Read on.",
                "see http later",
                {{"Read on.", false}, {"see http later", false}},
                false},
           Case{"another scheme that mentions it",
                "",
                "javascript:alert('http')",
                {{"javascript:alert('http')", false}},
                false},
           Case{"an address with no host", "", "http://", {{"http://", false}}, false},
           Case{"two plain texts", "One", "Two", {{"One", false}, {"Two", false}}, false},
           Case{"nothing", "", "", {}, false},
       }) {
    SCOPED_TRACE(c.what);
    auto obj = activity(55, c.desc1, c.desc2);
    auto panel = panelOn<ContentCommon>(obj.get());
    ASSERT_NE(panel->box(), nullptr);
    // This has to stop the test when the counts differ, since the loop below indexes the labels
    // and the link flags by the expected rows.
    ASSERT_EQ(panel->rowLabels().size(), c.rows.size());
    EXPECT_EQ(panel->labList()->getItemCount(), c.rows.size());
    for (size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(panel->rowLabels()[i]->getString(), c.rows[i].first);
      EXPECT_EQ(panel->rowIsLink()[i], c.rows[i].second);
      // The label's colour also carries an alpha, while the constants are plain RGB, so it is
      // narrowed before the comparison.
      const auto colour = panel->rowLabels()[i]->lab().getTextColor();
      const auto want = c.rows[i].second ? ContentCommon::kLinkCyan : activityUi::ActivityContentBase::kGreen;
      EXPECT_EQ((engine::Color3B{colour.r, colour.g, colour.b}), want);
    }
    EXPECT_EQ(panel->goBtn() != nullptr, c.button);
    // A plain row opens nothing when tapped.
    if (!c.rows.empty() && !c.rows.back().second) {
      // Link rows are not tapped in this test, so opened stays empty from one case to the next and
      // needs no clearing.
      release(*static_cast<engine::ui::Widget*>(panel->labList()->getItems().back().get()));
      EXPECT_TRUE(opened.empty());
    }
    // The panel leaves the scene before the next case builds its own, and before obj, which it
    // points to, is destroyed at the end of the turn.
    panel->removeFromParent();
  }
}

// The note stands in for the rows: it shows when both descriptions are empty, and either one alone
// is enough to hide it, including a link with no first description.
TEST_F(ActivityCommonPanels, ATipsBoxWithoutDescriptionsSaysSoInsideItsBox) {
  // The fit of the note depends on measured text, so the real text service has to be in place
  // before any panel is built.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    struct Case {
      const char* desc1;
      const char* desc2;
      bool note;
    };
    for (const Case& c : {Case{"", "", true}, Case{"Read on.", "", false}, Case{"", "https://survey.example/q", false}}) {
      SCOPED_TRACE(std::string(c.desc1) + "|" + c.desc2);
      auto obj = activity(55, c.desc1, c.desc2);
      auto panel = panelOn<ContentCommon>(obj.get());
      ASSERT_NE(panel->labList(), nullptr);
      EXPECT_EQ(panel->noTipsNote().shown(), c.note);
      if (c.note) {
        const engine::ui::Text* line = panel->noTipsNote().line();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->getString(), getLangTxt(ContentCommon::kNoTipsText));
        // The note and the list may sit under different parents, so both are turned into world
        // boxes before one is tested for lying within the other.
        const engine::Rect box = orv::test::worldBox(*panel->labList());
        EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(*line), box)) << line->getString();
        // Dots in a line would mean that the text had been cut to fit, which the box check alone
        // would not reveal.
        for (const std::string& l : line->getLines()) EXPECT_EQ(l.find("..."), std::string::npos) << l;
      }
      panel->removeFromParent();
    }
  });
}

// The row and the button are two ways to the same address. Comparing the whole list after each tap
// also proves that one tap opens it once.
TEST_F(ActivityCommonPanels, LinkRowAndButtonOpenTheAddress) {
  const std::string survey = "https://survey.example/q?id=3";
  auto obj = activity(56, "Tell us what you think.", survey);
  auto panel = panelOn<ContentCommon>(obj.get());
  ASSERT_NE(panel->goBtn(), nullptr);
  EXPECT_EQ(panel->labCaption()->getString(), "温馨提示：");
  // The link row lies over the template's empty list, which must not take the tap.
  release(*static_cast<engine::ui::Widget*>(panel->labList()->getItems().back().get()));
  EXPECT_EQ(opened, std::vector<std::string>{survey});
  release(*panel->goBtn());
  EXPECT_EQ(opened, (std::vector<std::string>{survey, survey}));
  // The underline spans the label.
  auto* holder = panel->labList()->getItems().back().get();
  // The underline is recognised by its height of 1 among the children of the row's holder, and it
  // passes when its width equals that of the label.
  bool underline = false;
  for (const auto& child : holder->getChildren())
    if (child->getContentSize().height == 1)
      underline = child->getContentSize().width == panel->rowLabels().back()->getContentSize().width;
  EXPECT_TRUE(underline);
  panel->doSetCurSeconds(pushed());
  ShotKeeper shots{*director, "activity-common-shots"};
  frame();
  EXPECT_GT(shots.keep("activity_common_link.png", engine::Rect(0, 0, 700, 520)), 3u);
}

// The level is tested before anything else: at level 23 even VIP 8 is refused, with or without the
// visit. From level 24 on, VIP 8 opens the shop at any time, while VIP 7 needs the merchant to be
// visiting.
TEST_F(ActivityCommonPanels, BlackShopPermissionAtTheEdges) {
  struct Case {
    const char* what;
    int vip, lvl;
    bool visiting;
    std::optional<std::string> toast;  // nothing: the shop opens
  };
  const std::string levelReason = "黑店在战队等级24级时候开放";
  const std::string vipReason = "VIP8永久开放黑店，黑店尚未到访您的主城";
  for (const Case& c : {
           Case{"VIP 8 below the shop's level", 8, 23, false, levelReason},
           Case{"VIP 8 below the level while the merchant visits", 8, 23, true, levelReason},
           Case{"VIP 8 at the shop's level", 8, 24, false, std::nullopt},
           Case{"VIP 7 while the merchant visits", 7, 40, true, std::nullopt},
           Case{"VIP 7 while it does not", 7, 40, false, vipReason},
       }) {
    SCOPED_TRACE(c.what);
    screens.clear();
    // The role and the visit must be set before the panel is built, because the permission is
    // worked out at that moment and not at the press.
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", c.lvl}, {"VipLvl", c.vip}});
    BlackShopM->setShopIsOpen(c.visiting);
    auto obj = activity(36, "Half price at the black market.", "");
    auto panel = panelOn<DiscountPrompt>(obj.get());
    ASSERT_NE(panel->toAltarBtn(), nullptr);
    EXPECT_EQ(panel->target(), DiscountPrompt::Target::BlackShop);
    // Capturing starts after the panel exists, so the log holds just what the press causes. That
    // is what lets the opening cases assert that no toast was logged.
    orv::test::LogCapture logs;
    release(*panel->toAltarBtn());
    if (c.toast) {
      EXPECT_TRUE(screens.empty());
      EXPECT_TRUE(logs.contains("toast: " + *c.toast));
      // Toasts from earlier cases may still be under the scene, so the newest one is compared and
      // not the whole list.
      EXPECT_EQ(toasts().back(), *c.toast);
    } else {
      EXPECT_EQ(screens, std::vector<std::string>{"shop[2]"});
      EXPECT_FALSE(logs.contains("toast: "));
    }
    panel->removeFromParent();
  }
}

// Pins the moment of the decision: the first panel keeps its refusal after the merchant arrives,
// and a second panel built on the same object opens the shop.
TEST_F(ActivityCommonPanels, BlackShopPermissionIsDecidedWhenThePanelIsBuilt) {
  Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}, {"VipLvl", 3}});
  BlackShopM->setShopIsOpen(false);
  auto obj = activity(36, "Half price.", "");
  auto panel = panelOn<DiscountPrompt>(obj.get());
  // The merchant arrives after the panel was built: the button still refuses.
  BlackShopM->setShopIsOpen(true);
  release(*panel->toAltarBtn());
  EXPECT_TRUE(screens.empty());
  auto again = panelOn<DiscountPrompt>(obj.get());
  release(*again->toAltarBtn());
  EXPECT_EQ(screens, std::vector<std::string>{"shop[2]"});

  // The English build reads both reasons in English.
  useLanguage("en");
  // The arguments are VIP level, team level and visit. Level 40 passes the level test, so VIP 3
  // gets the VIP reason, while VIP 9 at level 10 still gets the level reason.
  EXPECT_EQ(activityUi::blackShopPermission(3, 40, false).reason,
            "VIP8 keeps the Black Market open for good; the Black Market is not visiting your city");
  EXPECT_EQ(activityUi::blackShopPermission(9, 10, false).reason, "The Black Market opens at team level 24");
}

// The type picks the button's title, its destination and the figure beside it. Type 2 falls back
// to the altar title, but its press opens nothing.
TEST_F(ActivityCommonPanels, DiscountButtonOfEachType) {
  struct Case {
    int64_t type;
    const char* title;
    std::vector<std::string> opens;
    bool npc;
  };
  for (const Case& c : {Case{35, "前往祭坛", {"altar[]"}, false}, Case{49, "前往充值", {"vip[2]"}, true},
                        Case{2, "前往祭坛", {}, false}}) {
    SCOPED_TRACE(c.type);
    screens.clear();
    auto obj = activity(c.type, "Ten summons at a discount.", "");
    auto panel = panelOn<DiscountPrompt>(obj.get());
    ASSERT_NE(panel->toAltarBtn(), nullptr);
    // The button's title is a text among its direct children, so it is searched for there; with
    // several texts the last would win.
    std::string title;
    for (const auto& child : panel->toAltarBtn()->getChildren())
      if (auto* t = dynamic_cast<engine::ui::Text*>(child.get())) title = t->getString();
    EXPECT_EQ(title, c.title);
    // The standard bottom button's size and spot.
    EXPECT_EQ(panel->toAltarBtn()->getContentSize(), (engine::Size{145, 40}));
    release(*panel->toAltarBtn());
    EXPECT_EQ(screens, c.opens);
    EXPECT_EQ(panel->npcImg() != nullptr, c.npc);
    if (c.npc) {
      EXPECT_TRUE(panel->npcImg()->isFlippedX());
      EXPECT_FLOAT_EQ(panel->npcImg()->getScale(), 0.45f);
    }
    EXPECT_EQ(panel->promptText()->getString(), "Ten summons at a discount.");
    EXPECT_EQ(panel->promptTitle()->getString(), "温馨提示:");
    panel->removeFromParent();
  }
}

// Kind 1 is permanent and ignores its stored end. For the others the bar counts to the start while
// that is ahead and to the end afterwards, so an end 90 seconds away reads as 1 minute 30.
TEST_F(ActivityCommonPanels, BottomBarOfTheDiscountPrompt) {
  struct Case {
    const char* what;
    int64_t kind, startIn, endIn;
    const char* caption;
    const char* value;
  };
  for (const Case& c : {
           Case{"permanent, its stored end long past", 1, -10 * kCommonDay, -kCommonDay, "剩余时间: ", "永久"},
           Case{"ends at the pushed second", 0, -kCommonDay, 0, "剩余时间: ", "0秒"},
           Case{"running", 0, -10, 90, "剩余时间: ", "1分30秒"},
           Case{"about to start", 0, 5, kCommonDay, "距离开始: ", "5秒"},
       }) {
    SCOPED_TRACE(c.what);
    auto obj = activity(35, "Tip", "", c.kind, c.startIn, c.endIn);
    auto panel = panelOn<DiscountPrompt>(obj.get());
    for (int tick = 0; tick < 3; ++tick) {
      EXPECT_EQ(panel->labBottomTitle()->getString(), c.caption);
      // A limited value changes with each second fed in, so it is compared on the first turn
      // alone, while the caption is checked on every turn. The start 5 seconds ahead is not
      // reached within the three turns, so its caption must hold.
      if (tick == 0 || c.kind == 1) {
        EXPECT_EQ(panel->labBottom()->getString(), c.value);
      }
      panel->doSetCurSeconds(pushed() + tick + 1);
    }
    if (c.kind == 1) {
      EXPECT_NE(panel->labBottom()->getString(), "0秒");
    }
    panel->removeFromParent();
  }
}

// Types 10 and 57 share one panel, as do 35, 36 and 49. The unknown type 999 shows the fallback: a
// type without an entry of its own gets the common panel.
TEST_F(ActivityCommonPanels, TypeTableGivesEachTypeItsPanel) {
  ActivityClassProp classes;
  activityUi::registerActivityPanels(classes);
  struct Case {
    int64_t type;
    const char* panel;
  };
  for (const Case& c :
       {Case{9, "ContentHeroinsGoodsDouble"}, Case{10, "ContentNormalinsGoodsDouble"},
        Case{57, "ContentNormalinsGoodsDouble"}, Case{13, "ContentEscortGoodsDouble"}, Case{24, "ContentFirstRecharge"},
        Case{35, "DiscountPrompt"}, Case{36, "DiscountPrompt"}, Case{49, "DiscountPrompt"}, Case{11, "ContentCommon"},
        Case{55, "ContentCommon"}, Case{56, "ContentCommon"}, Case{999, "ContentCommon"}}) {
    SCOPED_TRACE(c.type);
    auto obj = activity(c.type, "Tip", "");
    auto panel = activityUi::makeActivityPanel(classes, {uiC, templateCopy(), obj.get(), c.type});
    ASSERT_NE(panel, nullptr);
    // Compares the characters of the two names; comparing the pointers would say nothing about
    // equal text.
    EXPECT_STREQ(panel->typeName(), c.panel);
    EXPECT_EQ(panel->actDataObj(), obj.get());
  }
}

}  // namespace
}  // namespace orv::app::activity_common_panels_test
