// The level-fund panel, its share block, the box bar and the box dialog:
// the buy checks in their order, a purchase and claims through the activity
// manager to a loopback server with the redraw from the marker event, the
// layout with and without the share, the bar's fill at its edges, and the
// dialog of a box that cannot be claimed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/MsgOwner.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/activity/ActivityPanelFixture.h"
#include "app/common/events/ActivityEvents.h"
#include "app/devworld/ShotKeeper.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityFundKinds.h"
#include "app/models/activity/ActivityM.h"
#include "app/props/viplevelprop.h"
#include "app/uitab/activity/ActivityPanels.h"
#include "app/uitab/activity/content/base/ActCTOneItemBase.h"
#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/levelFund/BoxBar.h"
#include "app/uitab/activity/content/levelFund/BoxOpenDialog.h"
#include "app/uitab/activity/content/levelFund/ContentLevelFund.h"
#include "app/uitab/activity/content/levelFund/ContentLevelFundShare.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "app/uitab/task/taskLiveBox.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::activity_fund_panels_test {
namespace {

using Json = nlohmann::json;
using activityUi::ActCTOneItemBase;
using activityUi::fund::BoxBar;
using activityUi::fund::BoxEntry;
using activityUi::fund::BoxOpenDialog;
using activityUi::fund::ContentLevelFund;
constexpr int64_t kFundHour = 3600, kFundDay = 86400;
constexpr int64_t kFundId = 116, kShareId = 117;
// The server numbers the rows from 5: client row 1 is server row 5.
constexpr int64_t kFirstServerIdx = 5;

class FundOwner : public MsgOwner {
 public:
  void registerMsg(int) override {}
};

class FundPanels : public activity_test::ActivityPanelFixture {
 protected:
  explicit FundPanels(engine::HeadlessOptions options = {}) : ActivityPanelFixture(options) {
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 15}, {"Gold", 50}, {"VipLvl", 2}, {"VipExp", 30}});
    now = stamp(0);
    EXPECT_TRUE(connectTo(peer, [&] { pump(); }));
    ActivityM->init(Json::object());
    ActivityM->addNetWorkListener(&owner);
    MenuM->setController(menu_entry::Vip, [this](const Menu::ScreenArgs& a) {
      vipOpened.push_back(a.dump());
      return UIControllerPtr();
    });
    // The screen's forwarding of the marker event to its panel.
    ObjNotificationM->addEventListener(
        ACTIVITY_MARKER_UPDATE,
        [this](EventData* p) {
          if (auto panel = shown.lock()) panel->doUpdateMarker(p ? *p : Json::object());
        },
        "fund_panels_test");
  }
  ~FundPanels() override { ObjNotificationM->removeEventListener(ACTIVITY_MARKER_UPDATE, "fund_panels_test"); }

  void pump() { models_test::pumpWith(peer); }
  bool until(const std::function<bool()>& done) {
    return orv::test::pollUntil(
        done,
        [&] {
          pump();
          frame();
        },
        5.0);
  }
  // Waits for the recount after what was just sent or pushed.
  void awaitMarker(int before) {
    ASSERT_TRUE(until([&] { return ActivityM->markerUpdates() > before; }));
  }

  Json row(int64_t id, int64_t type, int64_t idx, double target, Json rewards, int64_t startIn = -kFundHour,
           int64_t endIn = 10 * kFundDay, int64_t kind = 0) const {
    return {{"ActID", id},
            {"Idx", idx},
            {"ShowOrder", type},
            {"ActKind", kind},
            {"ActDays", 12},
            {"ActType", type},
            {"DailyFlag", 0},
            {"StartTime", now + startIn},
            {"EndTime", now + endIn},
            {"ActTitle", "成长基金"},
            {"ActContent", "买基金, 升级领钻石"},
            {"Target_P1", target},
            {"EncIf", {{"EncInfo", std::move(rewards)}}}};
  }
  static Json gold(int n) { return Json::array({{{"ID", 2}, {"Param1", n}, {"Param2", 0}}}); }
  // The fund's rows at these levels and, unless empty, the share's at these buyer counts.
  void table(const std::vector<double>& levels, const std::vector<double>& buyers, int64_t startIn = -kFundHour,
             int64_t endIn = 10 * kFundDay, int64_t kind = 0) {
    Json rows = Json::array();
    int64_t idx = kFirstServerIdx;
    for (double l : levels) rows.push_back(row(kFundId, 25, idx++, l, gold(100), startIn, endIn, kind));
    idx = kFirstServerIdx;
    for (double b : buyers)
      rows.push_back(row(
          kShareId, 46, idx++, b,
          Json::array({{{"ID", 1}, {"Param1", 10000}, {"Param2", 0}}, {{"ID", 4}, {"Param1", 2}, {"Param2", 12003}}})));
    peer.answer("msgid_P_GET_ACT_PROP_REQ", "msgid_P_GET_ACT_PROP_ACK",
                Json{{"ErrCode", 0}, {"SerVerNum", ++version}, {"ActLst", rows}}.dump());
    const int before = ActivityM->markerUpdates();
    ASSERT_TRUE(ActivityM->doGetActPropFromSer(ActivityModel::kFetchFromMenu));
    awaitMarker(before);
  }
  Json fundProgress(Json claimed = Json::array()) const {
    return {{"ActType", 25}, {"ActID", kFundId}, {"IdxLst", std::move(claimed)}, {"ActCond", {{"FoundBuyT", now}}}};
  }
  // Bought, as the enter-game record says.
  void bought() {
    ActivityM->updateOneActTypeData(fundProgress());
    ActivityM->doUpdateHasMarker();
  }
  ActivityObjLevelFund* fund() const {
    return dynamic_cast<ActivityObjLevelFund*>(ActivityM->getDataObjByActivityType(25));
  }
  std::shared_ptr<ContentLevelFund> open() {
    auto p = panelOn<ContentLevelFund>(fund());
    shown = p;
    return p;
  }
  std::vector<int> rowStates(const ContentLevelFund& p) const {
    std::vector<int> out;
    for (const auto& r : p.itemArr()) out.push_back(r->getItemType());
    return out;
  }
  static std::vector<int> boxStates(const ContentLevelFund& p) {
    std::vector<int> out;
    for (const auto& e : p.shareBlock()->boxBar()->entries()) out.push_back(e.status);
    return out;
  }
  void tapMiddle(const engine::Node& n) {
    tapNode(n);
    frame();
  }
  // A tap on a row's right part, off its reward strip (which takes its own touches).
  void tapRow(const ActCTOneItemBase& r) {
    const engine::Vec2 c = r.convertToWorldSpace({r.getContentSize().width - 150, r.getContentSize().height / 2});
    tap(c.x, c.y);
    frame();
  }
  template <class T>
  std::vector<T*> onLayer() const {
    std::vector<T*> out;
    for (const auto& c : layer->getChildren())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  static std::vector<std::string> allTexts(const engine::Node& n) {
    std::vector<std::string> out;
    if (auto* t = dynamic_cast<const engine::ui::Text*>(&n)) out.push_back(t->getString());
    for (const auto& c : n.getChildren())
      for (auto& s : allTexts(*c)) out.push_back(std::move(s));
    return out;
  }
  // The fund's progress without a purchase.
  void notBought() {
    ActivityM->updateOneActTypeData(
        {{"ActType", 25}, {"ActID", kFundId}, {"IdxLst", Json::array()}, {"ActCond", {{"FoundBuyT", 0}}}});
    ActivityM->doUpdateHasMarker();
  }
  std::vector<Json> sent(const char* name) const {
    std::vector<Json> out;
    for (const auto& f : peer.framesNamed(name)) out.push_back(Json::parse(f.body));
    return out;
  }

  orv::test::ScriptedTcpPeer peer;
  FundOwner owner;
  std::weak_ptr<activityUi::ActivityContentBase> shown;
  std::vector<std::string> vipOpened;
  int64_t now = 0;
  int version = 0;
};

