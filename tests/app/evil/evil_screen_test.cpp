// The invasion screen against a loopback game server on the virtual clock:
// the list's order and rows, the markers and the counter, the help-battle
// gate of a row, invasions running out while the list is shown, the results
// of invasion battles and the help-battle purchase with its reply.
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/common/LangM.h"
#include "app/common/events/EvilEvents.h"
#include "app/evil/EvilScreenHost.h"
#include "app/host/DevOpen.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "engine/ui/WidgetHelper.h"
#include "support/WorldBox.h"
#include "app/uitab/evil/EvilHelpBattleBuyDialogBox.h"
#include "app/uitab/vip/costNotEnough.h"
#include "support/ChildrenOf.h"
#include "support/InEachLanguage.h"
#include "engine/backend/sdl/TtfTextService.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "support/WorldBox.h"

namespace orv::app::evil_screen_test {
namespace {

using Json = nlohmann::json;
using evil_screen_host::EvilScreenHost;

// The row's time text as the build's language writes it.
std::string evilTime(const std::string& clock) { return getLangTxt("时间") + ": " + clock; }

// Fixture for the tests below: each loads invasions into the model with holdList, opens the screen
// on them and reads the rows back. invasion takes the discoverer's id, the seconds since discovery
// and the kind, then optional stages. The tests rely on a lifetime of 3600 seconds, so an age of
// 100 leaves 3500, shown as 00: 58: 20.
class EvilScreen : public EvilScreenHost {
 protected:
  template <class T>
  size_t countOnLayer() const {
    // The screen is tested first, so before an open or after a close a null layer is handed on
    // instead of the missing screen being dereferenced.
    return orv::test::countChildrenOf<T>(screen ? screen->getLayer().get() : nullptr);
  }
  template <class T>
  T* onLayer() const {
    return orv::test::firstChildOf<T>(screen ? screen->getLayer().get() : nullptr);
  }
  // Posts the result straight to the notification centre, wrapped under "data" as the listeners
  // expect it, so no battle has to be fought. The body names no selection: which invasion the
  // result belongs to comes from EvilM's current selection, set beforehand.
  void battleResult(const Json& body) { ObjNotificationM->postEvent(EVIL_BATTLE_SUCCESS, EventData{{"data", body}}); }
};

TEST_F(EvilScreen, TheOwnInvasionComesFirstThenEachKindByDiscoveryWithItsLookButtonAndMarker) {
  // The first argument is the help battles used today, the second those bought. The limit is 5
  // plus the bought ones, hence "2/5" below.
  helpBattles(2, 0);  // 2 of 5 used
  holdList(
      {invasion(77, 100, 1), invasion(kMe, 50, 2),  // the own one, whatever kind the server says
       invasion(78, 300, 1, {stage(30011, kMe, 1, "Aster", 2), stage(30012), stage(30013)}), invasion(79, 400, 2),
       invasion(80, 200, 2, {stage(30011, 5, 1, "Wren", 3), stage(30012, 6, 1, "Fen", 1), stage(30013, 7, 1, "Oak")})});
  auto& ui = open();
  // Within a kind the oldest discovery comes first: 78 at 300 seconds stands before 77 at 100, and
  // 79 at 400 before 80 at 200. Age does not cross kinds, so 79 stays below 77 although it is
  // older.
  EXPECT_EQ(rowOrder(), (std::vector<int64_t>{kMe, 78, 77, 79, 80}));
  EXPECT_EQ(ui.counterText(), "2/5");
  struct Case {
    int64_t tri;
    int64_t kind;
    const char* background;
    const char* button;
    bool marker;
  };
  for (const Case& c : std::vector<Case>{
           {kMe, 0, "bg_color_4.png", "战斗", true},  // own with a free stage: can fight
           {78, 1, "bg_48.png", "查看", false},       // holds a stage there
           {77, 1, "bg_48.png", "助战", true},        // free stage, help left
           {79, 2, "bg_color_3.png", "助战", true},
           {80, 2, "bg_color_3.png", "助战", false},  // every stage taken
       }) {
    SCOPED_TRACE(c.tri);
    const evilUi::EvilItem* row = rowOf(c.tri);
    ASSERT_TRUE(row);
    // The player's own row must read 0 although its record was sent with kind 2: the discoverer's
    // id decides here, not the sent kind.
    EXPECT_EQ(row->hbType(), c.kind);
    EXPECT_EQ(row->backgroundPicture(), std::string("res/common/texture/background/") + c.background);
    EXPECT_EQ(row->buttonText(), getLangTxt(c.button));
    EXPECT_EQ(row->markerShown(), c.marker);
  }
  // Sealed stages show their takers with their stars; the discoverer's ribbon
  // only where the discoverer took one.
  EXPECT_EQ(rowOf(80)->slotNames(), (std::vector<std::string>{"Wren", "Fen", "Oak"}));
  // Oak's stage was built without a star count, so its slot is sealed with 0 stars.
  EXPECT_EQ(rowOf(80)->slotStars(), (std::vector<int>{3, 1, 0}));
  EXPECT_EQ(rowOf(80)->discovererSlot(), std::nullopt);
  EXPECT_EQ(rowOf(78)->slotNames(), (std::vector<std::string>{"Aster", "", ""}));
  EXPECT_EQ(rowOf(77)->timeText(), evilTime("00: 58: 20"));
  // Two cases in one record: Fen took the first stage but has SealF 0, while the discoverer, 81,
  // sealed the second. Slots count from 0, so the ribbon belongs in slot 1.
  const Json withDiscoverer = invasion(81, 10, 1, {stage(30011, 6, 0, "Fen"), stage(30012, 81, 1, "Moss")});
  // The push goes directly to the model with the screen open, and no rebuildList follows. The new
  // row has to appear through the screen's own reaction to the change.
  EvilM->onEvilInstanceNtf({{"EvilInIf", withDiscoverer}});
  ASSERT_TRUE(rowOf(81));
  EXPECT_EQ(rowOf(81)->slotNames(), (std::vector<std::string>{"", "Moss", ""}));  // taken but not sealed: empty
  EXPECT_EQ(rowOf(81)->discovererSlot(), std::optional<int>(1));
  {
    // The discoverer's ribbon stands centred under its caption.
    const engine::Node* ribbon = nullptr;
    const engine::Node* caption = nullptr;
    // A std::function captured by reference, because the walk calls itself for the children. The
    // picture is recognised by its texture name and the caption by its translated text.
    std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
      for (const auto& child : n.getChildren()) {
        if (auto* pic = dynamic_cast<const engine::ui::ImageView*>(child.get());
            pic && pic->getTexture().name.find("disc.png") != std::string::npos)
          ribbon = pic;
        if (auto* text = dynamic_cast<const engine::ui::Text*>(child.get()); text && text->getString() == getLangTxt("发现者"))
          caption = text;
        walk(*child);
      }
    };
    walk(*rowOf(81));
    ASSERT_TRUE(ribbon && caption);
    const engine::Vec2 at = orv::test::boxCentre(orv::test::worldBox(*ribbon));
    EXPECT_NEAR(at.x, orv::test::boxCentre(orv::test::worldBox(*caption)).x, 0.5f);
    EXPECT_NEAR(at.y, orv::test::boxCentre(orv::test::worldBox(*caption)).y, 0.5f);
  }
  // At 10 seconds old, 81 is the youngest of kind 1, so it goes after 77 but still before the
  // older rows of kind 2.
  EXPECT_EQ(rowOrder(), (std::vector<int64_t>{kMe, 78, 77, 81, 79, 80}));

