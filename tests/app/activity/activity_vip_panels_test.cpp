// The VIP gift-bag and VIP level panels over the activity manager on a
// scripted game server: the head values by level and experience, the bag
// rows and their prices, a bag's tap by its state (the level dialog before
// the diamonds dialog, a price equal to the diamonds enough), purchases and
// claims redrawn only by the reply's marker event, the VIP level rows with
// their hero, level and description, and pictures of both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/activity/ActivityLoopback.h"
#include "app/activity/ActivityPanelFixture.h"
#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/ActivityEvents.h"
#include "app/devworld/ShotKeeper.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityClassProp.h"
#include "app/models/activity/ActivityKinds.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityShopKinds.h"
#include "app/models/activity/ActivityThresholdKinds.h"
#include "app/models/vip/VipM.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/heroprop.h"
#include "app/props/vipbagprop.h"
#include "app/props/viplevelprop.h"
#include "app/uitab/activity/ActivityPanels.h"
#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/vipBag/ContentVipBag.h"
#include "app/uitab/activity/content/vipLvl/ContentVipLvl.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/DrawnInks.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app::activity_vip_panels_test {
namespace {

using Json = nlohmann::json;
using activityUi::ActCTOneItemBase;
using activityUi::ContentVipBag;
using activityUi::ContentVipBagItem;
using activityUi::ContentVipLvl;
using activityUi::ContentVipLvlItem;
using activityUi::VipHeadValues;
constexpr int64_t kVipHour = 3600, kVipDay = 86400;
// The two activities have different ids, so the ActID in a recorded claim shows which activity it
// was sent for.
constexpr int64_t kBagId = 701, kLvlId = 702;
// Server indices start here, so that a request naming a client index shows.
constexpr int64_t kFirstServerIdx = 21;

// Shared ground of the panel tests. bagTable() and lvlTable() put rows into `served` and load them
// all into the scripted server's table; openBag() and openLvl() build a panel over the manager's
// data object and note it in `shown`. A recount or a server reply ends in a marker event, which
// the listener set up here passes on to that panel, as the activity screen would. The usual order
// is player, table, panel, then taps or record changes.
class VipPanels : public activity_test::ActivityPanelFixture {
 protected:
  // Starts from a VIP 0 player without experience or diamonds, so a test that needs another player
  // calls player() itself. The connection has to stand before a table can be loaded through it.
  explicit VipPanels(engine::HeadlessOptions options = {}) : ActivityPanelFixture(options) {
    player(0, 0, 0);
    EXPECT_TRUE(net.start(
        [this](orv::test::ScriptedTcpPeer& p, const std::function<void()>& pump) { return connectTo(p, pump); }));
    // Stands in for the VIP screen: it keeps the arguments as JSON text and returns an empty
    // controller, so no screen is built. A request for the recharge page is recorded as "[2]".
    MenuM->setController(menu_entry::Vip, [this](const Menu::ScreenArgs& a) {
      vipOpened.push_back(a.dump());
      return UIControllerPtr();
    });
    // The screen's forwarding of the marker event to its panel.
    ObjNotificationM->addEventListener(
        ACTIVITY_MARKER_UPDATE,
        [this](EventData* p) {
          // A panel that is already destroyed is skipped through the weak pointer, and an event
          // without data arrives as an empty object. With both panels open, only the one opened
          // last is refreshed.
          if (auto panel = shown.lock()) panel->doUpdateMarker(p ? *p : Json::object());
        },
        kForwardKey);
  }
  // The listener holds `this`, so it has to be removed under the same key before the fixture is
  // gone; otherwise a later marker event would run on a destroyed object.
  ~VipPanels() override { ObjNotificationM->removeEventListener(ACTIVITY_MARKER_UPDATE, kForwardKey); }

