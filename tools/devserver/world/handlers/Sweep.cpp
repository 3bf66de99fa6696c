// Sweeping a campaign instance cleared with three stars: one sweep, or
// several at once (10 for a normal instance, at most the fights left today
// for an elite one, 3 a day, and for a special line's level its line's
// plays left, SpeInsLines.h) from the VIP level that opens several sweeps
// (vipopenfuncprop EVF_OnhookMore). Each sweep is a won fight without the
// battle: it takes the stage's stamina (CostVit of its instanceprop row) and
// pays what a win pays, the stage's drops rolled anew for each sweep. A
// campaign stage's sweep takes a sweep card while the bag holds one, else
// the row's diamonds (CostGold) from the VIP level that opens sweeping with
// diamonds (EVF_OnhookByGold); a special line's takes no card but the VIP
// level's diamonds a sweep (vipnumprop EVF_SpeInsHookCostGold, none from
// the level where that price ends). The player's campaign record (InstIf),
// bag (BagIf), stamina, VIP level and diamonds (PlayerIf) are the state;
// what they cannot allow is refused with the shared table's code and
// changes nothing.
#include <algorithm>

#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/IdRanges.h"
#include "app/props/instanceprop.h"
#include "app/props/vipnumprop.h"
#include "app/props/vipopenfuncprop.h"
#include "platform/JsonFields.h"
#include "world/World.h"
#include "world/handlers/CampaignRewards.h"
#include "world/handlers/CampaignState.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/SpeInsLines.h"
#include "world/handlers/Stamina.h"
#include "world/handlers/TaskLines.h"
#include "world/handlers/ZoneDate.h"

