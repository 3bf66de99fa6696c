// The mines: each player's MineIf (energy and its clock, the day's counts,
// the own mines, the rob with the carried hit points of both sides) and the
// mine state beside it in the player's meta record (the defence records, the
// invitations of other players' mines, the shared records of the own mines
// and the defender a rob battle is fought against). Answers the hero offers,
// opening a mine, changing its defence, joining an invited mine, a mine's
// shared record and a defender's team, the invitations to union and friends,
// the search for a mine to rob, a finished mine's output and a rob's reward,
// the invitation list, the defence records, claiming their energy, buying
// energy, and the start and end of a rob battle.
//
// The teams are checked here (the player's own heroes, each once, none
// defending another running mine; a lent hero is taken as sent, this world
// keeping no loans), so are the VIP limit of mines, the times (a mine
// running or finished, a rob's window, an invitation's freezing time) and a
// rob battle's energy.
//
// Fixture times of MineIf are offsets from the first entry (seconds, 0 left
// as 0 where it means "none"), so a record stays current whenever it is
// played: an own mine of MStartMT -3510 and TimeType 1 ends 90 s after entry.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/props/minebaseprop.h"
#include "app/props/minetimetypeprop.h"
#include "app/props/vipnumprop.h"
#include "platform/JsonFields.h"
#include "world/World.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/MineState.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;
namespace props = orv::app::props;

constexpr int kErrMineGold = 9;      // not enough diamonds
constexpr int kErrMineNothing = 49;  // nothing to claim
constexpr int64_t kNoPointDue = 65535;
constexpr size_t kMaxMineUnits = 64;

// An offset from entry made a time; 0 stays 0 where `zeroIsNone`.
void mineShift(json& rec, const char* key, int64_t now, bool zeroIsNone) {
  if (!rec.is_object() || !rec.contains(key)) return;
  const int64_t v = wholeAt(rec, key);
  if (zeroIsNone && v == 0) return;
  rec[key] = now + v;
}

void seedMineInfo(json& info, int64_t now) {
  if (!info.is_object() || !info.contains("MinePLst") || !info["MinePLst"].is_array()) return;
  for (json& p : info["MinePLst"]) {
    mineShift(p, "StartMineT", now, true);
    mineShift(p, "LstCountT", now, true);
  }
}

// The defence records and invitations a new player of the mines starts with:
// three held defences against computer-run robbers and one lost, and two
// open mines of computer-run players (their ids within the arena's NPC band).
json seedMineMeta(int64_t now) {
  json logs = json::array();
  for (int i = 1; i <= 4; ++i)
    logs.push_back({{"Idx", i},
                    {"PlayerID", 4000 + i},
                    {"ChlgPIf", json{{"PlayerID", 4000 + i}, {"Nickname", "Rook " + std::to_string(i)},
                                     {"MID", i}, {"Lvl", 40 + i}}.dump()},
                    {"ChlgTime", now - 600 * i},
                    {"ChlgRlt", i == 4 ? 1 : 0},
                    {"IsGetEnergy", 0},
                    {"NoteType", 0},
                    {"ChlgMsg", i == 4 ? "Too slow." : "Held."},
                    {"ChlgID", 0}});
  json invitations = json::array();
  for (int i = 0; i < 2; ++i)
    invitations.push_back(
        {{"MineType", 1 + i},
         {"TimeType", 2},
         {"ZoneID", 1},
         {"MinePNum", 3},
         {"MinePLst",
          {{{"Pos", 0},
            {"Idx", 1},
            {"PlayerIf", {{"PlayerID", 4100 + i}, {"Nickname", i ? "Fern" : "Moss"}, {"MID", 2}, {"Lvl", 48},
                          {"UnionNi", ""}}},
            {"HeroFmt", {{"HeroLst", json::array({{{"HeroID", 1}, {"Star", 3}, {"Color", 3}, {"Lvl", 48}}})}}},
            {"Power", 21000},
            {"ReHeroID", 1},
            {"AddValue", 10},
            {"StartMineT", now - 1800 * (i + 1)},
            {"LstCountT", now - 1800 * (i + 1)},
            {"LJEncRes", 0},
            {"BeRobRes", 0}},
           {{"Pos", 1}, {"PlayerIf", {{"PlayerID", 0}}}},
           {{"Pos", 2}, {"PlayerIf", {{"PlayerID", 0}}}}}}});
  return {{"Logs", std::move(logs)}, {"Invitations", std::move(invitations)}};
}

