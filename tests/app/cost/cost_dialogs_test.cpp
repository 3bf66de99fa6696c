// The purchase dialogs and the VIP notices over a screen and a scripted game
// server: the offer shown when the dialog is made, OK's checks in order
// (maximum, then currency, then the request), replies landing after the
// dialog closed, the elite reset's price and allowance, the sweep's VIP
// gate, and what each notice says in either language.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/cost/DialogHostFixture.h"
#include "app/models/Player.h"
#include "app/models/cost/CostM.h"
#include "app/models/instance/InsM.h"
#include "app/models/talentM.h"
#include "app/props/vipopenfuncprop.h"
#include "app/uitab/costDialongBox/heroIns/costHeroIns.h"
#include "app/uitab/costDialongBox/insCostVit.h"
#include "app/uitab/costDialongBox/skill/costSkillDB.h"
#include "app/uitab/costDialongBox/sweep/costSweepDB.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "app/uitab/costDialongBox/vit/costVitDB.h"
#include "app/uitab/vip/costNotEnough.h"
#include "app/uitab/vip/uiTouchGold.h"
#include "platform/FileSystem.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/CampaignProgress.h"
#include "support/DrawnTexts.h"
#include "support/WorldBox.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

// Puts the purchase dialogs on a test layer, presses their buttons and compares what follows: a
// request at the scripted peer, a posted event, a not-enough dialog or a VIP notice. The dialogs
// read Player, CostM, InsM and talentM, which are shared globals, so a test sets the level,
// currency and count it needs before it makes a dialog. Replies enter either through the static
// reply handlers or as messages from the peer, and change the models with no dialog open. Tests
// that expect requests call connect() first; the others look only at the screen, the texts and the
// recorded events.
class PurchaseDialogs : public DialogHostFixture {
 protected:
  PurchaseDialogs() : DialogHostFixture("costHost") {
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 20}, {"Coin", 1000}, {"Gold", 50}, {"VipLvl", 2},
                  {"VitIf", {{"CurVit", 10}}}});
    CostM->init(Json::object());
    // Stands in for the VIP screen: it notes the arguments it was asked with and returns a null
    // controller, so no screen is built.
    MenuM->setController(menu_entry::Vip, [this](const Menu::ScreenArgs& a) {
      opened.push_back(a.dump());
      return UIControllerPtr();
    });
    // The events with these two names are collected in posted, which the sweep and elite reset
    // tests read.
    record({INSTANCE_BUY_HERO, INSTANCE_SWEEP_BY_GOLD});
  }
  // Puts a dialog on the layer and runs half a second before handing it over. The local pointer
  // ends with the call, so the layer keeps the dialog alive and the reference must not be used
  // once OK has closed it.
  template <class T>
  T& show(std::shared_ptr<T> d) {
    EXPECT_TRUE(d);
    layer()->addChild(d, 10000);
    runFor(0.5);
    return *d;
  }
  void ok(baseDB& d) { press(*d.sBtn()); }
  // Clears the layer of not-enough dialogs, so that a later count of them starts from none.
  void dropNotEnough() {
    for (auto* n : onLayer<costNotEnough>()) n->removeFromParent();
  }

  // One entry for each request for the VIP screen, its arguments as JSON text.
  std::vector<std::string> opened;
};

