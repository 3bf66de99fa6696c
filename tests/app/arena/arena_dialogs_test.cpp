// The arena's cool-down clearing and challenge purchase dialogs over a screen
// and a scripted game server: the price and the texts shown, OK's checks
// (diamonds first, then the request), the reply landing after the dialog
// closed, a refusal and out-of-range numbers changing nothing, the day's
// purchases never below 0, and cancel sending nothing.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/cost/DialogHostFixture.h"
#include "app/models/Player.h"
#include "app/models/arena/ArenaM.h"
#include "app/models/cost/CostM.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/costDialongBox/arena/arenaCDBuyDialogBox.h"
#include "app/uitab/costDialongBox/arena/costArenaDB.h"
#include "app/uitab/vip/costNotEnough.h"

namespace orv::app::arena_dialogs_test {
namespace {

using Json = nlohmann::json;

// The text of a dialog's body, its runs joined.
std::string textOf(const baseDB& d) {
  std::string out;
  for (const auto& placed : d.text().childs())
    if (auto* piece = dynamic_cast<const BaseLabel*>(placed.node.get())) out += piece->getString();
  return out;
}

class ArenaDialogs : public models_test::DialogHostFixture {
 protected:
  ArenaDialogs() : DialogHostFixture("arenaDialogHost") {
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 30}, {"Gold", 50}, {"VipLvl", 1}});
    CostM->init(Json::object());
  }
  void reply(int id, const Json& body) {
    static uint32_t serial = 700;
    peer.sendFrame(id, ++serial, body.dump());
    for (int i = 0; i < 6; ++i) pump();
  }
};

TEST_F(ArenaDialogs, TheClearIsPricedForTheNextClearAndTheReplyLandsAfterTheDialogClosed) {
  connect();
  CostM->setData(EVF_ArenaCDReset, 2, now());
  arenaM->setFailCD(300);
  auto d = arenaCDBuyDialogBox::create(host);
  runFor(0.5);
  ASSERT_EQ(onLayer<arenaCDBuyDialogBox>().size(), 1u);
  EXPECT_EQ(d->price(), 50);  // whatever the count
  EXPECT_EQ(textOf(*d), getLangTxt("本次立刻清除竞技场冷却CD") + getLangTxt("需要花费") + ": 50" + getLangTxt("是否继续？"));
  press(*d->sBtn());  // exactly enough diamonds
  EXPECT_TRUE(onLayer<arenaCDBuyDialogBox>().empty());
  ASSERT_TRUE(until([&] { return bodies("msgid_P_RESET_ARENA_CD_REQ").size() == 1; }));
  EXPECT_EQ(bodies("msgid_P_RESET_ARENA_CD_REQ")[0], (Json{{"Ext", 0}}));

  reply(MsgID::msgid_P_RESET_ARENA_CD_ACK,
        {{"ErrCode", 0}, {"CurGold", 0}, {"FailCD", 0}, {"ResetCDNum", 3}, {"LstResetCDT", now()}});
  EXPECT_EQ(Player->getGold(), 0);
  EXPECT_EQ(arenaM->getFailCD(), 0);
  EXPECT_EQ(CostM->getNum(EVF_ArenaCDReset), 3);

  // A refusal shows the server's error and changes nothing.
  arenaM->setFailCD(120);
  reply(MsgID::msgid_P_RESET_ARENA_CD_ACK, {{"ErrCode", 7}, {"CurGold", 999}, {"FailCD", 0}, {"ResetCDNum", 9}});
  EXPECT_EQ(prompts, (std::vector<int>{7}));
  EXPECT_EQ(arenaM->getFailCD(), 120);
  EXPECT_EQ(Player->getGold(), 0);
  EXPECT_EQ(CostM->getNum(EVF_ArenaCDReset), 3);
  // A cool-down outside 0 .. 2^31 - 1 is left as it runs.
  for (const Json& bad : {Json(-5), Json(int64_t{1} << 31), Json("10")}) {
    reply(MsgID::msgid_P_RESET_ARENA_CD_ACK, {{"ErrCode", 0}, {"CurGold", 10}, {"FailCD", bad}});
    EXPECT_EQ(arenaM->getFailCD(), 120) << bad.dump();
  }
  EXPECT_EQ(Player->getGold(), 10);
}

