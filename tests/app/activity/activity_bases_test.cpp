// The activity panel bases and the reward row: the countdown at the edges of
// the start and the end, the interval texts in both languages, the title
// colour, the standard claim rule, the bottom buttons, and the row's sizes,
// states, touches, lock and reward strip.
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
#include "app/activity/ActivityPanelFixture.h"
#include "app/common/ClientConstants.h"
#include "app/config/BuildConfig.h"
#include "support/ModelsFixture.h"
#include "app/models/activity/ActivityClassProp.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityObjBase.h"
#include "app/uitab/activity/content/base/ActCTOneItemBase.h"
#include "app/uitab/activity/content/base/ActivityContentTemplateOne.h"
#include "app/uitab/activity/content/base/ActivityCountdown.h"
#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/base/ContentBlank.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/KitScene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::activity_bases_test {
namespace {

using Json = nlohmann::json;
using activityUi::ActCTOneItemBase;
using activityUi::ActivityWarning;
// Seconds, the unit of the offsets given to activity() and of the spans given to
// activityIntervalText().
constexpr int64_t kBasesHour = 3600, kBasesDay = 86400;

// A listener with nothing behind it: addNetWorkListener() wants a MsgOwner, and registerMsg() here
// drops the id it is handed, so the owner keeps no state that a test would have to reset.
class BasesOwner : public MsgOwner {
 public:
  void registerMsg(int) override {}
};

// A row panel that follows the standard countdown end and claim rule.
class BasesRowPanel : public activityUi::ActivityContentTemplateOne {
 public:
  using ActivityContentTemplateOne::ActivityContentTemplateOne;

 protected:
  // The base step runs first and the end rule after it, so what standardCountDownEnd() writes
  // stays on the labels. The other way round, the base step would have the last word in the same
  // call.
  void doCountDonw() override {
    ActivityContentTemplateOne::doCountDonw();
    standardCountDownEnd();
  }
  // Reached once onBtnClick() has let the tap through. While the activity has still to start, the
  // panel answers "ready_active" instead and this is not called, as the countdown test checks.
  void onBtnClickAfterCheckIsReadyActive(ActCTOneItemBase* row) override { standardClaim(row); }
};

// Gives the tests one data object, one panel and one loose row. activity() and rowOf() share the
// activity id 77, so a row made apart from the panel still names the panel's activity. Most rule
// tests hand such a row to panel->onBtnClick() directly, without making it a child of the panel.
class ActivityBases : public activity_test::ActivityPanelFixture {
 protected:
  // startIn and endIn are seconds from the pushed second, turned into server times by stamp():
  // (-10, 86400) is an activity that began ten seconds ago and ends in a day, (10, 86400) one that
  // is still to begin. kind fills ActivityKind.
  std::unique_ptr<ActivityObjBase> activity(int64_t startIn, int64_t endIn, int64_t kind = 0) const {
    ActivityDataRow row;
    row.ActivityID = 77;
    row.ActivityType = 2;
    row.ActivityKind = kind;
    row.Idx = 1;
    row.StartTime = stamp(startIn);
    row.EndTime = stamp(endIn);
    row.ActivityTitle = "Harvest";
    row.ActivityContent = "Reach the levels.";
    return std::make_unique<ActivityObjBase>(std::vector<ActivityDataRow>{row});
  }

  template <typename P = BasesRowPanel>
  std::shared_ptr<P> panelOn(ActivityObjBase& obj) {
    // The qualified name is needed: this template hides the fixture's panelOn(), and an
    // unqualified call would look no further than this one, which takes a reference and no
    // pointer.
    return ActivityPanelFixture::panelOn<P>(&obj);
  }

