// The demon invasion: the invasions a player can see (his own and one of a
// computer-run player he may help in, handed out at an entry once the
// invasion is open at his level and none runs), the list, the help requests
// to union and friends with their cooldown, naming one helper, the
// purchase of help battles, and a stage battle's start (the stage taken,
// the help battles left) and end (sealed with its stars or freed, the help
// battle counted, a sealed invasion ended). The numbers are the client's own tables
// (evilbaseprop, buildopenprop, vipnumprop). The invasions are the server's
// notes of the player; the day's counts are the EvilIf section in the
// client's form. The control path's `evil ACCOUNT new|seal` pushes a new
// invasion or seals every stage of the player's own (its last push ends it).
#include <algorithm>
#include <cmath>
#include <string>

#include "app/props/buildopenprop.h"
#include "app/props/evilbaseprop.h"
#include "app/props/vipnumprop.h"
#include "platform/JsonFields.h"
#include "world/Say.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/EvilState.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;
namespace props = orv::app::props;

constexpr int kEvilBuilding = 38;  // EBK_Evil
constexpr int kEvfHelpBattleNum = 27;
constexpr int kErrEvilCooldown = 53;
constexpr int kErrEvilNoInvasion = 19;
constexpr int64_t kEvilHelperId = 5100001;  // the computer-run discoverer
constexpr int kEvilStages[] = {30011, 30012, 30013, 30014};

int64_t evilStay() { return props::evilbaseprop().getProp().EvilStayTime; }

json evilStage(int id, int64_t sealPID = 0, int sealF = 0, const json& who = nullptr) {
  json s{{"InsID", id}, {"InsSID", 0}, {"SealPID", sealPID}, {"SealF", sealF}, {"KillNum", 0}, {"Score", 0}};
  if (!who.is_null()) s["PlayerIf"] = who;
  return s;
}

json evilPlayerIf(const PlayerRecord& p) {
  const json* pl = p.section("PlayerIf");
  return {{"PlayerID", p.id()},
          {"Nickname", pl && pl->contains("Nickname") ? (*pl)["Nickname"] : json("")},
          {"MID", wholeAt(pl, "MID")},
          {"Lvl", wholeAt(pl, "Lvl", 1)}};
}

// The invasions still running (the expired ones dropped).
json& evilsOf(PlayerRecord& p, int64_t now) {
  json& meta = p.editMeta();
  if (!meta.contains("evils") || !meta["evils"].is_array()) meta["evils"] = json::array();
  json kept = json::array();
  for (const json& e : meta["evils"])
    if (wholeAt(&e, "TriT") + evilStay() > now) kept.push_back(e);
  meta["evils"] = std::move(kept);
  return meta["evils"];
}

json* ownEvil(json& evils, int64_t me) {
  for (json& e : evils)
    if (wholeAt(&e, "TriPID") == me) return &e;
  return nullptr;
}

// An own invasion (found `ago` seconds before) with the first stage free.
json newOwnEvil(const PlayerRecord& p, int64_t now, int64_t ago, int pop) {
  return {{"TriPID", p.id()},
          {"TriT", now - ago},
          {"HBType", 0},
          {"InsLst", json::array({evilStage(kEvilStages[0]), evilStage(kEvilStages[1]), evilStage(kEvilStages[2])})},
          {"PopFlag", pop},
          {"LstSH4UT", 0},
          {"LstSH4FT", 0}};
}

json helperEvil(int64_t now, int64_t ago) {
  const json helper{{"PlayerID", kEvilHelperId}, {"Nickname", "Marrow"}, {"MID", 2}, {"Lvl", 48}};
  return {{"TriPID", kEvilHelperId},
          {"TriT", now - ago},
          {"HBType", 1},
          {"InsLst", json::array({evilStage(kEvilStages[1], kEvilHelperId, 1, helper), evilStage(kEvilStages[2]),
                                  evilStage(kEvilStages[3])})},
          {"PopFlag", 0},
          {"LstSH4UT", 0},
          {"LstSH4FT", 0}};
}

