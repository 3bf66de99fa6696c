// The escort's purchases of runs and robberies (the day's next at its
// price, under the VIP limit) and the robbery log.
#include "app/props/escortbaseprop.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/EscortParts.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world::escort {
namespace {

namespace props = orv::app::props;

void escortLog(Exchange& ex) {
  ex.optionalWhole("Ext", 0, INT32_MAX);
  if (ex.isMalformed()) return;
  const json& log = escortNote(ex.player(), "escortLog");
  const json rows = log.is_array() ? log : json::array();
  ex.reply({{"Num", rows.size()}, {"LogLst", rows}});
}

// A purchase of runs or robberies: under the VIP limit (none without a row),
// for the price of the day's next one.
void buyCount(Exchange& ex, int vipFunc, const char* numKey, const char* timeKey) {
  ex.optionalWhole("Ext", 0, INT32_MAX);
  if (ex.isMalformed()) return;
  PlayerRecord& p = ex.player();
  json& s = escortRecord(p);
  const int64_t now = ex.clock().nowSecs();
  const int64_t bought = escortToday(ex, wholeAt(&s, timeKey)) ? wholeAt(&s, numKey) : 0;
  if (auto limit = escortVipNum(vipFunc, escortVip(p)); limit && bought >= *limit) {
    ex.refuse(kErrEscortRefused);
    return;
  }
  const auto& t = props::escortbaseprop();
  const double n = static_cast<double>(bought + 1);
  const int64_t price = escortWhole(vipFunc == kEvfBuyENum ? t.buyENumCostGold(n) : t.buyRobNumCostGold(n));
  if (!escortPay(p, price)) {
    ex.refuse(kGoldNotEnough);
    return;
  }
  s[numKey] = bought + 1;
  s[timeKey] = now;
  ex.reply({{"CurGold", wholeAt(p.section("PlayerIf"), "Gold")}, {numKey, bought + 1}, {timeKey, now}});
}

}  // namespace

void addEscortCountHandlers(World& world) {
  world.on("msgid_P_GETESORTLOG_REQ", escortLog);
  world.on("msgid_P_BUY_ESCORT_NUM_REQ", [](Exchange& ex) { buyCount(ex, kEvfBuyENum, "BuyENum", "LstBuyENumT"); });
  world.on("msgid_P_BUY_ROB_NUM_REQ", [](Exchange& ex) { buyCount(ex, kEvfBuyRobNum, "BuyRobNum", "LstBuyRobNumT"); });
}

}  // namespace orv::devserver::world::escort