bool mineToday(Exchange& ex, int64_t t) { return t != 0 && ex.clock().dayOf(t) == ex.clock().today(); }

json& mineMeta(Exchange& ex) {
  json& meta = ex.player().editMeta();
  if (!meta.contains("Mines") || !meta["Mines"].is_object()) meta["Mines"] = seedMineMeta(ex.clock().nowSecs());
  return meta["Mines"];
}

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
  json& mine = ex.player().edit("MineIf");
  mine["Energy"] = wholeAt(mine, "Energy") + num;
  ex.reply({{"Num", num},
            {"Energy", mine["Energy"]},
            {"LstRefreT", wholeAt(mine, "LstRefreT")},
            {"NERCD", kNoPointDue},
            {"LogLst", std::move(claimed)}});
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
  mine["Energy"] = wholeAt(mine, "Energy") + props::minebaseprop().getProp().GiveEnergyNum;
  mine["BuyENum"] = bought + 1;
  mine["LstBuyET"] = now;
  ex.reply({{"CurGold", player["Gold"]},
            {"Energy", mine["Energy"]},
            {"LstRefreT", wholeAt(mine, "LstRefreT")},
            {"NERCD", kNoPointDue}});
}

// ---- The own mines, the search and the rewards ----

constexpr int64_t kMineMaxId = (int64_t{1} << 53) - 1;
constexpr int64_t kMineMaxPower = 1'000'000'000'000;
constexpr int kMineSlots = 9;
constexpr int kMinePositions = 3;
constexpr int kEvfMineCount = 29;      // mines a player may hold, by VIP level
constexpr int kMineRepKind = 8;        // the warehouse's reputation is paid as war coins (ours)
constexpr int64_t kMineNpcBase = 4300;  // ids of the computer-run owners a search finds
constexpr const char* kMineNpcNames[] = {"Quill", "Bracken", "Ysolde", "Thane", "Marl", "Oriel", "Tamsin", "Wick"};

const props::MineBaseRow& mineRules() { return props::minebaseprop().getProp(); }

// A field of a record, or null; a list field, or an empty list.
const json& mineField(const json& rec, const char* key) {
  static const json kNone;
  if (!rec.is_object()) return kNone;
  auto it = rec.find(key);
  return it == rec.end() ? kNone : *it;
}
const json& mineArray(const json& rec, const char* key) {
  static const json kEmpty = json::array();
  const json& v = mineField(rec, key);
  return v.is_array() ? v : kEmpty;
}
const json& firstPosition(const json& info) {
  const json& lst = mineArray(info, "MinePLst");
  static const json kNone;
  return lst.empty() ? kNone : lst[0];
}

std::optional<int64_t> mineNeed(int64_t timeType) {
  if (timeType < 1 || timeType > 3) return std::nullopt;
  const props::MineTimeTypeRow* row = props::minetimetypeprop().getProp(static_cast<int>(timeType));
  return row ? std::optional<int64_t>(row->NeedMineT) : std::nullopt;
}

// When an own mine stops mining; none for a duration without a row.
std::optional<int64_t> mineEndOf(const json& perMine) {
  auto need = mineNeed(wholeAt(perMine, "TimeType"));
  return need ? std::optional<int64_t>(wholeAt(perMine, "MStartMT") + *need) : std::nullopt;
}

// A shared mine ends with its discoverer's (position 0).
std::optional<int64_t> sharedEndOf(const json& info) {
  auto need = mineNeed(wholeAt(info, "TimeType"));
  if (!need || mineArray(info, "MinePLst").empty()) return std::nullopt;
  return wholeAt(firstPosition(info), "StartMineT") + *need;
}

int64_t minePlayerIdOf(const json& pos) { return wholeAt(mineField(pos, "PlayerIf"), "PlayerID"); }

json& mineList(json& rec, const char* key) {
  if (!rec.contains(key) || !rec[key].is_array()) rec[key] = json::array();
  return rec[key];
}

