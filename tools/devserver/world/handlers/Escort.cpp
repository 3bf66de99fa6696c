// The magic-stone escort: the caravans on the roads (computer-run ones made
// from the player's id and the clock, and the player's own while it runs),
// a caravan owner's info, the grade refresh and the legendary call for
// diamonds, the start of an escort, the robbery log, the purchases of
// escort runs and robberies, and a robbery battle's start (the day's limit)
// and end (the count and the stones of a win, from the caravan robbed). Prices, allowances and rewards are the client's
// own tables (escortbaseprop, escortkindprop, vipnumprop), so both sides
// agree on every amount. The player's escort record is the EscortIf section
// in the client's form; the running caravan and the log are the server's
// notes.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "app/props/escortbaseprop.h"
#include "app/props/escortkindprop.h"
#include "app/props/vipnumprop.h"
#include "platform/JsonFields.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/EscortState.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;
namespace props = orv::app::props;

constexpr int kEvfEscortNum = 18, kEvfEscortRobNum = 19, kEvfEscortTime = 20, kEvfBuyENum = 25, kEvfBuyRobNum = 26;
constexpr int kErrEscortNoRuns = 53;      // invalid_param: no escort left today
constexpr int kErrEscortRunning = 19;     // a caravan is on the road already
constexpr int kErrEscortBuyLimit = 53;
constexpr int64_t kEscortDefaultTime = 1800;  // seconds, without a VIP row
constexpr int64_t kEscortNpcBase = 5000000;    // ids of the computer-run caravans
constexpr int kEscortMaxList = 50;
constexpr int kRewardMagicStone = 10;
constexpr const char* kEscortNpcNames[] = {"Bram", "Tessa", "Orrin", "Lys", "Corvin", "Maud", "Pell", "Isra",
                                           "Garth", "Wynn", "Sable", "Doran", "Ilse", "Fenn", "Rook", "Hale"};

int escortVip(const PlayerRecord& p) {
  return static_cast<int>(std::clamp<int64_t>(wholeAt(p.section("PlayerIf"), "VipLvl"), 0, 15));
}

int64_t escortLvl(const PlayerRecord& p) { return std::clamp<int64_t>(wholeAt(p.section("PlayerIf"), "Lvl", 1), 1, 999); }

std::optional<int> escortVipNum(int func, int vip) {
  const props::VipNumRow* row = props::vipnumprop().getProp(func, vip);
  return row ? std::optional<int>(row->Num) : std::nullopt;
}

int64_t escortWhole(std::optional<double> v) { return v && std::isfinite(*v) ? static_cast<int64_t>(*v) : 0; }

json& escortRecord(PlayerRecord& p) {
  json& s = p.edit("EscortIf");
  if (!s.is_object()) s = json::object();
  return s;
}

// The diamonds are taken, or nothing changes.
bool escortPay(PlayerRecord& p, int64_t price) {
  const int64_t gold = wholeAt(p.section("PlayerIf"), "Gold");
  if (gold < price) return false;
  p.edit("PlayerIf")["Gold"] = gold - price;
  return true;
}

// The stones a caravan of that grade pays its owner (the client's rule).
int64_t escortReward(int grade, int64_t lvl, int vip) {
  const int64_t base = escortWhole(props::escortkindprop().encMagicStone(grade, static_cast<double>(lvl)));
  const int64_t scaled = base * (100 + std::max(0, escortVipNum(kEvfEscortNum, vip).value_or(0)));
  return scaled / 100 + (scaled % 100 ? 1 : 0);
}

// A computer-run caravan: its grade, owner and times follow from its id.
json npcCaravan(int64_t id, int64_t now, bool legend) {
  const uint64_t h = static_cast<uint64_t>(id) * 2654435761u;
  const int grade = legend ? 5 : static_cast<int>(1 + h % 4);
  const int64_t travel = 1200 + static_cast<int64_t>(h % 7) * 60;
  return {{"PlayerID", id},
          {"Nickname", kEscortNpcNames[h % std::size(kEscortNpcNames)]},
          {"EscortKind", grade},
          {"StartEsctT", now - static_cast<int64_t>(h % static_cast<uint64_t>(travel - 60))},
          {"EscortT", travel}};
}

// The player's own caravan while it runs; null otherwise.
json ownCaravan(const PlayerRecord& p, int64_t now) {
  const json& c = p.meta().contains("escortCaravan") ? p.meta()["escortCaravan"] : json();
  if (!c.is_object()) return nullptr;
  if (wholeAt(&c, "StartEsctT") + wholeAt(&c, "EscortT") <= now) return nullptr;
  return c;
}