  // The player record; no experience field when `exp` is absent.
  static void player(int64_t vip, std::optional<int64_t> exp, int64_t gold, int64_t id = 9001) {
    Json r{{"Nickname", "Aster"}, {"Lvl", 30}, {"VipLvl", vip}, {"Gold", gold}};
    // An id of 0 leaves the field out altogether, which is how a test builds a record that has not
    // received its id.
    if (id) r["ID"] = id;
    // Absent and 0 are different records: with nullopt the key is missing, with 0 it is there.
    // Tests use both to show that they read alike.
    if (exp) r["VipExp"] = *exp;
    Player->init(r);
  }
  // Moves the network and then draws a frame between two looks at `done`, so replies are handled
  // and the panels get to react. Callers assert the result, since a condition that never comes
  // true must fail the test.
  bool until(const std::function<bool()>& done) {
    return orv::test::pollUntil(done, [&] {
      net.pump();
      frame();
    });
  }
  // `startIn` counts seconds from now: the default of minus one hour is an activity already
  // running, a positive value one still to come. The end is ten days ahead either way.
  Json row(int64_t id, int64_t type, int64_t serverIdx, Json extra = Json::object(),
           int64_t startIn = -kVipHour) const {
    Json j{{"ActID", id},
           {"Idx", serverIdx},
           {"ShowOrder", type},
           {"ActKind", 0},
           {"ActDays", 10},
           {"ActType", type},
           {"DailyFlag", 0},
           {"StartTime", stamp(startIn)},
           {"EndTime", stamp(10 * kVipDay)},
           {"ActTitle", "VIP"},
           {"ActContent", "VIP rewards"},
           {"EncIf", {{"EncInfo", Json::array({{{"ID", ERK_Coin}, {"Param1", 500}, {"Param2", 0}}})}}}};
    // Extra fields replace whole top-level values and are not merged deeper: an extra "EncIf"
    // drops the 500 coins above instead of adding to them.
    for (auto& [k, v] : extra.items()) j[k] = v;
    return j;
  }
  // The bag activity (its rows come from the bag table), recounted for the player now.
  void bagTable(Json extra = Json::object(), int64_t startIn = -kVipHour) {
    // Stored by type, so a second call replaces the earlier bag activity and leaves a served level
    // activity alone. Tests rely on this to serve the same activity again with another kind.
    served[luaDefine::ACT_VIP_Bag] =
        Json::array({row(kBagId, luaDefine::ACT_VIP_Bag, kFirstServerIdx, extra, startIn)});
    serve();
  }
  // The VIP level activity, one row per entry of `rows` merged into a plain row.
  void lvlTable(const std::vector<Json>& rows, int64_t startIn = -kVipHour) {
    Json all = Json::array();
    // Server indices run on from kFirstServerIdx: the first row is 21, the second 22. A claim for
    // the second row must therefore carry 22, and a request that sent a list position instead
    // would be noticed.
    for (size_t i = 0; i < rows.size(); ++i)
      all.push_back(row(kLvlId, luaDefine::ACT_VipLvl, kFirstServerIdx + static_cast<int64_t>(i), rows[i], startIn));
    served[luaDefine::ACT_VipLvl] = all;
    serve();
  }
  // The server's table holds every activity served so far.
  void serve() {
    Json all = Json::array();
    for (const auto& [type, rows] : served)
      for (const auto& r : rows) all.push_back(r);
    // A failed ASSERT returns from this helper alone; the calling test is marked as failed but
    // carries on.
    ASSERT_TRUE(net.loadTable(all));
  }
  // Row states are kept from the last count, so a test that changes the player under an open panel
  // has to call this before it looks at the rows. The new states reach the panel through the
  // marker event and the listener of the constructor.
  void recount() {
    ActivityM->doUpdateHasMarker();
    net.pumpRounds();
  }
  // Makes the new panel the receiver of marker events in place of the one opened before. `shown`
  // does not own it, so the test keeps the returned pointer for as long as it uses the panel.
  std::shared_ptr<ContentVipBag> openBag() {
    auto p = panelOn<ContentVipBag>(ActivityM->getDataObjByActivityType(luaDefine::ACT_VIP_Bag));
    shown = p;
    return p;
  }
  std::shared_ptr<ContentVipLvl> openLvl() {
    auto p = panelOn<ContentVipLvl>(ActivityM->getDataObjByActivityType(luaDefine::ACT_VipLvl));
    shown = p;
    return p;
  }
  // The states in list order: 1 is claimed or bought, 2 passed, 3 ready to claim or buy, and 4 not
  // reached yet.
  static std::vector<int> states(const activityUi::ActivityContentTemplateOne& p) {
    std::vector<int> out;
    for (const auto& r : p.itemArr()) out.push_back(r->getItemType());
    return out;
  }
  // A tap where the player would touch: the button when it shows, else the row.
  static void tapRow(ActCTOneItemBase* row) {
    // The cast gives both branches of the conditional one common type; a button pointer and a row
    // pointer do not convert to each other.
    engine::ui::Widget* target =
        row->btnReceived()->isVisibleFlagSet() ? static_cast<engine::ui::Widget*>(row->btnReceived()) : row;
    target->simulateTouch(engine::ui::TouchEventType::Began);
    target->simulateTouch(engine::ui::TouchEventType::Ended);
  }
  // Looks at the direct children of the layer alone, not deeper. The pointers do not own their
  // nodes and are not to be used once a dialog has been removed.
  template <class T>
  std::vector<T*> onLayer() const {
    std::vector<T*> out;
    for (const auto& c : layer->getChildren())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  void closeDialogs() {
    // onLayer() has copied the pointers into its own vector before the loop starts, so removing a
    // dialog does not disturb a walk over the layer's children.
    for (auto* d : onLayer<BuyVipBagLevelNotEnough>()) d->removeFromParent();
  }
  // Collects texts depth first, a node before its children. Visibility is not looked at, so a
  // hidden label's text is found too; tests that care about what shows check the visible flag
  // separately.
  static std::vector<std::string> allTexts(const engine::Node& n) {
    std::vector<std::string> out;
    if (auto* t = dynamic_cast<const engine::ui::Text*>(&n)) out.push_back(t->getString());
    for (const auto& c : n.getChildren())
      for (auto& s : allTexts(*c)) out.push_back(std::move(s));
    return out;
  }
  // Compares whole strings, not parts: a piece of a line made of several labels has to be given
  // with its blanks, as in " 5".
  static bool hasText(const engine::Node& n, const std::string& text) {
    const auto texts = allTexts(n);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // Counts the requests since the fixture started, so a test that loops over cases compares with
  // the count it took before the tap.
  size_t bagBuysSent() const { return net.peer.framesNamed("msgid_P_BUY_VIPBAG_REQ").size(); }
  size_t claimsSent() const { return net.peer.framesNamed("msgid_P_RCV_ACTIVITY_ENC_REQ").size(); }
  static int64_t needOf(int64_t level) { return props::viplevelprop().getVipLvlNeedRcGold(level); }
  // The level must have a row in the bag table, since the result is read without a check.
  static int64_t priceOf(int level) { return props::vipbagprop().getProp(level)->SaleGold; }

  activity_test::ActivityLoopback net;
  std::map<int64_t, Json> served;
  // Weak on purpose: the fixture must not keep a panel alive after its test has let go of it.
  std::weak_ptr<activityUi::ActivityContentBase> shown;
  std::vector<std::string> vipOpened;
  static constexpr const char* kForwardKey = "vip_panels_test";
};

// ---- the head ----

TEST_F(VipPanels, HeadValuesByLevelAndExperience) {
  struct Case {
    int64_t level, exp;
    bool top;
    int64_t need, owed;
    float percent;
    const char* text;
  };
  // Pins the table values the cases rest on, so that a changed level table stops the test here and
  // not with a puzzling percentage further down.
  ASSERT_EQ(needOf(1), 60);
  ASSERT_EQ(needOf(5), 1000);
  ASSERT_EQ(needOf(15), 500000);
  // The need is that of the next level: at level 4 with 700 it is the 1000 of level 5, which
  // leaves 300 owed and the bar at 70. From level 15 up it stays at 500000 with nothing owed, even
  // with an experience of 9. A negative level or experience counts as 0.
  const Case cases[] = {
      {0, 0, false, 60, 60, 0, "0/60"},
      {0, 59, false, 60, 1, 59.0f * 100 / 60, "59/60"},
      {4, 700, false, 1000, 300, 70, "700/1000"},
      // Experience past the need, its level-up not yet come: nothing owed, a full bar.
      {4, 1500, false, 1000, 0, 100, "1500/1000"},
      {14, 300000, false, 500000, 200000, 60, "300000/500000"},
      {15, 500000, true, 500000, 0, 100, "500000/500000"},
      {20, 9, true, 500000, 0, 100, "9/500000"},
      {-3, -5, false, 60, 60, 0, "0/60"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.exp));
    const VipHeadValues v = VipHeadValues::of(c.level, c.exp);
    EXPECT_EQ(v.atTop, c.top);
    EXPECT_EQ(v.need, c.need);
    EXPECT_EQ(v.owed, c.owed);
    EXPECT_FLOAT_EQ(v.percent, c.percent);
    // The text keeps the true experience where the bar is capped: 1500 of 1000 fills the bar to
    // 100 but still reads "1500/1000".
    EXPECT_EQ(v.expText(), c.text);
  }
}

TEST_F(VipPanels, TheVipZeroHeadAsksSixtyForLevelOne) {
  struct Case {
    const char* what;
    std::function<void()> who;
  };
  const Case cases[] = {
      {"VIP 0 without experience", [] { player(0, 0, 0); }},
      {"a record the experience is missing from", [] { player(0, std::nullopt, 0); }},
      // Before the record has an id its levels are not the player's yet.
      {"a record without an id", [] { player(5, 300, 0, 0); }},
  };
  // One table serves all the cases. Each case sets its record and then opens a new panel, so the
  // head reads the record when it is built and no recount is needed.
  bagTable();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.who();
    auto panel = openBag();
    const auto* head = panel->head();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->titleLab()->getString(), "当前等级");
    EXPECT_EQ(head->levelLab()->getString(), "0");
    // Level 1 needs 60 and the experience counts as 0, so the full 60 is asked for. The record
    // without an id carries level 5 and experience 300, and neither may show.
    EXPECT_EQ(head->infoText(), "再充值 60 [gold] 即可成为[VIP] 1");
    EXPECT_FALSE(head->topLab()->isVisibleFlagSet());
    EXPECT_FLOAT_EQ(head->bar()->getPercent(), 0);
    EXPECT_EQ(head->expLab()->getString(), "0/60");
    EXPECT_EQ(head->owedLab()->getTextColor().g, 255);  // cyan
    panel->removeFromParent();
  }
}