TEST_F(ArenaDialogs, ShortOfDiamondsTheClearOpensTheNotEnoughDialogAndSendsNothing) {
  connect();
  Player->setGold(49);
  arenaM->setFailCD(0);  // the cool-down just ran out: the clear still goes to the server
  auto d = arenaCDBuyDialogBox::create(host);
  runFor(0.5);
  press(*d->sBtn());
  ASSERT_EQ(onLayer<costNotEnough>().size(), 1u);
  EXPECT_EQ(onLayer<costNotEnough>()[0]->kind(), costNotEnough::kDiamonds);
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_TRUE(bodies("msgid_P_RESET_ARENA_CD_REQ").empty());
  onLayer<costNotEnough>()[0]->removeFromParent();

  Player->setGold(50);
  auto again = arenaCDBuyDialogBox::create(host);
  runFor(0.5);
  press(*again->sBtn());
  ASSERT_TRUE(until([&] { return bodies("msgid_P_RESET_ARENA_CD_REQ").size() == 1; }));
  // Cancel sends nothing.
  auto cancelled = arenaCDBuyDialogBox::create(host);
  runFor(0.5);
  press(*cancelled->cBtn());
  EXPECT_TRUE(onLayer<arenaCDBuyDialogBox>().empty());
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_EQ(bodies("msgid_P_RESET_ARENA_CD_REQ").size(), 1u);
}

TEST_F(ArenaDialogs, ThePurchaseShowsTheDaysPurchasesAndOnlyOkBuys) {
  connect();
  // VIP 1 buys five a day; three are left.
  arenaM->setCanBuyNum(Json{{"CanBuyNum", 3}});
  arenaM->setNxNeedGold(Json{{"NxBuyGold", 20}});
  const ArenaBuyPrice price = costArenaDB::currentPrice();
  EXPECT_EQ(price.gold, 20);
  EXPECT_EQ(price.count, 2);
  auto d = costArenaDB::create(nullptr, nullptr, host, price);
  layer()->addChild(d, costArenaDB::kZ);
  runFor(0.5);
  EXPECT_FALSE(d->hasCloseEvent());
  EXPECT_EQ(textOf(*d), getLangTxt("购买") + "1" + getLangTxt("次挑战需要花费") + "20" + getLangTxt("是否继续？") +
                           getLangTxt("（今日已购买") + "2" + getLangTxt("次）"));
  {
    BuildConfig chinese = config();
    chinese.ORVANE_LANGUAGE = "cn";
    ScopedBuildConfig scoped(chinese);
    EXPECT_EQ(textOf(*costArenaDB::create(nullptr, nullptr, host, price)),
              "购买1次挑战需要花费20是否继续？（今日已购买2次）");
  }
  press(*d->cBtn());
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_TRUE(bodies("msgid_P_BUY_CHLG_REQ").empty());
  EXPECT_EQ(arenaM->getCanBuyNum(), 3);

  auto buy = costArenaDB::create(nullptr, nullptr, host, price);
  layer()->addChild(buy, costArenaDB::kZ);
  runFor(0.5);
  press(*buy->sBtn());
  ASSERT_TRUE(until([&] { return bodies("msgid_P_BUY_CHLG_REQ").size() == 1; }));
  EXPECT_EQ(bodies("msgid_P_BUY_CHLG_REQ")[0], (Json{{"Ext", 0}}));
  EXPECT_TRUE(onLayer<costArenaDB>().empty());

  // The opener's reply: the record, the diamonds and the toast's count.
  const auto left =
      costArenaDB::takeBuyReply({{"ErrCode", 0}, {"LeftChlgN", 1}, {"CanBuyNum", 2}, {"NxBuyGold", 40}, {"CurGold", 30}});
  EXPECT_EQ(left, 2);
  EXPECT_EQ(arenaM->getData().chlgNum, 1);
  EXPECT_EQ(arenaM->getCanBuyNum(), 2);
  EXPECT_EQ(arenaM->getNeedGold(), 40);
  EXPECT_EQ(Player->getGold(), 30);
  EXPECT_EQ(costArenaDB::boughtToast(2), getLangTxt("购买挑战次数成功，今天剩余可购买次数: ") + "2");
}

TEST_F(ArenaDialogs, TheDaysPurchasesNeverShowBelowNothing) {
  struct Case {
    int vip;
    std::optional<int64_t> canBuy;
    int64_t bought;
  };
  // VIP 1 buys five a day, VIP 2 ten.
  const Case cases[] = {{1, 5, 0}, {1, 0, 5}, {1, 7, 0}, {2, 3, 7}, {1, std::nullopt, 0}};
  for (const Case& c : cases) {
    Player->setVipLvl(c.vip);
    EXPECT_EQ(costArenaDB::boughtToday(c.canBuy), c.bought) << "VIP " << c.vip;
  }
}

}  // namespace
}  // namespace orv::app::arena_dialogs_test
