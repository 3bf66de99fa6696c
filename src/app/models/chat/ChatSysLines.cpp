// The chat service's system half: the server's system broadcasts, the lines
// the client makes itself (a friend online, the end of an automatic
// challenge), their running numbers and the buffer the channel lists merge
// them from, the notice popup and the banner of a line concerning the player.
#include <array>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/battle/net/BRequests.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/events/SkyArenaEvents.h"
#include "app/common/events/WorldBossEvents.h"
#include "app/config/BuildConfig.h"
#include "app/models/ChatScheduler.h"
#include "app/models/chat/ChatText.h"
#include "app/models/chat/SysChatContent.h"
#include "app/models/sky/skyM.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/network/MsgID.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {

namespace {

using nlohmann::json;

ChatTextRun sysLineRun(std::array<int, 3> color, std::string text) {
  ChatTextRun run;
  run.color = color;
  run.str = std::move(text);
  return run;
}

}  // namespace

// Restarts the running number at 1 and registers the broadcast handler. Without NetworkM no
// broadcast arrives, but the lines the client makes itself still work.
void ChatSchedulerModel::initSysHalf() {
  sysMsgIdx_ = 1;
  if (NetworkM)
    NetworkM->registerMsg(MsgID::msgid_P_SYS_CHAT_NTF,
                          guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& data) { onSysChatNtf(data); }),
                          this);
}

// Handles the records in the order received. Some kinds first update other models or post events;
// each record then goes on to setSysMsgTabByType, whether or not it had such an effect.
void ChatSchedulerModel::onSysChatNtf(const json& body) {
  const auto records = readSysChatNotice(body);
  if (!records) return;
  for (const ChatSysMsg& msg : *records) {
    if (msg.ChatType == luaDefine::SC_WorldBossKill && msg.SysChat) {
      const auto nick = msg.SysChat->find("Nickname");
      // The killer's name is stored before the events go out, so a handler that reads it finds the
      // new one. An unreadable name leaves the old one in place, and the events are still posted.
      if (WorldBossM && nick != msg.SysChat->end() && nick->is_string())
        if (auto clean = cleanChatText(nick->get_ref<const std::string&>(), kMaxChatNameBytes))
          WorldBossM->setKillerNickname(std::move(*clean));
      if (ObjNotificationM) {
        ObjNotificationM->postEvent(WORLD_BOSS_UPDATE);
        ObjNotificationM->postEvent(WORLD_BOSS_TIME_OUT);
        ObjNotificationM->postEvent(Battle_Terminal_Exern_Event);
      }
    } else if (msg.ChatType == luaDefine::SC_SkyArenaRank && msg.SysChat && !(skyM && skyM->getJoinFlag())) {
      // Posted just when the player has not joined, or when there is no skyM to ask; the record is
      // passed on whole under "data".
      if (ObjNotificationM) ObjNotificationM->postEvent(SKY_LOG_PUSH, json{{"data", *msg.SysChat}});
    }
    setSysMsgTabByType(msg);
  }
}

// Turns one record into either a popup or a chat line. A server notice of Type 3 is a popup and
// ends here; everything else gets its sentence from SysChatContent and is filed as a system line.
void ChatSchedulerModel::setSysMsgTabByType(const ChatSysMsg& msg) {
  if (msg.ChatType == luaDefine::SC_ServerNotify && msg.SysChat) {
    const auto type = msg.SysChat->find("Type");
    if (type != msg.SysChat->end() && platform::intValue(*type) == 3) {
      const auto content = msg.SysChat->find("Content");
      std::optional<std::string> text;
      if (content != msg.SysChat->end() && content->is_string())
        text = cleanChatText(content->get_ref<const std::string&>(), kMaxChatTextBytes);
      if (!text) {
        logError("ChatScheduler: a server notice without a readable Content shows nothing");
      } else if (openNotices_ >= kMaxOpenNotices) {
        logError("ChatScheduler: %d notices are open already; the notice \"%s\" is dropped", openNotices_,
                 text->c_str());
      } else if (!sysHooks_.showNotice) {
        logInfo("ChatScheduler: no scene to show the notice \"%s\" on", text->c_str());
      } else if (sysHooks_.showNotice(*text, guarded(alive_, [this] {
                   // Runs when the notice closes and frees its place under kMaxOpenNotices; the
                   // check keeps the count from going below zero.
                   if (openNotices_ > 0) --openNotices_;
                 }))) {
        // Counted just when the hook reports the notice as shown, so a refused one takes no place.
        ++openNotices_;
      }
      // Reached after every outcome above, so a notice that could not be shown does not turn into
      // a chat line.
      return;
    }
  }
  const auto built = SysChatContent().getSysChatContent(msg);
  if (!built || built->runs.empty()) return;
  std::string text;
  for (const auto& run : built->runs) text += run.str;
  // Runs that are all empty would make a blank line, so they file nothing and use up no running
  // number.
  if (text.empty()) return;
  auto line = std::make_shared<ChatChannelMsg>();
  line->ChnlID = kChatChannelSystem;
  line->runs = built->runs;
  line->MsgStr = std::move(text);
  line->SendT = TimeEventM ? TimeEventM->getTimes() : 0;
  line->SysChatType = static_cast<int>(*msg.ChatType);
  line->skyFlag = built->sky;
  line->MvInfo = built->mvInfo;
  // An ordinary line is kept. A sky line is kept just when it also notifies: sky without notify
  // gives keep false and concerns false, so it reaches neither buffer nor banner, while sky with
  // notify reaches both.
  fileSysLine(std::move(line), !built->sky || built->notify, built->notify);
}