TEST_F(VipPanels, TheHeadInEnglishKeepsOneBlankBetweenItsPieces) {
  useLanguage("en");
  player(4, 700, 0);
  bagTable();
  auto panel = openBag();
  EXPECT_EQ(panel->head()->titleLab()->getString(), "Current level");
  EXPECT_EQ(panel->head()->infoText(), "Recharge 300 [gold] more to become[VIP] 5");
  // Each piece starts where the one before it ends.
  float x = 0;
  // The content size is unscaled, so each width is multiplied by its node's scale before it is
  // added up; a shrunken piece would otherwise push the expected start of the next one too far
  // right.
  for (const engine::Node* p : panel->head()->infoLine()) {
    EXPECT_FLOAT_EQ(p->getPosition().x, x);
    x += p->getContentSize().width * p->getScaleX();
  }
  EXPECT_EQ(panel->bagRow(0)->oldCaption()->getString(), "Was: ");
}

TEST_F(VipPanels, ABannerMovesLeftAndTheListFillsTheBodyUnderTheHead) {
  bagTable({{"ActImgPath", "banner_vip.png"}});
  lvlTable({{{"ActImgPath", "banner_vip.png"}, {"Target_P1", 1}}});
  auto bag = openBag();
  auto lvl = openLvl();
  // Both panels are reached through their common base, which holds the banner; the casts are
  // needed because a braced list must have one element type.
  for (const activityUi::ActivityContentBaseHasCTop* p :
       {static_cast<activityUi::ActivityContentBaseHasCTop*>(bag.get()),
        static_cast<activityUi::ActivityContentBaseHasCTop*>(lvl.get())}) {
    ASSERT_NE(p->titleImg(), nullptr);
    EXPECT_FLOAT_EQ(p->titleImg()->getPosition().x, -38);
  }
  // The sizes are taken from the bag panel and used for both. The bag's list gives up the title
  // and the head, while the level panel has no head and loses the title alone.
  const float body = bag->contentUi()->getContentSize().height;
  const float top = bag->layoutTitle()->getContentSize().height;
  EXPECT_FLOAT_EQ(bag->head()->getPosition().y, body - top);
  EXPECT_FLOAT_EQ(bag->listView()->getContentSize().height, body - top - activityUi::VipBagHead::kH);
  EXPECT_FLOAT_EQ(lvl->listView()->getContentSize().height, body - top);
}

TEST_F(VipPanels, TheTopLevelLeavesOnlyItsLineAndAFullBar) {
  player(14, 400000, 0);
  bagTable();
  auto panel = openBag();
  const auto* head = panel->head();
  EXPECT_EQ(head->infoText(), "再充值 100000 [gold] 即可成为[VIP] 15");
  EXPECT_FLOAT_EQ(head->bar()->getPercent(), 80);
  // Kept from before the level-up because infoLine() afterwards gives the one line of the top
  // level. The old pieces could not be checked for being hidden without this copy.
  const std::vector<engine::Node*> pieces = head->infoLine();

  // The recharge that reaches the top comes while the panel is open.
  Player->setVipExp(520000, false);
  // Experience and level change in the record first; the open head is expected to follow with the
  // recount. The experience of 520000 is past the 500000 of level 15, so the bar must stop at 100
  // while the text shows the real number.
  Player->setVipLvl(15);
  recount();
  EXPECT_EQ(head->levelLab()->getString(), "15");
  EXPECT_EQ(head->infoText(), "您的VIP等级已升至最高等级");
  EXPECT_FLOAT_EQ(head->bar()->getPercent(), 100);
  EXPECT_EQ(head->expLab()->getString(), "520000/500000");
  // Nothing was made again: the same pieces are hidden or shown.
  for (engine::Node* p : pieces) EXPECT_FALSE(p->isVisible());
  EXPECT_EQ(head->infoLine().size(), 1u);
}

// ---- the bags ----

TEST_F(VipPanels, OneRowPerBagWithItsPricesAndState) {
  player(3, 300, 1000);
  // The bought bag is noted before the table is served and the panel opened, so the first states
  // already show it.
  vipM->setVipBagLst(Json::array({1}));
  bagTable();
  auto panel = openBag();
  ASSERT_EQ(panel->rowCount(), 15u);
  // 1 bought; 2 and 3 within level and diamonds; from 4 up the level is short.
  std::vector<int> want(15, 4);
  want[0] = 1;
  want[1] = want[2] = 3;
  EXPECT_EQ(states(*panel), want);
  ContentVipBagItem* third = panel->bagRow(2);
  EXPECT_EQ(third->labTitle()->getString(), "VIP3特权礼包");
  const auto* bag = props::vipbagprop().getProp(3);
  EXPECT_EQ(third->oldPriceLab()->getString(), std::to_string(bag->FirstGold));
  EXPECT_EQ(third->nowPriceLab()->getString(), std::to_string(bag->SaleGold));
  EXPECT_EQ(third->oldCaption()->getString(), "原价: ");
  EXPECT_EQ(third->nowCaption()->getString(), "现价: ");
  // The strike runs over the former price alone.
  EXPECT_FLOAT_EQ(third->strikeLine()->getContentSize().width, third->oldPriceLab()->getContentSize().width);
  EXPECT_FLOAT_EQ(third->strikeLine()->getPosition().x, third->oldPriceLab()->getPosition().x);
  EXPECT_LT(third->oldPriceLab()->getPosition().x, third->nowCaption()->getPosition().x);
  // The button's lower edge stands 25 above the row's bottom.
  const auto* btn = third->btnReceived();
  // A node's position is that of its anchor, so the lower edge is found by taking off the height
  // times the anchor's share.
  EXPECT_FLOAT_EQ(btn->getPosition().y - btn->getContentSize().height * btn->getAnchorPoint().y, 25);
  EXPECT_TRUE(hasText(*btn, "购买"));

  struct Look {
    size_t row;
    bool button, marker, stamp;
    const char* plate;
  };
  // One row for each state the object gives: 1, 3 and 4. A bag in state 4 keeps its button, unlike
  // a level row, because the tap is what tells the player whether the level or the diamonds are
  // missing.
  for (const Look& l : {Look{0, false, false, true, ActCTOneItemBase::kBgHasRecPath},
                        Look{2, true, true, false, ActCTOneItemBase::kBgEnabledPath},
                        Look{3, true, false, false, ActCTOneItemBase::kBgDisabledPath}}) {
    SCOPED_TRACE(l.row);
    const ContentVipBagItem* r = panel->bagRow(l.row);
    EXPECT_EQ(r->btnReceived()->isVisibleFlagSet(), l.button);
    EXPECT_EQ(r->imgInfoMarker()->isVisibleFlagSet(), l.marker);
    EXPECT_EQ(r->imgReceived()->isVisibleFlagSet(), l.stamp);
    EXPECT_FALSE(r->labForNoComplete()->isVisibleFlagSet());
    EXPECT_EQ(r->imgBg()->getTexture().name, l.plate);
    EXPECT_FALSE(r->encIcons().empty());
  }
  // A passed state, which the object never gives, leaves only the dim plate.
  ContentVipBagItem* fifth = panel->bagRow(4);
  // Sets the state on the row itself, past the data object. With the button hidden, tapRow()
  // touches the row, which answers with the warning.
  fifth->setReceivedType(2);
  EXPECT_FALSE(fifth->btnReceived()->isVisibleFlagSet());
  EXPECT_FALSE(fifth->imgReceived()->isVisibleFlagSet());
  EXPECT_EQ(fifth->labTitle()->getString(), "VIP5特权礼包");
  screen->warnings.clear();
  tapRow(fifth);
  EXPECT_EQ(screen->warnings, (std::vector<std::string>{"passed_received"}));
}

