#pragma once
// What the escort's replies write, each a function of the decoded body of a
// successful reply: the grade refresh, the call of the legendary grade, the
// start of an escort, and the two purchases of escort runs and robberies.
// A field that is absent or cannot be read leaves what it would have set;
// the rest applies. Each is false (logged) for a body that is no record.
#include <nlohmann/json_fwd.hpp>

namespace orv::app::escortReplies {

// {RefreshNum, CurKind, LstRefreshT, CurGold?}: the day's refreshes, the grade
// on offer and its time; the diamonds without a gain notice.
bool applyRefreshKind(const nlohmann::json& body);
// {CurKind, CurGold?}.
bool applyCallLegendKind(const nlohmann::json& body);
// {CurKind, EscortKind, EscortNum, LstEscortT, RefreshNum?}.
bool applyEscort(const nlohmann::json& body);
// {CurGold, BuyENum, LstBuyENumT}: the diamonds and the day's bought runs
// (CostM); posts ESCORT_MAX_ESCORT_NUM_CHANGE.
bool applyBuyEscortNum(const nlohmann::json& body);
// {CurGold, BuyRobNum, LstBuyRobNumT}; posts ESCORT_MAX_ROB_NUM_CHANGE.
bool applyBuyRobNum(const nlohmann::json& body);

}  // namespace orv::app::escortReplies
