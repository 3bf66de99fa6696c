#pragma once
// The hidden layer between an invasion stage's launch and its battle. It
// takes the stage the pre-battle screen handed over (EvilPvpData), shows the
// player with the heroes of the stage's line-up as they are at the launch
// (the player may have changed them on the line-up screen since) against the
// stand-in opponent, and asks the server to start the co-operative battle
// through its base.
#include <memory>

#include "app/uitab/battlePrepare/basePvpLoading.h"

namespace orv::app::evilUi {

class EvilPvpLoading : public myLoadingLayout {
 public:
  static constexpr const char* kSound = "fight";

  EvilPvpLoading(const std::shared_ptr<UIControl>& uiC, PvpLoadingData handOver);
  static std::shared_ptr<EvilPvpLoading> create(const std::shared_ptr<UIControl>& uiC, const PvpLoadingData& handOver);
  const char* typeName() const override { return "EvilPvpLoading"; }

  // `handOver` with the player's side rebuilt: the player record, and the
  // heroes of the line-up `fmtTyp` in slot order (none without a type).
  static PvpLoadingData withOwnSide(PvpLoadingData handOver);
};

}  // namespace orv::app::evilUi