void playerList(Exchange& ex) {
  auto type = ex.optionalWhole("Type", 0, kEscortMaxList);
  auto legend = ex.optionalWhole("LegendNum", 0, kEscortMaxList);
  if (ex.isMalformed()) return;
  const int64_t now = ex.clock().nowSecs();
  const int64_t want = type.value_or(0) == 0 ? props::escortbaseprop().getProp().MaxEscortPlayerNum : *type;
  const int64_t legends = type.value_or(0) == 0 ? 1 : std::min(legend.value_or(0), want);
  json list = json::array();
  if (json own = ownCaravan(ex.player(), now); !own.is_null() && type.value_or(0) == 0) list.push_back(own);
  std::uniform_int_distribution<int64_t> pick(1, 99999);
  for (int64_t i = static_cast<int64_t>(list.size()); i < want; ++i)
    list.push_back(npcCaravan(kEscortNpcBase + pick(ex.random()), now, i < legends));
  ex.reply({{"PlayerLst", list}});
}

void playerInfo(Exchange& ex) {
  auto id = ex.whole("PlayerID", 1, int64_t{1} << 53);
  if (!id) return;
  const int64_t now = ex.clock().nowSecs();
  PlayerRecord& p = ex.player();
  json caravan;
  json base;
  json heroes = json::array();
  if (*id == p.id()) {
    caravan = ownCaravan(p, now);
    const json* pl = p.section("PlayerIf");
    base = {{"PlayerID", p.id()},
            {"MID", wholeAt(pl, "MID")},
            {"Nickname", pl && pl->contains("Nickname") ? (*pl)["Nickname"] : json("")},
            {"Lvl", escortLvl(p)},
            {"VipLvl", escortVip(p)},
            {"UnionNi", ""},
            {"SelTltSkls", json::array()}};
  } else if (*id >= kEscortNpcBase) {
    caravan = npcCaravan(*id, now, false);
    const uint64_t h = static_cast<uint64_t>(*id) * 2654435761u;
    base = {{"PlayerID", *id},  {"MID", 1 + static_cast<int64_t>(h % 5)}, {"Nickname", caravan["Nickname"]},
            {"Lvl", 30 + static_cast<int64_t>(h % 30)}, {"VipLvl", static_cast<int64_t>(h % 6)},
            {"UnionNi", ""}, {"SelTltSkls", json::array()}};
  }
  if (caravan.is_null()) {
    ex.refuse(kErrInvalidParam);
    return;
  }
  for (int i = 0; i < 3; ++i)
    heroes.push_back({{"HeroID", 1 + (*id + i) % 20}, {"Star", 2}, {"Color", 20}, {"Lvl", base["Lvl"]}});
  const int64_t left = std::max<int64_t>(0, wholeAt(&caravan, "StartEsctT") + wholeAt(&caravan, "EscortT") - now);
  ex.reply({{"BaseIf", {{"BaseIf", base}, {"HeroFmt", {{"Num", heroes.size()}, {"HeroLst", heroes}}}, {"DefPower", 4000}}},
            {"BeRobNum", 0},
            {"BeRobFlag", 0},
            {"RobPLst", json::array()},
            {"LeftT", left},
            {"EncMStone", escortReward(static_cast<int>(wholeAt(&caravan, "EscortKind", 1)), base["Lvl"].get<int64_t>(),
                                       static_cast<int>(base["VipLvl"].get<int64_t>()))}});
}

void refreshKind(Exchange& ex) {
  PlayerRecord& p = ex.player();
  json& s = escortRecord(p);
  const int64_t n = wholeAt(&s, "RefreshNum") + 1;
  if (!escortPay(p, escortWhole(props::escortbaseprop().refreshCost(static_cast<double>(n))))) {
    ex.refuse(kGoldNotEnough);
    return;
  }
  // One grade up at a time, never past the legendary one, at the grade's odds.
  const int64_t cur = std::clamp<int64_t>(wholeAt(&s, "CurKind", 1), 1, 5);
  std::uniform_int_distribution<int> roll(0, 99);
  const int64_t next = cur < 5 && roll(ex.random()) < 60 ? cur + 1 : cur;
  s["RefreshNum"] = n;
  s["CurKind"] = next;
  s["LstRefreshT"] = ex.clock().nowSecs();
  ex.reply({{"RefreshNum", n}, {"CurKind", next}, {"LstRefreshT", s["LstRefreshT"]},
            {"CurGold", wholeAt(p.section("PlayerIf"), "Gold")}});
}

