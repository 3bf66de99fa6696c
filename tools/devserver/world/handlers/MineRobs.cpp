// The rob battles of the mines: whether one may start (a rob in its window,
// a defender of the target not yet beaten, the energy), both sides of its
// start (the player's saved rob team, the defender's heroes still standing),
// and its end with the carried hit points of both sides.
#include <algorithm>
#include <optional>
#include <string>

#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "platform/JsonFields.h"
#include "world/Say.h"
#include "world/World.h"
#include "world/handlers/BattleChecks.h"
#include "world/handlers/DefenceSide.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/MineParts.h"
#include "world/handlers/MineState.h"
#include "world/handlers/MysteryShopState.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {

using namespace mines;
namespace props = orv::app::props;

int mineRobBegins(Exchange& ex, int64_t defender) {
  const json* mine = ex.player().section("MineIf");
  if (!mine || mineSwitch(ex.player(), "RobStartFails")) return kErrInvalidParam;
  const int64_t now = ex.clock().nowSecs();
  const int64_t start = wholeAt(*mine, "StartBtT");
  if (start == 0 || wholeAt(*mine, "EndRobTime") != 0 || start + mineRules().RobKeepTime <= now)
    return kErrInvalidParam;
  bool inMine = false;
  for (const json& pos : mineArray(mineField(*mine, "MineInfo"), "MinePLst"))
    inMine = inMine || (defender != 0 && minePlayerIdOf(pos) == defender);
  if (!inMine || mineDefenderBeaten(*mine, defender)) return kErrInvalidParam;
  if (mineRegenerated(*mine, now).first < mineRules().DecEnergyPerRob) return kCountNotEnough;
  // The result's report names no defender: the one fought is kept here.
  mineMeta(ex)["Fighting"] = defender;
  return 0;
}

void mineRobOver(Exchange& ex, int64_t ret, const json& robBlock, int64_t bLogIdx, const std::string& bmData) {
  PlayerRecord& p = ex.player();
  if (!mineMeta(ex).contains("Fighting")) {
    say("player " + std::to_string(p.id()) + ": a mine rob result without a battle started is refused");
    ex.pushTo(p.id(), "msgid_P_MINE_ROB_BT_NTF", {{"ErrCode", kErrInvalidParam}});
    return;
  }
  // The carried hit points of both sides come with the report (P4: the
  // client's record, or the same as a text).
  json hpmp = json::object();
  if (auto it = robBlock.find("P4"); it != robBlock.end()) {
    if (it->is_object()) hpmp = *it;
    else if (it->is_string() && it->get_ref<const std::string&>().size() < 1 << 16)
      hpmp = json::parse(it->get<std::string>(), nullptr, false);
  }
  if (!hpmp.is_object()) hpmp = json::object();
  const json heroes = mineUnits(hpmp, "HeroIf"), monsters = mineUnits(hpmp, "MonsterIf");
  // What the report takes of the defenders (all of them for a win) is held
  // to what the robber's side could deal.
  if (auto why = battle_check::verdict(p, battle_check::kMineRob, bmData, {ret == 1, &monsters})) {
    say("player " + std::to_string(p.id()) + ": the mine rob battle's report is refused: " + *why);
    mineMeta(ex).erase("Fighting");
    ex.pushTo(p.id(), "msgid_P_MINE_ROB_BT_NTF", {{"ErrCode", kErrInvalidParam}});
    return;
  }
  json& mine = p.edit("MineIf");
  const props::MineBaseRow& rules = mineRules();
  const int64_t now = ex.clock().nowSecs();
  // Energy regenerates on the server's own clock up to the cap, then the
  // battle's price is taken.
  const json energy = mineEnergyChange(mine, now, -rules.DecEnergyPerRob);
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
  if (!found && defender != 0)
    enemies.push_back({{"PlayerID", defender}, {"EnemyHM", {{"EnemyNum", kept.size()}, {"EnemyHM", kept}}}});
  // With every defender beaten the rob is over and its reward waits.
  bool allBeaten = defender != 0 && ret == 1;
  for (const json& pos : mineArray(mineField(mine, "MineInfo"), "MinePLst"))
    if (const int64_t id = minePlayerIdOf(pos); id != 0) allBeaten = allBeaten && mineDefenderBeaten(mine, id);
  if (allBeaten) mine["EndRobTime"] = now;
  ex.pushTo(p.id(), "msgid_P_MINE_ROB_BT_NTF",
            {{"ErrCode", 0},
             {"BRet", ret},
             {"BLIdx", bLogIdx},
             {"Energy", energy["Energy"]},
             {"LstRefreT", energy["LstRefreT"]},
             {"NERCD", energy["NERCD"]},
             {"HpMp", {{"HeroIf", heroes}, {"MonsterIf", monsters}}}});
}