  // Builds a row on its own in the order parameters, data, state. The state comes last, on the
  // text the data gave: "Reach 10" with kActRowNotYet reads "Reach 10未完成" in a "left" row. Idx 2
  // and IdxDis 3 differ from each other and from p.idx 1, so the 5 a claim sends shows as their
  // sum. With click left null, a test passes the row to the panel itself.
  static std::shared_ptr<ActCTOneItemBase> rowOf(int state, std::string place = "left", bool noComBtnIsGo = false,
                                                 std::function<void(ActCTOneItemBase*)> click = nullptr) {
    activityUi::ActRowParams p;
    p.showW = 600;
    p.showH = 85;
    p.idx = 1;
    p.btnTitle = "Claim";
    p.encPlace = std::move(place);
    p.noComBtnIsGo = noComBtnIsGo;
    p.clickFun = std::move(click);
    auto row = ActCTOneItemBase::create(p);
    activityUi::ActRowData d;
    d.infoStr = "Reach 10";
    d.ActivityID = 77;
    d.Idx = 2;
    d.IdxDis = 3;
    row->setData(d);
    row->setReceivedType(state);
    return row;
  }
};

// Chinese counts in days, while English goes on adding to the hours: 150 hours are 6 days 6 hours
// in the one and "150" in the other. Leading units that are zero are left out, but zeros after the
// first shown unit stay: 86409 seconds give "1天0小时0分9秒" and "24: 00: 09", 12 minutes give "12分0秒"
// and "12: 00". English pads its parts to two digits. Below zero counts as zero, so -30 gives "0秒"
// and "00".
TEST(ActivityIntervalText, BothLanguages) {
  struct Case {
    int64_t secs;
    const char* cn;
    const char* en;
  };
  for (const Case& c :
       {Case{2 * kBasesDay + 5 * 60 + 3, "2天0小时5分3秒", "48: 05: 03"},
        Case{kBasesDay + 9, "1天0小时0分9秒", "24: 00: 09"}, Case{3 * kBasesHour, "3小时0分0秒", "03: 00: 00"},
        Case{12 * 60, "12分0秒", "12: 00"}, Case{7, "7秒", "07"},
        Case{150 * kBasesHour, "6天6小时0分0秒", "150: 00: 00"}, Case{kBasesHour, "1小时0分0秒", "01: 00: 00"},
        Case{59, "59秒", "59"}, Case{10 * 60 + 5, "10分5秒", "10: 05"}, Case{0, "0秒", "00"}, Case{-30, "0秒", "00"}}) {
    EXPECT_EQ(activityUi::activityIntervalText(c.secs, false), c.cn) << c.secs;
    EXPECT_EQ(activityUi::activityIntervalText(c.secs, true), c.en) << c.secs;
  }
}

// Both limits belong to the later phase: an activity whose start is the pushed second is running,
// and one whose end is the pushed second has ended. A second more on either limit gives the other
// answer. Red and the refusal belong to the wait before the start; an ended activity keeps the
// cyan caption and is not refused for readiness.
TEST_F(ActivityBases, CountdownAtTheStartAndTheEnd) {
  struct Case {
    const char* what;
    int64_t startIn, endIn;
    const char* caption;
    const char* value;
    bool counting;
    bool refused;  // a claim tap is answered "ready_active"
  };
  for (const Case& c : {
           Case{"ends at the pushed second", -kBasesHour, 0, "剩余时间: ", "0秒", false, false},
           Case{"ends a second later", -kBasesHour, 1, "剩余时间: ", "1秒", true, false},
           Case{"starts at the pushed second", 0, kBasesDay, "剩余时间: ", "1天0小时0分0秒", true, false},
           Case{"starts a second later", 1, kBasesDay, "距离开始: ", "1秒", true, true},
       }) {
    SCOPED_TRACE(c.what);
    auto obj = activity(c.startIn, c.endIn);
    auto panel = panelOn(*obj);
    EXPECT_EQ(panel->labBottomTitle()->getString(), c.caption);
    EXPECT_EQ(panel->labBottom()->getString(), c.value);
    EXPECT_EQ(panel->needCountDown(), c.counting);
    const auto colour = panel->labBottomTitle()->getTextColor();
    const auto want = c.refused ? activityUi::ActivityContentBase::kRed : activityUi::ActivityContentBase::kCyan;
    EXPECT_EQ((engine::Color3B{colour.r, colour.g, colour.b}), want);

    screen->warnings.clear();
    // A claimed row is silent under the standard claim rule, so a warning seen here comes from the
    // readiness check and not from the row's state.
    auto row = rowOf(kActRowClaimed);
    panel->onBtnClick(row.get());
    EXPECT_EQ(screen->warnings, c.refused ? std::vector<std::string>{"ready_active"} : std::vector<std::string>{});
    // A stopped countdown takes no later push.
    panel->doSetCurSeconds(pushed() + 5);
    // The push lies five seconds past the end. A countdown still at work would have written the
    // label again, so "0秒" has to stand unchanged.
    if (!c.counting) {
      EXPECT_EQ(panel->labBottom()->getString(), "0秒");
    }
    panel->removeFromParent();
  }
  // The English build counts in its own form.
  useLanguage("en");
  auto soon = activity(65, kBasesDay);
  auto english = panelOn(*soon);
  EXPECT_EQ(english->labBottomTitle()->getString(), "Starts in: ");
  EXPECT_EQ(english->labBottom()->getString(), "01: 05");
  // The end has its own wording in English: the label reads "0 s", where activityIntervalText(0,
  // true) gives "00". In Chinese the two happen to look alike, so the difference shows in this
  // case alone.
  auto ended = activity(-kBasesHour, 0);
  EXPECT_EQ(panelOn(*ended)->labBottom()->getString(), "0 s");
}

// Takes one panel from each side of the start. setData() picks the title colour from whether the
// activity has begun, white before and kYellow after, and leaves it at that; the bottom caption,
// in contrast, follows the clock.
TEST_F(ActivityBases, TitleColourIsDecidedWhenTheDataIsSet) {
  auto soon = activity(10, kBasesDay);
  auto panel = panelOn(*soon);
  EXPECT_EQ(panel->labTitle()->getString(), " Harvest ");
  EXPECT_EQ(panel->labTitle()->getTextColor(), (engine::Color4B{255, 255, 255, 255}));
  // The start passes while the panel is open: the title stays white.
  ASSERT_TRUE(TimeEventM->syncSevTime(TimeEventM->getTimes() - TimeEventM->timeZoneDifTime() + 20));
  // The start lay 10 seconds ahead and the clock has moved by 20, so the start is now 10 seconds
  // back. This is made sure of first, because a white title would prove nothing while the activity
  // was still waiting.
  ASSERT_FALSE(soon->getIsReadyActive());
  panel->doSetCurSeconds(pushed());
  EXPECT_EQ(panel->labTitle()->getTextColor(), (engine::Color4B{255, 255, 255, 255}));
  EXPECT_EQ(panel->labBottomTitle()->getString(), "剩余时间: ");

  auto running = activity(-10, kBasesDay);
  auto other = panelOn(*running);
  const auto k = activityUi::ActivityContentBase::kYellow;
  EXPECT_EQ(other->labTitle()->getTextColor(), (engine::Color4B{k.r, k.g, k.b, 255}));
  // The flowers stand either side of the title, equally far from its centre.
  auto centre = [](const engine::Node* n) {
    // The position is where the anchor lies, so the centre is half a width on, less the anchor's
    // share: a node 20 wide at x 100 has its centre at 110 with anchor 0 and at 90 with anchor 1.
    // The scale enters with its sign, so a node mirrored by a negative x scale is measured
    // correctly too.
    return n->getPositionX() + (0.5f - n->getAnchorPoint().x) * n->getContentSize().width * n->getScaleX();
  };
  // The title's position is taken as its centre. A flower's centre then lies half a title and half
  // a flower away from it, which sets title and flower edge to edge; the left flower's width
  // serves for both sides.
  const float cx = other->labTitle()->getPositionX(), half = other->labTitle()->getContentSize().width / 2;
  const float w = other->imgFlowerL()->getContentSize().width;
  EXPECT_FLOAT_EQ(centre(other->imgFlowerL()), cx - half - w / 2);
  EXPECT_FLOAT_EQ(centre(other->imgFlowerR()), cx + half + w / 2);
}

// The form of the block follows type, kind and image path. Type 58 reads "七天" although its end is
// one day off, and type 2 reads "永久" when its kind is 1. With kind 0 and an image path the block
// becomes a banner, 120 high.
TEST_F(ActivityBases, TopBlockTextOrBanner) {
  struct Case {
    const char* what;
    int64_t type, kind;
    std::optional<std::string> image;
    std::optional<std::string> timeText;  // nothing: the image form
  };
  for (const Case& c :
       {Case{"seven-day login", 58, 0, std::nullopt, "七天"}, Case{"permanent", 2, 1, std::nullopt, "永久"},
        Case{"banner", 2, 0, std::string("banner_1.png"), std::nullopt}}) {
    SCOPED_TRACE(c.what);
    ActivityDataRow row;
    row.ActivityID = 5;
    row.ActivityType = c.type;
    row.ActivityKind = c.kind;
    row.Idx = 1;
    row.StartTime = stamp(-10);
    row.EndTime = stamp(kBasesDay);
    row.ActivityContent = "Log in each day.";
    row.activityContentImgPath = c.image;
    // Declared ahead of the panel, so at the end of the round the panel is destroyed first and the
    // object it was given after it.
    ActivityObjBase obj({row});
    auto panel = panelOn(obj);
    if (c.timeText) {
      ASSERT_NE(panel->topTimeLab(), nullptr);
      EXPECT_EQ(panel->topTimeLab()->getString(), *c.timeText);
      EXPECT_EQ(panel->topTimeTitleLab()->getString(), "活动时间:");
      EXPECT_EQ(panel->titleImg(), nullptr);
    } else {
      ASSERT_NE(panel->titleImg(), nullptr);
      // The row carries a bare file name; the panel puts its texture folder in front of it.
      EXPECT_EQ(panel->titleImg()->getTexture().name, "res/uitab/uiActivity/texture/banner_1.png");
      EXPECT_EQ(panel->layoutTitle()->getContentSize().height, 120);
    }
    // The list fills the body under the top block.
    EXPECT_FLOAT_EQ(panel->listView()->getContentSize().height,
                    panel->contentUi()->getContentSize().height - panel->layoutTitle()->getContentSize().height);
    // Data set again replaces the block: one banner, or one set of lines.
    const size_t children = panel->layoutTitle()->getChildrenCount();
    // The count was taken with the block built once. A setData() that added its parts without
    // clearing the old ones would leave more children the second time.
    panel->setData(&obj);
    EXPECT_EQ(panel->layoutTitle()->getChildrenCount(), children);
    panel->removeFromParent();
  }
}

// Of the five states, kActRowClaimable sends, kActRowClaimed is silent and the other three answer
// with a warning. The sending state stands first, so its request is already in when the others are
// tapped, and the closing count covers them: a request from a later state would make it 2.
TEST_F(ActivityBases, StandardClaimRuleByRowState) {
  orv::test::ScriptedTcpPeer peer;
  auto pump = [&] { models_test::pumpWith(peer); };
  ASSERT_TRUE(connectTo(peer, pump));
  auto obj = activity(-10, kBasesDay);
  auto panel = panelOn(*obj);
  struct Case {
    int state;
    std::vector<std::string> warned;
    bool sends;
  };
  for (const Case& c : {Case{kActRowClaimable, {}, true}, Case{kActRowDayPassed, {"passed_received"}, false},
                        Case{kActRowClaimed, {}, false}, Case{kActRowNotYet, {"not_received"}, false},
                        Case{kActRowLocked, {"not_received"}, false}}) {
    SCOPED_TRACE(c.state);
    screen->warnings.clear();
    auto row = rowOf(c.state);
    panel->onBtnClick(row.get());
    EXPECT_EQ(screen->warnings, c.warned);
    if (c.sends) {
      // The request needs some rounds of pumping to reach the peer. ASSERT, because front() below
      // must not be called on an empty list.
      ASSERT_TRUE(
          orv::test::pollUntil([&] { return !peer.framesNamed("msgid_P_RCV_ACTIVITY_ENC_REQ").empty(); }, pump));
      const Json body = Json::parse(peer.framesNamed("msgid_P_RCV_ACTIVITY_ENC_REQ").front().body);
      // The request's Idx is the row's Idx plus its IdxDis, 2 + 3 = 5 with the data from rowOf().
      // Sending the client's own index would show here as 2.
      EXPECT_EQ(body, (Json{{"ActID", 77}, {"Idx", 5}}));
    }
  }
  // Nothing else went out.
  for (int i = 0; i < 5; ++i) pump();
  // There is no event to wait for when nothing should come, so five rounds of pumping give a stray
  // request the chance to arrive before the count is read.
  EXPECT_EQ(peer.framesNamed("msgid_P_RCV_ACTIVITY_ENC_REQ").size(), 1u);
}

// Follows one data object from the table that brings it to the table that drops it. The manager
// owns the object and the panel merely refers to it, so after the second table actDataObj() has to
// answer null, and both ways into the panel, a tap and a pushed second, have to cope with that.
TEST_F(ActivityBases, APanelLetsGoOfAnObjectTheManagerDropped) {
  orv::test::ScriptedTcpPeer peer;
  auto pump = [&] { models_test::pumpWith(peer); };
  ASSERT_TRUE(connectTo(peer, pump));
  BasesOwner owner;
  ActivityM->init(Json::object());
  ActivityM->addNetWorkListener(&owner);
  int version = 0;
  // Plays one round of the table: lays the peer's answer ready, asks for the table and pumps until
  // the manager has counted another marker update. The count is noted before the pumping, which is
  // what brings the answer in. A failed ASSERT leaves this lambda and not the test, so the callers
  // check the manager's object for themselves.
  auto table = [&](const Json& rows) {
    peer.answer("msgid_P_GET_ACT_PROP_REQ", "msgid_P_GET_ACT_PROP_ACK",
                Json{{"ErrCode", 0}, {"SerVerNum", ++version}, {"ActLst", rows}}.dump());
    ASSERT_TRUE(ActivityM->doGetActPropFromSer(ActivityModel::kFetchFromMenu));
    const int before = ActivityM->markerUpdates();
    ASSERT_TRUE(orv::test::pollUntil([&] { return ActivityM->markerUpdates() > before; }, pump));
  };
  const Json row = {{"ActID", 31},
                    {"Idx", 1},
                    {"ShowOrder", 1},
                    {"ActKind", 0},
                    {"ActDays", 7},
                    {"ActType", 4},
                    {"DailyFlag", 1},
                    {"StartTime", stamp(-10)},
                    {"EndTime", stamp(kBasesDay)},
                    {"ActTitle", "Climb"},
                    {"EncIf", {{"EncInfo", Json::array()}}}};
  table(Json::array({row}));
  // A plain pointer to an object the manager owns, good until the next table. After that the test
  // asks the manager and the panel and leaves obj itself alone.
  ActivityObjBase* obj = ActivityM->getDataObjByActivityType(4);
  ASSERT_NE(obj, nullptr);
  auto panel = panelOn(*obj);
  EXPECT_EQ(panel->actDataObj(), obj);
  // The table comes again without the activity: the object is gone, and the
  // panel neither reads it nor claims for it.
  table(Json::array());
  ASSERT_EQ(ActivityM->getDataObjByActivityType(4), nullptr);
  EXPECT_EQ(panel->actDataObj(), nullptr);
  // Claimable is the state that would send, and the connection is open, so an empty list of
  // requests at the end means that the absent object stopped the claim.
  auto claimable = rowOf(kActRowClaimable);
  panel->onBtnClick(claimable.get());
  panel->doSetCurSeconds(pushed() + 1);
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_TRUE(peer.framesNamed("msgid_P_RCV_ACTIVITY_ENC_REQ").empty());
}

// Nine-slice is on unless the flag holds false; an unset flag counts as true. When it is off, the
// insets in the parameters are not taken over and the button answers with default ones.
TEST_F(ActivityBases, CreateButtonNineSliceUnlessExactlyFalse) {
  auto obj = activity(-10, kBasesDay);
  auto panel = panelOn<activityUi::ContentBlank>(*obj);
  const engine::ui::CapInsets insets{4, 4, 10, 10};
  struct Case {
    std::optional<bool> nine;
    bool wantNine;
    engine::ui::CapInsets wantInsets;
  };
  for (const Case& c : {Case{false, false, {}}, Case{std::nullopt, true, insets}, Case{true, true, insets}}) {
    activityUi::ActivityButtonParams p;
    p.textureNormal = activityUi::ActivityContentBase::kBtnNormal;
    p.setScale9Enabled = c.nine;
    p.setCapInsets = insets;
    p.title = "Go";
    p.name = "goBtn";
    auto btn = panel->createButton(p);
    EXPECT_EQ(btn->isScale9Enabled(), c.wantNine);
    EXPECT_EQ(btn->getCapInsets(), c.wantInsets);
    EXPECT_EQ(btn->getName(), "goBtn");
    // The size is the texture's when none is given.
    EXPECT_EQ(btn->getContentSize(), btn->getVirtualRendererSize());
  }
  int released = 0;
  activityUi::ActivityButtonParams sized;
  sized.width = 145;
  sized.height = 40;
  // Counts the calls that get through. Of the two touches sent below, createButton() passes on the
  // release: Began leaves the count at 0, Ended makes it 1.
  sized.clickFun = [&](engine::ui::Button&, engine::ui::TouchEventType) { ++released; };
  auto btn = panel->createButton(sized);
  EXPECT_EQ(btn->getContentSize(), (engine::Size{145, 40}));
  btn->simulateTouch(engine::ui::TouchEventType::Began);
  EXPECT_EQ(released, 0);
  btn->simulateTouch(engine::ui::TouchEventType::Ended);
  EXPECT_EQ(released, 1);
  // No parameters: a bare button.
  auto bare = panel->createButton();
  // No parameters is not the same as parameters left at their defaults: with a record, the unset
  // flag turns nine-slice on, while without one it stays off and no touch handler is attached.
  EXPECT_FALSE(bare->isScale9Enabled());
  EXPECT_FALSE(bare->hasTouchHandler());
}

TEST_F(ActivityBases, PanelFactoryBuildsAndGivesTheData) {
  ActivityClassProp classes;
  // Registering answers whether the table took the factory. With no activity kinds in the table, a
  // specific class name is refused, while the common class is accepted.
  EXPECT_FALSE(activityUi::registerActivityPanel(classes, "ContentBlank",
                                                 activityUi::panelFactoryOf<activityUi::ContentBlank>()));
  ASSERT_TRUE(activityUi::registerActivityPanel(classes, ActivityClassProp::kCommonPanelClass,
                                                activityUi::panelFactoryOf<BasesRowPanel>()));
  auto obj = activity(-10, kBasesDay);
  // Type 2 has no class of its own in this table, so the panel comes from the common factory
  // registered above, already holding its data object.
  auto panel = activityUi::makeActivityPanel(classes, {uiC, templateCopy(), obj.get(), 2});
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->actDataObj(), obj.get());
  EXPECT_EQ(panel->labTitle()->getString(), " Harvest ");
  // Without a data object the panel keeps its empty frame.
  auto empty = activityUi::makeActivityPanel(classes, {uiC, templateCopy(), nullptr, 2});
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->actDataObj(), nullptr);
  EXPECT_EQ(empty->labTitle()->getString(), " ");
}

