#pragma once
// The battle moments a battle guide's event groups wait for.
#include "app/battle/BDefine.h"
#include "app/common/BattleOverConstants.h"  // BattleGuideEvent_BSettleMent

namespace orv::app {

inline constexpr int BattleGuideEvent_EnemyInFmt = 1;
inline constexpr int BattleGuideEvent_BattleOver = battle::BattleGuideEvent_BattleOver;
inline constexpr int BattleGuideEvent_BattleWin = battle::BattleGuideEvent_BattleWin;
inline constexpr int BattleGuideEvent_BattleLoss = battle::BattleGuideEvent_BattleLoss;
inline constexpr int BattleGuideEvent_EnemyPreSkill = 5;
inline constexpr int BattleGuideEvent_ReachTime = 6;
inline constexpr int BattleGuideEvent_ReachPos = 7;

}  // namespace orv::app
