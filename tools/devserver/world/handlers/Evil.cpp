// The demon invasion: the invasions a player can see (the fixture's, else
// his own and one of a computer-run player he may help in, handed out at an
// entry once the invasion is open at his level and none runs), the list,
// the help (EvilHelp.cpp) and a stage battle (EvilFights.cpp). The day's
// counts are the EvilIf section in the client's form. The control path's
// `evil ACCOUNT new|seal` pushes a new invasion or seals every stage of the
// player's own (its last push ends it, and its rewards come by mail).
#include <string>
#include <vector>

#include "world/FixtureTexts.h"
#include "world/Say.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/EvilParts.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

void openList(Exchange& ex) {
  ex.optionalWhole("inBattle", 0, 1);
  if (ex.isMalformed()) return;
  ex.reply({{"EvilLst", evil::evilsOf(ex.player(), ex.clock().nowSecs())}});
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
  json pushed, mail;
  std::string why;
  const bool written = world.changePlayer(
      *player,
      [&](PlayerRecord& p) {
        const int64_t now = world.clock().nowSecs();
        json& evils = evil::evilsOf(p, now);
        json* own = evil::ownEvil(evils, p.id());
        if (args[1] == "new") {
          if (own) *own = evil::newOwnEvil(p, now, 0, 1);
          else evils.insert(evils.begin(), evil::newOwnEvil(p, now, 0, 1));
          pushed = *evil::ownEvil(evils, p.id());
          return;
        }
        if (!own) return;
        for (json& st : (*own)["InsLst"]) {
          if (wholeAt(&st, "SealPID") == 0) {
            st["SealPID"] = p.id();
            st["PlayerIf"] = evil::evilPlayerIf(p);
          }
          st["SealF"] = 1;
          st["Score"] = 3;
        }
        pushed = *own;
        mail = evil::sealMail(world, p, pushed, now);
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
  if (mail.is_object())
    world.sendToPlayer(*player, world.messages().idOf("msgid_P_MAIL_NOTIFY").value_or(0), dumpBody({{"MailIf", mail}}));
  text = "pushed the invasion of account " + args[0];
  return true;
}

}  // namespace

void addEvilHandlers(World& world) {
  world.on("msgid_P_OPEN_HB_REQ", openList);
  evil::addEvilHelpHandlers(world);
  world.onSeed([&world](PlayerRecord& p) { evil::seedEvil(p, world.clock().nowSecs()); });
  // At an entry without a running invasion, a player for whom the invasion is
  // open finds one and is called to another.
  world.onEnter([&world](int64_t playerId, bool) {
    std::string why;
    const bool ok = world.changePlayer(
        playerId,
        [&world](PlayerRecord& p) {
          const int64_t now = world.clock().nowSecs();
          json& evils = evil::evilsOf(p, now);
          if (!evils.empty() || !evil::evilOpenFor(p)) return;
          evils.push_back(evil::newOwnEvil(p, now, 600, 0));
          evils.push_back(evil::helperEvil(now, 1200, worldText(world.config().language, "骨髓", "Marrow")));
        },
        why);
    if (!ok) say("player " + std::to_string(playerId) + ": no invasion handed out: " + why);
  });
  world.onCommand("evil", [&world](const std::vector<std::string>& args, std::string& text) {
    return evilCommand(world, args, text);
  });
}

}  // namespace orv::devserver::world
