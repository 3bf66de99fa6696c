#pragma once
// The unit tooltip of the enemy rows. Hidden when made; each
// TOWER_SHOW_EMENY_INFO payload shows it exactly when isShow is true, then
// filled from the record and standing at (x + 54, y + 98), up and right of
// the touched icon. Faulty payloads hide it with a log line.
#include <memory>

#include <nlohmann/json.hpp>

#include "app/uitab/privateShop/playerInfo/monsterTInfo.h"

namespace orv::app::priShop {

class monsterInfo : public monsterTInfo {
 public:
  static constexpr float kDx = 54, kDy = 98;

  static std::shared_ptr<monsterInfo> create();
  const char* typeName() const override { return "priShopMonsterInfo"; }
  void setData(const nlohmann::json& payload);
  void setData(const UnitTip& tip);
};

}  // namespace orv::app::priShop
