// The mystery shop's guard fights: the challengers' count (2615), the
// challenge with its fee (2607), the start of a fight against another
// player's guard (801 of the shop's kind) and its result (807 -> 2624), the
// result of a fight against the merchant's monster team (2621), and the
// fight records (2617 personal, 2619 public). A won fight makes the player
// the guard of the next term; every fight leaves a record. A fight's result
// counts only after its challenge, and a player guard's only with the
// evidence of the fight its start handed out (BattleChecks.h).
#include <string>

#include "app/battle/BDefine.h"
#include "app/common/BattleOverConstants.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/props/mysteryshopbaseprop.h"
#include "world/Say.h"
#include "world/World.h"
#include "world/handlers/BattleChecks.h"
#include "world/handlers/DefenceSide.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/MysteryShopState.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {

void addMysteryShopFightHandlers(World& world);

namespace {

using nlohmann::json;

int64_t shopNextBLogIdx(PlayerRecord& p) {
  json& meta = p.editMeta();
  const int64_t idx = wholeAt(meta, "BLogNext") + 1;
  meta["BLogNext"] = idx;
  return p.id() * 1000 + idx;
}

// The outcome of a fight against the guard `guardId` of term `term`: the
// battle-over record, applied to the state (a win makes the player the
// guard), and a record of the fight.
json shopFightOutcome(Exchange& ex, int64_t ret, int64_t guardId, int64_t term) {
  PlayerRecord& p = ex.player();
  MysteryShop shop(p);
  const int64_t now = ex.clock().nowSecs();
  const json& shopIf = shop.shopIf();
  json bo{{"BRet", ret},
          {"MShopIdx", term},
          {"GdFlag", wholeAt(shopIf, "GdFlag")},
          {"RVGNum", wholeAt(shopIf, "RVGNum")},
          {"RVGState", wholeAt(shopIf, "RVGState")},
          {"ExRet", 0},
          {"GdPlayerIf", json::array()}};
  if (!shop.present(now)) {
    bo["ExRet"] = app::MSHOP_AWAY_TYPE;
    return bo;
  }
  if (shop.guardId() != guardId || shop.guardTerm() != term) {
    bo["ExRet"] = app::MSHOP_GDPLAYER_CHANGED_TYPE;
    return bo;
  }
  const json other = guardId == kShopMonsterGuard ? json{{"PlayerID", 0}, {"MID", 0}, {"Lvl", 0}, {"Nickname", ""}}
                                                  : shop.guardSummary();
  const bool won = app::battle::isWin(static_cast<int>(ret));
  shop.editShopIf()["MShopIdx"] = term;
  if (won) {
    json next = shop.selfAsGuard(now);
    shop.setGuard(next);
    shop.editShopIf()["GdFlag"] = 1;
    bo["BRet"] = 1;
    bo["GdFlag"] = 1;
    bo["GdPlayerIf"] = json::array({std::move(next)});
  }
  shop.addRecord(true, other, won, now);
  say("player " + std::to_string(p.id()) + (won ? " won" : " lost") + " the shop's guard fight of term " +
      std::to_string(term));
  return bo;
}

// {Ext}: how many others fight the guard now.
void shopChallengers(Exchange& ex) {
  ex.optionalWhole("Ext", 0, 0);
  if (ex.isMalformed()) return;
  ex.reply({{"BtNum", wholeAt(MysteryShop(ex.player()).notes(), "Challengers")}});
}

// {Ext}: the challenge; the fee unless free, the kind of fight by guard.
void shopChallenge(Exchange& ex) {
  ex.optionalWhole("Ext", 0, 0);
  if (ex.isMalformed()) return;
  PlayerRecord& p = ex.player();
  MysteryShop shop(p);
  if (shop.held() && shop.selfGuards()) return ex.refuse(kChallengeMyself);
  const int64_t gold = wholeAt(p.section("PlayerIf"), "Gold");
  const int64_t btType = shop.guardId() == kShopMonsterGuard ? 0 : 1;
  // Without a shop record the merchant is away.
  if (!shop.present(ex.clock().nowSecs()))
    return ex.reply({{"CurGold", gold}, {"ExType", app::MSHOP_AWAY_TYPE}, {"BtType", btType}});
  const int64_t fee = shop.freeChallenge() ? 0 : app::props::mysteryshopbaseprop().getProp().ChlgCostGold;
  if (gold < fee) return ex.refuse(kGoldNotEnough);
  p.edit("PlayerIf")["Gold"] = gold - fee;
  // The term is the player's once let in: a second challenge of it pays.
  shop.editShopIf()["MShopIdx"] = shop.guardTerm();
  shop.editNotes()["Fight"] = {{"Guard", shop.guardId()}, {"Term", shop.guardTerm()}, {"BtType", btType}};
  ex.reply({{"CurGold", gold - fee}, {"ExType", 0}, {"BtType", btType}});
}

// {BRet}: a fight against the merchant's monster team, only after its
// challenge was let in (and its fee, when it had one, paid): a result
// without it is refused and changes nothing.
void shopMonsterOver(Exchange& ex) {
  auto ret = ex.whole("BRet", 0, 100);
  if (!ret) return;
  PlayerRecord& p = ex.player();
  MysteryShop shop(p);
  const json fight = shop.notes().value("Fight", json());
  if (!fight.is_object() || wholeAt(fight, "BtType") != 0 || wholeAt(fight, "Guard") != kShopMonsterGuard) {
    say("player " + std::to_string(p.id()) + ": a monster guard's result without a challenge let in is refused");
    return ex.refuse(kInvalidParam);
  }
  shop.editNotes().erase("Fight");
  json bo = shopFightOutcome(ex, *ret, kShopMonsterGuard, wholeAt(fight, "Term"));
  ex.reply({{"BOIf", std::move(bo)}, {"BLIdx", shopNextBLogIdx(p)}, {"BeCName", ""}});
}

json shopLogs(Exchange& ex, const char* key) {
  const json& notes = MysteryShop(ex.player()).notes();
  return notes.contains(key) && notes[key].is_array() ? notes[key] : json::array();
}

}  // namespace