json* ownMine(json& mine, int64_t ownIdx) {
  for (json& m : mineList(mine, "MLst"))
    if (wholeAt(m, "OwnIdx") == ownIdx) return &m;
  return nullptr;
}

int64_t mineVip(const PlayerRecord& p) {
  const json* pl = p.section("PlayerIf");
  return pl ? std::clamp<int64_t>(wholeAt(*pl, "VipLvl"), 0, 15) : 0;
}

int64_t mineLimit(const PlayerRecord& p) {
  const props::VipNumRow* row = props::vipnumprop().getProp(kEvfMineCount, static_cast<int>(mineVip(p)));
  return row ? row->Num : 1;
}

// The player's hero records by id.
const json* mineHeroRecord(const PlayerRecord& p, int64_t heroId) {
  const json* heroes = p.section("HeroLst");
  if (!heroes) return nullptr;
  for (const json& h : mineArray(*heroes, "HeroIf"))
    if (wholeAt(h, "ID") == heroId) return &h;
  return nullptr;
}

json minePlayerIf(const PlayerRecord& p) {
  const json* pl = p.section("PlayerIf");
  return {{"PlayerID", p.id()},
          {"Nickname", pl && pl->contains("Nickname") && (*pl)["Nickname"].is_string() ? (*pl)["Nickname"] : json("")},
          {"MID", pl ? wholeAt(*pl, "MID") : 0},
          {"Lvl", pl ? wholeAt(*pl, "Lvl") : 1},
          {"UnionNi", ""}};
}

// A defence team from the request's 9 {HeroID, HirePID} pairs: {Num,
// HeroLst [{HeroID, FmtIdx}]}. A list that does not read makes the request
// malformed; own heroes the player does not have, or a hero twice, refuse it.
struct MineTeam {
  json heroFmt;
  std::vector<int64_t> heroIds;  // the own heroes
  int refusal = 0;
};

std::optional<MineTeam> readMineTeam(Exchange& ex) {
  auto it = ex.body().find("HeroIf");
  if (it == ex.body().end() || !it->is_array() || it->size() > kMineSlots) {
    ex.malformed("HeroIf is no list of at most 9 slots");
    return std::nullopt;
  }
  MineTeam team;
  json heroes = json::array();
  for (size_t slot = 0; slot < it->size(); ++slot) {
    const json& pair = (*it)[slot];
    auto hero = pair.is_object() ? platform::intValue(pair.value("HeroID", json()), 0, INT32_MAX) : std::nullopt;
    auto lender = pair.is_object() ? platform::intValue(pair.value("HirePID", json()), 0, kMineMaxId) : std::nullopt;
    if (!hero || !lender) {
      ex.malformed("HeroIf[" + std::to_string(slot) + "] is no {HeroID, HirePID}");
      return std::nullopt;
    }
    if (*hero == 0) continue;
    if (*lender == 0) {
      if (!mineHeroRecord(ex.player(), *hero) ||
          std::find(team.heroIds.begin(), team.heroIds.end(), *hero) != team.heroIds.end())
        team.refusal = kHeroNotExist;
      team.heroIds.push_back(*hero);
    }
    heroes.push_back({{"HeroID", *hero}, {"FmtIdx", static_cast<int64_t>(slot)}});
  }
  if (heroes.empty()) team.refusal = kErrInvalidParam;
  team.heroFmt = {{"Num", heroes.size()}, {"HeroLst", std::move(heroes)}};
  return team;
}

// Whether one of the heroes defends a mine still running (but `except`).
bool mineHeroesBusy(Exchange& ex, json& mine, const std::vector<int64_t>& heroIds, int64_t except) {
  const int64_t now = ex.clock().nowSecs();
  for (const json& m : mineList(mine, "MLst")) {
    if (wholeAt(m, "OwnIdx") == except) continue;
    auto end = mineEndOf(m);
    if (!end || *end <= now) continue;
    for (const json& h : mineArray(mineField(m, "HeroFmt"), "HeroLst"))
      if (std::find(heroIds.begin(), heroIds.end(), wholeAt(h, "HeroID")) != heroIds.end()) return true;
  }
  return false;
}