TEST_F(PurchaseDialogs, TheFirstStaminaPurchaseAndItsReplyAfterTheDialogClosed) {
  connect();
  auto& d = show(insCostVit::create(insCostVit::kBattle, nullptr, nullptr, host));
  // The offer is fixed when the dialog is made: its count is the purchases made so far, its price
  // that of the next one.
  EXPECT_EQ(d.offer().gold, 50);
  EXPECT_EQ(d.offer().vit, 120);
  EXPECT_EQ(d.offer().count, 0);
  ok(d);  // exactly enough diamonds
  EXPECT_TRUE(onLayer<insCostVit>().empty());  // closed before the reply comes
  ASSERT_TRUE(until([&] { return bodies("msgid_P_BUY_VIT_REQ").size() == 1; }));
  EXPECT_EQ(bodies("msgid_P_BUY_VIT_REQ")[0], (Json{{"Ext", 0}}));
  // The handler is static and is called directly here, after the dialog has gone. Num is the day's
  // total, and CurGold the new balance rather than a change to it.
  costVitDB::onBuyVitReply(Json{{"ErrCode", 0}, {"CurGold", 0}, {"VitIf", {{"CurVit", 130}, {"Num", 1}, {"Time", now()}}}});
  EXPECT_EQ(CostM->getNum(EVF_BuyVit), 1);
  EXPECT_EQ(Player->getGold(), 0);
  // The next dialog offers the second purchase; with no diamonds OK opens
  // the not-enough dialog and sends nothing.
  auto& next = show(mainCityCostVit::create(nullptr, nullptr, host));
  EXPECT_EQ(next.offer().count, 1);
  ok(next);
  ASSERT_EQ(onLayer<costNotEnough>().size(), 1u);
  EXPECT_EQ(onLayer<costNotEnough>()[0]->kind(), costNotEnough::kDiamonds);
  // A request arrives only while the connection is pumped, so an absence means something only
  // after a few rounds. The one request found below is the first purchase's.
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_EQ(bodies("msgid_P_BUY_VIT_REQ").size(), 1u);
}

TEST_F(PurchaseDialogs, TheMaximumReachedWhileTheDialogIsOpenShowsTheVipNotice) {
  connect();
  // Plenty of diamonds, so that only the maximum can stop the purchase.
  Player->setGold(5000);
  auto& d = show(mainCityCostVit::create(nullptr, nullptr, host));
  // The count changes after the offer was made. OK must read the counter again, since the open
  // dialog still shows the first purchase of the day.
  CostM->setData(EVF_BuyVit, 4, now());  // VIP 2 buys four a day
  ok(d);
  auto notices = onLayer<costVipDB>();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0]->shownText().find("4"), std::string::npos);
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_TRUE(bodies("msgid_P_BUY_VIT_REQ").empty());
  // OK on the notice leads to the VIP screen, asked for with the single argument 1.
  ok(*notices[0]);
  EXPECT_EQ(opened, (std::vector<std::string>{"[1]"}));
}

TEST_F(PurchaseDialogs, SkillPointsAndTalentResetsCheckTheirCurrency) {
  connect();
  // Three bought makes the next purchase the fourth, priced at 50, which is exactly what the
  // player is given.
  CostM->setData(EVF_BuySkillP, 3, now());
  Player->setGold(50);
  auto& skill = show(costSkillDB::create(nullptr, nullptr, host));
  EXPECT_EQ(skill.costGold(), 50);  // the fourth purchase
  ok(skill);
  ASSERT_TRUE(until([&] { return bodies("msgid_P_BUY_SKILLP_REQ").size() == 1; }));
  costSkillDB::onBuySkillPointsReply(
      Json{{"CurGold", 0}, {"SkillPIf", {{"CurSkillP", 31}, {"RefrCD", 0}, {"Num", 4}, {"Time", now()}}}});
  // The reply's Num is a day total: the count becomes 4, not 3 + 4 = 7.
  EXPECT_EQ(CostM->getNum(EVF_BuySkillP), 4);
  EXPECT_EQ(Player->getGold(), 0);

  talentM->init(Json{{"ReTime", now()}, {"ResetTltPNum", 3}});
  // One coin below the price of the fourth reset, so the check fails by the smallest step; the
  // exact price passes further down.
  Player->setCoin(29999);
  auto& reset = show(costTalentDB::create(nullptr, nullptr, host));
  EXPECT_EQ(reset.costCoin(), 30000);  // the fourth reset
  // Here num() is the reset being offered, 3 + 1 = 4, unlike offer().count, which is the number
  // already made.
  EXPECT_EQ(reset.num(), 4);
  ok(reset);
  ASSERT_EQ(onLayer<costNotEnough>().size(), 1u);
  EXPECT_EQ(onLayer<costNotEnough>()[0]->kind(), costNotEnough::kCoins);
  dropNotEnough();
  Player->setCoin(30000);
  ok(show(costTalentDB::create(nullptr, nullptr, host)));
  ASSERT_TRUE(until([&] { return bodies("msgid_P_RESETTLT_REQ").size() == 1; }));
}

