/*
 * Trades what the player holds for rewards or rights: goods for a row's rewards, and diamonds for
 * the level fund. Both exchange requests end in makeExchange, one with its row already given, the
 * other finding the row by its material. Each request makes its checks before it changes the
 * record, because nothing here undoes a payment once begun. Exchange counts live in the progress
 * row and hold for one run only, told by ActStartT.
 */
#include "world/handlers/ActivityTrade.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "app/common/LuaDefine.h"
#include "app/common/ClientConstants.h"
#include "app/props/activitybaseprop.h"
#include "platform/JsonFields.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/BagEntries.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;
namespace ld = orv::app::luaDefine;

// The terms of one goods-exchange row.
struct ExchangeTerms {
  int64_t material = 0, perExchange = 0, limit = 0;
};

// All three targets must be present and in range. A limit of 0 passes here, and exchangeRefusal
// then answers that the row is used up, since 0 exchanges made already reach it.
std::optional<ExchangeTerms> termsOf(const json& row) {
  auto whole = [&](const char* key) -> std::optional<int64_t> {
    auto it = row.find(key);
    return it == row.end() ? std::nullopt : platform::intValue(*it, 0, INT32_MAX);
  };
  const auto material = whole("Target_P1"), per = whole("Target_P2"), limit = whole("Target_P3");
  if (!material || !per || !limit || *material <= 0 || *per <= 0) return std::nullopt;
  return ExchangeTerms{*material, *per, *limit};
}

// How often the row of server index `idx` was exchanged in this run.
int64_t exchangesMade(const PlayerRecord& p, const json& first, int64_t idx) {
  const json* prog = progressOf(p, ld::ACT_Exchange_Mooncake);
  // Counts stamped with another start time belong to an earlier run and are worth nothing now.
  if (!prog || wholeAt(*prog, "ActStartT") != wholeAt(first, "StartTime")) return 0;
  int64_t n = 0;
  if (const json* made = claimedEntries(p, ld::ACT_Exchange_Mooncake))
    for (const json& e : *made)
      if (wholeAt(e, "Idx") == idx) n += std::max<int64_t>(wholeAt(e, "Num"), 0);
  // Entries with the same Idx add up and negative counts are taken as 0, so Nums of 2, 1 and -4
  // give 3.
  return n;
}

// The refusal of an exchange of `row`, or 0 when it may go ahead.
int exchangeRefusal(const PlayerRecord& p, const json& first, const json& row, const ExchangeTerms& t) {
  // The order picks the code when several reasons hold: a used-up row is reported as such even if
  // the bag is short as well.
  if (exchangesMade(p, first, wholeAt(row, "Idx")) >= t.limit) return kErrActUsedUp;
  if (bagCount(p, t.material) < t.perExchange) return kErrActGoodsShort;
  if (!rowRewardsPayable(row)) return kErrActNotHere;
  return 0;
}

// Takes the material, pays the rewards and counts the exchange in the
// progress row (one entry per row, its Num the exchanges made). The
// progress row, the granted list and the material's new count.
struct ExchangeDone {
  json progress, granted;
  int64_t materialLeft = 0;
};

ExchangeDone makeExchange(PlayerRecord& p, const json& first, const json& row, const ExchangeTerms& t) {
  const int64_t idx = wholeAt(row, "Idx");
  // Must be read before progressFor stamps the row, or the counts of an earlier run would pass for
  // this one's. With ActStartT 100, Num 3 and a run starting at 200, made is 0, the list is
  // emptied and the new entry ends with Num 1.
  const int64_t made = exchangesMade(p, first, idx);
  ExchangeDone done;
  // exchangeRefusal has already checked that the bag holds at least perExchange, so the new count
  // cannot fall below 0.
  done.materialLeft = setBagCount(p, t.material, bagCount(p, t.material) - t.perExchange);
  done.granted = payRowRewards(p, row);
  const json* before = progressOf(p, ld::ACT_Exchange_Mooncake);
  // Also settled before progressFor, which overwrites the ActStartT compared here.
  const bool earlierRun = before && wholeAt(*before, "ActStartT") != wholeAt(first, "StartTime");
  json& prog = progressFor(p, first);
  if (earlierRun) prog["IdxLst"] = json::array();  // the counts of an earlier run go
  json& list = prog["IdxLst"];
  auto entry = std::find_if(list.begin(), list.end(), [&](const json& e) { return wholeAt(e, "Idx") == idx; });
  if (entry == list.end()) {
    list.push_back({{"Idx", idx}, {"Num", 0}});
    entry = list.end() - 1;
  }
  (*entry)["Num"] = made + 1;
  // Copied by value, so the callers' answers do not hang on a reference into the player's record.
  done.progress = prog;
  return done;
}

}  // namespace

void claimExchangeRow(Exchange& ex, const ActivityTable& table, const json& row) {
  const json* first = table.firstOfType(ld::ACT_Exchange_Mooncake);
  const auto terms = termsOf(row);
  if (!first || !terms) {
    ex.refuse(kErrActNotHere);
    return;
  }
  PlayerRecord& p = ex.player();
  if (const int why = exchangeRefusal(p, *first, row, *terms)) {
    ex.refuse(why);
    return;
  }
  ExchangeDone done = makeExchange(p, *first, row, *terms);
  ex.reply({{"ActLst", json::array({done.progress})},
            {"EncLst", {{"EncNum", done.granted.size()}, {"EncInfo", done.granted}}},
            {"GoodsIf", {{"ID", app::ERK_Item}, {"CurValue", done.materialLeft}, {"Param2", terms->material}, {"Param3", 0}}},
            {"CurGold", playerWhole(p, "Gold")}});
}

