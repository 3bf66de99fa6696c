// The spending panels (diamonds and stamina spent, stamina purchases, gold
// exchanges, epic summons) over their data objects: each row's coloured
// title against the type's own counter, a day or run that no longer counts,
// refreshes that rewrite the labels in place, rows the server sent without
// a target, the bottom bar of timed and permanent activities, the jump
// buttons and where they lead, claims against a scripted game server, and a
// picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/activity/ActivityLoopback.h"
#include "app/activity/ActivityPanelFixture.h"
#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/ActivityEvents.h"
#include "app/devworld/ShotKeeper.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/activity/ActivityClassProp.h"
#include "app/models/activity/ActivityKinds.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityThresholdKinds.h"
#include "app/models/cost/CostM.h"
#include "app/props/core/TextTemplate.h"
#include "app/uitab/activity/ActivityPanels.h"
#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/spend/ContentSpend.h"
#include "app/uitab/activity/content/spend/ContentSpendLeiJi.h"
#include "app/uitab/activity/content/spend/ContentSpendProp.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "app/uitab/costDialongBox/vit/costVitDB.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/LogCapture.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::activity_spend_panels_test {
namespace {

using Json = nlohmann::json;
using activityUi::ContentSpend;
using activityUi::ContentSpendItem;
using activityUi::ContentSpendLeiJi;
using activityUi::ContentSpendLeiJiBuyCoinNum;
using activityUi::ContentSpendLeiJiBuyVitNum;
using activityUi::ContentSpendLeiJiGoldCallNum;
using engine::Color3B;
constexpr int64_t kDay = 86400, kHour = 3600;
// Server indices start here, so that a request naming a client index shows.
constexpr int64_t kFirstServerIdx = 21;
constexpr int64_t kActId = 77;

const Color3B kWhite = Color3B::white();
const Color3B kYellow = activityUi::ActivityContentBase::kYellow;
const Color3B kGreen = activityUi::ActivityContentBase::kGreen;
const Color3B kRed = activityUi::ActivityContentBase::kRed;

// A server activity row as the table sends it; a null in `extra` drops the field.
Json serverRow(int64_t type, int64_t serverIdx, int64_t start, int64_t end, Json extra = Json::object()) {
  Json j{{"ActID", kActId},
         {"Idx", serverIdx},
         {"ShowOrder", 1},
         {"ActKind", 0},
         {"ActDays", 7},
         {"ActType", type},
         {"DailyFlag", 0},
         {"StartTime", start},
         {"EndTime", end},
         {"ActTitle", "Spend"},
         {"ActContent", "Spend and win."},
         {"EncIf", {{"EncInfo", Json::array({{{"ID", ERK_Coin}, {"Param1", 500}, {"Param2", 0}}})}}}};
  // Applied after the defaults, so a caller can override a field such as ActKind, add a new one
  // such as Target_P1, or remove one by passing null.
  for (auto& [k, v] : extra.items()) {
    if (v.is_null()) {
      j.erase(k);
    } else {
      j[k] = v;
    }
  }
  return j;
}

// One coloured run of a row's title. The comparison goes channel by channel, so a test fails on a
// wrong colour even when the words are right.
struct Segment {
  std::string str;
  Color3B color;
  bool operator==(const Segment& o) const {
    return str == o.str && color.r == o.color.r && color.g == o.color.g && color.b == o.color.b;
  }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Segment. The casts make the channels print as numbers and not as characters.
void PrintTo(const Segment& s, std::ostream* os) {
  *os << '"' << s.str << "\" (" << int(s.color.r) << "," << int(s.color.g) << "," << int(s.color.b) << ")";
}

// Tests build rows, wrap them in a data object, put a panel on it and read the widgets back. The
// panel is given the object as a bare pointer, so the object must outlive it: where a loop makes a
// new object per case, the panel is taken off the layer before that case's object is destroyed.
class SpendPanels : public activity_test::ActivityPanelFixture {
 protected:
  explicit SpendPanels(engine::HeadlessOptions options = {}) : ActivityPanelFixture(options) {
    // Later expectations lean on these values: the claim test starts from 50 diamonds, and VIP
    // level 2 sets the daily number of stamina purchases.
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 30}, {"Gold", 50}, {"VipLvl", 2}});
  }

  // The server rows of one activity, one per need (null: the row has no target).
  static Json tableRows(int64_t type, const std::vector<std::optional<int64_t>>& needs, int64_t startIn, int64_t endIn,
                        Json common = Json::object()) {
    Json out = Json::array();
    for (size_t i = 0; i < needs.size(); ++i) {
      Json extra = common;
      // An empty need becomes a JSON null, which serverRow turns into a missing field. That is
      // different from a need of 0, which stays in the row as a real target.
      extra["Target_P1"] = needs[i] ? Json(*needs[i]) : Json();
      out.push_back(serverRow(type, kFirstServerIdx + static_cast<int64_t>(i), stamp(startIn), stamp(endIn), extra));
    }
    return out;
  }
  // The same rows read through the table's reader and numbered as the
  // manager numbers a group.
  static std::vector<ActivityDataRow> rows(int64_t type, const std::vector<std::optional<int64_t>>& needs,
                                           int64_t startIn = -kHour, int64_t endIn = kDay,
                                           Json common = Json::object()) {
    std::vector<ActivityDataRow> out;
    int64_t idx = 0;
    for (const Json& j : tableRows(type, needs, startIn, endIn, common)) {
      ServerFieldReader r("test row");
      auto d = readActivityRow(r, j);
      EXPECT_TRUE(d) << r.faults();
      // A row that cannot be read is reported and left out. Idx advances only after this check, so
      // the remaining rows are still numbered 1, 2, 3 without a gap.
      if (!d) continue;
      d->Idx = ++idx;
      // Client index plus IdxDis gives the server index: 1 + 20 = 21 for the first row.
      d->IdxDis = kFirstServerIdx - 1;
      out.push_back(*d);
    }
    return out;
  }
  // The progress of `type` with `cond` and the rows of those client indices claimed.
  static Json progress(int64_t type, Json cond, std::vector<int64_t> claimed = {}) {
    Json list = Json::array();
    // Callers name client indices and the server's go into the list, so a claim on row 1 is
    // written as Idx 21.
    for (int64_t c : claimed) list.push_back({{"Idx", c + kFirstServerIdx - 1}, {"Num", 1}});
    return {{"ActType", type}, {"IdxLst", list}, {"ActCond", std::move(cond)}};
  }
  static std::unique_ptr<ActivityObjSpend> counted(std::vector<ActivityDataRow> r,
                                                   std::optional<Json> received = std::nullopt) {
    auto obj = std::make_unique<ActivityObjSpend>(std::move(r));
    if (received) obj->setReceivedData(*received);
    // The progress has to be in place before this check, and the check has to run before a panel
    // is built, because the panel draws the row states the check works out.
    obj->checkCanReceived();
    return obj;
  }
  // A panel of the class the type table names for `type`.
  std::shared_ptr<ContentSpend> panelFor(int64_t type, ActivityObjBase* obj) {
    // Written out by hand so that panels can be made without the type table.
    // EveryPanelClassIsRegisteredUnderItsTypes holds the table to the same pairs, so a type that
    // moves to another class must change in both places.
    switch (type) {
      case luaDefine::ACT_LeiJiBuyVitNum: return panelOn<ContentSpendLeiJiBuyVitNum>(obj);
      case luaDefine::ACT_LeiJiBuyCoinNum: return panelOn<ContentSpendLeiJiBuyCoinNum>(obj);
      case luaDefine::ACT_LeiJiGoldCallNum: return panelOn<ContentSpendLeiJiGoldCallNum>(obj);
      default: return panelOn<ContentSpend>(obj);
    }
  }
  static std::vector<Segment> segments(const ContentSpendItem* row) {
    std::vector<Segment> out;
    for (const auto& label : row->segmentLabels()) {
      const auto c = label->getTextColor();
      out.push_back({label->getString(), {c.r, c.g, c.b}});
    }
    return out;
  }
  static std::vector<int> shown(const ContentSpend& p) {
    std::vector<int> out;
    // The state is read from the row widget and not from the data object, so it tells what the
    // panel last drew. Tests use that to show that nothing moves before the marker event.
    for (size_t i = 0; i < p.rowCount(); ++i) out.push_back(p.claimRow(i)->getItemType());
    return out;
  }
  static std::vector<std::string> titles(const ContentSpend& p) {
    std::vector<std::string> out;
    for (size_t i = 0; i < p.rowCount(); ++i) out.push_back(p.spendRow(i)->titleText());
    return out;
  }
  // A tap where the player would touch: the button when it shows, else the row.
  static void tapRow(activityUi::ContentMiddleMonthSignItem* row) {
    // The cast gives both branches the common type Widget*. Which branch is taken depends on the
    // button's own visibility flag, so an unfinished or claimed row receives the touch itself.
    engine::ui::Widget* target =
        row->btnReceived()->isVisibleFlagSet() ? static_cast<engine::ui::Widget*>(row->btnReceived()) : row;
    target->simulateTouch(engine::ui::TouchEventType::Began);
    target->simulateTouch(engine::ui::TouchEventType::Ended);
  }
  static void press(engine::ui::Widget* w) {
    w->simulateTouch(engine::ui::TouchEventType::Began);
    w->simulateTouch(engine::ui::TouchEventType::Ended);
  }
  // The children of the screen's layer of type T.
  template <typename T>
  std::vector<T*> onLayer() const {
    // Looks at direct children only and returns a copy of the pointers, so a caller can remove the
    // dialogs while looping over the result without upsetting the layer's own child list.
    std::vector<T*> out;
    for (const auto& child : layer->getChildren())
      if (auto* t = dynamic_cast<T*>(child.get())) out.push_back(t);
    return out;
  }
  static void moveClock(int64_t secs) {
    // getTimes includes the zone offset, so it is taken off before the shifted time is handed
    // back; otherwise each move would shift the clock by the offset too. A failed assertion here
    // leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(TimeEventM->syncSevTime(TimeEventM->getTimes() - TimeEventM->timeZoneDifTime() + secs));
  }
};

