/*
 * Fills a dimmed full-screen layer with one line naming both players and takes it down when a tap
 * on it ends. create hands over the target before build runs, because build reads the opponent's
 * name and line-up from it.
 */
#include "app/uitab/arena/freepkLoading.h"

#include "app/models/Player.h"
#include "app/uitab/common/KitScene.h"
#include "base/Log.h"
#include "engine/ui/Text.h"

namespace orv::app {

std::shared_ptr<freepkLoading> freepkLoading::create(std::weak_ptr<UIControl> owner, FreePkTarget target) {
  auto layer = engine::make<freepkLoading>();
  layer->owner_ = std::move(owner);
  layer->target_ = std::move(target);
  layer->build();
  return layer;
}

void freepkLoading::build() {
  setName("freepkLoading");
  const engine::Size screen = screenSize();
  setContentSize(screen);
  setBackGroundColorType(engine::ui::Layout::BackGroundColorType::Solid);
  setBackGroundColor(engine::Color3B{0, 0, 0});
  setBackGroundColorOpacity(180);
  setTouchEnabled(true);
  std::string enemy;
  // A nickname that is absent or not a string leaves enemy empty, so the line still reads with the
  // player's own name; get would throw on another type.
  if (auto n = target_.tagerData.find("nickname"); n != target_.tagerData.end() && n->is_string())
    enemy = n->get<std::string>();
  const std::string own = Player ? Player->getNickname() : std::string();
  auto line = engine::ui::Text::create(own + "  VS  " + enemy, "", 32);
  line->setPosition(screen.width / 2, screen.height / 2);
  addChild(line);
  logInfo("freepkLoading: versus layer against player %lld with %zu heroes",
          static_cast<long long>(target_.tagerData.value("id", int64_t{0})), target_.tagerHeroLst.size());
  // The layer keeps this listener, so a strong pointer inside it would keep the layer alive for
  // good. The locked copy also holds the layer until removeFromParent has returned.
  std::weak_ptr<engine::Node> weak = ptr();
  addTouchEventListener([weak](engine::ui::Widget&, engine::ui::TouchEventType t) {
    if (t != engine::ui::TouchEventType::Ended) return;
    if (auto self = weak.lock()) self->removeFromParent();
  });
}

}  // namespace orv::app
