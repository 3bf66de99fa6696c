/*
 * Builds a star's sparkle from two endless actions on one sprite: a fast spin, and a sequence that
 * shows it, moves it along the scaled path, swells it, shrinks it to nothing and waits. The sprite
 * sits on a layer that is returned hidden, so nothing is seen until the caller shows that layer.
 */
#include "app/uitab/common/effect/AwakenStarEffect.h"

#include "app/uitab/common/KitPaths.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"

namespace orv::app::AwakenStarEffect {

using namespace engine;

std::array<Vec2, 5> pathFor(float starWidth) {
  // Both axes take the width's factor: a star 42 wide doubles the points, so {10.5, 21} becomes
  // {21, 42}.
  float k = starWidth / markSize.width;
  std::array<Vec2, 5> out = markPoints;
  for (auto& p : out) p = p * k;
  return out;
}

std::shared_ptr<ui::Layout> addEffect(Node& star) {
  Size size = star.getContentSize();
  float k = size.width / markSize.width;
  auto path = pathFor(size.width);
  auto layer = ui::Layout::create();
  layer->setContentSize(size);
  star.addChild(layer);
  auto light = Sprite::create(kit::kLightStar);
  light->setAnchorPoint({0.5f, 0.5f});
  light->setVisible(false);
  light->setPosition(path[0]);
  layer->addChild(light, 999);
  light->runAction(RepeatForever::create(RotateBy::create(0.01, 13)));
  Sprite* self = light.get();  // the loop belongs to the light itself
  std::vector<ActionPtr> loop;
  loop.push_back(Show::create());
  for (size_t i = 1; i < path.size(); ++i) loop.push_back(MoveTo::create(0.15, path[i]));
  loop.push_back(ScaleTo::create(0.1, 1.35f * k));
  loop.push_back(DelayTime::create(0.4));
  loop.push_back(ScaleTo::create(0.3, 0.0f));
  loop.push_back(Hide::create());
  // Place and scale are reset while the light is hidden, so the jump back to the start is not
  // seen.
  loop.push_back(CallFunc::create([self, start = path[0]] {
    self->setPosition(start);
    self->setScale(1);
  }));
  loop.push_back(DelayTime::create(2.5));
  light->runAction(RepeatForever::create(std::make_unique<Sequence>(std::move(loop))));
  layer->setVisible(false);
  return layer;
}

}  // namespace orv::app::AwakenStarEffect
