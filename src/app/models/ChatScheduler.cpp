/*
 * Polls the server for chat, files the answers into per-channel lists and passes the newest line
 * to the registered surfaces. A reply runs through onReply, readReply, testMasked and
 * onGetMsgBack, which merges in the buffered system lines and ends in handOn. The loop type
 * decides both what onLoop requests and whether world lines are filed or merely shown as the
 * latest one. The last-seen indexes are shared by polling, replies and local echoes, and keep a
 * repeated answer from being filed twice. doInit has to run first, since it registers the reply
 * handlers and resets the lists.
 */
#include "app/models/ChatScheduler.h"

#include <algorithm>

#include "app/GameDataM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/battle/net/BRequests.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/LuaDefine.h"
#include "app/models/Player.h"
#include "app/models/achieve/AchievementForPower.h"
#include "app/models/chat/ChatRecord.h"
#include "app/models/chat/PrivateChatRecord.h"
#include "app/models/friend/FriendM.h"
#include "app/models/union/UnionM.h"
#include "app/network/MsgID.h"
#include "base/Log.h"
#include "native/SaturatingInt.h"
#include "platform/JsonFields.h"

namespace orv::app {
namespace {

using nlohmann::json;

const std::deque<ChatLine> kNoLines;
const std::string kNoLabel;

// The label keys by channel id, each with one blank between its characters.
constexpr const char* kLabelKeys[kChatChannelCount] = {"全 部", "世 界", "公 会", "私 聊", "组 队", "系 统"};

// A function-local static is built on first use, so the source can be set before any service
// exists and regardless of static initialisation order.
std::function<std::optional<std::string>()>& newestScreenSource() {
  static std::function<std::optional<std::string>()> source;
  return source;
}

struct ChatBannerSource {
  std::function<void(const ChatChannelMsg&)> show;
  std::function<void()> remove;
};
ChatBannerSource& chatBannerSource() {
  static ChatBannerSource source;
  return source;
}

}  // namespace

void ChatSchedulerModel::setNewestScreenSource(std::function<std::optional<std::string>()> source) {
  newestScreenSource() = std::move(source);
}

void ChatSchedulerModel::setBannerSource(std::function<void(const ChatChannelMsg&)> show,
                                         std::function<void()> remove) {
  chatBannerSource() = {std::move(show), std::move(remove)};
}

ChatSchedulerModel::~ChatSchedulerModel() { stopLoop(); }

void ChatSchedulerModel::stopLoop() {
  if (!loop_) return;
  // Only on the scheduler the timer was made on; one that has gone took it along.
  if (auto* s = engine::Scheduler::current(); s && s->generation() == loopGeneration_) s->unschedule(*loop_);
  loop_.reset();
}

// Ids start at 1 while the array starts at 0. An id out of range gets the shared empty list, so
// the returned reference is valid for any id.
const std::deque<ChatLine>& ChatSchedulerModel::channelList(int id) const {
  return id >= 1 && id <= kChatChannelCount ? chatMsgLst_[id - 1] : kNoLines;
}

const std::string& ChatSchedulerModel::channelLabel(int id) const {
  return id >= 1 && id <= kChatChannelCount ? labelArr_[id - 1] : kNoLabel;
}

// ---- start and poll ----

void ChatSchedulerModel::doInit() {
  clearTopScrollFontPanel();
  if (friendM) friendM->initNetworkLis();
  clearExistMsgLst();
  consumers_.clear();
  for (int i = 0; i < kChatChannelCount; ++i) {
    labelArr_[i] = langMarks("【") + getLangTxt(kLabelKeys[i]) + langMarks("】");
    chatMsgLst_[i].clear();
    chlCurIdxLst_[i] = 1;
  }
  showChannelIndex = kChatChannelAll;
  chatMenuIndex_ = 0;
  loopType_ = kLoopChatMenu;
  serverCurTime_ = 0;
  lastMsgID = 0;
  lastMsgIDForOne = 0;
  lastGetActiveMsg_.reset();
  sysMsgList_.clear();
  initSysHalf();
  if (NetworkM) {
    auto handler = [this](Mode mode, bool send) {
      return guarded(alive_, [this, mode, send](int32_t, uint32_t, int32_t, MsgData& data) {
        // Only the send acknowledgement names a channel to refresh. sendChannelIdx_ is read when
        // the reply arrives, so it is the channel of the latest send.
        onReply(data, mode, send ? std::optional<int>(sendChannelIdx_) : std::nullopt);
      });
    };
    NetworkM->registerMsg(MsgID::msgid_P_GETONEMSG_ACK, handler(Mode::GetOne, false), this);
    NetworkM->registerMsg(MsgID::msgid_P_GET_CHATMSG_ACK, handler(Mode::GetChat, false), this);
    NetworkM->registerMsg(MsgID::msgid_P_SENDMSG_ACK, handler(Mode::GetChat, true), this);
  }
  private_.start();
  initUnionMsg();
  if (PrivateChatRecordM) {
    PrivateChatRecordM->onPeerDeleted = guarded(alive_, [this](int64_t peerId) { private_.delPriFriendByID(peerId); });
  }
  private_.checkRecord();
}

bool ChatSchedulerModel::loopRunning() const {
  auto* s = engine::Scheduler::current();
  return loop_ && s && s->generation() == loopGeneration_ && s->isScheduled(*loop_);
}

// The old timer is stopped before anything else, so two polls never run side by side. An empty
// kind returns before loopType_ is changed, and replies still on their way are treated by the
// previous kind.
void ChatSchedulerModel::createLoop(std::string_view kind) {
  stopLoop();
  if (kind.empty()) return;
  loopType_ = std::string(kind);
  auto* scheduler = engine::Scheduler::current();
  if (!scheduler) {
    logError("ChatScheduler: no scheduler to run the chat poll on");
    return;
  }
  const double period = kind == kLoopChatMenu ? kLongerLoopTime : kShortLoopTime;
  // The generation is kept with the timer id so that stopLoop and loopRunning can tell whether the
  // current scheduler is the one that issued it.
  loopGeneration_ = scheduler->generation();
  loop_ = scheduler->schedule(guarded(alive_, [this](float) {
                                // The hook is looked up on each tick, so one installed after the
                                // loop started still takes effect. With no screen, or on the login
                                // screen, the tick is skipped but the timer goes on.
                                const auto& source = hooks_.newestScreenName ? hooks_.newestScreenName
                                                                             : newestScreenSource();
                                const auto name = source ? source() : std::nullopt;
                                if (!name || *name == "uiLogin") return;
                                onLoop();
                              }),
                              period);
}

// Drops surfaces that no longer exist and returns owning pointers to the rest. Callers loop over
// this copy, so a surface may register or unregister inside a callback without breaking the loop,
// and none is destroyed halfway through.
std::vector<std::shared_ptr<ChatConsumer>> ChatSchedulerModel::consumers() {
  std::vector<std::shared_ptr<ChatConsumer>> out;
  consumers_.erase(std::remove_if(consumers_.begin(), consumers_.end(), [](const auto& w) { return w.expired(); }),
                   consumers_.end());
  for (const auto& w : consumers_)
    if (auto c = w.lock()) out.push_back(std::move(c));
  return out;
}

void ChatSchedulerModel::onLoop() {
  if (consumers().empty() || !NetworkM) return;
  // The ticker asks with lastMsgIDForOne, the chat screen asks for world lines with lastMsgID. The
  // union request below goes out in both modes, as long as the player's union id is not 0.
  if (loopType_ == kLoopChatMenu) {
    json body{{"MsgIdx", lastMsgIDForOne}};
    // With the main city's arena-power tracker the poll reports its power
    // change and its achievement flag, each once; without it both stay out.
    if (auto tracker = powerTracker_.lock()) {
      // The values are put into the body before the tracker is told they were sent, so the poll
      // carries what the tracker held up to then.
      body["Power"] = tracker->getArenaPowerChange() ? tracker->getArenaPower() : 0;
      if (tracker->getArenaPowerChange()) tracker->afterSendPowerChange();
      body["AFlag"] = tracker->getArenaAchiFlay() == 1 ? 1 : 0;
      if (tracker->getArenaAchiFlay() == 1) tracker->afterSendAchi();
    }
    NetworkM->sendMsg(MsgID::msgid_P_GETONEMSG_REQ, body, false);
  } else {
    NetworkM->sendMsg(MsgID::msgid_P_GET_CHATMSG_REQ, json{{"ChnlID", kChatChannelWorld}, {"MsgIdx", lastMsgID}}, false);
  }
  if (UnionM && UnionM->getPerUnionID() != 0)
    NetworkM->sendMsg(MsgID::msgid_P_GET_CHATMSG_REQ, json{{"ChnlID", kChatChannelUnion}, {"MsgIdx", unionLastMsgID}},
                      false);
}

void ChatSchedulerModel::regDealMsg(const std::shared_ptr<ChatConsumer>& consumer) {
  if (!consumer) return;
  // Removing the surface first keeps a second registration from creating a duplicate, which would
  // be handed every line twice.
  unregDealMsg(consumer.get());
  consumers_.push_back(consumer);
  // A chat screen polls at once instead of waiting for the next tick.
  if (consumer->consumerName() == ChatConsumer::kChatScreenName) onLoop();
}

bool ChatSchedulerModel::isRegistered(const ChatConsumer* consumer) const {
  return std::any_of(consumers_.begin(), consumers_.end(), [consumer](const auto& w) {
    auto c = w.lock();
    return c && c.get() == consumer;
  });
}

void ChatSchedulerModel::unregDealMsg(const ChatConsumer* consumer) {
  consumers_.erase(std::remove_if(consumers_.begin(), consumers_.end(),
                                  [consumer](const auto& w) {
                                    auto c = w.lock();
                                    return !c || c.get() == consumer;
                                  }),
                   consumers_.end());
}

// ---- replies ----

ChatSchedulerModel::Reply ChatSchedulerModel::readReply(const json& data) {
  Reply r;
  if (!data.is_object()) return r;
  if (const auto it = data.find("CurTime"); it != data.end())
    if (const auto t = platform::intValue(*it, 0, (int64_t{1} << 53) - 1)) serverCurTime_ = *t;
  if (const auto it = data.find("ChnlID"); it != data.end())
    r.unionReply = platform::intValue(*it) == kChatChannelUnion;
  if (const auto it = data.find("MsgIdx"); it != data.end()) r.msgIdx = platform::intValue(*it, 0, (int64_t{1} << 53) - 1);
  const auto it = data.find("MsgLst");
  if (it == data.end() || !it->is_array()) return r;
  // hasList separates a reply with an empty list from one with no list at all; onGetMsgBack merges
  // waiting system lines only in the first case.
  r.hasList = true;
  std::string faults;
  size_t n = 0;
  for (const auto& raw : *it) {
    // The limit counts raw entries, including unreadable ones, so a long list of broken entries
    // cannot extend the loop.
    if (n++ == kMaxLinesPerReply) break;
    if (auto line = readChatLine(raw, faults)) r.lines.push_back(std::move(line));
  }
  if (it->size() > kMaxLinesPerReply)
    faults += " " + std::to_string(it->size() - kMaxLinesPerReply) + " lines beyond " +
              std::to_string(kMaxLinesPerReply) + " dropped;";
  if (!faults.empty()) logError("ChatScheduler: chat reply:%s", faults.c_str());
  return r;
}

// Masked lines of other players are removed, while the player's own stay and get back the text
// that was typed. sendChatMsg records that text under MsgIdx + 1: sent with 41, it is found again
// when the server returns the line as 42. The own line's send time also starts the period in which
// sendChatMsg only echoes locally.
void ChatSchedulerModel::testMasked(std::vector<ChatLine>& lines) {
  const int64_t own = Player ? Player->getID() : 0;
  size_t dropped = 0;
  std::erase_if(lines, [&](const ChatLine& line) {
    if (!line->isMasked()) return false;
    if (line->PlayerID == own) {
      if (chatRecordM)
        if (auto typed = chatRecordM->getMsgByMsgIdx(line->MsgIdx)) line->MsgStr = *typed;
      lastSendFilterTime_ = line->SendT;
      return false;
    }
    ++dropped;
    return true;
  });
  if (dropped) logInfo("ChatScheduler: %zu masked lines of other players not shown", dropped);
}

void ChatSchedulerModel::onReply(const json& data, Mode mode, std::optional<int> refresh) {
  Reply reply = readReply(data);
  if (!reply.unionReply) testMasked(reply.lines);
  onGetMsgBack(reply, mode, refresh, false);
}

void ChatSchedulerModel::addOneMsgForChl(const ChatLine& line, int listId) {
  auto& list = chatMsgLst_[listId - 1];
  // The line's index is replaced by a number that runs on per list. It keeps counting when old
  // lines fall out at the front, so after 61 lines the list holds 2 to 61.
  line->MsgIdx = chlCurIdxLst_[listId - 1]++;
  list.push_back(line);
  if (list.size() > kRetainMsgNum) list.pop_front();
}

void ChatSchedulerModel::appendUnionLine(const ChatLine& line) {
  unionMsgList_.push_back(line);
  if (unionMsgList_.size() > kRetainMsgNum) unionMsgList_.pop_front();
}

void ChatSchedulerModel::toMarquee(const ChatLine& line) {
  if (hooks_.showScrollFontPanel) hooks_.showScrollFontPanel(*line);
}

void ChatSchedulerModel::placeSysLine(const ChatLine& line, ChatLine& last) {
  addOneMsgForChl(line, kChatChannelSystem);
  addOneMsgForChl(line, kChatChannelAll);
  // A friend-online line becomes the latest line and so reaches the ticker through handOn; other
  // kinds go straight to the marquee.
  if (line->SysChatType == luaDefine::SC_ReminderFriendOL) last = line;
  else toMarquee(line);
}

// Works in three stages: reject replies that bring nothing new, answer a ticker poll with a single
// line, or file a chat reply into the lists. System lines waiting in the buffer let a reply
// through even if its index is old, because they still have to be placed.
void ChatSchedulerModel::onGetMsgBack(Reply& reply, Mode mode, std::optional<int> refresh, bool echo) {
  ChatLine last = lastGetActiveMsg_;
  const bool waiting = !sysMsgList_.empty();
  if (!reply.hasList || (reply.lines.empty() && !waiting)) {
    handOn(last, std::nullopt);
    return;
  }
  if (reply.msgIdx) {
    const int64_t idx = *reply.msgIdx;
    // The ticker's index also covers world replies that arrive while the ticker loop runs. An old
    // index ends here without calling handOn, so nothing is redrawn.
    if (mode == Mode::GetOne || (!reply.unionReply && loopType_ == kLoopChatMenu)) {
      if (idx > lastMsgIDForOne) lastMsgIDForOne = idx;
      else if (!waiting) return;
    } else if (reply.unionReply) {
      if (idx > unionLastMsgID) unionLastMsgID = idx;
      else if (!waiting) {
        handOn(last, std::nullopt);
        return;
      }
    } else {
      // The local echo is tested against 0, so that it passes with any index above 0.
      const int64_t seen = echo ? 0 : lastMsgID;
      // A world reply for the chat screen moves both indexes, so the ticker does not ask again for
      // lines already filed. With lastMsgID at 50, a reply with 50 is old and one with 51 is
      // filed.
      if (idx > seen) lastMsgID = lastMsgIDForOne = idx;
      else if (!waiting) {
        handOn(last, std::nullopt);
        return;
      }
    }
  }
  if (mode == Mode::GetOne) {
    int64_t t = 0;
    if (!reply.lines.empty()) {
      t = reply.lines.back()->SendT;
      last = reply.lines.back();
    }
    // The later of the reply's line and the newest system line is shown; at equal times the chat
    // line wins. With a chat line at 100 and a system line at 105, the system line is used. The
    // buffer is not emptied here, so its lines can still be filed by a later chat reply.
    if (waiting && sysMsgList_.back()->SendT > t) {
      const ChatLine& sys = sysMsgList_.back();
      if (sys->SysChatType == luaDefine::SC_ReminderFriendOL) handOn(sys, std::nullopt);
      else toMarquee(sys);
      return;
    }
    handOn(last, std::nullopt);
    return;
  }
  std::vector<ChatLine> copied;
  // Copies are filed because addOneMsgForChl overwrites MsgIdx, and the buffered object may also
  // be held as lastGetActiveMsg_.
  for (const auto& s : sysMsgList_) copied.push_back(std::make_shared<ChatChannelMsg>(*s));
  // A union reply files no system lines, so they stay buffered for the next world reply.
  if (!reply.unionReply) sysMsgList_.clear();
  size_t p = 0;
  // Replies come newest first and the lists run oldest first, hence the reverse walk: 9, 8, 7 is
  // filed as 7, 8, 9.
  for (auto it = reply.lines.rbegin(); it != reply.lines.rend(); ++it) {
    const ChatLine& line = *it;
    if (reply.unionReply) {
      appendUnionLine(line);
      continue;
    }
    last = line;
    // System lines are merged by send time, each going before the first chat line that is strictly
    // later. System lines at 100 and 105 with chat lines at 102 and 105 give system 100, chat 102,
    // chat 105, system 105; the last one is placed after the loop. In the ticker loop the chat
    // lines are not filed.
    if (loopType_ != kLoopChatMenu) {
      while (p < copied.size() && copied[p]->SendT < line->SendT) placeSysLine(copied[p++], last);
      addOneMsgForChl(line, kChatChannelWorld);
      addOneMsgForChl(line, kChatChannelAll);
    }
  }
  if (reply.unionReply) {
    const int64_t unionId = UnionM ? UnionM->getPerUnionID() : 0;
    bool fresh = !reply.lines.empty();
    if (fresh) {
      // Lines the player has already read must not raise the mark again. If the stored mark has
      // the same union and LastMsgID 120, a reply that leaves unionLastMsgID at 120 is not fresh,
      // but one that brings it to 121 is.
      const auto mark = readUnionMark();
      if (mark && platform::intValue(mark->value("UnionID", json())) == unionId &&
          platform::intValue(mark->value("LastMsgID", json())).value_or(-1) >= unionLastMsgID)
        fresh = false;
    }
    if (fresh && (showChannelIndex != kChatChannelUnion || loopType_ == kLoopChatMenu)) setUnionChatMarker(true);
    if (fresh && showChannelIndex == kChatChannelUnion) storeUnionReadMark(unionId, unionLastMsgID);
  } else {
    while (p < copied.size()) placeSysLine(copied[p++], last);
  }
  handOn(last, refresh);
}

// Remembers the line so that a later reply without news can hand it on again. The text goes only
// to ticker number 1, while chat screens are told to redraw from the lists. Without a line nothing
// happens, not even a refresh.
void ChatSchedulerModel::handOn(const ChatLine& line, std::optional<int> refresh) {
  if (!line) return;
  lastGetActiveMsg_ = line;
  for (const auto& c : consumers()) {
    if (c->consumerName() == ChatConsumer::kTickerName) {
      if (c->chatMenuIndex() == 1) c->onGetMsg(*line);
    } else if (c->consumerName() == ChatConsumer::kChatScreenName) {
      c->onRefresh(refresh);
    }
  }
}

void ChatSchedulerModel::bufferSysLine(ChatLine line) {
  if (!line) return;
  sysMsgList_.push_back(std::move(line));
  if (sysMsgList_.size() > kRetainMsgNum) sysMsgList_.pop_front();
}

// ---- sending ----

void ChatSchedulerModel::localEcho(const ChatMsg& msg) {
  const int64_t now = TimeEventM ? TimeEventM->getTimes() : 0;
  auto line = std::make_shared<ChatChannelMsg>();
  line->ChnlID = msg.ChnlID;
  line->MsgIdx = msg.MsgIdx;
  line->MsgStr = msg.Msg;
  line->MType = msg.MType;
  line->Name = Player ? std::optional<std::string>(Player->getNickname()) : std::nullopt;
  line->PlayerID = Player ? Player->getID() : 0;
  line->SendT = now;
  serverCurTime_ = now;
  // The echo is shaped like a server reply and takes the same path, so it is merged, numbered and
  // shown as a real line would be.
  Reply reply;
  reply.hasList = true;
  reply.msgIdx = msg.MsgIdx;
  reply.lines.push_back(line);
  if (msg.ChnlID == kChatChannelUnion) {
    // A union line echoes into the union list, under the player's union.
    line->UnionID = UnionM ? UnionM->getPerUnionID() : 0;
    reply.unionReply = true;
  }
  logInfo("ChatScheduler: a line within a minute of a masked one stays on this client");
  onGetMsgBack(reply, Mode::GetChat, msg.ChnlID, true);
  // In the ticker loop onGetMsgBack moves only lastMsgIDForOne, so lastMsgID is set here. A union
  // echo is left out because its index belongs to another channel.
  if (!reply.unionReply) lastMsgID = msg.MsgIdx;
}

void ChatSchedulerModel::sendChatMsg(const ChatMsg& msg) {
  sendChannelIdx_ = msg.ChnlID;
  const int64_t now = TimeEventM ? TimeEventM->getTimes() : 0;
  // A time of 0 means no own line came back masked. The end is inclusive: after a masked line at
  // 1000, sends up to 1060 are echoed locally and 1061 goes to the server. satAdd keeps the sum
  // from overflowing.
  if (lastSendFilterTime_ != 0 && now <= satAdd(lastSendFilterTime_, kFilteredSilenceSecs)) {
    localEcho(msg);
    return;
  }
  // The text is recorded before the request goes out, so testMasked can find it when the reply
  // comes.
  if (chatRecordM) chatRecordM->appendRecord(satAdd(msg.MsgIdx, 1), msg.Msg);
  if (!NetworkM) {
    logError("ChatScheduler: no session to send the channel message on");
    return;
  }
  json body{{"MType", msg.MType}, {"Msg", msg.Msg}, {"ChnlID", msg.ChnlID}, {"MsgIdx", msg.MsgIdx}};
  NetworkM->sendMsg(MsgID::msgid_P_SENDMSG_REQ, body, false);
}

// ---- union chat ----

void ChatSchedulerModel::setUnionChatMarker(bool flag) {
  unionChatMarker_ = flag;
  if (ObjNotificationM) ObjNotificationM->postEvent(PRIVATE_CHAT_REFRESH_EVENT);
}

void ChatSchedulerModel::initUnionMsg() {
  unionMsgList_.clear();
  unionLastMsgID = 0;
  for (const auto& list : ChatListViewArr)
    if (list && list->getIndex() == kChatChannelUnion) list->doClear();
}

void ChatSchedulerModel::clearExistMsgLst() {
  for (const auto& list : ChatListViewArr)
    if (list) list->onExit();
  ChatListViewArr.clear();
}

std::optional<json> ChatSchedulerModel::readUnionMark() const {
  if (!GameDataM) return std::nullopt;
  auto mark = GameDataM->peekDataByKey(GAMEDATA_SLOT_PLAYER, Player ? Player->getID() : 0, kUnionReadMarkKey);
  if (!mark || !mark->is_object()) return std::nullopt;
  return mark;
}

void ChatSchedulerModel::storeUnionReadMark(int64_t unionId, int64_t lastMsgId) {
  const int64_t playerId = Player ? Player->getID() : 0;
  // setState has to succeed before save, as it selects the player whose settings are written. If
  // it fails, the stored mark stays as it was.
  if (!GameDataM || !GameDataM->setState(GAMEDATA_SLOT_PLAYER, playerId)) {
    logError("ChatScheduler: the settings file cannot be selected; the union read mark is not stored");
    return;
  }
  GameDataM->save(kUnionReadMarkKey, json{{"UnionID", unionId}, {"LastMsgID", lastMsgId}});
}

void ChatSchedulerModel::onLeaveUnion(std::string_view reason) {
  // After the reset to 0 and 0 the mark matches no real union, so the first lines of the next
  // union count as unread.
  if (reason != "clear") storeUnionReadMark(0, 0);
  initUnionMsg();
  setUnionChatMarker(false);
}

void ChatSchedulerModel::onClear() {
  // The channel state stays for the next doInit; only the player's own marks go.
  unionChatMarker_ = false;
  lastSendFilterTime_ = 0;
  // With no surfaces left, a timer that is still running sends nothing, because onLoop returns
  // early.
  consumers_.clear();
  initUnionMsg();
  private_.clear();
  clearTopScrollFontPanel();
}

// ---- the private half's surfaces ----

void ChatSchedulerModel::checkHasNewPrivateChat() {
  for (const auto& c : consumers()) c->checkHasNewPrivateChat();
}

void ChatSchedulerModel::doPriFriRefrush() {
  for (const auto& c : consumers())
    if (c->consumerName() == ChatConsumer::kChatScreenName) c->doPriFriRefrush();
}

bool ChatSchedulerModel::jumpToPrivateChat(int64_t playerId) {
  for (const auto& c : consumers()) {
    if (c->consumerName() != ChatConsumer::kChatScreenName) continue;
    // Only the first registered chat screen opens the chat.
    c->jumpToPrivateChat(playerId);
    return true;
  }
  return false;
}

void ChatSchedulerModel::onPlayerNameTouch(int64_t playerId, const std::string& text, bool skyFlag) {
  for (const auto& c : consumers())
    if (c->consumerName() == ChatConsumer::kChatScreenName) c->showPlayerInfo(playerId, text, skyFlag);
}

// ---- the banner ----

void ChatSchedulerModel::checkIsOnMainCity(const ChatChannelMsg& line) {
  for (const auto& c : consumers())
    if (c->consumerName() == ChatConsumer::kTickerName && c->chatMenuIndex() == 1) return;
  const auto& show = hooks_.showTopScrollFontPanel ? hooks_.showTopScrollFontPanel : chatBannerSource().show;
  if (!show) {
    logInfo("ChatScheduler: no banner to scroll a line concerning the player in");
    return;
  }
  show(line);
  bannerShown_ = true;
}

void ChatSchedulerModel::clearTopScrollFontPanel() {
  if (!bannerShown_) return;
  // The flag is cleared before the removal hook runs, so a nested call from the hook returns at
  // once.
  bannerShown_ = false;
  const auto& remove = hooks_.removeTopScrollFontPanel ? hooks_.removeTopScrollFontPanel : chatBannerSource().remove;
  if (remove) remove();
}

}  // namespace orv::app
