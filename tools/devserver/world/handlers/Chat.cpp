// The chat family: the world channel and the blacklist. Each player's blacklist is kept in the
// player's own record; a blocked player's public figures come from that
// player's record when the world holds one, else the player shows by id.
#include <algorithm>
#include <memory>

#include "app/common/LuaDefine.h"
#include "platform/JsonFields.h"
#include "world/World.h"
#include "world/handlers/ChatFixture.h"
#include "world/handlers/Handlers.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

constexpr const char* kBlackLst = "BlackLst";
constexpr int64_t kMaxPlayerId = (int64_t{1} << 53) - 1;

json& blacklistOf(PlayerRecord& p) {
  json& meta = p.editMeta();
  if (!meta.contains(kBlackLst) || !meta[kBlackLst].is_array()) meta[kBlackLst] = json::array();
  return meta[kBlackLst];
}

const json* storedBlacklist(const PlayerRecord& p) {
  const auto it = p.meta().find(kBlackLst);
  return it != p.meta().end() && it->is_array() ? &*it : nullptr;
}

bool holds(const json& list, int64_t id) {
  return std::any_of(list.begin(), list.end(), [id](const json& e) { return platform::intValue(e.value("PlayerID", json())) == id; });
}

// The public figures of a player as the blacklist shows them.
json publicEntry(Exchange& ex, int64_t id) {
  json entry{{"PlayerID", id}, {"Lvl", 1}, {"MID", 1}, {"Nickname", "ID_" + std::to_string(id)}, {"Rank", 0}, {"Score", 0}};
  std::optional<PlayerRecord> other;
  std::string error;
  if (!ex.world().store().load(id, other, error) || !other) return entry;
  if (const json* info = other->section("PlayerIf"); info && info->is_object()) {
    if (auto name = platform::stringValue(info->value("Nickname", json()))) entry["Nickname"] = *name;
    if (auto lvl = platform::intValue(info->value("Lvl", json()), 1, 1000)) entry["Lvl"] = *lvl;
    if (auto mid = platform::intValue(info->value("MID", json()), 0, kMaxPlayerId)) entry["MID"] = *mid;
  }
  return entry;
}

// {Ext}: the whole list with its count.
void getBlacklist(Exchange& ex) {
  ex.optionalWhole("Ext", 0, 1);
  if (ex.isMalformed()) return;
  const json* list = storedBlacklist(ex.player());
  const json entries = list ? *list : json::array();
  ex.reply({{kBlackLst, {{"Num", entries.size()}, {"PlayerID", ex.player().id()}, {"BIDLst", entries}}}});
}

// {PlayerID}: another player, once, up to MAX_BLACKLIST_NUM.
void addBlacklist(Exchange& ex) {
  auto id = ex.whole("PlayerID", 1, kMaxPlayerId);
  if (!id) return;
  if (*id == ex.player().id()) {
    ex.refuse(kErrInvalidParam);
    return;
  }
  const json* current = storedBlacklist(ex.player());
  if (current && holds(*current, *id)) {
    ex.reply(json::object());
    return;
  }
  if (current && current->size() >= static_cast<size_t>(app::luaDefine::MAX_BLACKLIST_NUM)) {
    ex.refuse(kErrInvalidParam);
    return;
  }
  json entry = publicEntry(ex, *id);
  blacklistOf(ex.player()).push_back(std::move(entry));
  ex.reply(json::object());
}

// {PlayerID}: off the list (a player not on it changes nothing).
void delBlacklist(Exchange& ex) {
  auto id = ex.whole("PlayerID", 1, kMaxPlayerId);
  if (!id) return;
  const json* current = storedBlacklist(ex.player());
  if (current && holds(*current, *id)) {
    json& list = blacklistOf(ex.player());
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const json& e) { return platform::intValue(e.value("PlayerID", json())) == *id; }),
               list.end());
  }
  ex.reply(json::object());
}

// ---- the world channel ----

constexpr int kWorldChnl = app::luaDefine::CHNLID_WORD_CHAT;
constexpr int kUnionChnl = app::luaDefine::CHNLID_UNION_CHAT;

