// The chat service's announcement of a server-unique achievement: the
// holder's name (a link to the holder), the achievement's condition and its
// title, as one system line waiting in the buffer for the lists.
#include <array>

#include "app/TimeEventM.h"
#include "app/common/LuaDefine.h"
#include "app/models/ChatScheduler.h"
#include "app/props/achievementprop.h"
#include "app/props/core/LangPair.h"
#include "base/Log.h"

namespace orv::app {

namespace {

constexpr std::array<int, 3> kAchieveYellow{255, 255, 0};
constexpr std::array<int, 3> kAchieveGreen{0, 255, 0};
constexpr std::array<int, 3> kAchieveRed{255, 0, 0};
constexpr std::array<int, 3> kAchieveCyan{0, 255, 255};

ChatTextRun achieveRun(std::array<int, 3> color, std::string text) {
  ChatTextRun run;
  run.color = color;
  run.str = std::move(text);
  return run;
}

}  // namespace

void ChatSchedulerModel::onAchieveMsg(const std::string& nickname, int64_t playerId, int achieveId) {
  const props::AchievementRow* row = props::achievementprop().getProp(achieveId);
  if (!row) {
    logInfo("ChatScheduler: achievement %d has no table row; its announcement makes no line", achieveId);
    return;
  }
  const bool english = props::languageIsEnglish();
  auto line = std::make_shared<ChatChannelMsg>();
  line->ChnlID = kChatChannelSystem;
  line->SysChatType = static_cast<int>(luaDefine::SC_GetAchieve);
  line->SendT = TimeEventM ? TimeEventM->getTimes() : 0;
  ChatTextRun name = achieveRun(kAchieveGreen, nickname);
  name.underline = true;
  name.playerID = playerId;
  line->runs.push_back(std::move(name));
  line->runs.push_back(achieveRun(kAchieveYellow, english ? " has become " : " 成为 "));
  // Every piece of the condition in one colour, whatever its own.
  for (const auto& piece : row->AchieveMentContent.pick().runs) line->runs.push_back(achieveRun(kAchieveCyan, piece.txt));
  const std::string& title = row->AchieveMentTitle.pick();
  line->runs.push_back(achieveRun(kAchieveYellow, english ? " and earned the title " : "，获得了传说中 "));
  if (!title.empty()) line->runs.push_back(achieveRun(kAchieveRed, title));
  line->runs.push_back(achieveRun(kAchieveYellow, english ? ". It's a remarkable moment!"
                                                          : " 的称号，永久被铭刻进丰碑，这番成就将被载入史册！！"));
  for (const auto& run : line->runs) line->MsgStr += run.str;
  bufferSysLine(std::move(line));
}

}  // namespace orv::app
