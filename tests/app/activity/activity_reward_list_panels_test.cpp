// The reward-list panels (diamonds recharged, single recharges, goals) over
// their data objects: row titles relabelled in place on each marker event,
// the single-recharge locks, the goal and reward lines in both languages,
// each goal's go action through the router, the bottom bar of a permanent
// and of an ending activity, a claim against a loopback game server, and
// pictures of the locks and of a goal list.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/activity/HeroGroupPanelFixture.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/config/BuildConfig.h"
#include "app/devworld/ShotKeeper.h"
#include "app/models/activity/ActivityClassProp.h"
#include "app/models/activity/ActivityKinds.h"
#include "app/models/activity/ActivityThresholdKinds.h"
#include "app/props/ResInfoProp.h"
#include "app/props/heroprop.h"
#include "app/props/instancechapterprop.h"
#include "app/uitab/activity/ActivityPanels.h"
#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/claimList/ContentLastRechargeItem.h"
#include "app/uitab/activity/content/rcgold/ContentRcGold.h"
#include "app/uitab/activity/content/reward/ContentReward.h"
#include "app/uitab/activity/content/reward/ContentRewardItem.h"
#include "app/uitab/activity/content/reward/RewardGoalTexts.h"
#include "app/uitab/activity/content/singleRecharge/ContentSingleRecharge.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/CampaignProgress.h"

namespace orv::app::activity_test::reward_list {
namespace {

using Json = nlohmann::json;
using activityUi::ContentLastRechargeItem;
using activityUi::ContentRcGold;
using activityUi::ContentReward;
using activityUi::ContentRewardItem;
using activityUi::ContentSingleRecharge;
using activityUi::TitleSegment;

// Keeps the segment boundaries, so a comparison fails when a line is split differently even if the
// joined text reads the same.
std::vector<std::string> textsOf(const std::vector<TitleSegment>& segs) {
  std::vector<std::string> out;
  for (const auto& s : segs) out.push_back(s.str);
  return out;
}

// Drops the alpha of the label's text colour, so it can be compared with the Color3B constants of
// the goal texts.
engine::Color3B rgb(const engine::ui::Text& label) {
  const auto c = label.getTextColor();
  return {c.r, c.g, c.b};
}

// Builds a reward field with a single entry. The id matters only for kinds that name a particular
// thing, such as a hero; gold is written with the default 0.
Json encOf(int kind, int64_t count, int64_t id = 0) {
  return {{"EncInfo", Json::array({{{"ID", kind}, {"Param1", count}, {"Param2", id}}})}};
}

// Fixture for all the panel tests here. It adds layouts and recording controllers for the screens
// that goals lead to, and helpers that build data objects and read rows back. A test builds rows
// with typeRows, wraps them with counted, then hands the raw pointer to panelOn, so the data
// object has to stay alive as long as its panel is in use.
class RewardListPanels : public HeroGroupPanelFixture {
 protected:
  explicit RewardListPanels(engine::HeadlessOptions options = {}) : HeroGroupPanelFixture(options) {
    for (const char* path : {"res/uitab/arena/UIArenaMain2.json", "res/uitab/uiHeroPanel/uiHeroPanel.json",
                             "res/uitab/uiClimbTower/uiClimbTower.json"})
      files.write(path, screens_test::layoutJson());
    // The shell's part: the router's gates read the player's level.
    MenuM->hooks().player = [] { return std::optional<PlayerView>(PlayerView{Player->getLvl(), "Aster", 0}); };
    for (const char* entry : {menu_entry::Arena, menu_entry::HeroPanel, menu_entry::ClimbTower}) {
      // The name is copied into a string, which the controller captures by value because it runs
      // long after this loop has ended.
      std::string name = entry;
      MenuM->setController(name, [this, name](const Menu::ScreenArgs& args) {
        // Each opening is recorded with its arguments, so a test can compare the whole list: an
        // extra, missing or wrongly ordered opening fails, and so does a wrong argument.
        opened.push_back({name, args});
        return std::make_shared<screens_test::Probe>(name, nullptr);
      });
    }
  }

