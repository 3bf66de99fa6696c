/*
 * Answers two questions about a play mode, how its screen looks and which stage stands behind it,
 * by switches that keep no state. The two are independent: a new mode left out of both fights,
 * offers no hired heroes, shows no bars and takes the chosen stage as its background.
 */
#include "app/uitab/lineup/ui/lineupModes.h"

#include <algorithm>

#include "app/common/BattleOverConstants.h"
#include "app/common/GameplayConstants.h"

namespace orv::app::lineupModes {

namespace {

constexpr int kMineStage = 30006;
constexpr int kWarehouseStage = 30007;
constexpr int kTowerSubId = 10;

bool fightsAChosenStage(int mode) {
  switch (mode) {
    case LINEUP_TYPE_INS:
    case FMT_MID_SPE_MAN_INS:
    case FMT_MID_SPE_KNIFE_INS:
    case FMT_MID_SPE_WOMAN_INS:
    case FMT_MID_SPE_MAGIC_INS:
    case luaDefine::FMT_EVIL_WUGONG_INS:
    case luaDefine::FMT_EVIL_WUFANG_INS:
    case luaDefine::FMT_EVIL_FAGONG_INS:
    case luaDefine::FMT_EVIL_FAFANG_INS:
    case luaDefine::FMT_UNION_INS: return true;
    default: return false;
  }
}

}  // namespace

// The values stand in the order of ModeLook's fields: {OK_BTN_TYP_SAVE, true, true} for the tower
// means that OK saves, hired heroes are offered and bars are shown.
ModeLook lookOf(int mode) {
  switch (mode) {
    case LINEUP_TYPE_INS:
    case FMT_MID_SPE_MAN_INS:
    case FMT_MID_SPE_KNIFE_INS:
    case FMT_MID_SPE_WOMAN_INS:
    case FMT_MID_SPE_MAGIC_INS: return {OK_BTN_TYP_FIGHT, true, false};
    case LINEUP_TYPE_CLIMBTOWER: return {OK_BTN_TYP_SAVE, true, true};
    case FMT_ROB_MINE_INS: return {OK_BTN_TYP_FIGHT, false, true};
    case LINEUP_TYPE_WAR:
    case LINEUP_TYPE_WALF:
    case LINEUP_TYPE_SHOPD:
    case LINEUP_TYPE_ESCORT:
    case LINEUP_TYPE_MINE:
    case FMT_WORLDBOSS_CHLG_INS: return {OK_BTN_TYP_SAVE, false, false};
    default: return {OK_BTN_TYP_FIGHT, false, false};
  }
}

// Tower floor 3 gives {TOWER_INS_ID + 3, 10}; a floor of 0 or less counts as 1, so the bare
// TOWER_INS_ID is not returned for the tower.
std::optional<std::pair<int, int>> backgroundStage(int mode, const BackgroundInputs& in) {
  if (fightsAChosenStage(mode)) return in.chosenStage;
  switch (mode) {
    case LINEUP_TYPE_WAR:
    case FMT_ARENA_CHLG_INS: return std::pair{ARENA_INS_ID, 0};
    case LINEUP_TYPE_WALF: return std::pair{LADDER_INS_ID, 0};
    case LINEUP_TYPE_SHOPA:
    case LINEUP_TYPE_SHOPD: return std::pair{MSHOP_MONSTER_ID, 0};
    // Floor n's fights are stages of TOWER_INS_ID + n, as the tower's own.
    case LINEUP_TYPE_CLIMBTOWER: return std::pair{TOWER_INS_ID + std::max(in.towerFloor, 1), kTowerSubId};
    case LINEUP_TYPE_ESCORT:
    case luaDefine::FMT_ESCORT_CHLG_INS: return std::pair{luaDefine::ESCORT_INS_ID, 0};
    case LINEUP_TYPE_FRIENDPK: return std::pair{FRIEND_CHLG_INS_ID, 0};
    // Type 1 gives stage 30006; other values, the default 0 included, give 30007.
    case LINEUP_TYPE_MINE: return std::pair{in.mineType == 1 ? kMineStage : kWarehouseStage, 0};
    case FMT_ROB_MINE_INS: return std::pair{in.robbedMineType == 1 ? kMineStage : kWarehouseStage, 0};
    case FMT_WORLDBOSS_CHLG_INS: return std::pair{luaDefine::WORLDBOSS_INS_ID, 0};
    // Passes an empty choice on as it is, so the caller must be ready for nothing.
    default: return in.chosenStage;
  }
}

}  // namespace orv::app::lineupModes
