// The quantity dialog over the bag screen against a loopback game server:
// the box cap and its toast, selling part of a stack, hold-to-repeat, the
// least counts of donating and selling, donating nothing, and the box
// contents, whose rewards count once however the popup goes.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/bag/BagFixture.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/uitab/bag/goodsInfo/BoxOpenDialog.h"
#include "app/uitab/bag/goodsInfo/bagGoodsSell.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/uitab/bag/useGoods/heroLst.h"
#include "app/uitab/bag/useGoods/useGoods.h"
#include "app/common/MyArm.h"
#include "app/uitab/bag/BagEffects.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/TalentEvents.h"

#include "engine/ui/ImageView.h"
#include "support/WorldBox.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

// The cast also matches classes derived from T. Results come parent before child and are appended
// to out.
template <class T>
void collect(engine::Node& n, std::vector<T*>& out) {
  if (auto* t = dynamic_cast<T*>(&n)) out.push_back(t);
  for (const auto& c : n.getChildren()) collect(*c, out);
}

// Has the server connected from the start. Each test still fills the bag before it opens the
// screen and a dialog.
class BagDialogs : public BagFixture {
 public:
  BagDialogs() { connect(); }
  // The type picks the mode: 1 sells, 2 donates, 3 opens boxes and 4 uses the item. The id must be
  // in the bag, so call fill() first. The tests pass start only for donations, where it is the
  // count chosen before and may be 0.
  std::shared_ptr<bagGoodsSell> dialog(int id, int type, std::optional<int64_t> start = std::nullopt) {
    auto d = bagGoodsSell::create(BagM->getObjById(id), type, ui, start);
    EXPECT_TRUE(d);
    if (d) ui->getLayer()->addChild(d, 20);
    return d;
  }
  // A fresh walk on each call. The pointers must not be kept past a close or a frame that may
  // remove the nodes.
  template <class T>
  std::vector<T*> onLayer() {
    std::vector<T*> out;
    collect(*ui->getLayer(), out);
    return out;
  }
  // Panels remain on the layer for a while, so this lists the toasts of several presses together.
  std::vector<std::string> toasts() {
    std::vector<std::string> out;
    for (auto* p : onLayer<InfoPanel>()) out.push_back(p->label().getString());
    return out;
  }
};

// A box dialog starts at the smaller of the count held and the cap: the cap for 120 boxes, 7 for
// 7. The plus button, the max button and the full bar each try to pass the cap, which gives the
// three toasts.
TEST_F(BagDialogs, MoreBoxesThanTheCapOpenAtTheCapWhichNothingPassesAndTheToastNamesTheCap) {
  fill({{20001, 120}});
  open();
  auto d = dialog(20001, 3);
  EXPECT_EQ(bagGoodsSell::boxCapText(),
            getLangTxt("宝箱每次最多同时开启") + std::to_string(luaDefine::MAX_OPEN_BOX_NUM) + getLangTxt("个"));
  EXPECT_EQ(d->sellNum(), luaDefine::MAX_OPEN_BOX_NUM);
  d->plusPressed();
  EXPECT_EQ(d->sellNum(), luaDefine::MAX_OPEN_BOX_NUM);
  d->maxPressed();
  d->barAt(1.0f, true);
  EXPECT_EQ(d->sellNum(), luaDefine::MAX_OPEN_BOX_NUM);
  EXPECT_EQ(toasts(), std::vector<std::string>(3, bagGoodsSell::boxCapText()));
  // The bar spans all 120 boxes and not just the cap, so a tenth of it is 12.
  d->barAt(0.1f, true);
  EXPECT_EQ(d->sellNum(), 12);

  fill({{20001, 7}});
  auto few = dialog(20001, 3);
  EXPECT_EQ(few->sellNum(), 7);
}