void callLegendKind(Exchange& ex) {
  PlayerRecord& p = ex.player();
  if (!escortPay(p, props::escortbaseprop().getProp().CallLegendKindCost)) {
    ex.refuse(kGoldNotEnough);
    return;
  }
  escortRecord(p)["CurKind"] = 5;
  ex.reply({{"CurKind", 5}, {"CurGold", wholeAt(p.section("PlayerIf"), "Gold")}});
}

void startEscort(Exchange& ex) {
  PlayerRecord& p = ex.player();
  const int64_t now = ex.clock().nowSecs();
  json& s = escortRecord(p);
  const int64_t made = wholeAt(&s, "EscortNum");
  const int64_t bought = ex.clock().dayOf(wholeAt(&s, "LstBuyENumT")) == ex.clock().today() ? wholeAt(&s, "BuyENum") : 0;
  if (made >= props::escortbaseprop().getProp().MaxEscortNum + bought) {
    ex.refuse(kErrEscortNoRuns);
    return;
  }
  if (!ownCaravan(p, now).is_null()) {
    ex.refuse(kErrEscortRunning);
    return;
  }
  const int64_t grade = std::clamp<int64_t>(wholeAt(&s, "CurKind", 1), 1, 5);
  const int64_t travel = escortVipNum(kEvfEscortTime, escortVip(p)).value_or(kEscortDefaultTime);
  const json* pl = p.section("PlayerIf");
  json caravan{{"PlayerID", p.id()},
               {"Nickname", pl && pl->contains("Nickname") ? (*pl)["Nickname"] : json("")},
               {"EscortKind", grade},
               {"StartEsctT", now},
               {"EscortT", travel}};
  s["EscortNum"] = made + 1;
  s["EscortKind"] = grade;
  s["CurKind"] = 1;
  s["LstEscortT"] = now;
  p.editMeta()["escortCaravan"] = caravan;
  ex.reply({{"CurKind", 1}, {"EscortKind", grade}, {"EscortNum", made + 1}, {"LstEscortT", now}, {"EscorIf", caravan}});
}

void escortLog(Exchange& ex) {
  const json& log = ex.player().meta().contains("escortLog") ? ex.player().meta()["escortLog"] : json::array();
  ex.reply({{"Num", log.is_array() ? log.size() : 0}, {"LogLst", log.is_array() ? log : json::array()}});
}

