/*
 * Turns a tap on a sweep button into a request: sweep() runs its checks in a fixed order, then
 * sends at once or puts up a price dialog and waits. The two price dialogs answer by different
 * ways: the card dialog through the INSTANCE_SWEEP_BY_GOLD event, matched against pending_, and
 * the special line's dialog through a callback that carries its own count and price. Screens and
 * widgets are held weakly and looked up again at each use. Once drop() has run, dropped_ stays set
 * and taps and late answers are ignored.
 */
#include "app/uitab/sweep/SweepHandle.h"

#include <algorithm>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/UIControl.h"
#include "app/battle/FieldReader.h"
#include "app/battle/net/BRequests.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/IdRanges.h"
#include "app/common/LangM.h"
#include "app/common/events/CampaignEvents.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/models/instance/InsM.h"
#include "app/models/speIns/SpeInsLines.h"
#include "app/network/MsgID.h"
#include "app/props/vipnumprop.h"
#include "app/props/vipopenfuncprop.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/costDialongBox/heroIns/EliteReset.h"
#include "app/uitab/costDialongBox/insCostVit.h"
#include "app/uitab/costDialongBox/sweep/costSweepDB.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"

namespace orv::app {

namespace {

int64_t vipLvl() { return Player ? Player->getVipLvl() : 0; }

}  // namespace

int64_t SweepHandle::speSweepPrice() {
  // A negative table value is floored at zero, which askSpecialPrice takes as free.
  return std::max(0, props::vipnumprop().numAt(EVF_SpeInsHookCostGold, vipLvl()));
}

int SweepHandle::speSweepFreeVipLvl() { return props::vipnumprop().firstLevelWithoutValue(EVF_SpeInsHookCostGold); }

SweepHandle::SweepHandle(int insId, int64_t needGoodsID, std::weak_ptr<UIControl> owner)
    : insId_(insId), needGoodsID_(needGoodsID), owner_(std::move(owner)) {
  // The name is copied now because onRemove compares it later, when the screen may already be
  // gone.
  if (auto o = owner_.lock()) ownerName_ = o->getRealName();
  listen(INSTANCE_REMOVE_SWEEP_HANDLE, &SweepHandle::onRemove);
  listen(SWEEP_SUCCESS, &SweepHandle::onSweptOrReset);
  listen(INSTANCE_BUY_HERO, &SweepHandle::onSweptOrReset);
  listen(INSTANCE_SWEEP_BY_GOLD, &SweepHandle::onSweepByGold);
}

SweepHandle::~SweepHandle() {
  if (!ObjNotificationM) return;
  for (const auto& [event, handle] : listeners_) ObjNotificationM->removeEventListenerNoToString(event, handle);
}

void SweepHandle::listen(std::string_view event, void (SweepHandle::*fn)(nlohmann::json*)) {
  if (!ObjNotificationM) return;
  // The callback captures a raw this, so it is tied to alive_; the events can fire after the
  // handle has been destroyed.
  auto handle =
      ObjNotificationM->addEventListener(event, guarded(alive_, [this, fn](EventData* p) { (this->*fn)(p); }));
  // The destructor unregisters from this list, so a registration that gave no handle is left out.
  if (handle) listeners_.emplace_back(std::string(event), *handle);
}

void SweepHandle::onRemove(nlohmann::json* p) {
  // An event without a string uiC drops nothing.
  if (!p || !p->is_object() || !p->contains("uiC") || !(*p)["uiC"].is_string()) return;
  const std::string who = (*p)["uiC"].get<std::string>();
  if (who == "all" || who == ownerName_) drop();
}

void SweepHandle::onSweptOrReset(nlohmann::json*) {
  // The payload is not read: a sweep of another instance merely recomputes the same titles.
  if (!dropped_) retitle();
}

// The price dialog's OK: the diamonds are granted for the sweeps this handle
// asked about; anything else (another instance, another handle's dialog, a
// dialog already answered) is not ours.
void SweepHandle::onSweepByGold(nlohmann::json* p) {
  if (dropped_ || !pending_ || !p || !p->is_object()) return;
  const auto ins = p->find("insID");
  if (ins == p->end() || !ins->is_number_integer() || ins->get<int64_t>() != insId_) return;
  const int num = *pending_;
  // Cleared before sending, so a second OK event for the same question finds nothing pending and
  // sends nothing.
  pending_.reset();
  send(num);
}

void SweepHandle::setBtn(const Btn& b) {
  // Stored before the widget is checked, so that the retitle at the end covers this button too;
  // retitle and drop skip widgets that have gone.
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
  retitle();
}

void SweepHandle::retitle() {
  for (const Btn& b : btns_)
    if (auto title = b.title.lock())
      title->setString(b.isNum ? getLangTxt("扫荡") + std::to_string(sweepsOf(true)) + getLangTxt("次")
                               : getLangTxt("扫荡"));
}

// Ids above ELITE_BASE_ID, special lines included, get what is left of three fights: one used
// gives 2. With three used the result is held at 1, so a title never offers 0; sweep() itself
// turns a used-up elite instance away.
int SweepHandle::sweepsOf(bool isNum) const {
  if (!isNum) return 1;
  if (insId_ <= ELITE_BASE_ID) return kManyNormal;
  const InsObj rec = InsM ? InsM->getInsById(insId_, 0) : InsObj(insId_, 0);
  return std::clamp(kEliteDailyFights - rec.getLpNum(), 1, kEliteDailyFights);
}

void SweepHandle::sweep(bool isNum) {
  auto owner = owner_.lock();
  auto layer = owner ? owner->getLayer() : nullptr;
  // A new tap forgets the earlier question, so an OK from an older card dialog cannot send the old
  // count.
  pending_.reset();
  const InsObj rec = InsM ? InsM->getInsById(insId_, 0) : InsObj(insId_, 0);
  if (rec.getData().score < INS_MAX_SCORE) {
    showToast(getLangTxt("三星通关后才能扫荡"), owner.get());
    return;
  }
  // An elite instance's fights of the day are used up: the day's reset is
  // what the player can do about it.
  if (rec.isElite() && rec.getLpNum() >= kEliteDailyFights) {
    EliteReset::open(insId_, owner_);
    return;
  }
  // A special line's sweeps take its plays of the day like its fights.
  const std::optional<int> linePlays = SPEINSPROP().playsLeftOf(insId_);
  // No value means there is no play limit of a special line to check, and the price branch further
  // down is passed over as well.
  if (linePlays && *linePlays <= 0) {
    showToast(getLangTxt("挑战次数已用完"), owner.get());
    return;
  }
  const int num = sweepsOf(isNum);
  // The count decides, not the button: an elite instance with two fights used gives 1 here even
  // from the several-times button, so no VIP level is asked.
  if (num > 1) {
    const int need = props::vipopenfuncprop().getVipLvl(EVF_OnhookMore);
    if (vipLvl() < need) {
      if (auto d = sweepVip::create(1, need, owner_); d && layer) layer->addChild(d, costVipDB::kZ);
      return;
    }
  }
  // The world refuses a sweep the stamina does not pay for; the player is
  // offered more stamina instead of a refusal after the request.
  const props::InstanceRow* row = rec.getProp();
  const int64_t vit = Player ? Player->getEncNumByID(ERK_Vit) : 0;
  // Widened before multiplying, so the product is not formed in int. At a cost of 6, ten sweeps
  // need 60, and 59 stamina opens the dialog. Without a table row the check is skipped.
  if (row && int64_t{row->CostVit} * num > vit) {
    if (auto dialog = insCostVit::create(insCostVit::kSweep, nullptr, nullptr, owner_); dialog && layer)
      layer->addChild(dialog, insCostVit::kZ);
    return;
  }
  // Special lines leave here, so sweep cards are never counted for them.
  if (linePlays) {
    askSpecialPrice(num);
    return;
  }
  // Each sweep takes a sweep card while the bag holds one; the sweeps the
  // cards leave are paid in diamonds once the player agrees to the price.
  const int64_t cards = BagM ? BagM->getNumById(SWEEP_CARD_ID) : 0;
  if (cards < num) {
    askCardsShort(num, cards);
    return;
  }
  send(num);
}

void SweepHandle::askCardsShort(int num, int64_t cards) {
  auto owner = owner_.lock();
  auto layer = owner ? owner->getLayer() : nullptr;
  // With 10 sweeps and 4 cards the dialog asks for 6; a negative card count is taken as 0.
  const int byGold = num - static_cast<int>(std::max<int64_t>(cards, 0));
  // A dialog closed without its OK leaves nothing asked.
  auto dialog = costSweepDB::create(insId_, byGold, nullptr, guarded(alive_, [this] { pending_.reset(); }), owner_);
  if (!dialog || !layer) return;
  // Holds all the sweeps, not just the paid ones, because the request names the total. It is set
  // only once the dialog and a layer exist, so no question is pending that the player cannot see.
  pending_ = num;
  layer->addChild(dialog, costSweepDB::kZ);
}

void SweepHandle::askSpecialPrice(int num) {
  const int64_t price = speSweepPrice() * num;
  // A free sweep goes out without a dialog.
  if (price <= 0) {
    send(num);
    return;
  }
  auto owner = owner_.lock();
  auto layer = owner ? owner->getLayer() : nullptr;
  auto dialog = costSpeSweepDB::create(insId_, num, price, speSweepFreeVipLvl(), nullptr, nullptr, owner_);
  if (!dialog || !layer) return;
  // The price is captured, so the player is held to the amount the dialog showed even if the VIP
  // level changes meanwhile. The diamonds are compared at the OK, since the balance can change
  // while the dialog is open.
  dialog->setSureEvent(guarded(alive_, [this, num, price] {
    if (dropped_) return;
    if (price > (Player ? Player->getGold() : 0)) {
      auto o = owner_.lock();
      auto l = o ? o->getLayer() : nullptr;
      if (auto d = costNotEnough::create(costNotEnough::kDiamonds, owner_); d && l) l->addChild(d, costNotEnough::kZ);
      return;
    }
    send(num);
  }));
  layer->addChild(dialog, costSpeSweepDB::kZ);
}

// Both the direct path and the dialogs' answers end here. needGoodsID_ goes only into the log; the
// request carries the instance and the count. Titles are not touched, as that waits for
// SWEEP_SUCCESS.
void SweepHandle::send(int num) {
  if (!NetworkM) {
    logError("SweepHandle: no session; instance %d is not swept", insId_);
    return;
  }
  logInfo("SweepHandle: sweeping instance %d %d time(s) for goods %lld", insId_, num,
          static_cast<long long>(needGoodsID_));
  NetworkM->sendMsg(MsgID::msgid_P_ONHOOK_REQ, MsgData{{"InsID", insId_}, {"Num", num}});
}

// Clearing pending_ makes a late OK of the card dialog do nothing, and the special line's callback
// tests dropped_ for the same reason. A second call finds no buttons and changes nothing.
void SweepHandle::drop() {
  dropped_ = true;
  pending_.reset();
  for (const Btn& b : btns_)
    if (auto btn = b.btn.lock()) btn->setTouchEnabled(false);
  btns_.clear();
}

}  // namespace orv::app
