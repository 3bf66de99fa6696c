/*
 * Turns a toast payload into the sentence to show. A text under "str" wins over a numeric "type",
 * so a payload with both shows its own text.
 */
#include "app/uitab/lineup/ui/lineupMessages.h"

#include <nlohmann/json.hpp>

#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/HeroLineupMaxNum.h"
#include "base/Log.h"

namespace orv::app::lineupMessages {

namespace {

std::string full() { return getLangTxt("上阵英雄已满"); }

// The next place the player's level opens, in the screen's language.
std::string levelLimit(int mode, int level) {
  // The mode is tested before the level, so this text holds at whatever level the player has.
  if (mode == LINEUP_TYPE_WALF) return getLangTxt("自由PK最多只能上阵3个英雄");
  if (!heroLineupMaxNumProp) return full();
  if (!config().isEnglish()) return heroLineupMaxNumProp->getErrStr(level);
  const auto step = heroLineupMaxNumProp->nextStep(level);
  if (!step) return full();
  // A next step of level 20 with 4 heroes reads "Squad Level reach 20 deploye 4 heros".
  return "Squad Level reach " + std::to_string(step->level) + " deploye " + std::to_string(step->heroes) + " heros";
}

}  // namespace

std::optional<std::string> textOf(const nlohmann::json& payload, int mode, int level) {
  if (payload.is_object()) {
    if (auto s = payload.find("str"); s != payload.end() && s->is_string()) return s->get<std::string>();
    if (auto t = payload.find("type"); t != payload.end() && t->is_number_integer()) {
      switch (t->get<int64_t>()) {
        case kFull: return " " + full();
        case kLevelLimit: return levelLimit(mode, level);
        case kDead: return getLangTxt("该英雄已经阵亡，重新选择英雄");
        default: break;
      }
    }
  }
  // A type outside 1 to 3 lands here as well. The dump is cut to 120 characters to keep a large
  // payload from filling the log.
  logError("lineup: a message without a known kind or text is not shown: %s", payload.dump().substr(0, 120).c_str());
  return std::nullopt;
}

}  // namespace orv::app::lineupMessages