  // Rows of one type, one per {Target_P1, Target_P2, extra fields}.
  struct RowSpec {
    // A null here means the row is sent without Target_P1 at all, not with a null value; see the
    // erase in typeRows.
    Json p1;
    Json p2 = nullptr;
    Json extra = Json::object();
  };
  // Turns the specs into server rows. Indices start at 3 and rise by one, so three specs get 3, 4
  // and 5; this is why a progress entry with "Idx" 3 claims the first row. startIn and endIn are
  // seconds relative to the pushed time: the default activity began an hour ago and ends in a day.
  static std::vector<ActivityDataRow> typeRows(int64_t type, const std::vector<RowSpec>& specs, int64_t kind = 0,
                                               int64_t startIn = -kHour, int64_t endIn = kDay) {
    std::vector<Json> table;
    int64_t idx = 3;
    for (const RowSpec& s : specs) {
      Json j = tableRow(type, idx++, s.p1, s.p2, kind, startIn, endIn);
      // tableRow has written the field by now, so it is taken out again to give a row whose target
      // is absent.
      if (s.p1.is_null()) j.erase("Target_P1");
      // Extra fields go in last and therefore replace whatever the row already holds under the
      // same key.
      for (auto& [k, v] : s.extra.items()) j[k] = v;
      table.push_back(j);
    }
    return dataRows(table);
  }
  // Makes a data object in the state a panel expects. The progress has to be set before
  // checkCanReceived, which works out the row states from it; the other way round the rows would
  // be judged without the progress.
  template <typename Obj>
  static std::unique_ptr<Obj> counted(std::vector<ActivityDataRow> rows, std::optional<Json> progress = std::nullopt) {
    auto obj = std::make_unique<Obj>(std::move(rows));
    if (progress) obj->setReceivedData(*progress);
    obj->checkCanReceived();
    return obj;
  }
  // Reads the state of each row from top to bottom. In the expected lists 1 is claimed, 3 is
  // claimable and 4 is not reached.
  template <typename P>
  static std::vector<int> states(const P& panel) {
    std::vector<int> out;
    for (size_t i = 0; i < panel.rowCount(); ++i) out.push_back(panel.claimRow(i)->getItemType());
    return out;
  }
  // The cast is unchecked, so this may be called only on panels whose rows are
  // ContentLastRechargeItem, never on the goal panel.
  static std::vector<std::string> titles(const activityUi::ClaimListPanel& panel) {
    std::vector<std::string> out;
    for (size_t i = 0; i < panel.rowCount(); ++i)
      out.push_back(static_cast<const ContentLastRechargeItem*>(panel.claimRow(i))->titleText());
    return out;
  }
  // Touches the row itself rather than one of its buttons, which is how the tests reach the row's
  // own answer to a tap.
  static void tap(activityUi::ActCTOneItemBase* row) {
    row->simulateTouch(engine::ui::TouchEventType::Began);
    row->simulateTouch(engine::ui::TouchEventType::Ended);
  }
  void useConfig(const std::string& language, bool dollars) {
    BuildConfig c;
    c.ORVANE_LANGUAGE = language;
    c.PayDollarFlag = dollars;
    // The old override is destroyed before the new one is built. Assigning directly would build
    // the new one first and destroy the old one afterwards, so the old one's cleanup would run
    // last.
    lang.reset();
    lang = std::make_unique<ScopedBuildConfig>(c);
  }
};

// ---- the recharge panels ----

TEST_F(RewardListPanels, DiamondsRechargedAgainstEachNeed) {
  auto obj = counted<ActivityObjRcGold>(typeRows(4, {{100}, {300}, {500}}),
                                        Json{{"ActType", 4}, {"ActCond", {{"RcGoldNum", 250}}}});
  auto panel = panelOn<ContentRcGold>(obj.get());
  // 250 reaches the need of 100 but neither 300 nor 500, so just the first row is claimable.
  EXPECT_EQ(states(*panel), (std::vector<int>{3, 4, 4}));
  EXPECT_EQ(titles(*panel),
            (std::vector<std::string>{"累计充值: 250/100 钻石", "累计充值: 250/300 钻石", "累计充值: 250/500 钻石"}));
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto* row = panel->claimRow(i);
    // A claimable row shows its button and marker, one not reached shows the "not complete" label
    // instead; the two sets never appear together.
    EXPECT_EQ(row->btnReceived()->isVisibleFlagSet(), i == 0);
    EXPECT_EQ(row->imgInfoMarker()->isVisibleFlagSet(), i == 0);
    EXPECT_EQ(row->labForNoComplete()->isVisibleFlagSet(), i != 0);
    // The plain title is not shown: the segments are.
    EXPECT_EQ(row->labTitle()->getString(), "");
  }
  tap(panel->claimRow(1));
  tap(panel->claimRow(2));
  // One toast per tap, and nothing is claimed: a row not reached refuses by itself.
  EXPECT_EQ(screen->warnings, (std::vector<std::string>{"not_received", "not_received"}));
  // The bottom bar's recharge button opens the VIP screen on its recharge tab.
  ASSERT_NE(panel->rechargeBtn(), nullptr);
  panel->rechargeBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
  EXPECT_EQ(opened, (std::vector<OpenedScreen>{{menu_entry::Vip, Json::array({2})}}));
}

TEST_F(RewardListPanels, TitlesAreRelabelledInPlaceOnEachMarkerEvent) {
  auto obj = counted<ActivityObjRcGold>(typeRows(4, {{100}, {300}}),
                                        Json{{"ActType", 4}, {"ActCond", {{"RcGoldNum", 99.999}}}});
  auto panel = panelOn<ContentRcGold>(obj.get());
  // 99.999 rounds to the need itself.
  EXPECT_EQ(titles(*panel), (std::vector<std::string>{"累计充值: 100/100 钻石", "累计充值: 100/300 钻石"}));
  // The state has to use the same rounded amount as the title. Compared raw, 99.999 would miss the
  // need of 100 and the row would read 100/100 without being claimable.
  EXPECT_EQ(states(*panel), (std::vector<int>{3, 4}));
  auto* row = static_cast<ContentLastRechargeItem*>(panel->claimRow(1));
  ASSERT_EQ(row->segmentLabels().size(), 1u);
  // The label's address and the child count are kept to tell relabelling from rebuilding: a
  // rebuilt row could show the right text but would have a new label or more children.
  engine::ui::Text* label = row->segmentLabels()[0].get();
  const size_t children = row->getChildren().size();
  // The order of a live update: new progress, then the recount, then the marker event that makes
  // the panel read the object again.
  obj->setReceivedData(Json{{"ActType", 4}, {"ActCond", {{"RcGoldNum", 300.5}}}});
  obj->checkCanReceived();
  panel->doUpdateMarker(Json::object());
  // Amounts keep only the decimals they need: 300.5 has one, the whole needs have none.
  EXPECT_EQ(titles(*panel), (std::vector<std::string>{"累计充值: 300.5/100 钻石", "累计充值: 300.5/300 钻石"}));
  EXPECT_EQ(states(*panel), (std::vector<int>{3, 3}));
  ASSERT_EQ(row->segmentLabels().size(), 1u);
  EXPECT_EQ(row->segmentLabels()[0].get(), label);
  EXPECT_EQ(row->getChildren().size(), children);
  // The tip still follows the (wider) segment.
  EXPECT_FLOAT_EQ(row->tipLab()->getPositionX(),
                  label->getPositionX() + label->getContentSize().width + ContentLastRechargeItem::kTipGap);
}

TEST_F(RewardListPanels, ARechargeRowWithoutItsNeedShowsZero) {
  // Two ways for a need to be unusable: the field is absent, or it holds text instead of a number.
  // Both are shown as 0, yet 250 does not count as reaching them. Goal rows differ here: without a
  // target they are reached.
  auto rc = counted<ActivityObjRcGold>(typeRows(4, {{nullptr}, {"lots"}}),
                                       Json{{"ActType", 4}, {"ActCond", {{"RcGoldNum", 250}}}});
  auto rcPanel = panelOn<ContentRcGold>(rc.get());
  EXPECT_EQ(titles(*rcPanel), (std::vector<std::string>{"累计充值: 250/0 钻石", "累计充值: 250/0 钻石"}));
  // A need the server left out is never reached.
  EXPECT_EQ(states(*rcPanel), (std::vector<int>{4, 4}));
  auto single = counted<ActivityObjSpecifyRecharge>(typeRows(60, {{nullptr}}));
  auto singlePanel = panelOn<ContentSingleRecharge>(single.get());
  EXPECT_EQ(singlePanel->rechargeRow(0)->titleText(), "单笔充值满: 0 元");
}

// The first row in state 4 carries the "not complete" label, and the rows below it are locked and
// show their tip instead. Claimed and claimable rows show neither.
TEST_F(RewardListPanels, SingleRechargeLocksFollowTheFirstRowNotReached) {
  // "Num" counts rows from the top and is not an amount of money: with 2 the first two rows are
  // claimable, although 2 is below even the first need of 6.
  auto obj = counted<ActivityObjSpecifyRecharge>(typeRows(60, {{6}, {30}, {68}, {128}, {328}}),
                                                 Json{{"ActType", 60}, {"ActCond", {{"Num", 2}}}});
  auto panel = panelOn<ContentSingleRecharge>(obj.get());
  struct Step {
    const char* what;
    Json progress;
    std::vector<int> states;
    std::vector<bool> locked, noComplete;
  };
  const std::vector<bool> none(5, false);
  // The steps run in order on one panel, so locks must be released as well as set: row 3 is locked
  // at two recharges, open but not reached at three, and claimable at five.
  const Step steps[] = {
      {"two recharges",
       {{"ActType", 60}, {"ActCond", {{"Num", 2}}}},
       {3, 3, 4, 4, 4},
       {false, false, false, true, true},
       {false, false, true, false, false}},
      {"three",
       {{"ActType", 60}, {"ActCond", {{"Num", 3}}}},
       {3, 3, 3, 4, 4},
       {false, false, false, false, true},
       {false, false, false, true, false}},
      {"five, two claimed",
       {{"ActType", 60}, {"ActCond", {{"Num", 5}}}, {"IdxLst", Json::array({{{"Idx", 3}}, {{"Idx", 4}}})}},
       {1, 1, 3, 3, 3},
       none,
       none},
      {"none: the first row is the one not reached",
       {{"ActType", 60}},
       {4, 4, 4, 4, 4},
       {false, true, true, true, true},
       {true, false, false, false, false}},
  };
  // The panel was built from the first step's progress, so that step checks the state right after
  // construction; the later ones go through the marker event.
  bool first = true;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (!first) {
      // New progress replaces the old as a whole. The last step sends neither a count nor claimed
      // indices, and the two rows claimed in the step before go back to not reached.
      obj->setReceivedData(s.progress);
      obj->checkCanReceived();
      panel->doUpdateMarker(Json::object());
    }
    first = false;
    EXPECT_EQ(states(*panel), s.states);
    for (size_t i = 0; i < 5; ++i) {
      SCOPED_TRACE(i);
      ContentLastRechargeItem* row = panel->rechargeRow(i);
      EXPECT_EQ(row->isLocked(), s.locked[i]);
      EXPECT_EQ(row->tipLab()->isVisibleFlagSet(), s.locked[i]);
      EXPECT_EQ(row->labForNoComplete()->isVisibleFlagSet(), s.noComplete[i]);
    }
  }
  // Every state reads the same title.
  EXPECT_EQ(panel->rechargeRow(4)->titleText(), "单笔充值满: 328 元");
  // A locked row not reached still answers its tap with the toast.
  screen->warnings.clear();
  tap(panel->claimRow(3));
  // The lock changes what the row shows but not its answer: the toast is the same as for an
  // unlocked row that is not reached.
  EXPECT_EQ(screen->warnings, (std::vector<std::string>{"not_received"}));
}

