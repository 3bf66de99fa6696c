// The private messages between the players of the world: the private list,
// the fetch of a peer's waiting messages and its receipt, the send, and the
// pushed message with its receipt. A message goes into its receiver's
// record in the sender's request (one transaction), and is pushed at once
// when he is in the game; an offline receiver finds it at his next entry
// (his private list marks the sender, and opening the conversation fetches
// it). A blacklist holds both ways: nobody writes to a player he keeps on
// his blacklist (refused), and what a player writes to one who keeps him on
// his is taken but never reaches him. The chat fixture's scripted peer
// greets each player a while after entry and answers every message sent to
// it. Every message waits in its receiver's record until his client
// confirms it.
#include <chrono>
#include <memory>

#include "app/common/LuaDefine.h"
#include "platform/JsonFields.h"
#include "world/Say.h"
#include "world/World.h"
#include "world/handlers/ChatFixture.h"
#include "world/handlers/ErrorCodes.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/PlayerProfiles.h"
#include "world/handlers/Relations.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

constexpr const char* kPriChat = "PriChat";
constexpr int64_t kPriMaxId = (int64_t{1} << 53) - 1;
// The most unconfirmed messages a player's record keeps, and the most
// peers his private list holds; older ones go.
constexpr std::size_t kPriMaxWaiting = 100;
constexpr std::size_t kPriMaxPeers = 200;

const json* scriptedPeer(World& world) {
  const json* f = world.fixture("chat");
  if (!f || !f->contains("peer")) return nullptr;
  return &f->at("peer");
}

// {"waiting": [message], "nextIdx": n, "peers": [id], "answered": n} of a player.
json& priChatOf(PlayerRecord& p) {
  json& meta = p.editMeta();
  json& state = meta[kPriChat];
  if (!state.is_object()) state = json::object();
  if (!state.contains("waiting") || !state["waiting"].is_array()) state["waiting"] = json::array();
  if (!state.contains("peers") || !state["peers"].is_array()) state["peers"] = json::array();
  if (!platform::intValue(state.value("nextIdx", json()), 1, kPriMaxId)) state["nextIdx"] = 1;
  return state;
}

json priPeerBlock(const json& peer) {
  return {{"PlayerID", peer.at("PlayerID")},
          {"Nickname", base64(peer.at("Name").get<std::string>())},
          {"Lvl", peer.value("Lvl", 1)},
          {"MID", peer.value("MID", 10036)},
          {"UnionNi", base64("")}};
}

void notePeer(json& state, int64_t peerId) {
  json& peers = state["peers"];
  for (auto it = peers.begin(); it != peers.end(); ++it)
    if (platform::intValue(*it) == peerId) {
      peers.erase(it);
      break;
    }
  // The newest peer last; the oldest goes when the list is full.
  peers.push_back(peerId);
  while (peers.size() > kPriMaxPeers) peers.erase(peers.begin());
}

// The player block of a peer who is a player of the world (Base64 texts).
json worldPeerBlock(const World& world, int64_t id) {
  const json b = directoryBlock(world, id);
  if (b.is_null()) return nullptr;
  return {{"PlayerID", id},
          {"Nickname", base64(b.value("Nickname", std::string()))},
          {"Lvl", b.value("Lvl", 1)},
          {"MID", b.value("MID", 1)},
          {"UnionNi", base64("")}};
}

// Files a message in the receiver's record; its wire form.
json fileMessage(PlayerRecord& receiver, int64_t senderId, const std::string& text, int64_t type, int64_t now) {
  json& state = priChatOf(receiver);
  const int64_t idx = state["nextIdx"].get<int64_t>();
  state["nextIdx"] = idx + 1;
  json msg{{"SendPID", senderId}, {"RecePID", receiver.id()}, {"Msg", text}, {"SendT", now}, {"MType", type},
           {"MsgIdx", idx}};
  state["waiting"].push_back(msg);
  while (state["waiting"].size() > kPriMaxWaiting) state["waiting"].erase(state["waiting"].begin());
  notePeer(state, senderId);
  msg["Msg"] = base64(text);
  return msg;
}

// Files a message of the scripted peer for the player and gives its wire form.
json fileFromPeer(PlayerRecord& p, const json& peer, const std::string& text, int64_t now) {
  return fileMessage(p, peer.at("PlayerID").get<int64_t>(), text, 0, now);
}

json priPushBody(const json& peer, json wireMsg) {
  return {{"NewMsg", std::move(wireMsg)}, {"PlayerIf", {priPeerBlock(peer)}}};
}

bool waitingFrom(const json& state, int64_t peerId) {
  for (const auto& m : state["waiting"])
    if (platform::intValue(m.value("SendPID", json())) == peerId) return true;
  return false;
}

