// The mines: each player's MineIf (energy and its clock, the day's counts,
// the own mines, the rob with the carried hit points of both sides) and the
// mine state beside it in the player's meta record (the defence records, the
// invitations of other players' mines, the shared records of the own mines
// and the defender a rob battle is fought against). This file answers the
// hero offers, opening a mine, changing its defence, joining an invited
// mine, a mine's shared record and a defender's team, the invitations to
// union and friends, a finished mine's output and a rob's reward, the
// invitation list, the defence records, claiming their energy and buying
// energy. The search is MineSearch.cpp's, the rob battles MineRobs.cpp's,
// the timed pushes and the control command MinePushes.cpp's.
//
// The teams are checked here (the player's own heroes, each once, none
// defending another running mine; a lent hero is taken as sent, this world
// keeping no loans), so are the VIP limit of mines, the times (a mine
// running or finished, an invitation's freezing time) and the offers (the
// player's own heroes, each offered once).
//
// Fixture times of MineIf are offsets from the first entry (seconds, 0 left
// as 0 where it means "none"), so a record stays current whenever it is
// played: an own mine of MStartMT -3510 and TimeType 1 ends 90 s after entry.
#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/props/heroprop.h"
#include "app/props/minebaseprop.h"
#include "app/props/minetimetypeprop.h"
#include "platform/JsonFields.h"
#include "world/World.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/MineParts.h"
#include "world/handlers/MineState.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {
namespace {

using namespace mines;
namespace props = orv::app::props;

// {Ext}: the mines whose players invited this one.
void openInvitations(Exchange& ex) {
  ex.optionalWhole("Ext", 0, 0);
  const json& list = mineMeta(ex)["Invitations"];
  ex.reply({{"Num", list.size()}, {"MineLst", list}});
}

// {Ext}: the defence records.
void defenceLogs(Exchange& ex) {
  ex.optionalWhole("Ext", 0, 0);
  const json& logs = mineMeta(ex)["Logs"];
  ex.reply({{"Num", logs.size()}, {"LogLst", logs}});
}

// {Idx}: the energy of one held defence, or of all (0).
void claimEnergy(Exchange& ex) {
  auto idx = ex.whole("Idx", 0, INT32_MAX);
  if (!idx) return;
  json claimed = json::array();
  for (json& log : mineMeta(ex)["Logs"])
    if ((*idx == 0 || wholeAt(log, "Idx") == *idx) && wholeAt(log, "ChlgRlt") == 0 && wholeAt(log, "IsGetEnergy") != 1 &&
        wholeAt(log, "PlayerID") != 0) {
      log["IsGetEnergy"] = 1;
      claimed.push_back(log);
    }
  if (claimed.empty()) {
    ex.player().rollback();
    ex.refuse(kErrMineNothing);
    return;
  }
  const int64_t num = static_cast<int64_t>(claimed.size()) * props::minebaseprop().getProp().GetEnergyPerLog;
  json answer = mineEnergyChange(ex.player().edit("MineIf"), ex.clock().nowSecs(), num);
  answer["Num"] = num;
  answer["LogLst"] = std::move(claimed);
  ex.reply(std::move(answer));
}

// {Ext}: five energy for the day's price in diamonds.
void buyEnergy(Exchange& ex) {
  ex.optionalWhole("Ext", 0, 0);
  PlayerRecord& p = ex.player();
  json& mine = p.edit("MineIf");
  const int64_t now = ex.clock().nowSecs();
  const int64_t bought = mineToday(ex, wholeAt(mine, "LstBuyET")) ? wholeAt(mine, "BuyENum") : 0;
  const int64_t price = static_cast<int64_t>(props::minebaseprop().buyEnergyCost(static_cast<double>(bought)).value_or(100));
  json& player = p.edit("PlayerIf");
  if (wholeAt(player, "Gold") < price) {
    p.rollback();
    ex.refuse(kErrMineGold);
    return;
  }
  player["Gold"] = wholeAt(player, "Gold") - price;
  // Bought energy may pass the cap; it is kept until spent.
  json answer = mineEnergyChange(mine, now, props::minebaseprop().getProp().GiveEnergyNum);
  mine["BuyENum"] = bought + 1;
  mine["LstBuyET"] = now;
  answer["CurGold"] = player["Gold"];
  ex.reply(std::move(answer));
}

// {Ext}: three offers of a recommended hero, one per duration, kept until a
// mine is opened: the player's own released heroes (a row of heroprop with
// OpenFlag 1), each offered once while there are three of them.
void recommendHeroes(Exchange& ex) {
  ex.optionalWhole("Ext", 0, 0);
  if (ex.isMalformed()) return;
  json& mine = ex.player().edit("MineIf");
  if (wholeAt(mine, "ReHeroNum") == 0 || mineList(mine, "ReHeoLst").empty()) {
    json offers = json::array();
    const json* heroes = ex.player().section("HeroLst");
    std::vector<int64_t> open;
    if (heroes)
      for (const json& h : mineArray(*heroes, "HeroIf")) {
        const int64_t id = wholeAt(h, "ID");
        const auto* row = id > 0 && id <= INT32_MAX ? props::heroprop().getProp(static_cast<int>(id)) : nullptr;
        if (row && row->OpenFlag == 1 && std::find(open.begin(), open.end(), id) == open.end()) open.push_back(id);
      }
    std::shuffle(open.begin(), open.end(), ex.random());
    for (size_t t = 0; t < 3 && !open.empty(); ++t)
      offers.push_back({{"TimeType", t + 1}, {"ReHeroID", open[t % open.size()]}, {"AddValue", 10 + 5 * t}});
    mine["ReHeroNum"] = offers.size();
    mine["ReHeoLst"] = std::move(offers);
  }
  ex.reply({{"ReHeroNum", mine["ReHeroNum"]}, {"ReHeoLst", mine["ReHeoLst"]}});
}

// {MineType, TimeType, Power, HeroIf}: a new mine under the VIP limit, its
// heroes the player's and free.
void openMine(Exchange& ex) {
  auto type = ex.whole("MineType", 1, 2);
  auto timeType = ex.whole("TimeType", 1, 3);
  auto power = ex.whole("Power", 0, kMineMaxPower);
  if (!type || !timeType || !power) return;
  auto team = readMineTeam(ex);
  if (!team) return;
  PlayerRecord& p = ex.player();
  json& mine = p.edit("MineIf");
  if (team->refusal || mineHeroesBusy(ex, mine, team->heroIds, -1) ||
      static_cast<int64_t>(mineList(mine, "MLst").size()) >= mineLimit(p)) {
    p.rollback();
    ex.refuse(team->refusal ? team->refusal : kErrInvalidParam);
    return;
  }
  const int64_t now = ex.clock().nowSecs();
  const int64_t ownIdx = nextOwnIdx(ex, mine);
  int64_t reHero = 0, addValue = 0;
  for (const json& o : mineList(mine, "ReHeoLst"))
    if (wholeAt(o, "TimeType") == *timeType) {
      reHero = wholeAt(o, "ReHeroID");
      addValue = std::clamp<int64_t>(wholeAt(o, "AddValue"), 0, 100);
    }
  json per = perMineIf(ownIdx, *type, *timeType, now, team->heroFmt);
  mine["MLst"].push_back(per);
  mine["MNum"] = mine["MLst"].size();
  mine["ReHeroNum"] = 0;
  mine["ReHeoLst"] = json::array();
  json info{{"MineType", *type},
            {"TimeType", *timeType},
            {"ZoneID", mineZone(p)},
            {"MinePNum", kMinePositions},
            {"MinePLst",
             {ownPosition(p, 0, ownIdx, team->heroFmt, *power, reHero, addValue, now), emptyPosition(1), emptyPosition(2)}}};
  mineList(mineMeta(ex), "Shared").push_back({{"OwnIdx", ownIdx}, {"MineInfo", info}});
  ex.reply({{"PerMineIf", std::move(per)}, {"MineInfo", std::move(info)}});
}

// {OwnIdx, Power, HeroIf}: a running mine's new defence.
void changeMineTeam(Exchange& ex) {
  auto ownIdx = ex.whole("OwnIdx", 1, INT32_MAX);
  auto power = ex.whole("Power", 0, kMineMaxPower);
  if (!ownIdx || !power) return;
  auto team = readMineTeam(ex);
  if (!team) return;
  PlayerRecord& p = ex.player();
  json& mine = p.edit("MineIf");
  json* per = ownMine(mine, *ownIdx);
  auto end = per ? mineEndOf(*per) : std::nullopt;
  if (!per || !end || *end <= ex.clock().nowSecs() || team->refusal ||
      mineHeroesBusy(ex, mine, team->heroIds, *ownIdx)) {
    p.rollback();
    ex.refuse(team->refusal ? team->refusal : kErrInvalidParam);
    return;
  }
  (*per)["HeroFmt"] = team->heroFmt;
  if (json* info = sharedInfoOf(ex, mine, *ownIdx))
    if (json* pos = ownPositionIn(*info, p.id())) {
      (*pos)["HeroFmt"] = mineShownHeroes(p, team->heroFmt);
      (*pos)["Power"] = *power;
    }
  ex.reply({{"OwnIdx", *ownIdx}, {"HeroFmt", team->heroFmt}});
}

// {MasterID, MasterIdx, Pos, Power, HeroIf}: a free position of a running
// mine the player was invited to.
void helpMine(Exchange& ex) {
  auto master = ex.whole("MasterID", 1, kMineMaxId);
  auto masterIdx = ex.whole("MasterIdx", 0, INT32_MAX);
  auto pos = ex.whole("Pos", 1, kMinePositions - 1);
  auto power = ex.whole("Power", 0, kMineMaxPower);
  if (!master || !masterIdx || !pos || !power) return;
  auto team = readMineTeam(ex);
  if (!team) return;
  PlayerRecord& p = ex.player();
  json& mine = p.edit("MineIf");
  const int64_t now = ex.clock().nowSecs();
  json* found = nullptr;
  for (json& inv : mineList(mineMeta(ex), "Invitations")) {
    if (minePlayerIdOf(firstPosition(inv)) == *master && wholeAt(firstPosition(inv), "Idx") == *masterIdx) found = &inv;
  }
  auto end = found ? sharedEndOf(*found) : std::nullopt;
  json* slot = nullptr;
  if (found && !mineArray(*found, "MinePLst").empty())
    for (json& e : (*found)["MinePLst"])
      if (wholeAt(e, "Pos") == *pos) slot = &e;
  const bool refused = !found || !end || *end <= now || ownPositionIn(*found, p.id()) || !slot ||
                       minePlayerIdOf(*slot) != 0 || team->refusal ||
                       mineHeroesBusy(ex, mine, team->heroIds, -1) ||
                       static_cast<int64_t>(mineList(mine, "MLst").size()) >= mineLimit(p);
  if (refused) {
    p.rollback();
    ex.refuse(team->refusal ? team->refusal : kErrInvalidParam);
    return;
  }
  const int64_t ownIdx = nextOwnIdx(ex, mine);
  *slot = ownPosition(p, static_cast<int>(*pos), ownIdx, team->heroFmt, *power, 0, 0, now);
  // A joined mine ends with its discoverer's.
  json per = perMineIf(ownIdx, wholeAt(*found, "MineType"), wholeAt(*found, "TimeType"),
                       wholeAt(firstPosition(*found), "StartMineT"), team->heroFmt);
  mine["MLst"].push_back(per);
  mine["MNum"] = mine["MLst"].size();
  mineList(mineMeta(ex), "Shared").push_back({{"OwnIdx", ownIdx}, {"MasterID", *master}, {"MasterIdx", *masterIdx}});
  json info = *found;
  ex.reply({{"PerMineIf", std::move(per)}, {"MineInfo", std::move(info)}});
}

// {OwnIdx}: an own mine as its players share it.
void ownMineInfo(Exchange& ex) {
  auto ownIdx = ex.whole("OwnIdx", 1, INT32_MAX);
  if (!ownIdx) return;
  json& mine = ex.player().edit("MineIf");
  const json* info = ownMine(mine, *ownIdx) ? sharedInfoOf(ex, mine, *ownIdx) : nullptr;
  if (!info) {
    ex.player().rollback();
    ex.refuse(kUnmatchParam);
    return;
  }
  ex.reply({{"MineInfo", *info}});
}

// {Idx, PlayerID}: the defence of one position the player can see (the rob
// target's, an invitation's or an own mine's).
void defenderTeam(Exchange& ex) {
  auto idx = ex.whole("Idx", 0, INT32_MAX);
  auto who = ex.whole("PlayerID", 1, kMineMaxId);
  if (!idx || !who) return;
  json& mine = ex.player().edit("MineIf");
  // The own mines' shared records are made first: making one moves the others.
  for (const json& m : mineList(mine, "MLst")) sharedInfoOf(ex, mine, wholeAt(m, "OwnIdx"));
  std::vector<const json*> infos;
  if (mine.contains("MineInfo")) infos.push_back(&mine["MineInfo"]);
  for (const json& inv : mineList(mineMeta(ex), "Invitations")) infos.push_back(&inv);
  for (const json& m : mineList(mine, "MLst"))
    if (const json* info = sharedInfoOf(ex, mine, wholeAt(m, "OwnIdx"))) infos.push_back(info);
  for (const json* info : infos) {
    for (const json& pos : mineArray(*info, "MinePLst"))
      if (minePlayerIdOf(pos) == *who && wholeAt(pos, "Idx") == *idx) {
        const json& fmt = mineField(pos, "HeroFmt");
        ex.reply({{"HeroFmt", fmt.is_object() ? fmt : json{{"HeroLst", json::array()}}}});
        return;
      }
  }
  ex.player().rollback();
  ex.refuse(kUnmatchParam);
}

// {OwnIdx}: a finished own mine's output (less what was robbed, the
// recommended hero's bonus counted when he defended) and its diamonds; the
// mine is then gone.
void mineReward(Exchange& ex) {
  auto ownIdx = ex.whole("OwnIdx", 1, INT32_MAX);
  if (!ownIdx) return;
  PlayerRecord& p = ex.player();
  json& mine = p.edit("MineIf");
  json* per = ownMine(mine, *ownIdx);
  auto end = per ? mineEndOf(*per) : std::nullopt;
  if (!per || !end || *end > ex.clock().nowSecs()) {
    p.rollback();
    ex.refuse(kErrInvalidParam);
    return;
  }
  const int64_t type = wholeAt(*per, "MineType");
  const auto* times = props::minetimetypeprop().getProp(static_cast<int>(wholeAt(*per, "TimeType")));
  json* info = sharedInfoOf(ex, mine, *ownIdx);
  const json* pos = info ? ownPositionIn(*info, p.id()) : nullptr;
  const double power = pos ? static_cast<double>(wholeAt(*pos, "Power")) : 0.0;
  const double secs = static_cast<double>(times ? times->NeedMineT : 0);
  int64_t output = mineWhole(type == 1 ? props::minebaseprop().coinEarn(power, secs) : props::minebaseprop().expEarn(power, secs));
  if (pos) {
    bool reHeroDefends = false;
    for (const json& h : mineArray(mineField(*pos, "HeroFmt"), "HeroLst"))
      reHeroDefends = reHeroDefends || (wholeAt(*pos, "ReHeroID") != 0 && wholeAt(h, "HeroID") == wholeAt(*pos, "ReHeroID"));
    if (reHeroDefends) output += output * std::clamp<int64_t>(wholeAt(*pos, "AddValue"), 0, 100) / 100;
    output = std::max<int64_t>(0, output - std::max<int64_t>(0, wholeAt(*pos, "BeRobRes")));
  }
  json lines = json::array();
  minePay(p, lines, type == 1 ? app::ERK_Coin : kMineRepKind, output);
  if (times && times->MaxGetGold >= times->MinGetGold) {
    std::uniform_int_distribution<int64_t> gold(times->MinGetGold, times->MaxGetGold);
    minePay(p, lines, app::ERK_Gold, gold(ex.random()));
  }
  json& lst = mine["MLst"];
  lst.erase(std::remove_if(lst.begin(), lst.end(), [&](const json& m) { return wholeAt(m, "OwnIdx") == *ownIdx; }),
            lst.end());
  mine["MNum"] = lst.size();
  json& shared = mineList(mineMeta(ex), "Shared");
  shared.erase(std::remove_if(shared.begin(), shared.end(), [&](const json& s) { return wholeAt(s, "OwnIdx") == *ownIdx; }),
               shared.end());
  ex.reply({{"OwnIdx", *ownIdx}, {"EncLst", mineEncLst(std::move(lines))}});
}

// {Ext}: the reward of a rob whose every defender fell: the beaten
// defenders' output of the rob's share of time, the fixed part and the
// diamonds; the rob is then over.
void robReward(Exchange& ex) {
  ex.optionalWhole("Ext", 0, 0);
  if (ex.isMalformed()) return;
  PlayerRecord& p = ex.player();
  json& mine = p.edit("MineIf");
  if (wholeAt(mine, "EndRobTime") == 0 || !mine.contains("MineInfo")) {
    p.rollback();
    ex.refuse(kErrInvalidParam);
    return;
  }
  const props::MineBaseProp& t = props::minebaseprop();
  const json& info = mine["MineInfo"];
  const int64_t type = wholeAt(info, "MineType");
  const double share = static_cast<double>(mineRules().RobPlayerEarnTime);
  int64_t output = mineWhole(type == 1 ? t.sysRobEncCoin() : t.sysRobEncExp());
  for (const json& pos : mineArray(info, "MinePLst"))
    if (minePlayerIdOf(pos) != 0) {
      const double power = static_cast<double>(wholeAt(pos, "Power"));
      output += mineWhole(type == 1 ? t.coinEarn(power, share) : t.expEarn(power, share));
    }
  json lines = json::array();
  minePay(p, lines, type == 1 ? app::ERK_Coin : kMineRepKind, output);
  std::uniform_int_distribution<int64_t> gold(1, 6);
  minePay(p, lines, app::ERK_Gold, gold(ex.random()));
  mine["EndRobTime"] = 0;
  mine["MineInfo"] = {{"MinePNum", 0}, {"MinePLst", json::array()}};
  mine["EnemyLst"] = json::array();
  mine["HeroIf"] = json::array();
  ex.reply({{"EncLst", mineEncLst(std::move(lines))}});
}

// {Type, OwnIdx}: an invitation of the union (1) or the friends (2) to a
// running own mine, once per freezing time.
void inviteHelpers(Exchange& ex) {
  auto type = ex.whole("Type", 1, 2);
  auto ownIdx = ex.whole("OwnIdx", 1, INT32_MAX);
  if (!type || !ownIdx) return;
  PlayerRecord& p = ex.player();
  json& mine = p.edit("MineIf");
  json* per = ownMine(mine, *ownIdx);
  const int64_t now = ex.clock().nowSecs();
  auto end = per ? mineEndOf(*per) : std::nullopt;
  const char* key = *type == 1 ? "LstSH4UT" : "LstSH4FT";
  if (!per || !end || *end <= now || now - wholeAt(*per, key) < mineRules().SHFreezingTime) {
    p.rollback();
    ex.refuse(kErrInvalidParam);
    return;
  }
  (*per)[key] = now;
  ex.reply({{"Type", *type}, {"OwnIdx", *ownIdx}, {"LstSH4UT", wholeAt(*per, "LstSH4UT")}, {"LstSH4FT", wholeAt(*per, "LstSH4FT")}});
  mineHelperAfterInvite(ex, *ownIdx);
}

}  // namespace

