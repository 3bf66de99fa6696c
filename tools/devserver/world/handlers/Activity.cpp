// The activities: the table (activities.json) answered by version, the
// claims of the threshold rows whose counters the world keeps (team level
// and power, VIP level, heroes owned and their stars and colours, the
// arena's best rank, the chapters cleared, the tower's boxes, the first
// recharge, and the login days, recharge and spend totals and single
// recharges of the progress rows, the level fund and its buyers, the group
// buys and the half-month sign's day), and each player's progress in the
// ActIf section; the VIP bags' sales, the stamina and goods exchanges and the
// fund's purchase (ActivityTrade.cpp); the discount sale, the lotto and the
// VIP quiz (ActivityShop.cpp, ActivityLotto.cpp, ActivityQuiz.cpp). Other
// pushes of progress and counts come through the control path's push
// command.
//
// A claim is checked as the client checks it: the activity runs (or is
// permanent), the row is not claimed yet and its counter reaches its
// target; then its rewards are paid (heroes through the roster,
// HeroReward.h), the row is marked claimed and the reply carries the
// progress row, the granted list and the diamonds.
#include <algorithm>
#include <memory>

#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LuaDefine.h"
#include "app/props/exchgvitprop.h"
#include "app/props/instancechapterprop.h"
#include "app/props/vipbagprop.h"
#include "platform/JsonFields.h"
#include "world/World.h"
#include "world/handlers/ActivityFixture.h"
#include "world/handlers/ActivityHeroCard.h"
#include "world/handlers/ActivityPanels.h"
#include "world/handlers/ActivityState.h"
#include "world/handlers/ActivityTrade.h"
#include "world/handlers/ActivityWorld.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/HeroEntries.h"
#include "world/handlers/Reward.h"
#include "world/handlers/ZoneDate.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;
namespace ld = orv::app::luaDefine;

double targetOf(const json& row) {
  auto it = row.find("Target_P1");
  return it == row.end() ? 0 : platform::numberValue(*it).value_or(0);
}

double condNumber(const json& cond, const char* key) {
  auto it = cond.is_object() ? cond.find(key) : cond.end();
  return cond.is_object() && it != cond.end() ? platform::numberValue(*it).value_or(0) : 0;
}

// What a rule needs beyond the row and the player: the server's second and
// zone, and the row's place among its activity's rows (from 1).
struct ActivityRuleContext {
  int64_t now = 0;
  int zoneHours = 0;
  int64_t rowPosition = 0;
  int64_t fundBuyers = 0;  // the world's
};

// The instances cleared in a band (normal or elite, counted from its start).
int64_t clearedInstances(const PlayerRecord& p, bool elite) {
  const json* inst = p.section("InstIf");
  if (!inst || !inst->is_object()) return 0;
  const char* part = elite ? "Elite" : "Normal";
  int64_t n = inst->contains(part) && (*inst)[part].is_object() ? wholeAt((*inst)[part], "InstNum") : 0;
  return n;
}

// A chapter goal: the chapter of the next instance to fight lies beyond
// the target chapter (elite targets count from the elite band), or every
// normal instance is cleared.
bool chapterReached(const PlayerRecord& p, double target) {
  const bool elite = target >= app::ELITE_BASE_ID;
  const int64_t next = clearedInstances(p, elite) + 1;
  if (!elite && next >= app::ELITE_BASE_ID) return true;
  if (next >= app::ELITE_BASE_ID) return false;
  const int chapter = app::props::instancechapterprop().getChapterID(static_cast<int>(next));
  return chapter != 0 && (elite ? target - app::ELITE_BASE_ID : target) < chapter;
}

// How many of the player's heroes have `field` (stars, colour) at `least`
// or above: the star and colour goals count heroes, not one named hero.
int64_t heroesAtLeast(const PlayerRecord& p, const char* field, double least) {
  const json* lst = p.section("HeroLst");
  if (!lst || !lst->is_object() || !lst->contains("HeroIf") || !lst->at("HeroIf").is_array()) return 0;
  int64_t n = 0;
  for (const json& h : lst->at("HeroIf"))
    if (h.is_object() && static_cast<double>(wholeAt(h, field)) >= least) ++n;
  return n;
}

// The tower's boxes taken, kept in the tower section.
int64_t towerBoxes(const PlayerRecord& p) {
  const json* tower = p.section("TowerIf");
  return tower && tower->is_object() ? wholeAt(*tower, "GetHBoxNum") : 0;
}