TEST(ContentSpendProp, UnitsAndCountersByType) {
  activityUi::ContentSpendProp prop;
  BuildConfig c;
  c.ORVANE_LANGUAGE = "cn";
  // This test has no fixture to choose a language, so it sets one itself before asking for the
  // units, which are Chinese words.
  ScopedBuildConfig cn(c);
  struct Case {
    int64_t type;
    const char* unit;
    const char* counter;
  };
  // Types 37 and 38 share the counter LJBuyNum although they count different things. Types that
  // are not spending types, including 0 and a negative one, must give empty strings.
  for (const Case& k :
       {Case{5, "钻", "GoldNum"}, Case{7, "体力", "VitNum"}, Case{37, "", "LJBuyNum"}, Case{38, "", "LJBuyNum"},
        Case{39, "", "LJCallNum"}, Case{4, "", ""}, Case{0, "", ""}, Case{-5, "", ""}}) {
    SCOPED_TRACE(k.type);
    EXPECT_EQ(prop.getSpendTypeShowName(k.type), k.unit);
    EXPECT_EQ(prop.getSpendTypeCondName(k.type), k.counter);
  }
}

TEST_F(SpendPanels, EachRowIsTitledWithItsNeedAndTheCountInGreenOrRed) {
  struct Case {
    const char* what;
    int64_t type;
    Json cond;
    std::vector<std::vector<Segment>> rows;  // needs 100 and 500
    std::vector<int> states;
  };
  // The count is green once it reaches the need and red below it, so 320 is green against 100 and
  // red against 500, while the need after the slash stays white. Types 5 and 7 split into seven
  // segments with the count at position 3; types 37 to 39 split into five with the count at
  // position 1. Later tests index the segments by these positions.
  const Case cases[] = {
      {"diamonds spent",
       5,
       {{"GoldNum", 320}},
       {{{"累计消费", kWhite},
         {"100", kYellow},
         {"钻(", kWhite},
         {"320", kGreen},
         {"/", kWhite},
         {"100", kWhite},
         {")", kWhite}},
        {{"累计消费", kWhite},
         {"500", kYellow},
         {"钻(", kWhite},
         {"320", kRed},
         {"/", kWhite},
         {"500", kWhite},
         {")", kWhite}}},
       {3, 4}},
      {"stamina spent, the need met exactly",
       7,
       {{"VitNum", 100}},
       {{{"累计消费", kWhite},
         {"100", kYellow},
         {"体力(", kWhite},
         {"100", kGreen},
         {"/", kWhite},
         {"100", kWhite},
         {")", kWhite}},
        {{"累计消费", kWhite},
         {"500", kYellow},
         {"体力(", kWhite},
         {"100", kRed},
         {"/", kWhite},
         {"500", kWhite},
         {")", kWhite}}},
       {3, 4}},
      {"stamina purchases, one short of the first need",
       37,
       {{"LJBuyNum", 99}},
       {{{"累计购买体力次数: ", kWhite}, {"99", kRed}, {"/", kWhite}, {"100", kWhite}, {" 次", kWhite}},
        {{"累计购买体力次数: ", kWhite}, {"99", kRed}, {"/", kWhite}, {"500", kWhite}, {" 次", kWhite}}},
       {4, 4}},
      {"gold exchanges read the same counter as stamina purchases",
       38,
       {{"LJBuyNum", 500}},
       {{{"累计点金之手次数: ", kWhite}, {"500", kGreen}, {"/", kWhite}, {"100", kWhite}, {" 次", kWhite}},
        {{"累计点金之手次数: ", kWhite}, {"500", kGreen}, {"/", kWhite}, {"500", kWhite}, {" 次", kWhite}}},
       {3, 3}},
      {"epic summons",
       39,
       {{"LJCallNum", 101}, {"LJBuyNum", 900}},
       {{{"累计使用史诗召唤次数: ", kWhite}, {"101", kGreen}, {"/", kWhite}, {"100", kWhite}, {" 次", kWhite}},
        {{"累计使用史诗召唤次数: ", kWhite}, {"101", kRed}, {"/", kWhite}, {"500", kWhite}, {" 次", kWhite}}},
       {3, 4}},
      {"a counter of another type counts nothing",
       37,
       {{"LJCallNum", 900}, {"GoldNum", 900}},
       {{{"累计购买体力次数: ", kWhite}, {"0", kRed}, {"/", kWhite}, {"100", kWhite}, {" 次", kWhite}},
        {{"累计购买体力次数: ", kWhite}, {"0", kRed}, {"/", kWhite}, {"500", kWhite}, {" 次", kWhite}}},
       {4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows are built with the same needs, 100 and 500, that the expected segments spell out,
    // so changing one means changing the other.
    auto obj = counted(rows(c.type, {100, 500}), progress(c.type, c.cond));
    auto panel = panelFor(c.type, obj.get());
    ASSERT_EQ(panel->rowCount(), 2u);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(segments(panel->spendRow(i)), c.rows[i]) << "row " << i + 1;
    EXPECT_EQ(shown(*panel), c.states);
    // The claimable row offers "可领取"; the other reads "未完成".
    for (size_t i = 0; i < 2; ++i) {
      const bool claimable = c.states[i] == kActRowClaimable;
      EXPECT_EQ(panel->claimRow(i)->btnReceived()->isVisibleFlagSet(), claimable);
      EXPECT_EQ(panel->claimRow(i)->labForNoComplete()->isVisibleFlagSet(), !claimable);
      // The plain title stays blank under the segments.
      EXPECT_EQ(panel->claimRow(i)->labTitle()->getString(), "");
    }
    // The next pass replaces obj, so this panel must leave the layer while its data still exists.
    panel->removeFromParent();
  }
}

TEST_F(SpendPanels, TheEnglishTitles) {
  // The language is switched before the panels are built, so their titles are put together from
  // the English templates.
  useLanguage("en");
  auto gold = counted(rows(5, {500}), progress(5, {{"GoldNum", 320}}));
  EXPECT_EQ(titles(*panelOn<ContentSpend>(gold.get())), (std::vector<std::string>{"Spend 500 diamonds (320/500)"}));
  // 45 against a need of 40 prints as 45/40: the count is not cut down to the need.
  auto stamina = counted(rows(7, {40}), progress(7, {{"VitNum", 45}}));
  EXPECT_EQ(titles(*panelOn<ContentSpend>(stamina.get())), (std::vector<std::string>{"Spend 40 Stamina (45/40)"}));
  auto vit = counted(rows(37, {5}), progress(37, {{"LJBuyNum", 2}}));
  EXPECT_EQ(titles(*panelOn<ContentSpendLeiJiBuyVitNum>(vit.get())),
            (std::vector<std::string>{"Stamina purchases: 2/5 times"}));
}

TEST_F(SpendPanels, ClicksByStateWithoutARequest) {
  // The third row's need of 50 is reached as well, yet it shows 1 because a claim outranks a
  // reached need. Row 1 is claimable and is left untapped, since a tap there would send a request.
  auto obj = counted(rows(5, {100, 500, 50}), progress(5, {{"GoldNum", 320}}, {3}));
  auto panel = panelOn<ContentSpend>(obj.get());
  ASSERT_EQ(shown(*panel), (std::vector<int>{3, 4, 1}));
  tapRow(panel->claimRow(1));
  EXPECT_EQ(screen->warnings, (std::vector<std::string>{"not_received"}));
  screen->warnings.clear();
  tapRow(panel->claimRow(2));  // claimed: nothing
  EXPECT_TRUE(screen->warnings.empty());
}

TEST_F(SpendPanels, ProgressOfAnotherDayOrRunCountsNothing) {
  const int64_t now = stamp(0);
  struct Case {
    const char* what;
    Json cond;
    bool counts;
  };
  // Each field is checked only when the progress carries it: LstrefrT must fall on the current
  // day, and ActStartT and ActKind must match the row. The rows start at stamp(-kHour), so a start
  // one second earlier already belongs to another run and the 320 reads as 0.
  const Case cases[] = {
      {"refreshed today", {{"GoldNum", 320}, {"LstrefrT", now}}, true},
      {"refreshed yesterday", {{"GoldNum", 320}, {"LstrefrT", now - kDay}}, false},
      {"no refresh time", {{"GoldNum", 320}}, true},
      {"another run's start", {{"GoldNum", 320}, {"ActStartT", stamp(-kHour) - 1}, {"ActKind", 0}}, false},
      {"another run's kind", {{"GoldNum", 320}, {"ActStartT", stamp(-kHour)}, {"ActKind", 1}}, false},
      {"this run", {{"GoldNum", 320}, {"ActStartT", stamp(-kHour)}, {"ActKind", 0}, {"LstrefrT", now}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Row 1 is marked as claimed in each case, so the test also sees whether the claim is dropped
    // together with the count.
    auto obj = counted(rows(5, {100, 500}), progress(5, c.cond, {1}));
    auto panel = panelOn<ContentSpend>(obj.get());
    const std::string total = c.counts ? "320" : "0";
    EXPECT_EQ(titles(*panel),
              (std::vector<std::string>{"累计消费100钻(" + total + "/100)", "累计消费500钻(" + total + "/500)"}));
    // The old claim no longer counts either.
    EXPECT_EQ(shown(*panel), (c.counts ? std::vector<int>{1, 4} : std::vector<int>{4, 4}));
    EXPECT_EQ(segments(panel->spendRow(0))[3].color, c.counts ? kGreen : kRed);
    panel->removeFromParent();
  }
}

TEST_F(SpendPanels, TheDayTurningZeroesTheCountAtTheNextMarkerEvent) {
  auto obj = counted(rows(7, {100, 500}), progress(7, {{"VitNum", 320}, {"LstrefrT", stamp(0)}}, {1}));
  auto panel = panelOn<ContentSpend>(obj.get());
  ASSERT_EQ(shown(*panel), (std::vector<int>{1, 4}));
  const auto* row = panel->spendRow(1);
  // The label addresses are remembered before the refresh and compared after it, because equal
  // texts alone would not show whether labels were rewritten or built anew.
  const std::vector<engine::ui::Text*> before = [&] {
    std::vector<engine::ui::Text*> out;
    for (const auto& l : row->segmentLabels()) out.push_back(l.get());
    return out;
  }();
  // The manager's day change: each object passes the day and is counted
  // again, then the marker event reaches the panel.
  obj->passToday();
  obj->checkCanReceived();
  EXPECT_EQ(shown(*panel), (std::vector<int>{1, 4}));  // nothing changes before the event
  // The panel redraws from the recounted object at this call. The 320 was stamped today and
  // claimed, so both the count and the claim have to vanish: 0/100 in red and state 4.
  panel->doUpdateMarker(Json{{"updateType", "passToday"}});
  EXPECT_EQ(titles(*panel), (std::vector<std::string>{"累计消费100体力(0/100)", "累计消费500体力(0/500)"}));
  EXPECT_EQ(shown(*panel), (std::vector<int>{4, 4}));
  EXPECT_EQ(segments(panel->spendRow(0))[3].color, kRed);
  // The refresh rewrote the same labels and rows; it built nothing.
  ASSERT_EQ(panel->spendRow(1), row);
  ASSERT_EQ(row->segmentLabels().size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(row->segmentLabels()[i].get(), before[i]);
  // A refresh that appended rows would leave four items here.
  EXPECT_EQ(panel->listView()->getItems().size(), 2u);
}

TEST_F(SpendPanels, RowsWithoutATargetAndObjectsWithoutRows) {
  // The first two rows print the same 0/0 and differ only in colour and state, so the titles alone
  // cannot tell a missing target from a target of 0.
  auto obj = counted(rows(5, {std::nullopt, 0, 600}), progress(5, {{"GoldNum", 0}}));
  auto panel = panelOn<ContentSpend>(obj.get());
  // A row without a target reads 0 and is never met; a target of 0 is met at 0.
  EXPECT_EQ(titles(*panel), (std::vector<std::string>{"累计消费0钻(0/0)", "累计消费0钻(0/0)", "累计消费600钻(0/600)"}));
  EXPECT_EQ(shown(*panel), (std::vector<int>{4, 3, 4}));
  EXPECT_EQ(segments(panel->spendRow(0))[3].color, kRed);
  EXPECT_EQ(segments(panel->spendRow(1))[3].color, kGreen);
  panel->removeFromParent();

  // With no rows there is no first row to take times from. Building the panel, the marker event
  // and the pushed second must all cope with that, and the jump button is still made.
  ActivityObjSpend empty(std::vector<ActivityDataRow>{});
  empty.checkCanReceived();
  auto blank = panelOn<ContentSpendLeiJiGoldCallNum>(&empty);
  EXPECT_EQ(blank->rowCount(), 0u);
  blank->doUpdateMarker(Json::object());
  blank->doSetCurSeconds(pushed() + 1);
  ASSERT_NE(blank->jumpBtn(), nullptr);
}

TEST_F(SpendPanels, ExtremeCountsPrintWhole) {
  // One short of two billion, close to the 32-bit limit of 2147483647: the digits must come out in
  // full, with no rounding that would make the need look met.
  auto obj = counted(rows(39, {2000000000}), progress(39, {{"LJCallNum", 1999999999}}));
  auto panel = panelOn<ContentSpendLeiJiGoldCallNum>(obj.get());
  EXPECT_EQ(titles(*panel), (std::vector<std::string>{"累计使用史诗召唤次数: 1999999999/2000000000 次"}));
  EXPECT_EQ(shown(*panel), (std::vector<int>{4}));
}

TEST_F(SpendPanels, BottomBarOfTimedAndPermanentActivities) {
  // 172800 + 10800 + 300 = 183900 seconds, which the bar writes as 2 days, 3 hours, 5 minutes and
  // 0 seconds.
  const int64_t left = 2 * kDay + 3 * kHour + 5 * 60;
  struct Case {
    const char* what;
    int64_t type, kind, startIn, endIn;
    const char* caption;
    const char* value;
    bool counting;
  };
  // Leading units that are zero are dropped while later ones stay, so one second prints alone but
  // an hour prints with 0 minutes and 0 seconds. An end equal to the pushed second shows 0 and no
  // longer counts. A permanent kind ignores its end time, and an activity that has not begun
  // counts to its start and not to its end.
  const Case cases[] = {
      {"running", 5, 0, -kHour, left, "剩余时间: ", "2天3小时5分0秒", true},
      {"one second left", 37, 0, -kHour, 1, "剩余时间: ", "1秒", true},
      {"ends at the pushed second", 38, 0, -kHour, 0, "剩余时间: ", "0秒", false},
      {"permanent", 5, luaDefine::KIND_FOREVER, -kHour, left, "剩余时间: ", "永久", false},
      {"permanent kind of a counting type", 39, luaDefine::KIND_FOREVER, -kHour, left, "剩余时间: ", "永久", false},
      {"about to start", 7, 0, kHour, left, "距离开始: ", "1小时0分0秒", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto obj = counted(rows(c.type, {100}, c.startIn, c.endIn, {{"ActKind", c.kind}}));
    auto panel = panelFor(c.type, obj.get());
    EXPECT_EQ(panel->labBottomTitle()->getString(), c.caption);
    EXPECT_EQ(panel->labBottom()->getString(), c.value);
    EXPECT_EQ(panel->needCountDown(), c.counting);
    panel->removeFromParent();
  }
}

TEST_F(SpendPanels, TheCountdownStopsForGoodAtTheEnd) {
  auto obj = counted(rows(5, {100}, -kHour, 2));
  auto panel = panelOn<ContentSpend>(obj.get());
  EXPECT_EQ(panel->labBottom()->getString(), "2秒");
  // The clock is moved first and the second pushed afterwards, as the panel takes its time from
  // the push.
  moveClock(1);
  panel->doSetCurSeconds(pushed());
  EXPECT_EQ(panel->labBottom()->getString(), "1秒");
  EXPECT_TRUE(panel->needCountDown());
  moveClock(1);
  panel->doSetCurSeconds(pushed());
  EXPECT_EQ(panel->labBottom()->getString(), "0秒");
  EXPECT_FALSE(panel->needCountDown());
  // A push after the end (even one from before it) changes nothing.
  moveClock(-5);
  panel->doSetCurSeconds(pushed());
  EXPECT_EQ(panel->labBottom()->getString(), "0秒");
  // The moves add up to zero, 1 + 1 - 5 + 3, so the shared clock is left where the test found it.
  moveClock(3);
}

TEST_F(SpendPanels, APermanentActivityAboutToStartCountsToItsStartThenShowsPermanent) {
  // The kind is permanent but the start lies two seconds ahead, so the wait for the start has to
  // win over the word for permanent until the start has passed.
  auto obj = counted(rows(5, {100}, 2, 10 * kDay, {{"ActKind", luaDefine::KIND_FOREVER}}));
  auto panel = panelOn<ContentSpend>(obj.get());
  EXPECT_EQ(panel->labBottomTitle()->getString(), "距离开始: ");
  EXPECT_EQ(panel->labBottom()->getString(), "2秒");
  moveClock(3);
  panel->doSetCurSeconds(pushed());
  EXPECT_EQ(panel->labBottomTitle()->getString(), "剩余时间: ");
  EXPECT_EQ(panel->labBottom()->getString(), "永久");
  EXPECT_FALSE(panel->needCountDown());
  // Takes back the three seconds moved above, since the clock is shared.
  moveClock(-3);
}

class SpendJumps : public SpendPanels {
 protected:
  SpendJumps() {
    CostM->init(Json::object());
    MenuM->hooks().player = [] {
      PlayerView v;
      v.level = 30;
      return std::optional<PlayerView>(v);
    };
    MenuM->setPopup(menu_entry::TouchGold, [this](UIControl* parent, const Menu::ScreenArgs&) {
      // The note about the screen is added only when the router passes the test's own screen as
      // parent, so a popup opened over something else fails the comparison. The empty node
      // returned means that nothing is shown.
      opened.push_back(std::string(menu_entry::TouchGold) + (parent == uiC.get() ? " over the screen" : ""));
      return engine::NodePtr();
    });
  }
  std::vector<std::string> opened;
};

TEST_F(SpendJumps, EachCountingKindHasItsButtonAtTheRightOfTheBottomBar) {
  struct Case {
    int64_t type;
    const char* title;
  };
  for (const Case& c : {Case{37, "购买体力"}, Case{38, "点金之手"}, Case{39, "召唤祭坛"}}) {
    SCOPED_TRACE(c.type);
    auto obj = counted(rows(c.type, {10}));
    // panelFor returns the base class, which has no jumpBtn, so a panel of the wrong family fails
    // at this cast.
    auto panel = std::dynamic_pointer_cast<ContentSpendLeiJi>(panelFor(c.type, obj.get()));
    ASSERT_TRUE(panel);
    auto* btn = panel->jumpBtn();
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->getParent(), panel->bottomUi());
    EXPECT_FLOAT_EQ(btn->getContentSize().width, 145);
    EXPECT_FLOAT_EQ(btn->getContentSize().height, 40);
    // The right edge for whatever anchor the button has: with an anchor of 0.5 and a width of 145
    // it lies 72.5 to the right of the position. It must end within 20 units of the bar's right
    // edge or beyond it.
    const float right = btn->getPositionX() + (1 - btn->getAnchorPoint().x) * btn->getContentSize().width;
    EXPECT_GT(right, panel->bottomUi()->getContentSize().width - 20);
    bool titled = false;
    // The title is a separate text child and not a property of the button, so the children are
    // searched for it.
    for (const auto& child : btn->getChildren())
      if (auto* t = dynamic_cast<engine::ui::Text*>(child.get())) titled = titled || t->getString() == c.title;
    EXPECT_TRUE(titled);
    panel->removeFromParent();
  }
  // The plain spending panel has none.
  auto gold = counted(rows(5, {10}));
  auto plain = panelOn<ContentSpend>(gold.get());
  for (const auto& child : plain->bottomUi()->getChildren())
    EXPECT_EQ(dynamic_cast<engine::ui::Button*>(child.get()), nullptr);
}

TEST_F(SpendJumps, BuyStaminaOpensTheDialogOrTheUsedUpNoticeAtTheLimit) {
  auto obj = counted(rows(37, {10}));
  auto panel = panelOn<ContentSpendLeiJiBuyVitNum>(obj.get());
  struct Case {
    int64_t boughtToday;  // VIP 2 buys four a day
    bool usedUp;
  };
  for (const Case& c : {Case{3, false}, Case{4, true}}) {
    SCOPED_TRACE(c.boughtToday);
    // Dialogs left by the previous case are cleared first; otherwise the exact counts below would
    // include them.
    for (auto* d : onLayer<costVipDB>()) d->removeFromParent();
    for (auto* d : onLayer<mainCityCostVit>()) d->removeFromParent();
    // The count is stamped with the current second so that it belongs to today. With a limit of
    // four, 3 leaves one purchase and 4 leaves none.
    CostM->getOperaObj(EVF_BuyVit)->setData(c.boughtToday, pushed());
    ASSERT_EQ(CostM->isMax(EVF_BuyVit), c.usedUp);
    press(panel->jumpBtn());
    // Just one of the two may appear: the used-up notice at the limit, the purchase dialog below
    // it.
    EXPECT_EQ(onLayer<costVipDB>().size(), c.usedUp ? 1u : 0u);
    EXPECT_EQ(onLayer<mainCityCostVit>().size(), c.usedUp ? 0u : 1u);
  }
}

TEST_F(SpendJumps, GoldExchangeAndAltarGoThroughTheRouter) {
  auto coin = counted(rows(38, {10}));
  auto coinPanel = panelOn<ContentSpendLeiJiBuyCoinNum>(coin.get());
  press(coinPanel->jumpBtn());
  EXPECT_EQ(opened, (std::vector<std::string>{"touchGold over the screen"}));
  opened.clear();

  auto call = counted(rows(39, {10}));
  auto callPanel = panelOn<ContentSpendLeiJiGoldCallNum>(call.get());
  if (!MenuM->hasController(menu_entry::Altar)) {
    // A screen not in this build yet: the router says so and opens nothing.
    orv::test::LogCapture log;
    press(callPanel->jumpBtn());
    EXPECT_TRUE(log.contains("altar")) << "the router logs the missing screen";
  }
  MenuM->setController(menu_entry::Altar, [this](const Menu::ScreenArgs&) {
    opened.push_back(menu_entry::Altar);
    return UIControllerPtr();
  });
  press(callPanel->jumpBtn());
  EXPECT_EQ(opened, (std::vector<std::string>{"altar"}));
  // Nothing of the count moves on the panel: the server's progress does that.
  EXPECT_EQ(titles(*callPanel), (std::vector<std::string>{"累计使用史诗召唤次数: 0/10 次"}));
}

TEST_F(SpendJumps, AButtonKeptPastItsPanelReachesNothing) {
  auto obj = counted(rows(38, {10}));
  auto panel = panelOn<ContentSpendLeiJiBuyCoinNum>(obj.get());
  // A shared reference keeps the button alive after its panel has gone. shared_from_this returns
  // the base type, hence the cast.
  engine::ui::ButtonPtr btn = std::static_pointer_cast<engine::ui::Button>(panel->jumpBtn()->shared_from_this());
  panel->removeFromParent();
  std::weak_ptr<ContentSpend> gone = panel;
  panel.reset();
  // Proves that nothing, the button's own callback included, still owns the panel. Without it, the
  // press below might reach a living panel and the test would say little.
  ASSERT_TRUE(gone.expired());
  press(btn.get());
  EXPECT_TRUE(opened.empty());
}

TEST_F(SpendPanels, EveryPanelClassIsRegisteredUnderItsTypes) {
  // A table of its own, filled here, so the result depends on the two register calls and not on
  // what another test left behind.
  ActivityClassProp classes;
  registerActivityKinds(classes);
  activityUi::registerActivityPanels(classes);
  struct Case {
    int64_t type;
    const char* name;
  };
  for (const Case& c : {Case{5, "ContentSpend"}, Case{7, "ContentSpend"}, Case{37, "ContentSpendLeiJiBuyVitNum"},
                        Case{38, "ContentSpendLeiJiBuyCoinNum"}, Case{39, "ContentSpendLeiJiGoldCallNum"}}) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(classes.getActivityCClass(c.type), c.name);
    auto obj = classes.makeDataObj(c.type, rows(c.type, {1, 2}));
    ASSERT_NE(dynamic_cast<ActivityObjSpend*>(obj.get()), nullptr);
    obj->checkCanReceived();
    // Built through the factory and not through panelFor, so this covers the whole path from type
    // number to class name to panel object.
    auto panel = activityUi::makeActivityPanel(classes, {uiC, templateCopy(), obj.get(), c.type});
    ASSERT_NE(panel, nullptr);
    EXPECT_STREQ(panel->typeName(), c.name);
    auto* spend = dynamic_cast<ContentSpend*>(panel.get());
    ASSERT_NE(spend, nullptr);
    EXPECT_EQ(spend->rowCount(), 2u);
  }
}

// Claims through the activity manager on a scripted game server, whose
// marker event reaches the panel as the screen forwards it.
class SpendPanelsOnline : public SpendPanels {
 protected:
  SpendPanelsOnline() {
    // An ASSERT cannot be used in a constructor because it returns a value-less return, so a
    // failed start is recorded with EXPECT.
    EXPECT_TRUE(net.start([this](auto& peer, auto& pump) { return connectTo(peer, pump); }));
  }
  ~SpendPanelsOnline() override {
    // The notification centre outlives the test, so the listener is taken off under the key it was
    // added with, and only if it was added.
    if (forwarding) ObjNotificationM->removeEventListener(ACTIVITY_MARKER_UPDATE, kForwardKey);
  }
  void forwardMarkers(const std::shared_ptr<ContentSpend>& panel) {
    // The listener holds the panel weakly: it neither keeps the panel alive nor touches it once it
    // has gone. An event without a payload is passed on as an empty object.
    std::weak_ptr<ContentSpend> weak = panel;
    forwarding = ObjNotificationM
                     ->addEventListener(
                         ACTIVITY_MARKER_UPDATE,
                         [weak](EventData* p) {
                           if (auto live = weak.lock()) live->doUpdateMarker(p ? *p : Json::object());
                         },
                         kForwardKey)
                     .has_value();
  }
  size_t claimsSent() const { return net.peer.framesNamed("msgid_P_RCV_ACTIVITY_ENC_REQ").size(); }

  activity_test::ActivityLoopback net;
  static constexpr const char* kForwardKey = "spendPanelsTest";
  bool forwarding = false;
};

TEST_F(SpendPanelsOnline, AClaimChangesNothingUntilItsReplysMarkerEvent) {
  ASSERT_TRUE(net.loadTable(tableRows(5, {100, 500}, -kHour, kDay)));
  ActivityM->updateOneActTypeData(progress(5, {{"GoldNum", 320}}));
  // Table, progress and recount must come in this order before the panel is built, because the
  // panel draws the states the recount produces.
  ActivityM->doUpdateHasMarker();
  ActivityObjBase* obj = ActivityM->getDataObjByActivityType(5);
  ASSERT_NE(obj, nullptr);
  auto panel = panelOn<ContentSpend>(obj);
  forwardMarkers(panel);
  ASSERT_EQ(shown(*panel), (std::vector<int>{3, 4}));

  // Row 2 is not reached: a toast, no request.
  tapRow(panel->claimRow(1));
  EXPECT_EQ(screen->warnings, (std::vector<std::string>{"not_received"}));
  // Gives a wrongly sent request time to arrive, so the zero below means that none was sent and
  // not that none has arrived yet.
  net.pumpRounds();
  EXPECT_EQ(claimsSent(), 0u);
  screen->warnings.clear();

  // CurValue is the balance after the reward and not the amount won: the player goes from 50 to
  // 90, where adding it would give 140.
  const Json granted{
      {"EncNum", 1},
      {"EncInfo", Json::array({{{"GoodType", 1},
                                {"GoodsIf", {{"GoodsIf", {{"ID", ERK_Gold}, {"CurValue", 90}, {"Param2", 0}}}}}}})}};
  // The answer is scripted before the tap so that it is ready when the request arrives. It carries
  // the new progress, with row 1 claimed, together with the reward.
  net.peer.answer(
      "msgid_P_RCV_ACTIVITY_ENC_REQ", "msgid_P_RCV_ACTIVITY_ENC_ACK",
      Json{{"ErrCode", 0}, {"ActLst", Json::array({progress(5, {{"GoldNum", 320}}, {1})})}, {"EncLst", granted}}
          .dump());
  // Read before the tap, so the wait below ends on the update caused by the reply and not on an
  // earlier one.
  const int before = ActivityM->markerUpdates();
  tapRow(panel->claimRow(0));
  // Sent, and nothing on the panel moved yet.
  EXPECT_EQ(shown(*panel), (std::vector<int>{3, 4}));
  ASSERT_TRUE(net.waitSent("msgid_P_RCV_ACTIVITY_ENC_REQ", 1));
  // The tap was on client row 1 and the request names server index 21. Had the client index gone
  // out, it would show here as 1.
  EXPECT_EQ(net.sent("msgid_P_RCV_ACTIVITY_ENC_REQ").front(), (Json{{"ActID", kActId}, {"Idx", kFirstServerIdx}}));
  ASSERT_TRUE(orv::test::pollUntil([&] { return ActivityM->markerUpdates() > before; }, net.pump));
  EXPECT_EQ(Player->getGold(), 90);
  EXPECT_EQ(shown(*panel), (std::vector<int>{1, 4}));
  EXPECT_TRUE(panel->claimRow(0)->imgReceived()->isVisibleFlagSet());
  EXPECT_FALSE(panel->claimRow(0)->btnReceived()->isVisibleFlagSet());
  EXPECT_EQ(titles(*panel), (std::vector<std::string>{"累计消费100钻(320/100)", "累计消费500钻(320/500)"}));
  // The stamped row sends nothing more.
  tapRow(panel->claimRow(0));
  // The same wait as before, so that a second request would be counted if the claimed row had sent
  // one.
  net.pumpRounds();
  EXPECT_EQ(claimsSent(), 1u);
  EXPECT_TRUE(screen->warnings.empty());
}

TEST_F(SpendPanelsOnline, TheServersNewCountRelabelsTheRows) {
  ASSERT_TRUE(net.loadTable(tableRows(37, {2, 5}, -kHour, kDay)));
  ActivityM->updateOneActTypeData(progress(37, {{"LJBuyNum", 1}}));
  ActivityM->doUpdateHasMarker();
  auto panel = panelOn<ContentSpendLeiJiBuyVitNum>(ActivityM->getDataObjByActivityType(37));
  forwardMarkers(panel);
  ASSERT_EQ(titles(*panel), (std::vector<std::string>{"累计购买体力次数: 1/2 次", "累计购买体力次数: 1/5 次"}));
  // A purchase elsewhere: the server's notification carries the new count.
  net.peer.push("msgid_P_ACTIVITY_NTF",
                Json{{"ErrCode", 0}, {"ActLst", Json::array({progress(37, {{"LJBuyNum", 2}})})}}.dump());
  // The push arrives over the network at no fixed moment, so the test pumps until the titles
  // change. The chain under test runs from the notification through the manager and its marker
  // event to the labels.
  ASSERT_TRUE(orv::test::pollUntil(
      [&] {
        return titles(*panel) == std::vector<std::string>{"累计购买体力次数: 2/2 次", "累计购买体力次数: 2/5 次"};
      },
      net.pump));
  EXPECT_EQ(shown(*panel), (std::vector<int>{3, 4}));
  // Position 1 holds the count in the five-segment titles of types 37 to 39; 2 of 2 has just
  // turned it green.
  EXPECT_EQ(segments(panel->spendRow(0))[1].color, kGreen);
}

TEST_F(SpendPanelsOnline, AnActivityAboutToStartRefusesEveryTap) {
  ASSERT_TRUE(net.loadTable(tableRows(5, {100, 500}, kHour, 5 * kDay)));
  // 900 is above both needs, so the refusals below can only come from the activity not having
  // started.
  ActivityM->updateOneActTypeData(progress(5, {{"GoldNum", 900}}));
  ActivityM->doUpdateHasMarker();
  ActivityObjBase* obj = ActivityM->getDataObjByActivityType(5);
  ASSERT_NE(obj, nullptr);
  ASSERT_TRUE(obj->getIsReadyActive());
  auto panel = panelOn<ContentSpend>(obj);
  for (size_t i = 0; i < panel->rowCount(); ++i) tapRow(panel->claimRow(i));
  // Parentheses and not braces: two copies of the one text, one for each row tapped.
  EXPECT_EQ(screen->warnings, (std::vector<std::string>(2, "ready_active")));
  net.pumpRounds();
  EXPECT_EQ(claimsSent(), 0u);
}

// A spending list drawn with real text.
class SpendPanelShot : public SpendPanels {
 protected:
  SpendPanelShot() : SpendPanels(engine::HeadlessOptions{true, 1136, 640}) {
    // Replaced before a test builds its panel, so the labels are laid out and drawn with real
    // glyphs.
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
};

TEST_F(SpendPanelShot, TheDiamondsSpentList) {
  // 620 diamonds with the first row claimed puts three states in one picture: claimed, claimable
  // at 500, and unfinished at 1000 and 5000.
  auto obj = counted(rows(5, {100, 500, 1000, 5000}, -kHour, 2 * kDay + 3 * kHour + 5 * 60),
                     progress(5, {{"GoldNum", 620}}, {1}));
  auto panel = panelOn<ContentSpend>(obj.get());
  EXPECT_EQ(shown(*panel), (std::vector<int>{1, 3, 4, 4}));
  frame();
  frame();
  ShotKeeper shots{*director, "activity-spend-shots"};
  // The panel's origin in world coordinates, so the picture is cut to the panel and leaves out the
  // rest of the screen.
  const engine::Vec2 at = panel->convertToWorldSpace({0, 0});
  const engine::Size size = panel->getContentSize();
  EXPECT_GT(shots.keep("activity_spend_list.png", engine::Rect(at.x, at.y, size.width, size.height)), 20u);
}

TEST_F(SpendPanelShot, TheStaminaPurchasesInEnglish) {
  useLanguage("en");
  // 3 purchases reach the need of 2 but not 5 or 10, so the picture holds one claimable row above
  // two unfinished ones.
  auto obj = counted(rows(37, {2, 5, 10}, -kHour, 5 * kHour), progress(37, {{"LJBuyNum", 3}}));
  auto panel = panelOn<ContentSpendLeiJiBuyVitNum>(obj.get());
  frame();
  frame();
  ShotKeeper shots{*director, "activity-spend-shots"};
  const engine::Vec2 at = panel->convertToWorldSpace({0, 0});
  const engine::Size size = panel->getContentSize();
  EXPECT_GT(shots.keep("activity_spend_buy_vit_en.png", engine::Rect(at.x, at.y, size.width, size.height)), 20u);
}

}  // namespace
}  // namespace orv::app::activity_spend_panels_test