// A sale starts at 1, so four presses of plus reach 5. The first confirm gets an error and the
// second succeeds from the same dialog, which shows that a refused sale can be tried again.
TEST_F(BagDialogs, SellingFiveOfTwelveSendsOneEntryAndTheReplyWritesTheBag) {
  fill({{24002, 12}});
  record({BAG_SELL});
  open();
  auto d = dialog(24002, 1);
  std::weak_ptr<bagGoodsSell> weak = d;
  for (int i = 0; i < 4; ++i) d->plusPressed();
  EXPECT_EQ(d->sellNum(), 5);
  EXPECT_EQ(d->totalText()->getString(), std::to_string(5 * BagM->getObjById(24002)->getShellCoin()));

  peer.answer("msgid_P_SELLITEM_REQ", "msgid_P_SELLITEM_ACK", R"({"ErrCode": 47})");
  d->confirm();
  ASSERT_TRUE(until([&] { return !prompts.empty(); }));
  EXPECT_EQ(prompts, std::vector<int>{47});
  EXPECT_TRUE(d->getParent());  // an error leaves the dialog open

  // Replaces the scripted error before the second confirm. Both numbers are totals: 7 emblems left
  // and 1500 coins owned.
  peer.answer("msgid_P_SELLITEM_REQ", "msgid_P_SELLITEM_ACK",
              R"({"ErrCode": 0, "CurCoin": 1500, "LeftIf": [{"ID": 24002, "Num": 7}]})");
  d->confirm();
  // Gives up the test's pointer, so weak expires only if the successful reply really removed the
  // dialog.
  d.reset();
  ASSERT_TRUE(until([&] { return BagM->getNumById(24002) == 7; }));
  // The outer Num counts the entries in GoodsLst and the inner one the pieces sold.
  EXPECT_EQ(bodies("msgid_P_SELLITEM_REQ").back(), (Json{{"Num", 1}, {"GoodsLst", {{{"ID", 24002}, {"Num", 5}}}}}));
  EXPECT_EQ(Player->getCoin(), 1500);
  EXPECT_EQ(posted.back().name, std::string(BAG_SELL));
  EXPECT_EQ(posted.back().payload["obj"], 24002);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(S().listDelegate()->listedIds().size(), 0u);  // the consumables tab lists no emblem
}

// The count climbs by 1 for 14 ticks, then by 2 to 7 for ten ticks each: 14 + 270 = 284. Two ticks
// of 8 add 16, and 1 + 284 + 16 is exactly 301, so no step has to be cut short.
TEST_F(BagDialogs, HoldingPlusClimbsOneATickThenFasterAndStopsAtTheCountHeldWithAFlash) {
  fill({{24002, 301}});
  open();
  auto d = dialog(24002, 1);
  d->holdBegan(true);
  std::vector<int64_t> steps;
  int64_t last = d->sellNum();
  // The bound of 200 frames, 10 s, ends the loop even if the hold never stops by itself.
  for (int f = 0; f < 200 && d->holding(); ++f) {
    frame(0.05);
    // Ticks are rarer than frames, so only a frame that moved the count is noted.
    if (d->sellNum() != last) steps.push_back(d->sellNum() - last);
    last = d->sellNum();
  }
  EXPECT_FALSE(d->holding());
  EXPECT_EQ(d->sellNum(), 301);
  std::vector<int64_t> want;
  for (int k = 1; k <= 7; ++k)
    for (int i = 0; i < (k == 1 ? 14 : 10); ++i) want.push_back(k);
  want.push_back(8);
  want.push_back(8);
  EXPECT_EQ(steps, want);
  EXPECT_GT(d->numText()->getNumberOfRunningActions(), 0u);  // the limit flash
}

TEST_F(BagDialogs, AFingerOnTheBarSetsTheCountWhereItLands) {
  fill({{24002, 12}});
  open();
  auto d = dialog(24002, 1);
  ASSERT_TRUE(d && d->bar());
  // The bar is measured after this, since a dialog that is still growing would give a box that no
  // longer fits when the touches land.
  runFor(1.0);  // the dialog has popped in
  const engine::Rect box = orv::test::worldBox(*d->bar());
  // Takes a fraction of the bar's width, from its left end, and touches there at half height.
  // Began and Ended go through the director, so the hit test runs as for a real finger.
  auto tapAt = [&](float fraction) {
    const engine::Vec2 at{box.minX() + box.size.width * fraction, box.minY() + box.size.height / 2};
    director->injectTouch(engine::TouchPhase::Began, 0, at);
    director->injectTouch(engine::TouchPhase::Ended, 0, at);
  };
  // The bar lies between "-" and "+", on their line.
  const engine::Rect minus = orv::test::worldBox(*d->stepper(bagGoodsSell::kMinusStep));
  const engine::Rect plus = orv::test::worldBox(*d->stepper(bagGoodsSell::kPlusStep));
  EXPECT_GT(box.minX(), minus.maxX());
  EXPECT_LT(box.maxX(), plus.minX());
  EXPECT_NEAR(box.minY() + box.size.height / 2, minus.minY() + minus.size.height / 2, 0.5f);
  // With 12 held, 0.94 of the bar is 11.28 and gives 11, and the middle gives 6. At 0.06 the share
  // is 0.72, and a sale shows 1.
  tapAt(0.94f);
  EXPECT_EQ(d->sellNum(), 11);
  tapAt(0.5f);
  EXPECT_EQ(d->sellNum(), 6);
  tapAt(0.06f);
  EXPECT_EQ(d->sellNum(), 1);
}