TEST_F(RewardListPanels, SingleRechargeTitleByLanguageAndCurrency) {
  struct Case {
    const char* language;
    bool dollars;
    std::string title;
  };
  // An empty title marks an English case, whose wanted text is put together in the loop from the
  // language table.
  for (const Case& c : {Case{"cn", false, "单笔充值满: 6 元"}, Case{"cn", true, "单笔充值满: 6 美元"},
                        Case{"en", false, ""}, Case{"en", true, ""}}) {
    SCOPED_TRACE(std::string(c.language) + (c.dollars ? " dollars" : ""));
    useConfig(c.language, c.dollars);
    // English: the looked-up caption, then ": ", "$  ", the need, " " and the
    // word; the dollar word is written as it stands.
    const std::string want =
        c.title.empty() ? getLangTxt("单笔充值满") + ": $  6 " + (c.dollars ? "美元" : getLangTxt("元")) : c.title;
    if (c.title.empty()) {
      // Guards the English cases: if the caption had no translation, the lookup and the title
      // could both hold the Chinese text and still agree.
      EXPECT_NE(getLangTxt("单笔充值满"), "单笔充值满");
    }
    // The second need has more than two decimals: 6.499 is 649.9 cents, which rounds to 650 and is
    // written as 6.5.
    auto obj = counted<ActivityObjSpecifyRecharge>(typeRows(60, {{6}, {6.499}}));
    auto panel = panelOn<ContentSingleRecharge>(obj.get());
    EXPECT_EQ(panel->rechargeRow(0)->titleText(), want);
    // Cents, rounded: 6.499 is 6.5.
    EXPECT_NE(panel->rechargeRow(1)->titleText().find("6.5 "), std::string::npos);
    // Takes the panel out of the scene while obj still exists. obj is freed at the end of the
    // pass, and the panel was built on its raw pointer.
    panel->removeFromParent();
  }
}

