// The mystery shop: the player's shop record and guard (the MShopIf
// section in the client's form, {ShopIf, GdPlayerIf}, MysteryShopState),
// the guard query of the main city's return to the foreground, the trade
// (MysteryShopTrade.cpp), the guard fights and records
// (MysteryShopFights.cpp), the guard team of a saved line-up, and the
// control path's changes: another guard, the monster team, the challengers'
// count, a fixture challenger beaten by the player guard.
//
// Fixture times of the section are seconds relative to the seeding of the
// record (MysteryShopFixture); a section in any other form (no ShopIf)
// passes as it is and the shop answers as if the merchant were away.
#include <functional>
#include <string>
#include <vector>

#include "app/common/GameplayConstants.h"
#include "platform/JsonFields.h"
#include "world/FixtureTexts.h"
#include "world/Say.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/MysteryShopFixture.h"
#include "world/handlers/MysteryShopState.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {

void addMysteryShopTradeHandlers(World& world);
void addMysteryShopFightHandlers(World& world);

namespace {

using nlohmann::json;

// The id the control path's guard change gives the other player.
constexpr int64_t kShopOtherGuardId = 880001;
// The fixture challenger the player guard beats on the control path.
constexpr int64_t kShopDefendChallengerId = 880101;

// {Ext 0}: the current guard.
void guardQuery(Exchange& ex) {
  ex.optionalWhole("Ext", 0, 0);
  if (ex.isMalformed()) return;
  ex.reply({{"GdPlayerIf", MysteryShop(ex.player()).guard()}});
}

json shopPublicOf(const MysteryShop& shop, int64_t guardId, int64_t now) {
  return {{"GdPID", guardId},
          {"LastGdPID", shop.guardId()},
          {"MShopIdx", shop.guardTerm() + 1},
          {"GdStartT", now},
          {"GdTime", kShopGuardTerm},
          {"EncCoin", 0},
          {"EncGold", 0},
          {"HeroFmt", {{"HeroLst", json::array()}, {"Num", 0}}}};
}

// A change of an account's shop through the control path; `change` answers
// false with the fault in `text`.
bool shopControl(World& world, const std::string& account, std::string& text,
                 const std::function<bool(PlayerRecord&, std::string&)>& change) {
  auto player = world.playerInGame(account);
  if (!player) {
    text = "account " + account + " has no session in the game";
    return false;
  }
  bool done = false;
  std::string why = "account " + account + " has no shop record in the client's form";
  const bool ok = world.changePlayer(
      *player,
      [&](PlayerRecord& p) {
        if (MysteryShop(p).held()) done = change(p, why);
      },
      text);
  if (ok && !done) text = why;
  return ok && done;
}

// A new guard for the account, pushed as msgid_P_CHGGDPLAYER_NTF.
bool shopNewGuard(World& world, const std::string& account, int64_t guardId, const json& base, std::string& text) {
  json next;
  if (!shopControl(world, account, text, [&](PlayerRecord& p, std::string&) {
        MysteryShop shop(p);
        next = {{"PublicIf", shopPublicOf(shop, guardId, world.clock().nowSecs())}, {"BaseIf", base}};
        shop.setGuard(next);
        return true;
      }))
    return false;
  world.push(account, world.messages().require("msgid_P_CHGGDPLAYER_NTF"), {{"GdPlayerIf", next}});
  return true;
}

bool shopCommand(World& world, const std::vector<std::string>& args, std::string& text) {
  const std::string usage = "shop ACCOUNT guard NAME | monster | challengers 0-99 | defend";
  if (args.size() < 2) {
    text = usage;
    return false;
  }
  const std::string& account = args[0];
  const std::string& what = args[1];
  if (what == "guard" && args.size() == 3) {
    if (args[2].empty() || args[2].size() > 64) {
      text = "a guard's name is 1 to 64 bytes";
      return false;
    }
    const json base{{"MID", 1}, {"Nickname", args[2]}, {"Lvl", 50}, {"UnionNi", ""}, {"UnionID", 0}};
    if (!shopNewGuard(world, account, kShopOtherGuardId, base, text)) return false;
    text = args[2] + " guards the shop of account " + account;
    return true;
  }
  if (what == "monster" && args.size() == 2) {
    if (!shopNewGuard(world, account, kShopMonsterGuard, json::object(), text)) return false;
    text = "the merchant's own team guards the shop of account " + account;
    return true;
  }
  if (what == "challengers" && args.size() == 3) {
    const auto n = platform::intValue(json::parse(args[2], nullptr, false), 0, kShopMaxChallengers);
    if (!n) {
      text = "a count of challengers is 0 to " + std::to_string(kShopMaxChallengers);
      return false;
    }
    if (!shopControl(world, account, text, [&](PlayerRecord& p, std::string&) {
          MysteryShop(p).editNotes()["Challengers"] = *n;
          return true;
        }))
      return false;
    text = std::to_string(*n) + " challengers fight the guard of account " + account;
    return true;
  }
  if (what == "defend" && args.size() == 2) {
    if (!shopControl(world, account, text, [&](PlayerRecord& p, std::string& why) {
          MysteryShop shop(p);
          if (!shop.selfGuards()) {
            why = "account " + account + " does not guard its shop";
            return false;
          }
          const json challenger{
              {"PlayerID", kShopDefendChallengerId}, {"MID", 2}, {"Lvl", 41}, {"Nickname", worldText(world.config().language, "荆棘", "Bramble")}};
          shop.addRecord(false, challenger, false, world.clock().nowSecs());
          return true;
        }))
      return false;
    world.push(account, world.messages().require("msgid_P_NEW_MSHOP_PERLOG_NTF"), json::object());
    text = "account " + account + " beat a challenger of its guard post";
    return true;
  }
  text = usage;
  return false;
}

}  // namespace

void shopLineUpSaved(PlayerRecord& p, int64_t fmtType) {
  MysteryShop shop(p);
  if (fmtType != app::FMT_MSHOP_GD_INS || !shop.held() || !shop.selfGuards()) return;
  if (auto team = shopSavedTeam(p, fmtType)) shop.editGuard()["PublicIf"]["HeroFmt"] = std::move(*team);
}

void addMysteryShopHandlers(World& world) {
  world.on("msgid_P_GET_GDPLAYERIF_REQ", guardQuery);
  addMysteryShopTradeHandlers(world);
  addMysteryShopFightHandlers(world);
  world.onSeed([&world](PlayerRecord& p) { shopSeedRecord(p, world.clock().nowSecs()); });
  world.onCommand("shop", [&world](const std::vector<std::string>& args, std::string& text) {
    return shopCommand(world, args, text);
  });
}

}  // namespace orv::devserver::world
