/*
 * Sells extra help battles for diamonds. The constructor takes a snapshot of the offer, create()
 * registers the reply handler and writes the snapshot into the text, and OK checks limit and
 * diamonds before sending the request. The reply handler works on the shared player and cost
 * models instead of the box, then posts an event so that listeners can redraw. create() returns
 * the box without adding it to a layer.
 */
#include "app/uitab/evil/EvilHelpBattleBuyDialogBox.h"

#include <nlohmann/json.hpp>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/battle/FieldReader.h"
#include "app/battle/net/BRequests.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/EvilEvents.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/cost/CostM.h"
#include "app/network/MsgID.h"
#include "app/props/evilbaseprop.h"
#include "app/uitab/common/prompt/textureProp.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"

namespace orv::app::evilUi {

namespace {

constexpr int kHelpBuySoundEff = 201;
// The price in cyan, as the box writes it.
constexpr textureEntry kHelpBuyGold{textureProp::gold.path, textureProp::gold.scale, dbColor::kCyan};

}  // namespace

// The offer is fixed here, so the price shown and the price checked on OK are the same even if the
// counters change while the box is open.
EvilHelpBattleBuyDialogBox::EvilHelpBattleBuyDialogBox(std::weak_ptr<UIControl> uiC)
    : ConfirmDB(nullptr, nullptr, std::move(uiC)), offer_(currentOffer()) {}

EvilHelpBattleOffer EvilHelpBattleBuyDialogBox::currentOffer() {
  EvilHelpBattleOffer o;
  // With a counter present all three values come from CostM, and a missing price reads as 0.
  // Otherwise only the price is filled in and the other fields keep the struct's defaults.
  if (CostM && CostM->getOperaObj(EVF_HelpBattleNum)) {
    o.give = CostM->getGiveResNum(EVF_HelpBattleNum);
    o.price = CostM->getCost(EVF_HelpBattleNum).value_or(0);
    o.bought = CostM->getNum(EVF_HelpBattleNum);
    return o;
  }
  // Before the day's counters exist: the first purchase's price.
  o.price = static_cast<int64_t>(props::evilbaseprop().buyHBNumCostGold(1).value_or(0));
  return o;
}

std::shared_ptr<EvilHelpBattleBuyDialogBox> EvilHelpBattleBuyDialogBox::create(std::weak_ptr<UIControl> uiC) {
  auto d = engine::make<EvilHelpBattleBuyDialogBox>(std::move(uiC));
  d->listenNetWork();
  const engine::Color3B body = dbColor::kBodyBlue;
  d->addRun(getLangTxt("本次可以购买助战次数"), body);
  d->addRun(std::to_string(d->offer_.give), dbColor::kRed, true);
  d->addRun(getLangTxt("次"), body);
  d->addLine(getLangTxt("需要花费") + ": ", body, 40.0f);
  d->addPrice(kHelpBuyGold, std::to_string(d->offer_.price), true);
  d->addLine(getLangTxt("是否继续？"), body, 40.0f);
  d->addRun("(" + getLangTxt("本日已经购买"), body);
  d->addRun(std::to_string(d->offer_.bought), dbColor::kRed);
  d->addRun(getLangTxt("次）"), body);
  d->virtualInit();
  if (ObjNotificationM) ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", kHelpBuySoundEff}, {"name", "shop"}});
  return d;
}

// Joins the text pieces in child order; children that are not labels, such as pictures, add
// nothing.
std::string EvilHelpBattleBuyDialogBox::shownText() const {
  std::string s;
  for (const auto& placed : text().childs())
    if (auto* piece = dynamic_cast<const BaseLabel*>(placed.node.get())) s += piece->getString();
  return s;
}

void EvilHelpBattleBuyDialogBox::onBuyReply(const nlohmann::json& ack) {
  ServerFieldReader r("help-battle purchase");
  // A missing or unreadable ErrCode becomes -1 and so counts as a failure; only an explicit 0 goes
  // on to change the models.
  if (r.whole(ack, "ErrCode", INT32_MIN, INT32_MAX).valueOr(-1) != 0) {
    r.logFaults();
    logError("help-battle purchase: a reply without success changes nothing");
    return;
  }
  // Each field is read within its own range and applied on its own, so a reply with a bad CurGold
  // can still update the purchase count.
  const auto gold = r.whole(ack, "CurGold", 0, PlayerRecord::kMaxAmount);
  const auto bought = r.whole(ack, "BuyHBNum", 0, CostModel::kMaxDayCount);
  const auto time = r.whole(ack, "LstBuyHBNumT", 0, int64_t{1} << 40);
  r.logFaults();
  if (Player && gold.present()) Player->setGold(*gold.value);
  // BuyHBNum is stored as the day's total, not added: a reply of 3 leaves the counter at 3 even if
  // it is handled twice.
  if (CostM && bought.present()) CostM->setDayTotal(EVF_HelpBattleNum, *bought.value, time.value);
  // Posted after both models are updated, so that a listener reading them sees the new values.
  if (ObjNotificationM) ObjNotificationM->postEvent(EVIL_MAXHB_NUM_CHANGE);
}

void EvilHelpBattleBuyDialogBox::listenNetWork() {
  // Under the screen: a reply that comes after the box closed still lands.
  auto screen = owner().lock();
  // Without a session or a living screen no handler is registered, yet create() still builds the
  // box.
  if (!NetworkM || !screen) return;
  NetworkM->registerMsg(
      MsgID::msgid_P_BUY_HB_NUM_ACK, [](int32_t, uint32_t, int32_t, MsgData& ack) { onBuyReply(ack); }, screen.get());
}

void EvilHelpBattleBuyDialogBox::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType eventType) {
  if (eventType != engine::ui::TouchEventType::Ended) return;
  auto screen = owner().lock();
  auto layer = screen ? screen->getLayer() : nullptr;
  // The limit comes first, so a player who has reached it gets the VIP notice even when diamonds
  // are short too. It is read live, unlike the price.
  if (CostM && CostM->isMax(EVF_HelpBattleNum)) {
    if (auto d = costHellpBattleMax::create(owner()); d && layer) layer->addChild(d, costVipDB::kZ);
    return;
  }
  // Having exactly the price is enough: with a price of 50, 50 diamonds pass and 49 do not.
  // Without a player the gold counts as 0.
  if (offer_.price > (Player ? Player->getGold() : 0)) {
    if (auto d = costNotEnough::create(costNotEnough::kDiamonds, owner()); d && layer)
      layer->addChild(d, costNotEnough::kZ);
    return;
  }
  if (!NetworkM) {
    logError("help-battle purchase: no game-server session; nothing is bought");
    return;
  }
  // The request carries no price or count; gold and counter stay as they are until onBuyReply()
  // sees a success.
  NetworkM->sendMsg(MsgID::msgid_P_BUY_HB_NUM_REQ, MsgData{{"Ext", 0}}, true);
}

}  // namespace orv::app::evilUi
