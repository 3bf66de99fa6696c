// The money-tree screen against a loopback game server: the box bar's fill
// and the boxes' states, the notice area's lines, height and 30-line cap,
// the cost strip through the fifth shake, the shake's checks, request and
// reply, the time-left text, a box preview against an opened box (whose
// totals, stamina among them, arrive only on its confirm), the player's own
// shakes against other players', the router's refusal and the time out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/MoneyTreeEvents.h"
#include "app/host/DevOpen.h"
#include "app/models/BagM.h"
#include "app/altar/moneytree/MoneyTreeScreenHost.h"
#include "app/uitab/altar/moneytree/moneyBox.h"
#include "app/uitab/altar/moneytree/moneytreeLayer.h"
#include "app/uitab/altar/moneytree/moneytreeNoticeLab.h"
#include "app/uitab/altar/moneytree/moneytreeRewardLst.h"
#include "app/uitab/altar/moneytree/moneytreeStringTime.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/vip/costNotEnough.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/ImageView.h"
#include "support/LogCapture.h"
#include "support/WorldBox.h"

namespace orv::app::moneytree_screen_test {
namespace {

using Json = nlohmann::json;
using moneytree::UIMoneyTreeController;
using moneytree_host::MoneyTreeScreenHost;
using moneytree_host::treeLanguage;

// The item that the shake and box tests have the server hand out, and whose count they then read
// from the bag.
constexpr int kBoxGoods = 12001;

// A bus payload without the name the bus writes into it.
Json fields(Json payload) {
  // The payload is taken by value, so the recorded event keeps its name while the copy can be
  // compared as a whole.
  payload.erase("name");
  return payload;
}

// Adds the scripted shake reply and a list of records to the host. Progress set through the host
// reaches the model only, so a test either sets it before open() or calls setSharkInfo() to
// redraw.
class MoneyTreeScreen : public MoneyTreeScreenHost {
 protected:
  // As a member it holds for the whole test, which the Chinese texts expected below depend on. The
  // time-left test puts an English scope inside it.
  ScopedBuildConfig chinese{treeLanguage("cn")};

