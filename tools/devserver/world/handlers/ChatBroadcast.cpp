// The chat family's system broadcasts: the game server announces events of
// the world (an arena rank taken, a win streak, a world boss's HP, a notice
// of the operators) to the players in the game with msgid_P_SYS_CHAT_NTF.
// The world runs no arena of its own, so the tester starts each broadcast:
//
//   orvane-devserver ctl --ready FILE syschat ACCOUNT KIND
//
// KIND: arena-rank (the account's player beat "Rook" and took place 1, with
// the fight's replay index), streak, boss-hp, notice (a chat line), popup (a
// notice shown as a popup), sky (a sky-arena rank of another zone).
#include <string>

#include "app/common/LuaDefine.h"
#include "platform/JsonFields.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

constexpr int64_t kBroadcastRivalId = 9001;
constexpr const char* kBroadcastRival = "Rook";

std::string broadcastNickname(const PlayerRecord& p) {
  if (const json* info = p.section("PlayerIf"); info && info->is_object())
    if (auto name = platform::stringValue(info->value("Nickname", json())); name && !name->empty()) return *name;
  return "ID_" + std::to_string(p.id());
}

// The record of one kind about the player; null for an unknown kind.
json broadcastOf(const std::string& kind, int64_t id, const std::string& name, int64_t now) {
  namespace ld = app::luaDefine;
  if (kind == "arena-rank")
    return {{"ChatType", ld::SC_ArenaRank},
            {"SysChat", {{"WinNi", name}, {"WinID", id}, {"LoseNi", kBroadcastRival}, {"LoseID", kBroadcastRivalId},
                         {"WinRank", 1}, {"BLIdx", now}}}};
  if (kind == "streak")
    return {{"ChatType", ld::SC_ArenaHolyShit},
            {"SysChat", {{"WinNi", kBroadcastRival}, {"WinID", kBroadcastRivalId}, {"LoseNi", name}, {"LoseID", id},
                         {"WinNum", 10}}}};
  if (kind == "boss-hp")
    return {{"ChatType", ld::SC_WorldBossStat1}, {"SysChat", {{"LeftBarV", 0.5}}}};
  if (kind == "notice")
    return {{"ChatType", ld::SC_ServerNotify}, {"SysChat", {{"Content", "The server restarts at 04:00."}, {"Type", 1}}}};
  if (kind == "popup")
    return {{"ChatType", ld::SC_ServerNotify},
            {"SysChat", {{"Content", "Maintenance tonight from 04:00 to 05:00."}, {"Type", 3}}}};
  if (kind == "sky")
    return {{"ChatType", ld::SC_SkyArenaRank},
            {"SysChat", {{"WinNi", kBroadcastRival}, {"WinID", kBroadcastRivalId}, {"LoseNi", name}, {"LoseID", id},
                         {"WinRank", 3}, {"WinZID", 2}, {"LoseZID", 1}}}};
  return nullptr;
}

}  // namespace

void addChatBroadcastHandlers(World& world) {
  world.onCommand("syschat", [&world](const std::vector<std::string>& args, std::string& text) {
    const char* usage = "syschat ACCOUNT arena-rank|streak|boss-hp|notice|popup|sky";
    if (args.size() != 2) {
      text = usage;
      return false;
    }
    auto player = world.playerInGame(args[0]);
    if (!player) {
      text = "account " + args[0] + " has no session in the game";
      return false;
    }
    std::string name, why;
    if (!world.changePlayer(*player, [&name](PlayerRecord& p) { name = broadcastNickname(p); }, why)) {
      text = "account " + args[0] + ": " + why;
      return false;
    }
    const json record = broadcastOf(args[1], *player, name, world.clock().nowSecs());
    if (record.is_null()) {
      text = usage;
      return false;
    }
    const json body{{"ChatIf", {{"Num", 1}, {"SysChatLst", json::array({record})}}}};
    const std::size_t sent = world.push(args[0], world.messages().require("msgid_P_SYS_CHAT_NTF"), body);
    text = "broadcast " + args[1] + " to " + std::to_string(sent) + " session(s) of account " + args[0];
    return true;
  });
}

}  // namespace orv::devserver::world
