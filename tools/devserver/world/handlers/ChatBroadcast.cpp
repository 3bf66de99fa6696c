// The chat family's system broadcasts: the game server announces events of
// the world (an arena rank taken, a win streak, a world boss's HP, a notice
// of the operators) to the players in the game with msgid_P_SYS_CHAT_NTF.
// The world runs no arena of its own, so the tester starts each broadcast:
//
//   orvane-devserver ctl --ready FILE syschat ACCOUNT KIND
//
// KIND: arena-rank (the account's player beat the rival ("Rook" in English) and took place 1, with
// the fight's replay index), streak, boss-hp, notice (a chat line), popup (a
// notice shown as a popup), sky (a sky-arena rank of another zone).
//
// With "broadcasts" in chat.json the world also broadcasts on its own: each
// player in the game gets the first of its kinds a while after entering,
// then the next one at each interval, so a player sees the city's marquee
// run without a tester at the control path. Those tell of the world's own
// rivals ("Rook" and "Sable"), never of the player, who has done none of it.
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "app/common/LuaDefine.h"
#include "platform/JsonFields.h"
#include "world/FixtureTexts.h"
#include "world/Say.h"
#include "world/World.h"
#include "world/handlers/ChatFixture.h"
#include "world/handlers/Handlers.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

constexpr int64_t kBroadcastRivalId = 9001;
// Whom the world's own broadcasts have the rival beat.
constexpr int64_t kBroadcastOtherId = 9002;

// The rivals' names and the operators' notices in the world's language.
struct BroadcastTexts {
  std::string rival, other, restart, maintenance;
};

BroadcastTexts broadcastTexts(const World& world) {
  const std::string& l = world.config().language;
  return {worldText(l, "白鸦", "Rook"), worldText(l, "黑貂", "Sable"),
          worldText(l, "服务器将于04:00重启。", "The server restarts at 04:00."),
          worldText(l, "今晚04:00至05:00停服维护。", "Maintenance tonight from 04:00 to 05:00.")};
}

std::string broadcastNickname(std::string_view language, const PlayerRecord& p) {
  if (const json* info = p.section("PlayerIf"); info && info->is_object())
    if (auto name = platform::stringValue(info->value("Nickname", json())); name && !name->empty()) return *name;
  return fallbackNickname(language, p.id());
}

// The record of one kind about the player; null for an unknown kind.
json broadcastOf(const BroadcastTexts& t, const std::string& kind, int64_t id, const std::string& name, int64_t now) {
  namespace ld = app::luaDefine;
  if (kind == "arena-rank")
    return {{"ChatType", ld::SC_ArenaRank},
            {"SysChat", {{"WinNi", name}, {"WinID", id}, {"LoseNi", t.rival}, {"LoseID", kBroadcastRivalId},
                         {"WinRank", 1}, {"BLIdx", now}}}};
  if (kind == "streak")
    return {{"ChatType", ld::SC_ArenaHolyShit},
            {"SysChat", {{"WinNi", t.rival}, {"WinID", kBroadcastRivalId}, {"LoseNi", name}, {"LoseID", id},
                         {"WinNum", 10}}}};
  if (kind == "boss-hp")
    return {{"ChatType", ld::SC_WorldBossStat1}, {"SysChat", {{"LeftBarV", 0.5}}}};
  if (kind == "notice")
    return {{"ChatType", ld::SC_ServerNotify}, {"SysChat", {{"Content", t.restart}, {"Type", 1}}}};
  if (kind == "popup")
    return {{"ChatType", ld::SC_ServerNotify},
            {"SysChat", {{"Content", t.maintenance}, {"Type", 3}}}};
  if (kind == "sky")
    return {{"ChatType", ld::SC_SkyArenaRank},
            {"SysChat", {{"WinNi", t.rival}, {"WinID", kBroadcastRivalId}, {"LoseNi", name}, {"LoseID", id},
                         {"WinRank", 3}, {"WinZID", 2}, {"LoseZID", 1}}}};
  return nullptr;
}

// The record of one kind of the world's own broadcasts: the rivals' deeds,
// without a replay (none was fought).
json worldBroadcastOf(const BroadcastTexts& t, const std::string& kind, int64_t now) {
  json rec = broadcastOf(t, kind, kBroadcastOtherId, t.other, now);
  if (kind == "arena-rank") {
    rec["SysChat"] = {{"WinNi", t.rival}, {"WinID", kBroadcastRivalId}, {"LoseNi", t.other},
                      {"LoseID", kBroadcastOtherId}, {"WinRank", 1}};
  }
  return rec;
}

