// The chat family: the world channel, the union channel of the fixture's
// union, and the blacklist. Each player's blacklist is kept in the
// player's own record; a blocked player's public figures come from the
// world's directory when it holds him, else the player shows by id. The
// private messages respect the blacklist both ways (PrivateChat.cpp).
#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/common/LuaDefine.h"
#include "platform/JsonFields.h"
#include "world/FixtureTexts.h"
#include "world/ReadExchange.h"
#include "world/World.h"
#include "world/handlers/AchieveState.h"
#include "world/handlers/ChatFixture.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/Relations.h"
#include "world/handlers/TaskLines.h"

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
  json entry{{"PlayerID", id}, {"Lvl", 1},
             {"MID", 1},       {"Nickname", fallbackNickname(ex.world().config().language, id)},
             {"Rank", 0},      {"Score", 0}};
  const PlayerSummary* s = ex.world().directory().find(id);
  if (!s) return entry;
  if (!s->nickname.empty()) entry["Nickname"] = s->nickname;
  entry["Lvl"] = s->lvl;
  entry["MID"] = s->mid;
  entry["Score"] = s->duelScore;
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

// ---- the channels ----

constexpr int kWorldChnl = app::luaDefine::CHNLID_WORD_CHAT;
constexpr int kUnionChnl = app::luaDefine::CHNLID_UNION_CHAT;

// The fixture's union: its members and their channel.
struct UnionChat {
  int64_t unionId = 0;
  std::vector<int64_t> members;
  ChatChannel channel;

  UnionChat(const json& section, int64_t startSecs) : channel(&section, startSecs) {
    unionId = platform::intValue(section.value("UnionID", json())).value_or(0);
    for (const json& m : section.value("Members", json::array()))
      if (auto id = platform::intValue(m)) members.push_back(*id);
  }
  bool isMember(int64_t playerId) const {
    return std::find(members.begin(), members.end(), playerId) != members.end();
  }
};

// Read on the session threads too (the channel reading), so every use
// holds the mutex; the listing of the lines after an index is kept as its
// text for the next reader who asks the same.
struct ChatChannels {
  std::mutex mutex;
  ChatChannel world;
  std::optional<UnionChat> unionChat;
  struct Listing {
    int chnl = 0;
    int64_t newest = -1, seen = -1;
    std::size_t lines = 0;
    std::string text;  // the MsgLst array
  } listing;

  ChatChannels(const json* fixture, int64_t startSecs) : world(sectionOf(fixture, "world"), startSecs) {
    if (const json* u = sectionOf(fixture, "union")) unionChat.emplace(*u, startSecs);
  }
  // The union channel of a member, else none.
  UnionChat* unionOf(int64_t playerId) {
    return unionChat && unionChat->isMember(playerId) ? &*unionChat : nullptr;
  }

 private:
  static const json* sectionOf(const json* fixture, const char* key) {
    if (!fixture || !fixture->is_object()) return nullptr;
    const auto it = fixture->find(key);
    return it != fixture->end() && it->is_object() ? &*it : nullptr;
  }
};

json wireLine(const ChannelLine& l, int chnl, int64_t unionId) {
  return {{"ChnlID", chnl}, {"MsgIdx", l.msgIdx},       {"PlayerID", l.playerId},
          {"Name", base64(l.name)}, {"MsgStr", base64(l.text)}, {"MType", l.mType},
          {"SendT", l.sendT},       {"UnionID", unionId}};
}

// The reply of a channel: its newest index and the lines after `seen`, newest first.
json channelReply(int chnl, int64_t unionId, int64_t now, int64_t newest, const std::vector<ChannelLine>& lines) {
  json list = json::array();
  for (const auto& l : lines) list.push_back(wireLine(l, chnl, unionId));
  return {{"CurTime", now}, {"ChnlID", chnl}, {"MsgIdx", newest}, {"Num", list.size()}, {"MsgLst", std::move(list)}};
}

// The same reply as a text, its list kept for the next asker of the same
// lines (under the channels' mutex). No line names a player by "Nickname",
// so the reply shows the world no player to note.
std::string channelText(ChatChannels& channels, int chnl, int64_t unionId, int64_t now, const ChatChannel& channel,
                        int64_t seen) {
  ChatChannels::Listing& l = channels.listing;
  const int64_t newest = channel.newestIdx();
  if (l.chnl != chnl || l.newest != newest || l.seen != seen) {
    json list = json::array();
    for (const auto& line : channel.after(seen)) list.push_back(wireLine(line, chnl, unionId));
    l = {chnl, newest, seen, list.size(), dumpBody(list)};
  }
  std::string text = dumpBody({{"ErrCode", 0}, {"CurTime", now}, {"ChnlID", chnl}, {"MsgIdx", newest}, {"Num", l.lines}});
  text.pop_back();  // the record's closing brace: the list goes last
  text += R"(,"MsgLst":)";
  text += l.text;
  text += '}';
  return text;
}

