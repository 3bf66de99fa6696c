/*
 * Runs one purchase box for whichever counter, texts, message ids and callbacks its EscortBuyKind
 * names. The price is read once at construction, open() shows it and registers the reply handler,
 * and OK opens a notice or sends the request. What a reply changes is left to the kind's apply
 * callback.
 */
#include "app/uitab/escort/times/EscortBuyBox.h"

#include <nlohmann/json.hpp>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/battle/FieldReader.h"
#include "app/battle/net/BRequests.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/AppEvents.h"
#include "app/models/Player.h"
#include "app/models/cost/CostM.h"
#include "app/uitab/common/prompt/textureProp.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"

namespace orv::app::escortUi {

namespace {

constexpr int kBuyOpenSoundEff = 201;
constexpr engine::Color3B kBuyBody{175, 175, 206};

// A missing price becomes 0, which passes the diamond check in virtualSureEvent(), so OK can still
// send the request.
int64_t escortBuyPrice(const EscortBuyKind& kind) {
  if (auto price = CostM ? CostM->getCost(kind.vipFunc) : std::nullopt) return *price;
  logError("%s: no price for the next purchase; the server prices it", kind.where);
  return 0;
}

}  // namespace

// The kind is kept by reference, so the caller's EscortBuyKind must outlive the box.
EscortBuyBox::EscortBuyBox(std::weak_ptr<UIControl> uiC, const EscortBuyKind& kind)
    : ConfirmDB(nullptr, nullptr, std::move(uiC)), kind_(kind), price_(escortBuyPrice(kind)) {}

void EscortBuyBox::open() {
  const int64_t gives = CostM ? CostM->getGiveResNum(kind_.vipFunc) : 1;
  const int64_t bought = CostM ? CostM->getNum(kind_.vipFunc) : 0;
  addRun(getLangTxt(kind_.offerText), kBuyBody);
  addRun(std::to_string(gives), dbColor::kRed, true);
  addRun(getLangTxt("次"), kBuyBody);
  addLine(getLangTxt("需要花费") + ": ", kBuyBody, 40.0f);
  addPrice(textureProp::gold, std::to_string(price_), true);
  addBoughtToday(std::to_string(bought), kBuyBody);
  virtualInit();

  auto screen = owner().lock();
  if (screen && NetworkM) {
    // The function pointer is copied so that the handler never reaches through the box, which may
    // be gone when the reply lands.
    auto apply = kind_.apply;
    NetworkM->registerMsg(
        kind_.replyId, [apply](int32_t, uint32_t, int32_t, MsgData& reply) { apply(reply); }, screen.get());
  }
  if (kind_.openSound && ObjNotificationM)
    ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", kBuyOpenSoundEff}, {"name", "shop"}});
  if (screen && screen->getLayer()) screen->getLayer()->addChild(shared_from_this(), kZ);
  else logError("%s: no escort screen to open on", kind_.where);
}

void EscortBuyBox::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType eventType) {
  if (eventType != engine::ui::TouchEventType::Ended) return;
  auto screen = owner().lock();
  auto layer = screen ? screen->getLayer() : nullptr;
  // The limit is asked anew at each release, while price_ below dates from construction. At the
  // limit the press ends here even when no notice can be shown.
  if (CostM && CostM->isMax(kind_.vipFunc)) {
    if (auto notice = kind_.vipNotice(owner()); notice && layer) layer->addChild(notice, costVipDB::kZ);
    return;
  }
  // Without a player the gold counts as 0, so any positive price leads to the not-enough branch.
  if (price_ > (Player ? Player->getGold() : 0)) {
    if (auto d = costNotEnough::create(costNotEnough::kDiamonds, owner()); d && layer)
      layer->addChild(d, costNotEnough::kZ);
    return;
  }
  if (!NetworkM) {
    logError("%s: no game-server session; nothing is bought", kind_.where);
    return;
  }
  NetworkM->sendMsg(kind_.requestId, MsgData{{"Ext", 0}});
}

}  // namespace orv::app::escortUi
