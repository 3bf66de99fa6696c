#pragma once
// The activities that take something from the player: the goods exchange
// (a row trades Target_P2 of the material Target_P1 for its rewards, up to
// Target_P3 times) and the level fund (bought once for diamonds from a VIP
// level, then paying a row per team level reached).
#include <nlohmann/json.hpp>

#include "world/Exchange.h"
#include "world/handlers/ActivityState.h"
#include "world/handlers/ActivityWorld.h"

namespace orv::devserver::world {

// A claim of a running goods-exchange row (msgid_P_RCV_ACTIVITY_ENC_REQ).
void claimExchangeRow(Exchange& ex, const ActivityTable& table, const nlohmann::json& row);
// msgid_P_EXCHG_GOODS_REQ: hands in the goods of a row of the exchange.
void exchangeGoods(Exchange& ex, const ActivityTable& table);
// msgid_P_BUY_LVL_FUND_REQ: the new buyer count goes to every player in game.
void buyLevelFund(Exchange& ex, const ActivityTable& table, ActivityWorld& shared);
// Whether the fund was bought (its progress row carries a purchase time).
bool levelFundBought(const PlayerRecord& p);

}  // namespace orv::devserver::world
