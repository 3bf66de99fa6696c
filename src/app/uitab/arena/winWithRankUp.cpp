#include "app/uitab/arena/winWithRankUp.h"

#include "app/common/MyArm.h"
#include "app/uitab/ladder/PvpPanelOwner.h"

namespace orv::app {

winWithRankUp::winWithRankUp() = default;
std::shared_ptr<winWithRankUp> winWithRankUp::create() { return engine::make<winWithRankUp>(); }
void winWithRankUp::onEffectStar() {}
void winWithRankUp::onItemGetCenter() {}
void winWithRankUp::moveToSide() {}
void winWithRankUp::getRightPos() {}
void winWithRankUp::build() {}
void winWithRankUp::addGlow(playerWin&, bool) {}
void winWithRankUp::startClash() {}
void winWithRankUp::onClashEvent() {}

std::shared_ptr<winWithRankUp> showArenaWinPopup(engine::Node& layer) {
  auto p = winWithRankUp::create();
  layer.addChild(p, winWithRankUp::kZ);
  return p;
}

std::shared_ptr<winWithRankUp> showArenaWinPopup(PvpPanelOwner& owner) {
  auto layer = owner.panelLayer();
  return layer ? showArenaWinPopup(*layer) : nullptr;
}

}  // namespace orv::app