TEST_F(VipPanels, ABagsTapByLevelThenDiamonds) {
  struct Case {
    const char* what;
    int64_t vip;
    int64_t gold;
    int state;
    bool levelDialog, diamondsDialog, buys;
  };
  // Taken from the table so that the two edge cases, one diamond short and exactly enough, follow
  // the price if it changes.
  const int64_t price = priceOf(5);
  const Case cases[] = {
      {"VIP 4 with diamonds enough", 4, 1000, 4, true, false, false},
      {"VIP 4 short of both: the level first", 4, 0, 4, true, false, false},
      {"VIP 5, one diamond short", 5, price - 1, 4, false, true, false},
      {"VIP 5 with the price exactly", 5, price, 3, false, false, true},
      {"VIP 9 with more", 9, 100000, 3, false, false, true},
  };
  bagTable();
  // The purchase requests are still recorded but get no reply. A reply would mark bag 5 as bought,
  // and the case after it would start from state 1.
  net.peer.drop("msgid_P_BUY_VIPBAG_REQ");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player(c.vip, 0, c.gold);
    recount();
    auto panel = openBag();
    ContentVipBagItem* bag5 = panel->bagRow(4);
    // Too low a level and too few diamonds share state 4; only the tap below tells them apart.
    ASSERT_EQ(bag5->getItemType(), c.state);
    screen->warnings.clear();
    screen->notEnough.clear();
    vipOpened.clear();
    const size_t before = bagBuysSent();
    tapRow(bag5);
    EXPECT_TRUE(screen->warnings.empty());
    // The diamonds dialog is recorded by the screen as a 2; the level dialog is a node on the
    // layer. Checking both shows that a player short of both sees only the level dialog.
    EXPECT_EQ(screen->notEnough, c.diamondsDialog ? std::vector<int>{2} : std::vector<int>{});
    const auto dialogs = onLayer<BuyVipBagLevelNotEnough>();
    ASSERT_EQ(dialogs.size(), c.levelDialog ? 1u : 0u);
    if (c.levelDialog) {
      EXPECT_EQ(dialogs[0]->getLocalZOrder(), 101);
      // The experience is 0 in these cases, so the dialog asks for the whole need of level 5.
      EXPECT_TRUE(hasText(*dialogs[0], std::to_string(needOf(5))));
      EXPECT_TRUE(hasText(*dialogs[0], " 5"));
      // Its OK opens the VIP screen on its recharge page.
      runFor(0.5);
      dialogs[0]->sBtn()->simulateTouch(engine::ui::TouchEventType::Began);
      dialogs[0]->sBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
      EXPECT_EQ(vipOpened, std::vector<std::string>{"[2]"});
    }
    closeDialogs();
    ASSERT_TRUE(until([&] { return bagBuysSent() == before + (c.buys ? 1 : 0); }));
    if (c.buys) {
      // A bag is named by its VIP level in the request, not by an activity id or a row index.
      EXPECT_EQ(net.sent("msgid_P_BUY_VIPBAG_REQ").back(), (Json{{"VipLvl", 5}}));
    }
    panel->removeFromParent();
  }
}

TEST_F(VipPanels, TheMissingRechargeCountsAnAbsentExperienceAsZero) {
  struct Case {
    std::optional<int64_t> exp;
    int64_t owed;
  };
  bagTable();
  // What is owed is 1000 less the experience and never below 0: 700 leaves 300, and both 1000 and
  // 1500 leave 0. The 1000 diamonds stay the same, so the level is the one thing missing.
  for (const Case& c : {Case{std::nullopt, 1000}, Case{0, 1000}, Case{700, 300}, Case{1000, 0}, Case{1500, 0}}) {
    SCOPED_TRACE(c.exp ? std::to_string(*c.exp) : "absent");
    player(4, c.exp, 1000);
    recount();
    auto panel = openBag();
    tapRow(panel->bagRow(4));
    const auto dialogs = onLayer<BuyVipBagLevelNotEnough>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(hasText(*dialogs[0], std::to_string(c.owed)));
    // The head reads the same experience.
    EXPECT_EQ(panel->head()->expLab()->getString(), std::to_string(c.exp.value_or(0)) + "/1000");
    closeDialogs();
    panel->removeFromParent();
  }
}

TEST_F(VipPanels, ABagWhoseConditionsWereMetSinceWaitsForTheRecount) {
  player(4, 0, 1000);
  bagTable();
  auto panel = openBag();
  ASSERT_EQ(panel->bagRow(4)->getItemType(), 4);
  // The level rises in the record without a recount yet.
  Player->getData()->vipLvl = 5;
  // The row still says 4, but level 5 and 1000 diamonds now meet both conditions. Neither dialog
  // has anything to complain about, and the purchase is not sent before the row itself says 3.
  tapRow(panel->bagRow(4));
  // Gives a request sent by mistake the time to arrive; counted right after the tap, zero would
  // prove nothing.
  net.pumpRounds();
  EXPECT_TRUE(onLayer<BuyVipBagLevelNotEnough>().empty());
  EXPECT_TRUE(screen->notEnough.empty());
  EXPECT_TRUE(screen->warnings.empty());
  EXPECT_EQ(bagBuysSent(), 0u);
  recount();
  EXPECT_EQ(panel->bagRow(4)->getItemType(), 3);
}

