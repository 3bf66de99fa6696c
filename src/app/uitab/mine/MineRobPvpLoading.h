#pragma once
// The versus layer between a mine rob's launch and its battle: the player
// with his saved rob line-up against the chosen defender's standing heroes.
// It asks the server to start the rob battle and, through its base, starts
// it when the answer comes.
//
// A start the server refuses (an error answer) or leaves unanswered gives
// the rob back: the battle mark is cleared, the energy the launch took is
// returned (the server took none; its next figure overrides ours) and
// kStartRefused tells the rob page to test its window again.
#include <memory>
#include <string_view>
#include <vector>

#include "app/models/FmtM.h"
#include "app/uitab/battlePrepare/basePvpLoading.h"

namespace orv::app {

class MineRobPvpLoading : public myLoadingLayout {
 public:
  static constexpr const char* kSound = "fight";
  // Posted after a refused or unanswered start has been undone.
  static constexpr std::string_view kStartRefused = "mine_rob_start_refused";

  MineRobPvpLoading(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data);
  static std::shared_ptr<MineRobPvpLoading> create(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data);
  const char* typeName() const override { return "MineRobPvpLoading"; }

  // `data` completed for the rob: the player's side from the player record
  // and the saved rob line-up, the defender without a guild, and what the
  // start request and the battle need from the mine model.
  static PvpLoadingData withRobbery(PvpLoadingData data);
  // The occupied slots of a rob line-up, in slot order, as own heroes.
  static std::vector<PvpLoadingHero> lineUpHeroes(const LineUp& robLineUp);

 protected:
  void onStartRefused() override;
};

}  // namespace orv::app