  // The server's answer to the next shake.
  void answerShake(int64_t today, int64_t total, const Json& enc, int64_t gold) {
    // The counts are the state after the shake, as the server keeps them, and not steps to add.
    // The same goes for the gold and for CurValue in the reward.
    peer.answer("msgid_P_MTREE_ROCK_REQ", "msgid_P_MTREE_ROCK_ACK",
                Json{{"ErrCode", 0},
                     {"ActInfo", {{"ActCond", {{"CurOpenNum", today}, {"AllOpenNum", total}, {"LstOpenT", now}}}}},
                     {"EncIf", enc},
                     {"CurGold", gold}}
                    .dump());
  }
  std::vector<Json> records(int n) const {
    std::vector<Json> out;
    // The times rise with i, so the last record is the newest and p0 the oldest. The order and the
    // cap of the notice lines are checked by these names.
    for (int i = 0; i < n; ++i)
      out.push_back(shake(100 + i, "p" + std::to_string(i), ERK_Coin, 10 + i, 0, 1, now - 1000 + i));
    return out;
  }
};

TEST_F(MoneyTreeScreen, TheBarFillsAQuarterPerBoxAndABoxOpensAtItsThreshold) {
  struct Case {
    int64_t total;
    double fill;
    // The boxes stand at 50, 150, 300 and 600, and each stretch between them fills a quarter. So
    // 49 gives 49/50 of 0.25, or 0.245; 100 gives 0.25 + 50/100 of 0.25, or 0.375; 225 gives 0.5 +
    // 75/150 of 0.25, or 0.625. Past 600 the bar stays full.
    int box1;
  } cases[] = {{0, 0, 1}, {49, 0.245, 1}, {50, 0.25, 2}, {100, 0.375, 2}, {225, 0.625, 2}, {600, 1, 2}, {700, 1, 2}};
  ASSERT_NO_FATAL_FAILURE(running());
  auto& s = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    progress(0, c.total);
    // progress() changes the model alone; this call brings the bar, the total and the boxes up to
    // date.
    s.setSharkInfo();
    EXPECT_NEAR(s.progressFill(), c.fill, 1e-9);
    EXPECT_EQ(s.totalText(), std::to_string(c.total));
    EXPECT_EQ(s.boxes()[0]->state(), c.box1);
    // The glow turns in state 2, reached but not opened. It is still in state 1, below the
    // threshold, and in state 3, once opened.
    EXPECT_EQ(s.boxes()[0]->glowTurning(), c.box1 == 2);
  }
  // The labels name the thresholds; an opened box shows its opened picture.
  std::vector<std::string> labels;
  for (auto& b : s.boxes()) labels.push_back(b->numText());
  EXPECT_EQ(labels, (std::vector<std::string>{"50", "150", "300", "600"}));
  // Only the first flag is set, so with the same total box 1 moves on to state 3 while box 2
  // remains openable.
  progress(0, 700, {1, 0, 0, 0});
  s.setSharkInfo();
  EXPECT_EQ(s.boxes()[0]->state(), 3);
  EXPECT_EQ(s.boxes()[0]->picture(), moneytree::moneyBox::kOpenedPic);
  EXPECT_FALSE(s.boxes()[0]->glowTurning());
  EXPECT_EQ(s.boxes()[1]->state(), 2);
  // Each box's picture and its glow stand centred on the box, where it is tapped.
  for (auto& b : s.boxes()) {
    const engine::Vec2 box = orv::test::boxCentre(orv::test::worldBox(*b));
    int pictures = 0;
    for (const auto& child : b->getChildren()) {
      // The box has other children than its pictures, which need not be centred, so they are
      // passed over.
      if (!dynamic_cast<const engine::ui::ImageView*>(child.get())) continue;
      ++pictures;
      const engine::Vec2 at = orv::test::boxCentre(orv::test::worldBox(*child));
      EXPECT_NEAR(at.x, box.x, 0.5f);
      EXPECT_NEAR(at.y, box.y, 0.5f);
    }
    // Picture and glow must both have been met; without the count the loop would pass on a box
    // that has no picture at all.
    EXPECT_EQ(pictures, 2);
  }
}

TEST_F(MoneyTreeScreen, TheNoticeAreaHoldsEveryRecordAtOpeningThenCapsNewLinesAtThirty) {
  struct Case {
    int records;
    // The height is 26.5 a line, held between 85 and 530: three lines would need 79.5 and get 85,
    // four get 106, nineteen 503.5, and from twenty on it stays at 530.
    float height;
  } cases[] = {{0, 85}, {3, 85}, {4, 106}, {19, 503.5f}, {20, 530}, {40, 530}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    Json list = Json::array();
    for (auto& r : records(c.records)) list.push_back(r);
    ASSERT_NO_FATAL_FAILURE(running(kDay, list));
    auto& s = open();
    ASSERT_EQ(s.noticeLines().size(), static_cast<size_t>(c.records));
    EXPECT_FLOAT_EQ(s.noticeHeight(), c.height);
    if (c.records > 1) {
      // Newest lowest, older lines stacked upwards.
      EXPECT_EQ(s.noticeLines()[0]->record().nickname, "p" + std::to_string(c.records - 1));
      // The newest line sits at 20 and the next one 26 above it. This spacing is not the 26.5 by
      // which the height of the area grows.
      EXPECT_FLOAT_EQ(s.noticeLines()[1]->getPosition().y, 46);
    }
    // The screen is closed before the next pass opens one with other records, and the handle is
    // dropped with it.
    ScenesM->destroyCCSUI(screen->getRealName());
    screen.reset();
  }

  // 40 at opening: the next record removes only the oldest.
  Json forty = Json::array();
  for (auto& r : records(40)) forty.push_back(r);
  ASSERT_NO_FATAL_FAILURE(running(kDay, forty));
  auto& s = open();
  s.setNoticeLab(shake(7, "newest", ERK_Gold, 5, 0, 1, now));
  // The cap does not cut an area that opened with more than thirty lines. One line comes and one
  // goes, so forty stay forty.
  ASSERT_EQ(s.noticeLines().size(), 40u);
  EXPECT_EQ(s.noticeLines().front()->record().nickname, "newest");
  EXPECT_EQ(s.noticeLines().back()->record().nickname, "p1");  // p0 went
  EXPECT_FLOAT_EQ(s.noticeLines().front()->getPosition().y, 20);
  EXPECT_FLOAT_EQ(s.noticeLines()[39]->getPosition().y, 20 + 26 * 39);
}

TEST_F(MoneyTreeScreen, NewLinesGrowTheAreaToThirtyAndTheToggleSizesItAtThatMoment) {
  ASSERT_NO_FATAL_FAILURE(running());
  auto& s = open();
  EXPECT_TRUE(s.noticeLines().empty());
  EXPECT_FLOAT_EQ(s.noticeHeight(), 85);
  // Twenty-nine lines, one short of the cap: the next call still adds without removing, and the
  // one after that pushes out a0.
  for (int i = 0; i < 29; ++i) s.setNoticeLab(shake(1, "a" + std::to_string(i), ERK_Coin, 1));
  EXPECT_EQ(s.noticeLines().size(), 29u);
  s.setNoticeLab(shake(1, "thirtieth", ERK_Coin, 1));
  EXPECT_EQ(s.noticeLines().size(), 30u);
  s.setNoticeLab(shake(1, "thirty-first", ERK_Coin, 1));
  ASSERT_EQ(s.noticeLines().size(), 30u);
  EXPECT_EQ(s.noticeLines().back()->record().nickname, "a1");
  // Thirty lines at 26.5 would need 795, so the upper limit of 530 applies.
  EXPECT_FLOAT_EQ(s.noticeHeight(), 530);

  s.toggleNotice();
  EXPECT_TRUE(s.noticeExpanded());
  EXPECT_FLOAT_EQ(s.showAllButton()->getRotation(), -270);
  // The background is 5 higher than the clip in both states: 535 to 530 when open, 90 to 85 when
  // shut. The open size comes from the height the notice has when the button is pressed.
  EXPECT_EQ(s.noticeBg()->getContentSize(), engine::Size(440, 535));
  EXPECT_EQ(s.noticeClip()->getContentSize(), engine::Size(440, 530));
  s.toggleNotice();
  EXPECT_FALSE(s.noticeExpanded());
  EXPECT_FLOAT_EQ(s.showAllButton()->getRotation(), -90);
  EXPECT_EQ(s.noticeBg()->getContentSize(), engine::Size(440, 90));
  EXPECT_EQ(s.noticeClip()->getContentSize(), engine::Size(440, 85));
}

TEST_F(MoneyTreeScreen, TheFifthShakeTurnsTheStripToThePriceOrToUsedUp) {
  struct Case {
    const char* name;
    int64_t today;  // after the shake
    std::string strip;
    bool diamond;
  } cases[] = {
      {"fifth of ten", 5, "30 (5/10)", true},
      {"tenth of ten", 10, "今日次数已用完", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(running());
    // Four shakes are used, so the fifth is the last free one and the strip still reads as free
    // before it.
    progress(4, 40);
    auto& s = open();
    EXPECT_EQ(s.costText(), "本次免费");
    EXPECT_FALSE(s.diamondShown());
    // The second case jumps from 4 to 10 in one reply, which shows that the strip follows the
    // server's count and does not add one itself. The coins likewise become the CurValue of 1500,
    // not a sum with Param1.
    answerShake(c.today, 41, {{"ID", ERK_Coin}, {"Param1", 500}, {"Param2", 0}, {"CurValue", 1500}}, 50);
    // The peer keeps the requests of earlier passes, so the check is for one more than before
    // rather than for a fixed number.
    const size_t before = requests("msgid_P_MTREE_ROCK_REQ");
    s.sharkCallback();
    ASSERT_TRUE(settleUntil([&] { return tree()->getCurOpenNum() == c.today; }));
    EXPECT_EQ(requests("msgid_P_MTREE_ROCK_REQ"), before + 1);
    EXPECT_EQ(bodies("msgid_P_MTREE_ROCK_REQ").back(), (Json{{"ActID", kActId}, {"Idx", 1}}));
    EXPECT_EQ(s.costText(), c.strip);
    EXPECT_EQ(s.diamondShown(), c.diamond);
    EXPECT_FALSE(tree()->getIsFree());
    EXPECT_EQ(s.totalText(), "41");
    EXPECT_EQ(Player->getCoin(), 1500);
    ScenesM->destroyCCSUI(screen->getRealName());
    screen.reset();
  }
}

// A screen left open over midnight: the new day's shakes are free again and
// the strip says so, whether it showed the price or the day used up.
TEST_F(MoneyTreeScreen, TheDayChangeRedrawsTheStripAsFree) {
  struct Case {
    const char* name;
    int64_t today;
    std::string before;
  } cases[] = {
      {"priced", 6, "30 (6/10)"},
      {"used up", 10, "今日次数已用完"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(running());
    progress(c.today, 40);
    auto& s = open();
    ASSERT_EQ(s.costText(), c.before);
    // The day change is called directly, with the screen open, instead of letting the clock run to
    // midnight. It clears the shakes of the day but not the total, which stays at 40.
    ActivityM->passToday();
    settle(0.1);
    EXPECT_TRUE(tree()->getIsFree());
    EXPECT_EQ(s.costText(), "本次免费");
    EXPECT_FALSE(s.diamondShown());
    EXPECT_EQ(s.totalText(), "40");
    ScenesM->destroyCCSUI(screen->getRealName());
    screen.reset();
    settle(0.1);
  }
}

TEST_F(MoneyTreeScreen, AShakeIsStoppedWhenTheDayIsUsedUpOrTheDiamondsAreShort) {
  struct Case {
    const char* name;
    int64_t today;
    int64_t gold;
    bool sent;
    // The dialog belongs to missing diamonds alone: 29 against a price of 30 shows it, while a
    // used-up day sends nothing and shows none even with 1000 diamonds. A free shake goes out with
    // no gold.
    bool dialog;
  } cases[] = {
      {"free", 2, 0, true, false},
      {"29 diamonds", 6, 29, false, true},
      {"30 diamonds", 6, 30, true, false},
      {"used up", 10, 1000, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(running());
    progress(c.today, 10);
    Player->setGold(c.gold, false);
    auto& s = open();
    const size_t before = requests("msgid_P_MTREE_ROCK_REQ");
    s.sharkCallback();
    settle(0.2);
    EXPECT_EQ(requests("msgid_P_MTREE_ROCK_REQ") > before, c.sent);
    EXPECT_EQ(countOnLayer<costNotEnough>() > 0, c.dialog);
    ScenesM->destroyCCSUI(screen->getRealName());
    screen.reset();
    settle(0.1);
  }
}

TEST_F(MoneyTreeScreen, AShakenItemSetsTheBagCountAndTheDiamondsFollowTheReply) {
  ASSERT_NO_FATAL_FAILURE(running());
  progress(6, 20);
  Player->setGold(100, false);
  auto& s = open();
  // Recording begins before the shake, so a gain event posted while the reply is handled would be
  // caught.
  record({SHOW_ADD_GOODS});
  // The item count becomes 9, the CurValue, although the shake itself gave 2. In the same way the
  // gold is set to 70 and not reduced by a price on this side.
  answerShake(7, 21, {{"ID", ERK_Item}, {"Param1", 2}, {"Param2", kBoxGoods}, {"CurValue", 9}}, 70);
  s.sharkCallback();
  ASSERT_TRUE(settleUntil([&] { return tree()->getCurOpenNum() == 7; }));
  EXPECT_EQ(BagM->getNumById(kBoxGoods), 9);
  EXPECT_TRUE(posted.empty());  // the floating bar tells it, not the gain event
  EXPECT_EQ(Player->getGold(), 70);
  EXPECT_EQ(s.costText(), "30 (7/10)");
  // An error reply changes nothing.
  peer.answer("msgid_P_MTREE_ROCK_REQ", "msgid_P_MTREE_ROCK_ACK", Json{{"ErrCode", 5}}.dump());
  s.sharkCallback();
  // No change is expected, so there is no condition to wait for; a fixed time gives the error
  // reply room to arrive and be handled.
  settle(0.3);
  EXPECT_EQ(tree()->getCurOpenNum(), 7);
  EXPECT_EQ(Player->getGold(), 70);
}

TEST_F(MoneyTreeScreen, TheTimeLeftIsWrittenByLanguage) {
  struct Case {
    // 90061 seconds are one day, one hour, one minute and one second. English lets the hours run
    // on to 25, Chinese splits off the day; 360000 is likewise 100 hours or 4 days and 4 hours.
    std::optional<int64_t> secs;
    const char* en;
    const char* cn;
  } cases[] = {
      {90061, "25: 01: 01", "1天1时1分1秒"},   {0, "00: 00: 00", "0天0时0分0秒"},
      {59, "00: 00: 59", "0天0时0分59秒"},     {86399, "23: 59: 59", "0天23时59分59秒"},
      {360000, "100: 00: 00", "4天4时0分0秒"},
  };
  for (const Case& c : cases) {
    {
      // The block ends the English setting before the next check, which needs the fixture's
      // Chinese again.
      ScopedBuildConfig en{treeLanguage("en")};
      EXPECT_EQ(moneytree::getStringTime(c.secs), std::optional<std::string>(c.en)) << *c.secs;
    }
    EXPECT_EQ(moneytree::getStringTime(c.secs), std::optional<std::string>(c.cn)) << *c.secs;
  }
  // A negative time and a missing one have no text. Zero does have one, so the end of the activity
  // can still be written.
  EXPECT_EQ(moneytree::getStringTime(-1), std::nullopt);
  EXPECT_EQ(moneytree::getStringTime(std::nullopt), std::nullopt);
}

TEST_F(MoneyTreeScreen, TheScreenCountsDownAndClosesWhenTheActivityEnds) {
  ASSERT_NO_FATAL_FAILURE(running(3));
  // Listening starts before the screen opens, so that the count of one covers its whole life, from
  // the countdown to the closing.
  record({MTREE_TIME_OUT});
  auto& s = open();
  EXPECT_EQ(s.timeText(), "0天0时0分3秒");
  settle(1.0);
  EXPECT_EQ(s.timeText(), "0天0时0分2秒");
  // Together with the second already run this makes 3.5 seconds, past the end at 3. The screen
  // closes by itself here, so s must not be used any more.
  settle(2.5);
  EXPECT_FALSE(screenOpen());
  EXPECT_EQ(posted.size(), 1u);
}

TEST_F(MoneyTreeScreen, APreviewChangesNoTotalWhileAnOpenedBoxAppliesEveryKindOnItsConfirm) {
  ASSERT_NO_FATAL_FAILURE(running());
  // A total of 60 passes the first threshold of 50 and not the second of 150, so one box can be
  // opened and the other merely previewed.
  progress(0, 60);
  Player->setGold(50, false);
  Player->setCoin(1000, false);
  Player->setVit(40, false);
  auto& s = open();

  // Box 2 is shut: its contents as a preview.
  s.boxes()[1]->onTap();
  auto preview = s.lastPopup();
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->title(), "宝箱预览");
  EXPECT_EQ(preview->cellCount(), tree()->getBoxReward(2).size());
  EXPECT_EQ(requests("msgid_P_MTREE_OBOX_REQ"), 0u);
  // The preview has the same confirm as an opened box, so it is pressed too: it must close the
  // list without paying anything out.
  preview->confirm();
  settle(0.3);
  EXPECT_EQ(Player->getCoin(), 1000);
  EXPECT_EQ(BagM->getNumById(kBoxGoods), 0);
  EXPECT_EQ(countOnLayer<moneytree::moneytreeRewardLst>(), 0u);

  // Box 1 is openable: the server opens it.
  peer.answer("msgid_P_MTREE_OBOX_REQ", "msgid_P_MTREE_OBOX_ACK",
              Json{{"ErrCode", 0},
                   {"BIdx", 1},
                   {"EncLst",
                    {{"EncInfo",
                      {{{"ID", ERK_Item}, {"Param1", 3}, {"Param2", kBoxGoods}, {"CurValue", 3}},
                       {{"ID", ERK_Coin}, {"Param1", 20000}, {"Param2", 0}, {"CurValue", 21000}},
                       {{"ID", ERK_Gold}, {"Param1", 10}, {"Param2", 0}, {"CurValue", 60}},
                       {{"ID", ERK_Vit}, {"Param1", 20}, {"Param2", 0}, {"CurValue", 60}},
                       {{"ID", ERK_SunMoney}, {"Param1", 5}, {"Param2", 0}, {"CurValue", 5}}}}}},
                   {"ActInfo", {{"ActCond", {{"IdxLst", {1, 0, 0, 0}}}}}}}
                  .dump());
  record({SHOW_ADD_GOODS});
  s.boxes()[0]->onTap();
  // State 3 comes from the flags in the reply, so waiting for it also makes sure that the reply
  // has been handled.
  ASSERT_TRUE(settleUntil([&] { return s.boxes()[0]->state() == 3; }));
  EXPECT_EQ(bodies("msgid_P_MTREE_OBOX_REQ").back(), (Json{{"ActID", kActId}, {"Idx", 1}, {"BIdx", 1}}));
  auto opened = s.lastPopup();
  // lastPopup() would still give the preview if no new list had been made, so the two are
  // compared.
  ASSERT_TRUE(opened && opened != preview);
  EXPECT_EQ(opened->title(), "获得统计");
  EXPECT_EQ(opened->cellCount(), 5u);
  // The box counts as opened from the reply on, while the totals wait for the confirm. The checks
  // on coins and stamina before it keep these two moments apart.
  EXPECT_EQ(tree()->getBoxState(1), 3);
  // Nothing reaches the totals before the confirm.
  EXPECT_EQ(Player->getCoin(), 1000);
  EXPECT_EQ(Player->getVitM()->getVit(), 40);
  // Here the totals take their CurValue: the coins go from 1000 to 21000 and the stamina from 40
  // to 60. The bag, the diamonds and the sun money follow in the same way.
  opened->confirm();
  settle(0.3);
  EXPECT_EQ(BagM->getNumById(kBoxGoods), 3);
  EXPECT_EQ(Player->getCoin(), 21000);
  EXPECT_EQ(Player->getGold(), 60);
  EXPECT_EQ(Player->getVitM()->getVit(), 60);
  EXPECT_EQ(Player->getSunMoney(), std::optional<int64_t>(5));
  ASSERT_EQ(posted.size(), 1u);  // the item's gain, shown
  EXPECT_EQ(fields(posted.front().payload), (Json{{"goodID", kBoxGoods}, {"addedNum", 3}}));

  // Opened: a tap only says so.
  s.boxes()[0]->onTap();
  settle(0.2);
  // Still the one request that opened the box, so neither the preview nor the tap on the opened
  // box asked the server.
  EXPECT_EQ(requests("msgid_P_MTREE_OBOX_REQ"), 1u);
}

TEST_F(MoneyTreeScreen, TheRewardListsFrameListAndButtonStandCentredOnItsPanel) {
  ASSERT_NO_FATAL_FAILURE(running());
  progress(0, 60);
  auto& s = open();
  s.boxes()[1]->onTap();
  auto preview = s.lastPopup();
  ASSERT_TRUE(preview);
  settle(0.5);  // the panel's opening bounce
  engine::ui::Layout* panel = preview->panel();
  ASSERT_NE(panel, nullptr);
  const engine::Rect box = orv::test::worldBox(*panel);
  size_t parts = 0;
  for (const auto& child : panel->getChildren()) {
    SCOPED_TRACE(child->getName() + " " + child->typeName());
    const engine::Rect part = orv::test::worldBox(*child);
    EXPECT_TRUE(box.contains({part.minX(), part.minY()}) && box.contains({part.maxX(), part.maxY()}));
    // The frame, the list and the button are as wide as the panel's middle.
    if (part.size.width > 100) {
      // Centres are compared within a point, and only for parts wider than 100, so small pieces
      // such as a corner button may stand off the middle.
      EXPECT_NEAR(part.minX() + part.size.width / 2, box.minX() + box.size.width / 2, 1.0f);
      ++parts;
    }
  }
  // Guards the loop above: if the wide parts were missing or had become narrow, no centre would be
  // compared and the test would pass empty.
  EXPECT_GE(parts, 3u);
}

TEST_F(MoneyTreeScreen, OnlyThePlayersOwnBroadcastShakesTheTreeAndEveryOneAddsALine) {
  ASSERT_NO_FATAL_FAILURE(running());
  auto& s = open();
  ASSERT_TRUE(s.scene());
  struct Case {
    int64_t player;
    int64_t xNum;
    // The shakes add up over the rows. A broadcast of another player leaves both the count and the
    // last animation as they were, even a lucky one; the player's own plays yaoqianshu_2, or
    // yaoqianshu_3 when xNum is 2.
    int shakes;
    const char* anim;
    bool lucky;
  } cases[] = {
      {4242, 1, 0, "", false},
      {Player->getID(), 1, 1, "yaoqianshu_2", false},
      {4242, 2, 1, "yaoqianshu_2", true},
      {Player->getID(), 2, 2, "yaoqianshu_3", true},
  };
  size_t lines = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.player);
    peer.push("msgid_P_MTREE_ROCK_NTF", Json{{"MtreeRcd", shake(c.player, "n", ERK_Gold, 8, 0, c.xNum, now)}}.dump());
    // Every broadcast adds a line, whoever shook, so the new line tells that the push has been
    // handled and the tree can be judged.
    ASSERT_TRUE(settleUntil([&] { return s.noticeLines().size() == lines + 1; }));
    ++lines;
    EXPECT_EQ(s.scene()->shakes(), c.shakes);
    EXPECT_EQ(s.scene()->lastShake(), c.anim);
    EXPECT_EQ(s.noticeLines().front()->lucky(), c.lucky);
  }
  EXPECT_EQ(s.noticeLines().front()->rewardColor(), (engine::Color3B{0, 255, 255}));
}

TEST_F(MoneyTreeScreen, ANoticeLineNamesTheRewardInItsColour) {
  ASSERT_NO_FATAL_FAILURE(running());
  auto& s = open();
  // The last argument is xNum; 2 makes the line carry the luck suffix that is looked for below.
  s.setNoticeLab(shake(1, "Lin", ERK_Coin, 500, 0, 2));
  const auto& coinLine = *s.noticeLines().front();
  EXPECT_EQ(coinLine.rewardColor(), (engine::Color3B{255, 255, 0}));
  EXPECT_NE(coinLine.text().find("Lin"), std::string::npos);
  EXPECT_NE(coinLine.text().find("x500"), std::string::npos);
  EXPECT_NE(coinLine.text().find("(好运x2)"), std::string::npos);
  s.setNoticeLab(shake(1, "Lin", ERK_Vit, 5));
  EXPECT_EQ(s.noticeLines().front()->rewardColor(), (engine::Color3B{246, 100, 66}));
  // A kind without a name still shows its amount.
  s.setNoticeLab(shake(1, "Lin", 77, 4));
  EXPECT_EQ(s.noticeLines().front()->rewardText(), "x4");
  // An experience book has no kind picture; a box has one.
  constexpr int64_t kPlainItem = 12002, kBoxItem = 21841;
  // An item with a kind picture shows it between " 摇到 " and its name,
  // covering neither; one without starts where " 摇到 " ends.
  s.setNoticeLab(shake(1, "Lin", ERK_Item, 1, kPlainItem));
  const specialLabel* plain = s.noticeLines().front()->itemLabel();
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->icon());
  // With no picture the item's label starts right where the words before it end. The next line has
  // the same nickname, so this x also serves as the end of its words.
  const float saidEnd = plain->getPositionX();
  s.setNoticeLab(shake(1, "Lin", ERK_Item, 1, kBoxItem));
  const specialLabel* boxed = s.noticeLines().front()->itemLabel();
  ASSERT_TRUE(boxed);
  ASSERT_TRUE(boxed->icon());
  const engine::ui::ImageView& mark = *boxed->icon();
  const float markW = mark.getContentSize().width * mark.getScaleX();
  // The picture's x is its centre, counted from the label, so half its drawn width is taken off to
  // get the left edge. The checks after it allow one point for rounding.
  const float markLeft = boxed->getPositionX() + mark.getPositionX() - markW / 2;
  EXPECT_GE(markLeft, saidEnd - 1);
  EXPECT_LE(markLeft + markW, boxed->getPositionX() + 1);
  EXPECT_EQ(s.noticeLines().front()->rewardText(), boxed->getString());
  EXPECT_NE(boxed->getString().find("x1"), std::string::npos);
  // A record that is no object adds nothing.
  orv::test::LogCapture logs;
  s.setNoticeLab(Json("junk"));
  // Five lines were added before: coins, stamina, the unnamed kind and two items. The string
  // leaves that number as it is.
  EXPECT_EQ(s.noticeLines().size(), 5u);
}