TEST_F(PurchaseDialogs, TheEliteResetPricesItsAllowanceBeforeItsDiamonds) {
  connect();
  constexpr int kCostElite = 10001;
  // reNum and reTime are the resets made and the time of the last one; price is what the dialog
  // must show before OK is pressed, whatever the outcome.
  struct Case {
    const char* label;
    int vip;
    int reNum;
    int64_t reTime;
    int64_t gold;
    int64_t price;
    const char* outcome;  // "request", "diamonds" or "notice"
  };
  const int64_t t = now();
  // The allowance grows with the VIP level: VIP 0 has no reset, VIP 2 has one, so its second
  // attempt ends in a notice even with 5000 diamonds. Resets dated on an earlier day count as
  // none, which brings the price back to 20.
  const Case cases[] = {
      {"none yet", 2, 0, 0, 20, 20, "request"},
      {"after two", 15, 2, t, 1000, 50, "request"},
      {"after eleven, beyond VIP 15's ten", 15, 11, t, 1000, 800, "notice"},
      {"two on an earlier day count none", 2, 2, t - 86400, 20, 20, "request"},
      {"resets left, too few diamonds", 2, 0, 0, 19, 20, "diamonds"},
      {"none left, diamonds enough", 2, 1, t, 5000, 50, "notice"},
      {"an allowance of 0", 0, 0, 0, 5000, 20, "notice"},
  };
  orv::test::setCampaign(7, 0, 1);  // the elite stage held
  // Runs across the cases, because the peer keeps the requests of the earlier ones; a case without
  // a request must leave the total unchanged.
  size_t requests = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Leftover notices and not-enough dialogs go first, so that the checks below see only what
    // this case opened.
    for (auto* n : onLayer<costVipDB>()) n->removeFromParent();
    dropNotEnough();
    Player->setVipLvl(c.vip);
    Player->setGold(c.gold);
    InsM->setEliteData(Json{{"ID", kCostElite}, {"LPNum", 3}, {"ReNum", c.reNum}, {"ReTime", c.reTime}}, 0);
    auto& d = show(costHeroIns::create(kCostElite, nullptr, nullptr, host));
    EXPECT_EQ(d.restHeroCost(), c.price);
    ok(d);
    const std::string outcome(c.outcome);
    if (outcome == "request") ++requests;
    // Pumped for each outcome: it lets an expected request arrive and would also show an unwanted
    // one.
    for (int i = 0; i < 5; ++i) pump();
    EXPECT_EQ(bodies("msgid_P_ELITE_RESET_REQ").size(), requests);
    EXPECT_EQ(onLayer<costNotEnough>().size(), outcome == "diamonds" ? 1u : 0u);
    EXPECT_EQ(onLayer<costVipDB>().size(), outcome == "notice" ? 1u : 0u);
  }
  EXPECT_EQ(bodies("msgid_P_ELITE_RESET_REQ")[0], (Json{{"ID", kCostElite}}));
  // Drops what was posted so far, so that the last check sees only what the reply causes.
  posted.clear();
  peer.push("msgid_P_ELITE_RESET_ACK",
            Json{{"ErrCode", 0}, {"CurGold", 7}, {"InsIf", {{"ID", kCostElite}, {"LPNum", 0}, {"ReNum", 1}, {"ReTime", t}}}}.dump());
  // No case sets 7 diamonds, so this balance can only come from the reply and shows that it was
  // handled.
  ASSERT_TRUE(until([&] { return Player->getGold() == 7; }));
  EXPECT_EQ(InsM->getInsById(kCostElite).getLpNum(), 0);
  EXPECT_EQ(InsM->getInsById(kCostElite).getData().reNum, 1);
  EXPECT_EQ(postedNames(), (std::vector<std::string>{std::string(INSTANCE_BUY_HERO)}));
}

