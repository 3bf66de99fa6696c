#pragma once
// An opponent panel with the unit tooltip: the tooltip stands on the
// opening screen's layer above the panel (z-order 99999) and is fed every
// TOWER_SHOW_EMENY_INFO payload while the panel is open; it leaves with the
// panel.
#include <memory>

#include "app/uitab/privateShop/playerInfo/baseCBPlayerInfo.h"
#include "app/uitab/privateShop/playerInfo/monsterInfo.h"

namespace orv::app::priShop {

class iconDataplayerInfo : public baseCBPlayerInfo {
 public:
  static constexpr int kTooltipZ = 99999;

  explicit iconDataplayerInfo(std::weak_ptr<UIControl> uiC);
  ~iconDataplayerInfo() override;
  static std::shared_ptr<iconDataplayerInfo> create(std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "iconDataplayerInfo"; }

  monsterInfo* tooltip() const { return tooltip_.get(); }

 protected:
  void build() override;
  void onCleanup() override;

 private:
  std::shared_ptr<monsterInfo> tooltip_;
};

}  // namespace orv::app::priShop