// {FirstFlag}: every peer the player has talked with (none he keeps on his
// blacklist), newest first, each with its unread mark while its messages
// wait, whether he is a friend and whether he is in the game.
void openPriChat(Exchange& ex) {
  ex.optionalWhole("FirstFlag", 0, 1);
  if (ex.isMalformed()) return;
  json list = json::array();
  const json* peer = scriptedPeer(ex.world());
  const int64_t scriptedId = peer ? peer->at("PlayerID").get<int64_t>() : 0;
  json& state = priChatOf(ex.player());
  const json peers = state["peers"];
  for (auto it = peers.rbegin(); it != peers.rend(); ++it) {
    const auto id = platform::intValue(*it, 1, kPriMaxId);
    if (!id || onBlacklist(ex.player(), *id)) continue;
    json block = *id == scriptedId ? priPeerBlock(*peer) : worldPeerBlock(ex.world(), *id);
    if (block.is_null()) continue;
    const bool online = *id == scriptedId || ex.world().inGame(*id);
    list.push_back({{"PlayerIf", std::move(block)},
                    {"FriendFlag", isFriendOf(ex.player(), *id) ? app::luaDefine::FRIEND_FLAG
                                                                 : app::luaDefine::NOT_FRIEND_FLAG},
                    {"NewMsgFlag", waitingFrom(state, *id) ? app::luaDefine::MSG_FLAG : app::luaDefine::NOT_MSG_FLAG},
                    {"OnlineFlag", online ? app::luaDefine::FRIEND_ONLINE_FLAG : app::luaDefine::FRIEND_OFFLINE_FLAG}});
  }
  ex.reply({{"PLst", std::move(list)}});
}

// {PlayerID}: the messages of that peer still waiting for the player.
void getPeerMessages(Exchange& ex) {
  auto peerId = ex.whole("PlayerID", 1, kPriMaxId);
  if (!peerId) return;
  json lst = json::array();
  if (onBlacklist(ex.player(), *peerId)) return ex.reply({{"Lst", std::move(lst)}});
  for (const auto& m : priChatOf(ex.player())["waiting"]) {
    if (platform::intValue(m.value("SendPID", json())) != *peerId) continue;
    json wire = m;
    wire["Msg"] = base64(m.value("Msg", std::string()));
    lst.push_back(std::move(wire));
  }
  ex.reply({{"Lst", std::move(lst)}});
}

// {PlayerID}: the fetched messages of that peer are confirmed (no answer).
void confirmFetched(Exchange& ex) {
  auto peerId = ex.whole("PlayerID", 1, kPriMaxId);
  if (!peerId) return;
  json& waiting = priChatOf(ex.player())["waiting"];
  json kept = json::array();
  for (auto& m : waiting)
    if (platform::intValue(m.value("SendPID", json())) != *peerId) kept.push_back(std::move(m));
  waiting = std::move(kept);
}

// {ChatPID, MsgIdx}: one pushed message is confirmed (no answer).
void confirmPushed(Exchange& ex) {
  auto sender = ex.whole("ChatPID", 1, kPriMaxId);
  auto idx = ex.whole("MsgIdx", 0, kPriMaxId);
  if (!sender || !idx) return;
  json& waiting = priChatOf(ex.player())["waiting"];
  json kept = json::array();
  for (auto& m : waiting)
    if (platform::intValue(m.value("SendPID", json())) != *sender ||
        platform::intValue(m.value("MsgIdx", json())) != *idx)
      kept.push_back(std::move(m));
  waiting = std::move(kept);
}

// {RecePID, MType, Msg}: filed in the receiver's record and pushed to him
// when he is in the game; the scripted peer answers with a push.
void sendPriMsg(Exchange& ex) {
  auto rece = ex.whole("RecePID", 1, kPriMaxId);
  auto type = ex.whole("MType", 0, 1);
  auto text = ex.text("Msg", kMaxChatTextBytes);
  if (!rece || !type || !text) return;
  const int64_t me = ex.player().id();
  if (*rece == me || text->empty()) {
    ex.refuse(kErrInvalidParam);
    return;
  }
  const json* peer = scriptedPeer(ex.world());
  const bool scripted = peer && peer->at("PlayerID").get<int64_t>() == *rece;
  PlayerRecord* receiver = scripted ? nullptr : ex.other(*rece);
  // A scripted player of the fixtures (a friend, an opponent, one a list
  // showed) has a card but no session: the message is taken and nobody reads it.
  const bool unread = !scripted && !receiver && publicProfile(ex.world(), *rece).has_value();
  if (!scripted && !receiver && !unread) {
    say("player " + std::to_string(me) + ": a private message to " + std::to_string(*rece) +
        ", whom the world does not know, is refused");
    return ex.refuse(kErrInvalidParam);
  }
  // Nobody writes to a player he keeps on his blacklist.
  if (onBlacklist(ex.player(), *rece)) return ex.refuse(kInvalidState);
  notePeer(priChatOf(ex.player()), *rece);
  ex.reply(json::object());
  if (unread) {
    say("player " + std::to_string(me) + ": a private message to the scripted player " + std::to_string(*rece) +
        " is taken; nobody reads it");
    return;
  }
  const int64_t now = ex.clock().nowSecs();
  if (receiver) {
    // Taken, but it never reaches a player who keeps the sender on his blacklist.
    if (onBlacklist(*receiver, me)) {
      say("player " + std::to_string(me) + ": a private message to " + std::to_string(*rece) +
          ", who keeps him on his blacklist, is not delivered");
      return;
    }
    json wire = fileMessage(*receiver, me, *text, *type, now);
    if (ex.world().inGame(*rece))
      ex.pushTo(*rece, "msgid_P_NEW_PRI_MSG_NTF",
                {{"NewMsg", std::move(wire)}, {"PlayerIf", {worldPeerBlock(ex.world(), me)}}});
    return;
  }
  const json& replies = peer->at("replies");
  json& state = priChatOf(ex.player());
  const auto answered = platform::intValue(state.value("answered", json()), 0, kPriMaxId).value_or(0);
  state["answered"] = answered + 1;
  const std::size_t turn = static_cast<std::size_t>(answered) % replies.size();
  json wire = fileFromPeer(ex.player(), *peer, replies[turn].get<std::string>(), now);
  ex.pushTo(me, "msgid_P_NEW_PRI_MSG_NTF", priPushBody(*peer, std::move(wire)));
}