void ChatSchedulerModel::fileSysLine(ChatLine line, bool keep, bool concerns) {
  line->MsgIdx = sysMsgIdx_++;
  // Copied before the move below empties `line`, since the banner check needs the content
  // afterwards.
  const ChatChannelMsg shown = *line;
  if (keep) bufferSysLine(std::move(line));
  // The main city's ticker takes the line when the lists merge the buffer;
  // over any other screen the banner shows it at once.
  if (concerns) checkIsOnMainCity(shown);
}

// Builds the record a broadcast would carry, so the sentence, numbering and buffering are shared
// with the server's lines. A friend without a nickname makes no line.
void ChatSchedulerModel::onFriendOnLine(int64_t playerId, const std::optional<std::string>& nickname) {
  if (!nickname) return;
  setSysMsgTabByType({luaDefine::SC_ReminderFriendOL, json{{"Nickname", *nickname}, {"PID", playerId}}});
}

void ChatSchedulerModel::onAchieveMsg(const std::string& nickname, int64_t playerId, int achieveId) {
  setSysMsgTabByType(
      {luaDefine::SC_GetAchieve, json{{"Nickname", nickname}, {"PID", playerId}, {"AchieveID", achieveId}}});
}

void ChatSchedulerModel::onSkyEnd(const std::string& enemyName) { autoChallengeEnd(enemyName, true); }
void ChatSchedulerModel::onWushuangEnd(const std::string& enemyName) { autoChallengeEnd(enemyName, false); }

// Builds its runs here instead of asking SysChatContent, and leaves SysChatType unset. `sky` picks
// the opponent's source, the battlefield's name and the line's skyFlag.
void ChatSchedulerModel::autoChallengeEnd(const std::string& enemyName, bool sky) {
  constexpr std::array<int, 3> yellow = SysChatContent::kYellow, green = SysChatContent::kGreen,
                               red = SysChatContent::kRed;
  const bool en = config().ORVANE_LANGUAGE == "en";
  // A name over 64 bytes or not UTF-8 becomes empty, and the sentence is still shown without it.
  ChatTextRun name = sysLineRun(green, cleanChatText(enemyName, kMaxChatNameBytes).value_or(""));
  // The id comes from the model of that battlefield at the time of the call, not from the caller.
  // With the model absent it is 0, and the name then carries no player id.
  const int64_t enemy = sky ? (skyM ? skyM->getBeChlgerID() : 0) : (wushuangM ? wushuangM->getBeChlgerID() : 0);
  name.underline = true;
  if (enemy > 0) name.playerID = enemy;
  auto line = std::make_shared<ChatChannelMsg>();
  line->ChnlID = kChatChannelSystem;
  line->SendT = TimeEventM ? TimeEventM->getTimes() : 0;
  line->skyFlag = sky;
  auto& r = line->runs;
  if (en) {
    r = {sysLineRun(yellow, "Automatic challenge between you and "), name, sysLineRun(yellow, " has"),
         sysLineRun(red, " ended "), sysLineRun(yellow, "in the "), sysLineRun(red, sky ? "Conquest " : "3-on-3 "),
         sysLineRun(yellow, " fights."), sysLineRun(yellow, "You can prepare for the next challenge")};
  } else {
    r = {sysLineRun(yellow, "您和"), name, sysLineRun(yellow, "在"), sysLineRun(red, sky ? "天空战场" : "无双战场"),
         sysLineRun(yellow, "的自动挑战已经"), sysLineRun(red, "结束"), sysLineRun(yellow, ",可以准备进行下一场挑战")};
  }
  // The plain text is joined from the runs, so both forms of the line hold the same words.
  for (const auto& run : r) line->MsgStr += run.str;
  fileSysLine(std::move(line), true, true);
}

}  // namespace orv::app
