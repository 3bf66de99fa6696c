/*
 * Offers the next exchange of gold for coins, sends the request on OK and applies the server's
 * reply. currentOffer works out the terms once at construction, and both the shown text and the
 * check at OK use that copy. No balance changes when the request goes out; onBuyCoinReply sets the
 * new amounts and the day's count when the answer arrives.
 */
#include "app/uitab/vip/uiTouchGold.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/NetworkM.h"
#include "app/ScreenGlobals.h"
#include "app/battle/FieldReader.h"
#include "app/battle/net/BRequests.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/cost/CostM.h"
#include "app/network/MsgID.h"
#include "app/props/exchggold2coin.h"
#include "app/uitab/common/prompt/textureProp.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"

namespace orv::app {

CoinOffer uiTouchGold::currentOffer() {
  CoinOffer o;
  const CostObj* counter = CostM ? CostM->getOperaObj(EVF_Gold2Coin) : nullptr;
  if (counter) {
    o.count = counter->getNum();
    o.max = counter->maxNum();
  }
  const auto& table = props::exchggold2coin();
  // The exchange offered is the next one; at the maximum the last one's
  // terms show, as the other counters show their last price.
  const int64_t n = counter && counter->isMax() ? std::max<int64_t>(o.count, 1) : o.count + 1;
  o.gold = static_cast<int64_t>(std::llround(table.getNeedGold(static_cast<double>(n)).value_or(0)));
  const double level = static_cast<double>(Player ? Player->getLvl() : 0);  // the table caps it
  // Coins are whole: the growth's fraction is dropped, never rounded up.
  o.coins = static_cast<int64_t>(std::floor(table.ExchgGetCoin(level, static_cast<double>(n - 1)).value_or(0) + 1e-9));
  return o;
}

uiTouchGold::uiTouchGold(std::weak_ptr<UIControl> uiC) : ConfirmDB(nullptr, nullptr, std::move(uiC)), offer_(currentOffer()) {}

std::shared_ptr<uiTouchGold> uiTouchGold::create(std::weak_ptr<UIControl> uiC) {
  // A caller without a live screen gets the main city's. This must precede construction, as the
  // owner is used for the reply handler and later notices.
  if (uiC.expired()) uiC = screenGlobals().MaincityUIC;
  auto d = engine::make<uiTouchGold>(std::move(uiC));
  d->listenNetWork();
  const auto grey = dbColor::kBody;
  d->addRun(getLangTxt("点金之手") + ": ", grey);
  d->addPrice(textureProp::gold, std::to_string(d->offer_.gold), true);
  d->addRun(" = ", grey);
  d->addPrice(textureProp::coin, std::to_string(d->offer_.coins), true);
  // Shows "3/10" when the counter has a maximum and just "3" when it has none.
  d->addBoughtToday(std::to_string(d->offer_.count) + (d->offer_.max ? "/" + std::to_string(*d->offer_.max) : ""), grey);
  d->virtualInit();
  d->setLocalZOrder(kZ);
  return d;
}

std::shared_ptr<ConfirmDB> uiTouchGold::maxNotice(std::weak_ptr<UIControl> uiC) {
  auto d = engine::make<costVipDB>(nullptr, nullptr, std::move(uiC));
  d->plain(getLangTxt("今日点金次数已用完"));
  d->replenishText();
  d->virtualInit();
  d->setLocalZOrder(costVipDB::kZ);
  return d;
}

void uiTouchGold::onBuyCoinReply(const nlohmann::json& ack) {
  ServerFieldReader r("coin exchange");
  auto gold = r.whole(ack, "CurGold", 0, PlayerRecord::kMaxAmount);
  auto coin = r.whole(ack, "CurCoin", 0, PlayerRecord::kMaxAmount);
  const nlohmann::json* costIf = r.object(ack, "CostIf");
  // Stands in for a missing CostIf, so Num and Time are then read from an empty object.
  const nlohmann::json none = nlohmann::json::object();
  auto num = r.whole(costIf ? *costIf : none, "Num", 0, CostModel::kMaxDayCount);
  auto time = r.whole(costIf ? *costIf : none, "Time", 0, int64_t{1} << 40);
  r.logFaults();
  // Each value is applied on its own, so a reply that carries only CurGold leaves the coins and
  // the count as they were.
  if (Player && gold.present()) Player->setGold(*gold.value);
  if (Player && coin.present()) Player->setCoin(*coin.value);
  if (CostM && num.present()) CostM->setDayTotal(EVF_Gold2Coin, *num.value, time.value);
}

void uiTouchGold::listenNetWork() {
  auto screen = owner().lock();
  if (!NetworkM || !screen) return;
  // The handler captures nothing of the dialog, so a reply that comes after the dialog has closed
  // can still be applied.
  NetworkM->registerMsg(
      MsgID::msgid_P_BUY_COIN_ACK, [](int32_t, uint32_t, int32_t, MsgData& ack) { onBuyCoinReply(ack); }, screen.get());
}

void uiTouchGold::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType eventType) {
  // One press reports several touch phases; acting on the last alone keeps it to one request.
  if (eventType != engine::ui::TouchEventType::Ended) return;
  auto screen = owner().lock();
  auto layer = screen ? screen->getLayer() : nullptr;
  // Checked again at OK: a purchase elsewhere may have used the day up.
  if (CostM && CostM->isMax(EVF_Gold2Coin)) {
    if (auto d = maxNotice(owner()); d && layer) layer->addChild(d, costVipDB::kZ);
    return;
  }
  // What the code calls gold is the currency of the kDiamonds dialog. Without a Player the balance
  // counts as 0, so any price above 0 ends here.
  if (offer_.gold > (Player ? Player->getGold() : 0)) {
    if (auto d = costNotEnough::create(costNotEnough::kDiamonds, owner()); d && layer) layer->addChild(d, costNotEnough::kZ);
    return;
  }
  if (!NetworkM) {
    logError("uiTouchGold: no game-server session; no coins are bought");
    return;
  }
  NetworkM->sendMsg(MsgID::msgid_P_BUY_COIN_REQ, MsgData{{"Ext", 0}});
}

}  // namespace orv::app
