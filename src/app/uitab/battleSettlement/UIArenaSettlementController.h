#pragma once
// The result screen of a ranked arena fight: the campaign result screen
// showing the rank change instead of experience and coins, no items, the
// defeat title after any loss, and after the content either the rank panel
// (a new best rank, with the rank-break gold) or at once the post-battle
// message board with the replay share button.
#include <memory>
#include <string>
#include <vector>

#include "app/uitab/battleSettlement/UIChapterSettlementController.h"
#include "engine/nodes/Layer.h"

namespace orv::app {

class RankPanel;

class UIArenaSettlementController : public UIChapterSettlementController {
 public:
  static constexpr const char* kName = "UIArenaSettlementController";
  static constexpr uint8_t kRankDim = 125;

  using UIChapterSettlementController::UIChapterSettlementController;
  const char* className() const override { return kName; }
  void onEnter() override;
  void showOthers() override;

  // 1 after a win, 2 after a defeat: the board's list.
  int getWinOrLoseNum() const { return VO_ && VO_->pass ? 1 : 2; }
  void showRank(bool show);
  // The message board with the share button, once.
  void offerBoard();

  engine::LayerColor* rankLayer() const { return rankLayer_.get(); }
  RankPanel* rankPanel() const { return rankPanel_.get(); }

 protected:
  std::unique_ptr<BonusVO> makeVO() const override;
  SettlePlayerRecord successRecord() const override;
  std::vector<BonusItem> successItems() const override { return {}; }
  SettlePlayerRecord failureRecord() const override;
  std::string failureInfo() const override;

 private:
  std::shared_ptr<engine::LayerColor> rankLayer_;
  std::shared_ptr<RankPanel> rankPanel_;
};

}  // namespace orv::app
