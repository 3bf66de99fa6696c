#pragma once
// The versus layer between an escort robbery's launch and its battle: the
// player with the saved robbing line-up against the caravan owner's escort
// defence. It asks the server to start the robbery (kind 4) as it is made;
// the battle runs in the escort's instance, where the caravan guard joins
// the robbed side.
#include <memory>
#include <vector>

#include "app/models/FmtM.h"
#include "app/uitab/battlePrepare/basePvpLoading.h"

namespace orv::app::escortUi {

class escortLoading : public myLoadingLayout {
 public:
  static constexpr const char* kSound = "fight";

  // `data` holds the target side (tagerData, tagerHeroLst) and loadingID;
  // the own side is filled from the player record and the robbing line-up.
  escortLoading(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data);
  static std::shared_ptr<escortLoading> create(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data);
  const char* typeName() const override { return "escortLoading"; }

  // `data` with the own side: {nickname, id, mid, no guild} of the player
  // and the robbing line-up's heroes; the target keeps no guild either.
  static PvpLoadingData withOwnSide(PvpLoadingData data);
  // The occupied slots of a robbing line-up in slot order, as own heroes; a
  // slot whose hero is not owned is skipped.
  static std::vector<PvpLoadingHero> lineUpHeroes(const LineUp& robLineUp);
};

}  // namespace orv::app::escortUi
