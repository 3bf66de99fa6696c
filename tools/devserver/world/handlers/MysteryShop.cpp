// The mystery shop: the player's shop record and guard (the MShopIf
// section in the client's form, {ShopIf, GdPlayerIf}), the guard query of
// the main city's return to the foreground, the challengers' count and the
// challenge (always the monster team), the result of a fight against the
// merchant's monster guard, and the control path's guard change.
//
// Fixture times of the section are seconds relative to the seeding of the
// record (ShopIf.FirstRefrT 0: the merchant arrives at the first entry;
// GdPlayerIf.PublicIf.GdStartT likewise); a guard of GdPID -1 is the player
// itself, named from PlayerIf. A section in any other form (no ShopIf)
// passes as it is and the shop answers as if the merchant were away.
#include <algorithm>
#include <climits>
#include <string>

#include "app/battle/BDefine.h"
#include "app/common/BattleOverConstants.h"
#include "platform/JsonFields.h"
#include "world/Say.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

constexpr int64_t kShopSelfGuard = -1;
// The guard term a won fight against the monster guard gives the player.
constexpr int64_t kShopGuardTerm = 3600;
// The id the control path's guard change gives the other player.
constexpr int64_t kShopOtherGuardId = 880001;

int64_t shopWhole(const json& rec, const char* key) {
  if (!rec.is_object()) return 0;
  auto it = rec.find(key);
  return it == rec.end() ? 0 : platform::intValue(*it).value_or(0);
}

json& shopObject(json& parent, const char* key) {
  json& child = parent[key];
  if (!child.is_object()) child = json::object();
  return child;
}

bool shopInClientForm(const json* section) {
  return section && section->is_object() && section->contains("ShopIf") && (*section)["ShopIf"].is_object();
}

// The guard record of the player itself.
json shopSelfGuard(const PlayerRecord& p, json guard) {
  const json* player = p.section("PlayerIf");
  json& pub = shopObject(guard, "PublicIf");
  pub["GdPID"] = p.id();
  json& base = shopObject(guard, "BaseIf");
  if (player && player->is_object()) {
    base["Nickname"] = player->value("Nickname", std::string());
    base["MID"] = shopWhole(*player, "MID");
    base["Lvl"] = shopWhole(*player, "Lvl");
  }
  if (!base.contains("UnionNi")) base["UnionNi"] = "";
  if (!base.contains("UnionID")) base["UnionID"] = 0;
  return guard;
}

void shopSeed(PlayerRecord& p, int64_t now) {
  if (!shopInClientForm(p.section("MShopIf"))) return;
  json& shop = p.edit("MShopIf");
  json& shopIf = shopObject(shop, "ShopIf");
  shopIf["FirstRefrT"] = now + shopWhole(shopIf, "FirstRefrT");
  json& guard = shopObject(shop, "GdPlayerIf");
  json& pub = shopObject(guard, "PublicIf");
  if (shopWhole(pub, "GdPID") == kShopSelfGuard) guard = shopSelfGuard(p, guard);
  json& pub2 = shopObject(guard, "PublicIf");
  if (shopWhole(pub2, "GdPID") != 0) pub2["GdStartT"] = now + shopWhole(pub2, "GdStartT");
}

bool shopPresent(const json* section, int64_t now) {
  if (!shopInClientForm(section)) return false;
  const json& s = (*section)["ShopIf"];
  if (!s.contains("FirstRefrT")) return false;
  const int64_t first = shopWhole(s, "FirstRefrT");
  return first <= now && now < first + shopWhole(s, "StayTime");
}

json shopGuardOf(const json* section) {
  if (shopInClientForm(section) && (*section).contains("GdPlayerIf") && (*section)["GdPlayerIf"].is_object())
    return (*section)["GdPlayerIf"];
  return {{"PublicIf", {{"GdPID", 0}}}, {"BaseIf", json::object()}};
}

// {Ext 0}: the current guard.
void guardQuery(Exchange& ex) {
  ex.optionalWhole("Ext", 0, 0);
  if (ex.isMalformed()) return;
  ex.reply({{"GdPlayerIf", shopGuardOf(ex.player().section("MShopIf"))}});
}

int64_t shopNextBLogIdx(PlayerRecord& p) {
  json& meta = p.editMeta();
  const int64_t idx = shopWhole(meta, "BLogNext") + 1;
  meta["BLogNext"] = idx;
  return p.id() * 1000 + idx;
}