// The scripted peer's greeting, pushed to a player in the game.
bool priGreet(World& world, int64_t playerId, std::string& why) {
  const json* peer = scriptedPeer(world);
  if (!peer) {
    why = "the chat fixture has no peer";
    return false;
  }
  json wire;
  if (!world.changePlayer(
          playerId,
          [&](PlayerRecord& p) {
            wire = fileFromPeer(p, *peer, peer->at("greeting").get<std::string>(), world.clock().nowSecs());
          },
          why))
    return false;
  world.sendToPlayer(playerId, world.messages().idOf("msgid_P_NEW_PRI_MSG_NTF").value_or(0),
                     priPushBody(*peer, wire).dump());
  return true;
}

}  // namespace
}  // namespace orv::devserver::world

namespace orv::devserver {

std::string checkPrivatePeerFixture(const nlohmann::json& peer) {
  using nlohmann::json;
  using world::kPriMaxId;
  if (!peer.is_object()) return "peer is no record";
  for (const auto& [key, value] : peer.items())
    if (key != "PlayerID" && key != "Name" && key != "Lvl" && key != "MID" && key != "greetSecs" && key != "greeting" &&
        key != "replies")
      return "peer: unknown key " + key;
  if (!platform::intValue(peer.value("PlayerID", json()), 1, kPriMaxId)) return "peer: PlayerID is no player id";
  auto textOk = [](const json& v, std::size_t most) {
    auto s = platform::stringValue(v);
    return s && !s->empty() && s->size() <= most;
  };
  if (!textOk(peer.value("Name", json()), kMaxChatNameBytes)) return "peer: Name is no text of 1 to 64 bytes";
  if (peer.contains("Lvl") && !platform::intValue(peer["Lvl"], 1, 1000)) return "peer: Lvl is no whole from 1 to 1000";
  if (peer.contains("MID") && !platform::intValue(peer["MID"], 1, kPriMaxId)) return "peer: MID is no model id";
  if (!platform::intValue(peer.value("greetSecs", json()), 0, 86400))
    return "peer: greetSecs is no whole from 0 to 86400";
  if (!textOk(peer.value("greeting", json()), kMaxChatTextBytes)) return "peer: greeting is no text";
  const auto replies = peer.find("replies");
  if (replies == peer.end() || !replies->is_array() || replies->empty() || replies->size() > kMaxScriptedChatLines)
    return "peer: replies is no list of 1 to " + std::to_string(kMaxScriptedChatLines);
  for (const auto& r : *replies)
    if (!textOk(r, kMaxChatTextBytes)) return "peer: a reply is no text";
  return "";
}

}  // namespace orv::devserver

namespace orv::devserver::world {

void addPrivateChatHandlers(World& world) {
  world.on("msgid_P_OPEN_PRICHAT_REQ", openPriChat);
  world.on("msgid_P_GETPRICHAT_PMSG_REQ", getPeerMessages);
  world.on("msgid_P_SUCC_GET_PMSG_ACK", confirmFetched);
  world.on("msgid_P_SEND_PRI_MSG_REQ", sendPriMsg);
  world.on("msgid_P_SUCC_GET_NEWMSG_ACK", confirmPushed);
  // The scripted peer greets a player a while after each new entry.
  world.onEnter([&world](int64_t playerId, bool continuing) {
    const json* peer = scriptedPeer(world);
    if (continuing || !peer) return;
    world.after(static_cast<double>(peer->at("greetSecs").get<int64_t>()), [&world, playerId] {
      if (!world.inGame(playerId)) return;
      std::string why;
      if (priGreet(world, playerId, why)) say("player " + std::to_string(playerId) + ": the chat peer sent a message");
      else say("player " + std::to_string(playerId) + ": no chat peer message: " + why);
    });
  });
  world.onCommand("prichat", [&world](const std::vector<std::string>& args, std::string& text) {
    if (args.size() != 1) {
      text = "prichat ACCOUNT";
      return false;
    }
    auto player = world.playerInGame(args[0]);
    if (!player) {
      text = "account " + args[0] + " has no session in the game";
      return false;
    }
    if (!priGreet(world, *player, text)) return false;
    text = "the chat peer sent a message to account " + args[0];
    return true;
  });
}

}  // namespace orv::devserver::world
