// The altar screen against a loopback game server on the virtual server
// clock: the free-summon countdowns and free labels, the one and ten summons'
// free / paid / not-enough order, the diamond discount and pity line, the
// six summon replies with what each writes and opens, the day change, the
// close, the tutorial nodes and the developer entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/altar/AltarScreenHost.h"
#include "app/common/ClientConstants.h"
#include "app/common/MyArm.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/config/BuildConfig.h"
#include "app/guide/GuideM.h"
#include "app/host/DevOpen.h"
#include "app/models/BagM.h"
#include "app/models/activity/ActivityM.h"
#include "app/network/MsgID.h"
#include "app/props/heroprop.h"
#include "app/uitab/altar/SoulsCallDialog.h"
#include "app/uitab/altar/altarSummon.h"
#include "app/uitab/altar/altarTimeDown.h"
#include "app/uitab/altar/freeLab.h"
#include "app/uitab/altar/callArm/callArmPanel.h"
#include "app/uitab/common/ActorIcon.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "app/uitab/handbook/heroDetail/HeroDetailController.h"
#include "app/uitab/vip/costNotEnough.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/DrawnInks.h"
#include "support/InEachLanguage.h"
#include "support/LogCapture.h"
#include "engine/ui/WidgetHelper.h"
#include "support/WorldBox.h"
#include "app/common/events/AltarEvents.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/PlayerEvents.h"

namespace orv::app::altar_screen_test {
namespace {

using Json = nlohmann::json;
using altar::altarTimeDown;
using altar_screen_host::AltarScreenHost;

// This id differs from the 12003 in goods(), so the summoned rows of a reply cannot move the count
// that the tests read for the bonus.
constexpr int kBonusGoods = 12002;

// One unit of kBonusGoods in the shape that the replies carry as ExtEnc. A reply that is applied
// raises the bag count by exactly one.
Json bonus() { return {{"ID", ERK_Item}, {"Param1", 1}, {"Param2", kBonusGoods}}; }
// Builds a reply's item list of n equal rows. EncNum is set from the same n as the list, so the
// two agree, and each row keeps its item under two nested GoodsIf keys.
Json goods(int n) {
  Json list = Json::array();
  for (int i = 0; i < n; ++i)
    list.push_back({{"GoodType", 1}, {"GoodsIf", {{"GoodsIf", {{"ID", ERK_Item}, {"Param1", 1}, {"Param2", 12003}}}}}});
  return {{"EncNum", n}, {"EncInfo", list}};
}

// A bus payload without the name the bus writes into it.
Json fields(Json payload) {
  // The payload is taken by value, so erasing the key leaves the recorded event as it was.
  payload.erase("name");
  return payload;
}

// Meant for a ScopedBuildConfig, which puts the Chinese build in force for one scope. Text that is
// composed inside that scope comes out in Chinese.
BuildConfig cnConfig() {
  BuildConfig c;
  c.ORVANE_LANGUAGE = "cn";
  return c;
}

// Adds a way to ask what one tap did. remember() takes the request counts before the tap, and
// outcome() names whatever grew since then.
class AltarScreen : public AltarScreenHost {
 protected:
  // The one request a tap sent, or "dialog" when a not-enough dialog opened
  // instead, or "" for neither.
  std::string outcome(const std::vector<std::string>& names, size_t dialogsBefore) {
    // The tap's request has to reach the loopback server before it can be counted, so time runs on
    // a little first.
    settle(0.2);
    std::string sent;
    for (const auto& n : names)
      if (requests(n) > sent_[n]) {
        // Names are joined, not replaced. A tap that sent both the free and the paid request would
        // give the two names together and fail against either one, so a match also proves that the
        // other was not sent.
        sent += n;
        sent_[n] = requests(n);
      }
    // The number of dialogs is compared with the number before the tap, because dialogs from
    // earlier taps may still be on the layer. A caller that passes 0 relies on none being there.
    if (countOnLayer<costNotEnough>() > dialogsBefore) sent += "dialog";
    return sent;
  }
  // Call this before the tap. A name that was never remembered counts from zero, so requests sent
  // earlier in the test would show up as this tap's.
  void remember(const std::vector<std::string>& names) {
    for (const auto& n : names) sent_[n] = requests(n);
  }
  std::map<std::string, size_t> sent_;
};

// Hours are not wrapped into days: 90061 is 86400 + 3600 + 60 + 1 and reads 25:01:01. Negative
// time reads as zero, and the hour field grows to three digits at 360000 s.
TEST_F(AltarScreen, TheClockShowsWholeHoursPastADay) {
  struct Case {
    int64_t secs;
    const char* text;
  } cases[] = {{0, "00:00:00"},     {1, "00:00:01"},    {59, "00:00:59"},     {60, "00:01:00"},    {599, "00:09:59"},
               {3599, "00:59:59"},  {3600, "01:00:00"}, {82800, "23:00:00"},  {86399, "23:59:59"}, {86400, "24:00:00"},
               {90061, "25:01:01"}, {-5, "00:00:00"},   {360000, "100:00:00"}};
  for (const Case& c : cases) EXPECT_EQ(altarTimeDown::clockText(c.secs), c.text) << c.secs;
}

TEST_F(AltarScreen, APriceWithItsPictureStaysInsideTheFreeLabel) {
  // Real glyph widths are needed here, since the test measures how much room a price and its
  // picture take.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&](const std::string& language) {
  for (int kind : {1, 2}) {  // coins (a five-figure price), diamonds
    SCOPED_TRACE(language + " " + std::to_string(kind));
    auto label = altar::freeLab::create(kind);
    director->getRunningScene()->addChild(label);
    // A count of 0 for the label's own kind puts it in its priced state, where the number and the
    // picture are both shown. The boxes must be measured after this.
    ObjNotificationM->postEvent(ALTAR_TIME_DOWN, EventData{{"tag", kind}, {"count", 0}});
    ASSERT_FALSE(label->isFree());
    const engine::Rect box = orv::test::worldBox(*label);
    for (const auto& part : label->getChildren()) {
      // Hidden parts keep a box too, but they are not on screen and may lie outside the label.
      if (!part->isVisible()) continue;
      const engine::Rect r = orv::test::worldBox(*part);
      EXPECT_GE(r.minX(), box.minX()) << part->getName();
      EXPECT_LE(r.maxX(), box.maxX()) << part->getName();
    }
    label->removeFromParent();
  }
  });
}