// ---- the goal panel ----

TEST_F(RewardListPanels, GoalLinesByType) {
  // Chapter goals store a heroic chapter as this base plus the chapter number, so base + 4 is
  // heroic chapter 4 and a plain 2 is normal chapter 2.
  const int64_t elite = luaDefine::ELITE_BASE_ID;
  struct Case {
    const char* what;
    int64_t type;
    double p1, p2;
    std::vector<std::string> texts;
  };
  // For the hero goals p1 is the grade and p2 how many heroes are needed, although the line names
  // the count first: p1 50 and p2 3 read as 3 orange heroes. The other goals use p1 alone. A type
  // that is not a goal gives no segments.
  const Case cases[] = {
      {"normal chapter", 27, 2, 0, {"通关", "普通难度", "战役第 ", "2", " 章"}},
      {"heroic chapter", 27, static_cast<double>(elite + 4), 0, {"通关", "英雄难度", "战役第 ", "4", " 章"}},
      {"team level", 28, 30, 0, {"战队等级达到", "30", "级"}},
      {"power", 29, 150000, 0, {"所有英雄总战力达到 ", "150000"}},
      {"orange heroes", 30, 50, 3, {"拥有", "3", "个 ", "橙色", " 品质的英雄"}},
      {"purple +1", 30, 41, 2, {"拥有", "2", "个 ", "紫色+1", " 品质的英雄"}},
      {"blue +2", 30, 32, 1, {"拥有", "1", "个 ", "蓝色+2", " 品质的英雄"}},
      {"stars", 31, 5, 2, {"同时拥有", "2", "个 ", "5星", " 的英雄"}},
      {"arena", 32, 100, 0, {"竞技场最高排名到 ", "100"}},
      {"tower boxes", 33, 3, 0, {"开启遗迹秘境魔王宝箱 ", "3", " 次"}},
      {"no goal type", 4, 3, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(textsOf(activityUi::rewardGoalLine(c.type, c.p1, c.p2)), c.texts);
  }
  // Colours: captions cyan, numbers yellow, the mode and colour in their own.
  const auto heroic = activityUi::rewardGoalLine(27, static_cast<double>(elite + 4), 0);
  EXPECT_EQ(heroic[0].color, activityUi::kGoalCyan);
  EXPECT_EQ(heroic[1].color, activityUi::kGoalMagenta);
  EXPECT_EQ(heroic[3].color, activityUi::kGoalYellow);
  EXPECT_EQ(activityUi::rewardGoalLine(27, 2, 0)[1].color, activityUi::kGoalGreen);
  struct Colour {
    double p1;
    std::string name;
    engine::Color3B color;
  };
  // The tens digit picks the colour and the units digit the plus: 32 is blue +2, 69 is red +9, and
  // 50 has no plus because its units are 0. Tens without a colour fall back to the bare digit in
  // white, so 70 gives "7", 5 gives "0+5" and 0 gives "0".
  for (const Colour& c :
       {Colour{10, "白色", {255, 255, 255}}, Colour{20, "绿色", {99, 239, 61}}, Colour{32, "蓝色+2", {0, 255, 255}},
        Colour{41, "紫色+1", {233, 80, 227}}, Colour{50, "橙色", {244, 161, 71}}, Colour{69, "红色+9", {255, 10, 10}},
        Colour{70, "7", {255, 255, 255}}, Colour{5, "0+5", {255, 255, 255}}, Colour{0, "0", {255, 255, 255}}}) {
    SCOPED_TRACE(c.p1);
    const TitleSegment s = activityUi::heroColourName(c.p1);
    EXPECT_EQ(s.str, c.name);
    EXPECT_EQ(s.color, c.color);
  }

  useLanguage("en");
  // English puts the mode in brackets after the chapter number, so it is segment 3 here where
  // Chinese has it at 1. Code that picks a segment by index must take the language into account.
  EXPECT_EQ(textsOf(activityUi::rewardGoalLine(27, static_cast<double>(elite + 4), 0)),
            (std::vector<std::string>{"Clear Chapter ", "4", " (", "Heroic mode", ")"}));
  const auto normal = activityUi::rewardGoalLine(27, 2, 0);
  EXPECT_EQ(textsOf(normal), (std::vector<std::string>{"Clear Chapter ", "2", " (", "Normal mode", ")"}));
  // The English caption is white where the Chinese one is cyan; the mode keeps its own colour in
  // both.
  EXPECT_EQ(normal[0].color, engine::Color3B::white());
  EXPECT_EQ(normal[3].color, activityUi::kGoalGreen);
  EXPECT_EQ(textsOf(activityUi::rewardGoalLine(31, 5, 2))[3], "5-star");
  EXPECT_EQ(activityUi::heroColourName(50).str, getLangTxt("橙色"));
  // Makes the check above meaningful: the English table has to hold a real translation, not hand
  // back the key.
  EXPECT_NE(getLangTxt("橙色"), "橙色");
}

TEST_F(RewardListPanels, RewardLineNamesInTheBuildsLanguage) {
  const props::ResInfoRow* gold = props::resinfoprop().ofKind(ERK_Gold);
  ASSERT_NE(gold, nullptr);
  ASSERT_FALSE(gold->NAME_CN.empty());
  const auto heroes = props::heroprop().rows();
  ASSERT_FALSE(heroes.empty());
  const props::HeroRow& hero = heroes.front();
  // Goes through rewardLine with a hand-made record, so names and counts are tested without
  // building a panel.
  auto line = [](int kind, int64_t count, int64_t id = 0) {
    return textsOf(activityUi::rewardLine(EncRecord{kind, count, id, std::nullopt}));
  };
  for (const char* language : {"cn", "en"}) {
    SCOPED_TRACE(language);
    useLanguage(language);
    // Looked up inside the loop because getLangTxt follows the language that was just set.
    const std::string caption = getLangTxt("奖励") + ": ";
    const std::string goldName = getLangTxt(gold->NAME_CN);
    if (std::string(language) == "en") {
      // The resource's own table name is Chinese: the English build looks it up.
      EXPECT_NE(goldName, gold->NAME_CN);
      // These six bytes begin the UTF-8 form of the common Chinese characters, U+4E00 to U+9FFF: 金
      // is U+91D1 and encodes as E9 87 91. Finding none of them shows that the name has no such
      // character left.
      EXPECT_EQ(goldName.find_first_of("\xe4\xe5\xe6\xe7\xe8\xe9"), std::string::npos) << goldName;
    }
    EXPECT_EQ(line(ERK_Gold, 20), (std::vector<std::string>{caption, goldName + " x 20"}));
    // A hero is named from its own table row, found by the id, and not from the resource table
    // that names gold.
    EXPECT_EQ(line(ERK_Hero, 1, hero.ID), (std::vector<std::string>{caption, hero.Name.pick() + " x 1"}));
  }
  useLanguage("cn");
  // No line without a count or a name.
  EXPECT_TRUE(line(ERK_Gold, 0).empty());
  EXPECT_TRUE(line(ERK_Gold, -5).empty());
  // 9999 has no resource row and so no name; the hero below fails the same way because no hero has
  // id 0.
  EXPECT_TRUE(line(9999, 10).empty());
  EXPECT_TRUE(line(ERK_Hero, 1, 0).empty());
  EXPECT_TRUE(activityUi::rewardLine(std::nullopt).empty());
}

TEST_F(RewardListPanels, GoalRowsDescribeTheirGoalAndFirstReward) {
  // The level goal is judged against the player's own level, which is why the object gets no
  // progress. At 25 the need of 20 is met and 30 is not.
  Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 25}});
  auto obj = counted<ActivityObjReward>(typeRows(28, {{20, nullptr, {{"EncIf", encOf(ERK_Gold, 50)}}},
                                                      {30, nullptr, {{"EncIf", encOf(9999, 5)}}},
                                                      {nullptr, nullptr, {{"EncIf", encOf(ERK_Gold, 0)}}}}));
  auto panel = panelOn<ContentReward>(obj.get());
  ASSERT_EQ(panel->rowCount(), 3u);
  // A row without its target needs 0 and is reached.
  EXPECT_EQ(states(*panel), (std::vector<int>{3, 4, 3}));
  ContentRewardItem* row = panel->rewardRow(0);
  // One entry per line, the goal first and the reward second; each entry holds one label per text
  // segment.
  ASSERT_EQ(row->descLabels().size(), 2u);
  EXPECT_EQ(row->descText(0), "战队等级达到20级");
  EXPECT_EQ(row->descText(1), "奖励: " + getLangTxt(props::resinfoprop().ofKind(ERK_Gold)->NAME_CN) + " x 50");
  EXPECT_EQ(row->descLabels()[0][0]->getFontSize(), ContentRewardItem::kGoalFont);
  EXPECT_EQ(row->descLabels()[1][0]->getFontSize(), ContentRewardItem::kRewardFont);
  // Segment 1 of the goal line is the number, here 20, which takes the number colour.
  EXPECT_EQ(rgb(*row->descLabels()[0][1]), activityUi::kGoalYellow);
  // The lines stand right of the icons, the goal above the reward.
  ASSERT_FALSE(row->encIcons().empty());
  const auto& icon = row->encIcons().front();
  EXPECT_GT(row->descLabels()[0][0]->getPositionX(),
            icon->getContentSize().width * icon->getScaleX() + ContentRewardItem::kEncHolderLeft);
  EXPECT_GT(row->descLabels()[0][0]->getPositionY(), row->descLabels()[1][0]->getPositionY());
  EXPECT_FALSE(row->encList()->isBounceEnabled());
  // An unknown reward kind and a count of 0 give no reward line.
  EXPECT_EQ(panel->rewardRow(1)->descLabels().size(), 1u);
  // The missing target is written as 0, in step with the row counting as reached.
  EXPECT_EQ(panel->rewardRow(2)->descText(0), "战队等级达到0级");
  EXPECT_EQ(panel->rewardRow(2)->descLabels().size(), 1u);
  EXPECT_TRUE(panel->getGoInfoTitle(4).empty());
  EXPECT_TRUE(panel->getGoInfoTitle(0).empty());
}