// Whether the player has recharged at all (the VIP section's purchases).
bool hasRecharged(const PlayerRecord& p) {
  const json* vip = p.section("VipIf");
  if (!vip || !vip->is_object() || !vip->contains("BuyNum")) return false;
  const json& buys = (*vip)["BuyNum"];
  return (buys.is_array() || buys.is_object()) && !buys.empty();
}

// A single recharge unlocks one row each: the nth row of its activity is
// reached once n recharges are counted in its window (today for a daily
// activity, else this run).
bool singleRechargeReached(const json& row, const json& cond, const ActivityRuleContext& ctx) {
  if (!cond.is_object()) return false;
  if (wholeAt(row, "DailyFlag") == ld::ACTIVITY_DAILY) {
    if (!cond.contains("LastCT") || dayStart(wholeAt(cond, "LastCT"), ctx.zoneHours) != dayStart(ctx.now, ctx.zoneHours))
      return false;
  } else if (cond.contains("ActStartT") && wholeAt(cond, "ActStartT") != wholeAt(row, "StartTime")) {
    return false;
  }
  return condNumber(cond, "Num") >= static_cast<double>(ctx.rowPosition);
}

// Whether a threshold row's target is reached on the player's state, or
// nothing for a type whose counter this world does not keep.
std::optional<bool> reachedOn(const PlayerRecord& p, int64_t type, const json& row, const ActivityRuleContext& ctx) {
  const json* player = p.section("PlayerIf");
  const json none = json::object();
  const json& pi = player && player->is_object() ? *player : none;
  const json* prog = progressOf(p, type);
  const json cond = prog && prog->contains("ActCond") ? prog->at("ActCond") : json::object();
  const double p1 = targetOf(row);
  auto p2 = [&] {
    auto it = row.find("Target_P2");
    return it == row.end() ? 0.0 : platform::numberValue(*it).value_or(0);
  };
  switch (type) {
    case ld::ACT_PlayerLvl:
    case ld::ACT_PlayerLvl_Risen: return static_cast<double>(wholeAt(pi, "Lvl")) >= p1;
    case ld::ACT_VipLvl: return static_cast<double>(wholeAt(pi, "VipLvl")) >= p1;
    case ld::ACT_TeamPower: return static_cast<double>(wholeAt(pi, "Power")) >= p1;
    case ld::ACT_LeiJi_Login_Enc:
    case ld::ACT_LeiJi_Login_Enc_CR: return condNumber(cond, "LJDays") >= p1;
    case ld::ACT_RcGold: return condNumber(cond, "RcGoldNum") >= p1;
    case ld::ACT_LeiJi_Recharge:
    case ld::ACT_Daily_LeiJi_Rcg: return condNumber(cond, "LJRmb") >= p1;
    case ld::ACT_SpendGold: return condNumber(cond, "GoldNum") >= p1;
    case ld::ACT_SpendVit: return condNumber(cond, "VitNum") >= p1;
    case ld::ACT_LeiJiBuyVitNum:
    case ld::ACT_LeiJiBuyCoinNum: return condNumber(cond, "LJBuyNum") >= p1;
    case ld::ACT_LeiJiGoldCallNum: return condNumber(cond, "LJCallNum") >= p1;
    case ld::ACT_GetSpecificHero: return heroView(p, static_cast<int64_t>(p1)) != nullptr;
    case ld::ACT_Hero_Star: return static_cast<double>(heroesAtLeast(p, "Star", p1)) >= p2();
    case ld::ACT_Hero_Color: return static_cast<double>(heroesAtLeast(p, "Color", p1)) >= p2();
    case ld::ACT_Arena_Rank: {
      const json* arena = p.section("ArenaIf");
      const int64_t rank = arena ? wholeAt(*arena, "HTRank") : 0;
      return rank != 0 && static_cast<double>(rank) <= p1;
    }
    case ld::ACT_First_Recharge: return hasRecharged(p);
    case ld::ACT_Ins_Chapter: return chapterReached(p, p1);
    case ld::ACT_GetTowerBox: return static_cast<double>(towerBoxes(p)) >= p1;
    case ld::ACT_Specify_Recharge: return singleRechargeReached(row, cond, ctx);
    case ld::ACT_Level_Fund: return levelFundBought(p) && static_cast<double>(wholeAt(pi, "Lvl")) >= p1;
    case ld::ACT_Share_LvlFund: return levelFundBought(p) && static_cast<double>(ctx.fundBuyers) >= p1;
    default: return groupOrDayRowReached(p, row, ctx.rowPosition, ctx.now, ctx.zoneHours);
  }
}