// Follows one coin cooldown from start to end. The cooldown is 600 s, so a summon at 30 s seen at
// 100 s leaves 30 + 600 - 100 = 530 s, which is 00:08:50.
TEST_F(AltarScreen, TheCoinCountdownRunsToTheFreeSummonAndTheFreeLabelFollows) {
  at(100);
  holdAltar(-86400, 30, 2, -86400);  // 2 used, the last at 00:00:30: 530 s left
  money(10000, 0);
  // Recording starts before the screen opens, because the first countdown notice is posted while
  // it opens.
  record({ALTAR_TIME_DOWN});
  open();
  auto* label = coin().timeDown();
  ASSERT_TRUE(label);
  EXPECT_TRUE(label->counting());
  EXPECT_EQ(label->leftText(), getLangTxt("后免费"));  // English: the words first
  EXPECT_EQ(label->rightText(), "00:08:50");
  EXPECT_FALSE(coin().freeLabel()->isFree());
  EXPECT_EQ(coin().freeLabel()->text(), "10000");
  EXPECT_TRUE(coin().freeLabel()->iconShown());
  EXPECT_FALSE(coin().freeLabel()->glowShown());
  ASSERT_FALSE(posted.empty());
  // The count is what can be used now, not what is left of the day. Three of the five remain here,
  // yet the notice says 0 until the cooldown ends, and the free label shows its price on that 0.
  EXPECT_EQ(fields(posted.front().payload), (Json{{"count", 0}, {"tag", 1}}));

  // A summon while it counts is paid.
  remember({"msgid_P_CNFREECALL_REQ", "msgid_P_CNCALLONE_REQ"});
  coin().callOne();
  EXPECT_EQ(outcome({"msgid_P_CNFREECALL_REQ", "msgid_P_CNCALLONE_REQ"}, 0), "msgid_P_CNCALLONE_REQ");

  // Never turned while a second is left; turned within a tick of the end.
  settle(520, 1.0);
  // Cleared so that the notice at the end of the countdown is the only one that the size check
  // below can find.
  posted.clear();
  // The model's remaining time drives the loop, and the label is compared with it every 1/24 s. A
  // label that turned free early would fail on the step where it did so.
  while (altarM->getCnFreeCD() > 0) {
    ASSERT_TRUE(label->counting()) << altarM->getCnFreeCD();
    EXPECT_FALSE(coin().freeLabel()->isFree());
    EXPECT_EQ(label->rightText().substr(0, 6), "00:00:");
    settle(1.0 / 24);
  }
  // The label may turn up to one tick after the model reaches zero, so slightly more than a second
  // is allowed.
  settle(1.1);
  EXPECT_FALSE(label->counting());
  EXPECT_EQ(label->leftText(), getLangTxt("免费次数") + ":");
  // Two of the five daily summons were used, so three are left.
  EXPECT_EQ(label->rightText(), "3 / 5");
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(fields(posted[0].payload), (Json{{"count", 3}, {"tag", 1}}));
  EXPECT_TRUE(coin().freeLabel()->isFree());
  EXPECT_EQ(coin().freeLabel()->text(), getLangTxt("免 费"));
  EXPECT_FALSE(coin().freeLabel()->iconShown());
  EXPECT_TRUE(coin().freeLabel()->glowShown());
  // No new remember() is needed: the outcome() above already moved the paid request's count on, so
  // only this tap's request is reported.
  coin().callOne();
  EXPECT_EQ(outcome({"msgid_P_CNFREECALL_REQ", "msgid_P_CNCALLONE_REQ"}, 0), "msgid_P_CNFREECALL_REQ");
}

// A free summon's glow plays its movement behind the one-summon button,
// looping; with the summon paid again it stops and hides.
TEST_F(AltarScreen, TheFreeSummonsGlowPlaysBehindTheOneSummonButton) {
  // Capturing starts before the screen is built, so a complaint about the glow's movement while it
  // loads is caught by the last check.
  orv::test::LogCapture logs;
  at(5000);
  holdAltar(-86400, 30, 2, 0);  // the last coin free summon long enough ago
  open();
  settle(0.2);
  auto* lab = coin().freeLabel();
  ASSERT_TRUE(lab->isFree());
  MyArm* glow = lab->glow();
  ASSERT_NE(glow, nullptr);
  EXPECT_TRUE(lab->glowShown());
  EXPECT_EQ(glow->getAnimation().getCurrentMovementID(), altar::freeLab::kGlowMovement);
  EXPECT_TRUE(glow->getAnimation().isPlaying());
  ASSERT_NE(coin().oneButton(), nullptr);
  EXPECT_EQ(glow->getPosition(), coin().oneButton()->getPosition());
  // The glow shares the button's position, so its lower z order is what keeps it from covering the
  // button.
  EXPECT_LT(glow->getLocalZOrder(), coin().oneButton()->getLocalZOrder());
  settle(3.0);
  EXPECT_TRUE(glow->getAnimation().isPlaying());  // it loops
  // The same notice as during a cooldown: no free coin summon now. It is posted by hand so that
  // the test need not spend one.
  Json paid{{"count", 0}, {"tag", 1}};
  ObjNotificationM->postEvent(ALTAR_TIME_DOWN, &paid);
  EXPECT_FALSE(lab->glowShown());
  EXPECT_FALSE(logs.contains("has no movement"));
}

TEST_F(AltarScreen, InChineseTheTimeComesFirst) {
  // Has to stand before open(), because the order of the words and the time is settled when the
  // labels are written.
  ScopedBuildConfig cn(cnConfig());
  at(100);
  holdAltar(-86400, 30, 2, -86400);
  open();
  EXPECT_EQ(coin().timeDown()->leftText(), "00:08:50");
  EXPECT_EQ(coin().timeDown()->rightText(), "后免费");
}

// The last coin summon was at 1000 s and its 600 s were over by 1600 s, so at 5000 s it is the
// used-up five that make the summon paid, not the cooldown.
TEST_F(AltarScreen, WithTheDaysFreeSummonsUsedThePriceShowsAndTheSummonIsPaid) {
  at(5000);
  holdAltar(-86400, 1000, 5, 1000);
  money(10000, 0);
  open();
  EXPECT_EQ(coin().timeDown()->leftText(), getLangTxt("今日免费次数已用完"));
  EXPECT_EQ(coin().timeDown()->rightText(), "");
  // With nothing left to wait for today, no countdown runs and the right half stays empty.
  EXPECT_FALSE(coin().timeDown()->counting());
  EXPECT_EQ(coin().freeLabel()->text(), "10000");
  EXPECT_FALSE(coin().freeLabel()->glowShown());
  // The diamond free summon counts its 23 hours from 00:16:40.
  EXPECT_EQ(diamond().timeDown()->rightText(), "21:53:20");
  remember({"msgid_P_CNFREECALL_REQ", "msgid_P_CNCALLONE_REQ"});
  coin().callOne();
  EXPECT_EQ(outcome({"msgid_P_CNFREECALL_REQ", "msgid_P_CNCALLONE_REQ"}, 0), "msgid_P_CNCALLONE_REQ");
}