TEST_F(RewardListPanels, ARowTurningFromNotReachedToClaimableSwapsTheGoButton) {
  Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 10}});
  auto obj = counted<ActivityObjReward>(typeRows(28, {{20}}));
  auto panel = panelOn<ContentReward>(obj.get());
  ContentRewardItem* row = panel->rewardRow(0);
  ASSERT_EQ(row->getItemType(), kActRowNotYet);
  // On a goal row not reached, the go button takes the place of both the claim button and the "not
  // complete" label, and the row has a background of its own.
  EXPECT_TRUE(row->goBtn()->isVisibleFlagSet());
  EXPECT_FALSE(row->btnReceived()->isVisibleFlagSet());
  EXPECT_FALSE(row->labForNoComplete()->isVisibleFlagSet());
  EXPECT_EQ(row->imgBg()->getTexture().name, ContentRewardItem::kBgGoPath);
  const size_t children = row->getChildren().size();
  const engine::ui::Text* goal = row->descLabels()[0][0].get();

  // Only the level changes and no progress is pushed. The recount has to read the player again for
  // the row to turn, and the marker event has to carry the new state to the panel.
  Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 20}});
  obj->checkCanReceived();
  panel->doUpdateMarker(Json::object());
  EXPECT_EQ(row->getItemType(), kActRowClaimable);
  EXPECT_FALSE(row->goBtn()->isVisibleFlagSet());
  EXPECT_TRUE(row->btnReceived()->isVisibleFlagSet());
  EXPECT_TRUE(row->imgInfoMarker()->isVisibleFlagSet());
  EXPECT_EQ(row->imgBg()->getTexture().name, activityUi::ActCTOneItemBase::kBgEnabledPath);
  // Nothing was rebuilt: the same labels and as many children.
  EXPECT_EQ(row->getChildren().size(), children);
  // The same label object still stands there, so the update changed visibility and background and
  // left the description alone.
  EXPECT_EQ(row->descLabels()[0][0].get(), goal);

  // Claimed, then a day passed: no go button in either; "已过期" at the right.
  obj->setReceivedData({{"ActType", 28}, {"IdxLst", Json::array({{{"Idx", 3}}})}});
  // Index 3 is the row's server index, not its position; it is the first and only row here.
  obj->checkCanReceived();
  panel->doUpdateMarker(Json::object());
  EXPECT_EQ(row->getItemType(), kActRowClaimed);
  EXPECT_FALSE(row->goBtn()->isVisibleFlagSet());
  EXPECT_TRUE(row->imgReceived()->isVisibleFlagSet());
  // The state is set on the row directly, which tests the row's own handling without an activity
  // whose day has passed.
  row->setReceivedType(kActRowDayPassed);
  EXPECT_FALSE(row->goBtn()->isVisibleFlagSet());
  EXPECT_NE(row->labTitle()->getString().find("已过期"), std::string::npos);
  screen->warnings.clear();
  tap(row);
  EXPECT_EQ(screen->warnings, (std::vector<std::string>{"passed_received"}));
  // Neither the claimed nor the passed state may lead on to the goal's feature, so no screen was
  // opened during the whole test.
  EXPECT_TRUE(opened.empty());
}