json sysChatNotice(const json& record) { return {{"ChatIf", {{"Num", 1}, {"SysChatLst", json::array({record})}}}}; }

const json* timedBroadcasts(World& world) {
  const json* f = world.fixture("chat");
  if (!f || !f->contains("broadcasts")) return nullptr;
  return &f->at("broadcasts");
}

// Each player's chain of timed broadcasts: the next kind's turn and the
// second of the world's clock it falls due at. A newer entry starts the chain
// again; a player who left ends it.
struct BroadcastChain {
  std::size_t turn = 0;
  int64_t dueSecs = 0;
};

// The chains are read on the world's clock, never on the machine's: a world
// whose clock is held (a crawl, a journey) broadcasts when its player's
// clock reaches the time, however fast the machine runs. A watch of the
// machine's time looks at them four times a second for a world on the
// machine's clock, and each move of a held clock looks at once.
struct BroadcastChains : std::enable_shared_from_this<BroadcastChains> {
  explicit BroadcastChains(World& w) : world(w), watch(w.io()) {}
  World& world;
  std::map<int64_t, BroadcastChain> ofPlayer;
  asio::steady_timer watch;
  bool watching = false;

  // Sends what fell due, one kind a player at a time: a clock moved a day
  // on gives the next kind, not a day of them; the one after falls due an
  // interval after this one.
  void sendDue() {
    const json* b = timedBroadcasts(world);
    const int64_t now = world.clock().nowSecs();
    for (auto it = ofPlayer.begin(); it != ofPlayer.end();) {
      const int64_t playerId = it->first;
      BroadcastChain& c = it->second;
      if (!b || !world.inGame(playerId)) {
        it = ofPlayer.erase(it);
        continue;
      }
      if (now >= c.dueSecs) {
        const json& kinds = b->at("kinds");
        const std::string kind = kinds.at(c.turn % kinds.size()).get<std::string>();
        const json notice = sysChatNotice(worldBroadcastOf(broadcastTexts(world), kind, now));
        const std::size_t sent =
            world.sendToPlayer(playerId, world.messages().require("msgid_P_SYS_CHAT_NTF"), notice.dump());
        say("player " + std::to_string(playerId) + ": timed broadcast " + kind + " to " + std::to_string(sent) +
            " session(s)");
        ++c.turn;
        c.dueSecs = now + b->at("intervalSecs").get<int64_t>();
      }
      ++it;
    }
  }

  void watchOn() {
    if (watching || ofPlayer.empty()) return;
    watching = true;
    watch.expires_after(std::chrono::milliseconds(250));
    watch.async_wait([weak = weak_from_this()](const asio::error_code& ec) {
      auto self = weak.lock();
      if (ec || !self) return;
      self->watching = false;
      self->sendDue();
      self->watchOn();
    });
  }
};

}  // namespace

void addChatBroadcastHandlers(World& world) {
  auto chains = std::make_shared<BroadcastChains>(world);
  world.onEnter([&world, chains](int64_t playerId, bool continuing) {
    const json* b = timedBroadcasts(world);
    if (continuing || !b) return;
    chains->ofPlayer[playerId] = {0, world.clock().nowSecs() + b->at("firstSecs").get<int64_t>()};
    chains->watchOn();
  });
  world.onClockMoved([chains] { chains->sendDue(); });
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
    if (!world.changePlayer(
            *player, [&name, &world](PlayerRecord& p) { name = broadcastNickname(world.config().language, p); }, why)) {
      text = "account " + args[0] + ": " + why;
      return false;
    }
    const json record = broadcastOf(broadcastTexts(world), args[1], *player, name, world.clock().nowSecs());
    if (record.is_null()) {
      text = usage;
      return false;
    }
    const std::size_t sent =
        world.push(args[0], world.messages().require("msgid_P_SYS_CHAT_NTF"), sysChatNotice(record));
    text = "broadcast " + args[1] + " to " + std::to_string(sent) + " session(s) of account " + args[0];
    return true;
  });
}

}  // namespace orv::devserver::world