// No connection is needed: OK posts an event with the stage and the number of sweeps instead of
// sending a request itself.
TEST_F(PurchaseDialogs, ASweepForDiamondsAtExactlyTheOpeningLevelAndPrice) {
  Player->setVipLvl(0);  // sweeping with diamonds opens at VIP 0
  Player->setGold(12);   // instance 1 costs 2 diamonds a sweep
  auto& d = show(costSweepDB::create(1, 6, nullptr, nullptr, host));
  // Six sweeps at 2 diamonds each make 12, the player's whole balance; with 11 the same dialog
  // opens the not-enough dialog and posts nothing.
  EXPECT_EQ(d.sweepCostGold(), 12);
  ok(d);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].payload["num"], 6);
  EXPECT_EQ(posted[0].payload["insID"], 1);
  Player->setGold(11);
  ok(show(costSweepDB::create(1, 6, nullptr, nullptr, host)));
  EXPECT_EQ(onLayer<costNotEnough>().size(), 1u);
  EXPECT_EQ(posted.size(), 1u);
  dropNotEnough();
  bool ran = false;
  auto& spe = show(costSpeSweepDB::create(1, 1, 30, 7, nullptr, nullptr, host));
  // This dialog hands OK to a callback, which has to be set before the press.
  spe.setSureEvent([&] { ran = true; });
  ok(spe);
  EXPECT_TRUE(ran);
}

