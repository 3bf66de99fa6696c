/*
 * Two confirmations for paying diamonds to sweep an instance. The first works out its price from
 * the instance table and, on OK, checks VIP level, then diamonds, then posts an event carrying the
 * instance and the count for a listener to act on. The second is given its price by the caller and
 * adds a line naming the VIP level from which the sweep is free.
 */
#include "app/uitab/costDialongBox/sweep/costSweepDB.h"

#include "app/ObjNotificationM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/events/CampaignEvents.h"
#include "app/models/Player.h"
#include "app/props/instanceprop.h"
#include "app/props/vipopenfuncprop.h"
#include "app/uitab/common/prompt/textureProp.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "app/uitab/vip/costNotEnough.h"

namespace orv::app {

costSweepDB::costSweepDB(int insID, int sweepNum, std::function<void()> openFn, std::function<void()> closeFn,
                         std::weak_ptr<UIControl> uiC)
    : ConfirmDB(std::move(openFn), std::move(closeFn), std::move(uiC), kLen), insID_(insID), sweepNum_(sweepNum) {
  const props::InstanceRow* row = props::instanceprop().getProp(insID, 0);
  // The price is per sweep, so a CostGold of 2 for 10 sweeps gives 20. The cast comes before the
  // multiplication so that the product is formed in 64 bits; cast afterwards, a large int product
  // could already have overflowed. An instance without a row costs 0.
  sweepCostGold_ = static_cast<int64_t>(row ? row->CostGold : 0) * sweepNum;
}

std::shared_ptr<costSweepDB> costSweepDB::create(int insID, int sweepNum, std::function<void()> openFn,
                                                 std::function<void()> closeFn, std::weak_ptr<UIControl> uiC) {
  auto d = engine::make<costSweepDB>(insID, sweepNum, std::move(openFn), std::move(closeFn), std::move(uiC));
  const auto grey = dbColor::kBodyBlue;
  // The sentence is joined from separately translated pieces around the count, so their order here
  // is the word order in every language.
  d->addRun(getLangTxt("扫荡卡不足") + langMarks("。") + getLangTxt("进行") + std::to_string(sweepNum) + getLangTxt("次") +
                getLangTxt("扫荡"),
            grey);
  d->addLine(getLangTxt("需要花费") + ": ", grey, 40.0f);
  d->addPrice(textureProp::gold, std::to_string(d->sweepCostGold_), true);
  d->addLine(getLangTxt("是否继续？"), grey, 40.0f);
  d->virtualInit();
  return d;
}

void costSweepDB::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType eventType) {
  if (eventType != engine::ui::TouchEventType::Ended) return;
  // Read once: the level that opens sweeping with diamonds.
  static const int kOpenLvl = props::vipopenfuncprop().getVipLvl(EVF_OnhookByGold);
  auto screen = owner().lock();
  auto layer = screen ? screen->getLayer() : nullptr;
  // Level and diamonds are read at each press, so a change made while the dialog is open counts.
  // The required level is kept from the first press for the rest of the run.
  const int64_t vip = Player ? Player->getVipLvl() : 0;
  // The level is tested before the diamonds, so a player short of both sees the VIP notice.
  // Reaching the required level exactly is enough.
  if (vip < kOpenLvl) {
    if (auto d = sweepVip::create(2, kOpenLvl, owner()); d && layer) layer->addChild(d, costVipDB::kZ);
  } else if (sweepCostGold_ > (Player ? Player->getGold() : 0)) {
    // Reached only when the price exceeds the balance: a price of 20 with 20 diamonds goes on to
    // the sweep.
    if (auto d = costNotEnough::create(costNotEnough::kDiamonds, owner()); d && layer)
      layer->addChild(d, costNotEnough::kZ);
  } else if (ObjNotificationM) {
    // No diamonds are taken and no request is sent here; the listener gets the same count the
    // price was worked out from.
    ObjNotificationM->postEvent(INSTANCE_SWEEP_BY_GOLD, EventData{{"num", sweepNum_}, {"insID", insID_}});
  }
}

costSpeSweepDB::costSpeSweepDB(int insID, int sweepNum, std::function<void()> openFn, std::function<void()> closeFn,
                               std::weak_ptr<UIControl> uiC)
    : ConfirmDB(std::move(openFn), std::move(closeFn), std::move(uiC), kLen), insID_(insID), sweepNum_(sweepNum) {}

// price and freeVipLvl go into the text only and are not stored in the dialog, which keeps just
// the instance and the count. The caller must therefore pass the values that apply at the time of
// opening.
std::shared_ptr<costSpeSweepDB> costSpeSweepDB::create(int insID, int sweepNum, int64_t price, int freeVipLvl,
                                                       std::function<void()> openFn, std::function<void()> closeFn,
                                                       std::weak_ptr<UIControl> uiC) {
  auto d = engine::make<costSpeSweepDB>(insID, sweepNum, std::move(openFn), std::move(closeFn), std::move(uiC));
  const auto grey = dbColor::kBodyBlue;
  d->addRun(getLangTxt("扫荡需要花费") + ":", grey);
  d->addPrice(textureProp::gold, std::to_string(price), true);
  d->addLine("VIP" + std::to_string(freeVipLvl) + getLangTxt("本挑战扫荡永久免费"), grey, 40.0f);
  d->addLine(getLangTxt("是否继续？"), grey, 40.0f);
  d->virtualInit();
  return d;
}

}  // namespace orv::app