TEST_F(VipPanels, TheBoughtStampComesWithThePurchaseReply) {
  player(3, 300, 1000);
  bagTable();
  auto panel = openBag();
  const std::vector<int> first = states(*panel);
  ASSERT_EQ(std::vector<int>(first.begin(), first.begin() + 4), (std::vector<int>{3, 3, 3, 4}));
  // The row pointers and the head's nodes are kept to be compared after the reply: equal pointers
  // mean the refresh changed the existing rows and did not build new ones.
  const std::vector<std::shared_ptr<ActCTOneItemBase>> rowsBefore = panel->itemArr();
  const std::vector<engine::Node*> headBefore = panel->head()->infoLine();

  const int64_t price = priceOf(3);
  // The answer has to be scripted before the tap that asks for it. It carries the bought bag and
  // the diamonds left, which are what the row and the player record are checked against below.
  net.peer.answer(
      "msgid_P_BUY_VIPBAG_REQ", "msgid_P_BUY_VIPBAG_ACK",
      Json{{"ErrCode", 0},
           {"VipBagLst", Json::array({3})},
           {"CurGold", 1000 - price},
           {"EncLst", {{"EncInfo", Json::array({{{"ID", ERK_Coin}, {"CurValue", 60000}, {"Param1", 60000}}})}}}}
          .dump());
  // Read before the tap, so that the wait below ends with the marker event of this reply and not
  // with an earlier one. The row is redrawn by that event, not by the tap.
  const int before = ActivityM->markerUpdates();
  ContentVipBagItem* third = panel->bagRow(2);
  tapRow(third);
  // Sent, and the row unchanged until the reply.
  EXPECT_EQ(third->getItemType(), 3);
  EXPECT_FALSE(third->imgReceived()->isVisibleFlagSet());
  ASSERT_TRUE(until([&] { return ActivityM->markerUpdates() > before; }));
  EXPECT_EQ(net.sent("msgid_P_BUY_VIPBAG_REQ"), (std::vector<Json>{{{"VipLvl", 3}}}));
  EXPECT_EQ(Player->getGold(), 1000 - price);
  EXPECT_EQ(third->getItemType(), 1);
  EXPECT_TRUE(third->imgReceived()->isVisibleFlagSet());
  EXPECT_FALSE(third->btnReceived()->isVisibleFlagSet());
  EXPECT_FALSE(third->imgInfoMarker()->isVisibleFlagSet());
  EXPECT_EQ(third->imgBg()->getTexture().name, ActCTOneItemBase::kBgHasRecPath);
  // The refresh rebuilt nothing.
  EXPECT_EQ(panel->itemArr(), rowsBefore);
  EXPECT_EQ(panel->head()->infoLine(), headBefore);
  // A bought bag ignores taps.
  tapRow(third);
  net.pumpRounds();
  EXPECT_EQ(bagBuysSent(), 1u);
  EXPECT_TRUE(screen->warnings.empty());
}

TEST_F(VipPanels, ARefusedPurchaseChangesNothing) {
  player(3, 300, 1000);
  bagTable();
  auto panel = openBag();
  std::vector<int> prompts;
  // An error without a code is kept as -1, so it still makes the list non-empty and ends the wait
  // below.
  NetworkM->hooks().openErrorPrompt = [&](std::optional<int> code, std::function<void()>) {
    prompts.push_back(code.value_or(-1));
  };
  // The refusal carries a bought bag and 0 diamonds on purpose: beside an error code neither may
  // be taken over, so the player must still have 1000 and bag 3 must still be for sale.
  net.peer.answer("msgid_P_BUY_VIPBAG_REQ", "msgid_P_BUY_VIPBAG_ACK",
                  Json{{"ErrCode", 41}, {"VipBagLst", Json::array({3})}, {"CurGold", 0}}.dump());
  const std::vector<int> before = states(*panel);
  tapRow(panel->bagRow(2));
  ASSERT_TRUE(until([&] { return !prompts.empty(); }));
  net.pumpRounds();
  EXPECT_EQ(states(*panel), before);
  EXPECT_EQ(Player->getGold(), 1000);
  EXPECT_FALSE(vipM->getVipBagHasBuyed(3));
}

TEST_F(VipPanels, ABagTableWithoutRowsListsNothingUnderTheHead) {
  props::VipBagProp empty;
  props::ScopedTableStandIn<props::VipBagProp> none(empty);
  player(3, 300, 1000);
  bagTable();
  auto panel = openBag();
  EXPECT_EQ(panel->rowCount(), 0u);
  ASSERT_NE(panel->listView(), nullptr);
  // The head does not depend on the bag table: its need comes from the level table, where level 4
  // asks 600, of which 300 are there.
  EXPECT_EQ(panel->head()->infoText(), "再充值 300 [gold] 即可成为[VIP] 4");
  recount();
  EXPECT_EQ(panel->rowCount(), 0u);
}

TEST_F(VipPanels, TapsActBeforeTheStartAndPermanentOnesShowPermanent) {
  player(3, 0, 1000);
  // The bag activity starts in an hour, while the level activity below uses the default start and
  // is already running.
  bagTable({}, kVipHour);
  lvlTable({{{"Target_P1", 1}}});
  auto bag = openBag();
  // Bag 5 is out of reach for VIP 3, so the level dialog shows that the tap was handled and not
  // turned away because the activity has not begun.
  tapRow(bag->bagRow(4));
  EXPECT_EQ(onLayer<BuyVipBagLevelNotEnough>().size(), 1u);
  closeDialogs();
  auto lvl = openLvl();
  ASSERT_EQ(lvl->lvlRow(0)->getItemType(), 3);
  // Without a reply the claim can be seen as sent while the row keeps its state.
  net.peer.drop("msgid_P_RCV_ACTIVITY_ENC_REQ");
  tapRow(lvl->lvlRow(0));
  ASSERT_TRUE(until([&] { return claimsSent() == 1; }));
  EXPECT_TRUE(screen->warnings.empty());
  EXPECT_EQ(bag->labBottomTitle()->getString(), "距离开始: ");

  struct Case {
    int64_t kind;
    const char* bottom;
  };
  for (const Case& c : {Case{luaDefine::KIND_FOREVER, "永久"}, Case{0, "天"}}) {
    SCOPED_TRACE(c.kind);
    // Serving the same types again replaces the earlier rows, and the panels opened after it are
    // built from the new kind.
    bagTable({{"ActKind", c.kind}});
    lvlTable({{{"ActKind", c.kind}, {"Target_P1", 1}}});
    const bool forever = c.kind == luaDefine::KIND_FOREVER;
    auto b = openBag();
    auto l = openLvl();
    for (const activityUi::ActivityContentBase* p : {static_cast<activityUi::ActivityContentBase*>(b.get()),
                                                     static_cast<activityUi::ActivityContentBase*>(l.get())}) {
      EXPECT_EQ(p->labBottomTitle()->getString(), "剩余时间: ");
      // Forever, or the days left of ten.
      if (forever) {
        EXPECT_EQ(p->labBottom()->getString(), c.bottom);
      } else {
        // Looks for the unit only, since the number of days in the text depends on the moment the
        // test runs.
        EXPECT_NE(p->labBottom()->getString().find(c.bottom), std::string::npos);
      }
      EXPECT_EQ(p->needCountDown(), !forever);
    }
    EXPECT_EQ(b->permanent(), forever);
    EXPECT_EQ(l->permanent(), forever);
  }
}