TEST_F(FundPanels, TheFundTypeBuildsThisPanelThroughTheTypeTable) {
  table({10}, {});
  activityUi::registerActivityPanels(ActivityM->classes());
  activityUi::ActivityPanelArgs args{uiC, templateCopy(), fund(), 25};
  auto panel = activityUi::makeActivityPanel(ActivityM->classes(), args);
  auto* fundPanel = dynamic_cast<ContentLevelFund*>(panel.get());
  ASSERT_NE(fundPanel, nullptr);
  ASSERT_EQ(fundPanel->itemArr().size(), 1u);
  EXPECT_EQ(fundPanel->itemArr()[0]->labTitle()->getString(), "战队等级10级可领取");
}

// Each tap on the buy button, with the VIP level and diamonds of the case.
TEST_F(FundPanels, TheBuyButtonChecksTheStartTheVipLevelAndTheDiamondsInThatOrder) {
  struct Case {
    const char* what;
    int64_t startIn;
    int64_t vip, gold;
    bool marker;          // the buy marker: the player can buy
    const char* warning;  // the screen's warning, or none
    bool vipDialog;       // the VIP-too-low dialog
    bool diamondsDialog;  // the not-enough dialog of diamonds
    bool request;
  };
  const Case cases[] = {
      {"about to start", kFundHour, 4, 1000, true, "ready_active", false, false, false},
      {"VIP 3 with the price", -kFundHour, 3, 1000, false, nullptr, true, false, false},
      {"VIP 4, one diamond short", -kFundHour, 4, 999, false, nullptr, false, true, false},
      {"VIP 4 with the price", -kFundHour, 4, 1000, true, nullptr, false, false, true},
      {"VIP 9 with more", -kFundHour, 9, 5000, true, nullptr, false, false, true},
  };
  peer.drop("msgid_P_BUY_LVL_FUND_REQ");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    table({10, 20}, {}, c.startIn);
    Player->setVipLvl(c.vip);
    Player->setGold(c.gold);
    auto panel = open();
    ASSERT_NE(panel->buyLayout(), nullptr);
    EXPECT_EQ(panel->buyMarker()->isVisible(), c.marker);
    screen->warnings.clear();
    screen->notEnough.clear();
    const size_t before = peer.framesNamed("msgid_P_BUY_LVL_FUND_REQ").size();
    tapMiddle(*panel->buyBtn());
    EXPECT_EQ(screen->warnings, c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
    EXPECT_EQ(screen->notEnough, c.diamondsDialog ? std::vector<int>{2} : std::vector<int>{});
    const auto dialogs = onLayer<BuyVipBagLevelNotEnough>();
    EXPECT_EQ(dialogs.size(), c.vipDialog ? 1u : 0u);
    if (c.vipDialog && !dialogs.empty()) {
      // Its OK opens the VIP screen on its recharge page.
      EXPECT_TRUE(dialogs[0]->hasEvent());
      runFor(0.5);
      tapMiddle(*dialogs[0]->sBtn());
      EXPECT_EQ(vipOpened, std::vector<std::string>{"[2]"});
      vipOpened.clear();
    }
    for (auto* d : onLayer<BuyVipBagLevelNotEnough>()) d->removeFromParent();
    EXPECT_TRUE(
        until([&] { return peer.framesNamed("msgid_P_BUY_LVL_FUND_REQ").size() == before + (c.request ? 1 : 0); }));
    if (c.request) {
      EXPECT_EQ(sent("msgid_P_BUY_LVL_FUND_REQ").back(), (Json{{"Ext", 0}}));
    }
    panel->removeFromParent();
  }
}