bool evilOpenFor(const PlayerRecord& p) {
  const auto open = props::buildopenprop().openLevel(kEvilBuilding);
  return open && wholeAt(p.section("PlayerIf"), "Lvl", 1) >= *open;
}

void openList(Exchange& ex) {
  if (!ex.optionalWhole("inBattle", 0, 1) && ex.isMalformed()) return;
  ex.reply({{"EvilLst", evilsOf(ex.player(), ex.clock().nowSecs())}});
}

void seekHelp(Exchange& ex) {
  auto type = ex.whole("Type", 1, 2);
  if (!type) return;
  const int64_t now = ex.clock().nowSecs();
  json* own = ownEvil(evilsOf(ex.player(), now), ex.player().id());
  if (!own) {
    ex.refuse(kErrEvilNoInvasion);
    return;
  }
  const char* key = *type == 1 ? "LstSH4UT" : "LstSH4FT";
  if (now - wholeAt(own, key) < props::evilbaseprop().getProp().SHFreezingTime) {
    ex.refuse(kErrEvilCooldown);
    return;
  }
  (*own)[key] = now;
  ex.reply({{"LstSH4UT", wholeAt(own, "LstSH4UT")}, {"LstSH4FT", wholeAt(own, "LstSH4FT")}});
}

void appointHelper(Exchange& ex) {
  auto name = ex.text("Name", 64);
  if (!name) return;
  if (name->empty() || !ownEvil(evilsOf(ex.player(), ex.clock().nowSecs()), ex.player().id())) {
    ex.refuse(kErrEvilNoInvasion);
    return;
  }
  ex.reply(json::object());
}

void buyHelpBattle(Exchange& ex) {
  PlayerRecord& p = ex.player();
  json& s = p.edit("EvilIf");
  if (!s.is_object()) s = json::object();
  const int64_t now = ex.clock().nowSecs();
  const int64_t bought = ex.clock().dayOf(wholeAt(&s, "LstBuyHBNumT")) == ex.clock().today() ? wholeAt(&s, "BuyHBNum") : 0;
  const int vip = static_cast<int>(std::clamp<int64_t>(wholeAt(p.section("PlayerIf"), "VipLvl"), 0, 15));
  if (const props::VipNumRow* row = props::vipnumprop().getProp(kEvfHelpBattleNum, vip); row && bought >= row->Num) {
    ex.refuse(kErrInvalidParam);
    return;
  }
  const auto price = props::evilbaseprop().buyHBNumCostGold(static_cast<double>(bought + 1));
  const int64_t cost = price && std::isfinite(*price) ? static_cast<int64_t>(*price) : 0;
  const int64_t gold = wholeAt(p.section("PlayerIf"), "Gold");
  if (gold < cost) {
    ex.refuse(kGoldNotEnough);
    return;
  }
  p.edit("PlayerIf")["Gold"] = gold - cost;
  s["BuyHBNum"] = bought + 1;
  s["LstBuyHBNumT"] = now;
  ex.reply({{"CurGold", gold - cost}, {"BuyHBNum", bought + 1}, {"LstBuyHBNumT", now}});
}

// Fixture times of the EvilIf counts at or below 0 are relative to the seeding.
void seedEvilTimes(json& s, int64_t now) {
  for (const char* key : {"LstHBT", "LstKNCT", "LstBuyHBNumT"}) {
    auto it = s.find(key);
    if (it == s.end()) continue;
    const auto v = platform::intValue(*it);
    if (v && *v <= 0 && *v > -10 * 366 * 86400) *it = now + *v;
  }
}