TEST_F(PurchaseDialogs, TheNoticesSayWhatIsMissingInEitherLanguage) {
  CostM->setData(EVF_BuyVit, 2, now());
  // Both the notice and its expected text are functions because they depend on the language, which
  // is set only inside the loop.
  struct Case {
    const char* lang;
    std::function<std::shared_ptr<costVipDB>()> make;
    std::function<std::string()> text;  // in the case's language
  };
  // The first argument of heroInsDB chooses the sentence: 1 names the VIP level needed, 2 tells
  // how many resets were made, and 3 leaves only the footer.
  const Case cases[] = {
      {"cn", [] { return costVitMax::create(); }, [] { return "今日已经购买体力2次" + getLangTxt("可购买体力次数不足"); }},
      {"", [] { return costVitMax::create(); },
       [] { return "Bought stamina 2 times today" + getLangTxt("可购买体力次数不足"); }},
      {"cn", [] { return arenaBuyNum::create(0); }, [] { return getLangTxt("购买 1 次挑战次数需要") + " VIP 0"; }},
      {"cn", [] { return heroInsDB::create(3, 4); }, [] { return std::string(); }},
      {"", [] { return heroInsDB::create(1, 2); }, [] { return std::string("Reach VIP2 to reset Heroic Dungeons."); }},
      {"", [] { return heroInsDB::create(2, 2); },
       [] { return std::string("Reset Heroic Dungeons 2 times todayNot enough attempts."); }},
      {"cn", [] { return costResetHeroInxMax::create(2, 2); },
       [] {
         return getLangTxt("今日已经重置该副本") + "2" + getLangTxt("次") + getLangTxt("可重置次数不足") + " (2/2)";
       }},
      {"cn", [] { return skillBuyPoint::create(9); }, [] { return getLangTxt("可购买技能点次数不足"); }},
      {"cn", [] { return skillBuyPoint::create(0); }, [] { return getLangTxt("可购买技能点次数不足"); }},
      {"cn", [] { return sweepVip::create(2, 4); },
       [] {
         return getLangTxt("无法进行钻石扫荡") + "！" + getLangTxt("进行钻石扫荡需要") + "VIP4" + getLangTxt("等级") + " ";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    BuildConfig config;
    config.ORVANE_LANGUAGE = c.lang;
    ScopedBuildConfig scoped(config);
    // Looked up inside the scoped configuration, so that the footer is in the same language as the
    // notice.
    const std::string footer =
        getLangTxt("提升") + getLangTxt("VIP") + getLangTxt("等级") + getLangTxt("可以获得更多权限");
    auto notice = c.make();
    ASSERT_TRUE(notice);
    // The whole text is compared, so a notice with an empty body must still carry the footer.
    EXPECT_EQ(notice->shownText(), c.text() + footer);
  }
}

// The cooldown notice names the VIP level through the text lookup, as its
// footer does: under a table that spells "VIP" otherwise, both follow it.
TEST_F(PurchaseDialogs, TheCooldownNoticeSpellsVipAsTheTableDoes) {
  // Declared before the writable directory and so destroyed after it: by the time the table is
  // reloaded, the changed copy's directory object has ended. The other order would leave the
  // altered table for later tests.
  struct RestoreLang {
    ~RestoreLang() { reloadLangM(); }
  } restoreLang;
  orv::test::ScopedWritableDir files;
  auto table = nlohmann::json::parse(*fs::readResource(std::string(kLangDir) + "/activity.json"));
  ASSERT_TRUE(table.contains("VIP"));
  table["VIP"] = {{"en", "V.I.P."}};
  files.write(std::string(kLangDir) + "/activity.json", table.dump());
  // The written file takes effect only once the table is read again.
  reloadLangM();
  BuildConfig config;
  config.ORVANE_LANGUAGE = "en";
  ScopedBuildConfig english(config);
  // Confirms that the changed table is in use; without it the comparison below would not show
  // where the spelling comes from.
  ASSERT_EQ(getLangTxt("VIP"), "V.I.P.");
  const std::string level = std::to_string(props::vipopenfuncprop().getVipLvl(EVF_ArenaCDReset));
  auto notice = costArenaCDMax::create();
  ASSERT_TRUE(notice);
  // The changed entry must appear twice, before the level and in the footer. The longer sentence
  // between them is a key of its own and does not follow it.
  EXPECT_EQ(notice->shownText(), getLangTxt("立刻清除冷却CD需要") + "V.I.P." + level + getLangTxt("等级") +
                                     getLangTxt("您当前的VIP等级不足") + getLangTxt("提升") + "V.I.P." +
                                     getLangTxt("等级") + getLangTxt("可以获得更多权限"));
}

// A notice's body in either language stays in its framed area above the
// buttons, drawn smaller when its lines are taller than the area: the
// English footer's last line stood over the cancel button's title.
TEST_F(PurchaseDialogs, TheNoticesBodiesStayInTheirAreaAboveTheButtons) {
  // Gives the counted notices numbers to show, so that their bodies are measured with real counts
  // in them.
  CostM->setData(EVF_BuyVit, 2, now());
  CostM->setData(EVF_BuyRobNum, 3, now());
  CostM->setData(EVF_HelpBattleNum, 4, now());
  // Kept as functions so that a new notice is made under each language.
  const std::vector<std::function<std::shared_ptr<costVipDB>()>> notices = {
      [] { return costRobMax::create(); },
      [] { return costHellpBattleMax::create(); },
      [] { return costEscortMax::create(); },
      [] { return costVitMax::create(); },
      [] { return heroInsDB::create(2, 2); },
      [] { return sweepVip::create(1, 4); },
      [] { return costResetHeroInxMax::create(2, 2); },
  };
  for (const char* language : {"cn", "en"}) {
    BuildConfig config;
    config.ORVANE_LANGUAGE = language;
    ScopedBuildConfig scoped(config);
    for (size_t i = 0; i < notices.size(); ++i) {
      SCOPED_TRACE(std::string(language) + ", notice " + std::to_string(i));
      // The notice has to be on the layer and run for a moment before its boxes are measured in
      // world coordinates.
      auto& notice = show(notices[i]());
      ASSERT_TRUE(notice.txtBg() && notice.sBtn() && notice.cBtn());
      const engine::Rect area = orv::test::worldBox(*notice.txtBg());
      std::vector<engine::ui::Text*> body, titles;
      orv::test::shownTexts(notice.text(), body);
      orv::test::shownTexts(*notice.sBtn(), titles);
      orv::test::shownTexts(*notice.cBtn(), titles);
      // With no lines or no titles the loops below would check nothing and pass.
      ASSERT_FALSE(body.empty());
      ASSERT_GE(titles.size(), 2u);
      for (auto* line : body) {
        const engine::Rect box = orv::test::worldBox(*line);
        // Touching the edge of the area is allowed; only a line reaching beyond it fails.
        EXPECT_GE(box.minY(), area.minY()) << line->getString();
        EXPECT_LE(box.maxY(), area.maxY()) << line->getString();
        EXPECT_GE(box.minX(), area.minX()) << line->getString();
        EXPECT_LE(box.maxX(), area.maxX()) << line->getString();
        for (auto* title : titles)
          EXPECT_FALSE(orv::test::drawnOver(box, orv::test::worldBox(*title)))
              << line->getString() << " over " << title->getString();
      }
      // Taken off before the next one is shown. The collected text pointers belong to this notice
      // and are not used after this.
      notice.removeFromParent();
    }
  }
}

TEST_F(PurchaseDialogs, TheVipBagNoticesRunTheirCallbackOnlyWhenSet) {
  auto& plain = show(BuyVipBagLevelNotEnough::create(850, 5, host));
  ok(plain);  // no callback: it only closes
  EXPECT_TRUE(onLayer<BuyVipBagLevelNotEnough>().empty());
  int runs = 0;
  auto& bag = show(VipBagBuyDB::create(3, host));
  bag.setEvent([&] { ++runs; });
  ok(bag);
  EXPECT_EQ(runs, 1);
  // Unlike the costVipDB notices, whose OK opens the VIP screen, these leave the next step to the
  // callback.
  EXPECT_TRUE(opened.empty());
}


// The coin exchange: its offer at the day's count, OK's checks in order, the
// request and its reply through the opening screen, and the router's gate.
TEST_F(PurchaseDialogs, TheCoinExchangeOffersTheNextExchangeOfTheDay) {
  struct Case {
    int64_t done, gold, coins;
  };
  // Team level 20: (50000 + 20) coins, 2% more for each exchange made today.
  const Case cases[] = {{0, 10, 50020}, {2, 20, 52020}, {12, 50, 62024}, {13, 100, 63025}};
  // The yield is cut down to whole coins, not rounded: twelve exchanges give 50020 * 1.24 =
  // 62024.8, shown as 62024.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.done);
    // CostM->setData adds, so without fresh counters the cases would pile up: 2 and then 12 would
    // read 14.
    CostM->init(Json::object());
    if (c.done) CostM->setData(EVF_Gold2Coin, c.done, now());
    auto d = uiTouchGold::create(host);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->offer().count, c.done);
    EXPECT_EQ(d->offer().max, std::optional<int64_t>(20));  // VIP 2
    EXPECT_EQ(d->offer().gold, c.gold);
    EXPECT_EQ(d->offer().coins, c.coins);
  }
}

