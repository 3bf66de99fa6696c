/*
 * Shows the price of ending the cool-down, checks the player on OK and writes the server's answer
 * into the models. The price is taken once, in the constructor, and serves both the text and the
 * check on OK; the request itself carries no price. The reply handler is static and works on
 * Player and arenaM alone, so it needs no living dialog.
 */
#include "app/uitab/costDialongBox/arena/arenaCDBuyDialogBox.h"

#include <nlohmann/json.hpp>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/battle/FieldReader.h"
#include "app/battle/net/BRequests.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/AppEvents.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/arena/ArenaM.h"
#include "app/models/cost/CostM.h"
#include "app/network/MsgID.h"
#include "app/props/vipopenfuncprop.h"
#include "app/uitab/common/prompt/textureProp.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"

namespace orv::app {

namespace {

constexpr int kClearOpenSoundEff = 201;
constexpr int64_t kMaxClearedCoolDown = INT32_MAX;

}  // namespace

// Without a cost model or a price the result is 0. The diamond check on OK then lets the player
// through, as 0 > 0 is false even with no diamonds, and the request goes out for the server to
// price.
int64_t arenaCDBuyDialogBox::currentPrice() {
  if (auto price = CostM ? CostM->getCost(EVF_ArenaCDReset) : std::nullopt) return *price;
  logError("arenaCDBuyDialogBox: no price for clearing the cool-down; the server prices it");
  return 0;
}

arenaCDBuyDialogBox::arenaCDBuyDialogBox(std::weak_ptr<UIControl> uiC)
    : ConfirmDB(nullptr, nullptr, std::move(uiC)), price_(currentPrice()) {}

std::shared_ptr<arenaCDBuyDialogBox> arenaCDBuyDialogBox::create(std::weak_ptr<UIControl> uiC) {
  // The handle is copied, not moved, because it is locked again below to find the layer.
  auto d = engine::make<arenaCDBuyDialogBox>(uiC);
  d->addRun(getLangTxt("本次立刻清除竞技场冷却CD"), dbColor::kBody);
  d->addLine(getLangTxt("需要花费") + ": ", dbColor::kBody, 40.0f);
  d->addPrice(textureProp::gold, std::to_string(d->price_), true);
  d->addLine(getLangTxt("是否继续？"), dbColor::kBody, 40.0f);
  d->listenNetWork();
  d->virtualInit();
  if (ObjNotificationM) ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", kClearOpenSoundEff}, {"name", "shop"}});
  if (auto screen = uiC.lock(); screen && screen->getLayer()) screen->getLayer()->addChild(d, kZ);
  else logError("arenaCDBuyDialogBox: no arena screen to open on");
  // The dialog is returned even when there was no screen or layer to add it to, so a non-null
  // result does not mean it is on show.
  return d;
}

// The two values are judged apart: a reply without a usable CurGold can still set the cool-down,
// and the other way round. The count of clears is read by the arena model from the raw reply,
// whatever became of the two.
void arenaCDBuyDialogBox::onResetReply(const nlohmann::json& ack) {
  ServerFieldReader r("arena cool-down clear reply");
  const auto gold = r.whole(ack, "CurGold", 0, PlayerRecord::kMaxAmount);
  // Out of range, the cool-down is left as it runs.
  const auto cd = r.whole(ack, "FailCD", 0, kMaxClearedCoolDown);
  r.logFaults();
  if (Player && gold.present()) Player->setGold(*gold.value);
  if (arenaM) {
    if (cd.present()) arenaM->setFailCD(*cd.value);
    arenaM->recordCDClears(ack);
  }
}

// With no session or no screen nothing is registered, yet the dialog still opens; OK looks at the
// session again for itself.
void arenaCDBuyDialogBox::listenNetWork() {
  auto screen = owner().lock();
  if (!NetworkM || !screen) return;
  // The screen's: the reply lands after the dialog closed, and goes with the screen.
  NetworkM->registerMsg(
      MsgID::msgid_P_RESET_ARENA_CD_ACK, [](int32_t, uint32_t, int32_t, MsgData& ack) { onResetReply(ack); },
      screen.get());
}

// A player short of both VIP level and diamonds sees the VIP notice alone, since that check comes
// first and returns. A missing player record counts as level 0 with 0 diamonds. The callback from
// setEvent is not run here.
void arenaCDBuyDialogBox::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType eventType) {
  if (eventType != engine::ui::TouchEventType::Ended) return;
  auto screen = owner().lock();
  auto layer = screen ? screen->getLayer() : nullptr;
  const int64_t vip = Player ? Player->getVipLvl() : 0;
  if (vip < props::vipopenfuncprop().getVipLvl(EVF_ArenaCDReset)) {
    if (auto d = costArenaCDMax::create(owner()); d && layer) layer->addChild(d, costVipDB::kZ);
    return;
  }
  // Having exactly the price is enough: at a price of 50, 49 diamonds open the not-enough dialog
  // and 50 go on to the request.
  if (price_ > (Player ? Player->getGold() : 0)) {
    if (auto d = costNotEnough::create(costNotEnough::kDiamonds, owner()); d && layer)
      layer->addChild(d, costNotEnough::kZ);
    return;
  }
  if (!NetworkM) {
    logError("arenaCDBuyDialogBox: no game-server session; the cool-down is not cleared");
    return;
  }
  NetworkM->sendMsg(MsgID::msgid_P_RESET_ARENA_CD_REQ, MsgData{{"Ext", 0}});
}

}  // namespace orv::app