TEST_F(RewardListPanels, EachGoalGoesToItsFeature) {
  // The last stage of chapter 1 decides whether heroic chapters are open. It must be above 1 so
  // that "one short" still leaves some progress.
  const int chapterEnd = props::instancechapterprop().endID(1);
  ASSERT_GT(chapterEnd, 1);
  const double elite = luaDefine::ELITE_BASE_ID;
  struct Case {
    const char* what;
    int64_t type;
    double p1;
    int cleared;
    std::vector<OpenedScreen> opened;
    // Toasts raised by the panel itself, as collected in screen->warnings. The router's own gate
    // toast does not arrive there, so the two locked cases expect both lists to be empty.
    std::vector<std::string> toasts;
    int level = 60;
  };
  // A call with one null argument, which is not equal to a call with no arguments; the cases below
  // tell the two apart.
  const Json none = Json::array({nullptr});
  // The targets are out of the player's reach, since only a row not reached has a go button. The
  // heroic goal asks for chapter 4, but clearing chapter 1 is enough to open the map.
  const Case cases[] = {
      {"heroic chapter 4, chapter 1 one short", 27, elite + 4, chapterEnd - 1, {}, {"英雄本未开放"}},
      {"heroic chapter 4, chapter 1 cleared",
       27,
       elite + 4,
       chapterEnd,
       {{menu_entry::ChapterMap, Json::array({{{"isHero", true}}})}},
       {}},
      {"normal chapter", 27, 3, 0, {{menu_entry::ChapterMap, none}}, {}},
      {"team level", 28, 99, 0, {{menu_entry::ChapterMap, none}}, {}},
      {"power", 29, 1e9, 0, {{menu_entry::HeroPanel, none}}, {}},
      {"colour", 30, 62, 0, {{menu_entry::HeroPanel, none}}, {}},
      {"stars", 31, 6, 0, {{menu_entry::HeroPanel, none}}, {}},
      {"arena", 32, 1, 0, {{menu_entry::Arena, Json::array()}}, {}},
      {"tower", 33, 99, 0, {{menu_entry::ClimbTower, Json::array()}}, {}},
      // Below the feature's level the router toasts its own gate.
      {"arena, locked", 32, 1, 0, {}, {}, 1},
      {"tower, locked", 33, 99, 0, {}, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Level and campaign are set before the object is built: the recount reads them for the row
    // state, and the tap reads them again for the gates.
    setPlayer(c.level, 0);
    orv::test::setCampaign(c.cleared);
    // The second target of 99 keeps the colour and star goals out of reach, as they would need 99
    // such heroes.
    auto obj = counted<ActivityObjReward>(typeRows(c.type, {{c.p1, 99}}));
    auto panel = panelOn<ContentReward>(obj.get());
    ContentRewardItem* row = panel->rewardRow(0);
    // Stops here when the goal is already reached, since the taps below would then test something
    // else.
    ASSERT_EQ(row->getItemType(), kActRowNotYet);
    opened.clear();
    screen->warnings.clear();
    row->goBtn()->simulateTouch(engine::ui::TouchEventType::Began);
    row->goBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(screen->warnings, c.toasts);
    // The row itself answers as its go button does.
    opened.clear();
    screen->warnings.clear();
    tap(row);
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(screen->warnings, c.toasts);
    panel->removeFromParent();
  }
}

TEST_F(RewardListPanels, BeforeTheStartAGoTapOnlyToasts) {
  // A positive startIn puts the start an hour after the push, so the activity is announced but not
  // yet running.
  auto obj = counted<ActivityObjReward>(typeRows(29, {{1e12}}, 0, kHour, kDay));
  auto panel = panelOn<ContentReward>(obj.get());
  panel->rewardRow(0)->goBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
  EXPECT_EQ(screen->warnings, (std::vector<std::string>{"ready_active"}));
  EXPECT_TRUE(opened.empty());
}

TEST_F(RewardListPanels, APermanentGoalActivityNeverCountsDown) {
  // The row has an end 5 seconds after the push, so the kind alone must keep the panel from
  // counting down.
  auto obj = counted<ActivityObjReward>(typeRows(29, {{1e12}}, luaDefine::KIND_FOREVER, -kDay, 5));
  auto panel = panelOn<ContentReward>(obj.get());
  EXPECT_EQ(panel->labBottomTitle()->getString(), "剩余时间: ");
  EXPECT_EQ(panel->labBottom()->getString(), "永久");
  EXPECT_FALSE(panel->needCountDown());
  // One time before the stored end, one exactly on it and one past it; the label stays the same at
  // all three.
  for (int64_t s : {1, 5, 60}) {
    panel->doSetCurSeconds(pushed() + s);
    EXPECT_EQ(panel->labBottom()->getString(), "永久") << s;
  }
}

TEST_F(RewardListPanels, TheEndPassingStopsTheCountdownAtZero) {
  auto rc = counted<ActivityObjRcGold>(typeRows(4, {{100}}, 0, -kHour, 5));
  auto single = counted<ActivityObjSpecifyRecharge>(typeRows(60, {{6}}, 0, -kHour, 5));
  auto goal = counted<ActivityObjReward>(typeRows(28, {{99}}, 0, -kHour, 5));
  // The countdown lives in what the three panels share, so they are driven through their common
  // base type.
  std::vector<std::shared_ptr<activityUi::ActivityContentBase>> panels{panelOn<ContentRcGold>(rc.get()),
                                                                       panelOn<ContentSingleRecharge>(single.get()),
                                                                       panelOn<ContentReward>(goal.get())};
  for (const auto& panel : panels) {
    SCOPED_TRACE(panel->typeName());
    EXPECT_EQ(panel->labBottom()->getString(), "5秒");
    // The end is at +5, so at +4 one second is left and the countdown still runs. At +5 it reaches
    // 0 and stops.
    panel->doSetCurSeconds(pushed() + 4);
    EXPECT_EQ(panel->labBottom()->getString(), "1秒");
    EXPECT_TRUE(panel->needCountDown());
    panel->doSetCurSeconds(pushed() + 5);
    EXPECT_EQ(panel->labBottom()->getString(), "0秒");
    EXPECT_FALSE(panel->needCountDown());
    // For good: a later push (or a clock set back) changes nothing.
    panel->doSetCurSeconds(pushed() + 1);
    // If the panel worked out the time again, +1 would show 4 seconds left; it stays at 0 because
    // the end was already seen.
    EXPECT_EQ(panel->labBottom()->getString(), "0秒");
  }
}

TEST_F(RewardListPanels, EveryPanelClassIsRegisteredUnderItsTypes) {
  // One registry serves both registrations: the data object and the panel of a type are looked up
  // by the same type number.
  ActivityClassProp classes;
  registerActivityKinds(classes);
  activityUi::registerActivityPanels(classes);
  struct Case {
    int64_t type;
    const char* name;
  };
  // Type 60 is registered as ContentSpecifyRecharge although its C++ class is
  // ContentSingleRecharge; the registered name and typeName() must agree, not the class name.
  for (const Case& c : {Case{4, "ContentRcGold"}, Case{60, "ContentSpecifyRecharge"}, Case{27, "ContentReward"},
                        Case{28, "ContentReward"}, Case{29, "ContentReward"}, Case{30, "ContentReward"},
                        Case{31, "ContentReward"}, Case{32, "ContentReward"}, Case{33, "ContentReward"}}) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(classes.getActivityCClass(c.type), c.name);
    auto obj = classes.makeDataObj(c.type, typeRows(c.type, {{1}, {2}}));
    ASSERT_NE(obj, nullptr);
    obj->checkCanReceived();
    auto panel = activityUi::makeActivityPanel(classes, {uiC, templateCopy(), obj.get(), c.type});
    ASSERT_NE(panel, nullptr);
    EXPECT_STREQ(panel->typeName(), c.name);
    // The factory returns a general panel, so the cast also proves that each of these types really
    // builds a claim list.
    auto* list = dynamic_cast<activityUi::ClaimListPanel*>(panel.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rowCount(), 2u);
  }
}