TEST_F(MoneyTreeScreen, ALongNoticeLineIsDrawnSmallerWithinTheNotice) {
  ASSERT_NO_FATAL_FAILURE(running());
  // Installed before open(), so that the labels are measured with real glyphs; the test depends on
  // how wide the letters are.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  auto& s = open();
  struct Case {
    const char* nick;
    int64_t goods;
    bool shrinks;
  };
  // Sixteen wide letters and an item name overrun the line, while the short name with coins fits.
  // Goods 0 selects coins, so the row needs no field for the kind.
  for (const Case& c : {Case{"Lin", 0, false}, Case{"WWWWWWWWWWWWWWWW", 12002, true}}) {
    SCOPED_TRACE(c.nick);
    s.setNoticeLab(shake(1, c.nick, c.goods ? ERK_Item : ERK_Coin, 500, c.goods, 5));
    const auto& line = *s.noticeLines().front();
    const engine::Rect box = orv::test::worldBox(line);
    float right = box.minX();
    // The line's own box need not cover its pieces, so the right edge is taken from the piece that
    // reaches furthest.
    for (const auto& piece : line.getChildren()) right = std::max(right, orv::test::worldBox(*piece).maxX());
    EXPECT_LE(right, box.minX() + moneytree::moneytreeNoticeLab::kW + 0.5f);
    EXPECT_EQ(line.getChildren().front()->getScaleX() < 1, c.shrinks);
  }
}

