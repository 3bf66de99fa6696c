// The soul-stone break-down over a screen of its own against a loopback game
// server: choosing by taps, by the count dialog and by the chosen list; the
// bag lowered under a choice; the request and both kinds of reply; leaving
// with flights in the air.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/bag/BagFixture.h"
#include "app/common/LangM.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/TalentEvents.h"
#include "app/config/BuildConfig.h"
#include "app/devworld/ShotFixture.h"
#include "app/devworld/ShotKeeper.h"
#include "app/models/privateShop/PriShopReplies.h"
#include "app/network/MsgID.h"
#include "app/uitab/bag/bagListView/listViewBaseDelegate.h"
#include "app/uitab/bag/goodsInfo/bagGoodsSell.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/privateShop/breakDown/BreakDialog.h"
#include "app/uitab/privateShop/breakDown/DonateGoodsPanel.h"
#include "app/uitab/privateShop/breakDown/breakVal.h"
#include "app/uitab/privateShop/breakDown/goodsIcon.h"
#include "app/uitab/privateShop/breakDown/iconStateController.h"
#include "app/uitab/privateShop/breakDown/uiBreak.h"
#include "app/uitab/privateShop/breakDown/useTag.h"

namespace orv::app::models_test {
namespace shop_break_test {

using Json = nlohmann::json;
using priShop::uiBreak;
using Chosen = std::vector<std::pair<int64_t, int64_t>>;

// Stands in for the screen that opens the view. Its hooks are empty, so the changes the tests see
// come from the view.
class BreakOwnerScreen : public UIController {
 public:
  const char* className() const override { return "BreakOwnerScreen"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

// Both fixtures write this file before they add the screen that loads it.
constexpr const char* kBreakOwnerLayout = "res/uitab/test/breakOwner.json";

// A count line as the build's language writes it.
std::string breakLang(const char* cn, const char* en) { return config().isEnglish() ? en : cn; }

// Collects the nodes of type T depth first, n itself included. The pointers belong to the tree and
// are good only while it stands.
template <class T>
void breakCollect(engine::Node& n, std::vector<T*>& out) {
  if (auto* t = dynamic_cast<T*>(&n)) out.push_back(t);
  for (const auto& c : n.getChildren()) breakCollect(*c, out);
}

// Drives the view by taps against a peer that answers a request only as a test has told it to. The
// bag must be filled before openView; the other helpers need the view open.
class ShopBreak : public BagFixture {
 public:
  ShopBreak() {
    connect();
    files.write(kBreakOwnerLayout, R"({"version": 1, "root": {"type": "Layout", "name": "root", "anchor": [0, 0],
                                      "size": [1136, 640], "children": []}})");
    owner = ScenesM->addCCSUI(std::make_shared<BreakOwnerScreen>(), kBreakOwnerLayout, "breakOwner");
    EXPECT_TRUE(owner);
    // The reply tests measure against these 100 chips: a refused reply has to leave them as they
    // are.
    Player->setHeroChip(100, false);
    // Only posts of these three names are kept in posted, so count() and lastPayload() can speak
    // of no others.
    record({TALENT_GOODS_ICON_CLICK, BAG_EXIT, TALENT_BAG_DONATE_BAG_UPDATE});
  }
  ~ShopBreak() override {
    // The test lets go of its view before the screen is closed. A test that closed the screen
    // itself has reset owner, which skips the second closing.
    view.reset();
    if (owner) ScenesM->destroyCCSUI(owner->getRealName());
  }