// {BRet}: a fight against the merchant's monster guard. A win makes the
// player the guard for a term; the merchant's absence spoils the fight.
void monsterGuardOver(Exchange& ex) {
  auto ret = ex.whole("BRet", 0, 100);
  if (!ret) return;
  PlayerRecord& p = ex.player();
  const int64_t now = ex.clock().nowSecs();
  const json* held = p.section("MShopIf");
  const json guard = shopGuardOf(held);
  const int64_t term = shopWhole(guard.value("PublicIf", json::object()), "MShopIdx");
  json bo{{"BRet", *ret}, {"MShopIdx", term}, {"GdFlag", 0}, {"RVGNum", 0}, {"RVGState", 0},
          {"ExRet", 0}, {"GdPlayerIf", json::array()}};
  if (!shopPresent(held, now)) {
    bo["ExRet"] = orv::app::MSHOP_AWAY_TYPE;
  } else {
    json& shop = p.edit("MShopIf");
    json& shopIf = shopObject(shop, "ShopIf");
    shopIf["MShopIdx"] = term;
    if (orv::app::battle::isWin(static_cast<int>(*ret))) {
      json next = shopSelfGuard(p, json::object());
      json& pub = shopObject(next, "PublicIf");
      pub["LastGdPID"] = shopWhole(guard.value("PublicIf", json::object()), "GdPID");
      pub["MShopIdx"] = term + 1;
      pub["GdStartT"] = now;
      pub["GdTime"] = kShopGuardTerm;
      pub["EncCoin"] = 0;
      pub["EncGold"] = 0;
      pub["HeroFmt"] = {{"HeroLst", json::array()}, {"Num", 0}};
      shop["GdPlayerIf"] = next;
      shopIf["GdFlag"] = 1;
      bo["BRet"] = 1;
      bo["GdFlag"] = 1;
      bo["GdPlayerIf"] = json::array({next});
    }
  }
  ex.reply({{"BOIf", std::move(bo)}, {"BLIdx", shopNextBLogIdx(p)}, {"BeCName", ""}});
}

// shop ACCOUNT guard NAME: another player takes the guard post; the change
// is pushed as msgid_P_CHGGDPLAYER_NTF.
bool changeGuard(World& world, const std::vector<std::string>& args, std::string& text) {
  auto player = world.playerInGame(args[0]);
  if (!player) {
    text = "account " + args[0] + " has no session in the game";
    return false;
  }
  if (args[2].empty() || args[2].size() > 64) {
    text = "a guard's name is 1 to 64 bytes";
    return false;
  }
  json next;
  const bool ok = world.changePlayer(
      *player,
      [&](PlayerRecord& p) {
        if (!shopInClientForm(p.section("MShopIf"))) return;
        json& shop = p.edit("MShopIf");
        json& guard = shopObject(shop, "GdPlayerIf");
        json& pub = shopObject(guard, "PublicIf");
        const int64_t now = world.clock().nowSecs();
        next = {{"PublicIf",
                 {{"GdPID", kShopOtherGuardId},
                  {"LastGdPID", shopWhole(pub, "GdPID")},
                  {"MShopIdx", shopWhole(pub, "MShopIdx") + 1},
                  {"GdStartT", now},
                  {"GdTime", kShopGuardTerm},
                  {"EncCoin", 0},
                  {"EncGold", 0},
                  {"HeroFmt", {{"HeroLst", json::array()}, {"Num", 0}}}}},
                {"BaseIf", {{"MID", 1}, {"Nickname", args[2]}, {"Lvl", 50}, {"UnionNi", ""}, {"UnionID", 0}}}};
        shop["GdPlayerIf"] = next;
      },
      text);
  if (!ok) return false;
  if (next.is_null()) {
    text = "account " + args[0] + " has no shop record in the client's form";
    return false;
  }
  world.push(args[0], world.messages().require("msgid_P_CHGGDPLAYER_NTF"), {{"GdPlayerIf", next}});
  text = args[2] + " guards the shop of account " + args[0];
  return true;
}

}  // namespace

void addMysteryShopHandlers(World& world) {
  world.on("msgid_P_GET_GDPLAYERIF_REQ", guardQuery);
  // Nobody else challenges the guard in this world, and a challenge starts
  // against the merchant's monster team.
  world.on("msgid_P_GET_CHLG_PNUM_REQ", [](Exchange& ex) { ex.reply({{"BtNum", 0}}); });
  world.on("msgid_P_CHLGGUARDER_REQ", [](Exchange& ex) { ex.reply({{"ExType", 0}, {"BtType", 0}}); });
  // Registered after the battle ends' fixed answer, which it replaces.
  world.on("msgid_P_MSHOPBO_REQ", monsterGuardOver);
  world.onSeed([&world](PlayerRecord& p) { shopSeed(p, world.clock().nowSecs()); });
  world.onCommand("shop", [&world](const std::vector<std::string>& args, std::string& text) {
    if (args.size() != 3 || args[1] != "guard") {
      text = "shop ACCOUNT guard NAME";
      return false;
    }
    return changeGuard(world, args, text);
  });
}

}  // namespace orv::devserver::world
