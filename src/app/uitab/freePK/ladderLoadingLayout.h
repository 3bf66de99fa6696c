#pragma once
// The ladder's versus layer: the common layer of the server-started fights
// with the duel's kind. It asks for the duel (801 {PvpType 1, EnemyID}) only
// when its loading id names another player, so the invited side sends
// nothing and waits for the server's battle data.
#include <memory>

#include "app/uitab/battlePrepare/basePvpLoading.h"

// Its own namespace: the arena's layer and the common one have the same name.
namespace orv::app::ladderLoading {

class myLoadingLayout : public orv::app::myLoadingLayout {
 public:
  myLoadingLayout(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data);
  const char* typeName() const override { return "ladderLoadingLayout"; }
};

}  // namespace orv::app::ladderLoading