// The donation starts at 2 and gets three presses, so the third has to stop at 0. A sale already
// starts at its least count of 1.
TEST_F(BagDialogs, MinusReachesZeroOnADonationAndOneOnASale) {
  fill({{24002, 5}});
  open();
  auto donate = dialog(24002, 2, 2);
  donate->minusPressed();
  donate->minusPressed();
  donate->minusPressed();
  EXPECT_EQ(donate->sellNum(), 0);
  auto sell = dialog(24002, 1);
  sell->minusPressed();
  EXPECT_EQ(sell->sellNum(), 1);
  // The held minus button has to respect the same lower bound as single presses, however long the
  // hold lasts.
  sell->holdBegan(false);
  runFor(1.0);
  EXPECT_EQ(sell->sellNum(), 1);
}

// Min and minus go dark together at the lower bound, plus and max together at the upper one. The
// bar depends on neither bound and takes no touch only when there is a single possible count.
TEST_F(BagDialogs, AStepThatCannotMoveTheCountIsGreyAndTakesNoFingerEitherSideOfTheBounds) {
  using S = bagGoodsSell::Stepper;
  // A step counts as live only when it both looks bright and takes touches, so a button that is
  // grey but still reacts does not pass for live.
  auto live = [](bagGoodsSell& d, S which) {
    auto* b = d.stepper(which);
    return b && b->isBright() && b->isTouchEnabled();
  };
  struct Case {
    const char* what;
    int held, type;
    std::optional<int64_t> start;  // a donation's count chosen before
    int pluses;
    bool down, up, bar;
  };
  const Case cases[] = {
      {"a sale of one of one: nothing to choose", 1, 1, std::nullopt, 0, false, false, false},
      {"a sale starting at one of five", 5, 1, std::nullopt, 0, false, true, true},
      {"a sale at four of five", 5, 1, std::nullopt, 3, true, true, true},
      {"a sale at five of five", 5, 1, std::nullopt, 4, true, false, true},
      {"a donation at zero", 5, 2, 0, 0, false, true, true},
      {"a donation at one", 5, 2, 1, 0, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fill({{24002, c.held}});
    open();
    auto d = dialog(24002, c.type, c.start);
    ASSERT_TRUE(d);
    // Counted from the sale's start of 1: three presses reach 4 of 5, and four reach 5 of 5.
    for (int i = 0; i < c.pluses; ++i) d->plusPressed();
    EXPECT_EQ(live(*d, S::kMinStep), c.down);
    EXPECT_EQ(live(*d, S::kMinusStep), c.down);
    EXPECT_EQ(live(*d, S::kPlusStep), c.up);
    EXPECT_EQ(live(*d, S::kMaxStep), c.up);
    EXPECT_EQ(d->bar()->isTouchEnabled(), c.bar);
    // Takes this case's dialog off the screen before the next case opens its own.
    d->removeFromParent();
  }
  // A step that reaches the bound greys it; the way back lights it again.
  fill({{24002, 3}});
  auto d = dialog(24002, 1);
  // From 1 straight to 3 of 3, which darkens plus. One step back to 2 leaves room both ways, so
  // all steps are live again.
  d->maxPressed();
  EXPECT_FALSE(live(*d, S::kPlusStep));
  d->minusPressed();
  EXPECT_TRUE(live(*d, S::kPlusStep));
  EXPECT_TRUE(live(*d, S::kMinStep));
  // Over the box cap "+" stays live: its toast says why the count stops.
  fill({{20001, 120}});
  auto boxes = dialog(20001, 3);
  EXPECT_TRUE(live(*boxes, S::kPlusStep));
  EXPECT_TRUE(live(*boxes, S::kMaxStep));
}

// Confirming a donation posts an event with the count and needs no reply from the server. Zero is
// a valid choice and must still be reported, so that a donation chosen earlier can be taken back
// to nothing.
TEST_F(BagDialogs, ADonationOfNothingConfirmsWithSubNumZero) {
  fill({{24002, 5}});
  record({TALENT_BAG_DONATE_NUM_SURE});
  open();
  auto d = dialog(24002, 2, 0);
  EXPECT_EQ(d->sellNum(), 0);
  EXPECT_EQ(d->totalText()->getString(), "0");
  d->confirm();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].payload["subNum"], 0);
  EXPECT_EQ(posted[0].payload["num"], 0);
}

