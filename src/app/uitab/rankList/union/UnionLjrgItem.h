#pragma once
// A row of the union recharge board: the union row with "累计钻石" and the
// union's recharge total as its value.
#include "app/uitab/rankList/union/UnionRankItem.h"

namespace orv::app {

class UnionLjrgItem : public UnionRankItem {
 public:
  using UnionRankItem::UnionRankItem;
  const char* typeName() const override { return "UnionLjrgItem"; }

 protected:
  void _initRankLab() override;
  void setRankKeyLab(const nlohmann::json& row) override;
};

}  // namespace orv::app