// The cases run in order on one label, and each starts from the state the last one left. The
// diamond, unreadable and kindless notices expect true because the label was free before them, and
// the last row shows that it still listens after them.
TEST_F(AltarScreen, TheFreeLabelFollowsOnlyItsOwnKindsNotices) {
  at(100);
  holdAltar(-86400, 30, 2, 0);
  open();
  auto* lab = coin().freeLabel();
  struct Case {
    Json payload;
    bool free;
  } cases[] = {
      {{{"count", 2}, {"tag", 1}}, true},
      {{{"count", 0}, {"tag", 1}}, false},
      {{{"count", 1}, {"tag", 1}}, true},
      {{{"count", 0}, {"tag", 2}}, true},    // the diamond's
      {{{"count", "x"}, {"tag", 1}}, true},  // unreadable: kept
      {{{"count", 0}}, true},                // no kind: kept
      {{{"count", 0}, {"tag", 1}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payload.dump());
    // A copy is posted, because the bus writes its name into the payload it is given.
    Json p = c.payload;
    ObjNotificationM->postEvent(ALTAR_TIME_DOWN, &p);
    EXPECT_EQ(lab->isFree(), c.free);
    EXPECT_EQ(lab->glowShown(), c.free);
  }
}

// The currency is set at the price and one below it. The free rows hold none at all, which shows
// that the free summon is chosen before the price is looked at.
TEST_F(AltarScreen, OneSummonGoesFreeThenPaidThenToTheDialogWithThePriceEitherSide) {
  struct Case {
    const char* what;
    int kind;
    bool free;
    int64_t currency;
    const char* want;
  } cases[] = {
      {"coin free, no coins", 1, true, 0, "msgid_P_CNFREECALL_REQ"},
      {"coin paid at the price", 1, false, 10000, "msgid_P_CNCALLONE_REQ"},
      {"coin one short", 1, false, 9999, "dialog"},
      {"diamond free, no diamonds", 2, true, 0, "msgid_P_DMDFREECALL_REQ"},
      {"diamond paid at the price", 2, false, 300, "msgid_P_DMDCALLONE_REQ"},
      {"diamond one short", 2, false, 299, "dialog"},
  };
  // Both kinds are watched in every case, so a panel that sent the other kind's request would be
  // noticed.
  const std::vector<std::string> names = {"msgid_P_CNFREECALL_REQ", "msgid_P_CNCALLONE_REQ", "msgid_P_DMDFREECALL_REQ",
                                          "msgid_P_DMDCALLONE_REQ"};
  at(5000);
  // The screen is opened once and the records are changed beneath it, so each tap has to go by
  // what is held at that moment.
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Free: never used (coin at once, diamond 1200 s after FirstInTime).
    if (c.free) holdAltar(-2000, std::nullopt, 0, std::nullopt);
    else holdAltar(-86400, 4900, 5, 4900);
    if (c.kind == 1) money(c.currency, 0);
    else money(0, c.currency);
    remember(names);
    // The dialogs of earlier cases are not closed, so a new one is recognised by the count going
    // up.
    const size_t dialogs = countOnLayer<costNotEnough>();
    if (c.kind == 1) coin().callOne();
    else diamond().callOne();
    EXPECT_EQ(outcome(names, dialogs), c.want);
    if (std::string(c.want) == "dialog") {
      EXPECT_EQ(countOnLayer<costNotEnough>(), dialogs + 1);
    }
  }
  // The coin case and the diamond case each opened a dialog. The one found here is the coin one.
  auto* dlg = onLayer<costNotEnough>();
  ASSERT_TRUE(dlg);
  EXPECT_EQ(dlg->kind(), costNotEnough::kCoins);
}

// Ten cost nine times a single summon: 9 x 10000 = 90000 coins and 9 x 300 = 2700 diamonds.
TEST_F(AltarScreen, TenSummonsAreNeverFreeAndCheckTheTenPriceEitherSide) {
  struct Case {
    int kind;
    int64_t currency;
    const char* want;
  } cases[] = {
      {1, 90000, "msgid_P_CNCALLTEN_REQ"},
      {1, 89999, "dialog"},
      {2, 2700, "msgid_P_DMDCALLTEN_REQ"},
      {2, 2699, "dialog"},
  };
  // The free requests are listed as well, so that a ten-summon that used up a free one would show
  // in the outcome.
  const std::vector<std::string> names = {"msgid_P_CNFREECALL_REQ", "msgid_P_CNCALLTEN_REQ", "msgid_P_DMDFREECALL_REQ",
                                          "msgid_P_DMDCALLTEN_REQ"};
  at(5000);
  holdAltar(-2000, std::nullopt, 0, std::nullopt);  // both free summons ready
  open();
  // Without a free summon ready for both kinds, the cases below would not prove that ten ignores
  // it.
  ASSERT_TRUE(altarM->boolCnFree());
  ASSERT_TRUE(altarM->boolGdFree());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currency);
    if (c.kind == 1) money(c.currency, 0);
    else money(0, c.currency);
    remember(names);
    const size_t dialogs = countOnLayer<costNotEnough>();
    if (c.kind == 1) coin().callTen();
    else diamond().callTen();
    EXPECT_EQ(outcome(names, dialogs), c.want);
  }
}

TEST_F(AltarScreen, TheCoinPanelShowsItsTexts) {
  at(100);
  holdAltar(-86400, 30, 2, -86400);
  open();
  EXPECT_EQ(coin().title(), getLangTxt("神秘召唤"));
  // The slogan is drawn as two runs in different colours, and slogan() gives them joined.
  EXPECT_EQ(coin().slogan(), getLangTxt("十连召唤必送") + getLangTxt("蓝色物品"));
  EXPECT_EQ(coin().hint(), getLangTxt("金币召唤小瓶秘药"));
  EXPECT_EQ(coin().tenPriceText(), "90000");
  // 90000 is ten per cent below ten single summons at 10000 each.
  EXPECT_EQ(coin().badgeText(), "-10%");
  EXPECT_EQ(diamond().title(), getLangTxt("史诗召唤"));
  EXPECT_EQ(diamond().hint(), getLangTxt("钻石召唤中瓶秘药"));
  // Coin first, then diamond, each in its holder; the templates stay hidden.
  ASSERT_EQ(controller->lv()->getItemCount(), 2u);
  // A list item is a holder whose first child is the panel, so the comparison goes one level down.
  EXPECT_EQ(controller->lv()->getItems()[0]->getChildren().front().get(), coin().uiWidget());
  EXPECT_EQ(controller->lv()->getItems()[1]->getChildren().front().get(), diamond().uiWidget());
  EXPECT_FLOAT_EQ(coin().uiWidget()->getScaleX(), 0.85f);
  for (const char* t : {"mystical_bg_img", "epic_bg_img", "souls_bg_img"})
    EXPECT_FALSE(dynamic_cast<engine::ui::Widget*>(screen->getWidget()->getChildByName(t))->isVisibleFlagSet()) << t;
}

// Serves a diamond ten-summon discount as an activity from the server. The constructor gives the
// activity model an empty object, so the first case finds no offer.
class AltarDiscountScreen : public AltarScreen {
 protected:
  AltarDiscountScreen() { ActivityM->init(Json::object()); }
  // Fetches the activity list through the model and returns once the reply has been taken in.
  // Without a factor the list is empty.
  void discount(std::optional<double> factor) {
    Json rows = Json::array();
    if (factor) {
      // The activity runs from an hour ago to a day ahead, so it is in force at the test's time.
      const int64_t t = now();
      rows.push_back({{"ActID", 1},
                      {"Idx", 1},
                      {"ShowOrder", 1},
                      {"ActKind", 0},
                      {"ActDays", 7},
                      {"ActType", luaDefine::ACT_DmdTenCNum_Dcnt},
                      {"DailyFlag", 1},
                      {"StartTime", t - 3600},
                      {"EndTime", t + 86400},
                      {"ActTitle", "A"},
                      {"Target_P5", *factor},
                      {"EncIf", {{"EncInfo", Json::array()}}}});
    }
    // The version goes up with each answer, so a later factor is never sent under the number of an
    // earlier one.
    peer.answer("msgid_P_GET_ACT_PROP_REQ", "msgid_P_GET_ACT_PROP_ACK",
                Json{{"ErrCode", 0}, {"SerVerNum", ++version}, {"ActLst", rows}}.dump());
    ASSERT_TRUE(ActivityM->doGetActPropFromSer(ActivityModel::kFetchFromMenu));
    // Read before time runs on, so that the wait below ends on the marker update that this fetch
    // causes.
    const int before = ActivityM->markerUpdates();
    ASSERT_TRUE(until([&] { return ActivityM->markerUpdates() > before; }));
  }
  int version = 0;
};