TEST_F(ActivityBases, PanelWithoutTemplatePartsStillBuilds) {
  auto bare = engine::ui::Layout::create();
  bare->setContentSize({300, 200});
  // Made by hand and not through panelOn(), since the template has to be a plain layout. init()
  // goes before setData(), which writes to labels the panel must have by then, with or without a
  // template part to place them in.
  auto panel = engine::make<BasesRowPanel>(uiC, bare);
  panel->init();
  auto obj = activity(-10, kBasesDay);
  panel->setData(obj.get());
  panel->doSetCurSeconds(pushed());
  EXPECT_EQ(panel->labTitle()->getString(), " Harvest ");
  EXPECT_EQ(panel->labBottom()->getString(), "1天0小时0分0秒");
}

// A height of 85 is asked for and 100 is kept. On top of that, row 1 gets 20 and the others 5,
// which makes 120 and 105. The plate may be wider than the row, 607 against 600, but has to stay
// within its height because rows are stacked.
TEST_F(ActivityBases, RowSizesFollowTheirPlace) {
  struct Case {
    int idx;
    float height, plateHeight;
  };
  for (const auto& [idx, height, plateHeight] : {Case{1, 120, 110}, Case{2, 105, 104}, Case{7, 105, 104}}) {
    activityUi::ActRowParams p;
    p.showW = 600;
    p.showH = 85;
    p.idx = idx;
    auto row = ActCTOneItemBase::create(p);
    EXPECT_EQ(row->param().showH, 100);
    EXPECT_EQ(row->getContentSize(), (engine::Size{600, height})) << idx;
    EXPECT_EQ(row->imgBg()->getContentSize(), (engine::Size{607, plateHeight})) << idx;
    // Rows stand edge to edge: a plate past its row lies on its neighbour's.
    const engine::Rect plate = row->imgBg()->getBoundingBox();
    EXPECT_GE(plate.minY(), 0) << idx;
    EXPECT_LE(plate.maxY(), height) << idx;
  }
  // A row without data answers 0.
  auto empty = ActCTOneItemBase::create({});
  EXPECT_EQ(empty->getIdx() + empty->getIdxDis() + empty->getActivityID() + empty->getActivityType(), 0);
}