namespace orv::devserver::world {
namespace {
namespace sweep_family {

using nlohmann::json;

constexpr int kMaxSweeps = 10;
constexpr int kEliteDailyFights = 3;

int64_t intOf(const json& rec, const char* key) {
  if (!rec.is_object()) return 0;
  auto it = rec.find(key);
  return it == rec.end() ? 0 : platform::intValue(*it).value_or(0);
}

int64_t vipOf(const PlayerRecord& p) {
  const json* info = p.section("PlayerIf");
  return std::clamp<int64_t>(info ? intOf(*info, "VipLvl") : 0, 0, app::props::VipNumProp::kHighestVipLvl);
}

bool vipOpens(const PlayerRecord& p, int func) { return vipOf(p) >= app::props::vipopenfuncprop().getVipLvl(func); }

int64_t cardsHeld(const PlayerRecord& p) {
  const json* bag = p.section("BagIf");
  if (!bag || !bag->is_object() || !bag->contains("GoodsLst") || !bag->at("GoodsLst").is_array()) return 0;
  int64_t n = 0;
  for (const json& e : bag->at("GoodsLst"))
    if (intOf(e, "ID") == app::SWEEP_CARD_ID) n += std::max<int64_t>(intOf(e, "Num"), 0);
  return n;
}

void setCards(PlayerRecord& p, int64_t n) {
  json& bag = p.edit("BagIf");
  json& lst = bag["GoodsLst"];
  if (!lst.is_array()) lst = json::array();
  json kept = json::array();
  for (json& e : lst)
    if (intOf(e, "ID") != app::SWEEP_CARD_ID) kept.push_back(std::move(e));
  if (n > 0) kept.push_back({{"ID", app::SWEEP_CARD_ID}, {"Num", n}});
  bag["Num"] = kept.size();
  lst = std::move(kept);
}

// {InsID, Num}: the sweeps; the reply carries the instance's record, the
// cards and diamonds left, the stamina, and one fight reward block a sweep
// (PassLvlIf, as a won fight's answer carries its own).
void sweep(Exchange& ex) {
  auto insId = ex.whole("InsID", 1, app::MAGIC_START_INS_ID + app::MAX_MID_SPE_INS_DIFFICULTY);
  auto num = ex.whole("Num", 1, kMaxSweeps);
  if (!insId || !num) return;
  PlayerRecord& p = ex.player();
  const int zone = ex.world().config().zoneHours;
  const int64_t now = ex.clock().nowSecs();
  const bool special = speins::isSpecial(*insId);
  if (*num > 1 && !vipOpens(p, app::EVF_OnhookMore)) {
    ex.refuse(kVipLevelNotReached);
    return;
  }
  int64_t fought = 0;
  if (special) {
    if (auto why = speins::sweepRefusal(p, *insId, *num, now, zone)) {
      ex.refuse(*why);
      return;
    }
  } else {
    const json* held = campaign::mainRecord(p, *insId);
    if (!held || intOf(*held, "Score") < app::INS_MAX_SCORE) {
      ex.refuse(kUnmatchParam);
      return;
    }
    json rec = *held;
    // Plays of another day are spent.
    if (intOf(rec, "LPTime") <= 0 || dayStart(intOf(rec, "LPTime"), zone) != dayStart(now, zone)) rec["LPNum"] = 0;
    fought = intOf(rec, "LPNum");
    if (*insId > app::ELITE_BASE_ID && fought + *num > kEliteDailyFights) {
      ex.refuse(kCountNotEnough);
      return;
    }
  }
  const auto* row = app::props::instanceprop().getProp(static_cast<int>(*insId), 0);
  if (!row) {
    ex.refuse(kUnmatchParam);
    return;
  }
  if (stamina::current(p) < int64_t{row->CostVit} * *num) {
    ex.refuse(kCountNotEnough);
    return;
  }
  const int64_t cards = cardsHeld(p);
  const int64_t byCard = special ? 0 : std::min(cards, *num);
  const int64_t gold = intOf(p.section("PlayerIf") ? *p.section("PlayerIf") : json::object(), "Gold");
  const int64_t perSweep = special ? std::max(0, app::props::vipnumprop().numAt(app::EVF_SpeInsHookCostGold, vipOf(p)))
                                   : std::max(row->CostGold, 0);
  if (!special && byCard < *num && !vipOpens(p, app::EVF_OnhookByGold)) {
    ex.refuse(kVipLevelNotReached);
    return;
  }
  const int64_t cost = (*num - byCard) * perSweep;
  if (cost > gold) {
    ex.refuse(kGoldNotEnough);
    return;
  }
  const int clears = campaign::clearsOf(p, *insId, 0);
  setCards(p, cards - byCard);
  p.edit("PlayerIf")["Gold"] = gold - cost;
  stamina::spend(p, int64_t{row->CostVit} * *num, now);
  json blocks = json::array();
  for (int64_t k = 0; k < *num; ++k)
    blocks.push_back(campaign::payWin(ex, campaign::rollDrops(ex, *insId, 0, clears + static_cast<int>(k)), app::INS_MAX_SCORE));
  tasks::stageCleared(p, *insId, 0, app::INS_MAX_SCORE, *num);
  json insIf;
  if (special) {
    insIf = speins::writeSweeps(p, *insId, *num, now, zone);
  } else {
    json& kept = *campaign::mainRecord(p, *insId);
    kept["LPNum"] = fought + *num;
    kept["LPTime"] = now;
    insIf = {{"ID", *insId}, {"LPNum", fought + *num}, {"LPTime", now}, {"ReNum", intOf(kept, "ReNum")}, {"ReTime", intOf(kept, "ReTime")}};
  }
  ex.reply({{"InsID", *insId},
            {"Num", *num},
            {"InsType", campaign::insTypeOf(*insId).value_or(app::INS_TYPE_NOR)},
            {"CurOhINum", cardsHeld(p)},
            {"CurGold", intOf(*p.section("PlayerIf"), "Gold")},
            {"VitIf", stamina::vitIf(p, now)},
            {"PassLvlIf", std::move(blocks)},
            {"InsIf", std::move(insIf)}});
}

}  // namespace sweep_family
}  // namespace

void addSweepHandlers(World& world) { world.on("msgid_P_ONHOOK_REQ", sweep_family::sweep); }

}  // namespace orv::devserver::world