TEST_F(FundPanels, TheVipDialogAsksForTheDiamondsStillToRecharge) {
  table({10}, {});
  Player->setVipLvl(1);
  Player->setVipExp(30);
  auto panel = open();
  EXPECT_EQ(panel->needVipLvl(), 4);
  EXPECT_EQ(panel->price(), 1000);
  panel->onBuyBtnClick();
  const auto dialogs = onLayer<BuyVipBagLevelNotEnough>();
  ASSERT_EQ(dialogs.size(), 1u);
  // VIP 4 needs 600 recharged in all; 30 are.
  const int64_t missing = props::viplevelprop().getVipLvlNeedRcGold(4) - 30;
  ASSERT_EQ(missing, 570);
  const auto texts = allTexts(*dialogs[0]);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "570"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), " 4"), texts.end());
}

// A purchase while the panel is open, a level row claimed and a box claimed,
// each through the manager's request to the server; every redraw comes from
// the marker event.
TEST_F(FundPanels, APurchaseAndClaimsRedrawFromTheMarkerEvent) {
  table({10, 20}, {10, 50});
  ActivityM->setCBuyLFPNum(12);
  Player->setVipLvl(4);
  Player->setGold(1000);
  auto panel = open();
  ASSERT_NE(panel->shareBlock(), nullptr);
  const float listBefore = panel->listView()->getContentSize().height;
  EXPECT_EQ(rowStates(*panel), (std::vector<int>{4, 4}));
  EXPECT_EQ(boxStates(*panel), (std::vector<int>{0, 0}));
  EXPECT_EQ(panel->buyNumLab()->getString(), "12");

  // Row taps of a fund not bought say so, whatever the row's state.
  for (const auto& r : panel->itemArr()) tapRow(*r);
  EXPECT_EQ(screen->warnings, (std::vector<std::string>{"fund_not_buy", "fund_not_buy"}));
  screen->warnings.clear();

  peer.answer("msgid_P_BUY_LVL_FUND_REQ", "msgid_P_BUY_LVL_FUND_ACK",
              Json{{"ErrCode", 0}, {"ActLst", Json::array({fundProgress()})}, {"CurGold", 0}}.dump());
  int before = ActivityM->markerUpdates();
  tapMiddle(*panel->buyBtn());
  awaitMarker(before);
  EXPECT_FALSE(panel->buyLayout()->isVisible());
  EXPECT_FLOAT_EQ(panel->listView()->getContentSize().height, listBefore + ContentLevelFund::kBuyH);
  EXPECT_EQ(Player->getGold(), 0);
  // Team level 15 reaches the first row; 12 buyers the first box.
  EXPECT_EQ(rowStates(*panel), (std::vector<int>{3, 4}));
  EXPECT_EQ(boxStates(*panel), (std::vector<int>{3, 4}));
  const auto& boxes = panel->shareBlock()->boxBar()->boxes();
  EXPECT_TRUE(boxes[0]->effectShown());
  EXPECT_FALSE(boxes[1]->effectShown());

  // A new buyer count while open: the count, the fill and the second box.
  before = ActivityM->markerUpdates();
  peer.push("msgid_P_LVL_FUND_NUM_NTF", Json{{"ErrCode", 0}, {"BuyLFPNum", 50}}.dump());
  awaitMarker(before);
  EXPECT_EQ(panel->buyNumLab()->getString(), "50");
  EXPECT_FLOAT_EQ(panel->shareBlock()->boxBar()->bar()->getPercent(), 100);
  EXPECT_EQ(boxStates(*panel), (std::vector<int>{3, 3}));
  // The title still ends where the wider value begins.
  EXPECT_FLOAT_EQ(panel->buyNumTitleLab()->getPositionX(),
                  panel->buyNumLab()->getPositionX() - panel->buyNumLab()->getContentSize().width);

  // The first level row's claim, by its server index.
  peer.answer(
      "msgid_P_RCV_ACTIVITY_ENC_REQ", "msgid_P_RCV_ACTIVITY_ENC_ACK",
      Json{{"ErrCode", 0}, {"ActLst", Json::array({fundProgress(Json::array({{{"Idx", kFirstServerIdx}}}))})}}.dump());
  before = ActivityM->markerUpdates();
  tapMiddle(*panel->itemArr()[0]->btnReceived());
  awaitMarker(before);
  EXPECT_EQ(sent("msgid_P_RCV_ACTIVITY_ENC_REQ").back(), (Json{{"ActID", kFundId}, {"Idx", kFirstServerIdx}}));
  EXPECT_EQ(rowStates(*panel), (std::vector<int>{1, 4}));
  EXPECT_TRUE(panel->itemArr()[0]->imgReceived()->isVisible());
  // A claimed row does nothing; one not reached says so.
  screen->warnings.clear();
  const size_t claims = peer.framesNamed("msgid_P_RCV_ACTIVITY_ENC_REQ").size();
  tapRow(*panel->itemArr()[0]);
  tapRow(*panel->itemArr()[1]);
  EXPECT_EQ(screen->warnings, std::vector<std::string>{"not_received"});

  // The second box: its dialog's confirm claims it by the share's server index.
  peer.answer(
      "msgid_P_RCV_ACTIVITY_ENC_REQ", "msgid_P_RCV_ACTIVITY_ENC_ACK",
      Json{{"ErrCode", 0},
           {"ActLst",
            Json::array(
                {{{"ActType", 46}, {"ActID", kShareId}, {"IdxLst", Json::array({{{"Idx", kFirstServerIdx + 1}}})}}})}}
          .dump());
  tapMiddle(*boxes[1]);
  auto dialog = panel->shareBlock()->boxBar()->openDialog();
  ASSERT_TRUE(dialog);
  runFor(0.5);
  EXPECT_TRUE(dialog->sureBtn()->isVisible());
  EXPECT_EQ(dialog->rowTexts().size(), 2u);
  before = ActivityM->markerUpdates();
  tapMiddle(*dialog->sureBtn());
  awaitMarker(before);
  EXPECT_EQ(peer.framesNamed("msgid_P_RCV_ACTIVITY_ENC_REQ").size(), claims + 1);
  EXPECT_EQ(sent("msgid_P_RCV_ACTIVITY_ENC_REQ").back(), (Json{{"ActID", kShareId}, {"Idx", kFirstServerIdx + 1}}));
  EXPECT_EQ(boxStates(*panel), (std::vector<int>{3, 1}));
  EXPECT_EQ(boxes[1]->boxState(), taskLiveBox::kOpened);
  EXPECT_FALSE(boxes[1]->effectShown());
  EXPECT_TRUE(onLayer<BoxOpenDialog>().empty());
}