bool evilCommand(World& world, const std::vector<std::string>& args, std::string& text) {
  if (args.size() != 2 || (args[1] != "new" && args[1] != "seal")) {
    text = "evil ACCOUNT new|seal";
    return false;
  }
  auto player = world.playerInGame(args[0]);
  if (!player) {
    text = "account " + args[0] + " has no session in the game";
    return false;
  }
  json pushed;
  std::string why;
  const bool written = world.changePlayer(
      *player,
      [&](PlayerRecord& p) {
        const int64_t now = world.clock().nowSecs();
        json& evils = evilsOf(p, now);
        json* own = ownEvil(evils, p.id());
        if (args[1] == "new") {
          if (own) *own = newOwnEvil(p, now, 0, 1);
          else evils.push_back(newOwnEvil(p, now, 0, 1));
          pushed = *ownEvil(evils, p.id());
          return;
        }
        if (!own) return;
        for (json& st : (*own)["InsLst"]) {
          if (wholeAt(&st, "SealPID") == 0) {
            st["SealPID"] = p.id();
            st["PlayerIf"] = evilPlayerIf(p);
          }
          st["SealF"] = 1;
          st["Score"] = 3;
        }
        pushed = *own;
        // The sealed invasion ends: it leaves the list.
        json kept = json::array();
        for (const json& e : evils)
          if (wholeAt(&e, "TriPID") != p.id()) kept.push_back(e);
        evils = std::move(kept);
      },
      why);
  if (!written) {
    text = why;
    return false;
  }
  if (pushed.is_null()) {
    text = "account " + args[0] + " has no invasion of its own";
    return false;
  }
  world.sendToPlayer(*player, world.messages().idOf("msgid_P_EVIL_INSTANCE_NTF").value_or(0),
                     dumpBody({{"EvilInIf", pushed}}));
  text = "pushed the invasion of account " + args[0];
  return true;
}

json* evilStageOf(json& evil, int64_t insId, int64_t insSid) {
  if (!evil.contains("InsLst") || !evil["InsLst"].is_array()) return nullptr;
  for (json& st : evil["InsLst"])
    if (wholeAt(&st, "InsID") == insId && wholeAt(&st, "InsSID") == insSid) return &st;
  return nullptr;
}

// Help battles used today, and the day's limit with today's purchases.
int64_t helpsToday(Exchange& ex, const json* s) {
  return ex.clock().dayOf(wholeAt(s, "LstHBT")) == ex.clock().today() ? wholeAt(s, "HBNum") : 0;
}
int64_t helpLimit(Exchange& ex, const PlayerRecord& p, const json* s) {
  const int64_t rept = std::clamp<int64_t>(wholeAt(p.section("TalentIf"), "ReptLvl", 1), 1, 999);
  const auto base = props::evilbaseprop().maxHBNumPerDay(static_cast<double>(rept));
  const int64_t bought =
      ex.clock().dayOf(wholeAt(s, "LstBuyHBNumT")) == ex.clock().today() ? wholeAt(s, "BuyHBNum") : 0;
  return (base && std::isfinite(*base) ? static_cast<int64_t>(*base) : 0) + bought;
}

}  // namespace

int evilFightBegins(Exchange& ex, const json& block) {
  auto field = [&](const char* key) {
    return block.is_object() && block.contains(key) ? platform::intValue(block[key], 0, int64_t{1} << 53) : std::nullopt;
  };
  const auto tri = field("P1"), insId = field("P2"), insSid = field("P3");
  PlayerRecord& p = ex.player();
  p.editMeta().erase("evilFight");
  json* evil = nullptr;
  if (tri)
    for (json& e : evilsOf(p, ex.clock().nowSecs()))
      if (wholeAt(&e, "TriPID") == *tri) evil = &e;
  json* stage = evil && insId && insSid ? evilStageOf(*evil, *insId, *insSid) : nullptr;
  // A stage the world does not hold (an invasion handed to the client by a
  // test) may be fought; its result counts nothing.
  if (!stage) return 0;
  if (wholeAt(stage, "SealF") != 0) return kErrEvilNoInvasion;
  if (wholeAt(stage, "SealPID") != 0 && wholeAt(stage, "SealPID") != p.id()) return kErrEvilNoInvasion;
  if (*tri != p.id() && helpsToday(ex, p.section("EvilIf")) >= helpLimit(ex, p, p.section("EvilIf")))
    return kErrInvalidParam;
  (*stage)["SealPID"] = p.id();
  (*stage)["PlayerIf"] = evilPlayerIf(p);
  p.editMeta()["evilFight"] = {{"TriPID", *tri}, {"InsID", *insId}, {"InsSID", *insSid}};
  return 0;
}

