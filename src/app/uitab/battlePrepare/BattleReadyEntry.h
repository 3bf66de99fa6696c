#pragma once
// The way into the battle preparation of a campaign instance (from the item
// popups and the tasks): the instance to fight and the item the player came
// for are recorded, the campaign model is told the instance, then the
// router's preparation screen "UIBattleReadyControllerNew" opens on the
// owner's layer. Until that screen is registered the entry logs and opens
// nothing.
#include <cstdint>
#include <optional>

#include "app/ScreenLayer.h"
#include "app/ScreenTable.h"
#include "app/UIControl.h"

namespace orv::app {

struct BattleReadyRequest {
  int insId = 0;
  int sid = 0;
  int64_t needGoodsID = 0;
};

inline constexpr const char* kBattleReadyLayout = screen_layout::BattleReady;
inline constexpr const char* kBattleReadyName = "UIBattleReadyControllerNew";

// Records the request and opens the screen on `parentLayer` with the
// arguments [insId, sid] (and the goods id when there is one); none (logged)
// while the router has no such screen.
UIControlPtr openBattleReady(const BattleReadyRequest& request, const ScreenLayerPtr& parentLayer);
// The instance last recorded to fight, or nothing.
const std::optional<BattleReadyRequest>& lastBattleReadyRequest();
void clearBattleReadyRequest();

}  // namespace orv::app