void seedMineIf(json& mine, int64_t now) {
  if (!mine.is_object()) return;
  for (const char* key : {"LstRefreT", "LstBuyET", "LstHuntT"}) mineShift(mine, key, now, false);
  mineShift(mine, "StartBtT", now, true);
  mineShift(mine, "EndRobTime", now, true);
  if (mine.contains("MLst") && mine["MLst"].is_array())
    for (json& m : mine["MLst"]) {
      mineShift(m, "MStartMT", now, false);
      mineShift(m, "LstSH4UT", now, true);
      mineShift(m, "LstSH4FT", now, true);
    }
  if (mine.contains("MineInfo")) seedMineInfo(mine["MineInfo"], now);
}

void addMineHandlers(World& world) {
  world.on("msgid_P_OPEN_HM_REQ", openInvitations);
  world.on("msgid_P_GET_DEFENSE_MLOG_REQ", defenceLogs);
  world.on("msgid_P_RCV_ENERGY_REQ", claimEnergy);
  world.on("msgid_P_BUY_ENERGY_REQ", buyEnergy);
  world.on("msgid_P_RECOMMEND_HERO_REQ", recommendHeroes);
  world.on("msgid_P_MINE_REQ", openMine);
  world.on("msgid_P_CHANGE_MINE_FMT_REQ", changeMineTeam);
  world.on("msgid_P_HELP_MINE_REQ", helpMine);
  world.on("msgid_P_GET_MINE_INFO_REQ", ownMineInfo);
  world.on("msgid_P_MINE_GET_HEROFMT_REQ", defenderTeam);
  world.on("msgid_P_RCV_MINE_ENC_REQ", mineReward);
  world.on("msgid_P_RCV_MINE_ROB_ENC_REQ", robReward);
  world.on("msgid_P_MINE_SH_4_FRIORUN_REQ", inviteHelpers);
  world.onSeed([&world](PlayerRecord& p) {
    if (const json* m = p.section("MineIf"); m && m->is_object() && m->contains("MLst"))
      seedMineIf(p.edit("MineIf"), world.clock().nowSecs());
    mineSeedServerRecord(p, world.clock().nowSecs(), world.config().language);
  });
  addMineSearchHandlers(world);
  addMinePushes(world);
}

}  // namespace orv::devserver::world