// A box that cannot be claimed shows its rewards and its state's text in
// place of the confirm button; only the close button leaves, and nothing is sent.
TEST_F(FundPanels, ABoxNotClaimableShowsItsStateAndOnlyCloses) {
  struct Case {
    const char* what;
    bool bought;
    Json claimed;  // the share's claimed server rows
    int64_t buyers;
    int state;
    const char* text;
  };
  const Case cases[] = {
      {"fund not bought", false, Json::array(), 80, 0, "您尚未购买基金，无法参与活动"},
      {"too few buyers", true, Json::array(), 9, 4, "尚未达到活动人数，请耐心等待"},
      {"claimed", true, Json::array({{{"Idx", kFirstServerIdx}}}), 80, 1, "已经领取"},
  };
  peer.drop("msgid_P_RCV_ACTIVITY_ENC_REQ");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    table({10}, {10});
    ActivityM->setCBuyLFPNum(c.buyers);
    if (c.bought) bought();
    ActivityM->updateOneActTypeData({{"ActType", 46}, {"ActID", kShareId}, {"IdxLst", c.claimed}});
    ActivityM->doUpdateHasMarker();
    auto panel = open();
    ASSERT_EQ(boxStates(*panel), std::vector<int>{c.state});
    tapMiddle(*panel->shareBlock()->boxBar()->boxes()[0]);
    auto dialog = panel->shareBlock()->boxBar()->openDialog();
    ASSERT_TRUE(dialog);
    runFor(0.5);
    EXPECT_FALSE(dialog->sureBtn()->isVisible());
    ASSERT_NE(dialog->infoText(), nullptr);
    EXPECT_EQ(dialog->infoText()->getString(), c.text);
    EXPECT_EQ(dialog->rowTexts().size(), 2u);
    // The confirm's place takes no tap; the backdrop keeps the dialog.
    tapMiddle(*dialog->sureBtn());
    tap(5, 5);
    runFor(0.5);
    EXPECT_FALSE(dialog->closed());
    tapMiddle(*dialog->closeBtn());
    runFor(0.5);
    EXPECT_TRUE(dialog->closed());
    EXPECT_EQ(dialog->closeMode(), BoxOpenDialog::kModeClose);
    EXPECT_TRUE(onLayer<BoxOpenDialog>().empty());
    panel->removeFromParent();
  }
  EXPECT_TRUE(peer.framesNamed("msgid_P_RCV_ACTIVITY_ENC_REQ").empty());
}