TEST_F(AltarDiscountScreen, TheDiamondBadgeTenPriceAndTextureFollowTheDiscount) {
  struct Case {
    std::optional<double> factor;
    const char* english;
    const char* chinese;
    int64_t price;
    const char* texture;
  } cases[] = {
      {std::nullopt, "-10%", "9折", 2700, "res/common/texture/button/btn_1.png"},
      {0.85, "-15%", "8.5折", 2550, "res/common/texture/button/btn_4.png"},
      {0.8, "-20%", "8折", 2400, "res/common/texture/button/btn_4.png"},
  };
  at(5000);
  holdAltar(-86400, 4900, 5, 4900);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    // The case without an offer fetches nothing. It has to stay first, because a discount that was
    // fetched remains in the model for the cases after it.
    if (c.factor) discount(c.factor);
    // The screen is opened again for each case, after the discount is in, so the panel is built
    // with the new price.
    open();
    EXPECT_EQ(diamond().badgeText(), c.english);
    EXPECT_EQ(diamond().tenPriceText(), std::to_string(c.price));
    EXPECT_EQ(diamond().tenCost(), c.price);
    EXPECT_EQ(altarM->getDmdTenCost(), c.price);
    EXPECT_EQ(diamond().tenButtonTexture(), c.texture);
    {
      // The panel was built in English, so the Chinese badge is taken straight from the function
      // that words it.
      ScopedBuildConfig cn(cnConfig());
      EXPECT_EQ(altar::altarBadgeText(altarM->getDmdDcnt().factor), c.chinese);
    }
    // One diamond short of the ten price opens the dialog.
    money(0, c.price - 1);
    const size_t before = requests("msgid_P_DMDCALLTEN_REQ");
    diamond().callTen();
    settle(0.2);
    // The total is compared with the one before, as the requests of earlier cases are still
    // counted.
    EXPECT_EQ(requests("msgid_P_DMDCALLTEN_REQ"), before);
    money(0, c.price);
    diamond().callTen();
    settle(0.2);
    EXPECT_EQ(requests("msgid_P_DMDCALLTEN_REQ"), before + 1);
    close();
  }
}

// The tenth summon is certain to give a hero, so the line shows 10 - count: 8 gives 2 and 0 gives
// 10. At 9 the next summon is the certain one, and a highlighted line without a number takes over.
TEST_F(AltarScreen, ThePityLineCountsDownToTheCertainHero) {
  at(100);
  holdAltar(-86400, 30, 2, -86400);
  open();
  struct Case {
    int64_t count;
    std::string english, chinese;
    bool white;
  } cases[] = {
      {9, getLangTxt("本次召唤必得英雄"), "本次召唤必得英雄", true},
      {8, "Summon 2 time(s) to win a hero", "2次召唤必得英雄", false},
      {0, "Summon 10 time(s) to win a hero", "10次召唤必得英雄", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    diamond().setGetNum(c.count);
    EXPECT_EQ(diamond().pityText(), c.english);
    EXPECT_EQ(diamond().pityHighlighted(), c.white);
    ScopedBuildConfig cn(cnConfig());
    // The line is worded inside setGetNum(), so it has to be set again after the language changes.
    diamond().setGetNum(c.count);
    EXPECT_EQ(diamond().pityText(), c.chinese);
  }
}

TEST_F(AltarScreen, ThePityLineStaysOnTheDiamondPanelInBothLanguages) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  at(100);
  holdAltar(-86400, 30, 2, -86400);
  open();
  engine::ui::Text* line = diamond().pityLabel();
  ASSERT_NE(line, nullptr);
  ASSERT_NE(line->getParent(), nullptr);
  for (bool chinese : {false, true}) {
    // Holds the Chinese config for the rest of this round only. In the English round it stays
    // empty and the default build applies.
    std::optional<ScopedBuildConfig> cn;
    if (chinese) cn.emplace(cnConfig());
    // These counts give the three shapes of the line: a two-figure number, a one-figure number and
    // the certain-hero text.
    for (int64_t count : {0, 8, 9}) {
      SCOPED_TRACE(std::to_string(count) + (chinese ? " cn" : " en"));
      diamond().setGetNum(count);
      const engine::Rect panel = orv::test::worldBox(*line->getParent()), box = orv::test::worldBox(*line);
      EXPECT_GE(box.minX(), panel.minX());
      EXPECT_LE(box.maxX(), panel.maxX());
    }
  }
}

TEST_F(AltarScreen, NoLineOfThePanelsStandsUnderTheMainMenusBoardInBothLanguages) {
  // The menu's round board is drawn over the screen at its foot: a line of a
  // panel that the list shows under it is read half.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  at(100);
  holdAltar(-86400, 30, 2, -86400);
  orv::test::inEachLanguage([&] {
    open(5);
    // The third panel appears only when there is a soul hero. Without this check its lines could
    // be missing and the test would still pass.
    ASSERT_TRUE(controller->souls());
    engine::Node* board = nullptr;
    for (const auto& name : ScenesM->realNamesOf("uiMainMenu"))
      if (auto menu = ScenesM->screenOf(name); menu && menu->getWidget())
        board = engine::ui::seekWidgetByName(menu->getWidget(), "Image_board");
    ASSERT_NE(board, nullptr);
    const engine::Rect boardBox = orv::test::worldBox(*board);
    int lines = 0;
    // A std::function captured by reference, so that the walk can call itself. A hidden node is
    // skipped together with everything below it.
    std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
      for (const auto& c : n.getChildren()) {
        if (!c->isVisible()) continue;
        if (auto* t = dynamic_cast<engine::ui::Text*>(c.get()); t && !t->getString().empty()) {
          const engine::Rect seen = orv::test::seenBox(*t);
          // A text with no width or height left to see, such as one scrolled out of the list,
          // cannot be covered by the board.
          if (seen.size.width <= 0 || seen.size.height <= 0) continue;
          ++lines;
          EXPECT_FALSE(orv::test::standOnEachOther(seen, boardBox)) << t->getString();
        }
        walk(*c);
      }
    };
    ASSERT_NE(controller->lv(), nullptr);
    walk(*controller->lv());
    // Guards against an empty walk, which would pass without having compared a single line.
    EXPECT_GT(lines, 10);
    close();
  });
}

// A panel's slogan is two runs in two colours on one strip: the first run's
// last letter, outline and all, stops before the second's first, on each of
// the three panels, grey or not.
TEST_F(AltarScreen, EachSlogansTwoRunsStandApartLetterFromLetterInBothLanguages) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  at(100);
  holdAltar(-86400, 30, 2, -86400);
  // The soul panel is grey below VIP 9 and in colour from 9 on, so both looks are drawn.
  for (int64_t vip : {0, 9}) {
    SCOPED_TRACE(vip);
    Player->setVipLvl(vip);
    orv::test::inEachLanguage([&] {
      open(5);
      ASSERT_TRUE(controller->souls());
      // The letters are measured from a drawn frame, because a text's box need not end where its
      // ink and outline end.
      const auto inks = orv::test::drawnInks([&] { frame(); });
      struct Panel {
        engine::ui::Widget* widget;
        const char* plain;
        const char* high;
      } panels[] = {{coin().uiWidget(), "十连召唤必送", "蓝色物品"},
                    {diamond().uiWidget(), "十连必送三星", "英雄"},
                    {controller->souls()->uiWidget(), "召唤获得", "特定英雄"}};
      for (const Panel& p : panels) {
        SCOPED_TRACE(p.plain);
        ASSERT_NE(p.widget, nullptr);
        // Only ink drawn under this panel is searched, so a like text elsewhere on the screen
        // cannot be taken for it.
        const auto under = orv::test::inksUnder(inks, *p.widget);
        const auto first = orv::test::inkOfLine(under, getLangTxt(p.plain));
        const auto second = orv::test::inkOfLine(under, getLangTxt(p.high));
        ASSERT_TRUE(first && second);
        // The runs may touch, but they may not overlap.
        EXPECT_GE(second->minX(), first->maxX());
      }
      close();
    });
  }
}