namespace {

// A hero of a mine's position as a battle's hero block at `place` (1 to 9).
json mineBattleHero(const json& shown, int64_t place) {
  return {{"ID", wholeAt(shown, "HeroID")},
          {"Color", std::max<int64_t>(1, wholeAt(shown, "Color"))},
          {"Star", std::max<int64_t>(1, wholeAt(shown, "Star"))},
          {"Lvl", std::max<int64_t>(1, wholeAt(shown, "Lvl"))},
          {"Exp", 0},
          {"SelSkill", 1},
          {"SkillLvl", {1, 1, 1, 1}},
          {"FmtIdx", place},
          {"EquipIf", json::array()},
          {"ArtifactLvl", 1},
          {"ResHeroInfo", json::array()}};
}

// The carried hit points of one unit of a list, or none.
std::optional<int64_t> mineCarriedHp(const json& units, int64_t heroId) {
  for (const json& u : units.is_array() ? units : json::array())
    if (wholeAt(u, "Idx") == heroId) return wholeAt(u, "CurHP");
  return std::nullopt;
}

// The player's side: the saved rob team (its heroes' blocks at their
// places), or the heroes on his grid; a hero the rob left with no hit
// points stays out.
json mineRobberSide(const PlayerRecord& p, const json& mine, const json& gridSide) {
  json side = gridSide;
  const json* heroes = p.section("HeroLst");
  if (auto team = shopSavedTeam(p, app::FMT_ROB_MINE_INS); team && heroes) {
    json blocks = json::array();
    for (const json& slot : mineArray(*team, "HeroLst"))
      for (const json& h : mineArray(*heroes, "HeroIf"))
        if (wholeAt(h, "ID") == wholeAt(slot, "HeroID")) {
          json block = h;
          block["FmtIdx"] = slot["FmtIdx"];
          blocks.push_back(std::move(block));
        }
    side["HeroIf"] = std::move(blocks);
  }
  json standing = json::array();
  for (const json& h : mineArray(side, "HeroIf")) {
    auto hp = mineCarriedHp(mineField(mine, "HeroIf"), wholeAt(h, "ID"));
    if (!hp || *hp > 0) standing.push_back(h);
  }
  side["HeroIf"] = std::move(standing);
  return side;
}

}  // namespace

void mineRobStart(Exchange& ex, int64_t defender, const json& gridSide) {
  const PlayerRecord& p = ex.player();
  const json* mine = p.section("MineIf");
  const json* pos = nullptr;
  if (mine)
    for (const json& e : mineArray(mineField(*mine, "MineInfo"), "MinePLst"))
      if (minePlayerIdOf(e) == defender) pos = &e;
  if (!mine || !pos) return ex.refuse(kErrInvalidParam);
  json units = json::array();
  for (const json& e : mineArray(*mine, "EnemyLst"))
    if (wholeAt(e, "PlayerID") == defender) units = mineArray(mineField(e, "EnemyHM"), "EnemyHM");
  // The defender's heroes still standing, in his line's order.
  json heroes = json::array();
  int64_t place = 0;
  for (const json& h : mineArray(mineField(*pos, "HeroFmt"), "HeroLst")) {
    ++place;
    auto hp = mineCarriedHp(units, wholeAt(h, "HeroID"));
    if (!hp || *hp > 0) heroes.push_back(mineBattleHero(h, place));
  }
  json own = mineRobberSide(p, *mine, gridSide);
  if (heroes.empty() || own["HeroIf"].empty()) return ex.refuse(heroes.empty() ? kErrInvalidParam : kEmbMustHaveHero);
  const json& who = mineField(*pos, "PlayerIf");
  say("player " + std::to_string(p.id()) + ": mine rob battle against " + std::to_string(defender) + " started");
  json theirs =
      defenceSide(defender, who.contains("Nickname") ? who["Nickname"] : json(""), json::array(), std::move(heroes));
  // The client's battle starts both sides from the rob's carried hit points.
  battle_check::Start start;
  start.insId = wholeAt(mineField(*mine, "MineInfo"), "MineType") == 2 ? app::luaDefine::EXP_MINE_ROB_INS_ID
                                                                        : app::luaDefine::COIN_MINE_ROB_INS_ID;
  start.myHpMp = mineArray(*mine, "HeroIf");
  start.enemyHpMp = units;
  battle_check::expectSides(ex.player(), battle_check::kMineRob, own, theirs, start);
  ex.reply({{"PvpType", app::EPVP_MineRob}, {"MInfo", std::move(own)}, {"EInfo", std::move(theirs)}});
}

}  // namespace orv::devserver::world
