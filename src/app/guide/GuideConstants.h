#pragma once
// The battle moments a battle guide's event group starts on (its BEvent, and
// a guide row's GuideOverEvent), and the guide node names whose steps want a
// snapshot of the screen. The battle library and the result screen raise
// the end events under these same names; the names here are those entities,
// so that code seeing both finds one.
#include <algorithm>
#include <array>
#include <string_view>

#include "app/battle/BDefine.h"
#include "app/common/BattleOverConstants.h"

namespace orv::app {

// An enemy unit named by p1 enters its chase state.
inline constexpr int BattleGuideEvent_EnemyInFmt = 1;
// 2: the battle ends with any result (as GuideOverEvent: done at any end);
// 3: the player's side wins; 4: the player's side loses.
using battle::BattleGuideEvent_BattleLoss;
using battle::BattleGuideEvent_BattleOver;
using battle::BattleGuideEvent_BattleWin;
// An enemy unit named by p1 begins the wind-up of a skill.
inline constexpr int BattleGuideEvent_EnemyPreSkill = 5;
// The battle time reaches p1 seconds.
inline constexpr int BattleGuideEvent_ReachTime = 6;
// An own unit named by p1 comes within 20 units of (p2, p3).
inline constexpr int BattleGuideEvent_ReachPos = 7;
// 8, BattleGuideEvent_BSettleMent: the campaign result screen is shown.

static_assert(BattleGuideEvent_BattleOver == 2 && BattleGuideEvent_BattleWin == 3 && BattleGuideEvent_BattleLoss == 4 &&
              BattleGuideEvent_BSettleMent == 8);

// Guide node names whose steps want a snapshot of the screen under them.
// The engine itself does not consult the list.
inline constexpr std::array<std::string_view, 8> NeedScreenshotGuideNodeLst = {
    "HeroBase_1",  "HeroBase_2",  "HeroBase_3",   "EquipSlot_1",
    "EquipSlot_2", "EquipSlot_3", "task_receive", "equip_stren_stren_btn"};

constexpr bool needScreenshotGuideNode(std::string_view name) {
  return std::find(NeedScreenshotGuideNodeLst.begin(), NeedScreenshotGuideNodeLst.end(), name) !=
         NeedScreenshotGuideNodeLst.end();
}

}  // namespace orv::app
