/*
 * Two purchase confirmations built the same way: the constructor takes price and count from a
 * model, create writes them into the text, and OK compares the current balance with the price
 * shown before sending a request or opening the shortage dialog. Neither dialog changes a balance
 * itself. For skill points, a static handler copies the server's reply into the player and cost
 * models.
 */
#include "app/uitab/costDialongBox/skill/costSkillDB.h"

#include <nlohmann/json.hpp>

#include "app/NetworkM.h"
#include "app/battle/net/BRequests.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/LuaDefine.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/cost/CostM.h"
#include "app/models/talentM.h"
#include "app/network/MsgID.h"
#include "app/props/commcostprop.h"
#include "app/uitab/common/prompt/textureProp.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"

namespace orv::app {
namespace {

constexpr engine::Color3B kSkillWhite{255, 255, 255};

// The dialog is created with the weak owner and added only if that screen still has a layer; a
// screen that closed meanwhile means nothing is shown.
void openNotEnough(const std::weak_ptr<UIControl>& owner, int kind) {
  auto screen = owner.lock();
  auto layer = screen ? screen->getLayer() : nullptr;
  if (auto d = costNotEnough::create(kind, owner); d && layer) layer->addChild(d, costNotEnough::kZ);
}

// Both purchases send the same body and differ only in message id; what names the dialog in the
// log.
void sendPurchase(int msgId, const char* what) {
  if (!NetworkM) {
    logError("%s: no game-server session; nothing is bought", what);
    return;
  }
  NetworkM->sendMsg(msgId, MsgData{{"Ext", 0}});
}

}  // namespace

costSkillDB::costSkillDB(std::function<void()> openFn, std::weak_ptr<UIControl> uiC)
    : ConfirmDB(std::move(openFn), nullptr, std::move(uiC)) {
  // Price and count are read once, so the figure that OK checks is the one the player saw. Without
  // the cost model both stay 0.
  if (CostM) {
    costGold_ = CostM->getCost(EVF_BuySkillP).value_or(0);
    count_ = CostM->getNum(EVF_BuySkillP);
  }
}

std::shared_ptr<costSkillDB> costSkillDB::create(std::function<void()> openFn, std::function<void()>,
                                                 std::weak_ptr<UIControl> uiC) {
  auto d = engine::make<costSkillDB>(std::move(openFn), std::move(uiC));
  const auto grey = dbColor::kBodyBlue;
  // The number of points comes from the cost table, apart from the price, which comes from the
  // cost model. A missing row shows 0 points.
  const props::CommCostRow* row = props::commcostprop().getProp(luaDefine::COST_BUY_SKILLP);
  d->addRun(getLangTxt("你没有足够的技能点"), grey);
  d->addLine(getLangTxt("购买"), grey, 40.0f);
  d->addRun(std::to_string(row ? row->GiveResNum : 0), kSkillWhite);
  d->addRun(getLangTxt("点技能点需要花费"), grey);
  d->addPrice(textureProp::gold, std::to_string(d->costGold_), true);
  d->addBoughtToday(std::to_string(d->count_), grey);
  d->virtualInit();
  return d;
}

// Static, so a reply can be handled when no dialog is open any more. All fields are read and their
// faults logged first, then each model is updated from whatever arrived.
void costSkillDB::onBuySkillPointsReply(const nlohmann::json& ack) {
  ServerFieldReader r("skill-point purchase");
  auto gold = r.whole(ack, "CurGold", 0, PlayerRecord::kMaxAmount);
  const nlohmann::json* info = r.object(ack, "SkillPIf");
  // Stands in for a missing SkillPIf, so that the two reads below have an object to look in rather
  // than a null pointer.
  const nlohmann::json none = nlohmann::json::object();
  auto num = r.whole(info ? *info : none, "Num", 0, CostModel::kMaxDayCount);
  // The bound is 1,099,511,627,776; the shift starts from an int64_t because 1 << 40 does not fit
  // a 32-bit int.
  auto time = r.whole(info ? *info : none, "Time", 0, int64_t{1} << 40);
  r.logFaults();
  if (Player && gold.present()) Player->setGold(*gold.value);
  // The whole reply is passed on, not just info, which serves here as the test that the SkillPIf
  // block is present.
  if (Player && info) Player->setSKillPoint(ack);
  // Only the count decides whether the day total is set; the time goes along even when it is
  // absent.
  if (CostM && num.present()) CostM->setDayTotal(EVF_BuySkillP, *num.value, time.value);
}

void costSkillDB::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType eventType) {
  if (eventType != engine::ui::TouchEventType::Ended) return;
  // A balance equal to the price buys: with a price of 50, 50 diamonds send the request and 49
  // open the shortage dialog.
  if ((Player ? Player->getGold() : 0) >= costGold_) sendPurchase(MsgID::msgid_P_BUY_SKILLP_REQ, "costSkillDB");
  else openNotEnough(owner(), costNotEnough::kDiamonds);
}

costTalentDB::costTalentDB(std::function<void()> openFn, std::weak_ptr<UIControl> uiC)
    : ConfirmDB(std::move(openFn), nullptr, std::move(uiC)) {
  if (talentM) {
    // num_ is the number of the coming reset, so the text subtracts 1 again: after 2 resets it
    // holds 3 and the dialog shows 2. Without the talent model it keeps its initial 1 and 0 is
    // shown.
    num_ = talentM->getResetNum() + 1;
    costCoin_ = talentM->getNextResetCost().value_or(0);
  }
}

std::shared_ptr<costTalentDB> costTalentDB::create(std::function<void()> openFn, std::function<void()>,
                                                   std::weak_ptr<UIControl> uiC) {
  auto d = engine::make<costTalentDB>(std::move(openFn), std::move(uiC));
  const auto grey = dbColor::kBodyBlue;
  d->addRun(getLangTxt("本次可以重置所有天赋的等级"), grey);
  d->addLine(getLangTxt("需要花费") + ": ", grey, 40.0f);
  d->addPrice(textureProp::coin, std::to_string(d->costCoin_), true);
  d->addLine(getLangTxt("是否继续？") + langMarks("（") + getLangTxt("本日已重置"), grey, 40.0f);
  d->addRun(std::to_string(d->num_ - 1), dbColor::kRed);
  d->addRun(getLangTxt("次）"), grey);
  d->virtualInit();
  return d;
}

void costTalentDB::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType eventType) {
  if (eventType != engine::ui::TouchEventType::Ended) return;
  if ((Player ? Player->getCoin() : 0) >= costCoin_) sendPurchase(MsgID::msgid_P_RESETTLT_REQ, "costTalentDB");
  else openNotEnough(owner(), costNotEnough::kCoins);
}

}  // namespace orv::app
