#include "app/uitab/costDialongBox/insCostVit.h"

#include <nlohmann/json.hpp>

#include "app/NetworkM.h"
#include "app/TimeEventM.h"
#include "app/common/LangM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/prompt/textureProp.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"

namespace orv::app {

namespace {

// The day's stamina purchases as the last reply told them.
struct VitPurchasesSeen {
  int64_t num = 0;
  std::optional<int64_t> time;
};

VitPurchasesSeen& vitPurchasesSeen() {
  static VitPurchasesSeen seen;
  return seen;
}

}  // namespace

VitOffer insCostVit::currentOffer() {
  VitOffer o;
  const VitPurchasesSeen& seen = vitPurchasesSeen();
  const bool today = seen.time && (!TimeEventM || TimeEventM->isToday(seen.time));
  o.count = today ? seen.num : 0;
  return o;
}

void insCostVit::noteReply(int64_t num, int64_t time) { vitPurchasesSeen() = {num, time}; }
void insCostVit::forgetPurchases() { vitPurchasesSeen() = {}; }

insCostVit::insCostVit(int kind, std::function<void()> openFn, std::weak_ptr<UIControl> uiC)
    : ConfirmDB(std::move(openFn), nullptr, std::move(uiC)), kind_(kind), offer_(currentOffer()) {}

std::shared_ptr<insCostVit> insCostVit::create(int kind, std::function<void()> openFn, std::function<void()>,
                                               std::weak_ptr<UIControl> uiC) {
  auto d = engine::make<insCostVit>(kind, std::move(openFn), std::move(uiC));
  const auto grey = dbColor::kBodyBlue;
  std::string head = getLangTxt("当前体力不足以开始");
  if (kind == kBattle) head += getLangTxt("战斗");
  if (kind == kSweep) head += getLangTxt("扫荡");
  d->addRun(head, grey);
  d->addLine(getLangTxt("花费"), grey, 40.0f);
  d->addPrice(textureProp::gold, std::to_string(d->offer_.gold), true);
  d->addRun(getLangTxt("可以购买"), grey);
  d->addPrice(textureProp::vit, std::to_string(d->offer_.vit), true);
  d->addLine(getLangTxt("是否继续？"), dbColor::kBody, 40.0f);
  d->addRun("（" + getLangTxt("本日已经购买"), dbColor::kBody);
  d->addRun(std::to_string(d->offer_.count), dbColor::kRed);
  d->addRun(getLangTxt("次）"), dbColor::kBody);
  d->listenNetWork();
  d->virtualInit();
  return d;
}

void insCostVit::listenNetWork() {
  auto screen = owner().lock();
  if (!NetworkM || !screen) return;
  NetworkM->registerMsg(
      MsgID::msgid_P_BUY_VIT_ACK,
      [](int32_t, uint32_t, int32_t, MsgData& ack) {
        ServerFieldReader r("stamina purchase");
        auto gold = r.whole(ack, "CurGold", 0, int64_t{1} << 53);
        const nlohmann::json vitIf = ack.is_object() && ack.contains("VitIf") ? ack["VitIf"] : nlohmann::json::object();
        auto vit = r.whole(vitIf, "CurVit", 0, int64_t{1} << 31);
        auto num = r.whole(vitIf, "Num", 0, 9999);
        auto time = r.whole(vitIf, "Time", 0, int64_t{1} << 53);
        r.logFaults();
        if (Player && vit.present()) Player->setVit(*vit.value);
        if (Player && gold.present()) Player->setGold(*gold.value);
        if (num.present()) noteReply(*num.value, time.valueOr(TimeEventM ? TimeEventM->getTimes() : 0));
      },
      screen.get());
}

void insCostVit::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType) {
  const int64_t gold = Player ? Player->getGold() : 0;
  if (offer_.gold > gold) {
    auto screen = owner().lock();
    auto layer = screen ? screen->getLayer() : nullptr;
    if (auto d = costNotEnough::create(costNotEnough::kDiamonds, owner()); d && layer) layer->addChild(d, costNotEnough::kZ);
    return;
  }
  if (!NetworkM) {
    logError("insCostVit: no game-server session; no stamina is bought");
    return;
  }
  NetworkM->sendMsg(MsgID::msgid_P_BUY_VIT_REQ, MsgData{{"Ext", 0}});
}

}  // namespace orv::app
