#pragma once
// A row of the recharge boards (all players, the own union's members): the
// base row with "累计钻石" and the diamonds the player recharged in total.
#include "app/uitab/rankList/hpTop10/HpTopItem.h"

namespace orv::app {

class PlayerLjrgItem : public HpTopItem {
 public:
  using HpTopItem::HpTopItem;
  const char* typeName() const override { return "PlayerLjrgItem"; }

 protected:
  void _initRankLab() override;
  void setRankKeyLab(const nlohmann::json& row) override;
};

}  // namespace orv::app