  // With no help battle left only the own invasion keeps its marker.
  helpBattles(5, 0);
  // The rows are built anew before the markers are read, so these checks do not depend on the
  // count alone redrawing them. Rows are looked up again afterwards, since a rebuild may replace
  // them.
  ui.rebuildList();
  EXPECT_TRUE(rowOf(kMe)->markerShown());
  EXPECT_FALSE(rowOf(77)->markerShown());
}

TEST_F(EvilScreen, TheFindersWordStandsAboveHisThreeStarsInEachLanguage) {
  // Set before the screen opens, so that the caption is laid out with real font measures and its
  // box has the width of the translated word.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    holdList({invasion(81, 10, 1, {stage(30011, 81, 1, "Moss", 3), stage(30012), stage(30013)})});
    open();
    const evilUi::EvilItem* row = rowOf(81);
    ASSERT_TRUE(row);
    ASSERT_EQ(row->discovererSlot(), std::optional<int>(0));
    const engine::Node* caption = nullptr;
    std::vector<const engine::Node*> stars;
    std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
      for (const auto& child : n.getChildren()) {
        // A hidden node is skipped with its whole subtree. Only what the player can see is
        // collected, which is what makes the count of exactly three stars below meaningful.
        if (!child->isVisible()) continue;
        if (auto* pic = dynamic_cast<const engine::ui::ImageView*>(child.get());
            pic && pic->getTexture().name.find("star_bg.png") != std::string::npos)
          stars.push_back(pic);
        if (auto* text = dynamic_cast<const engine::ui::Text*>(child.get()); text && text->getString() == getLangTxt("发现者"))
          caption = text;
        walk(*child);
      }
    };
    walk(*row);
    ASSERT_TRUE(caption);
    ASSERT_EQ(stars.size(), 3u);
    const engine::Rect word = orv::test::worldBox(*caption);
    for (const engine::Node* star : stars)
      EXPECT_FALSE(orv::test::standOnEachOther(word, orv::test::worldBox(*star))) << "a star on the finder's word";
    // The screen is closed and the fixture's pointer released before the next language, so the
    // next pass opens a fresh screen with its texts in that language instead of finding this one.
    ScenesM->destroyCCSUI(screen->getRealName());
    screen.reset();
    settle(0.1);
  });
}

