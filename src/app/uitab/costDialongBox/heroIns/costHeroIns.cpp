/*
 * Prices the next reset of one elite instance, asks the player to confirm it and sends the
 * request. The reset count and the price are fixed when the dialog is built, while VIP level and
 * diamonds are read again at each press of OK. The reply handler is registered during creation and
 * writes the server's figures into the shared player and campaign models, then announces the
 * change by an event.
 */
#include "app/uitab/costDialongBox/heroIns/costHeroIns.h"

#include <nlohmann/json.hpp>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/battle/FieldReader.h"
#include "app/battle/net/BRequests.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/CampaignEvents.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/instance/InsM.h"
#include "app/network/MsgID.h"
#include "app/props/instancebaseprop.h"
#include "app/props/vipnumprop.h"
#include "app/uitab/common/prompt/textureProp.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"

namespace orv::app {

costHeroIns::costHeroIns(int insID, std::function<void()> openFn, std::function<void()> closeFn,
                         std::weak_ptr<UIControl> uiC)
    : ConfirmDB(std::move(openFn), std::move(closeFn), std::move(uiC), kLen), insID_(insID) {
  if (InsM) {
    const InsObj rec = InsM->getInsById(insID, 0);
    const bool today = TimeEventM && TimeEventM->isToday(rec.getData().reTime);
    // A stored count belongs to the day of its reTime: 3 resets stamped yesterday count as 0, the
    // same 3 stamped today as 3. Without a time source the count is also 0.
    reNum_ = today ? rec.getData().reNum : 0;
  }
  // The table is asked for the reset about to be bought, not the last one: with 2 made today it is
  // read at 3. A missing price becomes 0.
  restHeroCost_ = InsObj::getRestHeroInsCost().eliteResetPrice.at(reNum_ + 1).value_or(0);
}

std::shared_ptr<costHeroIns> costHeroIns::create(int insID, std::function<void()> openFn, std::function<void()> closeFn,
                                                 std::weak_ptr<UIControl> uiC) {
  auto d = engine::make<costHeroIns>(insID, std::move(openFn), std::move(closeFn), std::move(uiC));
  d->listenNetWork();
  d->addRun(getLangTxt("重置精英本需要花费") + ":", dbColor::kBodyBlue);
  d->addPrice(textureProp::gold, std::to_string(d->restHeroCost_), true);
  d->addLine(getLangTxt("是否继续？"), dbColor::kBodyBlue, 40.0f);
  d->virtualInit();
  return d;
}

void costHeroIns::listenNetWork() {
  auto screen = owner().lock();
  if (!NetworkM || !screen) return;
  // The handler captures nothing and works only through the global models, so it needs no live
  // dialog. Its registration is tied to the screen's pointer instead.
  NetworkM->registerMsg(
      MsgID::msgid_P_ELITE_RESET_ACK,
      [](int32_t, uint32_t, int32_t, MsgData& ack) {
        ServerFieldReader r("elite reset");
        auto gold = r.whole(ack, "CurGold", 0, PlayerRecord::kMaxAmount);
        const nlohmann::json* insIf = r.object(ack, "InsIf");
        r.logFaults();
        // Each part of the reply is applied on its own, so a missing CurGold does not hold back
        // the instance data, nor the reverse. The event comes last, so that listeners find both
        // models already updated.
        if (Player && gold.present()) Player->setGold(*gold.value);
        if (InsM && insIf) InsM->setEliteData(*insIf, 0);
        if (ObjNotificationM) ObjNotificationM->postEvent(INSTANCE_BUY_HERO);
      },
      screen.get());
}

void costHeroIns::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType eventType) {
  if (eventType != engine::ui::TouchEventType::Ended) return;
  auto screen = owner().lock();
  auto layer = screen ? screen->getLayer() : nullptr;
  const int64_t vip = Player ? Player->getVipLvl() : 0;
  const props::VipNumRow* row = props::vipnumprop().getProp(EVF_EliteReset, static_cast<int>(vip));
  const int64_t allowance = row ? row->Num : 0;
  // Strictly greater, because reNum_ counts resets already made: an allowance of 3 with 2 made
  // lets the third through, while 3 with 3 made falls to the notice below.
  if (allowance > reNum_) {
    // Diamonds equal to the price are enough. Nothing is deducted here; the balance changes when
    // the reply brings CurGold.
    if (restHeroCost_ > (Player ? Player->getGold() : 0)) {
      if (auto d = costNotEnough::create(costNotEnough::kDiamonds, owner()); d && layer)
        layer->addChild(d, costNotEnough::kZ);
    } else if (NetworkM) {
      NetworkM->sendMsg(MsgID::msgid_P_ELITE_RESET_REQ, MsgData{{"ID", insID_}});
    } else {
      logError("costHeroIns: no game-server session; the instance is not reset");
    }
    return;
  }
  if (auto d = heroInsDB::create(2, reNum_, owner()); d && layer) layer->addChild(d, costVipDB::kZ);
}

}  // namespace orv::app
