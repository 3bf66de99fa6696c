/*
 * Decides what a tap on a chat replay link does and carries it out. replayOfMvInfo turns a system
 * line's JSON into a ReplayInfo or refuses it whole. On a tap, openChatReplay works out the
 * battle's age, asks chatReplayAction for the verdict, then calls the matching live-fight model,
 * plays the stored log or shows the expiry toast. The verdict depends on its two arguments alone,
 * so the time limits can be tested without a server.
 */
#include "app/uitab/chatPanel/ChatReplayLink.h"

#include <nlohmann/json.hpp>

#include "app/BattleM.h"
#include "app/ScreenGlobals.h"
#include "app/TimeEventM.h"
#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/models/sky/skyM.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/uitab/common/KitStandIns.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {

ChatReplayAction chatReplayAction(const ReplayInfo& info, int64_t age) {
  if (info.extra) {
    // The age is judged before the type: an unknown type gives Expired at 900 s but Nothing at 899
    // s.
    if (age < 0 || age >= kChatLiveWatchSecs) return ChatReplayAction::Expired;
    return info.extra->type == "wushuang" || info.extra->type == "sky" ? ChatReplayAction::JoinLive
                                                                       : ChatReplayAction::Nothing;
  }
  return age < kChatReplayKeepSecs ? ChatReplayAction::PlayStored : ChatReplayAction::Expired;
}

std::optional<ReplayInfo> replayOfMvInfo(const nlohmann::json& mv) {
  if (!mv.is_object()) return std::nullopt;
  const auto chal = platform::intValue(mv.value("chlPlayerID", nlohmann::json()), 1, kMaxShareChalID);
  const auto kind = platform::intValue(mv.value("pvpType", nlohmann::json()));
  const auto idx = platform::intValue(mv.value("logIdx", nlohmann::json()), 0, kMaxShareBLIdx);
  if (!chal || !kind || !isReplayPvpType(*kind) || !idx) {
    logError("ChatReplayLink: a replay link out of bounds is not shown");
    return std::nullopt;
  }
  ReplayInfo info;
  info.ChalID = *chal;
  info.PvpType = static_cast<int>(*kind);
  info.BLIdx = *idx;
  // An extra object, even one without a usable type, marks the record as a live fight. A bad id is
  // left out instead of refusing the record, and openChatReplay then passes it on as 0.
  if (const auto ex = mv.find("extra"); ex != mv.end() && ex->is_object()) {
    ReplayExtra extra;
    extra.type = platform::stringValue(ex->value("type", nlohmann::json())).value_or("");
    for (const char* key : {"BSID", "EnemyID"})
      if (auto v = platform::intValue(ex->value(key, nlohmann::json()), 0, kMaxShareChalID)) extra.fields[key] = *v;
    info.extra = std::move(extra);
  }
  return info;
}

ChatReplayAction openChatReplay(const ReplayInfo& info) {
  // Without a TimeEventM the age is 0, so a stored battle plays and a live one counts as fresh.
  const int64_t age = TimeEventM ? TimeEventM->getTimes() - TimeEventM->getServTZTimes(info.BLIdx) : 0;
  const auto action = chatReplayAction(info, age);
  switch (action) {
    case ChatReplayAction::JoinLive: {
      const auto field = [&](const char* key) {
        const auto it = info.extra->fields.find(key);
        return it == info.extra->fields.end() ? int64_t{0} : it->second;
      };
      if (info.extra->type == "wushuang" && wushuangM) wushuangM->watchBattle(field("BSID"), field("EnemyID"));
      else if (info.extra->type == "sky" && skyM) skyM->watchBattle(field("BSID"), field("EnemyID"));
      break;
    }
    case ChatReplayAction::PlayStored:
      if (BattleM) BattleM->playLog(info.ChalID, info.BLIdx, info.PvpType);
      break;
    case ChatReplayAction::Expired: {
      auto root = screenGlobals().CurUiControler.lock();
      if (root) showToast(getLangTxt(kChatReplayExpired), root->uiC());
      break;
    }
    case ChatReplayAction::Nothing: break;
  }
  return action;
}

}  // namespace orv::app