bool isDiscountSale(int64_t type) {
  return type == ld::ACT_Discount_Sale1 || type == ld::ACT_Discount_Sale2 || type == ld::ACT_Discount_Sale3 ||
         type == ld::ACT_Discount_Sale_CR;
}

void claim(Exchange& ex, const ActivityTable& table, ActivityWorld& shared) {
  const auto actId = ex.whole("ActID", 1, INT32_MAX);
  const auto idx = ex.whole("Idx", 1, 999);
  if (!actId || !idx) return;
  const json* row = nullptr;
  for (const json& r : table.rows)
    if (wholeAt(r, "ActID") == *actId && wholeAt(r, "Idx") == *idx) row = &r;
  if (!row) {
    ex.refuse(kErrInvalidParam);
    return;
  }
  const int64_t type = wholeAt(*row, "ActType");
  const int64_t now = ex.clock().nowSecs();
  if (!activityRunsAt(*row, now)) {
    ex.refuse(kErrActNotRunning);
    return;
  }
  if (type == ld::ACT_Exchange_Mooncake) {
    claimExchangeRow(ex, table, *row);
    return;
  }
  if (isDiscountSale(type)) {
    buyDiscountRow(ex, *row, *table.firstOfType(type));
    return;
  }
  if (type == ld::ACT_Lotto) {
    drawLotto(ex, table, *row, shared);
    return;
  }
  PlayerRecord& p = ex.player();
  ActivityRuleContext ctx{now, ex.world().config().zoneHours, 0, shared.fundBuyersFor(p)};
  for (const json& r : table.rows)
    if (wholeAt(r, "ActID") == *actId && wholeAt(r, "Idx") <= *idx) ++ctx.rowPosition;
  const std::optional<bool> reached = reachedOn(p, type, *row, ctx);
  if (!reached || !rowRewardsPayable(*row)) {
    ex.refuse(kErrActNotHere);
    return;
  }
  // The first recharge pays once, whichever row was claimed.
  if (const json* claimed = claimedEntries(p, type))
    for (const json& e : *claimed)
      if (wholeAt(e, "Idx") == *idx || type == ld::ACT_First_Recharge) {
        ex.refuse(kErrActClaimed);
        return;
      }
  if (!*reached) {
    ex.refuse(kErrActNotReached);
    return;
  }
  const json granted = payRowRewards(p, *row);
  json& progress = progressFor(p, *table.firstOfType(type));
  progress["IdxLst"].push_back({{"Idx", *idx}, {"Num", 1}});
  ex.reply({{"ActLst", json::array({progress})},
            {"EncLst", {{"EncNum", granted.size()}, {"EncInfo", granted}}},
            {"CurGold", playerWhole(p, "Gold")}});
}

// A VIP bag is bought once, from its VIP level on, for its price in
// diamonds; the reply carries the bags bought, the diamonds left and the
// contents paid.
void buyVipBag(Exchange& ex) {
  const auto lvl = ex.whole("VipLvl", 1, app::props::VipBagProp::kHighestVipLvl);
  if (!lvl) return;
  const app::props::VipBagRow* bag = app::props::vipbagprop().getProp(static_cast<int>(*lvl));
  if (!bag) {
    ex.refuse(kErrInvalidParam);
    return;
  }
  PlayerRecord& p = ex.player();
  const json* player = p.section("PlayerIf");
  const json* vip = p.section("VipIf");
  const json none = json::object();
  const json& pi = player && player->is_object() ? *player : none;
  if (wholeAt(pi, "VipLvl") < *lvl) {
    ex.refuse(kErrActNotReached);
    return;
  }
  if (vip && vip->is_object() && vip->contains("VipBagLst") && (*vip)["VipBagLst"].is_array())
    for (const json& e : (*vip)["VipBagLst"])
      if (platform::intValue(e) == *lvl) {
        ex.refuse(kErrActClaimed);
        return;
      }
  if (wholeAt(pi, "Gold") < bag->SaleGold) {
    ex.refuse(kErrActGoldShort);
    return;
  }
  p.edit("PlayerIf")["Gold"] = wholeAt(pi, "Gold") - bag->SaleGold;
  json paid = json::array();
  const json rewards = bag->EncIf.is_object() && bag->EncIf.contains("EncInfo") ? bag->EncIf["EncInfo"] : json::array();
  for (const json& e : rewards)
    if (auto rec = payReward(p, static_cast<int>(wholeAt(e, "ID")), wholeAt(e, "Param1"), wholeAt(e, "Param2")))
      paid.push_back(std::move(*rec));
  json& bags = p.edit("VipIf")["VipBagLst"];
  if (!bags.is_array()) bags = json::array();
  bags.push_back(*lvl);
  ex.reply({{"VipBagLst", bags},
            {"CurGold", wholeAt(*p.section("PlayerIf"), "Gold")},
            {"EncLst", {{"EncNum", paid.size()}, {"EncInfo", paid}}}});
}

