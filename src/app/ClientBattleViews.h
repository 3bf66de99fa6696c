#pragma once
// What the battle manager asks of the screens, as the client answers it: the
// battle screen on the stack behind the loading overlay, the kit's dialog
// for the live-watch question, and the PvP loading layer.
#include "app/BattleViews.h"

namespace orv::app {

class ClientBattleViews : public BattleViews {
 public:
  // The question sits above the screens and the loading overlay.
  static constexpr int kQuestionDepth = 10000;
  static constexpr float kQuestionTextWidth = 380;

  std::shared_ptr<BattleScreen> makeBattleScreen(BattleScreenData data) override;
  void openBattleScreen(const std::shared_ptr<BattleScreen>& screen, BattleLoading loading) override;
  std::shared_ptr<engine::Node> askToWatch(const std::string& text, std::function<void()> watch) override;
  std::unique_ptr<PvpLoadingLayer> makePvpLoading(const battle::SideBattleData& myData,
                                                  const battle::SideBattleData& enemyData) override;
  void showBusy(double seconds) override;
  void hideBusy() override;
  void openPrompt(int errCode) override;
};

}  // namespace orv::app
