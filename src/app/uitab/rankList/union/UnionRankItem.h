#pragma once
// A row of the union liveness board: the union's logo where a player row
// has its head (no VIP badge), the union's name with "周活跃度" and the
// week's liveness, and "会长" with the chairman and "公会等级" with the
// level on the second line. The row keeps its record; a tap opens the union
// view above the leaderboard.
#include <memory>
#include <optional>

#include "app/uitab/rankList/hpTop10/HpTopItem.h"
#include "app/uitab/rankList/union/UnionBoardRow.h"

namespace orv::app {

class UnionInfoController;

class UnionRankItem : public HpTopItem {
 public:
  static constexpr float kLogoW = 90;

  explicit UnionRankItem(std::weak_ptr<UIControl> uiC);
  ~UnionRankItem() override;
  const char* typeName() const override { return "UnionRankItem"; }
  void setRankData(const nlohmann::json& row) override;

  // The union view of the last tap (none before one).
  UnionInfoController* unionInfo() const { return unionInfo_.get(); }
  // Opens the union view of the row shown (the tap).
  void showUnionInfo();

  engine::ui::ImageView* logo() const { return logo_.get(); }
  engine::ui::Text* lvlTitleLab() const { return lvlTitleLab_.get(); }
  engine::ui::Text* lvlLab() const { return lvlLab_.get(); }
  const std::optional<rankUnion::UnionBoardRow>& shown() const { return shown_; }
  const nlohmann::json& rowData() const { return rowData_; }

 protected:
  void _initIcon() override;
  void _initRankLab() override;
  void setRankKeyLab(const nlohmann::json& row) override;
  void addEvent() override;

  std::shared_ptr<engine::ui::ImageView> logo_;
  std::shared_ptr<engine::ui::Text> lvlTitleLab_, lvlLab_;
  std::optional<rankUnion::UnionBoardRow> shown_;
  nlohmann::json rowData_;
  std::unique_ptr<UnionInfoController> unionInfo_;
};

}  // namespace orv::app