TEST_F(EvilScreen, WithNoHelpLeftOnlyTheOwnAndAHeldInvasionOpenTheirPanel) {
  helpBattles(5, 0);
  // The player's stage in 77 has SealF 0: having taken a stage is enough to count as holding it,
  // so the row offers "查看" and opens even with all five help battles used.
  holdList({invasion(kMe, 50, 0), invasion(77, 100, 1, {stage(30011, kMe, 0, "Aster"), stage(30012)}),
            invasion(78, 100, 2), invasion(79, 100, 7)});  // kind 7 reads as the own kind
  auto& ui = open();
  struct Case {
    int64_t tri;
    const char* button;
    bool opens;
  };
  // The refused row goes first. Nothing closes the panel between cases, and the refusal expects
  // panelTriPID to be empty, which would no longer hold after another row had opened its panel.
  for (const Case& c :
       std::vector<Case>{{78, "助战", false}, {77, "查看", true}, {kMe, "战斗", true}, {79, "战斗", true}}) {
    SCOPED_TRACE(c.tri);
    // Cleared for each case, so that a selection left by the previous row can't pass for the
    // result of this press.
    EvilM->setCurSelTriP(std::nullopt);
    evilUi::EvilItem* row = rowOf(c.tri);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->buttonText(), getLangTxt(c.button));
    row->pressConfirm();
    EXPECT_EQ(EvilM->getCurSelTriPID(), c.opens ? std::optional<int64_t>(c.tri) : std::nullopt);
    if (c.opens) {
      EXPECT_EQ(ui.panelTriPID(), std::optional<int64_t>(c.tri));  // the stage panel of that invasion
      EXPECT_TRUE(ui.panel() && ui.panel()->getParent());
    } else {
      EXPECT_EQ(toast(), getLangTxt("今日助战次数已达上限"));
      EXPECT_EQ(ui.panelTriPID(), std::nullopt);
    }
  }
  EXPECT_EQ(rowOf(79)->hbType(), 0);
  EXPECT_EQ(rowOf(79)->kindPicture(), "res/uitab/uiEvil/textures/HBType0.png");
  EXPECT_TRUE(ui.rows().size() == 4);
}

TEST_F(EvilScreen, AnInvasionRunningOutLeavesTheListAndTheLastOneClosesTheScreen) {
  // Ages of 3598 and 3590 leave 2 and 10 seconds, so the two invasions run out one after the other
  // within a short run of the virtual clock.
  holdList({invasion(77, 3598, 1), invasion(78, 3590, 1)});
  auto& ui = open();
  ASSERT_EQ(rowOrder(), (std::vector<int64_t>{77, 78}));
  evilUi::EvilItem* first = rowOf(77);
  // Shares ownership of the first row, so it can still be examined after the list has dropped it;
  // the raw pointer above gives no such guarantee.
  std::shared_ptr<evilUi::EvilItem> keepFirst = ui.rows()[0];
  EXPECT_EQ(first->timeText(), evilTime("00: 00: 02"));
  // At exactly no time left: the row drops its listeners, the list loses it.
  ASSERT_TRUE(settleUntil([&] { return rowOrder() == std::vector<int64_t>{78}; }, 3));
  EXPECT_FALSE(keepFirst->listening());
  // The text stays at the last second drawn: the row is removed when its time reaches zero and
  // never shows 00: 00: 00.
  EXPECT_EQ(keepFirst->timeText(), evilTime("00: 00: 01"));
  EXPECT_TRUE(screenOpen());
  // Two of its ten seconds have passed by now, which leaves 8.
  EXPECT_EQ(rowOf(78)->timeText(), evilTime("00: 00: 08"));
  // The last one: the icon goes off and the screen closes.
  ASSERT_TRUE(settleUntil([&] { return !screenOpen(); }, 10));
  EXPECT_EQ(EvilM->evilsNum(), 0);
}