// Centres are worked out from bounding boxes and not from positions, so the checks do not hang on
// where a part's anchor lies.
TEST_F(ActivityBases, RowPlateStampAndButtonStandWhereTheirCentresArePlaced) {
  auto row = rowOf(kActRowClaimable);
  const engine::Size size = row->getContentSize();
  const engine::Rect plate = row->imgBg()->getBoundingBox();
  EXPECT_FLOAT_EQ((plate.minX() + plate.maxX()) / 2, size.width / 2);
  EXPECT_FLOAT_EQ((plate.minY() + plate.maxY()) / 2, size.height / 2);
  // The button and the stamp share their place, inside the row.
  for (const engine::Node* part :
       {static_cast<const engine::Node*>(row->btnReceived()), static_cast<const engine::Node*>(row->imgReceived())}) {
    const engine::Rect box = part->getBoundingBox();
    EXPECT_FLOAT_EQ((box.minX() + box.maxX()) / 2, size.width - ActCTOneItemBase::kStampFromRight);
    EXPECT_FLOAT_EQ((box.minY() + box.maxY()) / 2, size.height / 2);
    EXPECT_LE(box.maxX(), size.width);
  }
}

// Where a row says that it is not complete depends on its place: "left" joins the words to the
// title, "left_bottom" shows the label instead, and noComBtnIsGo sends a "left" row to the label
// as well. The info marker goes with the button, so one column serves both. A passed day has
// neither button nor stamp.
TEST_F(ActivityBases, RowStatesShowTheirParts) {
  struct Case {
    int state;
    const char* place;
    bool noComBtnIsGo;
    const char* title;
    bool button, stamp, label;
    const char* bg;
  };
  const char* dim = ActCTOneItemBase::kBgDisabledPath;
  for (const Case& c : {
           Case{kActRowClaimed, "left", false, "Reach 10", false, true, false, ActCTOneItemBase::kBgHasRecPath},
           Case{kActRowDayPassed, "left", false, "Reach 10已过期", false, false, false, dim},
           Case{kActRowClaimable, "left", false, "Reach 10", true, false, false, ActCTOneItemBase::kBgEnabledPath},
           Case{kActRowNotYet, "left", false, "Reach 10未完成", false, false, false, dim},
           Case{kActRowLocked, "left", false, "Reach 10未完成", false, false, false, dim},
           Case{kActRowNotYet, "left", true, "Reach 10", false, false, true, dim},
           Case{kActRowNotYet, "left_bottom", false, "Reach 10", false, false, true, dim},
           Case{kActRowLocked, "left_bottom", false, "Reach 10", false, false, true, dim},
       }) {
    SCOPED_TRACE(std::string(c.place) + " " + std::to_string(c.state) + (c.noComBtnIsGo ? " go" : ""));
    auto row = rowOf(c.state, c.place, c.noComBtnIsGo);
    EXPECT_EQ(row->getItemType(), c.state);
    EXPECT_EQ(row->labTitle()->getString(), c.title);
    EXPECT_EQ(row->btnReceived()->isVisibleFlagSet(), c.button);
    EXPECT_EQ(row->imgInfoMarker()->isVisibleFlagSet(), c.button);
    EXPECT_EQ(row->imgReceived()->isVisibleFlagSet(), c.stamp);
    EXPECT_EQ(row->labForNoComplete()->isVisibleFlagSet(), c.label);
    EXPECT_EQ(row->imgBg()->getTexture().name, c.bg);
  }
  // A "left" title moves right where no button or stamp stands beside it.
  EXPECT_FLOAT_EQ(rowOf(kActRowDayPassed)->labTitle()->getPositionX(), 600 - 15);
  EXPECT_FLOAT_EQ(rowOf(kActRowClaimable)->labTitle()->getPositionX(), 600 - 120);
  // English keeps a blank between the text and its state.
  useLanguage("en");
  EXPECT_EQ(rowOf(kActRowDayPassed)->labTitle()->getString(), "Reach 10 Expired");
  EXPECT_EQ(rowOf(kActRowNotYet)->labTitle()->getString(), "Reach 10 Incomplete");
}

