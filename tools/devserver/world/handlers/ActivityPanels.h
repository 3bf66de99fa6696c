#pragma once
// The activities whose claims buy, draw or answer rather than take a
// threshold: the discount sale (a row bought for diamonds from a VIP level,
// up to its limit), the lotto (draws in row order, each for its diamonds,
// winning at least the row's guarantee), the daily VIP quiz (an answer by
// its verdict, or the rest at once for diamonds) and the rows counted by
// the group (the group buys) or by the calendar (the half-month sign).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "world/Exchange.h"
#include "world/handlers/ActivityState.h"
#include "world/handlers/ActivityWorld.h"

namespace orv::devserver::world {

inline constexpr int kErrActQuizRepeated = 63;  // the question was answered before (as a claimed row)

// Whether a group-buy or half-month-sign row is reached; nothing for the
// other types. `position` is the row's place among its activity's rows.
std::optional<bool> groupOrDayRowReached(const PlayerRecord& p, const nlohmann::json& row, int64_t position,
                                         int64_t now, int zoneHours);

// A claim of a discount-sale row: bought once more.
void buyDiscountRow(Exchange& ex, const nlohmann::json& row, const nlohmann::json& first);
// A claim of a lotto row: the next draw.
void drawLotto(Exchange& ex, const ActivityTable& table, const nlohmann::json& row, const ActivityWorld& shared);
// msgid_P_VIP_ANSWER_REQ and msgid_P_ONEKEY_VIP_ANSWER_REQ.
void answerVipQuestion(Exchange& ex, const ActivityTable& table);
void answerVipQuestionsAtOnce(Exchange& ex, const ActivityTable& table);

}  // namespace orv::devserver::world
