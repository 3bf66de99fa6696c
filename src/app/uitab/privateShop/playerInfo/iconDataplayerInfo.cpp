/*
 * Adds a unit tooltip to the base panel and drives it by event. build() creates the tooltip, picks
 * its parent and subscribes; onCleanup() hides and detaches it before the base cleans up.
 */
#include "app/uitab/privateShop/playerInfo/iconDataplayerInfo.h"

#include "app/UIControl.h"
#include "app/common/events/TowerEvents.h"

namespace orv::app::priShop {

using namespace engine;

iconDataplayerInfo::iconDataplayerInfo(std::weak_ptr<UIControl> uiC) : baseCBPlayerInfo(std::move(uiC)) {}

// Once a base destructor runs, virtual calls no longer reach this class's onCleanup(), so
// cleanup() is called while they still do.
iconDataplayerInfo::~iconDataplayerInfo() { cleanup(); }

std::shared_ptr<iconDataplayerInfo> iconDataplayerInfo::create(std::weak_ptr<UIControl> uiC) {
  auto p = make<iconDataplayerInfo>(std::move(uiC));
  p->build();
  return p;
}

void iconDataplayerInfo::build() {
  baseCBPlayerInfo::build();
  tooltip_ = monsterInfo::create();
  // Above the panel on the screen's layer; without a screen, above the body.
  auto screen = uiC_.lock();
  if (auto layer = screen ? screen->getLayer() : nullptr) layer->addChild(tooltip_, kTooltipZ);
  else addChild(tooltip_, kTooltipZ);
  std::weak_ptr<baseCBPlayerInfo> weak = weakSelf();
  // The listener holds the panel weakly, so the subscription does not keep it alive. A null
  // payload hides the tooltip.
  listen(TOWER_SHOW_EMENY_INFO, [weak](nlohmann::json* d) {
    auto me = std::static_pointer_cast<iconDataplayerInfo>(weak.lock());
    if (!me || me->isClosed() || !me->tooltip_) return;
    if (d) me->tooltip_->setData(*d);
    else me->tooltip_->setVisible(false);
  });
}

void iconDataplayerInfo::onCleanup() {
  // The tooltip may hang on the screen's layer, where removing the panel would leave it behind.
  if (tooltip_) {
    tooltip_->setVisible(false);
    tooltip_->removeFromParent();
  }
  baseCBPlayerInfo::onCleanup();
}

}  // namespace orv::app::priShop