class FundBoxBar : public FundPanels {
 protected:
  static std::vector<BoxEntry> entries(const std::vector<int64_t>& nums) {
    std::vector<BoxEntry> out;
    int i = 0;
    for (int64_t n : nums) {
      BoxEntry e;
      e.boxType = e.id = ++i;
      e.num = n;
      out.push_back(e);
    }
    return out;
  }
};

TEST_F(FundBoxBar, TheBarFillsToTheCountOverTheLargestThreshold) {
  struct Case {
    const char* what;
    std::vector<int64_t> nums;
    int64_t count;
    float percent;
  };
  const Case cases[] = {
      {"count 0", {10, 50}, 0, 0},
      {"count below the first", {10, 50}, 5, 10},
      {"one below the top", {10, 50}, 49, 98},
      {"at the top", {10, 50}, 50, 100},
      {"above the top", {10, 50}, 5000, 100},
      {"a count below 0", {10, 50}, -3, 0},
      {"no boxes: no full mark", {}, 12, 0},
      {"thresholds of 0 are reached", {0, 0}, 0, 100},
      {"a huge count", {10, 50}, INT64_MAX, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto bar = BoxBar::create(uiC, nullptr);
    bar->setData(entries(c.nums));
    bar->setProcess(c.count);
    EXPECT_FLOAT_EQ(bar->bar()->getPercent(), c.percent);
  }
  // Each box stands at its share of the width, its threshold under it.
  auto bar = BoxBar::create(uiC, nullptr);
  bar->setData(entries({10, 25, 50}));
  EXPECT_EQ(bar->fullMark(), 50);
  const std::vector<float> xs{90, 225, 450};
  for (size_t i = 0; i < xs.size(); ++i) {
    EXPECT_FLOAT_EQ(bar->boxes()[i]->getPositionX(), xs[i]);
    EXPECT_FLOAT_EQ(bar->numLabels()[i]->getPositionX(), xs[i]);
  }
  EXPECT_EQ(bar->numLabels()[1]->getString(), "25");
  EXPECT_EQ(bar->getContentSize(), (engine::Size{450, 80}));
}

TEST_F(FundBoxBar, StatesShowTheBoxOpenShutOrGlowing) {
  auto bar = BoxBar::create(uiC, nullptr);
  auto e = entries({1, 2, 3, 4, 5});
  for (int s = 0; s < 5; ++s) e[static_cast<size_t>(s)].status = s;
  bar->setData(e);
  for (int s = 0; s < 5; ++s) {
    SCOPED_TRACE(s);
    const auto& box = *bar->boxes()[static_cast<size_t>(s)];
    EXPECT_EQ(box.boxState(), s == 1 ? taskLiveBox::kOpened : taskLiveBox::kClosed);
    EXPECT_EQ(box.effectShown(), s == 3);
    EXPECT_EQ(box.boxID(), s + 1);
  }
  // In place: the owner changes the entry, refresh shows it.
  bar->entries()[3].status = 1;
  bar->refresh();
  EXPECT_EQ(bar->boxes()[3]->boxState(), taskLiveBox::kOpened);
  EXPECT_FALSE(bar->boxes()[3]->effectShown());
}

// The entry is read at the confirm: a box that stopped being claimable while
// its dialog stood is not claimed; and a bar gone before the confirm claims nothing.
TEST_F(FundBoxBar, TheConfirmReadsTheEntryAsItIsThen) {
  std::vector<int64_t> claimed;
  auto bar = BoxBar::create(uiC, [&](const BoxEntry& e) { claimed.push_back(e.Idx); });
  root->addChild(bar);
  auto e = entries({10});
  e[0].status = 3;
  e[0].Idx = 1;
  bar->setData(e);
  bar->openBox(*bar->boxes()[0]);
  auto first = bar->openDialog();
  ASSERT_TRUE(first);
  // A second tap while the dialog stands opens nothing more.
  bar->openBox(*bar->boxes()[0]);
  EXPECT_EQ(onLayer<BoxOpenDialog>().size(), 1u);
  bar->entries()[0].status = 1;
  first->doClose(BoxOpenDialog::kModeConfirm);
  runFor(0.5);
  EXPECT_TRUE(claimed.empty());

  bar->entries()[0].status = 3;
  bar->openBox(*bar->boxes()[0]);
  auto second = bar->openDialog();
  ASSERT_TRUE(second);
  bar->removeFromParent();
  bar.reset();
  second->doClose(BoxOpenDialog::kModeConfirm);
  runFor(0.5);
  EXPECT_TRUE(claimed.empty());
}

class FundBoxDialog : public FundPanels {};

TEST_F(FundBoxDialog, ExactlyOneFunctionRunsByHowItWent) {
  struct Case {
    const char* what;
    std::function<void(BoxOpenDialog&)> end;
    int confirms, closes;
  };
  const Case cases[] = {
      {"confirm button", [](BoxOpenDialog& d) { d.confirm(); }, 1, 0},
      {"doClose of the close mode", [](BoxOpenDialog& d) { d.doClose(BoxOpenDialog::kModeClose); }, 0, 1},
      {"doClose of another mode", [](BoxOpenDialog& d) { d.doClose(0); }, 1, 0},
      {"close, then confirm during the zoom",
       [](BoxOpenDialog& d) {
         d.doClose(BoxOpenDialog::kModeClose);
         d.confirm();
       },
       0, 1},
      {"gone with its layer", [](BoxOpenDialog& d) { d.removeFromParent(); }, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int confirms = 0, closes = 0;
    auto d = BoxOpenDialog::create(Json{{"EncInfo", gold(5)}}, uiC);
    layer->addChild(d);
    d->doInit([&] { ++confirms; }, [&] { ++closes; }, 1);
    // Nothing runs before the dialog has zoomed out.
    c.end(*d);
    EXPECT_EQ(confirms + closes, c.what == std::string("gone with its layer") ? 1 : 0);
    runFor(0.5);
    EXPECT_EQ(confirms, c.confirms);
    EXPECT_EQ(closes, c.closes);
    EXPECT_FALSE(d->getParent());
  }
}

TEST_F(FundBoxDialog, ItListsTheEntriesItCanReadAndPopsInOnlyWhenAsked) {
  Json list = Json::array({{{"ID", 2}, {"Param1", 300}, {"Param2", 0}},
                           {{"ID", "2"}, {"Param1", 1}},                   // no kind: left out
                           {{"ID", 4}, {"Param1", 2}, {"Param2", 12003}},  // an item: its name
                           {{"ID", 4}, {"Param1", 2}},                     // an item without its id
                           {{"ID", 1}, {"Param1", -5}, {"Param2", 0}},     // no amount: 0
                           7});
  auto d = BoxOpenDialog::create(Json{{"EncInfo", list}}, uiC);
  layer->addChild(d);
  d->doInit(nullptr, nullptr, 0);
  EXPECT_FLOAT_EQ(d->panel()->getScale(), 1.0f);
  const auto rows = d->rowTexts();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], "X300");
  EXPECT_NE(rows[1].find(" X2"), std::string::npos);
  EXPECT_EQ(rows[2], "X0");
  EXPECT_TRUE(d->upataResData().empty());  // a preview grants nothing
  ASSERT_NE(d->closeBtn(), nullptr);

  // A long block lists its first entries; a zoomed one starts small.
  Json many = Json::array();
  for (int i = 0; i < 100; ++i) many.push_back({{"ID", 2}, {"Param1", i}, {"Param2", 0}});
  auto big = BoxOpenDialog::create(Json{{"EncInfo", many}}, uiC);
  layer->addChild(big);
  big->doInit(nullptr, nullptr, 1);
  EXPECT_LT(big->panel()->getScale(), 1.0f);
  EXPECT_EQ(big->rowTexts().size(), BoxOpenDialog::kMaxRewards);
  runFor(0.5);
  EXPECT_FLOAT_EQ(big->panel()->getScale(), 1.0f);
}