TEST_F(PurchaseDialogs, TheCoinExchangeAsksTheServerAndTakesItsReplyAfterClosing) {
  connect();
  Player->setGold(10);  // exactly the first exchange
  // Set before OK is pressed, so that the answer is ready when the request arrives. CurCoin is the
  // new balance: 1000 at the start + 50020 from the exchange.
  peer.answer("msgid_P_BUY_COIN_REQ", "msgid_P_BUY_COIN_ACK",
              Json{{"ErrCode", 0}, {"CurGold", 0}, {"CurCoin", 51020},
                   {"CostIf", {{"Kind", 2}, {"Num", 1}, {"Time", now()}}}}
                  .dump());
  auto& d = show(uiTouchGold::create(host));
  ok(d);
  EXPECT_TRUE(onLayer<uiTouchGold>().empty());
  // The popup is already gone here, so the count can reach 1 only through a reply handled without
  // it.
  ASSERT_TRUE(until([&] { return CostM->getNum(EVF_Gold2Coin) == 1; }));
  EXPECT_EQ(bodies("msgid_P_BUY_COIN_REQ"), std::vector<Json>({Json{{"Ext", 0}}}));
  EXPECT_EQ(Player->getGold(), 0);
  EXPECT_EQ(Player->getCoin(), 51020);
  // No diamonds left: OK opens the not-enough dialog and asks nothing.
  auto& next = show(uiTouchGold::create(host));
  EXPECT_EQ(next.offer().count, 1);
  ok(next);
  ASSERT_EQ(onLayer<costNotEnough>().size(), 1u);
  EXPECT_EQ(onLayer<costNotEnough>()[0]->kind(), costNotEnough::kDiamonds);
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_EQ(bodies("msgid_P_BUY_COIN_REQ").size(), 1u);
  // A reply whose day total is unreadable keeps the count and says so.
  orv::test::LogCapture logs;
  uiTouchGold::onBuyCoinReply(Json{{"CurGold", 0}, {"CostIf", {{"Num", -3}, {"Time", now()}}}});
  EXPECT_EQ(CostM->getNum(EVF_Gold2Coin), 1);
  EXPECT_TRUE(logs.contains("coin exchange"));
}

