#pragma once
// A row of the demon-invasion board: the base row with "封印数" and the
// player's seal count as its value. Being of the kind "evil", its tap
// passes the count to the player-info popup.
#include "app/uitab/rankList/hpTop10/HpTopItem.h"

namespace orv::app {

class EvilRankItem : public HpTopItem {
 public:
  explicit EvilRankItem(std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "EvilRankItem"; }
  void setRankData(const nlohmann::json& row) override;

 protected:
  void _initRankLab() override;
  void setRankKeyLab(const nlohmann::json& row) override;
};

}  // namespace orv::app