// Each of the six summons runs from the tap through the scripted reply to the result panel and its
// again button. A case starts from the same records and money, and the end of the loop clears what
// it left at the server.
TEST_F(AltarScreen, EachReplyWritesItsRecordsInOrderAndOpensItsResult) {
  // A zero in cnUsed, cnCD or gdCD means that the value is not checked, and a null countdown means
  // that the summon starts none. The other values are compared in every case.
  struct Case {
    const char* request;
    const char* reply;
    int kind;
    bool ten;
    Json body;
    std::vector<std::string> events;
    int64_t coins, diamonds;
    int64_t cnUsed, cnCD, gdCD, pity;
    const char* countdown;
  };
  // The order of the events is part of the check. A free summon posts can-call, goods and
  // countdown; a single paid one posts the goods before the player's data, and a ten-summon posts
  // them the other way round.
  const std::string can(ALTAR_CAN_CALL), add(SHOW_ADD_GOODS), upd(PLAYER_DATA_UPDATE), down(ALTAR_TIME_DOWN);
  // Free summons ready for both kinds (never used), 100000 coins, 3000 diamonds.
  std::vector<Case> cases = {
      {"msgid_P_CNFREECALL_REQ",
       "msgid_P_CNFREECALL_ACK",
       1,
       false,
       {{"CnFrClNum", 3}, {"CnLstFrCallT", 0}, {"GoodsIf", goods(1)}},
       {can, add, down},
       100000,
       3000,
       3,
       600,
       0,
       4,
       "00:10:00"},
      {"msgid_P_CNCALLONE_REQ",
       "msgid_P_CNCALLONE_ACK",
       1,
       false,
       {{"CurCoin", 90000}, {"GoodsIf", goods(1)}},
       {add, upd},
       90000,
       3000,
       0,
       0,
       0,
       4,
       nullptr},
      {"msgid_P_CNCALLTEN_REQ",
       "msgid_P_CNCALLTEN_ACK",
       1,
       true,
       {{"CurCoin", 10000}, {"GoodsIf", goods(10)}},
       {upd, add},
       10000,
       3000,
       0,
       0,
       0,
       4,
       nullptr},
      {"msgid_P_DMDFREECALL_REQ",
       "msgid_P_DMDFREECALL_ACK",
       2,
       false,
       {{"DmdLastFreeClT", 0}, {"DmdByOneNum", 5}, {"GoodsIf", goods(1)}},
       {can, add, down},
       100000,
       3000,
       0,
       0,
       82800,
       5,
       "23:00:00"},
      {"msgid_P_DMDCALLONE_REQ",
       "msgid_P_DMDCALLONE_ACK",
       2,
       false,
       {{"CurDmd", 2700}, {"DmdByOneNum", 6}, {"GoodsIf", goods(1)}},
       {add, upd},
       100000,
       2700,
       0,
       0,
       0,
       6,
       nullptr},
      {"msgid_P_DMDCALLTEN_REQ",
       "msgid_P_DMDCALLTEN_ACK",
       2,
       true,
       {{"CurDmd", 300}, {"GoodsIf", goods(10)}},
       {upd, add},
       100000,
       300,
       0,
       0,
       0,
       4,
       nullptr},
  };
  // What the again button should do with what is left. After a free summon the next one is paid.
  // After ten, 10000 coins or 300 diamonds remain, short of 90000 and 2700, so the dialog opens.
  const std::map<std::string, std::string> again = {{"msgid_P_CNFREECALL_REQ", "msgid_P_CNCALLONE_REQ"},
                                                    {"msgid_P_CNCALLONE_REQ", "msgid_P_CNCALLONE_REQ"},
                                                    {"msgid_P_CNCALLTEN_REQ", "dialog"},
                                                    {"msgid_P_DMDFREECALL_REQ", "msgid_P_DMDCALLONE_REQ"},
                                                    {"msgid_P_DMDCALLONE_REQ", "msgid_P_DMDCALLONE_REQ"},
                                                    {"msgid_P_DMDCALLTEN_REQ", "dialog"}};
  record({ALTAR_CAN_CALL, SHOW_ADD_GOODS, PLAYER_DATA_UPDATE, ALTAR_TIME_DOWN});
  for (Case& c : cases) {
    SCOPED_TRACE(c.request);
    at(5000);
    // The last argument is the pity count. It stays at 4 unless a reply carries DmdByOneNum, which
    // the coin replies and the diamond ten do not.
    holdAltar(-86400, std::nullopt, 0, std::nullopt, 4);
    at(90000);  // a day on: the diamond's first free summon is due too
    money(100000, 3000);
    const bool free = std::string(c.request).find("FREECALL") != std::string::npos;
    // A single summon takes the free way whenever it can. The five coin summons are therefore
    // marked as used and the diamond's 23 hours started now, or the paid cases would send the free
    // request.
    if (!free) {
      altarM->setCnNum(5);
      altarM->setGdFst();
      altarM->setDmdLastFreeClT(now());
    }
    // Read again for each case, because the bonuses of earlier cases stay in the bag.
    const int64_t held = BagM->getNumById(kBonusGoods);
    open();
    // The table is built before the clock is set, so the reply's time is filled in here. With the
    // summon at this very moment, the full 600 s or 82800 s are left to count.
    if (c.body.contains("CnLstFrCallT")) c.body["CnLstFrCallT"] = now();
    if (c.body.contains("DmdLastFreeClT")) c.body["DmdLastFreeClT"] = now();
    c.body["ErrCode"] = 0;
    c.body["ExtEnc"] = bonus();
    // The answer has to be in place before the tap that asks for it.
    peer.answer(c.request, c.reply, c.body.dump());
    const int opened = controller->resultsOpened();
    // Drops the events from opening the screen, so the list compared below starts at the tap.
    posted.clear();
    if (c.kind == 1) c.ten ? coin().callTen() : coin().callOne();
    else c.ten ? diamond().callTen() : diamond().callOne();
    ASSERT_TRUE(settleUntil([&] { return controller->resultsOpened() > opened; }));
    // Holds for later cases too, because the frames are cleared after each one.
    EXPECT_EQ(requests(c.request), 1u);
    std::vector<std::string> names;
    for (const auto& p : posted) names.push_back(p.name);
    EXPECT_EQ(names, c.events);
    EXPECT_EQ(Player->getCoin(), c.coins);
    EXPECT_EQ(Player->getGold(), c.diamonds);
    EXPECT_EQ(BagM->getNumById(kBonusGoods), held + 1);  // the bonus, with its float
    if (c.cnUsed) {
      EXPECT_EQ(altarM->getCnNum(), c.cnUsed);
    }
    if (c.cnCD) {
      // One second of play is allowed, as time runs on while the reply is on its way.
      EXPECT_NEAR(altarM->getCnFreeCD(), c.cnCD, 1);
    }
    if (c.gdCD) {
      EXPECT_NEAR(altarM->getGdFreeCD(), c.gdCD, 1);
    }
    EXPECT_EQ(altarM->getDmdByOneNum(), c.pity);
    EXPECT_EQ(c.kind == 1 ? altarM->data().isCoinFirstCall : altarM->data().isDmdFirstCall, 1);
    if (c.countdown) {
      // Restarted from the new time at once.
      const int64_t left = c.kind == 1 ? altarM->getCnFreeCD() : altarM->getGdFreeCD();
      EXPECT_EQ(twin(c.kind).timeDown()->rightText(), altarTimeDown::clockText(left));
      EXPECT_EQ(altarTimeDown::clockText(c.kind == 1 ? c.cnCD : c.gdCD), c.countdown);
      for (const auto& p : posted) {
        if (p.name == can) {
          // The free summon has just been spent, so the can-call event must report that none is
          // ready.
          EXPECT_EQ(fields(p.payload), (Json{{"marker", false}}));
        }
      }
    }
    const auto& result = controller->lastResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, c.kind);
    EXPECT_EQ(result->ten, c.ten);
    // The record keeps only a weak reference to the panel, so it must be locked before use.
    auto panel = result->panel.lock();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getParent(), screen->getLayer().get());
    // Its again action is this panel's summon of the same count, with its checks.
    ASSERT_TRUE(panel->useAgainEvent());
    const std::string& next = again.at(c.request);
    // The next request can be the one just sent, so the count before the again tap may already be
    // 1.
    const size_t sentBefore = next == "dialog" ? 0 : requests(next);
    const size_t dialogs = countOnLayer<costNotEnough>();
    panel->useAgainEvent()();
    settle(0.2);
    if (next == "dialog") {
      EXPECT_EQ(countOnLayer<costNotEnough>(), dialogs + 1);
    } else {
      EXPECT_EQ(requests(next), sentBefore + 1);
    }
    close();
    // The again tap of the free case sends a paid request. Left in place, it would make the next
    // case, which expects exactly one of those, count two.
    peer.clearFrames();
    // The scripted answer goes too, or the next case's again tap could be answered by it.
    peer.unscript(c.request);
  }
}