// The defenders as every player of the mine sees them: star, colour, level.
json mineShownHeroes(const PlayerRecord& p, const json& heroFmt) {
  json out = json::array();
  for (const json& h : mineArray(heroFmt, "HeroLst")) {
    const json* rec = mineHeroRecord(p, wholeAt(h, "HeroID"));
    out.push_back({{"HeroID", wholeAt(h, "HeroID")},
                   {"Star", rec ? wholeAt(*rec, "Star") : 1},
                   {"Color", rec ? wholeAt(*rec, "Color") : 10},
                   {"Lvl", rec ? wholeAt(*rec, "Lvl") : 1}});
  }
  return {{"HeroLst", std::move(out)}};
}

json emptyPosition(int pos) {
  return {{"Pos", pos}, {"Idx", 0}, {"PlayerIf", {{"PlayerID", 0}}}};
}

json ownPosition(const PlayerRecord& p, int pos, int64_t ownIdx, const json& heroFmt, int64_t power, int64_t reHero,
                 int64_t addValue, int64_t now) {
  return {{"Pos", pos},
          {"Idx", ownIdx},
          {"PlayerIf", minePlayerIf(p)},
          {"HeroFmt", mineShownHeroes(p, heroFmt)},
          {"Power", power},
          {"ReHeroID", reHero},
          {"AddValue", addValue},
          {"StartMineT", now},
          {"LstCountT", now},
          {"LJEncRes", 0},
          {"BeRobRes", 0}};
}

int64_t mineZone(const PlayerRecord& p) {
  const json* zone = p.section("ZoneID");
  return zone ? platform::intValue(*zone, 0, INT32_MAX).value_or(1) : 1;
}

// The shared record of an own mine: the player's own (made from its
// PerMineIf when the fixture gave none) or the invitation he joined.
json* sharedInfoOf(Exchange& ex, json& mine, int64_t ownIdx) {
  json& meta = mineMeta(ex);
  json& shared = mineList(meta, "Shared");
  for (json& s : shared) {
    if (wholeAt(s, "OwnIdx") != ownIdx) continue;
    if (s.contains("MineInfo")) return &s["MineInfo"];
    for (json& inv : mineList(meta, "Invitations"))
      if (minePlayerIdOf(firstPosition(inv)) == wholeAt(s, "MasterID") &&
          wholeAt(firstPosition(inv), "Idx") == wholeAt(s, "MasterIdx"))
        return &inv;
    return nullptr;
  }
  const json* per = ownMine(mine, ownIdx);
  if (!per) return nullptr;
  json info{{"MineType", wholeAt(*per, "MineType")},
            {"TimeType", wholeAt(*per, "TimeType")},
            {"ZoneID", mineZone(ex.player())},
            {"MinePNum", kMinePositions},
            {"MinePLst",
             {ownPosition(ex.player(), 0, ownIdx, mineField(*per, "HeroFmt"), 0, 0, 0, wholeAt(*per, "MStartMT")),
              emptyPosition(1), emptyPosition(2)}}};
  shared.push_back({{"OwnIdx", ownIdx}, {"MineInfo", std::move(info)}});
  return &shared.back()["MineInfo"];
}

json* ownPositionIn(json& info, int64_t me) {
  if (!info.contains("MinePLst") || !info["MinePLst"].is_array()) return nullptr;
  for (json& pos : info["MinePLst"])
    if (minePlayerIdOf(pos) == me) return &pos;
  return nullptr;
}

int64_t nextOwnIdx(Exchange& ex, json& mine) {
  int64_t top = 0;
  for (const json& m : mineList(mine, "MLst")) top = std::max(top, wholeAt(m, "OwnIdx"));
  for (const json& s : mineList(mineMeta(ex), "Shared")) top = std::max(top, wholeAt(s, "OwnIdx"));
  return top + 1;
}

json perMineIf(int64_t ownIdx, int64_t mineType, int64_t timeType, int64_t start, const json& heroFmt) {
  return {{"OwnIdx", ownIdx}, {"MineType", mineType}, {"TimeType", timeType}, {"MStartMT", start},
          {"HeroFmt", heroFmt}, {"LstSH4UT", 0},      {"LstSH4FT", 0}};
}