TEST_F(VipPanels, BothPanelsAreRegisteredUnderTheirTypes) {
  // A registry of its own, filled here with the kinds and the panels, so the test shows what the
  // two registering functions do without leaning on the manager's.
  ActivityClassProp classes;
  registerActivityKinds(classes);
  activityUi::registerActivityPanels(classes);
  bagTable();
  lvlTable({{{"Target_P1", 1}}, {{"Target_P1", 2}}});
  struct Case {
    int64_t type;
    const char* name;
    size_t rows;
  };
  for (const Case& c :
       {Case{luaDefine::ACT_VIP_Bag, "ContentVipBag", 15}, Case{luaDefine::ACT_VipLvl, "ContentVipLvl", 2}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(classes.getActivityCClass(c.type), c.name);
    // Built through the registry and not with openBag(), so a type bound to the wrong factory
    // would show in the type name. The cast below then confirms that it is a list panel with the
    // expected rows.
    auto panel = activityUi::makeActivityPanel(
        classes, {uiC, templateCopy(), ActivityM->getDataObjByActivityType(c.type), c.type});
    ASSERT_NE(panel, nullptr);
    EXPECT_STREQ(panel->typeName(), c.name);
    auto* list = dynamic_cast<activityUi::ActivityContentTemplateOne*>(panel.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->itemArr().size(), c.rows);
    EXPECT_TRUE(hasText(*panel->bottomUi(), "VIP特权"));
  }
}

// ---- the VIP levels ----

Json heroReward(int64_t kind, int64_t param2) {
  // The tested reward comes first and coins second, because a level row takes its hero from the
  // first reward. Param2 is the hero's id when the kind is ERK_Hero.
  return {{"EncInfo", Json::array({{{"ID", kind}, {"Param1", 1}, {"Param2", param2}},
                                   {{"ID", ERK_Coin}, {"Param1", 500}, {"Param2", 0}}})}};
}

TEST_F(VipPanels, AVipThreePlayerClaimsUpToLevelThree) {
  player(3, 300, 0);
  lvlTable({{{"Target_P1", 1}}, {{"Target_P1", 2}}, {{"Target_P1", 3}}, {{"Target_P1", 4}}, {{"Target_P1", 12}}});
  // Index 21 is the first row, so that row reads 1. The targets 2 and 3 are within VIP 3 and read
  // 3; 4 and 12 are above it and read 4.
  ActivityM->updateOneActTypeData(
      {{"ActType", luaDefine::ACT_VipLvl}, {"IdxLst", Json::array({{{"Idx", kFirstServerIdx}, {"Num", 1}}})}});
  recount();
  auto panel = openLvl();
  EXPECT_EQ(states(*panel), (std::vector<int>{1, 3, 3, 4, 4}));
  const char* levels[] = {"VIP1", "VIP2", "VIP3", "VIP4", "VIP12"};
  for (size_t i = 0; i < panel->rowCount(); ++i) {
    SCOPED_TRACE(i);
    const ContentVipLvlItem* r = panel->lvlRow(i);
    const int s = r->getItemType();
    EXPECT_EQ(r->levelLab()->getString(), levels[i]);
    EXPECT_EQ(r->claimLab()->getString(), "可领取");
    EXPECT_EQ(r->btnReceived()->isVisibleFlagSet(), s == 3);
    EXPECT_EQ(r->imgInfoMarker()->isVisibleFlagSet(), s == 3);
    EXPECT_EQ(r->imgReceived()->isVisibleFlagSet(), s == 1);
    EXPECT_EQ(r->labForNoComplete()->isVisibleFlagSet(), s == 4);
    // The title is empty in states 1, 3 and 4; the passed state is the one that writes into it, as
    // the end of this test shows.
    EXPECT_EQ(r->labTitle()->getString(), "");
  }
  EXPECT_TRUE(hasText(*panel->lvlRow(1)->btnReceived(), "可领取"));

  struct Tap {
    size_t row;
    std::vector<std::string> warned;
  };
  // A claimed row takes the tap in silence, while a row not reached yet answers with a warning.
  // Neither may send a claim, which the count at the end confirms.
  for (const Tap& t : {Tap{0, {}}, Tap{3, {"not_received"}}, Tap{4, {"not_received"}}}) {
    SCOPED_TRACE(t.row);
    screen->warnings.clear();
    tapRow(panel->lvlRow(t.row));
    EXPECT_EQ(screen->warnings, t.warned);
  }
  // A passed row, which the object never gives, says so at the right edge.
  panel->lvlRow(4)->setReceivedType(2);
  EXPECT_EQ(panel->lvlRow(4)->labTitle()->getString(), "已过期");
  screen->warnings.clear();
  tapRow(panel->lvlRow(4));
  EXPECT_EQ(screen->warnings, (std::vector<std::string>{"passed_received"}));
  net.pumpRounds();
  EXPECT_EQ(claimsSent(), 0u);
}

TEST_F(VipPanels, ARowShowsItsHeroOnlyWhenTheFirstRewardIsAKnownHero) {
  const props::HeroRow* hero = props::heroprop().getProp(1);
  ASSERT_NE(hero, nullptr);
  // Makes sure that 999 really is missing from the hero table, or the second case would test a
  // known hero.
  ASSERT_EQ(props::heroprop().getProp(999), nullptr);
  const std::string star = std::to_string(hero->Star);
  struct Case {
    const char* what;
    Json rewards;
    bool portrait;
    std::string heroLine;
  };
  // Kind and id must both fit. Coins with Param2 1 share the id of a real hero but get no
  // portrait, and without a hero the line is left with an empty name and 0 stars.
  const Case cases[] = {
      {"a known hero", heroReward(ERK_Hero, 1), true, hero->Name.pick() + "(" + star + "星)"},
      {"a hero the table lacks", heroReward(ERK_Hero, 999), false, "(0星)"},
      {"coins whose goods id names a hero", heroReward(ERK_Coin, 1), false, "(0星)"},
      {"goods", heroReward(ERK_Item, 38005), false, "(0星)"},
  };
  player(3, 0, 0);
  std::vector<Json> rows;
  for (const Case& c : cases) rows.push_back({{"Target_P1", 1}, {"EncIf", c.rewards}});
  lvlTable(rows);
  auto panel = openLvl();
  ASSERT_EQ(panel->rowCount(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const ContentVipLvlItem* r = panel->lvlRow(i);
    EXPECT_EQ(r->heroIcon() != nullptr, c.portrait);
    // A row shows either the portrait or the reward icons, so exactly one of the two is there in
    // each case.
    EXPECT_EQ(r->encIcons().empty(), c.portrait);
    EXPECT_EQ(r->heroLab()->getString(), c.heroLine);
    // The lines start right of the portrait, or of the reward icons.
    const float right = c.portrait ? 0 : r->encIcons().back()->convertToWorldSpace({0, 0}).x;
    // Compared in world coordinates, so it does not matter which parent the label and the icon
    // hang on.
    EXPECT_GT(r->levelLab()->convertToWorldSpace({0, 0}).x, right);
  }
  EXPECT_FLOAT_EQ(panel->lvlRow(0)->heroIcon()->getScale(), 0.9f);
}

TEST_F(VipPanels, TheDescriptionGrowsItsRow) {
  player(3, 0, 0);
  // Two long words with one blank between them, so the text has a place to break and must take
  // more height than the short description.
  const std::string longText(60, 'w');
  lvlTable({{{"Target_P1", 1}},
            {{"Target_P1", 2}, {"Desc1", "Reach VIP 2"}},
            {{"Target_P1", 3}, {"Desc1", longText + " " + longText}}});
  auto panel = openLvl();
  ASSERT_EQ(panel->rowCount(), 3u);
  EXPECT_EQ(panel->lvlRow(0)->descLab(), nullptr);
  EXPECT_FLOAT_EQ(panel->lvlRow(0)->getContentSize().height, 120);
  for (size_t i : {size_t{1}, size_t{2}}) {
    SCOPED_TRACE(i);
    const ContentVipLvlItem* r = panel->lvlRow(i);
    ASSERT_NE(r->descLab(), nullptr);
    EXPECT_EQ(r->descLab()->getTextColor().r, 168);
    // A row without a description is 120 high. With one, the height is 105 plus the text's own
    // height plus 14, so a text 20 high would make a row of 139.
    EXPECT_FLOAT_EQ(r->getContentSize().height, 105 + r->descLab()->getContentSize().height + 14);
    // Over the plate, inside the row.
    const float plateTop = r->imgBg()->getPosition().y + r->imgBg()->getContentSize().height / 2;
    EXPECT_FLOAT_EQ(r->descLab()->getPosition().y, plateTop + 10);
  }
  // The long one wraps to more lines.
  EXPECT_GT(panel->lvlRow(2)->descLab()->getContentSize().height, panel->lvlRow(1)->descLab()->getContentSize().height);
}

// Every control a level row shows (its rewards, its portrait, its button and
// the rows around it) stands clear of the others, badges on a control apart,
// with rewards of both kinds and a row grown by its description.
TEST_F(VipPanels, TheRowsControlsStandClearOfEachOther) {
  // Set before the panel is built, so that labels are laid out with real glyph sizes; the boxes
  // compared below depend on them.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  player(3, 300, 0);
  lvlTable({{{"Target_P1", 1}, {"EncIf", heroReward(ERK_Hero, 1)}, {"Desc1", "Reach VIP 1 to recruit a hero."}},
            {{"Target_P1", 2}, {"EncIf", heroReward(ERK_Item, 38005)}},
            {{"Target_P1", 3}, {"EncIf", heroReward(ERK_Item, 38005)}, {"Desc1", "Reach VIP 3 for a chest."}},
            {{"Target_P1", 6}, {"EncIf", heroReward(ERK_Hero, 2)}}});
  auto panel = openLvl();
  frame();
  frame();
  struct Shown {
    const engine::Node* node;
    engine::Rect box;
  };
  std::vector<Shown> controls;
  // The lambda takes itself as an argument because it cannot name itself while it is being
  // defined. A hidden node ends the walk for its whole subtree, and only touchable widgets with a
  // real area are collected.
  auto walk = [&](auto&& self, const engine::Node& n) -> void {
    if (!n.isVisible()) return;
    if (auto* w = dynamic_cast<const engine::ui::Widget*>(&n); w && w->isTouchEnabled()) {
      const engine::Rect box = orv::test::seenBox(n);
      if (box.size.width > 0 && box.size.height > 0) controls.push_back({&n, box});
    }
    for (const auto& k : n.getChildren()) self(self, *k);
  };
  walk(walk, *panel);
  // Guards against an empty success: with few or no controls found, the pair loop below would pass
  // without comparing much.
  ASSERT_GE(controls.size(), 8u);
  auto area = [](const engine::Rect& r) { return r.size.width * r.size.height; };
  // A small control whose middle lies on another is drawn on it on purpose.
  auto badgeOn = [&](const engine::Rect& small, const engine::Rect& big) {
    // Small means at most a tenth of the other's area: a 20 by 20 badge (400) on a 100 by 50
    // button (5000) counts, a 30 by 30 one (900) does not. Its centre must also lie on the big
    // one, so a small control that merely touches an edge is still reported.
    return area(small) <= 0.1f * area(big) && big.contains(orv::test::boxCentre(small));
  };
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j) {
      const Shown &a = controls[i], &b = controls[j];
      // A button lies inside its row by design, so a node is not compared with its own ancestors.
      if (a.node->isAncestorOf(b.node) || b.node->isAncestorOf(a.node)) continue;
      if (badgeOn(a.box, b.box) || badgeOn(b.box, a.box)) continue;
      EXPECT_FALSE(orv::test::standOnEachOther(a.box, b.box))
          << a.node->typeName() << " " << a.node->getName() << " and " << b.node->typeName() << " " << b.node->getName();
    }
}

// The level a row needs and "can be claimed" after it read as two words:
// the one's last letter, outline and all, stops before the other's first.
TEST_F(VipPanels, TheLevelAndTheClaimWordStandApartLetterFromLetterInBothLanguages) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  player(3, 300, 0);
  orv::test::inEachLanguage([&] {
    // Served and opened again for each language, so the labels are made with that language's
    // words.
    lvlTable({{{"Target_P1", 1}, {"EncIf", heroReward(ERK_Hero, 1)}},
              {{"Target_P1", 3}, {"EncIf", heroReward(ERK_Item, 38005)}},
              {{"Target_P1", 12}, {"EncIf", heroReward(ERK_Hero, 2)}}});
    auto panel = openLvl();
    frame();
    // Records what one frame really draws. The letters' ink is compared and not the label boxes,
    // because an outline may reach past its label's box.
    const auto inks = orv::test::drawnInks([&] { frame(); });
    ASSERT_EQ(panel->rowCount(), 3u);
    for (size_t i = 0; i < panel->rowCount(); ++i) {
      const ContentVipLvlItem* row = panel->lvlRow(i);
      SCOPED_TRACE(row->levelLab()->getString());
      const auto level = orv::test::inksUnder(inks, *row->levelLab());
      const auto claim = orv::test::inksUnder(inks, *row->claimLab());
      // Each label must have drawn exactly once: none would make the index below invalid, and more
      // would leave it open which one to compare.
      ASSERT_EQ(level.size(), 1u);
      ASSERT_EQ(claim.size(), 1u);
      EXPECT_GE(claim[0].ink.minX(), level[0].ink.maxX());
    }
    // Takes the panel off before the next language, so that its letters are not among those drawn
    // there.
    panel->removeFromParent();
  });
}