// The parameter picks how the popup goes: true presses its confirm button, false destroys the
// whole bag screen under it.
class BoxRewards : public BagDialogs, public ::testing::WithParamInterface<bool> {};

// The reply carries totals, and the popup shows them less what the player has: 5 - 2 = 3 emblems
// and 1400 - 1000 = 400 coins. Only the rewards wait for the popup to go, while the count of boxes
// is written at once.
TEST_P(BoxRewards, TheGainIsShownFirstAndTheBagTakesTheTotalOnceThePopupGoes) {
  const bool byConfirm = GetParam();
  fill({{20001, 10}, {24002, 2}});
  open();
  auto d = dialog(20001, 3);
  EXPECT_EQ(d->sellNum(), 10);
  peer.answer("msgid_P_OPENBOX_REQ", "msgid_P_OPENBOX_ACK",
              R"({"ErrCode": 0, "LeftIf": {"ID": 20001, "Num": 0},
                  "EncLst": {"EncNum": 2, "EncInfo": [{"ID": 4, "CurValue": 5, "Param2": 24002},
                                                      {"ID": 1, "CurValue": 1400}]}})");
  d->confirm();
  ASSERT_TRUE(until([&] { return !onLayer<BoxOpenDialog>().empty(); }));
  EXPECT_EQ(bodies("msgid_P_OPENBOX_REQ").back(), (Json{{"ID", 20001}, {"OpenNum", 10}}));
  BoxOpenDialog* popup = onLayer<BoxOpenDialog>().front();
  // Worked out against the old counts, which is why the bag must not take the totals before the
  // popup is made.
  EXPECT_EQ(popup->gains(), (std::vector<int64_t>{3, 400}));
  EXPECT_EQ(BagM->getNumById(24002), 2);
  EXPECT_EQ(BagM->getNumById(20001), 0);
  if (byConfirm) {
    popup->confirm();
    runFor(0.5);
    EXPECT_TRUE(onLayer<BoxOpenDialog>().empty());
  } else {
    // The popup goes with the screen without its confirm handler being called, and the rewards
    // still have to be written.
    close();
    runFor(0.1);
  }
  // The total is written as it stands. Adding it to the 2 held would give 7, and adding the gain
  // twice would give 8.
  EXPECT_EQ(BagM->getNumById(24002), 5);
  EXPECT_EQ(Player->getCoin(), 1400);
}

INSTANTIATE_TEST_SUITE_P(ByConfirmOrWithTheBag, BoxRewards, ::testing::Bool());

// The cap applies to the reward records of one reply, not to the number of boxes opened.
TEST_F(BagDialogs, MoreThanTwoHundredRewardRecordsAreCutToTwoHundred) {
  fill({{20001, 2}});
  open();
  auto d = dialog(20001, 3);
  Json enc = Json::array();
  for (int i = 0; i < 250; ++i) enc.push_back({{"ID", 1}, {"CurValue", 1000 + i}});
  peer.answer("msgid_P_OPENBOX_REQ", "msgid_P_OPENBOX_ACK",
              Json{{"ErrCode", 0}, {"EncLst", {{"EncNum", 250}, {"EncInfo", enc}}}}.dump());
  d->confirm();
  ASSERT_TRUE(until([&] { return !onLayer<BoxOpenDialog>().empty(); }));
  EXPECT_EQ(onLayer<BoxOpenDialog>().front()->gains().size(), bagGoodsSell::kMaxRewards);
  EXPECT_EQ(BagM->getNumById(20001), 2);  // no LeftIf: the count stays
}

// No answer is scripted for the request, so the reply can be pushed by hand once the dialog has
// closed. Writing the item count and the player's value must not depend on the dialog.
TEST_F(BagDialogs, AReplyAfterTheDialogClosedStillWritesTheCounts) {
  fill({{16001, 3}});
  open();
  auto d = dialog(16001, 4);
  d->confirm();
  d->closeUI();
  runFor(0.5);
  peer.push("msgid_P_USEVIT_ACK", R"({"ErrCode": 0, "LeftIf": {"ID": 16001, "Num": 2}, "Enc": {"ID": 3, "CurValue": 100}})");
  ASSERT_TRUE(until([&] { return BagM->getNumById(16001) == 2; }));
  EXPECT_EQ(Player->getEncNumByID(ERK_Vit), 100);
}

}  // namespace
}  // namespace orv::app::models_test

