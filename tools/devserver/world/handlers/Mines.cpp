// The mines: each player's MineIf (energy and its clock, the day's counts,
// the own mines, the rob with the carried hit points of both sides) and the
// mine state beside it in the player's meta record (the defence records and
// the invitations of other players' mines). Answers the invitation list, the
// defence records, claiming their energy, buying energy and the end of a rob
// battle.
//
// Fixture times of MineIf are offsets from the first entry (seconds, 0 left
// as 0 where it means "none"), so a record stays current whenever it is
// played: an own mine of MStartMT -3510 and TimeType 1 ends 90 s after entry.
#include <algorithm>
#include <string>

#include "app/props/minebaseprop.h"
#include "platform/JsonFields.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/MineState.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;
namespace props = orv::app::props;

constexpr int kErrMineGold = 9;      // not enough diamonds
constexpr int kErrMineNothing = 49;  // nothing to claim
constexpr int64_t kNoPointDue = 65535;
constexpr size_t kMaxMineUnits = 64;

int64_t mineAt(const json& rec, const char* key) {
  if (!rec.is_object()) return 0;
  auto it = rec.find(key);
  return it == rec.end() ? 0 : platform::intValue(*it).value_or(0);
}

// An offset from entry made a time; 0 stays 0 where `zeroIsNone`.
void mineShift(json& rec, const char* key, int64_t now, bool zeroIsNone) {
  if (!rec.is_object() || !rec.contains(key)) return;
  const int64_t v = mineAt(rec, key);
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
    if ((*idx == 0 || mineAt(log, "Idx") == *idx) && mineAt(log, "ChlgRlt") == 0 && mineAt(log, "IsGetEnergy") != 1 &&
        mineAt(log, "PlayerID") != 0) {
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
  mine["Energy"] = mineAt(mine, "Energy") + num;
  ex.reply({{"Num", num},
            {"Energy", mine["Energy"]},
            {"LstRefreT", mineAt(mine, "LstRefreT")},
            {"NERCD", kNoPointDue},
            {"LogLst", std::move(claimed)}});
}

// {Ext}: five energy for the day's price in diamonds.
void buyEnergy(Exchange& ex) {
  ex.optionalWhole("Ext", 0, 0);
  PlayerRecord& p = ex.player();
  json& mine = p.edit("MineIf");
  const int64_t now = ex.clock().nowSecs();
  const int64_t bought = mineToday(ex, mineAt(mine, "LstBuyET")) ? mineAt(mine, "BuyENum") : 0;
  const int64_t price = static_cast<int64_t>(props::minebaseprop().buyEnergyCost(static_cast<double>(bought)).value_or(100));
  json& player = p.edit("PlayerIf");
  if (mineAt(player, "Gold") < price) {
    p.rollback();
    ex.refuse(kErrMineGold);
    return;
  }
  player["Gold"] = mineAt(player, "Gold") - price;
  mine["Energy"] = mineAt(mine, "Energy") + props::minebaseprop().getProp().GiveEnergyNum;
  mine["BuyENum"] = bought + 1;
  mine["LstBuyET"] = now;
  ex.reply({{"CurGold", player["Gold"]},
            {"Energy", mine["Energy"]},
            {"LstRefreT", mineAt(mine, "LstRefreT")},
            {"NERCD", kNoPointDue}});
}

json mineUnits(const json& hpmp, const char* key) {
  if (!hpmp.is_object() || !hpmp.contains(key) || !hpmp[key].is_array() || hpmp[key].size() > kMaxMineUnits)
    return json::array();
  return hpmp[key];
}

}  // namespace

void mineRobOver(Exchange& ex, int64_t ret, const json& robBlock, int64_t bLogIdx) {
  PlayerRecord& p = ex.player();
  json& mine = p.edit("MineIf");
  const props::MineBaseRow& rules = props::minebaseprop().getProp();
  const int64_t now = ex.clock().nowSecs();
  // The carried hit points of both sides come with the report (P4, a text).
  json hpmp = json::object();
  if (auto it = robBlock.find("P4"); it != robBlock.end() && it->is_string() && it->get<std::string>().size() < 1 << 16)
    hpmp = json::parse(it->get<std::string>(), nullptr, false);
  if (!hpmp.is_object()) hpmp = json::object();
  const json heroes = mineUnits(hpmp, "HeroIf"), monsters = mineUnits(hpmp, "MonsterIf");
  // Energy regenerates on the server's own clock up to the cap, then the
  // battle's price is taken.
  int64_t energy = mineAt(mine, "Energy");
  int64_t refreshed = mineAt(mine, "LstRefreT");
  if (energy < rules.MaxEnergy && now > refreshed) {
    const int64_t points = (now - refreshed) / rules.EnergyRefreshCD;
    energy = std::min<int64_t>(rules.MaxEnergy, energy + points);
    refreshed += points * rules.EnergyRefreshCD;
  }
  energy = std::max<int64_t>(0, energy - rules.DecEnergyPerRob);
  mine["Energy"] = energy;
  mine["LstRefreT"] = refreshed;
  mine["HeroIf"] = heroes;
  // The defender fought keeps his hit points for the next battle.
  const int64_t defender = platform::intValue(robBlock.value("P2", json())).value_or(0);
  json& enemies = mine["EnemyLst"];
  if (!enemies.is_array()) enemies = json::array();
  bool kept = false;
  for (json& e : enemies)
    if (mineAt(e, "PlayerID") == defender) {
      e["EnemyHM"] = {{"EnemyNum", monsters.size()}, {"EnemyHM", monsters}};
      kept = true;
    }
  if (!kept && defender != 0) enemies.push_back({{"PlayerID", defender}, {"EnemyHM", {{"EnemyNum", monsters.size()}, {"EnemyHM", monsters}}}});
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
  world.onSeed([&world](PlayerRecord& p) {
    if (const json* m = p.section("MineIf"); m && m->is_object() && m->contains("MLst"))
      seedMineIf(p.edit("MineIf"), world.clock().nowSecs());
  });
}

}  // namespace orv::devserver::world