// A hero among a row's rewards is drawn trimmed of its border, as the goods
// beside it are: drawn whole, its border stood on the reward before it.
TEST_F(VipPanels, AHeroAmongTheRewardsStandsClearOfTheRewardBeforeIt) {
  player(3, 300, 0);
  // The coins come first, so the row shows no portrait and the hero is drawn as the second of two
  // reward icons, which is the arrangement under test.
  lvlTable({{{"Target_P1", 2},
             {"EncIf", {{"EncInfo", Json::array({{{"ID", ERK_Coin}, {"Param1", 20000}, {"Param2", 0}},
                                                 {{"ID", ERK_Hero}, {"Param1", 1}, {"Param2", 1}}})}}}}});
  auto panel = openLvl();
  frame();
  ASSERT_EQ(panel->rowCount(), 1u);
  const auto& icons = panel->lvlRow(0)->encIcons();
  ASSERT_EQ(icons.size(), 2u);
  ASSERT_NE(icons[0]->drawn(), nullptr);
  ASSERT_NE(icons[1]->heroIcon(), nullptr);
  const engine::Rect coin = orv::test::seenBox(*icons[0]->drawn()), hero = orv::test::seenBox(*icons[1]->heroIcon());
  // A picture that drew nothing could not overlap anything, so both widths are checked before the
  // overlap.
  ASSERT_GT(coin.size.width, 0);
  ASSERT_GT(hero.size.width, 0);
  EXPECT_FALSE(orv::test::standOnEachOther(coin, hero))
      << "coins " << coin.minX() << ".." << coin.maxX() << ", hero " << hero.minX() << ".." << hero.maxX();
}