std::string nicknameOf(std::string_view language, const PlayerRecord& p) {
  if (const json* info = p.section("PlayerIf"); info && info->is_object())
    if (auto name = platform::stringValue(info->value("Nickname", json())); name && !name->empty()) return *name;
  return fallbackNickname(language, p.id());
}

// {ChnlID, MsgIdx}: the channel's lines after MsgIdx; the union channel is
// empty for a player in no union of the world. Answered on the world's
// thread and on the session threads alike.
template <class Ex>
bool getChatMsg(ChatChannels& channels, Ex& ex, int64_t playerId) {
  auto chnl = ex.whole("ChnlID", kWorldChnl, kUnionChnl);
  auto seen = ex.whole("MsgIdx", 0, kMaxPlayerId);
  if (!chnl || !seen) return true;
  const int64_t now = ex.world().clock().nowSecs();
  std::lock_guard lock(channels.mutex);
  if (*chnl == kUnionChnl) {
    UnionChat* u = channels.unionOf(playerId);
    if (!u) {
      ex.reply(channelReply(kUnionChnl, 0, now, 0, {}));
      return true;
    }
    u->channel.advance(now);
    ex.replyText(channelText(channels, kUnionChnl, u->unionId, now, u->channel, *seen));
    return true;
  }
  channels.world.advance(now);
  ex.replyText(channelText(channels, kWorldChnl, 0, now, channels.world, *seen));
  return true;
}

// {MsgIdx, optional Power, AFlag}: the world channel's newest line when it
// is after MsgIdx. A reported power change or the achievement flag lets the
// server look for a power achievement of the player's.
void getOneMsg(ChatChannels& channels, Exchange& ex) {
  auto seen = ex.whole("MsgIdx", 0, kMaxPlayerId);
  const auto power = ex.optionalWhole("Power", 0, kMaxPlayerId);
  const auto flag = ex.optionalWhole("AFlag", 0, 1);
  if (!seen || ex.isMalformed()) return;
  if (flag.value_or(0) == 1 || power.value_or(0) > 0) achievementsByPower(ex);
  const int64_t now = ex.clock().nowSecs();
  std::lock_guard lock(channels.mutex);
  ChatChannel& channel = channels.world;
  channel.advance(now);
  ex.reply(channelReply(kWorldChnl, 0, now, channel.newestIdx(), channel.after(*seen, 1)));
}

// {MType, Msg, ChnlID, MsgIdx}: the line joins its channel (the union's only
// for a member); the reply brings every line after MsgIdx, the sent one among them.
void sendMsg(ChatChannels& channels, Exchange& ex) {
  auto type = ex.whole("MType", 0, 1);
  auto text = ex.text("Msg", kMaxChatTextBytes);
  auto chnl = ex.whole("ChnlID", kWorldChnl, kUnionChnl);
  auto seen = ex.whole("MsgIdx", 0, kMaxPlayerId);
  if (!type || !text || !chnl || !seen) return;
  std::lock_guard lock(channels.mutex);
  UnionChat* u = *chnl == kUnionChnl ? channels.unionOf(ex.player().id()) : nullptr;
  if ((*chnl != kWorldChnl && !u) || text->empty()) {
    ex.refuse(kErrInvalidParam);
    return;
  }
  ChatChannel& channel = u ? u->channel : channels.world;
  const int64_t now = ex.clock().nowSecs();
  channel.advance(now);
  channel.append(ex.player().id(), nicknameOf(ex.world().config().language, ex.player()), *text,
                 static_cast<int>(*type), now);
  if (!u) tasks::advance(ex.player(), app::luaDefine::ETT_WorldChat, 1);
  ex.reply(channelReply(static_cast<int>(*chnl), u ? u->unionId : 0, now, channel.newestIdx(), channel.after(*seen)));
}

}  // namespace

bool onBlacklist(const PlayerRecord& owner, int64_t other) {
  const json* list = storedBlacklist(owner);
  return list && holds(*list, other);
}

void addChatHandlers(World& world) {
  auto channels = std::make_shared<ChatChannels>(world.fixture("chat"), world.clock().nowSecs());
  world.on("msgid_P_GET_CHATMSG_REQ", [channels](Exchange& ex) { getChatMsg(*channels, ex, ex.player().id()); });
  world.onRead("msgid_P_GET_CHATMSG_REQ",
               [channels](ReadExchange& ex) { return getChatMsg(*channels, ex, ex.playerId()); });
  world.on("msgid_P_GETONEMSG_REQ", [channels](Exchange& ex) { getOneMsg(*channels, ex); });
  world.on("msgid_P_SENDMSG_REQ", [channels](Exchange& ex) { sendMsg(*channels, ex); });
  world.on("msgid_P_GET_BLACKLST_REQ", getBlacklist);
  world.on("msgid_P_ADD_BLACKLST_REQ", addBlacklist);
  world.on("msgid_P_DEL_BLACKLST_REQ", delBlacklist);
}

}  // namespace orv::devserver::world