// ---- the experience-book dialog ----

namespace orv::app::models_test {
namespace {

using json = nlohmann::json;

// Builds one hero record as the server would send it. The defaults give equal colour and star, so
// a test names only what it compares.
json heroAt(int id, int lvl, int64_t exp = 0, int colour = 20, int star = 2) {
  return json{{"ID", id}, {"Color", colour}, {"Star", star}, {"Lvl", lvl}, {"Exp", exp}, {"SkillLvl", {1, 0, 0, 0}}};
}

// Drives the hero boards by calling their touch handlers directly, and reads back how many books
// each request reported.
class ExpBooks : public BagDialogs {
 public:
  // The heroes are set before the dialog is created, since its boards are looked up by hero id. A
  // second call reuses the open screen but replaces the heroes and the books, so boards from an
  // earlier call must not be used afterwards.
  std::shared_ptr<useGoods> books(int64_t count, const json& heroes) {
    HeroM->init(heroes);
    fill({{12001, count}});
    if (!ui) open();
    auto d = useGoods::create(BagM->getObjById(12001), ui);
    ui->getLayer()->addChild(d, 20);
    return d;
  }
  // One entry per request in the order sent. A single request may stand for several books.
  std::vector<int64_t> sent() {
    std::vector<int64_t> out;
    for (const auto& b : bodies("msgid_P_USEEXP_REQ")) out.push_back(b["Num"].get<int64_t>());
    return out;
  }
  bool sentCount(size_t n) {
    return until([&] { return bodies("msgid_P_USEEXP_REQ").size() >= n; });
  }
  // Starts a press and holds it in steps of 0.05 s. The caller must end it with a lift, a move or
  // a cancel. Adding 0.5 rounds to the nearest step: 0.35 / 0.05 comes out just under 7 and would
  // otherwise be cut to 6.
  void press(heroBoard& b, double secs) {
    b.touchEventBegan();
    for (int i = 0; i < static_cast<int>(secs / 0.05 + 0.5); ++i) frame(0.05);
  }
};

// The bag falls as soon as the books are used, without waiting for a reply: 20 - 1 = 19, then 19 -
// 4 = 15. The whole long press is reported in one request of 4.
TEST_F(ExpBooks, ATapUsesOneBookAndAPressReleasedAtHalfASecondReportsFour) {
  auto d = books(20, json::array({heroAt(1, 9)}));
  heroBoard* b = d->board(1);
  ASSERT_NE(b, nullptr);
  {
    // The board's plate, which takes the press, lies over the whole board.
    const engine::Rect board = orv::test::worldBox(*b);
    // Counts only the images that take touches. Exactly one may do so, and its corner must lie on
    // the board's.
    std::vector<engine::Rect> plates;
    for (const auto& child : b->getChildren())
      if (auto* pic = dynamic_cast<const engine::ui::ImageView*>(child.get()); pic && pic->isTouchEnabled())
        plates.push_back(orv::test::worldBox(*pic));
    ASSERT_EQ(plates.size(), 1u);
    EXPECT_NEAR(plates[0].minX(), board.minX(), 0.5f);
    EXPECT_NEAR(plates[0].minY(), board.minY(), 0.5f);
  }
  press(*b, 0.1);
  b->touchEventEnd();
  EXPECT_EQ(BagM->getNumById(12001), 19);
  ASSERT_TRUE(sentCount(1));
  press(*b, 0.55);
  EXPECT_TRUE(b->repeating());
  b->touchEventEnd();
  ASSERT_TRUE(sentCount(2));
  EXPECT_EQ(sent(), (std::vector<int64_t>{1, 4}));
  EXPECT_EQ(BagM->getNumById(12001), 15);
  EXPECT_EQ(bodies("msgid_P_USEEXP_REQ")[0], (json{{"Num", 1}, {"ID", 12001}, {"HeroID", 1}}));
}

// There is no lift in this test. Using the last book ends the repeat and sends the report by
// itself, so the count is not held back by a finger that stays down.
TEST_F(ExpBooks, ThreeBooksLeftAreUsedAndReportedWithoutWaitingForTheLift) {
  auto d = books(3, json::array({heroAt(1, 9)}));
  heroBoard* b = d->board(1);
  press(*b, 1.0);
  EXPECT_FALSE(b->repeating());
  ASSERT_TRUE(sentCount(1));
  EXPECT_EQ(sent(), (std::vector<int64_t>{3}));
  EXPECT_EQ(BagM->getNumById(12001), 0);
}

// The move ends the repeat and sends the 2 books used so far. The lift that follows is handled as
// a tap of its own and makes a second request of 1.
TEST_F(ExpBooks, AMoveMidRepeatReportsAndTheLiftUsesOneMore) {
  auto d = books(20, json::array({heroAt(1, 9)}));
  heroBoard* b = d->board(1);
  press(*b, 0.35);
  b->touchEventMoved();
  EXPECT_FALSE(b->repeating());
  b->touchEventEnd();
  ASSERT_TRUE(sentCount(2));
  EXPECT_EQ(sent(), (std::vector<int64_t>{2, 1}));
}

// A hero at the player's level can gain experience only up to one below what the next level needs,
// and is then full. A hero below the player's level keeps rising.
TEST_F(ExpBooks, AHeroAtThePlayersLevelAndFullTakesNoBookWhileALowHeroLevels) {
  Player->getData()->lvl = 30;
  json heroes = json::array({heroAt(1, 9), heroAt(2, 30)});
  auto d = books(50, heroes);
  Hero* top = HeroM->getHeroById(2);
  heroBoard* full = d->board(2);
  ASSERT_NE(full, nullptr);
  EXPECT_FALSE(full->isExpFull());  // room left at level 30
  // Leaves room for a single point. The book fills that point, the rest of its worth is dropped,
  // and the hero stops at maxExp - 1 without gaining a level.
  top->setExp(top->getData().maxExp - 2);
  press(*full, 0.05);
  full->touchEventEnd();
  EXPECT_TRUE(full->isExpFull());
  EXPECT_EQ(top->getData().exp, top->getData().maxExp - 1);
  const int64_t left = BagM->getNumById(12001);
  press(*full, 0.05);
  full->touchEventEnd();
  EXPECT_EQ(BagM->getNumById(12001), left);  // a full board uses nothing

  heroBoard* low = d->board(1);
  for (int i = 0; i < 10; ++i) {
    low->touchEventBegan();
    low->touchEventEnd();
  }
  // Ten single taps on a level 9 hero are enough to raise it, while the full board next to it took
  // nothing.
  EXPECT_GT(HeroM->getHeroById(1)->getData().lvl, 9);
}

// Below level 10 a book raises a hero whatever the player's level: a hero
// at level 1 of a level-1 team, at the edge of its need or past it (a record
// kept from before levels rose), takes the book and is never "full".
TEST_F(ExpBooks, AHeroBelowLevelTenIsNeverFullOfExperience) {
  Player->getData()->lvl = 1;
  for (int64_t exp : {int64_t{17}, int64_t{75}}) {
    SCOPED_TRACE(exp);
    // Sets the heroes and the bag anew in each round, so each starts with 5 books and must end
    // with 4.
    auto d = books(5, json::array({heroAt(1, 1, exp)}));
    heroBoard* b = d->board(1);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->isExpFull());
    b->touchEventBegan();
    b->touchEventEnd();
    EXPECT_FALSE(b->isExpFull());
    EXPECT_GT(HeroM->getHeroById(1)->getData().lvl, 1);
    EXPECT_EQ(BagM->getNumById(12001), 4);
  }
}

// A cancelled touch sends nothing and leaves the used books pending on the board. They have
// already left the bag, so closing the dialog or destroying the bag screen has to report them, or
// the server would never learn of them.
TEST_F(ExpBooks, UsesLeftPendingAreReportedWhenTheDialogOrTheBagCloses) {
  auto d = books(20, json::array({heroAt(1, 9)}));
  heroBoard* b = d->board(1);
  press(*b, 0.35);
  b->touchEventCancelled();
  EXPECT_EQ(b->useCount(), 2);
  EXPECT_TRUE(bodies("msgid_P_USEEXP_REQ").empty());
  ASSERT_NE(d->closeBtn(), nullptr);
  // Calls the close button's handler directly, so no touch has to land on it.
  d->closeBtn()->events().ended(*d->closeBtn(), engine::ui::TouchEventType::Ended);
  ASSERT_TRUE(sentCount(1));
  EXPECT_EQ(sent(), (std::vector<int64_t>{2}));

  auto again = useGoods::create(BagM->getObjById(12001), ui);
  ui->getLayer()->addChild(again, 20);
  // A press of 0.25 s has used one book, against two after 0.35 s.
  press(*again->board(1), 0.25);
  again->board(1)->touchEventCancelled();
  close();
  ASSERT_TRUE(sentCount(2));
  EXPECT_EQ(sent(), (std::vector<int64_t>{2, 1}));
}

// Books and experience are applied before the server agrees, so each error has to undo its own
// use. Three taps make three requests, and after three errors the 20 books and the hero's level 9
// with 5 points are back.
TEST_F(ExpBooks, AnErrorReplyPutsTheHeroAndTheBooksBack) {
  auto d = books(20, json::array({heroAt(1, 9, 5)}));
  Hero* h = HeroM->getHeroById(1);
  peer.answer("msgid_P_USEEXP_REQ", "msgid_P_USEEXP_ACK", R"({"ErrCode": 47})");
  heroBoard* b = d->board(1);
  for (int i = 0; i < 3; ++i) {
    b->touchEventBegan();
    b->touchEventEnd();
  }
  // The books are already gone here, before the replies have been let in.
  EXPECT_EQ(BagM->getNumById(12001), 17);
  ASSERT_TRUE(until([&] { return prompts.size() == 3; }));
  EXPECT_EQ(BagM->getNumById(12001), 20);
  EXPECT_EQ(h->getData().lvl, 9);
  EXPECT_EQ(h->getData().exp, 5);
  // An empty ledger shows that no use is still waiting for an answer.
  EXPECT_TRUE(d->ledger()->empty());
}

// The reply names hero 77, who has neither a record nor a board here. The handler must skip the
// hero part and still write the 7 books left.
TEST_F(ExpBooks, AReplyForAHeroWithoutABoardWritesOnlyTheBag) {
  auto d = books(20, json::array({heroAt(1, 9)}));
  peer.push("msgid_P_USEEXP_ACK", R"({"ErrCode": 0, "LeftIf": {"ID": 12001, "Num": 7}, "HeroIf": {"HeroID": 77, "Lvl": 3, "Exp": 1}})");
  ASSERT_TRUE(until([&] { return BagM->getNumById(12001) == 7; }));
}

// Among the three heroes at level 20, hero 4 leads hero 3 by colour with equal experience, and
// hero 3 leads hero 2 by experience with equal colour. Level puts hero 1 ahead of hero 6 in both
// lists.
TEST_F(ExpBooks, HeroesOneAndSixLeadTheListBelowPlayerLevelTen) {
  HeroM->init(json::array({heroAt(1, 5), heroAt(6, 3), heroAt(2, 20), heroAt(3, 20, 50), heroAt(4, 20, 50, 30)}));
  auto ids = [](const std::vector<Hero*>& v) {
    std::vector<int> out;
    for (Hero* h : v) out.push_back(h->getId());
    return out;
  };
  // Level 9 is the last at which heroes 1 and 6 are moved to the front. At 10 they fall back to
  // the places their levels 5 and 3 give them.
  Player->getData()->lvl = 9;
  EXPECT_EQ(ids(heroLst::getExpHeroLst()), (std::vector<int>{1, 6, 4, 3, 2}));
  Player->getData()->lvl = 10;
  EXPECT_EQ(ids(heroLst::getExpHeroLst()), (std::vector<int>{4, 3, 2, 1, 6}));
  EXPECT_EQ(ids(heroLst::getLineupHeroLst()).front(), 4);  // colour decides without experience
}

}  // namespace
}  // namespace orv::app::models_test