// A purchase of runs or robberies: under the VIP limit (none without a row),
// for the price of the day's next one.
void buyCount(Exchange& ex, int vipFunc, const char* numKey, const char* timeKey) {
  PlayerRecord& p = ex.player();
  json& s = escortRecord(p);
  const int64_t now = ex.clock().nowSecs();
  const int64_t bought = ex.clock().dayOf(wholeAt(&s, timeKey)) == ex.clock().today() ? wholeAt(&s, numKey) : 0;
  if (auto limit = escortVipNum(vipFunc, escortVip(p)); limit && bought >= *limit) {
    ex.refuse(kErrEscortBuyLimit);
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

// Fixture times of the escort record at or below 0 are relative to the
// moment the record is made.
void seedEscortTimes(json& s, int64_t now) {
  for (const char* key : {"LstEscortT", "LstRefreshT", "LstRobT", "LstBuyENumT", "LstBuyRobNumT"}) {
    auto it = s.find(key);
    if (it == s.end()) continue;
    const auto v = platform::intValue(*it);
    if (v && *v <= 0 && *v > -10 * 366 * 86400) *it = now + *v;
  }
}

// Robberies made today, and the limit with today's purchases.
int64_t robsToday(Exchange& ex, const json* s) {
  return ex.clock().dayOf(wholeAt(s, "LstRobT")) == ex.clock().today() ? wholeAt(s, "RobNum") : 0;
}
int64_t robLimit(Exchange& ex, const json* s) {
  const int64_t bought =
      ex.clock().dayOf(wholeAt(s, "LstBuyRobNumT")) == ex.clock().today() ? wholeAt(s, "BuyRobNum") : 0;
  return props::escortbaseprop().getProp().MaxRobNum + bought;
}

}  // namespace

int escortRobBegins(Exchange& ex, int64_t owner) {
  PlayerRecord& p = ex.player();
  const json* s = p.section("EscortIf");
  if (owner == p.id()) return kErrInvalidParam;
  if (robsToday(ex, s) >= robLimit(ex, s)) return kErrEscortNoRuns;
  p.editMeta().erase("escortRob");
  // Only the computer-run caravans are on this world's roads; a fight with
  // another id counts nothing.
  if (owner < kEscortNpcBase) return 0;
  // A computer-run caravan: its grade and owner follow from its id.
  const json caravan = npcCaravan(owner, ex.clock().nowSecs(), false);
  const uint64_t h = static_cast<uint64_t>(owner) * 2654435761u;
  p.editMeta()["escortRob"] = {{"PlayerID", owner},
                               {"Nickname", caravan["Nickname"]},
                               {"EscortKind", caravan["EscortKind"]},
                               {"Lvl", 30 + static_cast<int64_t>(h % 30)},
                               {"VipLvl", static_cast<int64_t>(h % 6)}};
  return 0;
}

void escortRobOver(Exchange& ex, int64_t ret, bool won, int64_t bLogIdx) {
  PlayerRecord& p = ex.player();
  json& meta = p.editMeta();
  const json target = meta.contains("escortRob") ? meta["escortRob"] : json();
  meta.erase("escortRob");
  json& s = escortRecord(p);
  json notice{{"ErrCode", 0}, {"BRet", ret}, {"BLIdx", bLogIdx}, {"ChlgRet", 0}, {"EncIf", json::array()}};
  if (!target.is_object()) {
    notice["ExRet"] = 1;
    notice["BeCName"] = "";
    notice["RobNum"] = robsToday(ex, &s);
    notice["LstRobT"] = wholeAt(&s, "LstRobT");
    ex.pushTo(p.id(), "msgid_P_ESCORTBTOVER_NTF", std::move(notice));
    return;
  }
  const int64_t now = ex.clock().nowSecs();
  s["RobNum"] = robsToday(ex, &s) + 1;
  s["LstRobT"] = now;
  notice["ExRet"] = 0;
  notice["BeCName"] = target["Nickname"];
  notice["RobNum"] = s["RobNum"];
  notice["LstRobT"] = now;
  if (won) {
    // The robber's share of the caravan's stones: the base rate and his VIP's.
    const int64_t whole = escortReward(static_cast<int>(wholeAt(&target, "EscortKind", 1)), wholeAt(&target, "Lvl", 1),
                                       static_cast<int>(wholeAt(&target, "VipLvl")));
    const int64_t rate = props::escortbaseprop().getProp().RobMagicStoneRate +
                         std::max(0, escortVipNum(kEvfEscortRobNum, escortVip(p)).value_or(0));
    const int64_t stones = whole * rate / 100;
    if (auto paid = stones > 0 ? payReward(p, kRewardMagicStone, stones, 0) : std::nullopt) {
      notice["ChlgRet"] = 1;
      notice["EncIf"] = json::array({{{"EncNum", 1},
                                      {"EncInfo", json::array({{{"ID", kRewardMagicStone},
                                                                {"Param1", stones},
                                                                {"Param2", 0},
                                                                {"CurValue", (*paid)["CurValue"]}}})}}});
    }
  }
  ex.pushTo(p.id(), "msgid_P_ESCORTBTOVER_NTF", std::move(notice));
}

void addEscortHandlers(World& world) {
  world.on("msgid_P_GETESCTPLST_REQ", playerList);
  world.on("msgid_P_GETPLAYERIF_REQ", playerInfo);
  world.on("msgid_P_REFRESHESCTKIND_REQ", refreshKind);
  world.on("msgid_P_CALLLEGENDKIND_REQ", callLegendKind);
  world.on("msgid_P_ESCORT_REQ", startEscort);
  world.on("msgid_P_GETESORTLOG_REQ", escortLog);
  world.on("msgid_P_BUY_ESCORT_NUM_REQ",
           [](Exchange& ex) { buyCount(ex, kEvfBuyENum, "BuyENum", "LstBuyENumT"); });
  world.on("msgid_P_BUY_ROB_NUM_REQ",
           [](Exchange& ex) { buyCount(ex, kEvfBuyRobNum, "BuyRobNum", "LstBuyRobNumT"); });
  world.onSeed([&world](PlayerRecord& p) {
    if (const json* s = p.section("EscortIf"); s && s->is_object()) seedEscortTimes(p.edit("EscortIf"), world.clock().nowSecs());
  });
}

}  // namespace orv::devserver::world