// ---- claims against a loopback game server ----

TEST_F(RewardListPanels, AClaimNamesTheServersIndexAndTheReplyStampsTheRow) {
  // Server indices 3, 5 and 7 give rows 1, 2 and 3.
  Json table = Json::array();
  int64_t need = 100;
  // The gaps between the indices keep them apart from row positions: the second row must claim
  // with 5, where a position would send 1 or 2. The needs come out as 100, 200 and 300.
  for (int64_t idx : {3, 5, 7}) {
    table.push_back(tableRow(4, idx, need, nullptr));
    need += 100;
  }
  serveTable(table);
  ActivityM->updateOneActTypeData({{"ActType", 4}, {"ActCond", {{"RcGoldNum", 250}}}});
  ActivityM->doUpdateHasMarker();
  ActivityObjBase* obj = ActivityM->getDataObjByActivityType(4);
  ASSERT_NE(obj, nullptr);
  auto panel = panelOn<ContentRcGold>(obj);
  // From here the panel is updated by the manager's marker events; the test never calls
  // doUpdateMarker on it.
  forwardMarkers(panel);
  ASSERT_EQ(states(*panel), (std::vector<int>{3, 3, 4}));

  // The answer is put in place before the tap, so the request finds it however soon it arrives. It
  // lists index 5 as claimed.
  peer.answer(
      "msgid_P_RCV_ACTIVITY_ENC_REQ", "msgid_P_RCV_ACTIVITY_ENC_ACK",
      Json{
          {"ErrCode", 0},
          {"ActLst",
           Json::array({{{"ActType", 4}, {"ActCond", {{"RcGoldNum", 250}}}, {"IdxLst", Json::array({{{"Idx", 5}}})}}})}}
          .dump());
  // Read before the tap, so the wait below cannot miss an update that comes in quickly.
  const int before = ActivityM->markerUpdates();
  ContentLastRechargeItem* row = static_cast<ContentLastRechargeItem*>(panel->claimRow(1));
  row->btnReceived()->simulateTouch(engine::ui::TouchEventType::Began);
  row->btnReceived()->simulateTouch(engine::ui::TouchEventType::Ended);
  // Nothing changes before the reply's marker event.
  EXPECT_EQ(row->getItemType(), kActRowClaimable);
  ASSERT_TRUE(until([&] { return claims().size() == 1; }));
  EXPECT_EQ(claims().front(), (Json{{"ActID", kActId}, {"Idx", 5}}));
  // The request having gone out does not mean that the reply was applied; only a newer marker
  // event does, and the row states are read after it.
  ASSERT_TRUE(until([&] { return ActivityM->markerUpdates() > before; }));
  EXPECT_EQ(states(*panel), (std::vector<int>{3, 1, 4}));
  EXPECT_TRUE(row->imgReceived()->isVisibleFlagSet());
  EXPECT_FALSE(row->btnReceived()->isVisibleFlagSet());
  // The claimed row still shows progress against its own need, here 250 against 200.
  EXPECT_EQ(row->titleText(), "累计充值: 250/200 钻石");
  // A fully claimed activity keeps its rows.
  EXPECT_EQ(panel->rowCount(), 3u);
}