// ---- the experience dialog's bar, count and portrait; the bag's effect delays ----

namespace orv::app::models_test {
namespace {

TEST_F(BagDialogs, ALevelGainedRunsTheBarToTheEndAndFurtherLevelsFillItOnceMore) {
  struct Case {
    int levels;
    int64_t now;
    std::vector<std::pair<double, float>> at;  // (seconds after the call, fraction shown)
  };
  // From a half-full bar to a quarter: 0.15 s to the end, then empty; a
  // second level fills from 0.3 s to 0.6 s; then 0.075 s to the quarter.
  const Case cases[] = {
      {0, 75, {{0.1125, 0.625f}, {0.3, 0.75f}}},  // no level: 0.3 s times the new fraction
      {1, 25, {{0.1, 0.833f}, {0.1875, 0.125f}, {0.3, 0.25f}}},
      {2, 25, {{0.1, 0.833f}, {0.2, 0.0f}, {0.29, 0.0f}, {0.45, 0.5f}, {0.64, 0.133f}, {0.8, 0.25f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levels);
    auto bar = expLoadingBar::create();
    scene->addChild(bar);
    // Each case gets a new bar set to one half, so nothing is left over from the run before.
    bar->setExp(50, 100);
    ASSERT_FLOAT_EQ(bar->fraction(), 0.5f);
    bar->addExpAction(c.now, 100, c.levels);
    double t = 0;
    for (auto [when, fraction] : c.at) {
      // The time t carries on from one check to the next. A frame of 0.0025 s moves a bar that
      // fills in 0.3 s by less than 0.01, well within the tolerance of 0.03.
      for (; t + 1e-6 < when; t += 0.0025) frame(0.0025);
      EXPECT_NEAR(bar->fraction(), fraction, 0.03f) << when;
    }
    bar->removeFromParent();
  }
}

// The number above a board gathers the books used: 3 and then 1 more give "x4", even though 3.2 s
// lie between the two uses.
TEST_F(ExpBooks, TheCountUsesTheNumberFontAndThePortraitEatsAndLevelsUp) {
  auto d = books(20, json::array({heroAt(1, 9)}));
  heroBoard* b = d->board(1);
  ASSERT_NE(b, nullptr);
  expCountLab* count = b->countLab();
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->lab()->getFntFile(), expCountLab::kFont);
  EXPECT_FALSE(count->lab()->isVisible());
  heroIcon* head = b->head();
  ASSERT_NE(head, nullptr);
  runFor(0.1);  // the delayed effects have loaded
  ASSERT_TRUE(head->eatEff() && head->upFront() && head->upBack());
  EXPECT_TRUE(head->eatEff()->isLoaded());
  EXPECT_TRUE(head->upFront()->isLoaded());
  EXPECT_EQ(head->upBack()->getScale(), heroIcon::kBackScale);
  // A negative order draws a child before its parent, so this half of the effect appears under the
  // portrait and upFront over it.
  EXPECT_LT(head->upBack()->getLocalZOrder(), 0);  // behind the portrait

  record({SOUND_EFF});
  ASSERT_TRUE(b->_addExpHandle(3, true));
  EXPECT_TRUE(head->eatEff()->isVisible());  // eaten: the eat effect plays
  EXPECT_EQ(count->lab()->getString(), "x3");
  EXPECT_TRUE(count->lab()->isVisible());
  EXPECT_EQ(count->useCount(), 3);
  runFor(3.2);
  ASSERT_TRUE(b->_addExpHandle(1, true));  // a new count restarts the hold at full opacity
  EXPECT_EQ(count->lab()->getString(), "x4");
  EXPECT_EQ(count->lab()->getOpacity(), 255);
  // Long enough for the restarted hold and the fade to end, so the count has become fully
  // transparent.
  runFor(3.6);
  EXPECT_EQ(count->lab()->getOpacity(), 0);
}

// A second generator with the same seed foretells each delay. below(4) gives 0 to 3, so the delays
// run from 0.01 to 0.04 s. The test holds only if nothing else draws from the bag's sequence in
// between.
TEST_F(BagDialogs, EffectDelaysComeFromTheBagsOwnSequenceInHundredthsOneToFour) {
  bagEffectsRandom().seed(20261228);
  Random expected(20261228);
  for (int i = 0; i < 40; ++i) {
    const double d = bagEffectLoadDelay();
    EXPECT_DOUBLE_EQ(d, 0.01 * static_cast<double>(1 + expected.below(4)));
  }
  // An effect waits for its delay before it loads, hidden.
  bagEffectsRandom().seed(5);
  // Draws the same first number as the bag's generator, so the delay of the effect made below is
  // known beforehand.
  Random peek(5);
  const double wait = 0.01 * static_cast<double>(1 + peek.below(4));
  auto arm = delayedBagEffect("tab_13", "res/common/animations/effect/compose_small/");
  scene->addChild(arm);
  EXPECT_FALSE(arm->isLoaded());
  // Stops 0.004 s before the delay ends, and the next run goes 0.004 s past it. The steps of 0.002
  // s are finer than that margin, where a normal frame could jump over it.
  runFor(wait - 0.004, 0.002);
  EXPECT_FALSE(arm->isLoaded());
  runFor(0.008, 0.002);
  EXPECT_TRUE(arm->isLoaded());
  // Loading does not start the effect. It stays hidden until something plays it.
  EXPECT_FALSE(arm->isVisible());
}

}  // namespace
}  // namespace orv::app::models_test