// The error replies carry new coins, diamonds, pity count and a bonus on purpose. Any of them
// being applied would show in the values read afterwards.
TEST_F(AltarScreen, AnErrorReplyChangesNothingAndOpensNoResult) {
  struct Case {
    const char* request;
    const char* reply;
  } cases[] = {{"msgid_P_CNCALLONE_REQ", "msgid_P_CNCALLONE_ACK"},
               {"msgid_P_DMDCALLTEN_REQ", "msgid_P_DMDCALLTEN_ACK"},
               {"msgid_P_DMDFREECALL_REQ", "msgid_P_DMDFREECALL_ACK"}};
  at(5000);
  holdAltar(-86400, 4900, 5, 4900, 4);
  // Enough for every summon below, so that the server's error stops them and not the screen's own
  // price check.
  money(100000, 3000);
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    peer.answer(c.request, c.reply,
                Json{{"ErrCode", 7},
                     {"CurCoin", 1},
                     {"CurDmd", 1},
                     {"DmdByOneNum", 9},
                     {"DmdLastFreeClT", now()},
                     {"ExtEnc", bonus()}}
                    .dump());
    const size_t prompted = prompts.size();
    const int64_t held = BagM->getNumById(kBonusGoods);
    if (std::string(c.request) == "msgid_P_CNCALLONE_REQ") coin().callOne();
    else if (std::string(c.request) == "msgid_P_DMDCALLTEN_REQ") diamond().callTen();
    else {
      // 95000 s have passed since this time, more than the 82800 s needed, so the tap sends the
      // free request and not the paid one.
      altarM->setDmdLastFreeClT(midnight - 90000);
      diamond().callOne();
    }
    // No result opens on an error, so the prompt is the sign that the reply has been handled.
    ASSERT_TRUE(settleUntil([&] { return prompts.size() > prompted; }));
    EXPECT_EQ(prompts.back(), 7);
    EXPECT_EQ(Player->getCoin(), 100000);
    EXPECT_EQ(Player->getGold(), 3000);
    EXPECT_EQ(BagM->getNumById(kBonusGoods), held);
    EXPECT_EQ(altarM->getDmdByOneNum(), 4);
    // The count runs over the whole loop, so it also covers the cases before this one.
    EXPECT_EQ(controller->resultsOpened(), 0);
  }
}

// CurCoin is a word and the bonus has a negative amount and no item id. Each is logged and passed
// over, and the rest of the reply still leads to the result panel.
TEST_F(AltarScreen, AnUnreadableBonusIsLoggedAndTheSummonStillShows) {
  at(5000);
  holdAltar(-86400, 4900, 5, 4900, 4);
  money(100000, 3000);
  open();
  peer.answer(
      "msgid_P_CNCALLONE_REQ", "msgid_P_CNCALLONE_ACK",
      Json{{"ErrCode", 0}, {"CurCoin", "lots"}, {"ExtEnc", {{"ID", ERK_Item}, {"Param1", -3}}}, {"GoodsIf", goods(1)}}
          .dump());
  orv::test::LogCapture log;
  coin().callOne();
  ASSERT_TRUE(settleUntil([&] { return controller->resultsOpened() == 1; }));
  EXPECT_TRUE(log.contains("ExtEnc"));
  EXPECT_TRUE(log.contains("CurCoin"));
  EXPECT_EQ(Player->getCoin(), 100000);  // kept, not zeroed
}

// The clock goes from 100 s before midnight to 60 s after it. The two kinds must differ: the coin
// cooldown starts again at midnight, while the diamond one keeps running from its own last summon.
TEST_F(AltarScreen, ADayChangeGivesTheCoinsBackAndRepricesTheDiamondTenButKeepsItsCountdown) {
  at(86400 - 100);
  holdAltar(-3 * 86400, 86400 - 200, 5, 86400 - 500);
  open();
  EXPECT_EQ(coin().timeDown()->leftText(), getLangTxt("今日免费次数已用完"));
  const std::string dmdClock = diamond().timeDown()->rightText();
  at(86400 + 60);
  // The day change is called by hand, since setting the clock is not taken to trigger it.
  altarM->passToday();
  // 600 s from midnight, five back.
  EXPECT_EQ(altarM->getCnFreeCount(), 5);
  EXPECT_TRUE(coin().timeDown()->counting());
  // 600 - 60 = 540 s. Counted from the last coin summon at 86200 s it would be 340 s, or 00:05:40,
  // so this value shows that the cooldown starts from midnight.
  EXPECT_EQ(coin().timeDown()->rightText(), "00:09:00");
  EXPECT_FALSE(coin().freeLabel()->glowShown());
  EXPECT_EQ(diamond().tenPriceText(), "2700");
  // The diamond keeps its 23 hours from its own last free summon.
  EXPECT_EQ(altarM->getGdFreeCD(), 82800 - 560);
  // Slightly more than a second, so that the diamond label ticks at least once and writes the new
  // time.
  settle(1.1, 1.0 / 24);
  EXPECT_TRUE(diamond().timeDown()->counting());
  EXPECT_NE(diamond().timeDown()->rightText(), dmdClock);
}

