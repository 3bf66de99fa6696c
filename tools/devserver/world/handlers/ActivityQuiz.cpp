// The daily VIP quiz: each answer comes with the client's verdict (the
// question's id and right, don't-know or wrong) and earns the verdict's VIP
// experience; a question is answered once. A player whose right-answer
// record reached the day's questions may answer the rest at once, each for
// the diamonds of the general settings. A quiz left unfinished on an
// earlier day goes on; a finished one starts anew the next day.
#include <algorithm>
#include <string>

#include "app/common/LuaDefine.h"
#include "app/common/VipQuizConstants.h"
#include "app/props/activitybaseprop.h"
#include "app/props/commonprop.h"
#include "app/props/viplevelprop.h"
#include "app/props/vipquestionprop.h"
#include "platform/JsonFields.h"
#include "world/Say.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/ActivityPanels.h"
#include "world/handlers/Reward.h"
#include "world/handlers/ZoneDate.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;
namespace ld = orv::app::luaDefine;

// The quiz row the request names, or a refusal sent.
const json* quizRow(Exchange& ex, const ActivityTable& table) {
  const auto actId = ex.whole("ActID", 1, INT32_MAX);
  const auto idx = ex.whole("Idx", 1, 999);
  if (!actId || !idx) return nullptr;
  for (const json& r : table.rows)
    if (wholeAt(r, "ActID") == *actId && wholeAt(r, "Idx") == *idx) {
      if (wholeAt(r, "ActType") != ld::ACT_VIP_Question) break;
      if (!activityRunsAt(r, ex.clock().nowSecs())) {
        ex.refuse(kErrActNotRunning);
        return nullptr;
      }
      return &r;
    }
  say("player " + std::to_string(ex.player().id()) + ": " + std::string(ex.name()) + " names no quiz row " +
      std::to_string(*actId) + "/" + std::to_string(*idx) + "; refused with ErrCode " +
      std::to_string(kErrInvalidParam));
  ex.refuse(kErrInvalidParam);
  return nullptr;
}

// The quiz's condition record for today: a finished (or never begun) quiz
// of an earlier day starts anew.
json& quizToday(PlayerRecord& p, const json& first, int64_t now, int zoneHours) {
  json& cond = progressFor(p, first)["ActCond"];
  const int64_t answered = wholeAt(cond, "AnsNum");
  const bool today =
      cond.contains("LstAnsT") && dayStart(wholeAt(cond, "LstAnsT"), zoneHours) == dayStart(now, zoneHours);
  if (!today && (answered <= 0 || answered >= app::MAX_VIPQUESTION_NUM)) {
    cond["AnsNum"] = 0;
    cond["RightNum"] = 0;
    cond["CurDayExp"] = 0;
    cond["IdLst"] = json::array();
  }
  if (!cond.contains("IdLst") || !cond["IdLst"].is_array()) cond["IdLst"] = json::array();
  return cond;
}

// Adds VIP experience; the level follows the total. The new level and total.
std::pair<int64_t, int64_t> addVipExp(PlayerRecord& p, int64_t exp) {
  json& info = p.edit("PlayerIf");
  const int64_t total = std::max<int64_t>(wholeAt(info, "VipExp"), 0) + std::max<int64_t>(exp, 0);
  const int64_t lvl = std::max(wholeAt(info, "VipLvl"), app::props::viplevelprop().getVipLvl(total));
  info["VipExp"] = total;
  info["VipLvl"] = lvl;
  return {lvl, total};
}

}  // namespace

void answerVipQuestion(Exchange& ex, const ActivityTable& table) {
  const json* row = quizRow(ex, table);
  const auto question = row ? ex.whole("VipQueID", 1, INT32_MAX) : std::nullopt;
  const auto verdict = question ? ex.whole("VipAns", app::VIP_ANSWER_CORRECT, app::VIP_ANSWER_WRONG) : std::nullopt;
  if (!verdict) return;
  if (!app::props::vipquestionprop().getProp(static_cast<int>(*question))) {
    say("player " + std::to_string(ex.player().id()) + ": no question " + std::to_string(*question) +
        " in the quiz's table; refused with ErrCode " + std::to_string(kErrInvalidParam));
    ex.refuse(kErrInvalidParam);
    return;
  }
  PlayerRecord& p = ex.player();
  const int64_t now = ex.clock().nowSecs();
  const json* first = table.firstOfType(ld::ACT_VIP_Question);
  json& cond = quizToday(p, *first, now, ex.world().config().zoneHours);
  const json& ids = cond["IdLst"];
  if (std::any_of(ids.begin(), ids.end(), [&](const json& id) { return platform::intValue(id) == *question; })) {
    ex.refuse(kErrActQuizRepeated);
    return;
  }
  if (wholeAt(cond, "AnsNum") >= app::MAX_VIPQUESTION_NUM) {
    ex.refuse(kErrActUsedUp);
    return;
  }
  const int64_t exp = app::props::activitybaseprop().vipExp(static_cast<int>(*verdict));
  cond["IdLst"].push_back(*question);
  cond["AnsNum"] = wholeAt(cond, "AnsNum") + 1;
  cond["LstAnsT"] = now;
  if (*verdict == app::VIP_ANSWER_CORRECT) cond["RightNum"] = wholeAt(cond, "RightNum") + 1;
  cond["HRightNum"] = std::max(wholeAt(cond, "HRightNum"), wholeAt(cond, "RightNum"));
  cond["CurDayExp"] = wholeAt(cond, "CurDayExp") + exp;
  const auto [lvl, total] = addVipExp(p, exp);
  ex.reply({{"ActLst", json::array({progressFor(p, *first)})}, {"VipLvl", lvl}, {"VipExp", total}});
}

void answerVipQuestionsAtOnce(Exchange& ex, const ActivityTable& table) {
  const json* row = quizRow(ex, table);
  if (!row) return;
  PlayerRecord& p = ex.player();
  const int64_t now = ex.clock().nowSecs();
  const json* first = table.firstOfType(ld::ACT_VIP_Question);
  json& cond = quizToday(p, *first, now, ex.world().config().zoneHours);
  const int64_t left =
      app::MAX_VIPQUESTION_NUM - std::clamp<int64_t>(wholeAt(cond, "AnsNum"), 0, app::MAX_VIPQUESTION_NUM);
  const int64_t price = static_cast<int64_t>(app::props::commonprop().getProp().VipQueNeedGoldPerOne) * left;
  const int64_t gold = playerWhole(p, "Gold");
  const int refusal = wholeAt(cond, "HRightNum") < app::MAX_VIPQUESTION_NUM ? kErrActNotReached
                      : left == 0                                           ? kErrActUsedUp
                      : gold < price                                        ? kErrActGoldShort
                                                                            : 0;
  if (refusal) {
    ex.refuse(refusal);
    return;
  }
  // The rest count as right answers.
  const int64_t exp = app::props::activitybaseprop().vipExp(app::VIP_ANSWER_CORRECT) * left;
  p.edit("PlayerIf")["Gold"] = gold - price;
  json& after = progressFor(p, *first)["ActCond"];
  after["AnsNum"] = app::MAX_VIPQUESTION_NUM;
  after["RightNum"] = wholeAt(after, "RightNum") + left;
  after["CurDayExp"] = wholeAt(after, "CurDayExp") + exp;
  after["LstAnsT"] = now;
  const auto [lvl, total] = addVipExp(p, exp);
  ex.reply({{"VipLvl", lvl},
            {"VipExp", total},
            {"CurGold", gold - price},
            {"ActLst", json::array({progressFor(p, *first)})}});
}

}  // namespace orv::devserver::world