// The request names a material instead of a row, so the row is chosen here.
void exchangeGoods(Exchange& ex, const ActivityTable& table) {
  const auto type = ex.whole("ActType", 1, 1000);
  const auto goods = ex.whole("GoodsID", 1, INT32_MAX);
  if (!type || !goods) return;
  const json* first = table.firstOfType(ld::ACT_Exchange_Mooncake);
  if (*type != ld::ACT_Exchange_Mooncake || !first) {
    ex.refuse(kErrInvalidParam);
    return;
  }
  if (!activityRunsAt(*first, ex.clock().nowSecs())) {
    ex.refuse(kErrActNotRunning);
    return;
  }
  // The first row of the material, by index, with exchanges left; the
  // answer carries one reward record, so that row must give exactly one.
  PlayerRecord& p = ex.player();
  const json* row = nullptr;
  // Stays so when no row takes this material; the first row that does turns it into kErrActUsedUp.
  int why = kErrInvalidParam;
  std::vector<const json*> rows;
  for (const json& r : table.rows)
    if (wholeAt(r, "ActID") == wholeAt(*first, "ActID")) rows.push_back(&r);
  // Only the pointers are sorted; the table keeps its order.
  std::sort(rows.begin(), rows.end(), [](const json* a, const json* b) { return wholeAt(*a, "Idx") < wholeAt(*b, "Idx"); });
  for (const json* r : rows) {
    const auto t = termsOf(*r);
    if (!t || t->material != *goods) continue;
    why = kErrActUsedUp;
    // A used-up row gives way to the next of the same material: with limits 5 and 10 on rows 1 and
    // 2, the sixth exchange goes to row 2. A short bag does not move the choice on; the chosen row
    // is then refused.
    if (exchangesMade(p, *first, wholeAt(*r, "Idx")) >= t->limit) continue;
    row = r;
    break;
  }
  if (!row) {
    ex.refuse(why);
    return;
  }
  // The loop picks only rows whose terms could be read, so the optional holds a value.
  const ExchangeTerms terms = *termsOf(*row);
  if (const int refusal = exchangeRefusal(p, *first, *row, terms)) {
    ex.refuse(refusal);
    return;
  }
  const json& rewards = rowRewards(*row);
  // Has to precede makeExchange, which takes the material at once. Heroes are turned away because
  // payRowRewards adds their record without the GoodsIf wrapping that is unpacked below.
  if (rewards.size() != 1 || wholeAt(rewards[0], "ID") == app::ERK_Hero) {
    ex.refuse(kErrActNotHere);
    return;
  }
  ExchangeDone done = makeExchange(p, *first, *row, terms);
  json body{{"GoodsID", terms.material}, {"CurGoodsNum", done.materialLeft}};
  // The payment may have given no record, and then EncIf is left out.
  if (!done.granted.empty()) body["EncIf"] = done.granted[0]["GoodsIf"]["GoodsIf"];
  ex.reply(std::move(body));
  // The answer has no progress: the changed row follows as a notification.
  ex.pushTo(p.id(), "msgid_P_ACTIVITY_NTF", {{"ActLst", json::array({done.progress})}});
}

// ActStartT is not compared, and stampRun keeps ActCond, so a fund bought in one run counts as
// bought in later ones too.
bool levelFundBought(const PlayerRecord& p) {
  const json* prog = progressOf(p, ld::ACT_Level_Fund);
  return prog && prog->contains("ActCond") && wholeAt(prog->at("ActCond"), "FoundBuyT") != 0;
}

void buyLevelFund(Exchange& ex, const ActivityTable& table, ActivityWorld& shared) {
  // Ext may be absent and its value is not used; only a malformed one ends the request.
  if (!ex.optionalWhole("Ext", INT32_MIN, INT32_MAX) && ex.isMalformed()) return;
  const json* first = table.firstOfType(ld::ACT_Level_Fund);
  const int64_t now = ex.clock().nowSecs();
  if (!first || !activityRunsAt(*first, now)) {
    ex.refuse(kErrActNotRunning);
    return;
  }
  PlayerRecord& p = ex.player();
  const app::props::ActivityBaseRow* terms = app::props::activitybaseprop().getProp();
  if (!terms) {
    ex.refuse(kErrOther);
    return;
  }
  if (levelFundBought(p)) {
    ex.refuse(kErrActClaimed);
    return;
  }
  // A player short of both level and diamonds is told about the level.
  if (playerWhole(p, "VipLvl") < terms->LvlFundNeedVipLvl) {
    ex.refuse(kErrActVipShort);
    return;
  }
  const int64_t gold = playerWhole(p, "Gold");
  if (gold < terms->LvlFundNeedGold) {
    ex.refuse(kErrActGoldShort);
    return;
  }
  p.edit("PlayerIf")["Gold"] = gold - terms->LvlFundNeedGold;
  json& prog = progressFor(p, *first);
  prog["ActCond"]["FoundBuyT"] = now;
  // Holds a copy of the progress row, made before addFundBuyer is handed the player's record.
  const json reply{{"ActLst", json::array({prog})}, {"CurGold", gold - terms->LvlFundNeedGold}};
  const int64_t buyers = shared.addFundBuyer(p);
  ex.reply(reply);
  // The buyer's own answer is sent first, then the new number of buyers is announced.
  shared.pushToAll(ex, "msgid_P_LVL_FUND_NUM_NTF", {{"BuyLFPNum", buyers}});
}

}  // namespace orv::devserver::world