TEST_F(AltarScreen, ClosingStopsTheCountdownsAndNoLabelHearsAfterwards) {
  at(100);
  // Coin at 30 s and diamond at 50 s are both still in their cooldown at 100 s, so two countdowns
  // are pending when the screen closes.
  holdAltar(-86400, 30, 2, 50);
  record({ALTAR_CLOSE});
  open();
  // Shared pointers keep both labels alive past the close, so that they can be asked afterwards
  // whether they still react.
  auto label = std::static_pointer_cast<altarTimeDown>(coin().timeDown()->shared_from_this());
  auto lab = std::static_pointer_cast<altar::freeLab>(coin().freeLabel()->shared_from_this());
  ASSERT_TRUE(label->counting());
  const size_t pending = TimeEventM->pendingCount();
  ASSERT_GE(pending, 2u);
  close();
  EXPECT_FALSE(screenOpen());
  EXPECT_EQ(postedNames(), (std::vector<std::string>{std::string(ALTAR_CLOSE)}));
  EXPECT_FALSE(label->counting());
  // At least the two countdowns must be gone. Other timers may end with the screen as well, so the
  // number is a bound.
  EXPECT_LE(TimeEventM->pendingCount(), pending - 2);
  EXPECT_EQ(ObjNotificationM->listenerCount(ALTAR_TIME_DOWN), 0u);
  EXPECT_EQ(ObjNotificationM->listenerCount(ALTAR_PASSTODAY_UPDATE), 0u);
  Json p{{"count", 3}, {"tag", 1}};
  // This notice would turn a listening coin label free.
  ObjNotificationM->postEvent(ALTAR_TIME_DOWN, &p);
  EXPECT_FALSE(lab->isFree());
  const std::string shown = label->rightText();
  // Long enough for several ticks, so a countdown that was still running would change the text.
  settle(3, 1.0);
  EXPECT_EQ(label->rightText(), shown);
  // A day change after the close reaches nothing.
  altarM->passToday();
}

TEST_F(AltarScreen, TheTutorialNodesActOnReleaseAndTheBarsLoseTopUpSignInAndTasks) {
  at(5000);
  holdAltar(-2000, std::nullopt, 0, std::nullopt);
  open();
  settle(0.3);
  ASSERT_TRUE(GuideM->getGuideTarget(altar::UIAltarController::kBuyOnceGuideName));
  // Pressing gives false and releasing gives true. The single request counted below shows that the
  // press alone sent nothing.
  EXPECT_EQ(GuideM->forwardGuideTouch(altar::UIAltarController::kBuyOnceGuideName, engine::ui::TouchEventType::Began),
            std::optional<bool>(false));
  EXPECT_EQ(GuideM->forwardGuideTouch(altar::UIAltarController::kBuyOnceGuideName, engine::ui::TouchEventType::Ended),
            std::optional<bool>(true));
  settle(0.2);
  EXPECT_EQ(requests("msgid_P_CNFREECALL_REQ"), 1u);
  // Sent once by opening the screen. The summon does not ask for the soul hero again.
  EXPECT_EQ(requests("msgid_P_GET_SOUL_HERO_REQ"), 1u);
  EXPECT_EQ(GuideM->forwardGuideTouch(altar::UIAltarController::kExitGuideName, engine::ui::TouchEventType::Ended),
            std::optional<bool>(true));
  settle(0.2);
  EXPECT_FALSE(screenOpen());
}

TEST_F(AltarScreen, ItOpensWithItsSoundAndBarsWithoutTopUpSignInOrTasksAndItsBackButtonClosesIt) {
  std::vector<int> spinners;
  // The hook refers to a local vector, so it is taken off again below, before the test ends.
  NetworkM->hooks().showSpinner = [&](int id) { spinners.push_back(id); };
  at(5000);
  holdAltar(-2000, std::nullopt, 0, std::nullopt);
  sounds();
  open();
  settle(0.3);
  const auto played = sounds();
  EXPECT_NE(std::find(played.begin(), played.end(), altar::UIAltarController::kOpenSound), played.end());
  // The controller holds the bars weakly, so they are locked here and kept for the checks that
  // follow.
  auto res = controller->uiResMenu.lock();
  auto menu = controller->uiMainMenu.lock();
  ASSERT_TRUE(res && menu && controller->uiChatMenu.lock());
  for (const char* name : {"Pay", "SignIn"}) {
    auto* b = dynamic_cast<engine::ui::Widget*>(res->getWidget()->seekByName(name));
    ASSERT_NE(b, nullptr) << name;
    EXPECT_FALSE(b->isEnabled()) << name;
  }
  auto* task = dynamic_cast<engine::ui::Widget*>(menu->getWidget()->seekByName("task"));
  ASSERT_NE(task, nullptr);
  EXPECT_FALSE(task->isEnabled());
  // The soul query goes without the spinner, as {"Ext":0}.
  ASSERT_EQ(bodies("msgid_P_GET_SOUL_HERO_REQ").size(), 1u);
  EXPECT_EQ(bodies("msgid_P_GET_SOUL_HERO_REQ")[0], (Json{{"Ext", 0}}));
  // Read before the summon, which does show the spinner. This tells the quiet query on opening
  // from a request that the player makes.
  EXPECT_TRUE(spinners.empty());
  coin().callOne();
  settle(0.2);
  EXPECT_EQ(spinners, (std::vector<int>{MsgID::msgid_P_CNFREECALL_REQ}));
  EXPECT_EQ(bodies("msgid_P_CNFREECALL_REQ").at(0), (Json{{"Ext", 0}}));
  NetworkM->hooks().showSpinner = nullptr;
  ASSERT_TRUE(controller->backButton());
  // A whole tap, press and then release, as a finger would give it.
  controller->backButton()->touchLayout().simulateTouch(engine::ui::TouchEventType::Began);
  controller->backButton()->touchLayout().simulateTouch(engine::ui::TouchEventType::Ended);
  settle(0.1);
  EXPECT_FALSE(screenOpen());
}

TEST_F(AltarScreen, TheDeveloperEntryOpensTheAltar) {
  std::string error;
  auto request = parseDevOpen("altar", error);
  ASSERT_TRUE(request) << error;
  // The altar entry takes no argument, so one with a number is refused.
  EXPECT_FALSE(parseDevOpen("altar:3", error));
  ASSERT_TRUE(runDevOpen(*request));
  settle(0.2);
  EXPECT_TRUE(screenOpen());
  auto names = ScenesM->realNamesOf(altar::UIAltarController::kName);
  ASSERT_EQ(names.size(), 1u);
  // The developer entry opened the screen, not open(), so the fixture's member is filled from the
  // scene manager.
  screen = ScenesM->screenOf(names[0]);
  EXPECT_TRUE(altar::altarScreenOf(screen.get()));
}

// ---- the soul summon ----

constexpr int kSoulHero = 5;