// One screen goes through all the cases in order, and each starts from the count and rows the
// previous one left. Reordering them changes the expected values.
TEST_F(EvilScreen, BattleResultsSetTheCountAndRedrawOrRemoveTheSelectedInvasion) {
  holdList({invasion(kMe, 50, 0), invasion(77, 100, 1)});
  auto& ui = open();
  const Json sealedByMe = invasion(77, 100, 1, {stage(30011, kMe, 1, "Aster", 3), stage(30012), stage(30013)});
  const Json allSealed = invasion(77, 100, 1, {stage(30011, kMe, 1), stage(30012, 5, 1), stage(30013, 6, 1)});
  // The used count and the rows are the state after the result; removes and refreshes are the
  // events posted during that case alone.
  struct Case {
    const char* name;
    std::optional<int64_t> selection;
    Json body;
    int64_t used;
    std::vector<int64_t> rows;
    size_t removes, refreshes;
  };
  const int64_t t = serverNow();
  // A new count is taken only together with its time: "won" sets 4, the next body carries HBNum 1
  // without LstHBT and is ignored, and the later ones carry no count, so 4 stands. One sealed
  // stage of three refreshes the row, three of three remove the invasion, and so does ExRet 1 for
  // one still held.
  for (const Case& c : std::vector<Case>{
           // The time is over for an invasion no longer held: only the count changes.
           {"over, not held", 55, {{"BRet", 1}, {"ExRet", 1}, {"HBNum", 3}, {"LstHBT", t}}, 3, {kMe, 77}, 0, 0},
           {"won",
            77,
            {{"BRet", 1}, {"ExRet", 0}, {"HBNum", 4}, {"LstHBT", t}, {"EvilInIf", sealedByMe}},
            4,
            {kMe, 77},
            0,
            1},
           {"count without its time",
            77,
            {{"BRet", 0}, {"ExRet", 0}, {"HBNum", 1}, {"EvilInIf", sealedByMe}},
            4,
            {kMe, 77},
            0,
            1},
           {"all sealed", 77, {{"BRet", 1}, {"ExRet", 0}, {"EvilInIf", allSealed}}, 4, {kMe}, 1, 0},
           {"over, held", kMe, {{"BRet", 0}, {"ExRet", 1}}, 4, {}, 1, 0},
       }) {
    SCOPED_TRACE(c.name);
    EvilM->setCurSelTriP(c.selection);
    // Emptied so that the event counts below cover this result only.
    posted.clear();
    const int builds = ui.buildCount();
    battleResult(c.body);
    EXPECT_EQ(EvilM->getHBNum(), c.used);
    EXPECT_EQ(count(EVIL_REMOVE), c.removes);
    EXPECT_EQ(count(EVIL_REFRESH), c.refreshes);
    // With neither event posted the list must not be rebuilt; a changed count alone moves just the
    // counter.
    if (c.removes + c.refreshes == 0) {
      EXPECT_EQ(ui.buildCount(), builds);
    }
    // The last case removes the only invasion left, which closes the screen, so its rows and
    // counter can't be read any more.
    if (!screenOpen()) break;
    EXPECT_EQ(rowOrder(), c.rows);
    EXPECT_EQ(ui.counterText(), std::to_string(c.used) + "/5");
  }
  // The won stage turned the row to "查看".
  EXPECT_FALSE(screenOpen());  // the last invasion went with the time over
}