// {Ext}: three offers of a recommended hero, one per duration, kept until a
// mine is opened.
void recommendHeroes(Exchange& ex) {
  ex.optionalWhole("Ext", 0, 0);
  if (ex.isMalformed()) return;
  json& mine = ex.player().edit("MineIf");
  if (wholeAt(mine, "ReHeroNum") == 0 || mineList(mine, "ReHeoLst").empty()) {
    json offers = json::array();
    const json* heroes = ex.player().section("HeroLst");
    const json& all = heroes ? mineArray(*heroes, "HeroIf") : mineArray(json(), "");
    if (!all.empty()) {
      std::uniform_int_distribution<size_t> pick(0, all.size() - 1);
      for (int t = 1; t <= 3; ++t)
        offers.push_back({{"TimeType", t}, {"ReHeroID", wholeAt(all[pick(ex.random())], "ID")}, {"AddValue", 5 + 5 * t}});
    }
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

// A mine of computer-run owners for a search: two or three defenders who
// started mining some time ago.
json npcMine(Exchange& ex, int64_t lvl) {
  auto& rnd = ex.random();
  std::uniform_int_distribution<int64_t> kind(1, 2), dur(1, 3), hero(1, 20), owner(0, 999), filled(2, 3);
  const int64_t timeType = dur(rnd);
  const int64_t need = mineNeed(timeType).value_or(3600);
  const int64_t now = ex.clock().nowSecs();
  std::uniform_int_distribution<int64_t> ago(60, std::max<int64_t>(61, need - 120));
  const int64_t started = now - ago(rnd);
  const int64_t n = filled(rnd);
  json positions = json::array();
  for (int i = 0; i < kMinePositions; ++i) {
    if (i >= n) {
      positions.push_back(emptyPosition(i));
      continue;
    }
    const int64_t id = kMineNpcBase + kMinePositions * owner(rnd) + i;  // one id a position
    json heroes = json::array();
    for (int h = 0; h < 2; ++h)
      heroes.push_back({{"HeroID", hero(rnd)}, {"Star", 2 + h}, {"Color", 20}, {"Lvl", std::max<int64_t>(1, lvl - 2)}});
    positions.push_back({{"Pos", i},
                         {"Idx", 1 + i},
                         {"PlayerIf",
                          {{"PlayerID", id},
                           {"Nickname", kMineNpcNames[static_cast<size_t>(id) % std::size(kMineNpcNames)]},
                           {"MID", 1 + id % 5},
                           {"Lvl", std::max<int64_t>(1, lvl - 2)},
                           {"UnionNi", ""}}},
                         {"HeroFmt", {{"HeroLst", std::move(heroes)}}},
                         {"Power", 8000 + 100 * (id % 50)},
                         {"ReHeroID", 0},
                         {"AddValue", 0},
                         {"StartMineT", started + 30 * i},
                         {"LstCountT", started + 30 * i},
                         {"LJEncRes", 0},
                         {"BeRobRes", 0}});
  }
  return {{"MineType", kind(rnd)}, {"TimeType", timeType}, {"ZoneID", 1}, {"MinePNum", n},
          {"MinePLst", std::move(positions)}};
}

// {Ext}: a mine to rob for the coins of the day's next search; an unpaid
// rob reward must be collected first.
void searchRob(Exchange& ex) {
  ex.optionalWhole("Ext", 0, 0);
  if (ex.isMalformed()) return;
  PlayerRecord& p = ex.player();
  json& mine = p.edit("MineIf");
  const int64_t now = ex.clock().nowSecs();
  const int64_t nth = (mineToday(ex, wholeAt(mine, "LstHuntT")) ? wholeAt(mine, "HuntNum") : 0) + 1;
  const auto cost = props::minebaseprop().huntMineCost(static_cast<double>(nth));
  const int64_t price = cost ? static_cast<int64_t>(*cost) : 1500;
  json& player = p.edit("PlayerIf");
  if (wholeAt(mine, "EndRobTime") != 0) {
    p.rollback();
    ex.refuse(kErrInvalidParam);
    return;
  }
  if (wholeAt(player, "Coin") < price) {
    p.rollback();
    ex.refuse(kCoinNotEnough);
    return;
  }
  player["Coin"] = wholeAt(player, "Coin") - price;
  mine["StartBtT"] = now;
  mine["EndRobTime"] = 0;
  mine["LstHuntT"] = now;
  mine["HuntNum"] = nth;
  mine["MineInfo"] = npcMine(ex, std::max<int64_t>(1, wholeAt(player, "Lvl")));
  mine["EnemyLst"] = json::array();
  mine["HeroIf"] = json::array();
  ex.reply({{"ExtType", 0},
            {"StartBtT", now},
            {"LstHuntT", now},
            {"HuntNum", nth},
            {"MineInfo", mine["MineInfo"]},
            {"CurCoin", player["Coin"]}});
}

int64_t mineWhole(std::optional<double> v) {
  return v && std::isfinite(*v) && *v > 0 && *v < 1e15 ? static_cast<int64_t>(*v) : 0;
}

// One reward line paid into the record, in the EncInfo form.
void minePay(PlayerRecord& p, json& lines, int kind, int64_t amount) {
  if (amount <= 0) return;
  if (auto paid = payReward(p, kind, amount, 0))
    lines.push_back({{"ID", kind}, {"Param1", amount}, {"Param2", 0}, {"CurValue", (*paid)["CurValue"]}});
}

json mineEncLst(json lines) { return {{"EncNum", lines.size()}, {"EncInfo", std::move(lines)}}; }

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
  minePay(p, lines, type == 1 ? kRewardCoin : kMineRepKind, output);
  if (times && times->MaxGetGold >= times->MinGetGold) {
    std::uniform_int_distribution<int64_t> gold(times->MinGetGold, times->MaxGetGold);
    minePay(p, lines, kRewardGold, gold(ex.random()));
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
  minePay(p, lines, type == 1 ? kRewardCoin : kMineRepKind, output);
  std::uniform_int_distribution<int64_t> gold(1, 6);
  minePay(p, lines, kRewardGold, gold(ex.random()));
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
}

json mineUnits(const json& hpmp, const char* key) {
  if (!hpmp.is_object() || !hpmp.contains(key) || !hpmp[key].is_array() || hpmp[key].size() > kMaxMineUnits)
    return json::array();
  return hpmp[key];
}

}  // namespace

namespace {

// Energy regenerated on the server's own clock up to the cap: the energy and
// the time of its last point.
std::pair<int64_t, int64_t> mineRegenerated(const json& mine, int64_t now) {
  const props::MineBaseRow& rules = mineRules();
  int64_t energy = wholeAt(mine, "Energy");
  int64_t refreshed = wholeAt(mine, "LstRefreT");
  if (energy < rules.MaxEnergy && now > refreshed && rules.EnergyRefreshCD > 0) {
    const int64_t points = (now - refreshed) / rules.EnergyRefreshCD;
    energy = std::min<int64_t>(rules.MaxEnergy, energy + points);
    refreshed += points * rules.EnergyRefreshCD;
  }
  return {energy, refreshed};
}

// A defender whose carried units have no hit points left.
bool mineDefenderBeaten(const json& mine, int64_t defender) {
  for (const json& e : mineArray(mine, "EnemyLst")) {
    if (wholeAt(e, "PlayerID") != defender) continue;
    const json& units = mineArray(mineField(e, "EnemyHM"), "EnemyHM");
    if (units.empty()) return false;
    int64_t left = 0;
    for (const json& u : units) left += std::max<int64_t>(0, wholeAt(u, "CurHP"));
    return left == 0;
  }
  return false;
}

}  // namespace

int mineRobBegins(Exchange& ex, int64_t defender) {
  const json* mine = ex.player().section("MineIf");
  if (!mine) return kErrInvalidParam;
  const int64_t now = ex.clock().nowSecs();
  const int64_t start = wholeAt(*mine, "StartBtT");
  if (start == 0 || wholeAt(*mine, "EndRobTime") != 0 || start + mineRules().RobKeepTime <= now) return kErrInvalidParam;
  bool inMine = false;
  for (const json& pos : mineArray(mineField(*mine, "MineInfo"), "MinePLst"))
    inMine = inMine || (defender != 0 && minePlayerIdOf(pos) == defender);
  if (!inMine || mineDefenderBeaten(*mine, defender)) return kErrInvalidParam;
  if (mineRegenerated(*mine, now).first < mineRules().DecEnergyPerRob) return kCountNotEnough;
  // The result's report names no defender: the one fought is kept here.
  mineMeta(ex)["Fighting"] = defender;
  return 0;
}

void mineRobOver(Exchange& ex, int64_t ret, const json& robBlock, int64_t bLogIdx) {
  PlayerRecord& p = ex.player();
  json& mine = p.edit("MineIf");
  const props::MineBaseRow& rules = mineRules();
  const int64_t now = ex.clock().nowSecs();
  // The carried hit points of both sides come with the report (P4, a text).
  json hpmp = json::object();
  if (auto it = robBlock.find("P4"); it != robBlock.end() && it->is_string() && it->get<std::string>().size() < 1 << 16)
    hpmp = json::parse(it->get<std::string>(), nullptr, false);
  if (!hpmp.is_object()) hpmp = json::object();
  const json heroes = mineUnits(hpmp, "HeroIf"), monsters = mineUnits(hpmp, "MonsterIf");
  // Energy regenerates on the server's own clock up to the cap, then the
  // battle's price is taken.
  auto [energy, refreshed] = mineRegenerated(mine, now);
  energy = std::max<int64_t>(0, energy - rules.DecEnergyPerRob);
  mine["Energy"] = energy;
  mine["LstRefreT"] = refreshed;
  mine["HeroIf"] = heroes;
  // The defender fought keeps his hit points for the next battle; one the
  // robber beat has none left.
  int64_t defender = platform::intValue(mineField(robBlock, "P2"), 0, kMineMaxId).value_or(0);
  if (defender == 0) defender = wholeAt(mineMeta(ex), "Fighting");
  mineMeta(ex).erase("Fighting");
  json kept = monsters;
  if (ret == 1)
    for (json& u : kept)
      if (u.is_object()) u["CurHP"] = 0;
  json& enemies = mine["EnemyLst"];
  if (!enemies.is_array()) enemies = json::array();
  bool found = false;
  for (json& e : enemies)
    if (wholeAt(e, "PlayerID") == defender) {
      e["EnemyHM"] = {{"EnemyNum", kept.size()}, {"EnemyHM", kept}};
      found = true;
    }
  if (!found && defender != 0) enemies.push_back({{"PlayerID", defender}, {"EnemyHM", {{"EnemyNum", kept.size()}, {"EnemyHM", kept}}}});
  // With every defender beaten the rob is over and its reward waits.
  bool allBeaten = defender != 0 && ret == 1;
  for (const json& pos : mineArray(mineField(mine, "MineInfo"), "MinePLst"))
    if (const int64_t id = minePlayerIdOf(pos); id != 0) allBeaten = allBeaten && mineDefenderBeaten(mine, id);
  if (allBeaten) mine["EndRobTime"] = now;
  const int64_t nextPoint = energy < rules.MaxEnergy ? refreshed + rules.EnergyRefreshCD : kNoPointDue;
  ex.pushTo(p.id(), "msgid_P_MINE_ROB_BT_NTF",
            {{"ErrCode", 0},
             {"BRet", ret},
             {"BLIdx", bLogIdx},
             {"Energy", energy},
             {"LstRefreT", refreshed},
             {"NERCD", nextPoint},
             {"HpMp", {{"HeroIf", heroes}, {"MonsterIf", monsters}}}});
}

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
  world.on("msgid_P_SEARCH_ROB_PLAYER_REQ", searchRob);
  world.on("msgid_P_RCV_MINE_ENC_REQ", mineReward);
  world.on("msgid_P_RCV_MINE_ROB_ENC_REQ", robReward);
  world.on("msgid_P_MINE_SH_4_FRIORUN_REQ", inviteHelpers);
  world.onSeed([&world](PlayerRecord& p) {
    if (const json* m = p.section("MineIf"); m && m->is_object() && m->contains("MLst"))
      seedMineIf(p.edit("MineIf"), world.clock().nowSecs());
  });
}

}  // namespace orv::devserver::world