void shopGuardFightStart(Exchange& ex, int64_t enemy, const json& ownSide) {
  PlayerRecord& p = ex.player();
  MysteryShop shop(p);
  const json fight = shop.notes().value("Fight", json());
  const json sides = shop.notes().value("Sides", json::object());
  const std::string key = std::to_string(enemy);
  if (!fight.is_object() || wholeAt(fight, "BtType") != 1 || wholeAt(fight, "Guard") != enemy ||
      shop.guardId() != enemy || !sides.contains(key) || !sides[key].is_object())
    return ex.refuse(kInvalidParam);
  const json& side = sides[key];
  json mine = ownSide;
  // The saved attack line-up, in the blocks of the player's heroes.
  if (auto team = shopSavedTeam(p, app::FMT_MSHOP_INS); team && p.section("HeroLst")) {
    json heroes = json::array();
    for (const json& slot : (*team)["HeroLst"])
      for (const json& h : p.section("HeroLst")->value("HeroIf", json::array()))
        if (wholeAt(h, "ID") == wholeAt(slot, "HeroID")) {
          json block = h;
          block["FmtIdx"] = slot["FmtIdx"];
          heroes.push_back(std::move(block));
        }
    mine["HeroIf"] = std::move(heroes);
  }
  if (!mine.contains("HeroIf") || !mine["HeroIf"].is_array() || mine["HeroIf"].empty())
    return ex.refuse(kEmbMustHaveHero);
  shop.editNotes()["Fight"]["Started"] = true;
  say("player " + std::to_string(p.id()) + ": shop guard fight against " + key + " started");
  json theirs = defenceSide(enemy, shop.guardSummary()["Nickname"], side.value("TltSklBag", json::array()),
                            side.value("HeroIf", json::array()));
  battle_check::expectSides(p, battle_check::kShopGuard, mine, theirs);
  ex.reply({{"PvpType", app::EPVP_Mshop}, {"MInfo", std::move(mine)}, {"EInfo", std::move(theirs)}});
}

void shopGuardFightOver(Exchange& ex, int64_t ret, const std::string& bmData) {
  PlayerRecord& p = ex.player();
  MysteryShop shop(p);
  const json fight = shop.notes().value("Fight", json());
  shop.editNotes().erase("Fight");
  if (!fight.is_object() || wholeAt(fight, "BtType") != 1 || !fight.value("Started", false)) {
    say("player " + std::to_string(p.id()) + ": a shop guard result without a fight under way");
    ex.pushTo(p.id(), "msgid_P_MSHOPBTOVER_NTF", {{"ErrCode", kInvalidParam}});
    return;
  }
  if (auto why = battle_check::verdict(p, battle_check::kShopGuard, bmData, {ret == 1 || ret == 3, nullptr})) {
    say("player " + std::to_string(p.id()) + ": the shop guard fight's report is refused: " + *why);
    ex.pushTo(p.id(), "msgid_P_MSHOPBTOVER_NTF", {{"ErrCode", kInvalidParam}});
    return;
  }
  const json name = shop.guardSummary()["Nickname"];
  json bo = shopFightOutcome(ex, ret, wholeAt(fight, "Guard"), wholeAt(fight, "Term"));
  ex.pushTo(p.id(), "msgid_P_MSHOPBTOVER_NTF",
            {{"ErrCode", 0}, {"BRet", ret}, {"BOIf", std::move(bo)}, {"BLIdx", shopNextBLogIdx(p)}, {"BeCName", name}});
}

void addMysteryShopFightHandlers(World& world) {
  world.on("msgid_P_GET_CHLG_PNUM_REQ", shopChallengers);
  world.on("msgid_P_CHLGGUARDER_REQ", shopChallenge);
  // Registered after the battle ends' fixed answer, which it replaces.
  world.on("msgid_P_MSHOPBO_REQ", shopMonsterOver);
  world.on("msgid_P_GET_MSHOP_PERLOG_REQ", [](Exchange& ex) {
    ex.optionalWhole("Ext", 0, 0);
    ex.optionalWhole("OpenType", 0, 0);
    if (ex.isMalformed()) return;
    ex.reply({{"LogLst", shopLogs(ex, "PerLogs")}});
  });
  world.on("msgid_P_GET_MSHOP_PUBLOG_REQ", [](Exchange& ex) {
    ex.optionalWhole("Ext", 0, 0);
    if (ex.isMalformed()) return;
    ex.reply({{"LogLst", shopLogs(ex, "PubLogs")}});
  });
}

}  // namespace orv::devserver::world