json wireLine(const ChannelLine& l) {
  return {{"ChnlID", kWorldChnl}, {"MsgIdx", l.msgIdx},       {"PlayerID", l.playerId},
          {"Name", base64(l.name)}, {"MsgStr", base64(l.text)}, {"MType", l.mType},
          {"SendT", l.sendT},       {"UnionID", 0}};
}

// The reply of a channel: its newest index and the lines after `seen`, newest first.
json channelReply(int chnl, int64_t now, int64_t newest, const std::vector<ChannelLine>& lines) {
  json list = json::array();
  for (const auto& l : lines) list.push_back(wireLine(l));
  return {{"CurTime", now}, {"ChnlID", chnl}, {"MsgIdx", newest}, {"Num", list.size()}, {"MsgLst", std::move(list)}};
}

std::string nicknameOf(const PlayerRecord& p) {
  if (const json* info = p.section("PlayerIf"); info && info->is_object())
    if (auto name = platform::stringValue(info->value("Nickname", json())); name && !name->empty()) return *name;
  return "ID_" + std::to_string(p.id());
}

// {ChnlID, MsgIdx}: the world channel's lines after MsgIdx; the union
// channel is empty (the world holds no unions).
void getChatMsg(WorldChannel& channel, Exchange& ex) {
  auto chnl = ex.whole("ChnlID", kWorldChnl, kUnionChnl);
  auto seen = ex.whole("MsgIdx", 0, kMaxPlayerId);
  if (!chnl || !seen) return;
  const int64_t now = ex.clock().nowSecs();
  if (*chnl == kUnionChnl) {
    ex.reply(channelReply(kUnionChnl, now, 0, {}));
    return;
  }
  channel.advance(now);
  ex.reply(channelReply(kWorldChnl, now, channel.newestIdx(), channel.after(*seen)));
}

// {MsgIdx, optional Power, AFlag}: the world channel's newest line when it is after MsgIdx.
void getOneMsg(WorldChannel& channel, Exchange& ex) {
  auto seen = ex.whole("MsgIdx", 0, kMaxPlayerId);
  if (!seen) return;
  const int64_t now = ex.clock().nowSecs();
  channel.advance(now);
  ex.reply(channelReply(kWorldChnl, now, channel.newestIdx(), channel.after(*seen, 1)));
}

// {MType, Msg, ChnlID, MsgIdx}: the line joins the world channel; the reply
// brings every line after MsgIdx, the sent one among them.
void sendMsg(WorldChannel& channel, Exchange& ex) {
  auto type = ex.whole("MType", 0, 1);
  auto text = ex.text("Msg", kMaxChatTextBytes);
  auto chnl = ex.whole("ChnlID", kWorldChnl, kUnionChnl);
  auto seen = ex.whole("MsgIdx", 0, kMaxPlayerId);
  if (!type || !text || !chnl || !seen) return;
  if (*chnl != kWorldChnl || text->empty()) {
    ex.refuse(kErrInvalidParam);
    return;
  }
  const int64_t now = ex.clock().nowSecs();
  channel.advance(now);
  channel.append(ex.player().id(), nicknameOf(ex.player()), *text, static_cast<int>(*type), now);
  ex.reply(channelReply(kWorldChnl, now, channel.newestIdx(), channel.after(*seen)));
}

}  // namespace

void addChatHandlers(World& world) {
  auto channel = std::make_shared<WorldChannel>(world.fixture("chat"), world.clock().nowSecs());
  world.on("msgid_P_GET_CHATMSG_REQ", [channel](Exchange& ex) { getChatMsg(*channel, ex); });
  world.on("msgid_P_GETONEMSG_REQ", [channel](Exchange& ex) { getOneMsg(*channel, ex); });
  world.on("msgid_P_SENDMSG_REQ", [channel](Exchange& ex) { sendMsg(*channel, ex); });
  world.on("msgid_P_GET_BLACKLST_REQ", getBlacklist);
  world.on("msgid_P_ADD_BLACKLST_REQ", addBlacklist);
  world.on("msgid_P_DEL_BLACKLST_REQ", delBlacklist);
}

}  // namespace orv::devserver::world
