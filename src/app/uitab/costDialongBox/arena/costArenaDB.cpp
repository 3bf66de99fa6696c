/*
 * Shows the price and the day's count for one more arena challenge, sends the purchase on OK and
 * offers the openers static helpers for both ends of it. An opener takes currentPrice(), hands it
 * to create(), and later passes the reply to takeBuyReply() and the number it returns to
 * boughtToast(). The dialog registers no reply handler itself.
 */
#include "app/uitab/costDialongBox/arena/costArenaDB.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/NetworkM.h"
#include "app/battle/FieldReader.h"
#include "app/battle/net/BRequests.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/arena/ArenaM.h"
#include "app/models/cost/CostM.h"
#include "app/network/MsgID.h"
#include "app/props/vipnumprop.h"
#include "app/uitab/common/prompt/textureProp.h"
#include "base/Log.h"

namespace orv::app {

namespace {

constexpr engine::Color3B kBuyCountWhite{255, 255, 255};

}  // namespace

// The amount is kept for costGold(); OK does not compare it with the player's diamonds.
costArenaDB::costArenaDB(std::function<void()> openFn, std::weak_ptr<UIControl> uiC, ArenaBuyPrice price)
    : ConfirmDB(std::move(openFn), nullptr, std::move(uiC)), costGold_(price.gold) {}

std::shared_ptr<costArenaDB> costArenaDB::create(std::function<void()> openFn, std::function<void()>,
                                                 std::weak_ptr<UIControl> uiC, ArenaBuyPrice price) {
  auto d = engine::make<costArenaDB>(std::move(openFn), std::move(uiC), price);
  d->addRun(getLangTxt("购买"), dbColor::kBodyBlue);
  d->addRun("1", kBuyCountWhite);
  d->addRun(getLangTxt("次挑战需要花费"), dbColor::kBodyBlue);
  d->addPrice(textureProp::gold, std::to_string(price.gold), true);
  d->replenishText(price.count);
  d->virtualInit();
  return d;
}

// Adds to the text already there instead of replacing it, so a second call would show the line
// twice. create() calls it once, before virtualInit().
void costArenaDB::replenishText(int64_t count) {
  addLine(getLangTxt("是否继续？"), dbColor::kBodyBlue, 40.0f);
  addRun(getLangTxt("（今日已购买"), dbColor::kBodyBlue);
  addRun(std::to_string(count), dbColor::kRed);
  addRun(getLangTxt("次）"), dbColor::kBodyBlue);
}

// With a daily number of 10 and 7 left the result is 3. With 12 left the difference is -2 and the
// result 0. With nothing told yet, left equals the daily number and the result is 0 as well.
int64_t costArenaDB::boughtToday(std::optional<int64_t> canBuyNum) {
  // The level is clamped to the int range before the cast, so a huge value cannot wrap into
  // another level's row. No player counts as level 0.
  const int vip = Player ? static_cast<int>(std::clamp<int64_t>(Player->getVipLvl(), 0, INT32_MAX)) : 0;
  const props::VipNumRow* row = props::vipnumprop().getProp(EVF_BuyArenaChlg, vip);
  const int64_t allowed = row ? row->Num : 0;
  // Before the arena told the purchases left, none counts as made.
  const int64_t left = canBuyNum.value_or(allowed);
  return std::max<int64_t>(0, allowed - left);
}

// Without the arena model both numbers stay 0, and a next price not yet known is also given as 0.
ArenaBuyPrice costArenaDB::currentPrice() {
  ArenaBuyPrice p;
  if (!arenaM) return p;
  p.gold = arenaM->getNeedGold().value_or(0);
  p.count = boughtToday(arenaM->getCanBuyNum());
  return p;
}

// The arena model's setters read the raw reply on their own; the range checks here guard the
// diamonds and the returned number. The return is empty when CanBuyNum gave no usable value, so
// callers must test it before building the toast.
std::optional<int64_t> costArenaDB::takeBuyReply(const nlohmann::json& ack) {
  ServerFieldReader r("arena challenge purchase reply");
  const auto gold = r.whole(ack, "CurGold", 0, PlayerRecord::kMaxAmount);
  const auto left = r.whole(ack, "CanBuyNum", 0, CostModel::kMaxDayCount);
  r.logFaults();
  if (arenaM) {
    arenaM->setChlgNum(ack);
    arenaM->setCanBuyNum(ack);
    arenaM->setNxNeedGold(ack);
  }
  if (Player && gold.present()) Player->setGold(*gold.value);
  return left.value;
}

std::string costArenaDB::boughtToast(int64_t left) {
  return getLangTxt("购买挑战次数成功，今天剩余可购买次数: ") + std::to_string(left);
}

// Sends the request directly instead of calling runEvent(), so a callback set with setEvent plays
// no part in this dialog.
void costArenaDB::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType eventType) {
  if (eventType != engine::ui::TouchEventType::Ended) return;
  if (!NetworkM) {
    logError("costArenaDB: no game-server session; no challenge is bought");
    return;
  }
  NetworkM->sendMsg(MsgID::msgid_P_BUY_CHLG_REQ, MsgData{{"Ext", 0}});
}

}  // namespace orv::app
