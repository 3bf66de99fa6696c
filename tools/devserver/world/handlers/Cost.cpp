// The daily purchases and the VIP record: stamina, skill points and coins
// bought with diamonds, the talents reset for coins and an elite instance's plays
// reset for diamonds, each at the client's own prices (commcostprop,
// talentresetprop, instancebaseprop, exchggold2coin) and within the VIP level's daily
// maximum (vipnumprop); the day's counts live in CCostLst as the enter-game
// record carries them (the day change zeroes them). The control path's
// `recharge ACCOUNT` applies the recharge fixture (a purchase made
// elsewhere: no payment is taken here) and pushes its notice, and
// `moddata ACCOUNT cost|vip` pushes the module-data notice of the player's
// counters or VIP record.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/props/commcostprop.h"
#include "app/props/exchggold2coin.h"
#include "app/props/instancebaseprop.h"
#include "app/props/talentresetprop.h"
#include "app/props/vipnumprop.h"
#include "platform/JsonFields.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/CampaignState.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/Reward.h"
#include "world/handlers/SkillPoints.h"
#include "world/handlers/TaskLines.h"
#include "world/handlers/ZoneDate.h"

namespace orv::devserver::world {
namespace {
namespace cost_family {

using nlohmann::json;
namespace props = orv::app::props;

constexpr std::size_t kMaxCostEntries = 64;
constexpr int64_t kEliteBase = app::luaDefine::ELITE_BASE_ID;  // elite instance ids lie above it

int64_t vipOf(const PlayerRecord& p) {
  const json* info = p.section("PlayerIf");
  return std::clamp<int64_t>(info ? wholeAt(*info, "VipLvl") : 0, 0, props::VipNumProp::kHighestVipLvl);
}

// The daily maximum of a VIP function at the player's level; none without a row.
std::optional<int64_t> dayMax(const PlayerRecord& p, int func) {
  const props::VipNumRow* row = props::vipnumprop().getProp(func, static_cast<int>(vipOf(p)));
  if (!row) return std::nullopt;
  return row->Num;
}

bool isToday(int64_t time, const Exchange& ex, int zone) {
  return time >= dayStart(ex.clock().nowSecs(), zone);
}

// The CCostLst entry of a cost type (made when missing).
json& costEntry(PlayerRecord& p, int kind) {
  json& s = p.edit("CCostLst");
  if (!s.is_object()) s = json::object();
  if (!s.contains("CostIf") || !s["CostIf"].is_array()) s["CostIf"] = json::array();
  json& list = s["CostIf"];
  for (json& e : list)
    if (e.is_object() && wholeAt(e, "Kind") == kind) return e;
  if (list.size() >= kMaxCostEntries) list.erase(list.begin());
  list.push_back({{"Kind", kind}, {"Num", 0}, {"Time", 0}});
  s["Num"] = list.size();
  return list.back();
}

// Purchases of that cost type made today.
int64_t boughtToday(Exchange& ex, int kind) {
  const json* s = ex.player().section("CCostLst");
  if (!s || !s->is_object() || !s->contains("CostIf") || !s->at("CostIf").is_array()) return 0;
  for (const json& e : s->at("CostIf"))
    if (e.is_object() && wholeAt(e, "Kind") == kind)
      return isToday(wholeAt(e, "Time"), ex, ex.world().config().zoneHours) ? std::max<int64_t>(wholeAt(e, "Num"), 0)
                                                                            : 0;
  return 0;
}

int64_t goldOf(const PlayerRecord& p) {
  const json* info = p.section("PlayerIf");
  return info ? wholeAt(*info, "Gold") : 0;
}

// Checks the maximum and the diamonds of the next purchase of a common-cost
// type; its price, or nothing once refused.
std::optional<int64_t> priceOrRefuse(Exchange& ex, int kind, int vipFunc, int64_t done) {
  const props::CommCostRow* row = props::commcostprop().getProp(kind);
  if (!row) {
    ex.refuse(kUnmatchParam);
    return std::nullopt;
  }
  if (auto max = dayMax(ex.player(), vipFunc); max && done >= *max) {
    ex.refuse(kCountNotEnough);
    return std::nullopt;
  }
  const int64_t price = static_cast<int64_t>(row->CostResNum.at(static_cast<double>(done + 1)).value_or(0));
  if (price > goldOf(ex.player())) {
    ex.refuse(kGoldNotEnough);
    return std::nullopt;
  }
  return price;
}

// Counts the purchase: the day's total and its time.
json countPurchase(Exchange& ex, int kind, int64_t done) {
  json& e = costEntry(ex.player(), kind);
  const int64_t now = ex.clock().nowSecs();
  e["Num"] = done + 1;
  e["Time"] = now;
  return {{"Num", done + 1}, {"Time", now}};
}

// {Ext}: 120 stamina for the day's next price.
void buyVit(Exchange& ex) {
  ex.optionalWhole("Ext", 0, INT32_MAX);
  const int kind = app::luaDefine::COST_BUY_VIT;
  const int64_t done = boughtToday(ex, kind);
  auto price = priceOrRefuse(ex, kind, app::EVF_BuyVit, done);
  if (!price) return;
  PlayerRecord& p = ex.player();
  json& info = p.edit("PlayerIf");
  info["Gold"] = goldOf(p) - *price;
  json& vit = info["VitIf"];
  if (!vit.is_object()) vit = json::object();
  vit["CurVit"] = std::max<int64_t>(wholeAt(vit, "CurVit"), 0) + props::commcostprop().getProp(kind)->GiveResNum;
  json out = countPurchase(ex, kind, done);
  out["CurVit"] = vit["CurVit"];
  ex.reply({{"CurGold", info["Gold"]}, {"VitIf", std::move(out)}});
}

// {Ext}: 30 skill points for the day's next price; Num is the day's total.
void buySkillPoints(Exchange& ex) {
  ex.optionalWhole("Ext", 0, INT32_MAX);
  const int kind = app::luaDefine::COST_BUY_SKILLP;
  const int64_t done = boughtToday(ex, kind);
  auto price = priceOrRefuse(ex, kind, app::EVF_BuySkillP, done);
  if (!price) return;
  PlayerRecord& p = ex.player();
  const int64_t gold = goldOf(p) - *price;
  p.edit("PlayerIf")["Gold"] = gold;
  // Bought points may go past the maximum.
  const int64_t now = ex.clock().nowSecs();
  const SkillPointState refilled = refillSkillPoints(p, now);
  json out =
      skillPointsIf(storeSkillPoints(p, refilled.cur + props::commcostprop().getProp(kind)->GiveResNum, now));
  out.update(countPurchase(ex, kind, done));
  ex.reply({{"CurGold", gold}, {"SkillPIf", std::move(out)}});
}

// {Ext}: every talent back to level 0 and its points returned (a point a
// level), for the coins of the day's next reset. The talents stay learned at
// level 0, nothing is invested any more and no slot holds a talent, as no
// talent has a level left to fight with. The reply carries the unspent points
// as CurTltP; the record keeps them as TltP, where the next entry reads them.
void resetTalents(Exchange& ex) {
  ex.optionalWhole("Ext", 0, INT32_MAX);
  PlayerRecord& p = ex.player();
  const int zone = ex.world().config().zoneHours;
  const json* t = p.section("TalentIf");
  const json talent = t && t->is_object() ? *t : json::object();
  const int64_t done = isToday(wholeAt(talent, "ReTime"), ex, zone) ? wholeAt(talent, "ResetTltPNum") : 0;
  const props::TalentResetRow* row = props::talentresetprop().getProp(1);
  const int64_t price = row ? static_cast<int64_t>(row->ResetCostCoin.at(static_cast<double>(done + 1)).value_or(0)) : 0;
  const json* info = p.section("PlayerIf");
  const int64_t coin = info ? wholeAt(*info, "Coin") : 0;
  if (price > coin) {
    ex.refuse(kCoinNotEnough);
    return;
  }
  json& edit = p.edit("TalentIf");
  if (!edit.is_object()) edit = json::object();
  int64_t returned = 0;
  int64_t entries = 0;
  if (edit.contains("TltSklBag") && edit["TltSklBag"].is_array())
    for (json& e : edit["TltSklBag"])
      if (e.is_object()) {
        returned += std::max<int64_t>(wholeAt(e, "Lvl"), 0);
        e["Lvl"] = 0;
        ++entries;
      }
  // An older record kept the unspent points under the reply's name.
  const int64_t unspent = edit.contains("TltP") ? wholeAt(edit, "TltP") : wholeAt(edit, "CurTltP");
  edit.erase("CurTltP");
  edit["TltP"] = std::max<int64_t>(unspent, 0) + returned;
  edit["Num"] = entries;
  for (const char* kind : {"AtkTltP", "DfsTltP", "CmnTltP"}) edit[kind] = 0;
  if (edit.contains("SelTltSkls") && edit["SelTltSkls"].is_array())
    for (json& slot : edit["SelTltSkls"]) slot = 0;
  edit["ReTime"] = ex.clock().nowSecs();
  edit["ResetTltPNum"] = done + 1;
  p.edit("PlayerIf")["Coin"] = coin - price;
  json reply = edit;
  reply.erase("TltP");
  reply["CurTltP"] = edit["TltP"];
  ex.reply({{"CurCoin", coin - price}, {"TalentIf", std::move(reply)}});
}

// {Ext}: the day's next coin exchange: its diamonds and coins by the coin
// exchange table (the team level and the exchanges made today as the
// yield's arguments), within the VIP level's exchanges a day; Num is the
// day's total.
void buyCoin(Exchange& ex) {
  ex.optionalWhole("Ext", 0, INT32_MAX);
  const int kind = app::luaDefine::COST_BUY_COIN;
  PlayerRecord& p = ex.player();
  const int64_t done = boughtToday(ex, kind);
  if (auto max = dayMax(p, app::EVF_Gold2Coin); max && done >= *max) {
    ex.refuse(kCountNotEnough);
    return;
  }
  const auto& table = props::exchggold2coin();
  const int64_t price = std::llround(table.getNeedGold(static_cast<double>(done + 1)).value_or(0));
  if (price > goldOf(p)) {
    ex.refuse(kGoldNotEnough);
    return;
  }
  const json* info = p.section("PlayerIf");
  const double level = static_cast<double>(info ? wholeAt(*info, "Lvl") : 0);
  const int64_t coins =
      static_cast<int64_t>(std::floor(table.ExchgGetCoin(level, static_cast<double>(done)).value_or(0) + 1e-9));
  json& edit = p.edit("PlayerIf");
  const int64_t gold = goldOf(p) - price;
  const int64_t coin = std::max<int64_t>(wholeAt(edit, "Coin"), 0) + coins;
  edit["Gold"] = gold;
  edit["Coin"] = coin;
  tasks::advance(p, app::luaDefine::ETT_BuyCoin, 1);
  tasks::advance(p, app::luaDefine::ETT_GetCoinAnyWay, coins);
  json out = countPurchase(ex, kind, done);
  out["Kind"] = kind;
  ex.reply({{"CurGold", gold}, {"CurCoin", coin}, {"CostIf", std::move(out)}});
}

// {ID}: the elite instance's plays of today back to none, for the diamonds
// of the day's next reset of it, within the VIP level's resets a day.
void resetElite(Exchange& ex) {
  auto id = ex.whole("ID", kEliteBase + 1, kEliteBase + 9999);
  if (!id) return;
  PlayerRecord& p = ex.player();
  const int zone = ex.world().config().zoneHours;
  json* entry = campaign::mainRecord(p, *id);
  if (!entry) {
    ex.refuse(kUnmatchParam);  // an instance not played yet has nothing to reset
    return;
  }
  const int64_t done = isToday(wholeAt(*entry, "ReTime"), ex, zone) ? wholeAt(*entry, "ReNum") : 0;
  const int64_t allowed = dayMax(p, app::EVF_EliteReset).value_or(0);
  if (done >= allowed) {
    ex.refuse(kCountNotEnough);
    return;
  }
  const int64_t price = props::instancebaseprop().getProp().eliteResetPrice.at(done + 1).value_or(0);
  if (price > goldOf(p)) {
    ex.refuse(kGoldNotEnough);
    return;
  }
  const int64_t now = ex.clock().nowSecs();
  const int64_t gold = goldOf(p) - price;
  p.edit("PlayerIf")["Gold"] = gold;
  (*entry)["LPNum"] = 0;
  (*entry)["ReNum"] = done + 1;
  (*entry)["ReTime"] = now;
  ex.reply({{"CurGold", gold},
            {"InsIf",
             {{"ID", *id}, {"LPNum", 0}, {"LPTime", wholeAt(*entry, "LPTime")}, {"ReNum", done + 1}, {"ReTime", now}}}});
}

}  // namespace cost_family
}  // namespace

void addCostHandlers(World& world) {
  using namespace cost_family;
  world.on("msgid_P_BUY_VIT_REQ", buyVit);
  world.on("msgid_P_BUY_SKILLP_REQ", buySkillPoints);
  world.on("msgid_P_RESETTLT_REQ", resetTalents);
  world.on("msgid_P_BUY_COIN_REQ", buyCoin);
  world.on("msgid_P_ELITE_RESET_REQ", resetElite);
  world.onCommand("recharge", [&world](const std::vector<std::string>& args, std::string& text) {
    if (args.size() != 1) {
      text = "recharge ACCOUNT";
      return false;
    }
    const json* fixture = world.fixture("recharge");
    if (!fixture) {
      text = "the fixtures hold no recharge.json";
      return false;
    }
    auto player = world.playerInGame(args[0]);
    if (!player) {
      text = "account " + args[0] + " has no session in the game";
      return false;
    }
    json notice;
    std::string why;
    const bool changed = world.changePlayer(
        *player,
        [&](PlayerRecord& p) {
          const json& vipIf = fixture->at("VipIf");
          json& info = p.edit("PlayerIf");
          const int64_t gold = wholeAt(info, "Gold") + wholeAt(*fixture, "GiveGold");
          info["Gold"] = gold;
          info["VipLvl"] = vipIf.at("VipLvl");
          info["VipExp"] = vipIf.at("VipExp");
          p.edit("VipIf") = vipIf;
          notice = {{"CurGold", gold}, {"VipIf", vipIf}, {"PID", fixture->at("PID")}, {"GiveGold", fixture->at("GiveGold")}};
        },
        why);
    if (!changed) {
      text = "the recharge was not kept: " + why;
      return false;
    }
    const auto id = world.messages().idOf("msgid_P_RECHARGE_SUCCESS_NTF");
    if (!id || world.push(args[0], *id, notice) == 0) {
      text = "the recharge notice could not be sent";
      return false;
    }
    text = "recharged account " + args[0] + " with item " + fixture->at("PID").dump();
    return true;
  });
  world.onCommand("moddata", [&world](const std::vector<std::string>& args, std::string& text) {
    if (args.size() != 2 || (args[1] != "cost" && args[1] != "vip")) {
      text = "moddata ACCOUNT cost|vip";
      return false;
    }
    const json state = world.stateOf(args[0]);
    auto player = world.playerInGame(args[0]);
    if (!player || !state.contains(std::to_string(*player))) {
      text = "account " + args[0] + " has no session in the game";
      return false;
    }
    const json& sections = state.at(std::to_string(*player));
    const char* section = args[1] == "cost" ? "CCostLst" : "VipIf";
    const int build = args[1] == "cost" ? app::COMMON_OPEN : app::VIP_OPEN;
    const json record = sections.contains(section) ? sections.at(section) : json::object();
    const json notice = {{"Num", 1}, {"ModIf", json::array({json{{"BuildID", build}, {"ModData", record.dump()}}})}};
    const auto id = world.messages().idOf("msgid_P_MODDATA_NTF");
    if (!id || world.push(args[0], *id, notice) == 0) {
      text = "the module notice could not be sent";
      return false;
    }
    text = "pushed the " + args[1] + " module record to account " + args[0];
    return true;
  });
}

}  // namespace orv::devserver::world