// While the button shows, the rest of the row does not answer a tap; with the button hidden, the
// whole row does. onButton means that the button itself is hit, hence the "or" further down: for
// kActRowNotYet a tap on the button's place still counts 1, by way of the row.
TEST_F(ActivityBases, RowTouchesGoThroughTheButtonWhenShown) {
  struct Case {
    int state;
    bool offButton, onButton;  // whether each tap reaches the panel
  };
  for (const Case& c :
       {Case{kActRowClaimable, false, true}, Case{kActRowDayPassed, true, false}, Case{kActRowNotYet, true, false}}) {
    SCOPED_TRACE(c.state);
    int clicks = 0;
    ActCTOneItemBase* reported = nullptr;
    auto row = rowOf(c.state, "left", false, [&](ActCTOneItemBase* r) {
      ++clicks;
      reported = r;
    });
    row->setPosition({100, 100});
    // The row has to hang in the scene for tap(), which aims at a world point and not at a widget.
    root->addChild(row);
    frame();
    const engine::Vec2 off = row->convertToWorldSpace({60, 60});  // over the rewards
    const engine::Vec2 on = row->btnReceived()->convertToWorldSpace({50, 25});
    tap(off.x, off.y);
    frame();
    EXPECT_EQ(clicks, c.offButton ? 1 : 0);
    // Counted afresh, so that the second tap is judged apart from the first.
    clicks = 0;
    tap(on.x, on.y);  // where the button stands
    frame();
    // A hidden button is no target: the tap falls to the row.
    EXPECT_EQ(clicks, (c.onButton || c.offButton) ? 1 : 0);
    if (clicks) {
      EXPECT_EQ(reported, row.get());
    }
    row->removeFromParent();
  }
}