void evilFightOver(Exchange& ex, int64_t ret, bool won, int64_t stars) {
  PlayerRecord& p = ex.player();
  json& meta = p.editMeta();
  const json fight = meta.contains("evilFight") ? meta["evilFight"] : json();
  meta.erase("evilFight");
  json& s = p.edit("EvilIf");
  if (!s.is_object()) s = json::object();
  const int64_t now = ex.clock().nowSecs();
  json& evils = evilsOf(p, now);
  json* evil = nullptr;
  for (json& e : evils)
    if (fight.is_object() && wholeAt(&e, "TriPID") == wholeAt(&fight, "TriPID")) evil = &e;
  json* stage = evil ? evilStageOf(*evil, wholeAt(&fight, "InsID"), wholeAt(&fight, "InsSID")) : nullptr;
  json notice{{"ErrCode", 0}, {"BRet", ret}};
  if (!stage) {
    // The invasion ended (or left) while the battle ran.
    notice["ExRet"] = 1;
    notice["EvilInIf"] = json::object();
    notice["HBNum"] = helpsToday(ex, &s);
    notice["LstHBT"] = wholeAt(&s, "LstHBT");
    ex.pushTo(p.id(), "msgid_P_EVIL_BATTLE_END_NTF", std::move(notice));
    return;
  }
  if (won) {
    (*stage)["SealF"] = 1;
    (*stage)["Score"] = std::clamp<int64_t>(stars, 1, 3);
  } else {
    // A lost stage is free for the next taker.
    (*stage)["SealPID"] = 0;
    stage->erase("PlayerIf");
  }
  if (wholeAt(evil, "TriPID") != p.id()) {
    s["HBNum"] = helpsToday(ex, &s) + 1;
    s["LstHBT"] = now;
  }
  notice["ExRet"] = 0;
  notice["EvilInIf"] = *evil;
  notice["HBNum"] = helpsToday(ex, &s);
  notice["LstHBT"] = wholeAt(&s, "LstHBT");
  bool sealed = true;
  for (const json& st : (*evil)["InsLst"]) sealed = sealed && wholeAt(&st, "SealF") != 0;
  if (sealed) {
    const int64_t tri = wholeAt(evil, "TriPID");
    json kept = json::array();
    for (const json& e : evils)
      if (wholeAt(&e, "TriPID") != tri) kept.push_back(e);
    evils = std::move(kept);
  }
  ex.pushTo(p.id(), "msgid_P_EVIL_BATTLE_END_NTF", std::move(notice));
}

void addEvilHandlers(World& world) {
  world.on("msgid_P_OPEN_HB_REQ", openList);
  world.on("msgid_P_SEEKHELP_4_FRIORUN_REQ", seekHelp);
  world.on("msgid_P_APPOINT_ONE_HP_REQ", appointHelper);
  world.on("msgid_P_BUY_HB_NUM_REQ", buyHelpBattle);
  world.onSeed([&world](PlayerRecord& p) {
    if (const json* s = p.section("EvilIf"); s && s->is_object()) seedEvilTimes(p.edit("EvilIf"), world.clock().nowSecs());
  });
  // At an entry without a running invasion, a player for whom the invasion is
  // open finds one and is called to another.
  world.onEnter([&world](int64_t playerId, bool) {
    std::string why;
    const bool ok = world.changePlayer(
        playerId,
        [&world](PlayerRecord& p) {
          const int64_t now = world.clock().nowSecs();
          json& evils = evilsOf(p, now);
          if (!evils.empty() || !evilOpenFor(p)) return;
          evils.push_back(newOwnEvil(p, now, 600, 0));
          evils.push_back(helperEvil(now, 1200));
        },
        why);
    if (!ok) say("player " + std::to_string(playerId) + ": no invasion handed out: " + why);
  });
  world.onCommand("evil", [&world](const std::vector<std::string>& args, std::string& text) {
    return evilCommand(world, args, text);
  });
}

}  // namespace orv::devserver::world
