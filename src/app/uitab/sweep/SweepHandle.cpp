#include "app/uitab/sweep/SweepHandle.h"

#include <algorithm>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/UIControl.h"
#include "app/common/EventNames.h"
#include "app/common/GameplayConstants.h"
#include "app/common/IdRanges.h"
#include "app/common/LangM.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/models/StandInModels.h"
#include "app/models/speIns/SpeInsLines.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/costDialongBox/insCostVit.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"

namespace orv::app {

SweepHandle::SweepHandle(int insId, int64_t needGoodsID, std::weak_ptr<UIControl> owner)
    : insId_(insId), needGoodsID_(needGoodsID), owner_(std::move(owner)) {
  if (auto o = owner_.lock()) ownerName_ = o->getRealName();
  if (ObjNotificationM)
    listener_ = ObjNotificationM->addEventListener(
        INSTANCE_REMOVE_SWEEP_HANDLE, guarded(alive_, [this](EventData* p) {
          if (!p || !p->is_object() || !p->contains("uiC") || !(*p)["uiC"].is_string()) return;
          const std::string who = (*p)["uiC"].get<std::string>();
          if (who == "all" || who == ownerName_) drop();
        }));
}

SweepHandle::~SweepHandle() {
  if (listener_ && ObjNotificationM)
    ObjNotificationM->removeEventListenerNoToString(INSTANCE_REMOVE_SWEEP_HANDLE, *listener_);
}

void SweepHandle::setBtn(const Btn& b) {
  btns_.push_back(b);
  auto btn = b.btn.lock();
  if (!btn) return;
  const bool many = b.isNum;
  btn->setTouchEnabled(true);
  engine::ui::Widget::TouchEventListener onTouch =
      guarded(alive_, [this, many](engine::ui::Widget&, engine::ui::TouchEventType t) {
        if (t == engine::ui::TouchEventType::Ended && !dropped_) sweep(many);
      });
  btn->addTouchEventListener(std::move(onTouch));
  if (auto title = b.title.lock()) {
    title->setString(many ? getLangTxt("扫荡") + std::to_string(sweepsOf(true)) + getLangTxt("次") : getLangTxt("扫荡"));
  }
}

int SweepHandle::sweepsOf(bool isNum) const {
  if (!isNum) return 1;
  if (insId_ <= ELITE_BASE_ID) return kManyNormal;
  const InsObj rec = InsM ? InsM->getInsById(insId_, 0) : InsObj(insId_, 0);
  return std::clamp(kEliteDailyFights - rec.getLpNum(), 1, kEliteDailyFights);
}

void SweepHandle::sweep(bool isNum) {
  auto owner = owner_.lock();
  const InsObj rec = InsM ? InsM->getInsById(insId_, 0) : InsObj(insId_, 0);
  if (rec.getData().score < INS_MAX_SCORE) {
    showToast(getLangTxt("三星通关后才能扫荡"), owner.get());
    return;
  }
  if (rec.isElite() && rec.getLpNum() >= kEliteDailyFights) {
    showToast(getLangTxt("今日挑战次数已用完"), owner.get());
    return;
  }
  // A special line's sweeps take its plays of the day like its fights.
  if (auto left = SPEINSPROP().playsLeftOf(insId_); left && *left <= 0) {
    showToast(getLangTxt("挑战次数已用完"), owner.get());
    return;
  }
  const int num = sweepsOf(isNum);
  // The world refuses a sweep the stamina does not pay for; the player is
  // offered more stamina instead of a refusal after the request.
  const props::InstanceRow* row = rec.getProp();
  const int64_t vit = Player ? Player->getEncNumByID(ERK_Vit) : 0;
  if (row && int64_t{row->CostVit} * num > vit) {
    auto layer = owner ? owner->getLayer() : nullptr;
    if (auto dialog = insCostVit::create(insCostVit::kSweep, nullptr, nullptr, owner_); dialog && layer)
      layer->addChild(dialog, insCostVit::kZ);
    return;
  }
  // Each sweep takes a sweep card while the bag holds one, else the row's
  // diamonds; a shortfall the player can see now is told now, not refused.
  const int64_t cards = BagM ? BagM->getNumById(SWEEP_CARD_ID) : 0;
  const int64_t diamonds = Player ? Player->getEncNumByID(ERK_Gold) : 0;
  if (row && (num - std::min<int64_t>(cards, num)) * std::max<int64_t>(row->CostGold, 0) > diamonds) {
    auto layer = owner ? owner->getLayer() : nullptr;
    if (auto dialog = costNotEnough::create(costNotEnough::kDiamonds, owner_); dialog && layer)
      layer->addChild(dialog, costNotEnough::kZ);
    return;
  }
  if (!NetworkM) {
    logError("SweepHandle: no session; instance %d is not swept", insId_);
    return;
  }
  logInfo("SweepHandle: sweeping instance %d %d time(s) for goods %lld", insId_, num,
          static_cast<long long>(needGoodsID_));
  NetworkM->sendMsg(MsgID::msgid_P_ONHOOK_REQ, MsgData{{"InsID", insId_}, {"Num", num}});
}

void SweepHandle::drop() {
  dropped_ = true;
  for (const Btn& b : btns_)
    if (auto btn = b.btn.lock()) btn->setTouchEnabled(false);
  btns_.clear();
}

}  // namespace orv::app