  uiBreak& openView() {
    view = uiBreak::create(owner);
    EXPECT_TRUE(view);
    runFor(0.3);  // the pop-up
    return *view;
  }
  priShop::goodsIcon& stone(int64_t id) {
    auto* icon = view->iconOf(id);
    EXPECT_TRUE(icon) << id;
    return *icon;
  }
  // A real tap on the grid icon, and the frame after it.
  void tapStone(int64_t id) {
    tapNode(stone(id));
    frame();
    frame();
  }
  // The minus tag opens the count dialog; the dialog is set to n and confirmed.
  void countTo(int64_t id, int64_t n, double settle = 0.6) {
    // The minus tag is usable only while some of the stone is chosen, so a tap on the stone has to
    // come before the first call.
    tapNode(stone(id).tag());
    auto* d = dynamic_cast<bagGoodsSell*>(view->countDialog());
    ASSERT_TRUE(d) << "no count dialog for " << id;
    EXPECT_EQ(d->type(), 5);
    EXPECT_EQ(d->sellNum(), stone(id).getUseNum());  // it starts at the chosen count
    // The minimum is 0, so n presses of plus give exactly n, and an n of 0 takes the stone out of
    // the choice.
    d->minPressed();
    for (int64_t i = 0; i < n; ++i) d->plusPressed();
    d->confirm();
    // The default lets the flights of the count set off. A settle of 0 stops the clock right after
    // the confirmation, with part of the series still waiting.
    runFor(settle);
  }
  // A real tap on the chosen list's entry (its removal waits for the next frame).
  void tapEntry(int64_t id) {
    auto* entry = view->chosenPanel()->iconOf(id);
    ASSERT_TRUE(entry) << id;
    tapNode(*entry);
    frame();
    frame();
  }
  int64_t value() const { return view->valuePanel()->getDonateVal(); }
  // Pairs of id and count in the list's own order, which is the order in which the stones were
  // chosen.
  Chosen chosen() const {
    Chosen out;
    for (const auto& e : view->chosenPanel()->entries()) out.emplace_back(e.id, e.num);
    return out;
  }
  // Does not check that a confirmation opened: with nothing chosen there is none, and the caller
  // has to ask dialog() first.
  void pressBreak() {
    tapNode(*view->valuePanel()->button());
    frame();
    runFor(0.3);  // the confirmation's pop-up
  }
  priShop::BreakDialog* dialog() const { return view->valuePanel()->dialog(); }
  // Looks for the panels under the owner's layer, so it can be used only while that screen stands.
  std::vector<std::string> toastTexts() {
    std::vector<InfoPanel*> panels;
    breakCollect(*owner->getLayer(), panels);
    std::vector<std::string> out;
    for (auto* p : panels) out.push_back(p->label().getString());
    return out;
  }

  // Counts from the start of the test; nothing here clears the list between steps.
  int count(std::string_view name) const {
    int n = 0;
    for (const auto& p : posted) n += p.name == name;
    return n;
  }
  // The last post's payload without the bus's own "name".
  Json lastPayload(std::string_view name) const {
    // Searches from the newest post backwards. A name that was never posted gives JSON null, which
    // differs from an empty object.
    for (auto it = posted.rbegin(); it != posted.rend(); ++it)
      if (it->name == name) {
        Json p = it->payload;
        if (p.is_object()) p.erase("name");
        return p;
      }
    return nullptr;
  }

