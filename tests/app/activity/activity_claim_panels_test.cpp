// The claim-list panels (half-month sign, cumulative logins, cumulative
// recharge, team level) over their data objects: one row per data row with
// its title, the states shown and refreshed only by the marker event, the
// bottom bar by panel and kind, the standard claim rule against a scripted
// game server, the recharge titles in both languages and currencies, dates
// over a month's end, rows the server sent broken, and a picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/activity/ActivityPanelFixture.h"
#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/ActivityEvents.h"
#include "app/config/BuildConfig.h"
#include "app/devworld/ShotKeeper.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/activity/ActivityClassProp.h"
#include "app/models/activity/ActivityKinds.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivitySignKinds.h"
#include "app/models/activity/ActivityThresholdKinds.h"
#include "app/uitab/activity/ActivityPanels.h"
#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/claimList/ClaimListTexts.h"
#include "app/uitab/activity/content/claimList/ContentLastLogin.h"
#include "app/uitab/activity/content/claimList/ContentLastRecharge.h"
#include "app/uitab/activity/content/claimList/ContentLastRechargeItem.h"
#include "app/uitab/activity/content/claimList/ContentMiddleMonthSign.h"
#include "app/uitab/activity/content/claimList/ContentPlayerLvl.h"
#include "app/uitab/common/EncImg.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::activity_claim_panels_test {
namespace {

using Json = nlohmann::json;
using activityUi::ClaimListPanel;
using activityUi::ContentLastLogin;
using activityUi::ContentLastRecharge;
using activityUi::ContentLastRechargeItem;
using activityUi::ContentMiddleMonthSign;
using activityUi::ContentMiddleMonthSignItem;
using activityUi::ContentPlayerLvl;
// Seconds. The start and end given to rows() are in this unit, counted from the pushed second.
constexpr int64_t kClaimDay = 86400, kClaimHour = 3600;
// Server indices start here, so that a request naming a client index shows.
constexpr int64_t kFirstServerIdx = 11;

// Serves as the manager's listener in the online tests; the ids it is asked to register are
// dropped.
class ClaimOwner : public MsgOwner {
 public:
  void registerMsg(int) override {}
};

// A server activity row as the table sends it.
Json serverRow(int64_t id, int64_t type, int64_t serverIdx, int64_t start, int64_t end, Json extra = Json::object()) {
  // The defaults make a sound row of kind 0 with one reward of 500 coins. extra is laid over them
  // key by key, and a null value takes the key out, which is how a test gets a row with no "EncIf"
  // at all and not one that holds null.
  Json j{{"ActID", id},
         {"Idx", serverIdx},
         {"ShowOrder", 1},
         {"ActKind", 0},
         {"ActDays", 15},
         {"ActType", type},
         {"DailyFlag", 0},
         {"StartTime", start},
         {"EndTime", end},
         {"ActTitle", "Claims"},
         {"EncIf", {{"EncInfo", Json::array({{{"ID", ERK_Coin}, {"Param1", 500}, {"Param2", 0}}})}}}};
  for (auto& [k, v] : extra.items()) {
    if (v.is_null()) {
      j.erase(k);
    } else {
      j[k] = v;
    }
  }
  return j;
}

// The tests are built in steps: rows() makes data rows, counted() puts them into a classified data
// object, panelOn() opens a panel on it, and shown() and titles() read the panel back as plain
// lists. The player is set up at level 20 with 50 gold; the team level states and the payment of a
// claim are measured against these.
class ClaimPanels : public activity_test::ActivityPanelFixture {
 protected:
  explicit ClaimPanels(engine::HeadlessOptions options = {}) : ActivityPanelFixture(options) {
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 20}, {"Gold", 50}});
  }

  // The rows of one activity read through the table's reader, numbered as the
  // manager numbers a group; `extra[i]` is merged into row i.
  std::vector<ActivityDataRow> rows(int64_t type, size_t n, int64_t startIn, int64_t endIn,
                                    Json common = Json::object(), std::vector<Json> extra = {}) const {
    // The rows pass through readActivityRow(), so broken fields meet the program's own reader.
    // Values are laid over one another in the order defaults, common, extra[i], the later winning.
    // The client numbering is set at the end: row i gets Idx i + 1 and IdxDis 10, so the first row
    // is 1 to the client and 1 + 10 = 11 to the server.
    std::vector<ActivityDataRow> out;
    for (size_t i = 0; i < n; ++i) {
      Json j = serverRow(5, type, kFirstServerIdx + static_cast<int64_t>(i), stamp(startIn), stamp(endIn), common);
      if (i < extra.size())
        for (auto& [k, v] : extra[i].items()) {
          if (v.is_null()) {
            j.erase(k);
          } else {
            j[k] = v;
          }
        }
      ServerFieldReader r("test row");
      auto d = readActivityRow(r, j);
      // EXPECT and then continue, as ASSERT cannot be used in a function that returns a value. A
      // row the reader refuses is absent from the result, so a test then sees fewer rows as well
      // as this message.
      EXPECT_TRUE(d) << r.faults();
      if (!d) continue;
      d->Idx = static_cast<int64_t>(i + 1);
      d->IdxDis = kFirstServerIdx - 1;
      out.push_back(*d);
    }
    return out;
  }
  template <typename Obj>
  static std::unique_ptr<Obj> counted(std::vector<ActivityDataRow> r, std::optional<Json> progress = std::nullopt) {
    // Progress goes in before checkCanReceived(), which sorts the rows into their states from it.
    // Called the other way round, the states would be those of an activity without progress.
    auto obj = std::make_unique<Obj>(std::move(r));
    if (progress) obj->setReceivedData(*progress);
    obj->checkCanReceived();
    return obj;
  }
  // The states as numbers, in the order of the data rows. In the expected lists below 1 is
  // claimed, 2 a day that has passed, 3 claimable and 4 not yet reached.
  static std::vector<int> shown(const ClaimListPanel& p) {
    std::vector<int> out;
    for (size_t i = 0; i < p.rowCount(); ++i) out.push_back(p.claimRow(i)->getItemType());
    return out;
  }
  static std::string titleOf(const ContentMiddleMonthSignItem* row) {
    // A recharge row writes its title in coloured segments and leaves labTitle() empty, so the
    // label would give "" for it. The cast finds such rows by their class; the others answer with
    // the plain label.
    if (auto* rc = dynamic_cast<const ContentLastRechargeItem*>(row)) return rc->titleText();
    return row->labTitle()->getString();
  }
  static std::vector<std::string> titles(const ClaimListPanel& p) {
    std::vector<std::string> out;
    for (size_t i = 0; i < p.rowCount(); ++i) out.push_back(titleOf(p.claimRow(i)));
    return out;
  }
  static Json claimedProgress(int64_t type, std::vector<int64_t> clientIdx, Json more = Json::object()) {
    Json list = Json::array();
    // Tests name claimed rows by client index, while the server's progress list uses its own
    // numbers: 1 and 3 become 11 and 13.
    for (int64_t c : clientIdx) list.push_back({{"Idx", c + kFirstServerIdx - 1}, {"Num", 1}});
    Json p{{"ActType", type}, {"IdxLst", list}};
    for (auto& [k, v] : more.items()) p[k] = v;
    return p;
  }
  void useConfig(const std::string& language, bool dollars) {
    BuildConfig c;
    c.ORVANE_LANGUAGE = language;
    c.PayDollarFlag = dollars;
    // The old scope is ended before the new one starts. A plain assignment would build the new one
    // first and destroy the old one after it, so the two scopes would overlap and close out of
    // order.
    lang.reset();
    lang = std::make_unique<ScopedBuildConfig>(c);
  }
  // A tap where the player would touch: the button when it shows, else the row.
  static void tapRow(ContentMiddleMonthSignItem* row) {
    // The cast gives both arms of the choice one type. The touch goes straight to the chosen
    // widget and not through a point on the screen, so what lies above or beside the row plays no
    // part here.
    engine::ui::Widget* target =
        row->btnReceived()->isVisibleFlagSet() ? static_cast<engine::ui::Widget*>(row->btnReceived()) : row;
    target->simulateTouch(engine::ui::TouchEventType::Began);
    target->simulateTouch(engine::ui::TouchEventType::Ended);
  }
};