// The lock hides the label, and unlocking brings back what the row's place calls for, which is not
// simply the label: a "left" row had it hidden before the lock and must end with it hidden.
TEST_F(ActivityBases, LockCoversTheNotCompleteLabel) {
  auto row = rowOf(kActRowNotYet, "left_bottom");
  ASSERT_TRUE(row->labForNoComplete()->isVisibleFlagSet());
  row->setLockState(true);
  EXPECT_TRUE(row->lockLayout()->isVisibleFlagSet());
  EXPECT_FALSE(row->labForNoComplete()->isVisibleFlagSet());
  row->setLockState(false);
  EXPECT_FALSE(row->lockLayout()->isVisibleFlagSet());
  EXPECT_TRUE(row->labForNoComplete()->isVisibleFlagSet());
  // A "left" row telling the state in its title gets no second mark.
  auto left = rowOf(kActRowNotYet, "left");
  left->setLockState(true);
  left->setLockState(false);
  EXPECT_FALSE(left->labForNoComplete()->isVisibleFlagSet());
}

TEST_F(ActivityBases, RewardStripScrollsFiveRewards) {
  activityUi::ActRowParams p;
  p.showW = 600;
  p.encPlace = "left";
  auto row = ActCTOneItemBase::create(p);
  Json rewards = Json::array();
  for (int i = 0; i < 5; ++i) rewards.push_back({{"ID", ERK_Coin}, {"Param1", 100 * (i + 1)}, {"Param2", 0}});
  activityUi::ActRowData d;
  d.infoStr = "Five";
  d.EncIf = {{"EncInfo", rewards}};
  row->setData(d);
  ASSERT_EQ(row->encIcons().size(), 5u);
  ASSERT_NE(row->encList(), nullptr);
  EXPECT_EQ(row->encList()->getContentSize().width, 350);
  // Icons are scaled to a height of 75 whatever their own size, so the content height is
  // multiplied by the scale before it is compared.
  for (const auto& icon : row->encIcons()) EXPECT_FLOAT_EQ(icon->getContentSize().height * icon->getScaleY(), 75);
  // Wider than the holder: the strip scrolls sideways inside its clip.
  EXPECT_GT(row->encList()->getInnerContainerSize().width, 350);
  EXPECT_TRUE(static_cast<engine::ui::Layout*>(row->encList()->getParent())->isClippingEnabled());

  // Rewards the row cannot read show no icons and nothing breaks.
  for (const Json& bad : {Json::object(), Json{{"EncInfo", "many"}}, Json{{"EncInfo", Json::array({7, nullptr})}}}) {
    // The three kinds of damage are no EncInfo at all, EncInfo as a string, and a list whose
    // entries are no records. setData() has to come through each of them without throwing and
    // without making an icon.
    auto other = ActCTOneItemBase::create(p);
    activityUi::ActRowData od;
    od.EncIf = bad;
    other->setData(od);
    EXPECT_TRUE(other->encIcons().empty()) << bad.dump();
  }
}

}  // namespace
}  // namespace orv::app::activity_bases_test