  // Tests that close the screen themselves reset this, so that the destructor does not close it
  // again.
  UIControlPtr owner;
  std::shared_ptr<uiBreak> view;
};

// ---- choosing ----

struct BreakStep {
  // Tap presses the stone in the grid, Count goes through the minus tag's dialog, and RemoveEntry
  // taps the stone in the chosen list.
  enum Kind { Tap, Count, RemoveEntry } kind;
  int64_t n = 0;      // the count set (Count)
  int64_t value = 0;  // the value panel after the step
};

// One run on stone 30001 from opening to closing. Each step names the value expected after it;
// label, chosen, flights and minusUsable are checked once at the end.
struct BreakCase {
  const char* name;
  BagFixture::Items bag;
  std::string labelAtOpen;
  std::vector<BreakStep> steps;
  std::string label;  // of stone 30001 at the end
  Chosen chosen;
  int flights;
  bool minusUsable;
};

// A stone is worth 30. A tap that adds one starts one flight, a raised count starts one for each
// stone added but five at most, and lowering or removing starts none.
TEST_F(ShopBreak, TapsCountsAndChosenEntriesMoveTheValueTheListTheLabelAndTheFlights) {
  using S = BreakStep;
  // The flights add up over the steps. Two taps and a count from 2 to 5 make 2 + 3 = 5; a tap and
  // a count from 1 to 9 make 1 + 5 = 6, because the eight stones added are cut to five.
  const std::vector<BreakCase> cases = {
      {"a stone held twice: taps 1 and 2 choose it, tap 3 only pulses",
       {{30001, 2}},
       "2",
       {{S::Tap, 0, 30}, {S::Tap, 0, 60}, {S::Tap, 0, 60}},
       "2/2",
       {{30001, 2}},
       2,
       true},
      {"count 2 to 5 adds 90 and three flights; 5 to 0 takes the stone out",
       {{30001, 8}},
       "8",
       {{S::Tap, 0, 30}, {S::Tap, 0, 60}, {S::Count, 5, 150}, {S::Count, 0, 0}},
       "8",
       {},
       5,
       false},
      {"a count confirmed unchanged changes nothing and flies nothing",
       {{30001, 4}},
       "4",
       {{S::Tap, 0, 30}, {S::Count, 1, 30}},
       "1/4",
       {{30001, 1}},
       1,
       true},
      {"tapping a chosen entry of 4 takes 120 back and the icon to 0",
       {{30001, 6}},
       "6",
       {{S::Tap, 0, 30}, {S::Count, 4, 120}, {S::RemoveEntry, 0, 0}},
       "6",
       {},
       4,
       false},
      {"a held count of 12345 is written in ten-thousands",
       {{30001, 12345}},
       breakLang("1万", "12K"),
       {{S::Tap, 0, 30}, {S::Count, 3, 90}},
       breakLang("3/1万", "3/12K"),
       {{30001, 3}},
       3,
       true},
      {"counted up to the count held, a further tap only pulses",
       {{30001, 3}},
       "3",
       {{S::Tap, 0, 30}, {S::Count, 3, 90}, {S::Tap, 0, 90}},
       "3/3",
       {{30001, 3}},
       3,
       true},
      {"a count of 8 more flies five stones, not eight",
       {{30001, 20}},
       "20",
       {{S::Tap, 0, 30}, {S::Count, 9, 270}},
       "9/20",
       {{30001, 9}},
       6,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The view lists what the bag holds when it opens, so the bag is filled first.
    fill(c.bag);
    openView();
    EXPECT_EQ(stone(30001).label().text(), c.labelAtOpen);
    EXPECT_FALSE(stone(30001).tag().isUsable());
    for (const auto& step : c.steps) {
      switch (step.kind) {
        case S::Tap: tapStone(30001); break;
        case S::Count: countTo(30001, step.n); break;
        case S::RemoveEntry: tapEntry(30001); break;
      }
      EXPECT_EQ(value(), step.value);
      // The controller and the list on the screen keep the choice separately and must agree after
      // each step. Only one kind is in play, so the first entry is the stone's.
      EXPECT_EQ(view->controller()->numOf(30001), chosen().empty() ? 0 : chosen()[0].second);
    }
    // Gives the last flights time to land before the air is checked to be empty.
    runFor(1.0);
    EXPECT_EQ(stone(30001).label().text(), c.label);
    EXPECT_EQ(chosen(), c.chosen);
    EXPECT_EQ(view->controller()->kindNum(), c.chosen.empty() ? 0 : 1);
    EXPECT_EQ(view->flightsStarted(), c.flights);
    EXPECT_EQ(view->flightsInAir(), 0);
    EXPECT_EQ(stone(30001).tag().isUsable(), c.minusUsable);
    EXPECT_EQ(view->valuePanel()->button()->isLit(), !c.chosen.empty());
    EXPECT_EQ(view->valuePanel()->markShown(), c.chosen.empty());
    // Closing takes a moment. The view must be off its parent before the next case opens another
    // on the same screen.
    view->close();
    runFor(0.5);
    EXPECT_FALSE(view->getParent());
  }
}

TEST_F(ShopBreak, ABagLoweredUnderAChoiceLowersItAndTheRequestAsksForNoMoreThanIsHeld) {
  fill({{30001, 5}, {30002, 3}});
  openView();
  tapStone(30001);
  countTo(30001, 4);
  tapStone(30002);
  tapStone(30002);
  // Four of one stone and two of the other make six, at 30 each: 180.
  EXPECT_EQ(value(), 180);

  BagM->setGoodsNumByID(30001, 2);
  // The choice of four drops to the two still held, so 2 + 2 stones are worth 120.
  EXPECT_EQ(value(), 120);
  EXPECT_EQ(stone(30001).label().text(), "2/2");
  EXPECT_EQ(chosen(), (Chosen{{30001, 2}, {30002, 2}}));
  BagM->setGoodsNumByID(30002, 3);  // a count above the choice leaves it
  EXPECT_EQ(value(), 120);
  BagM->setGoodsNumByID(30002, 0);
  // With none of 30002 held it leaves the choice altogether and does not stay at 0. Two stones of
  // 30001 remain, worth 60.
  EXPECT_EQ(value(), 60);
  EXPECT_EQ(chosen(), (Chosen{{30001, 2}}));

  pressBreak();
  ASSERT_TRUE(dialog());
  tapNode(*dialog()->sBtn());
  ASSERT_TRUE(until([&] { return bodies("msgid_P_BREAK_DOWN_HC_REQ").size() == 1; }));
  // The outer Num counts the kinds in the list and the inner one the stones of a kind: one kind,
  // two stones.
  EXPECT_EQ(bodies("msgid_P_BREAK_DOWN_HC_REQ")[0], (Json{{"Num", 1}, {"GoodsLst", {{{"ID", 30001}, {"Num", 2}}}}}));

  // The choice itself, held counts changing without a word.
  priShop::iconStateController c;
  // setNum does not look at the bag, which now holds two of 30001 and none of 30003. heldChoice()
  // cuts 4 down to 2 and leaves out 30003, while overHeld() names both with what is held.
  c.setNum(30001, 4);
  c.setNum(30003, 1);
  EXPECT_EQ(c.heldChoice(), (std::vector<std::pair<int, int64_t>>{{30001, 2}}));
  EXPECT_EQ(c.overHeld(), (Chosen{{30001, 2}, {30003, 0}}));
  c.setNum(30001, 0);
  // Setting 0 removes 30001. 30003 still counts as a chosen kind, but none of it is held, so there
  // is nothing to ask for and no request is built.
  EXPECT_FALSE(c.buildRequest());
  EXPECT_EQ(c.kindNum(), 1);
}

TEST_F(ShopBreak, ACountConfirmedAfterTheBagDroppedChoosesNoMoreThanIsHeld) {
  fill({{30005, 6}});
  openView();
  tapStone(30005);
  tapNode(stone(30005).tag());
  auto* d = dynamic_cast<bagGoodsSell*>(view->countDialog());
  ASSERT_TRUE(d);
  // The dialog starts at the one stone chosen by the tap, so four presses make five, still within
  // the six held.
  for (int i = 0; i < 4; ++i) d->plusPressed();
  EXPECT_EQ(d->sellNum(), 5);
  BagM->setGoodsNumByID(30005, 3);
  EXPECT_EQ(value(), 30);  // the choice of 1 is still held
  // The dialog still says 5 while the bag has only 3. The confirmation checks the bag again and
  // chooses 3, worth 90.
  d->confirm();
  runFor(0.6);
  EXPECT_EQ(value(), 90);
  EXPECT_EQ(view->controller()->numOf(30005), 3);
  EXPECT_EQ(chosen(), (Chosen{{30005, 3}}));
  EXPECT_EQ(stone(30005).label().text(), "3/3");
  EXPECT_EQ(view->flightsStarted(), 3);  // the tap's and two of the count's
}

TEST_F(ShopBreak, OnlyAPressBeginningOnTheMinusTagsVisibleButtonCounts) {
  auto tag = priShop::useTag::create(nullptr);
  tag->setPosition(8, 72);
  // About 8 + 3.87 + 50 = 61.87, the right edge of the part that counts. The cases lie 0.05 to
  // either side of it.
  const float right = 8 + std::sqrt(60.0f) / 2 + 50;
  struct PressCase {
    engine::Vec2 at;
    bool counts;
  };
  // The upper edge is at y 82, which still counts, while 82.05 does not. The last point shows that
  // a press far to the lower left counts as well.
  for (const auto& c : {PressCase{{right - 0.05f, 82}, true}, PressCase{{right + 0.05f, 60}, false},
                        PressCase{{20, 82.05f}, false}, PressCase{{-40, -40}, true}}) {
    SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
    EXPECT_EQ(tag->pressCounts(c.at), c.counts);
  }
}

// ---- the request and its replies ----

TEST_F(ShopBreak, TenKindsGoInOneRequestAndTheReplyEmptiesTheChoiceAndShowsTheStonesLeft) {
  Items bag;
  for (int id = 30001; id <= 30010; ++id) bag.emplace_back(id, 1);
  // An eleventh kind is held but not chosen. It has to be the only one left in the list after the
  // reply.
  bag.emplace_back(30011, 3);
  fill(bag);
  openView();
  soundFiles();
  for (int id = 30001; id <= 30010; ++id) tapStone(id);
  EXPECT_EQ(value(), 300);
  ASSERT_EQ(chosen().size(), 10u);
  EXPECT_EQ(chosen().front().first, 30001);
  EXPECT_EQ(chosen().back().first, 30010);
  EXPECT_EQ(view->chosenPanel()->rows(), 4u);

  pressBreak();
  ASSERT_TRUE(dialog());
  EXPECT_EQ(dialog()->bodyText(),
            getLangTxt("本次分解可获得") + " 300 " + getLangTxt("英灵碎片 ") + "\n" + getLangTxt("是否继续？"));
  EXPECT_TRUE(view->valuePanel()->button()->isBlocked());

  Json left = Json::array();
  // The reply gives the count left for each stone, here 0, which is what takes the ten kinds out
  // of the bag.
  for (int id = 30001; id <= 30010; ++id) left.push_back({{"ID", id}, {"Num", 0}});
  // The answer has to be in place before OK is tapped, since the tap sends the request.
  peer.answer("msgid_P_BREAK_DOWN_HC_REQ", "msgid_P_BREAK_DOWN_HC_ACK",
              Json{{"ErrCode", 0}, {"CurHeroChip", 400}, {"LeftIf", left}}.dump());
  tapNode(*dialog()->sBtn());
  // The reply comes over a socket, so the test waits for its effect. CurHeroChip is the new total
  // and not the gain: 100 held and 300 won make 400.
  ASSERT_TRUE(until([&] { return Player->getHeroChip() == 400; }));
  runFor(0.5);
  const Json sent = bodies("msgid_P_BREAK_DOWN_HC_REQ").at(0);
  EXPECT_EQ(sent["Num"], 10);
  EXPECT_EQ(sent["GoodsLst"].size(), 10u);
  EXPECT_EQ(sent["GoodsLst"][9], (Json{{"ID", 30010}, {"Num", 1}}));

  EXPECT_EQ(value(), 0);
  EXPECT_TRUE(chosen().empty());
  EXPECT_EQ(view->controller()->kindNum(), 0);
  EXPECT_EQ(view->valuePanel()->heldText(), "400");
  // The button was blocked when the confirmation opened. The reply frees it, but it stays unlit
  // because nothing is chosen any more.
  EXPECT_FALSE(view->valuePanel()->button()->isBlocked());
  EXPECT_FALSE(view->valuePanel()->button()->isLit());
  EXPECT_TRUE(view->valuePanel()->markShown());
  EXPECT_EQ(view->bagList()->listedIds(), (std::vector<int64_t>{30011}));
  EXPECT_EQ(count(TALENT_BAG_DONATE_BAG_UPDATE), 1);
  const auto played = soundFiles();
  for (const char* s : {"panel_1_open.mp3", "stone_open.mp3", "talent_dsure.mp3"})
    EXPECT_NE(std::find(played.begin(), played.end(), s), played.end()) << s;
}

TEST_F(ShopBreak, ARefusedReplyShowsNoPromptKeepsTheBagAndStillEndsTheChoice) {
  fill({{30001, 4}});
  openView();
  tapStone(30001);
  tapStone(30001);
  pressBreak();
  peer.answer("msgid_P_BREAK_DOWN_HC_REQ", "msgid_P_BREAK_DOWN_HC_ACK", R"({"ErrCode": 9, "CurHeroChip": 7})");
  tapNode(*dialog()->sBtn());
  // A refusal leaves the chips alone, so the test cannot wait for them to change. It waits for the
  // update event, which is posted for a refused reply too.
  ASSERT_TRUE(until([&] { return count(TALENT_BAG_DONATE_BAG_UPDATE) == 1; }));
  EXPECT_TRUE(prompts.empty());
  // The 7 in the refused reply is not taken over.
  EXPECT_EQ(Player->getHeroChip(), 100);
  EXPECT_EQ(BagM->getNumById(30001), 4);
  EXPECT_EQ(value(), 0);
  EXPECT_TRUE(chosen().empty());
  runFor(0.1);
  // With the choice ended, the label goes back from "2/4" to the plain count held.
  EXPECT_EQ(stone(30001).label().text(), "4");
}

TEST_F(ShopBreak, TheScreensOwnReplyHandlerIsKeptAndTheViewsEndsWithTheScreen) {
  int calls = 0;
  // Registered before the view opens. The view must find this handler and leave it in place, or
  // calls would stay 0.
  NetworkM->registerMsg(
      MsgID::msgid_P_BREAK_DOWN_HC_ACK,
      [&calls](int32_t, uint32_t, int32_t, MsgData& d) {
        ++calls;
        shopReplies::applyBreakDown(d);
      },
      owner.get(), true);
  fill({{30001, 2}});
  openView();
  tapStone(30001);
  pressBreak();
  peer.answer("msgid_P_BREAK_DOWN_HC_REQ", "msgid_P_BREAK_DOWN_HC_ACK", R"({"ErrCode": 0, "CurHeroChip": 130})");
  tapNode(*dialog()->sBtn());
  ASSERT_TRUE(until([&] { return calls == 1; }));
  // The view hears of the reply even though the screen's handler took it, because that handler
  // passes the message to applyBreakDown.
  EXPECT_EQ(value(), 0);

  // Without one, the view's own goes with the screen.
  NetworkM->unregisterMsg(MsgID::msgid_P_BREAK_DOWN_HC_ACK, owner.get());
  view->close();
  openView();
  // With no handler registered by the screen, the reopened view brings its own.
  EXPECT_TRUE(NetworkM->hasHandler(MsgID::msgid_P_BREAK_DOWN_HC_ACK));
  ScenesM->destroyCCSUI(owner->getRealName());
  owner.reset();
  // The view's handler is tied to the screen and goes with it, although the test still holds the
  // view.
  EXPECT_FALSE(NetworkM->hasHandler(MsgID::msgid_P_BREAK_DOWN_HC_ACK));
}

TEST_F(ShopBreak, NothingChosenSendsNothingAndCancelMakesTheButtonUsableAgain) {
  fill({{30001, 4}});
  openView();
  pressBreak();
  // With nothing chosen, the press gives a toast in place of the confirmation.
  EXPECT_FALSE(dialog());
  EXPECT_EQ(toastTexts(), std::vector<std::string>{getLangTxt("尚未添加可分解的灵魂石")});

  tapStone(30001);
  pressBreak();
  ASSERT_TRUE(dialog());
  EXPECT_TRUE(view->valuePanel()->button()->isBlocked());
  tapNode(*dialog()->cBtn());
  runFor(0.5);
  EXPECT_FALSE(view->valuePanel()->button()->isBlocked());
  EXPECT_EQ(value(), 30);
  // Gives a request that was wrongly sent the chance to arrive before its absence is checked.
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_TRUE(bodies("msgid_P_BREAK_DOWN_HC_REQ").empty());
}

// ---- leaving ----

TEST_F(ShopBreak, LeavingStopsTheFlightsDropsTheListenersAndPostsTheBagExitOnce) {
  fill({{30001, 20}});
  // The count before opening is the measure: after leaving, it must be back at exactly this
  // number.
  const size_t before = ObjNotificationM->listenerCount(TALENT_BAG_DONATE_NUM_SURE);
  openView();
  EXPECT_GT(ObjNotificationM->listenerCount(TALENT_BAG_DONATE_NUM_SURE), before);
  tapStone(30001);
  countTo(30001, 9, 0.0);
  // Going from 1 to 9 adds eight stones, cut to five flights. One starts at once, and with no time
  // run the other four still wait.
  EXPECT_EQ(view->flightsWaiting(), 4);
  // The request stops a series on its way.
  ObjNotificationM->postEvent(TALENT_BAG_DONATE_BTN);
  EXPECT_EQ(view->flightsWaiting(), 0);
  const int flown = view->flightsStarted();
  runFor(0.5);
  // Half a second would have been enough for more to set off, so an unchanged number shows the
  // series was dropped and not merely delayed.
  EXPECT_EQ(view->flightsStarted(), flown);

  tapStone(30001);
  // 15 lies at least five above the count before, so a full series of five is on its way again
  // when the screen closes.
  countTo(30001, 15, 0.0);
  EXPECT_EQ(view->flightsWaiting(), 4);
  // The test's own pointer keeps the view alive through the checks after leaving. The weak one
  // shows at the end that nothing else still held it.
  std::weak_ptr<uiBreak> weak = view;
  ScenesM->destroyCCSUI(owner->getRealName());
  owner.reset();
  EXPECT_TRUE(view->hasLeft());
  EXPECT_EQ(view->flightsWaiting(), 0);
  EXPECT_EQ(count(BAG_EXIT), 1);
  EXPECT_EQ(lastPayload(BAG_EXIT), (Json{{"type", 2}}));
  EXPECT_EQ(ObjNotificationM->listenerCount(TALENT_BAG_DONATE_NUM_SURE), before);
  // The event below would set the count to 7 if the view still listened, so the count is noted
  // first and must stay as it is.
  const int64_t kept = view->controller()->numOf(30001);
  ObjNotificationM->postEvent(TALENT_BAG_DONATE_NUM_SURE,
                              Json{{"id", 30001}, {"num", 7}, {"subNum", 3}, {"obj", 30001}, {"isNumSelect", true}});
  EXPECT_EQ(view->controller()->numOf(30001), kept);
  view->leave();  // once only
  EXPECT_EQ(count(BAG_EXIT), 1);
  view.reset();
  runFor(1.0);
  EXPECT_TRUE(weak.expired());
}

// ---- the picture ----

class ShopBreakShot : public test::ShotFixture {
 protected:
  ShopBreakShot() {
    files.write(kBreakOwnerLayout, R"({"version": 1, "root": {"type": "Layout", "name": "root", "anchor": [0, 0],
                                      "size": [1136, 640], "children": []}})");
    owner = ScenesM->addCCSUI(std::make_shared<BreakOwnerScreen>(), kBreakOwnerLayout, "breakOwner");
  }
  // Closes the screen if it came up; the view in these tests is a local of the test and is
  // released before.
  ~ShopBreakShot() override {
    if (owner) ScenesM->destroyCCSUI(owner->getRealName());
  }
  UIControlPtr owner;
};

TEST_F(ShopBreakShot, ThreeKindsChosenShowInTheListAndTheValue) {
  Json goods = Json::array();
  for (int id : {30001, 30002, 30003, 30004, 30005}) goods.push_back({{"ID", id}, {"Num", 3}});
  BagM->init({{"Num", goods.size()}, {"GoodsLst", goods}});
  Player->setHeroChip(240, false);
  auto view = uiBreak::create(owner);
  ASSERT_TRUE(view);
  runFor(0.3);
  // The stones are tapped out of id order on purpose, so that a list sorted by id would not pass
  // the check on its first entry.
  for (int id : {30002, 30004, 30001}) {
    auto* icon = view->iconOf(id);
    ASSERT_TRUE(icon);
    // A point inside the icon turned into world coordinates, since tap() takes a place on the
    // screen and not a node.
    const engine::Vec2 c = icon->convertToWorldSpace({40, 40});
    tap(c.x, c.y);
    frame();
    frame();
  }
  runFor(1.0);
  ASSERT_EQ(view->chosenPanel()->entries().size(), 3u);
  EXPECT_EQ(view->chosenPanel()->entries()[0].id, 30002);  // in the order chosen
  // One stone of each of the three kinds, at 30 each.
  EXPECT_EQ(view->valuePanel()->valueText(), "90");
  EXPECT_EQ(view->valuePanel()->heldText(), "240");
  ShotKeeper shots{*director, "shop-break-shots"};
  // Only the chosen list's rectangle is kept in the picture, so the check does not depend on the
  // rest of the screen.
  const engine::Vec2 at = view->chosenPanel()->convertToWorldSpace({0, 0});
  const engine::Size s = view->chosenPanel()->getContentSize();
  EXPECT_GT(shots.keep("break_down_three_kinds.png", engine::Rect(at.x, at.y, s.width, s.height)), 20u);
}

TEST_F(ShopBreakShot, NoSoulStoneHeldShowsTheEmptyListPicture) {
  // The bag is not empty: it holds a kind that the view does not list. This tests the filter and
  // not just an empty bag.
  BagM->init({{"Num", 1}, {"GoodsLst", {{{"ID", 24002}, {"Num", 2}}}}});
  auto view = uiBreak::create(owner);
  ASSERT_TRUE(view);
  runFor(0.3);
  EXPECT_TRUE(view->bagList()->listedIds().empty());
  auto* list = view->root()->seekByNameAs<engine::ui::ListView>("ListView_1");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->getItems().size(), 2u);  // the empty grid and the picture
  std::vector<engine::ui::ImageView*> pictures;
  // Exactly one image must sit in the last item, so a row of stone icons in its place would not
  // pass.
  breakCollect(*list->getItems().back(), pictures);
  EXPECT_EQ(pictures.size(), 1u);
}

}  // namespace shop_break_test
}  // namespace orv::app::models_test