TEST_F(EvilScreen, TheTenthPurchaseCostsOneHundredAndItsReplyMovesTheCounter) {
  Player->setVipLvl(15);  // ten purchases a day
  Player->setGold(100);
  // One battle used and nine bought: the limit is 5 + 9 = 14, and the next purchase is the tenth.
  helpBattles(1, 9);
  holdList({invasion(77, 100, 1)});
  auto& ui = open();
  EXPECT_EQ(ui.counterText(), "1/14");
  struct Case {
    const char* name;
    int64_t gold;
    bool sends;
    bool shortOfDiamonds;
  };
  // The two sides of the price of 100: 99 diamonds open the shortage box and send nothing, while
  // exactly 100 are enough and send the request.
  for (const Case& c : std::vector<Case>{{"99 diamonds", 99, false, true}, {"100 diamonds", 100, true, false}}) {
    SCOPED_TRACE(c.name);
    Player->setGold(c.gold);
    ui.openBuyBox();
    auto* box = onLayer<evilUi::EvilHelpBattleBuyDialogBox>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->offer().price, 100);
    EXPECT_EQ(box->offer().bought, 9);
    EXPECT_NE(box->shownText().find("100"), std::string::npos) << box->shownText();
    // Both counts are taken before the press and compared as differences, because the requests and
    // boxes of the earlier case may still be counted.
    const size_t before = requests("msgid_P_BUY_HB_NUM_REQ");
    const size_t lacks = countOnLayer<costNotEnough>();
    settle(1.0);
    pressMiddle(*box->sBtn());
    EXPECT_EQ(requests("msgid_P_BUY_HB_NUM_REQ"), before + (c.sends ? 1 : 0));
    EXPECT_EQ(countOnLayer<costNotEnough>(), lacks + (c.shortOfDiamonds ? 1 : 0));
  }
  // The request carries neither price nor count. The gold and the number bought therefore change
  // through the server's reply, pushed next.
  const Json sent = bodies("msgid_P_BUY_HB_NUM_REQ").back();
  EXPECT_EQ(sent, (Json{{"Ext", 0}}));
  peer.push("msgid_P_BUY_HB_NUM_ACK",
            Json{{"ErrCode", 0}, {"CurGold", 0}, {"BuyHBNum", 10}, {"LstBuyHBNumT", serverNow()}}.dump());
  // Ten bought raise the limit to 5 + 10 = 15, while the one battle used stays as it was.
  ASSERT_TRUE(settleUntil([&] { return ui.counterText() == "1/15"; }));
  EXPECT_EQ(Player->getGold(), 0);
  EXPECT_EQ(count(EVIL_MAXHB_NUM_CHANGE), 1u);
  // At the VIP limit the notice opens and nothing is sent.
  Player->setGold(1000);
  // All ten purchases are used up now. With 1000 diamonds in hand a shortage can't be the reason
  // for the refusal, so the VIP limit alone is tested.
  ui.openBuyBox();
  auto* box = onLayer<evilUi::EvilHelpBattleBuyDialogBox>();
  ASSERT_TRUE(box);
  const size_t before = requests("msgid_P_BUY_HB_NUM_REQ");
  settle(1.0);
  pressMiddle(*box->sBtn());
  EXPECT_EQ(requests("msgid_P_BUY_HB_NUM_REQ"), before);
  EXPECT_TRUE(onLayer<costVipDB>());
}

TEST_F(EvilScreen, ThePlusThatBuysHelpStandsOnTheSpotItsTouchTakes) {
  holdList({invasion(77, 100, 1)});
  auto& ui = open();
  auto* area = engine::ui::seekWidgetByName(ui.uiWidget(), "uiEvil_buy");
  ASSERT_NE(area, nullptr);
  // Without a child the loop below would check nothing and still pass.
  ASSERT_FALSE(area->getChildren().empty());
  const engine::Rect touch = orv::test::worldBox(*area);
  // Each part drawn for the plus must lie wholly inside the touch area, so that a tap on any
  // visible piece of it is taken.
  for (const auto& part : area->getChildren()) EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(*part), touch));
}

TEST_F(EvilScreen, TheRouterAndTheDeveloperEntryOpenItAndClosingLeavesNoListener) {
  holdList({invasion(77, 100, 1)});
  std::string error;
  auto request = parseDevOpen("evil", error);
  ASSERT_TRUE(request) << error;
  ASSERT_TRUE(runDevOpen(*request));
  settle(0.1);
  ASSERT_TRUE(screenOpen());
  // Looked up by screen name because the developer entry opened the screen, not the fixture's
  // open(). Exactly one instance may exist.
  auto names = ScenesM->realNamesOf(evilUi::uiEvilController::kName);
  ASSERT_EQ(names.size(), 1u);
  // The controller and its first row are held by shared pointers, so both can still be questioned
  // after the screen has closed.
  auto ui = evilUi::evilScreenOf(ScenesM->screenOf(names[0]).get());
  ASSERT_TRUE(ui);
  std::shared_ptr<evilUi::EvilItem> row = ui->rows().at(0);
  ui->doExit();
  settle(0.1);
  EXPECT_FALSE(screenOpen());
  EXPECT_FALSE(row->listening());
  // Events after the close reach nothing of the screen.
  EvilM->countLastStayTimes();
  ObjNotificationM->postEvent(EVIL_REFRESH, EventData::object());
  // The model still holds invasion 77, so a listener that survived the close could fill the list
  // again on the refresh. An empty list shows that none did.
  EXPECT_EQ(ui->rows().size(), 0u);
}

}  // namespace
}  // namespace orv::app::evil_screen_test