// Amounts are rounded to cents, and zeros at the end go together with a bare point: 12.50 is
// "12.5" and 50.00 is "50". The size is held to 1e15 in both directions, so 1e300 prints sixteen
// digits and not three hundred. Minus zero and NaN print "0".
TEST(ClaimListTexts, AmountsPrintCentsWithoutTrailingZeros) {
  struct Case {
    double v;
    const char* text;
  };
  for (const Case& c :
       {Case{12.5, "12.5"}, Case{50, "50"}, Case{0, "0"}, Case{0.05, "0.05"}, Case{6.5, "6.5"}, Case{10.1, "10.1"},
        Case{99.99, "99.99"}, Case{-3.5, "-3.5"}, Case{-0.0, "0"}, Case{1e15, "1000000000000000"},
        Case{1e300, "1000000000000000"}, Case{-1e300, "-1000000000000000"}, Case{std::nan(""), "0"}}) {
    EXPECT_EQ(activityUi::claimAmountText(c.v), c.text) << c.v;
  }
}

// One table serves four panels. A case holds a function that makes the panel and not the panel
// itself, so a panel exists for its own round only; the data objects are locals made before the
// table and outlive them.
TEST_F(ClaimPanels, OneRowPerDataRowWithItsTitleButtonAndState) {
  struct Case {
    const char* what;
    std::function<std::shared_ptr<ClaimListPanel>()> make;
    std::vector<std::string> titles;
    const char* button;
    std::vector<int> states;
  };
  // Team level 20 against 10, 20 and 21; login days 2 of 3 rows; today is the
  // third day of the half-month sign; 12.5 recharged against 10 and 50.
  auto lvl = counted<ActivityObjPlayerLvl>(
      rows(2, 3, -kClaimHour, kClaimDay, {}, {{{"Target_P1", 10}}, {{"Target_P1", 20}}, {{"Target_P1", 21}}}));
  // Login rows have no target of their own: the row's number is the day it asks for. Two days
  // against rows 1, 2 and 3 give 3, 3, 4.
  auto login = counted<ActivityObjLastLogin>(rows(22, 3, -kClaimHour, kClaimDay),
                                             Json{{"ActType", 22}, {"ActCond", {{"LJDays", 2}}}});
  // Four signing days from two days ago, with nothing claimed: the first two have passed, the
  // third is today's and the fourth lies ahead, which gives 2, 2, 3, 4.
  auto sign = counted<ActivityObjMiddleMonthSign>(rows(1, 4, -2 * kClaimDay, 10 * kClaimDay));
  auto rc = counted<ActivityObjLastRecharge>(
      rows(23, 2, -kClaimHour, kClaimDay, {}, {{{"Target_P1", 10}}, {{"Target_P1", 50}}}),
      Json{{"ActType", 23}, {"ActCond", {{"LJRmb", 12.5}}}});
  // The expected dates are counted from the object's own start stamp, 86400 seconds a day, so the
  // titles hold on whatever date the pushed second falls.
  const ActivityDateTime first = ActivityDateTime::at(sign->getStartDataTime()->stamp);
  auto signTitle = [&](int dayOffset) {
    const ActivityDateTime d = ActivityDateTime::at(first.stamp + dayOffset * kClaimDay);
    return std::to_string(d.month) + "月" + std::to_string(d.day) + "日可领取";
  };
  const Case cases[] = {
      {"team level",
       [&] { return panelOn<ContentPlayerLvl>(lvl.get()); },
       {"战队等级达到10", "战队等级达到20", "战队等级达到21"},
       "领取",
       {3, 3, 4}},
      {"login days",
       [&] { return panelOn<ContentLastLogin>(login.get()); },
       {"累计登录1日", "累计登录2日", "累计登录3日"},
       "可领取",
       {3, 3, 4}},
      {"half-month sign",
       [&] { return panelOn<ContentMiddleMonthSign>(sign.get()); },
       {signTitle(0), signTitle(1), signTitle(2), signTitle(3)},
       "可领取",
       {2, 2, 3, 4}},
      {"recharge total",
       [&] { return panelOn<ContentLastRecharge>(rc.get()); },
       {"累计充值: 12.5/10 元", "累计充值: 12.5/50 元"},
       "可领取",
       {3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto panel = c.make();
    // ASSERT, because the loop below takes its range from rowCount() and uses it to index
    // c.states.
    ASSERT_EQ(panel->rowCount(), c.titles.size());
    EXPECT_EQ(titles(*panel), c.titles);
    EXPECT_EQ(shown(*panel), c.states);
    ASSERT_EQ(panel->listView()->getItemCount(), c.titles.size());
    for (size_t i = 0; i < panel->rowCount(); ++i) {
      const ContentMiddleMonthSignItem* row = panel->claimRow(i);
      // In data-row order, in the list as in itemArr, rewards at the bottom left.
      EXPECT_EQ(panel->listView()->getItem(i), row);
      // Rows carry the client index, 1 for the first; its server index would be 11.
      EXPECT_EQ(row->getIdx(), static_cast<int64_t>(i + 1));
      EXPECT_EQ(row->param().btnTitle, c.button);
      EXPECT_EQ(row->param().encPlace, "left_bottom");
      EXPECT_EQ(row->param().showW, panel->listView()->getContentSize().width);
      EXPECT_EQ(row->encIcons().size(), 1u);
      const int state = c.states[i];
      EXPECT_EQ(row->btnReceived()->isVisibleFlagSet(), state == kActRowClaimable);
      EXPECT_EQ(row->imgInfoMarker()->isVisibleFlagSet(), state == kActRowClaimable);
      EXPECT_EQ(row->labForNoComplete()->isVisibleFlagSet(), state == kActRowNotYet);
    }
    panel->removeFromParent();
  }
}

// Two things decide the bar. Before the start it counts down to the start in red, even for a
// permanent activity. After that the panel decides: login days and team level read "永久" when the
// kind is 1, type 58 shows nothing, and the half-month sign and the recharge total count to the
// end whatever the kind.
TEST_F(ClaimPanels, BottomBarByPanelAndKind) {
  // 172800 + 10800 + 300 = 183900 seconds, which the label writes as "2天3小时5分0秒".
  const int64_t left = 2 * kClaimDay + 3 * kClaimHour + 5 * 60;
  struct Case {
    const char* what;
    int64_t type, kind, startIn, endIn;
    const char* caption;
    const char* value;
    bool counting;
  };
  const Case cases[] = {
      {"half-month sign", 1, 0, -kClaimHour, left, "剩余时间: ", "2天3小时5分0秒", true},
      {"permanent half-month sign still counts", 1, 1, -kClaimHour, left, "剩余时间: ", "2天3小时5分0秒", true},
      {"login days", 22, 0, -kClaimHour, left, "剩余时间: ", "2天3小时5分0秒", true},
      {"permanent login days", 22, 1, -kClaimHour, left, "剩余时间: ", "永久", false},
      {"new roles' seven days", 58, 0, -kClaimHour, left, "", "", false},
      {"new roles' seven days, permanent", 58, 1, -kClaimHour, left, "", "", false},
      {"recharge total", 23, 0, -kClaimHour, left, "剩余时间: ", "2天3小时5分0秒", true},
      {"permanent recharge total still counts", 23, 1, -kClaimHour, left, "剩余时间: ", "2天3小时5分0秒", true},
      {"daily recharge ends at the pushed second", 34, 0, -kClaimHour, 0, "剩余时间: ", "0秒", false},
      {"team level", 2, 0, -kClaimHour, 1, "剩余时间: ", "1秒", true},
      {"permanent team level", 2, 1, -kClaimHour, left, "剩余时间: ", "永久", false},
      {"team level about to start", 2, 0, kClaimHour, left, "距离开始: ", "1小时0分0秒", true},
      {"permanent login days about to start", 22, 1, 30, left, "距离开始: ", "30秒", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = rows(c.type, 2, c.startIn, c.endIn, {{"ActKind", c.kind}});
    // The object is declared before the panel, so the panel is destroyed first and does not
    // outlast what it was given.
    std::unique_ptr<ActivityObjBase> obj;
    std::shared_ptr<ClaimListPanel> panel;
    // The data object's class and the panel's class have to match, so both are picked together by
    // type. 22 and 58 share one pair; the default takes 23 and 34.
    switch (c.type) {
      case 1:
        obj = counted<ActivityObjMiddleMonthSign>(r);
        panel = panelOn<ContentMiddleMonthSign>(obj.get());
        break;
      case 2:
        obj = counted<ActivityObjPlayerLvl>(r);
        panel = panelOn<ContentPlayerLvl>(obj.get());
        break;
      case 22:
      case 58:
        obj = counted<ActivityObjLastLogin>(r);
        panel = panelOn<ContentLastLogin>(obj.get());
        break;
      default:
        obj = counted<ActivityObjLastRecharge>(r);
        panel = panelOn<ContentLastRecharge>(obj.get());
        break;
    }
    EXPECT_EQ(panel->labBottomTitle()->getString(), c.caption);
    EXPECT_EQ(panel->labBottom()->getString(), c.value);
    EXPECT_EQ(panel->needCountDown(), c.counting);
    const auto colour = panel->labBottomTitle()->getTextColor();
    const bool soon = c.startIn > 0;
    const auto want = soon ? activityUi::ActivityContentBase::kRed : activityUi::ActivityContentBase::kCyan;
    // Looks at the caption's first character: the cases of type 58 expect an empty caption, and
    // the colour of no text is left out of the check.
    if (*c.caption) {
      EXPECT_EQ((engine::Color3B{colour.r, colour.g, colour.b}), want);
    }
    panel->removeFromParent();
  }
  // The recharge panel's bottom bar carries its recharge button.
  auto rc = counted<ActivityObjLastRecharge>(rows(23, 1, -kClaimHour, left));
  auto panel = panelOn<ContentLastRecharge>(rc.get());
  ASSERT_NE(panel->rechargeBtn(), nullptr);
  EXPECT_EQ(panel->rechargeBtn()->getParent(), panel->bottomUi());
}

// These panels begin with a countdown to the start and then go over to a rule that does not count.
// The clock moves by 9 seconds and then by 1, so the label goes from "10秒" to "1秒" and on to the
// panel's own text. At each step the time is synced first and the second pushed after it, since
// the push is what makes the panel write again.
TEST_F(ClaimPanels, APanelWithoutCountdownShowsItsRuleOnceTheStartPasses) {
  struct Case {
    int64_t type, kind;
    const char* caption;
    const char* value;
  };
  for (const Case& c : {Case{22, 1, "剩余时间: ", "永久"}, Case{58, 0, "", ""}, Case{2, 1, "剩余时间: ", "永久"}}) {
    SCOPED_TRACE(c.type);
    auto r = rows(c.type, 1, 10, 10 * kClaimDay, {{"ActKind", c.kind}});
    std::unique_ptr<ActivityObjBase> obj;
    std::shared_ptr<ClaimListPanel> panel;
    if (c.type == 2) {
      obj = counted<ActivityObjPlayerLvl>(r);
      panel = panelOn<ContentPlayerLvl>(obj.get());
    } else {
      obj = counted<ActivityObjLastLogin>(r);
      panel = panelOn<ContentLastLogin>(obj.get());
    }
    EXPECT_EQ(panel->labBottom()->getString(), "10秒");
    ASSERT_TRUE(TimeEventM->syncSevTime(TimeEventM->getTimes() - TimeEventM->timeZoneDifTime() + 9));
    panel->doSetCurSeconds(pushed());
    EXPECT_EQ(panel->labBottom()->getString(), "1秒");
    // The start passes: the start countdown gives way, nothing more counts.
    ASSERT_TRUE(TimeEventM->syncSevTime(TimeEventM->getTimes() - TimeEventM->timeZoneDifTime() + 1));
    panel->doSetCurSeconds(pushed());
    EXPECT_EQ(panel->labBottomTitle()->getString(), c.caption);
    EXPECT_EQ(panel->labBottom()->getString(), c.value);
    EXPECT_FALSE(panel->needCountDown());
    // 9 + 1 - 10 = 0: the clock is put back to where it stood, so the next case begins at the same
    // second.
    ASSERT_TRUE(TimeEventM->syncSevTime(TimeEventM->getTimes() - TimeEventM->timeZoneDifTime() - 10));
    panel->removeFromParent();
  }
}

// The language picks the wording and the dollar flag the currency; English has "$" in both cases,
// and the flag adds "USD" to it. Amounts are rounded to cents, so 6.499 reads 6.5 and 49.999 reads
// 50. A total that is missing or no number counts as 0, and for a daily activity so does a total
// whose LastCT lies on the day before.
TEST_F(ClaimPanels, RechargeTitlesByLanguageAndCurrency) {
  struct Case {
    const char* what;
    const char* language;
    bool dollars;
    Json cond;
    int daily;
    double target;
    const char* title;
  };
  const int64_t today = stamp(0), yesterday = stamp(-kClaimDay);
  const int daily = luaDefine::ACTIVITY_DAILY;
  const Case cases[] = {
      {"yuan", "cn", false, {{"LJRmb", 12.5}}, 0, 50, "累计充值: 12.5/50 元"},
      {"English", "en", false, {{"LJRmb", 12.5}}, 0, 50, "Total recharge: $  12.5/50"},
      {"dollars", "cn", true, {{"LJRmb", 12.5}}, 0, 50, "累计充值: 12.5/50 美元"},
      {"English dollars", "en", true, {{"LJRmb", 12.5}}, 0, 50, "Total recharge: $  12.5/50 USD"},
      {"rounded to cents", "cn", false, {{"LJRmb", 6.499}}, 0, 49.999, "累计充值: 6.5/50 元"},
      {"a cent", "cn", false, {{"LJRmb", 0.01}}, 0, 0.05, "累计充值: 0.01/0.05 元"},
      {"nothing recharged", "cn", false, Json::object(), 0, 50, "累计充值: 0/50 元"},
      {"a total that is no number", "cn", false, {{"LJRmb", "lots"}}, 0, 50, "累计充值: 0/50 元"},
      {"a total beyond any purse", "cn", false, {{"LJRmb", 1e300}}, 0, 50, "累计充值: 1000000000000000/50 元"},
      {"daily, recharged today", "cn", false, {{"LJRmb", 30}, {"LastCT", today}}, daily, 50, "累计充值: 30/50 元"},
      {"daily, recharged yesterday",
       "cn",
       false,
       {{"LJRmb", 30}, {"LastCT", yesterday}},
       daily,
       50,
       "累计充值: 0/50 元"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before the object and the panel are made: a row writes its title while the panel is
    // being built, in the language and currency in force at that moment.
    useConfig(c.language, c.dollars);
    auto rc = counted<ActivityObjLastRecharge>(
        rows(c.daily ? 34 : 23, 1, -kClaimHour, kClaimDay, {{"DailyFlag", c.daily}}, {{{"Target_P1", c.target}}}),
        Json{{"ActType", 23}, {"ActCond", c.cond}});
    auto panel = panelOn<ContentLastRecharge>(rc.get());
    auto* row = dynamic_cast<ContentLastRechargeItem*>(panel->claimRow(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->titleText(), c.title);
    // One white segment; the plain title and the tip show nothing.
    ASSERT_EQ(row->segmentLabels().size(), 1u);
    EXPECT_EQ(row->segmentLabels().front()->getTextColor(), (engine::Color4B{255, 255, 255, 255}));
    EXPECT_EQ(row->labTitle()->getString(), "");
    ASSERT_NE(row->tipLab(), nullptr);
    EXPECT_FALSE(row->tipLab()->isVisibleFlagSet());
    panel->removeFromParent();
  }
}

// The object and the panel change in two steps. New progress and checkCanReceived() alter the
// object alone, and the rows go on showing the old total until doUpdateMarker() makes the panel
// read it again. From 12.5 to 60 the first row passes its 50 and turns from 4 to 3, while the
// second stays short of 100.
TEST_F(ClaimPanels, RechargeTitlesFollowTheTotalOnEachMarkerEvent) {
  auto rc = counted<ActivityObjLastRecharge>(
      rows(23, 2, -kClaimHour, kClaimDay, {}, {{{"Target_P1", 50}}, {{"Target_P1", 100}}}),
      Json{{"ActType", 23}, {"ActCond", {{"LJRmb", 12.5}}}});
  auto panel = panelOn<ContentLastRecharge>(rc.get());
  EXPECT_EQ(shown(*panel), (std::vector<int>{4, 4}));
  // The total grows on the server; the rows keep theirs until the event.
  rc->setReceivedData({{"ActType", 23}, {"ActCond", {{"LJRmb", 60}}}});
  rc->checkCanReceived();
  EXPECT_EQ(titles(*panel), (std::vector<std::string>{"累计充值: 12.5/50 元", "累计充值: 12.5/100 元"}));
  // An empty event is enough: the new totals and states come from the data object and not from
  // what the event carries.
  panel->doUpdateMarker(Json::object());
  EXPECT_EQ(titles(*panel), (std::vector<std::string>{"累计充值: 60/50 元", "累计充值: 60/100 元"}));
  EXPECT_EQ(shown(*panel), (std::vector<int>{3, 4}));
  auto* row = dynamic_cast<ContentLastRechargeItem*>(panel->claimRow(0));
  ASSERT_NE(row, nullptr);
  // The old segment went; the tip, shown by another panel, follows the new one.
  ASSERT_EQ(row->segmentLabels().size(), 1u);
  // A reference into the row's list of segments. showTitleInfo() further down replaces that list,
  // so seg must not be used after it.
  const auto& seg = row->segmentLabels().front();
  // The tip stands 10 past the right end of the segment. As that end moves with the text, the tip
  // has to be placed anew each time the title is rewritten.
  EXPECT_FLOAT_EQ(row->tipLab()->getPositionX(), seg->getPositionX() + seg->getContentSize().width + 10);
  row->setTipLabVisible(true);
  EXPECT_TRUE(row->tipLab()->isVisibleFlagSet());
  EXPECT_EQ(row->tipLab()->getString(), "（完成上一档解锁）");
  // Segments in their own colours, left to right.
  row->showTitleInfo({{"累计充值: ", engine::Color3B::white()}, {"60", {255, 225, 0}}});
  ASSERT_EQ(row->segmentLabels().size(), 2u);
  const auto& a = row->segmentLabels()[0];
  const auto& b = row->segmentLabels()[1];
  // The second segment starts where the first ends, with no gap: its x is the first one's x plus
  // the first one's full width, which makes x the left edge of a segment.
  EXPECT_FLOAT_EQ(b->getPositionX(), a->getPositionX() + a->getContentSize().width);
  EXPECT_EQ(b->getTextColor(), (engine::Color4B{255, 225, 0, 255}));
  // A row before its first segments has no tip to show.
  auto bare = ContentLastRechargeItem::create({});
  // A row made without data has no segments and no tip label yet, so the call has to accept that
  // there is nothing to show and must not create a label either.
  bare->setTipLabVisible(true);
  EXPECT_EQ(bare->tipLab(), nullptr);
}

// The four titles are days in a row from the start. The cases cross the end of a month with 31
// days, of one with 30, the turn of the year, and February both with a 29th (2028) and without
// (2027).
TEST_F(ClaimPanels, HalfMonthSignDatesRunOverTheMonthsEnd) {
  struct Case {
    int year, month, day;
    std::vector<std::string> titles;
  };
  const Case cases[] = {
      {2026, 1, 30, {"1月30日可领取", "1月31日可领取", "2月1日可领取", "2月2日可领取"}},
      {2026, 4, 30, {"4月30日可领取", "5月1日可领取", "5月2日可领取", "5月3日可领取"}},
      {2026, 12, 30, {"12月30日可领取", "12月31日可领取", "1月1日可领取", "1月2日可领取"}},
      {2028, 2, 28, {"2月28日可领取", "2月29日可领取", "3月1日可领取", "3月2日可领取"}},
      {2027, 2, 28, {"2月28日可领取", "3月1日可领取", "3月2日可领取", "3月3日可领取"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.titles.front());
    // Late in the server's day, so that a reading in another zone would slip.
    const int64_t start = TimeEventM->time(c.year, c.month, c.day, 23, 30, 0);
    // rows() takes offsets from the pushed second, so the absolute start is turned into one, and
    // stamp(startIn) gives the start back. It does not matter that the starts lie far from the
    // pushed second: the titles follow the start date and not the rows' states.
    const int64_t startIn = start - stamp(0);
    auto sign = counted<ActivityObjMiddleMonthSign>(rows(1, 4, startIn, startIn + 15 * kClaimDay));
    auto panel = panelOn<ContentMiddleMonthSign>(sign.get());
    EXPECT_EQ(titles(*panel), c.titles);
    panel->removeFromParent();
  }
  useLanguage("en");
  auto sign = counted<ActivityObjMiddleMonthSign>(
      rows(1, 1, TimeEventM->time(2026, 6, 15, 8, 0, 0) - stamp(0), 20 * kClaimDay));
  // The panel lives until the end of this statement, which is long enough because titles() copies
  // the strings out. English writes month and day as plain numbers with a slash.
  EXPECT_EQ(titles(*panelOn<ContentMiddleMonthSign>(sign.get())), (std::vector<std::string>{"6/15 To claim"}));
}

// A bad field costs a row its content and not the panel its list. A target that is no number is
// shown as 0 but not treated as one: level 20 would meet a target of 0, yet the row reads 4. The
// sound targets 5 and 6 are met, and the rows stay claimable although their rewards are missing or
// unreadable.
TEST_F(ClaimPanels, BrokenRowsAreReadThroughTheDataObjects) {
  // Row 1's target is no number, row 2 has no rewards, row 3 rewards that
  // are no records.
  const std::vector<Json> extra{{{"Target_P1", "ten"}},
                                {{"Target_P1", 5}, {"EncIf", nullptr}},
                                {{"Target_P1", 6}, {"EncIf", {{"EncInfo", Json::array({7, "coin"})}}}}};
  auto lvl = counted<ActivityObjPlayerLvl>(rows(2, 3, -kClaimHour, kClaimDay, {}, extra));
  auto panel = panelOn<ContentPlayerLvl>(lvl.get());
  EXPECT_EQ(titles(*panel), (std::vector<std::string>{"战队等级达到0", "战队等级达到5", "战队等级达到6"}));
  EXPECT_EQ(shown(*panel), (std::vector<int>{4, 3, 3}));
  EXPECT_TRUE(panel->claimRow(0)->labForNoComplete()->isVisibleFlagSet());
  EXPECT_TRUE(panel->claimRow(1)->encIcons().empty());
  EXPECT_TRUE(panel->claimRow(2)->encIcons().empty());

  // The same in the recharge total: no target is never reached, whatever the total.
  auto rc = counted<ActivityObjLastRecharge>(
      rows(23, 2, -kClaimHour, kClaimDay, {}, {{{"Target_P1", "x"}}, {{"Target_P1", 10}}}),
      Json{{"ActType", 23}, {"ActCond", {{"LJRmb", 12.5}}}});
  auto rcPanel = panelOn<ContentLastRecharge>(rc.get());
  EXPECT_EQ(titles(*rcPanel), (std::vector<std::string>{"累计充值: 12.5/0 元", "累计充值: 12.5/10 元"}));
  EXPECT_EQ(shown(*rcPanel), (std::vector<int>{4, 3}));

  // A row the object never classified reads as not reached.
  ActivityObjLastLogin uncounted(rows(22, 2, -kClaimHour, kClaimDay));
  // Built without counted(), so checkCanReceived() has not run on it. The rows have to fall back
  // to 4, a state that offers no claim.
  EXPECT_EQ(shown(*panelOn<ContentLastLogin>(&uncounted)), (std::vector<int>{4, 4}));
}

// Goes from a type number to a finished panel through the class table: the type gives a class
// name, and the panel that comes back has to report that same name. The data object is made by the
// table as well, so both halves of a type's registration are used together.
TEST_F(ClaimPanels, EveryPanelClassIsRegisteredUnderItsTypes) {
  ActivityClassProp classes;
  // The kinds go in before the panels. On a table without kinds, registering a panel under a
  // specific class name is refused, as the factory test in activity_bases_test.cpp shows.
  registerActivityKinds(classes);
  activityUi::registerActivityPanels(classes);
  struct Case {
    int64_t type;
    const char* name;
  };
  for (const Case& c :
       {Case{1, "ContentMiddleMonthSign"}, Case{2, "ContentPlayerLvl"}, Case{22, "ContentLastLogin"},
        Case{58, "ContentLastLogin"}, Case{23, "ContentLastRecharge"}, Case{34, "ContentLastRecharge"}}) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(classes.getActivityCClass(c.type), c.name);
    auto obj = classes.makeDataObj(c.type, rows(c.type, 2, -kClaimHour, kClaimDay));
    // The table's object does not pass through counted(), so it is classified here before the
    // panel reads it.
    obj->checkCanReceived();
    auto panel = activityUi::makeActivityPanel(classes, {uiC, templateCopy(), obj.get(), c.type});
    ASSERT_NE(panel, nullptr);
    EXPECT_STREQ(panel->typeName(), c.name);
    auto* list = dynamic_cast<ClaimListPanel*>(panel.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rowCount(), 2u);
  }
}

// Rows are shared pointers and can outlive the panel that made them, here through a copy taken
// from itemArr(). A touch on such a row has to find no panel and not a freed one. The first tap
// shows that the row does reach the panel as long as it lives, so the silence at the end means
// something.
TEST_F(ClaimPanels, ARowKeptPastItsPanelReachesNothing) {
  auto lvl = counted<ActivityObjPlayerLvl>(rows(2, 1, 10, kClaimDay, {}, {{{"Target_P1", 1}}}));
  auto panel = panelOn<ContentPlayerLvl>(lvl.get());
  std::shared_ptr<activityUi::ActCTOneItemBase> row = panel->itemArr().front();
  // About to start: a tap is refused by the panel while it lives.
  tapRow(panel->claimRow(0));
  EXPECT_EQ(screen->warnings, (std::vector<std::string>{"ready_active"}));
  screen->warnings.clear();
  panel->removeFromParent();
  std::weak_ptr<ClaimListPanel> gone = panel;
  panel.reset();
  // removeFromParent() gives up the tree's hold on the panel and reset() the test's own. If
  // something else still held it, the touch below would reach a living panel and show nothing
  // about a dead one.
  ASSERT_TRUE(gone.expired());
  row->onItemTouchEvent(engine::ui::TouchEventType::Ended);
  EXPECT_TRUE(screen->warnings.empty());
}

// Claims against a scripted game server through the activity manager, whose
// marker event reaches the panel as the screen forwards it.
class ClaimPanelsOnline : public ClaimPanels {
 protected:
  // The connection stands before the manager is set up. EXPECT is used because ASSERT cannot stand
  // in a constructor; a failed connection is reported, and the test body still runs.
  ClaimPanelsOnline() {
    EXPECT_TRUE(connectTo(peer, [&] { pump(); }));
    ActivityM->init(Json::object());
    ActivityM->addNetWorkListener(&owner);
  }
  // Takes the listener off by the key it was added under, so that none is left behind in
  // ObjNotificationM for the next test. The flag skips this for tests that forwarded nothing.
  ~ClaimPanelsOnline() override {
    if (forwarding) ObjNotificationM->removeEventListener(ACTIVITY_MARKER_UPDATE, kForwardKey);
  }
  void pump() { models_test::pumpWith(peer); }
  bool until(const std::function<bool()>& done) {
    return orv::test::pollUntil(done, [&] { pump(); });
  }
  // Brings a table to the manager as a server's answer and returns once another marker update has
  // been counted. The count is noted before the pumping that brings the answer in, and ++version
  // gives each answer a higher number than the one before. A failed ASSERT ends this helper and
  // not the test that called it.
  void table(const Json& rowsOfTable) {
    peer.answer("msgid_P_GET_ACT_PROP_REQ", "msgid_P_GET_ACT_PROP_ACK",
                Json{{"ErrCode", 0}, {"SerVerNum", ++version}, {"ActLst", rowsOfTable}}.dump());
    ASSERT_TRUE(ActivityM->doGetActPropFromSer(ActivityModel::kFetchFromMenu));
    const int before = ActivityM->markerUpdates();
    ASSERT_TRUE(until([&] { return ActivityM->markerUpdates() > before; }));
  }
  // The screen's part: every marker event to the panel.
  void forwardMarkers(const std::shared_ptr<ClaimListPanel>& panel) {
    // The listener holds the panel weakly. A shared pointer here would keep the panel alive for as
    // long as the listener is registered; this way an event that comes after the panel's end is
    // passed over. An event without data reaches the panel as an empty object.
    std::weak_ptr<ClaimListPanel> weak = panel;
    forwarding = ObjNotificationM
                     ->addEventListener(
                         ACTIVITY_MARKER_UPDATE,
                         [weak](EventData* p) {
                           if (auto live = weak.lock()) live->doUpdateMarker(p ? *p : Json::object());
                         },
                         kForwardKey)
                     .has_value();
  }
  // A running total since the test began, so a check after a second tap expects the earlier claims
  // in it too.
  size_t claimsSent() const { return peer.framesNamed("msgid_P_RCV_ACTIVITY_ENC_REQ").size(); }

  orv::test::ScriptedTcpPeer peer;
  ClaimOwner owner;
  int version = 0;
  static constexpr const char* kForwardKey = "claimPanelsTest";
  // True once a listener stands under kForwardKey; the destructor goes by it.
  bool forwarding = false;
};

// Follows a claim all the way: tap, request, reply, manager, marker event, row. The four rows that
// must not send are tapped first and the total is held at 0, then comes today's row, and at last
// the same row again once it carries its stamp.
TEST_F(ClaimPanelsOnline, AClaimPaysAndTheMarkerEventTurnsTheRowToItsStamp) {
  // Five days of the half-month sign from two days ago; the first day claimed.
  Json signRows = Json::array();
  for (int64_t i = 0; i < 5; ++i)
    signRows.push_back(serverRow(301, 1, kFirstServerIdx + i, stamp(-2 * kClaimDay), stamp(13 * kClaimDay)));
  table(signRows);
  // The progress goes in first, then doUpdateHasMarker() brings the manager's states up to it.
  // Both come before the panel is built, so that it opens with the first row already stamped.
  ActivityM->updateOneActTypeData(claimedProgress(1, {1}));
  ActivityM->doUpdateHasMarker();
  ActivityObjBase* obj = ActivityM->getDataObjByActivityType(1);
  ASSERT_NE(obj, nullptr);
  auto panel = panelOn<ContentMiddleMonthSign>(obj);
  forwardMarkers(panel);
  // The first two days have both passed: the claimed one reads 1, the unclaimed one 2. Today reads
  // 3 and the two days ahead read 4.
  ASSERT_EQ(shown(*panel), (std::vector<int>{1, 2, 3, 4, 4}));

  // The server pays today's row: the new progress and 20 diamonds in all.
  const Json granted{
      {"EncNum", 1},
      {"EncInfo", Json::array({{{"GoodType", 1},
                                {"GoodsIf", {{"GoodsIf", {{"ID", ERK_Gold}, {"CurValue", 70}, {"Param2", 0}}}}}}})}};
  // The answer is laid ready now and goes out when the request comes. It lists client rows 1 and 3
  // as claimed, which are 11 and 13 to the server, and its CurValue of 70 is the new total of
  // gold: the player ends at 70, not at 50 + 70.
  peer.answer("msgid_P_RCV_ACTIVITY_ENC_REQ", "msgid_P_RCV_ACTIVITY_ENC_ACK",
              Json{{"ErrCode", 0}, {"ActLst", Json::array({claimedProgress(1, {1, 3})})}, {"EncLst", granted}}.dump());
  struct Case {
    size_t row;
    std::vector<std::string> warned;
    bool sends;
  };
  // Rows are named by position here, counted from 0. Position 2, today's row, is left out and
  // tapped after the loop.
  for (const Case& c : {Case{0, {}, false}, Case{1, {"passed_received"}, false}, Case{3, {"not_received"}, false},
                        Case{4, {"not_received"}, false}}) {
    SCOPED_TRACE(c.row);
    screen->warnings.clear();
    tapRow(panel->claimRow(c.row));
    EXPECT_EQ(screen->warnings, c.warned);
  }
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_EQ(claimsSent(), 0u);

  screen->warnings.clear();
  // Noted before the tap, because the reply may already raise the count while the request is being
  // waited for. Read later, the second wait could have nothing left to wait for.
  const int before = ActivityM->markerUpdates();
  tapRow(panel->claimRow(2));
  ASSERT_TRUE(until([&] { return claimsSent() == 1; }));
  // Position 2 is server index 11 + 2 = 13. A request that carried the client index would read 3.
  EXPECT_EQ(Json::parse(peer.framesNamed("msgid_P_RCV_ACTIVITY_ENC_REQ").front().body),
            (Json{{"ActID", 301}, {"Idx", kFirstServerIdx + 2}}));
  // The panel changed nothing itself; the reply's marker event redraws.
  ASSERT_TRUE(until([&] { return ActivityM->markerUpdates() > before; }));
  EXPECT_TRUE(screen->warnings.empty());
  EXPECT_EQ(Player->getGold(), 70);
  EXPECT_EQ(shown(*panel), (std::vector<int>{1, 2, 1, 4, 4}));
  const ContentMiddleMonthSignItem* claimed = panel->claimRow(2);
  EXPECT_TRUE(claimed->imgReceived()->isVisibleFlagSet());
  EXPECT_FALSE(claimed->btnReceived()->isVisibleFlagSet());
  EXPECT_FALSE(claimed->imgInfoMarker()->isVisibleFlagSet());
  EXPECT_EQ(claimed->imgBg()->getTexture().name, activityUi::ActCTOneItemBase::kBgHasRecPath);
  EXPECT_TRUE(panel->claimRow(3)->labForNoComplete()->isVisibleFlagSet());
  // A second tap on the stamped row sends nothing.
  tapRow(panel->claimRow(2));
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_EQ(claimsSent(), 1u);
  EXPECT_TRUE(screen->warnings.empty());
}

// A plate takes touches itself where neither button nor stamp shows, so that a tap can be answered
// with the reason. On claimable and stamped rows it lets them go, and a press there is left to the
// list. The flag has to change with the state, which the claim at the end checks.
TEST_F(ClaimPanelsOnline, OnlyARowWithoutItsButtonOrStampTakesATapOnItsPlate) {
  Json signRows = Json::array();
  for (int64_t i = 0; i < 5; ++i)
    signRows.push_back(serverRow(301, 1, kFirstServerIdx + i, stamp(-2 * kClaimDay), stamp(13 * kClaimDay)));
  table(signRows);
  ActivityM->updateOneActTypeData(claimedProgress(1, {1}));
  ActivityM->doUpdateHasMarker();
  ActivityObjBase* obj = ActivityM->getDataObjByActivityType(1);
  ASSERT_NE(obj, nullptr);
  auto panel = panelOn<ContentMiddleMonthSign>(obj);
  forwardMarkers(panel);
  ASSERT_EQ(shown(*panel), (std::vector<int>{1, 2, 3, 4, 4}));
  peer.answer("msgid_P_RCV_ACTIVITY_ENC_REQ", "msgid_P_RCV_ACTIVITY_ENC_ACK",
              Json{{"ErrCode", 0}, {"ActLst", Json::array({claimedProgress(1, {1, 3})})}}.dump());
  struct Case {
    size_t row;
    bool plateTakes;                  // stamped and claimable rows: no, a press goes to the list
    std::vector<std::string> warned;  // what a tap on a plate that takes it says
  };
  const Case cases[] = {{0, false, {}}, {1, true, {"passed_received"}}, {2, false, {}}, {3, true, {"not_received"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    ContentMiddleMonthSignItem* row = panel->claimRow(c.row);
    EXPECT_EQ(row->isTouchEnabled(), c.plateTakes);
    // For stamped and claimable rows the flag is the whole check. tapRow() on the claimable one
    // would press its button and send the claim that is tested after the loop.
    if (!c.plateTakes) continue;
    screen->warnings.clear();
    tapRow(row);
    EXPECT_EQ(screen->warnings, c.warned);
  }
  // Claimed, the row's plate takes no more touches.
  tapRow(panel->claimRow(2));
  ASSERT_TRUE(until([&] { return claimsSent() == 1; }));
  // Once the stamp shows, the reply's marker event has been through the row. The touch flag is
  // looked at after that, since until then it would still be that of a claimable row.
  ASSERT_TRUE(until([&] { return panel->claimRow(2)->imgReceived()->isVisibleFlagSet(); }));
  EXPECT_FALSE(panel->claimRow(2)->isTouchEnabled());
}

// The refusal carries a progress list that calls the row claimed. With an error code in the reply
// none of that may be taken over: the code goes to the error prompt, and the row stays at 3 with
// its button showing.
TEST_F(ClaimPanelsOnline, ARefusedClaimLeavesTheRowsAsTheyWere) {
  table(Json::array({serverRow(302, 2, kFirstServerIdx, stamp(-kClaimHour), stamp(kClaimDay), {{"Target_P1", 5}})}));
  auto panel = panelOn<ContentPlayerLvl>(ActivityM->getDataObjByActivityType(2));
  forwardMarkers(panel);
  ASSERT_EQ(shown(*panel), (std::vector<int>{3}));
  std::vector<int> prompts;
  // Stands in for the error prompt and notes the code, with -1 for a prompt that has none. A list
  // of exactly {63} therefore means one prompt with the server's code.
  NetworkM->hooks().openErrorPrompt = [&](std::optional<int> code, std::function<void()>) {
    prompts.push_back(code.value_or(-1));
  };
  peer.answer("msgid_P_RCV_ACTIVITY_ENC_REQ", "msgid_P_RCV_ACTIVITY_ENC_ACK",
              Json{{"ErrCode", 63}, {"ActLst", Json::array({claimedProgress(2, {1})})}}.dump());
  tapRow(panel->claimRow(0));
  // The prompt is the sign that the reply has been dealt with. Compared any sooner, the states
  // would be unchanged simply because nothing had arrived.
  ASSERT_TRUE(until([&] { return !prompts.empty(); }));
  EXPECT_EQ(prompts, (std::vector<int>{63}));
  EXPECT_EQ(shown(*panel), (std::vector<int>{3}));
  EXPECT_TRUE(panel->claimRow(0)->btnReceived()->isVisibleFlagSet());
}

// Here the panel outlives its data object: an empty table makes the manager drop it, and the panel
// is left without one. The rows keep what they showed last, so the claim button is still there to
// be tapped, but there is no activity left to claim for and no request goes out.
TEST_F(ClaimPanelsOnline, RowsOfAnActivityTheTableDroppedKeepTheirStatesAndSendNothing) {
  table(Json::array({serverRow(304, 2, kFirstServerIdx, stamp(-kClaimHour), stamp(kClaimDay), {{"Target_P1", 5}})}));
  auto panel = panelOn<ContentPlayerLvl>(ActivityM->getDataObjByActivityType(2));
  forwardMarkers(panel);
  ASSERT_EQ(shown(*panel), (std::vector<int>{3}));
  // The table comes again without it: the object is gone before the marker
  // event reaches the panel, whose rows must not read it.
  table(Json::array());
  ASSERT_EQ(ActivityM->getDataObjByActivityType(2), nullptr);
  EXPECT_EQ(shown(*panel), (std::vector<int>{3}));
  tapRow(panel->claimRow(0));
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_EQ(claimsSent(), 0u);
}

// The targets are 10 * i + 5, that is 5, 15 and 25 against level 20, so two rows are claimable and
// the third is not. All three taps get the same answer because the check on the start comes before
// the row's state; otherwise the third would say "not_received" and the first two would send.
TEST_F(ClaimPanelsOnline, AnActivityAboutToStartRefusesEveryTap) {
  // Reached rows of a level activity that starts in an hour.
  Json lvlRows = Json::array();
  for (int64_t i = 0; i < 3; ++i)
    lvlRows.push_back(
        serverRow(303, 2, kFirstServerIdx + i, stamp(kClaimHour), stamp(5 * kClaimDay), {{"Target_P1", 10 * i + 5}}));
  table(lvlRows);
  ActivityObjBase* obj = ActivityM->getDataObjByActivityType(2);
  ASSERT_NE(obj, nullptr);
  ASSERT_TRUE(obj->getIsReadyActive());
  auto panel = panelOn<ContentPlayerLvl>(obj);
  EXPECT_EQ(panel->labBottomTitle()->getString(), "距离开始: ");
  EXPECT_EQ(panel->labBottom()->getString(), "1小时0分0秒");
  const auto colour = panel->labBottomTitle()->getTextColor();
  EXPECT_EQ((engine::Color3B{colour.r, colour.g, colour.b}), activityUi::ActivityContentBase::kRed);
  EXPECT_EQ(shown(*panel), (std::vector<int>{3, 3, 4}));
  for (size_t i = 0; i < panel->rowCount(); ++i) tapRow(panel->claimRow(i));
  // Parentheses, which make three copies of the text, one for each row tapped.
  EXPECT_EQ(screen->warnings, (std::vector<std::string>(3, "ready_active")));
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_EQ(claimsSent(), 0u);
}

// A claim list drawn with real text.
class ClaimPanelShot : public ClaimPanels {
 protected:
  // The window is 1136 by 640. The text service is set here, before the test body makes its panel,
  // so that the panel's labels are made with it.
  ClaimPanelShot() : ClaimPanels(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
};

// A total of 60 stands against 10, 50, 100 and 500. By its target the first row would be
// claimable, but the progress lists its server index 11 as claimed, and that goes first: 1, 3, 4,
// 4.
TEST_F(ClaimPanelShot, TheRechargeTotalList) {
  auto rc = counted<ActivityObjLastRecharge>(
      rows(23, 4, -kClaimHour, 2 * kClaimDay + 3 * kClaimHour + 5 * 60, {{"ActContent", "Recharge to win diamonds."}},
           {{{"Target_P1", 10}}, {{"Target_P1", 50}}, {{"Target_P1", 100}}, {{"Target_P1", 500}}}),
      Json{{"ActType", 23}, {"ActCond", {{"LJRmb", 60}}}, {"IdxLst", Json::array({{{"Idx", kFirstServerIdx}}})}});
  auto panel = panelOn<ContentLastRecharge>(rc.get());
  EXPECT_EQ(shown(*panel), (std::vector<int>{1, 3, 4, 4}));
  EXPECT_EQ(panel->labBottom()->getString(), "2天3小时5分0秒");
  frame();
  frame();
  ShotKeeper shots{*director, "activity-claim-shots"};
  // The list's corner is taken into world space, so the picture is cut to the list wherever the
  // panel stands in the window.
  const engine::Vec2 at = panel->listView()->convertToWorldSpace({0, 0});
  const engine::Size size = panel->listView()->getContentSize();
  EXPECT_GT(shots.keep("activity_claim_list.png", engine::Rect(at.x, at.y, size.width, size.height)), 20u);
}

// Has the same five days and states as the online claim test, but the progress is given to the
// data object directly, with no manager or server between. The language is set first because the
// rows write their titles while the panel is built.
TEST_F(ClaimPanelShot, TheHalfMonthSignInEnglish) {
  useLanguage("en");
  auto sign = counted<ActivityObjMiddleMonthSign>(rows(1, 5, -2 * kClaimDay, 13 * kClaimDay), claimedProgress(1, {1}));
  auto panel = panelOn<ContentMiddleMonthSign>(sign.get());
  EXPECT_EQ(shown(*panel), (std::vector<int>{1, 2, 3, 4, 4}));
  frame();
  frame();
  ShotKeeper shots{*director, "activity-claim-shots"};
  const engine::Vec2 at = panel->listView()->convertToWorldSpace({0, 0});
  const engine::Size size = panel->listView()->getContentSize();
  EXPECT_GT(shots.keep("activity_half_month_sign_en.png", engine::Rect(at.x, at.y, size.width, size.height)), 20u);
}

}  // namespace
}  // namespace orv::app::activity_claim_panels_test
