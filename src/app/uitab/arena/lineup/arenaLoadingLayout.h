#pragma once
// The arena's versus layer: the common PvP loading layer filled from the
// challenge store (warPvpData), which asks the game server for the fight
// against the stored opponent (801 {EnemyID, PvpType 2}) as it is made and
// plays the fight sound. The common layer takes the answer: both sides start
// the battle; a refusal, or a side without heroes, removes the layer and
// starts nothing; no answer in 15 s closes it with the time-out prompt.
#include <memory>

#include "app/uitab/battlePrepare/basePvpLoading.h"

// Its own namespace: the common layer of the other server-run modes has the
// same name.
namespace orv::app::arenaLineup {

class myLoadingLayout : public basePvpLoading {
 public:
  static constexpr const char* kSound = "fight";
  // The owner adds the layer above everything else on its layer.
  static constexpr int kZ = 999;

  // Takes the player's side now (warPvpData::saveMyData), builds the layer
  // and sends the request. Call after warPvpData::saveTagerData.
  static std::shared_ptr<myLoadingLayout> create(const std::shared_ptr<UIControl>& uiC);
  // create(), then added on the screen's layer at kZ; none without a layer.
  static std::shared_ptr<myLoadingLayout> open(const std::shared_ptr<UIControl>& uiC);

  // What the layer is given: both sides from the store (saveMyData first).
  static PvpLoadingData loadingData();
  // The start request for an opponent.
  static battle::MsgData startBody(int64_t enemyId);

  myLoadingLayout(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data);
  const char* typeName() const override { return "arenaLoadingLayout"; }
};

}  // namespace orv::app::arenaLineup
