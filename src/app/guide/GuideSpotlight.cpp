/*
 * Builds a dark sheet with a hole from one sprite, cut from the centre of the picture, and up to
 * four colour layers around it. The children are placed in the picture's own pixels and only the
 * root is scaled, so the pieces grow together and stay flush. Without pixels to read, the whole
 * sprite is used instead.
 */
#include "app/guide/GuideSpotlight.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"

namespace orv::app {

using engine::Color4B;
using engine::Rect;
using engine::Size;

engine::NodePtr makeGuideSpotlight(const std::string& picture, float scale) {
  auto whole = engine::Sprite::create(picture);
  const engine::TexturePtr& texture = whole->getTexture();
  auto root = engine::Node::create();
  root->setName("guideSpotlight");
  root->setAnchorPoint({0.5f, 0.5f});
  root->setScale(scale);
  if (!texture || texture->isPlaceholder() || texture->image().empty()) {
    root->setContentSize(whole->getContentSize());
    whole->setAnchorPoint({0, 0});
    root->addChild(whole);
    return root;
  }
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  root->setContentSize({w, h});
  const float cw = std::min(w, static_cast<float>(kSpotlightCore)),
              ch = std::min(h, static_cast<float>(kSpotlightCore));
  // Whole pixels keep the cut sharp. A picture of 100 by 81 gives x0 18 and y0 8, and the core's
  // bottom at 81 - 8 - 64 = 9.
  const float x0 = std::floor((w - cw) / 2), y0 = std::floor((h - ch) / 2);

  auto frame = std::make_shared<engine::SpriteFrame>();
  frame->texture = texture;
  frame->rect = Rect(x0, y0, cw, ch);  // picture pixels from the top left
  frame->originalSize = Size(cw, ch);
  frame->name = picture + "#core";
  auto core = engine::Sprite::createWithSpriteFrame(frame);
  core->setAnchorPoint({0, 0});
  core->setPosition(x0, h - y0 - ch);  // node space counts from the bottom
  root->addChild(core);

  const Color4B edge = texture->image().pixel(0, 0).value_or(Color4B{0, 0, 0, 0});
  const float left = x0, right = x0 + cw, bottom = h - y0 - ch, top = h - y0;
  auto band = [&](float x, float y, float bw, float bh) {
    if (bw <= 0 || bh <= 0) return;
    auto b = engine::LayerColor::create(edge, {bw, bh});
    b->setPosition(x, y);
    root->addChild(b);
  };
  // The side bands take the full height and the other two only the core's width. An overlap of
  // translucent bands would show darker.
  band(0, 0, left, h);
  band(right, 0, w - right, h);
  band(left, 0, cw, bottom);
  band(left, top, cw, h - top);
  return root;
}

}  // namespace orv::app