// A stamina exchange: while the exchange activity runs, an option of the
// client's table gives its goods for its stamina and coins or diamonds, up
// to its daily limit (counted in the progress row's ExVitLst, by server day).
void exchangeVit(Exchange& ex, const ActivityTable& table) {
  const auto type = ex.whole("Type", 1, 1000);
  if (!type) return;
  const app::props::ExchgVitRow* opt = app::props::exchgvitprop().getProp(static_cast<int>(*type));
  const json* act = table.firstOfType(ld::ACT_Vit_ExChange);
  if (!opt || !act) {
    ex.refuse(!opt ? kErrInvalidParam : kErrActNotRunning);
    return;
  }
  const int64_t now = ex.clock().nowSecs();
  const int zone = ex.world().config().zoneHours;
  if (wholeAt(*act, "ActKind") != ld::KIND_FOREVER && (now < wholeAt(*act, "StartTime") || now > wholeAt(*act, "EndTime"))) {
    ex.refuse(kErrActNotRunning);
    return;
  }
  PlayerRecord& p = ex.player();
  const json* prog = progressOf(p, ld::ACT_Vit_ExChange);
  int64_t today = 0;
  if (prog && prog->contains("ActCond") && prog->at("ActCond").is_object() && prog->at("ActCond").contains("ExVitLst") &&
      prog->at("ActCond").at("ExVitLst").is_array())
    for (const json& e : prog->at("ActCond").at("ExVitLst"))
      if (wholeAt(e, "Type") == *type && dayStart(wholeAt(e, "LstExT"), zone) == dayStart(now, zone)) today = wholeAt(e, "Num");
  if (today >= opt->ExChgNumPerDay) {
    ex.refuse(kErrActClaimed);
    return;
  }
  const json* player = p.section("PlayerIf");
  const json none = json::object();
  const json& pi = player && player->is_object() ? *player : none;
  const int64_t vit = pi.contains("VitIf") ? wholeAt(pi["VitIf"], "CurVit") : 0;
  const char* res = opt->NeedResType == 2 ? "Gold" : "Coin";
  if (vit < opt->NeedVit || wholeAt(pi, res) < opt->NeedRes) {
    ex.refuse(kErrActGoldShort);
    return;
  }
  json& edit = p.edit("PlayerIf");
  if (!edit["VitIf"].is_object()) edit["VitIf"] = json::object();
  edit["VitIf"]["CurVit"] = vit - opt->NeedVit;
  edit[res] = wholeAt(edit, res) - opt->NeedRes;
  const auto goods = payReward(p, app::ERK_Item, opt->GetVitItemNum, opt->GetVitItemID);
  json* it = &progressFor(p, *act);
  json& counts = (*it)["ActCond"]["ExVitLst"];
  if (!counts.is_array()) counts = json::array();
  auto entry = std::find_if(counts.begin(), counts.end(), [&](const json& e) { return wholeAt(e, "Type") == *type; });
  if (entry == counts.end()) {
    counts.push_back({{"Type", *type}});
    entry = counts.end() - 1;
  }
  (*entry)["Num"] = today + 1;
  (*entry)["LstExT"] = now;
  const json& after = *p.section("PlayerIf");
  json body{{"ActLst", json::array({*it})},
            {"CurVit", wholeAt(after.at("VitIf"), "CurVit")},
            {"CurCoin", wholeAt(after, "Coin")},
            {"CurGold", wholeAt(after, "Gold")},
            {"VRCD", wholeAt(after.at("VitIf"), "RefrCD")}};
  if (goods) body["Goods"] = {{"ID", opt->GetVitItemID}, {"Num", (*goods)["CurValue"]}};
  ex.reply(std::move(body));
}