TEST_F(PurchaseDialogs, TheCoinExchangeAtTheDaysMaximumShowsTheVipNotice) {
  connect();
  Player->setGold(5000);
  auto& d = show(uiTouchGold::create(host));
  // The popup was made with no exchange counted, so OK has to look at the counter again to notice
  // the maximum.
  CostM->setData(EVF_Gold2Coin, 20, now());  // used up while the popup is open
  ok(d);
  auto notices = onLayer<costVipDB>();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0]->shownText().find(getLangTxt("今日点金次数已用完")), std::string::npos);
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_TRUE(bodies("msgid_P_BUY_COIN_REQ").empty());
  // At the maximum the last exchange's terms show.
  EXPECT_EQ(uiTouchGold::currentOffer().gold, 100);
}

TEST_F(PurchaseDialogs, TheRouterAndTheCoinDialogOpenTheExchangeAboveItsUnlockLevel) {
  // The hook below captures this by reference, so raising it later changes the player the router
  // sees without setting the hook again.
  int level = 4;
  MenuM->hooks().player = [&level] {
    PlayerView v;
    v.level = level;
    return std::optional<PlayerView>(v);
  };
  std::vector<std::string> toasts;
  MenuM->hooks().toast = [&](const std::string& text, UIControl*) { toasts.push_back(text); };
  // Looks among the scene's direct children, because the router puts the popup there and not on
  // the test's layer.
  auto popups = [&] {
    std::vector<uiTouchGold*> out;
    for (auto& c : scene->getChildren())
      if (auto* p = dynamic_cast<uiTouchGold*>(c.get())) out.push_back(p);
    return out;
  };
  MenuM->clickTouchGold(host.get());
  EXPECT_TRUE(popups().empty());
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0], getLangTxt("战队等级") + "5" + getLangTxt("级") + getLangTxt("开放") + getLangTxt("点金之手"));
  // The gate includes its own level: 4 gets only the toast, 5 already opens the exchange.
  level = 5;
  MenuM->clickTouchGold(host.get());
  ASSERT_EQ(popups().size(), 1u);
  EXPECT_EQ(popups()[0]->getLocalZOrder(), uiTouchGold::kZ);
  EXPECT_EQ(popups()[0]->owner().lock(), host);
  // Removed so that the single popup counted at the end must be the one opened by the coin dialog.
  popups()[0]->removeFromParent();
  // The not-enough-coins dialog's OK opens it too.
  auto& lack = show(costNotEnough::create(costNotEnough::kCoins, host));
  const engine::Size size = lack.sBtn()->getContentSize();
  // The button's centre is turned into world coordinates before the tap, since the dialog may
  // close in answer to it.
  const engine::Vec2 c = lack.sBtn()->convertToWorldSpace({size.width / 2, size.height / 2});
  tap(c.x, c.y);
  runFor(1.0);
  EXPECT_EQ(popups().size(), 1u);
}

}  // namespace
}  // namespace orv::app::models_test
