#pragma once
// The way into the battle preparation of a campaign instance from the item
// popups: the instance to fight and the item the player came for are
// recorded, then the preparation screen "UIBattleReadyControllerNew" opens
// on the owner's layer. Its screen comes with the battle-preparation
// screens; until one is registered the entry logs and opens nothing.
#include <cstdint>
#include <functional>
#include <optional>

#include "app/ScreenLayer.h"
#include "app/UIControl.h"

namespace orv::app {

struct BattleReadyRequest {
  int insId = 0;
  int sid = 0;
  int64_t needGoodsID = 0;
};

inline constexpr const char* kBattleReadyLayout = "res/uitab/uiBattleReady/uiBattleReadyNew.json";
inline constexpr const char* kBattleReadyName = "UIBattleReadyControllerNew";

// The preparation screen's controller for a request, once that screen is built.
using BattleReadyFactory = std::function<UIControllerPtr(const BattleReadyRequest&)>;
void setBattleReadyFactory(BattleReadyFactory factory);

// Records the request and opens the screen on `parentLayer`; none (logged)
// without a factory.
UIControlPtr openBattleReady(const BattleReadyRequest& request, const ScreenLayerPtr& parentLayer);
// The instance last recorded to fight, or nothing.
const std::optional<BattleReadyRequest>& lastBattleReadyRequest();
void clearBattleReadyRequest();

}  // namespace orv::app