TEST_F(VipPanels, AClaimIsStampedOnlyByItsReply) {
  player(3, 300, 0);
  lvlTable({{{"Target_P1", 1}}, {{"Target_P1", 3}}, {{"Target_P1", 5}}});
  auto panel = openLvl();
  ASSERT_EQ(states(*panel), (std::vector<int>{3, 3, 4}));
  // The reply claims server index 22, which is the second row. Only that row may turn to 1; the
  // first one is just as claimable and has to stay at 3.
  net.peer.answer(
      "msgid_P_RCV_ACTIVITY_ENC_REQ", "msgid_P_RCV_ACTIVITY_ENC_ACK",
      Json{{"ErrCode", 0},
           {"ActLst", Json::array({{{"ActType", luaDefine::ACT_VipLvl},
                                    {"IdxLst", Json::array({{{"Idx", kFirstServerIdx + 1}, {"Num", 1}}})}}})}}
          .dump());
  const int before = ActivityM->markerUpdates();
  ContentVipLvlItem* second = panel->lvlRow(1);
  tapRow(second);
  // The tap alone changes nothing: until the reply the row still reads 3 and shows no stamp, so a
  // claim the server refuses would need no undoing here.
  EXPECT_EQ(second->getItemType(), 3);
  EXPECT_FALSE(second->imgReceived()->isVisibleFlagSet());
  ASSERT_TRUE(until([&] { return ActivityM->markerUpdates() > before; }));
  EXPECT_EQ(net.sent("msgid_P_RCV_ACTIVITY_ENC_REQ"),
            (std::vector<Json>{{{"ActID", kLvlId}, {"Idx", kFirstServerIdx + 1}}}));
  EXPECT_EQ(states(*panel), (std::vector<int>{3, 1, 4}));
  EXPECT_TRUE(second->imgReceived()->isVisibleFlagSet());
  EXPECT_FALSE(second->btnReceived()->isVisibleFlagSet());
  // The row now reads 1, so a second tap must not send another claim; the rounds after it give a
  // wrong one time to arrive.
  tapRow(second);
  net.pumpRounds();
  EXPECT_EQ(claimsSent(), 1u);
}

// ---- pictures ----

class VipPanelShot : public VipPanels {
 protected:
  VipPanelShot() : VipPanels(engine::HeadlessOptions{true, 1136, 640}) {
    // Runs after the fixture's constructor and before a test opens its panel, so the pictures show
    // real letters.
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
};

TEST_F(VipPanelShot, TheGiftBagHead) {
  player(2, 230, 100);
  vipM->setVipBagLst(Json::array({1}));
  bagTable();
  auto panel = openBag();
  frame();
  frame();
  ShotKeeper shots{*director, "activity-vip-shots"};
  // The content's origin in world coordinates together with its size gives the rectangle to cut
  // out; this fits as long as no parent is scaled.
  const engine::Vec2 at = panel->contentUi()->convertToWorldSpace({0, 0});
  const engine::Size size = panel->contentUi()->getContentSize();
  EXPECT_GT(shots.keep("activity_vip_bag.png", engine::Rect(at.x, at.y, size.width, size.height)), 20u);
}

TEST_F(VipPanelShot, TheVipLevelRows) {
  player(3, 300, 0);
  // The three rows cover a hero with a description, goods without one, and a hero whose level is
  // out of reach for VIP 3, so the picture shows rows of both heights and both the ready and the
  // locked look.
  lvlTable({{{"Target_P1", 1}, {"EncIf", heroReward(ERK_Hero, 1)}, {"Desc1", "Reach VIP 1 to recruit a hero."}},
            {{"Target_P1", 3}, {"EncIf", heroReward(ERK_Item, 38005)}},
            {{"Target_P1", 6}, {"EncIf", heroReward(ERK_Hero, 2)}}});
  auto panel = openLvl();
  frame();
  frame();
  ShotKeeper shots{*director, "activity-vip-shots"};
  const engine::Vec2 at = panel->listView()->convertToWorldSpace({0, 0});
  const engine::Size size = panel->listView()->getContentSize();
  EXPECT_GT(shots.keep("activity_vip_level.png", engine::Rect(at.x, at.y, size.width, size.height)), 20u);
}

}  // namespace
}  // namespace orv::app::activity_vip_panels_test