TEST_F(RewardListPanels, ARefusedClaimLeavesTheRowClaimable) {
  serveTable(Json::array({tableRow(28, 9, 1)}));
  auto panel = panelOn<ContentReward>(ActivityM->getDataObjByActivityType(28));
  forwardMarkers(panel);
  ASSERT_EQ(states(*panel), (std::vector<int>{3}));
  // The refusal carries a list that marks index 9 as claimed. If the list were applied despite the
  // error code, the row would turn to 1 instead of staying at 3.
  peer.answer(
      "msgid_P_RCV_ACTIVITY_ENC_REQ", "msgid_P_RCV_ACTIVITY_ENC_ACK",
      Json{{"ErrCode", 63}, {"ActLst", Json::array({{{"ActType", 28}, {"IdxLst", Json::array({{{"Idx", 9}}})}}})}}
          .dump());
  panel->rewardRow(0)->btnReceived()->simulateTouch(engine::ui::TouchEventType::Ended);
  // The prompt is the sign that the refusal was handled; checking the row earlier would pass
  // without proving anything.
  ASSERT_TRUE(until([&] { return !prompts.empty(); }));
  EXPECT_EQ(claims(), (std::vector<Json>{{{"ActID", kActId}, {"Idx", 9}}}));
  EXPECT_EQ(states(*panel), (std::vector<int>{3}));
  EXPECT_TRUE(panel->rewardRow(0)->btnReceived()->isVisibleFlagSet());
}

// ---- pictures ----

class RewardListShots : public RewardListPanels {
 protected:
  RewardListShots() : RewardListPanels(engine::HeadlessOptions{true, 1136, 640}) {
    // The base constructor has set up the director by now. This text service replaces the one it
    // had, so the pictures are drawn with TrueType text.
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  void keep(const activityUi::ActivityContentTemplateOne& panel, const char* name) {
    frame();
    frame();
    ShotKeeper shots{*director, "activity-reward-shots"};
    // The picture is cut to the list: its origin is turned into world coordinates and its own size
    // gives the width and height.
    const engine::Vec2 at = panel.listView()->convertToWorldSpace({0, 0});
    const engine::Size size = panel.listView()->getContentSize();
    EXPECT_GT(shots.keep(name, engine::Rect(at.x, at.y, size.width, size.height)), 20u);
  }
};

TEST_F(RewardListShots, TheSingleRechargeLocks) {
  // Index 3 is claimed and two rows are reached, so one picture shows every look: claimed,
  // claimable, not reached, and two locked rows.
  auto obj = counted<ActivityObjSpecifyRecharge>(
      typeRows(60, {{6}, {30}, {68}, {128}, {328}}),
      Json{{"ActType", 60}, {"ActCond", {{"Num", 2}}}, {"IdxLst", Json::array({{{"Idx", 3}}})}});
  auto panel = panelOn<ContentSingleRecharge>(obj.get());
  EXPECT_EQ(states(*panel), (std::vector<int>{1, 3, 4, 4, 4}));
  // The locked rows are the last ones.
  panel->listView()->jumpToBottom();
  keep(*panel, "activity_single_recharge_locks.png");
}

TEST_F(RewardListShots, AGoalList) {
  Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 25}});
  const auto heroes = props::heroprop().rows();
  // Without any hero in the table the id is 0, and that row simply has no reward line.
  const int64_t heroId = heroes.empty() ? 0 : heroes.front().ID;
  auto obj = counted<ActivityObjReward>(typeRows(28, {{10, nullptr, {{"EncIf", encOf(ERK_Gold, 50)}}},
                                                      {20, nullptr, {{"EncIf", encOf(ERK_Coin, 20000)}}},
                                                      {30, nullptr, {{"EncIf", encOf(ERK_Hero, 1, heroId)}}},
                                                      {40, nullptr, {{"EncIf", encOf(ERK_Gold, 200)}}}}),
                                        Json{{"ActType", 28}, {"IdxLst", Json::array({{{"Idx", 3}}})}});
  auto panel = panelOn<ContentReward>(obj.get());
  // At level 25 the goals of 10 and 20 are met and 30 and 40 are not; the first one is claimed
  // through index 3.
  EXPECT_EQ(states(*panel), (std::vector<int>{1, 3, 4, 4}));
  keep(*panel, "activity_goal_list.png");
}

}  // namespace
}  // namespace orv::app::activity_test::reward_list