// The fixture's progress rows belong to the runs of the table; its record
// times count from the seeding.
void seedActIf(PlayerRecord& p, const ActivityTable& table, int64_t now) {
  json& act = p.edit("ActIf");
  if (act.contains("ActInfo") && act["ActInfo"].is_object() && act["ActInfo"].contains("ActLst") &&
      act["ActInfo"]["ActLst"].is_array())
    for (json& prog : act["ActInfo"]["ActLst"])
      if (prog.is_object()) {
        const int64_t type = wholeAt(prog, "ActType");
        if (const json* first = table.firstOfType(type)) stampRun(prog, *first);
        if ((type == ld::ACT_LeiJi_Login_Enc || type == ld::ACT_LeiJi_Login_Enc_CR) && prog.contains("ActCond") &&
            prog["ActCond"].contains("LastLT"))
          prog["ActCond"]["LastLT"] = now + wholeAt(prog["ActCond"], "LastLT");
      }
  if (const json* group = table.firstOfType(ld::ACT_Groupbuy_AllPeople)) act["ActStartT"] = (*group)["StartTime"];
  for (const char* list : {"LottoLst", "MTreeLst"})
    if (act.contains(list) && act[list].is_array())
      for (json& rec : act[list])
        if (rec.is_object()) rec["GetTime"] = now + wholeAt(rec, "GetTime");
}

// A new server day counts one more login day in the login activities.
void countLoginDay(PlayerRecord& p, int64_t now) {
  if (!p.section("ActIf")) return;
  for (json& prog : progressList(p)) {
    const int64_t type = prog.is_object() ? wholeAt(prog, "ActType") : 0;
    if (type != ld::ACT_LeiJi_Login_Enc && type != ld::ACT_LeiJi_Login_Enc_CR) continue;
    if (!prog.contains("ActCond") || !prog["ActCond"].is_object()) prog["ActCond"] = json::object();
    prog["ActCond"]["LJDays"] = wholeAt(prog["ActCond"], "LJDays") + 1;
    prog["ActCond"]["LastLT"] = now;
  }
}

}  // namespace

void addActivityHandlers(World& world) {
  auto table = std::make_shared<ActivityTable>();
  std::shared_ptr<ActivityWorld> shared = world.shared<ActivityWorld>("activity");
  if (const json* fixture = world.fixture("activities")) {
    table->version = wholeAt(*fixture, "Version");
    table->rows = activityTableRows(*fixture, world.clock().nowSecs());
  }
  shared->table = table;
  world.on("msgid_P_GET_ACT_PROP_REQ", [table](Exchange& ex) {
    const auto client = ex.whole("CliVerNum", INT64_MIN / 2, INT64_MAX / 2);
    if (!client) return;
    json body{{"SerVerNum", table->version}};
    if (*client != table->version) body["ActLst"] = table->rows;
    ex.reply(std::move(body));
  });
  world.on("msgid_P_RCV_ACTIVITY_ENC_REQ", [table, shared](Exchange& ex) { claim(ex, *table, *shared); });
  world.on("msgid_P_VIP_ANSWER_REQ", [table](Exchange& ex) { answerVipQuestion(ex, *table); });
  world.on("msgid_P_ONEKEY_VIP_ANSWER_REQ", [table](Exchange& ex) { answerVipQuestionsAtOnce(ex, *table); });
  world.on("msgid_P_BUY_VIPBAG_REQ", [](Exchange& ex) { buyVipBag(ex); });
  world.on("msgid_P_EXCHLG_VIT_REQ", [table](Exchange& ex) { exchangeVit(ex, *table); });
  world.on("msgid_P_EXCHG_GOODS_REQ", [table](Exchange& ex) { exchangeGoods(ex, *table); });
  world.on("msgid_P_BUY_LVL_FUND_REQ", [table, shared](Exchange& ex) { buyLevelFund(ex, *table, *shared); });
  addHeroCardHandlers(world, table);
  world.onEnter([shared](int64_t playerId, bool) { shared->entered(playerId); });
  world.onSeed([&world, table](PlayerRecord& p) {
    if (p.section("ActIf")) seedActIf(p, *table, world.clock().nowSecs());
  });
  world.onDayChange([&world](PlayerRecord& p, int64_t) { countLoginDay(p, world.clock().nowSecs()); });
}

}  // namespace orv::devserver::world