// The layout: the buy bar between the top block and the rows while not
// bought; the share block over everything, pushing both down and hiding the
// activity's dates; the bottom bar's count at its right end.
TEST_F(FundPanels, TheShareBlockAndTheBuyBarTakeTheirPlaces) {
  struct Case {
    const char* what;
    bool share, bought;
    float listLess;  // below the body less the top block
  };
  const Case cases[] = {
      {"no share, not bought", false, false, 60},
      {"share, not bought", true, false, 120},
      {"no share, bought", false, true, 0},
      {"share, bought", true, true, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    table({10, 20}, c.share ? std::vector<double>{10, 50} : std::vector<double>{});
    if (c.bought) bought();
    else notBought();
    auto panel = open();
    const engine::Size body = panel->contentUi()->getContentSize();
    const float top = panel->layoutTitle()->getContentSize().height;
    EXPECT_FLOAT_EQ(panel->listView()->getContentSize().height, body.height - top - c.listLess);
    EXPECT_EQ(panel->buyLayout() != nullptr, !c.bought);
    EXPECT_EQ(panel->shareBlock() != nullptr, c.share);
    EXPECT_EQ(panel->topTimeLab()->isVisible(), !c.share);
    EXPECT_EQ(panel->topTimeTitleLab()->isVisible(), !c.share);
    const float down = c.share ? 60 : 0;
    EXPECT_FLOAT_EQ(panel->layoutTitle()->getPositionY(), body.height - down);
    if (panel->buyLayout()) {
      EXPECT_FLOAT_EQ(panel->buyLayout()->getPositionY(), body.height - top - down - 60);
      EXPECT_FLOAT_EQ(panel->buyLayout()->getContentSize().width, body.width);
    }
    if (c.share) {
      EXPECT_FLOAT_EQ(panel->shareBlock()->getPositionX(), (body.width - 450) / 2);
      EXPECT_FLOAT_EQ(panel->shareBlock()->getPositionY(), body.height - 80);
      EXPECT_EQ(
          fund() && dynamic_cast<ActivityObjLevelFundShare*>(ActivityM->getDataObjByActivityType(46))->getActive(),
          c.bought);
    }
    // A marker update without a share touches only the count, the bar and the rows.
    ActivityM->setCBuyLFPNum(31);
    EXPECT_EQ(panel->buyNumLab()->getString(), "31");
    const engine::Size bar = panel->bottomUi()->getContentSize();
    EXPECT_FLOAT_EQ(panel->buyNumLab()->getPositionX(), bar.width - ContentLevelFund::kBottomRight);
    EXPECT_EQ(panel->buyNumTitleLab()->getString(), "当前购买人数: ");
    panel->removeFromParent();
  }
}

TEST_F(FundPanels, TheBuyConditionInEitherLanguage) {
  struct Case {
    const char* lang;
    const char* text;
    bool above;  // the text over the price line
  };
  const Case cases[] = {
      {"cn", "VIP 4及以上可购买 (限一次) ", false},
      {"", "VIP 4及以上可购买 (限一次) ", false},
      {"en", "Available for VIP4 or above (Once only) ", true},
  };
  table({10}, {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    useLanguage(c.lang);
    auto panel = open();
    EXPECT_EQ(panel->buyCondLab()->getString(), c.text);
    EXPECT_EQ(panel->buyCondLab()->getPositionY() > panel->priceLab()->getPositionY(), c.above);
    EXPECT_EQ(panel->priceLab()->getString(), "1000");
    panel->removeFromParent();
  }
}

TEST_F(FundPanels, TheBottomCountsDownShowsPermanentOrStaysEmptyBeforeTheStart) {
  struct Case {
    const char* what;
    int64_t startIn, endIn, kind;
    const char* value;
    const char* next;  // a second later
    bool counting;     // after that second
  };
  const Case cases[] = {
      {"running", -kFundHour, 2 * kFundHour + 5, 0, "2小时0分5秒", "2小时0分4秒", true},
      {"ends a second later", -kFundHour, 1, 0, "1秒", "0秒", false},
      {"permanent, its end passed", -kFundDay, -kFundHour, 1, "永久", "永久", true},
      {"about to start", kFundHour, kFundDay, 0, "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    table({10}, {}, c.startIn, c.endIn, c.kind);
    ASSERT_NE(fund(), nullptr);
    auto panel = open();
    EXPECT_EQ(panel->labBottom()->getString(), c.value);
    panel->doSetCurSeconds(pushed() + 1);
    EXPECT_EQ(panel->labBottom()->getString(), c.next);
    EXPECT_EQ(panel->needCountDown(), c.counting);
    panel->removeFromParent();
  }
}

// The rows of a bought fund by their state, tapped.
TEST_F(FundPanels, RowsClaimByTheirState) {
  table({10, 15, 16, 40}, {});
  ActivityM->updateOneActTypeData(fundProgress(Json::array({{{"Idx", kFirstServerIdx + 3}}})));
  ActivityM->doUpdateHasMarker();
  peer.drop("msgid_P_RCV_ACTIVITY_ENC_REQ");
  auto panel = open();
  // Team level 15: 10 and 15 reached, 16 not, the fourth claimed.
  EXPECT_EQ(rowStates(*panel), (std::vector<int>{3, 3, 4, 1}));
  EXPECT_EQ(panel->itemArr()[1]->labTitle()->getString(), "战队等级15级可领取");
  EXPECT_FALSE(panel->buyLayout());
  // The claim button and the stamp stand centred 60 from the row's right end, inside the row.
  for (size_t i : {size_t{0}, size_t{3}}) {
    const ActCTOneItemBase& r = *panel->itemArr()[i];
    const engine::Vec2 spot = r.convertToWorldSpace({r.getContentSize().width - 60, r.getContentSize().height / 2});
    for (const engine::Node* part :
         {static_cast<const engine::Node*>(r.btnReceived()), static_cast<const engine::Node*>(r.imgReceived())}) {
      const engine::Size ps = part->getContentSize();
      const engine::Vec2 centre = part->convertToWorldSpace({ps.width / 2, ps.height / 2});
      EXPECT_FLOAT_EQ(centre.x, spot.x) << i;
      EXPECT_FLOAT_EQ(centre.y, spot.y) << i;
    }
  }
  panel->onBtnClick(panel->itemArr()[1].get());
  panel->onBtnClick(panel->itemArr()[2].get());
  panel->onBtnClick(panel->itemArr()[3].get());
  EXPECT_EQ(screen->warnings, std::vector<std::string>{"not_received"});
  ASSERT_TRUE(until([&] { return peer.framesNamed("msgid_P_RCV_ACTIVITY_ENC_REQ").size() == 1; }));
  EXPECT_EQ(sent("msgid_P_RCV_ACTIVITY_ENC_REQ")[0], (Json{{"ActID", kFundId}, {"Idx", kFirstServerIdx + 1}}));
}

class FundShot : public FundPanels {
 protected:
  FundShot() : FundPanels(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
};

TEST_F(FundShot, TheLevelFundWithItsBoxes) {
  table({10, 20, 30, 40}, {10, 50, 100});
  ActivityM->setCBuyLFPNum(60);
  Player->setVipLvl(4);
  Player->setGold(1000);
  auto panel = open();
  panel->setPosition({218, 60});
  runFor(0.5);
  frame();
  ShotKeeper shots{*director, "fund-shots"};
  const engine::Vec2 at = panel->shareBlock()->convertToWorldSpace({0, 0});
  EXPECT_GT(shots.keep("activity_level_fund.png", engine::Rect(at.x, at.y, 450, 80)), 4u);
  // Bought: the buy bar gone, the first row claimable, the reached boxes glowing.
  bought();
  ASSERT_FALSE(panel->buyLayout()->isVisible());
  ASSERT_EQ(boxStates(*panel), (std::vector<int>{3, 3, 4}));
  runFor(0.5);
  frame();
  EXPECT_GT(shots.keep("activity_level_fund_bought.png", engine::Rect(at.x, at.y, 450, 80)), 4u);
}

}  // namespace
}  // namespace orv::app::activity_fund_panels_test