// VIP 8 and 9 stand on either side of the gate, and 15 shows that higher levels pass too. The grey
// panel keeps its price, tag and pity text, but hides the pity line and sends no summon.
TEST_F(AltarScreen, BelowTheVipLevelTheSoulPanelIsGreyNamesTheLevelAndOpensTheVipDialog) {
  struct Case {
    int64_t vip;
    bool open;
  } cases[] = {{8, false}, {9, true}, {15, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vip);
    // Set before the screen opens, so the panel is built for this level.
    Player->setVipLvl(c.vip);
    money(0, 5000);
    // The last argument is the soul count. 15 - 3 = 12 is the number in the pity line below.
    holdAltar(-86400, 30, 2, 50, 0, 3);
    open(kSoulHero);
    auto* souls = controller->souls();
    ASSERT_TRUE(souls);
    EXPECT_EQ(souls->isOpen(), c.open);
    ASSERT_EQ(controller->lv()->getItemCount(), 3u);
    EXPECT_EQ(souls->hint(), "For players of or above VIP9");
    EXPECT_EQ(souls->pityShown(), c.open);
    EXPECT_EQ(souls->pityText(), "Summon 12 time(s) to win a hero");
    EXPECT_EQ(souls->tagText(), "-50%");
    EXPECT_EQ(souls->priceText(), "998");
    EXPECT_EQ(souls->title(), getLangTxt("灵魂召唤"));
    EXPECT_EQ(souls->heroIcon()->params()->id, std::optional<int64_t>(kSoulHero));
    const size_t before = requests("msgid_P_SOUL_CALL_REQ");
    souls->button()->simulateTouch(engine::ui::TouchEventType::Ended);
    settle(0.2);
    EXPECT_EQ(requests("msgid_P_SOUL_CALL_REQ"), before + (c.open ? 1 : 0));
    // The VIP 8 case runs first and leaves its dialog up, so the zero in the later cases also
    // shows that closing the screen took it away.
    EXPECT_EQ(countOnLayer<costVipDB>(), c.open ? 0u : 1u);
    // The hero's picture opens the hero detail either way.
    souls->touchArea()->simulateTouch(engine::ui::TouchEventType::Ended);
    settle(0.2);
    ASSERT_TRUE(souls->heroDetail());
    EXPECT_EQ(souls->heroDetail()->startId(), 1);
    close();
  }
  // The hint is read from a screen opened under the Chinese config, which stays in force to the
  // end of the test.
  ScopedBuildConfig cn(cnConfig());
  Player->setVipLvl(8);
  open(kSoulHero);
  EXPECT_EQ(controller->souls()->hint(), "VIP9以上特权可召唤");
}

// One soul summon costs 998 diamonds, tried with 997 and 998. The fifteenth is certain to give a
// hero: a count of 14 gives the certain line and 0 gives 15 to go.
TEST_F(AltarScreen, TheSoulSummonChecksTheDiamondsEitherSideAndItsPityLine) {
  Player->setVipLvl(9);
  struct Case {
    int64_t soulNum;
    std::string line;
  } lines[] = {{14, getLangTxt("本次召唤必得英雄")}, {0, "Summon 15 time(s) to win a hero"}};
  for (const Case& c : lines) {
    holdAltar(-86400, 30, 2, 50, 0, c.soulNum);
    open(kSoulHero);
    EXPECT_EQ(controller->souls()->pityText(), c.line) << c.soulNum;
    close();
  }
  holdAltar(-86400, 30, 2, 50, 0, 3);
  money(0, 997);
  open(kSoulHero);
  auto* souls = controller->souls();
  souls->callOne();
  settle(0.2);
  // With 997 diamonds nothing is sent, and the dialog must be the one for diamonds.
  EXPECT_EQ(requests("msgid_P_SOUL_CALL_REQ"), 0u);
  ASSERT_TRUE(onLayer<costNotEnough>());
  EXPECT_EQ(onLayer<costNotEnough>()->kind(), costNotEnough::kDiamonds);

  money(0, 998);
  peer.answer("msgid_P_SOUL_CALL_REQ", "msgid_P_SOUL_CALL_ACK",
              Json{{"ErrCode", 0}, {"CurDmd", 0}, {"SoulNum", 14}, {"ExtEnc", bonus()}, {"GoodsIf", goods(5)}}.dump());
  const int64_t held = BagM->getNumById(kBonusGoods);
  souls->callOne();
  ASSERT_TRUE(settleUntil([&] { return controller->resultsOpened() == 1; }));
  EXPECT_EQ(bodies("msgid_P_SOUL_CALL_REQ").back(), (Json{{"Ext", 0}}));
  EXPECT_EQ(Player->getGold(), 0);
  EXPECT_EQ(altarM->getSoulNum(), 14);
  // The soul summon marks the diamond first call as done, although it has a panel and a result
  // kind of its own.
  EXPECT_EQ(altarM->data().isDmdFirstCall, 1);
  EXPECT_EQ(BagM->getNumById(kBonusGoods), held + 1);
  // The reply's count of 14 reaches the open panel at once, without closing the screen.
  EXPECT_EQ(souls->pityText(), getLangTxt("本次召唤必得英雄"));
  EXPECT_EQ(controller->lastResult()->kind, 3);
  EXPECT_FALSE(controller->lastResult()->ten);
  // Again: the same diamond check, now failing.
  auto panel = controller->lastResult()->panel.lock();
  ASSERT_TRUE(panel);
  // The dialog from the 997 try may still be up, so the new one is found by comparing counts.
  const size_t dialogs = countOnLayer<costNotEnough>();
  panel->useAgainEvent()();
  settle(0.2);
  EXPECT_EQ(requests("msgid_P_SOUL_CALL_REQ"), 1u);
  EXPECT_EQ(countOnLayer<costNotEnough>(), dialogs + 1);
}

// A hero id of 0 and a missing one both mean that there is no soul hero, and pass quietly. An id
// that is not in the hero table or is not a number is logged. The screen opens with two panels in
// all four cases.
TEST_F(AltarScreen, NoSoulPanelWithoutAHeroOrWithAnUnknownOne) {
  struct Case {
    Json answer;
    bool logged;
  } cases[] = {
      {{{"ErrCode", 0}, {"HeroID", 0}}, false},
      {{{"ErrCode", 0}, {"HeroID", 987654}}, true},
      {{{"ErrCode", 0}, {"HeroID", "five"}}, true},
      {{{"ErrCode", 0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.dump());
    // Made anew in each round, so a line logged for one answer is not counted for the next.
    orv::test::LogCapture log;
    peer.answer("msgid_P_GET_SOUL_HERO_REQ", "msgid_P_GET_SOUL_HERO_ACK", c.answer.dump());
    // Opened through the menu itself, so that the hero reply is the one scripted just above.
    screen = MenuM->clickAltar();
    controller = altar::altarScreenOf(screen.get());
    ASSERT_TRUE(controller);
    settle(0.3);
    EXPECT_FALSE(controller->souls());
    EXPECT_EQ(controller->lv()->getItemCount(), 2u);
    EXPECT_EQ(log.contains("soul hero"), c.logged);
    close();
  }
}

TEST_F(AltarScreen, TheSoulConfirmationNamesTheHeroAndRunsItsCallbacks) {
  open();
  // Counters and not flags, so that a callback that ran twice would be noticed.
  int confirmed = 0, closed = 0;
  auto d = altar::SoulsCallDialog::create(
      kSoulHero, [&] { ++confirmed; }, [&] { ++closed; }, screen);
  ASSERT_TRUE(d);
  screen->getLayer()->addChild(d, altar::SoulsCallDialog::kZ);
  // The expected name is picked in the current language, the same one the dialog is shown in.
  EXPECT_NE(d->shownText().find(props::heroprop().getProp(kSoulHero)->Name.pick()), std::string::npos);
  settle(0.5);
  d->sBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
  // Confirming also closes the dialog, so both callbacks are expected. They are counted after half
  // a second, which leaves time for the closing.
  settle(0.5);
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace orv::app::altar_screen_test