TEST_F(MoneyTreeScreen, TheRewardKindsOfTheVipBoxAreListedOnceEach) {
  ASSERT_NO_FATAL_FAILURE(running());
  auto& s = open();
  EXPECT_EQ(s.rewardKinds(), 4u);  // coins, diamonds, stamina and one item
}

TEST_F(MoneyTreeScreen, TheRouterOpensNothingForAnArgumentNamingNoMoneyTree) {
  ASSERT_NO_FATAL_FAILURE(running());
  orv::test::LogCapture logs;
  // The tree is running, so the refusals are due to the argument: one names another activity type,
  // the other is no object at all.
  EXPECT_FALSE(MenuM->clickMoneyTree({{"ActivityType", 54}}));
  EXPECT_FALSE(MenuM->clickMoneyTree(Json("tree")));
  EXPECT_FALSE(screenOpen());
}

// The tester's shortcut --dev-open moneyTree opens the running tree.
TEST_F(MoneyTreeScreen, TheDevOpenEntryOpensTheRunningTree) {
  std::string error;
  auto request = parseDevOpen("moneyTree", error);
  ASSERT_TRUE(request) << error;
  // The entry takes no argument, so a name followed by one is already refused when parsed.
  EXPECT_FALSE(parseDevOpen("moneyTree:1", error));
  orv::test::LogCapture logs;
  // Parsing needs no game state, but running does: the same request fails without an activity and
  // succeeds once the tree runs.
  EXPECT_FALSE(runDevOpen(*request));  // no activity table yet
  ASSERT_NO_FATAL_FAILURE(running());
  ASSERT_TRUE(runDevOpen(*request));
  auto names = ScenesM->realNamesOf(UIMoneyTreeController::kName);
  ASSERT_EQ(names.size(), 1u);
  // Opened past the host's open(), so the handle is stored here for the host's destructor to close
  // the screen.
  screen = ScenesM->screenOf(names.front());
}

TEST_F(MoneyTreeScreen, ClosingClearsThePassDayCallbackAndALaterBroadcastReachesNothing) {
  ASSERT_NO_FATAL_FAILURE(running());
  auto& s = open();
  (void)s;
  ScenesM->destroyCCSUI(screen->getRealName());
  screen.reset();
  // The fixture shares ownership of the controller, so its pointer has to go as well before the
  // controller can be destroyed.
  controller.reset();
  settle(0.1);
  EXPECT_FALSE(screenOpen());
  // Called on the model after the screen has gone: a refresh callback left behind would run here
  // against a destroyed controller.
  tree()->passToday();  // the screen's refresh is gone with it
  peer.push("msgid_P_MTREE_ROCK_NTF", Json{{"MtreeRcd", shake(1, "x", ERK_Coin, 1)}}.dump());
  settle(0.3);
  // The model still takes in the broadcast without a screen, so the record is there when the tree
  // is next opened.
  EXPECT_EQ(ActivityM->getMTreeLst().size(), 1u);
}

}  // namespace
}  // namespace orv::app::moneytree_screen_test
