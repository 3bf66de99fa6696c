/*
 * Sells stamina for diamonds, with the offer fixed when the dialog is made. OK checks the daily
 * limit and then the diamonds, opening another notice if either fails, and otherwise sends the
 * request. Nothing is charged or granted locally: the server's reply carries the new totals, and
 * onBuyVitReply copies them into Player and CostM. That reply is registered on the owning screen,
 * so it can arrive after the dialog has gone.
 */
#include "app/uitab/costDialongBox/vit/costVitDB.h"

#include <nlohmann/json.hpp>

#include "app/NetworkM.h"
#include "app/battle/FieldReader.h"
#include "app/battle/net/BRequests.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/cost/CostM.h"
#include "app/network/MsgID.h"
#include "app/props/commcostprop.h"
#include "app/uitab/common/prompt/textureProp.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"

namespace orv::app {

VitOffer costVitDB::currentOffer() {
  VitOffer o;
  if (CostM && CostM->getOperaObj(EVF_BuyVit)) {
    // A missing cost is taken as 0.
    o.gold = CostM->getCost(EVF_BuyVit).value_or(0);
    o.vit = CostM->getGiveResNum(EVF_BuyVit);
    o.count = CostM->getNum(EVF_BuyVit);
    return o;
  }
  // Before the counters exist (no enter-game yet): the first purchase's.
  if (const props::CommCostRow* row = props::commcostprop().getProp(luaDefine::COST_BUY_VIT)) {
    o.gold = static_cast<int64_t>(row->CostResNum.at(1).value_or(0));
    o.vit = row->GiveResNum;
  }
  return o;
}

// The offer is read once here, so a purchase made while the dialog is open does not change its
// text or price.
costVitDB::costVitDB(std::function<void()> openFn, std::weak_ptr<UIControl> uiC)
    : ConfirmDB(std::move(openFn), nullptr, std::move(uiC)), offer_(currentOffer()) {}

void costVitDB::replenishText() {
  addBoughtToday(std::to_string(offer_.count), dbColor::kBody);
}

// Each field is applied on its own, so a missing one leaves its old value while the others still
// update.
void costVitDB::onBuyVitReply(const nlohmann::json& ack) {
  ServerFieldReader r("stamina purchase");
  auto gold = r.whole(ack, "CurGold", 0, PlayerRecord::kMaxAmount);
  const nlohmann::json* vitIf = r.object(ack, "VitIf");
  // Stands in for a missing VitIf, letting the three reads below find no field instead of
  // following a null pointer.
  const nlohmann::json none = nlohmann::json::object();
  auto vit = r.whole(vitIf ? *vitIf : none, "CurVit", 0, PlayerRecord::kMaxAmount);
  auto num = r.whole(vitIf ? *vitIf : none, "Num", 0, CostModel::kMaxDayCount);
  auto time = r.whole(vitIf ? *vitIf : none, "Time", 0, int64_t{1} << 40);
  r.logFaults();
  if (Player && vit.present()) Player->setVit(*vit.value);
  if (Player && gold.present()) Player->setGold(*gold.value);
  if (CostM && num.present()) CostM->setDayTotal(EVF_BuyVit, *num.value, time.value);
}

// The handler captures nothing from the dialog and is registered under the screen. Without a
// session or a screen no handler is registered.
void costVitDB::listenNetWork() {
  auto screen = owner().lock();
  if (!NetworkM || !screen) return;
  NetworkM->registerMsg(
      MsgID::msgid_P_BUY_VIT_ACK, [](int32_t, uint32_t, int32_t, MsgData& ack) { onBuyVitReply(ack); }, screen.get());
}

void costVitDB::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType eventType) {
  if (eventType != engine::ui::TouchEventType::Ended) return;
  auto screen = owner().lock();
  auto layer = screen ? screen->getLayer() : nullptr;
  // The limit comes first, so a player who is also short of diamonds is told about the limit.
  if (CostM && CostM->isMax(EVF_BuyVit)) {
    if (auto d = costVitMax::create(owner()); d && layer) layer->addChild(d, costVipDB::kZ);
    return;
  }
  // Compares with the price shown. Exactly enough passes: 50 against 50 goes on. A missing Player
  // counts as 0 diamonds.
  if (offer_.gold > (Player ? Player->getGold() : 0)) {
    if (auto d = costNotEnough::create(costNotEnough::kDiamonds, owner()); d && layer) layer->addChild(d, costNotEnough::kZ);
    return;
  }
  if (!NetworkM) {
    logError("costVitDB: no game-server session; no stamina is bought");
    return;
  }
  NetworkM->sendMsg(MsgID::msgid_P_BUY_VIT_REQ, MsgData{{"Ext", 0}});
}

// The second callback is accepted but dropped. The listener is registered before the dialog is
// returned, so it is in place before OK can send.
std::shared_ptr<mainCityCostVit> mainCityCostVit::create(std::function<void()> openFn, std::function<void()>,
                                                         std::weak_ptr<UIControl> uiC) {
  auto d = engine::make<mainCityCostVit>(std::move(openFn), std::move(uiC));
  d->listenNetWork();
  d->addRun(getLangTxt("本次可以购买"), dbColor::kBody);
  d->addPrice(textureProp::vit, std::to_string(d->offer_.vit), true);
  d->addLine(getLangTxt("需要花费") + ": ", dbColor::kBody, 40.0f);
  d->addPrice(textureProp::gold, std::to_string(d->offer_.gold), true);
  d->replenishText();
  d->virtualInit();
  return d;
}

}  // namespace orv::app
