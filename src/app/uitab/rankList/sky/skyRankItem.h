#pragma once
// A row of the sky-arena board: the rank the row carries (not its
// position), the player's head, VIP badge and nickname, "贡献" with his
// share of the zone's score, and on the second line his zone's name and
// "积分" with his sky score. Its height is known from construction on.
#include "app/uitab/rankList/hpTop10/HpTopItem.h"

namespace orv::app {

class skyRankItem : public HpTopItem {
 public:
  using HpTopItem::HpTopItem;
  const char* typeName() const override { return "skyRankItem"; }
  void setRankData(const nlohmann::json& row) override;

  engine::ui::Text* scoreTitleLab() const { return scoreTitleLab_.get(); }
  engine::ui::Text* scoreLab() const { return scoreLab_.get(); }

 protected:
  void _initRankLab() override;
  void setRankKeyLab(const nlohmann::json& row) override;

  std::shared_ptr<engine::ui::Text> scoreTitleLab_, scoreLab_;
};

}  // namespace orv::app
