#pragma once
// Shows part of a sprite by a percentage: a bar that grows from a midpoint
// along the change-rate axes, or a radial sweep clockwise from twelve o'clock.
#include "engine/nodes/Sprite.h"

namespace orv::engine {

class ProgressTimer : public Node {
 public:
  enum class Type { Bar, Radial };

  ProgressTimer() = default;
  static std::shared_ptr<ProgressTimer> create(SpritePtr sprite);
  const char* typeName() const override { return "ProgressTimer"; }

  void setSprite(SpritePtr sprite);
  const SpritePtr& getSprite() const { return sprite_; }
  void setType(Type t) { type_ = t; }
  Type getType() const { return type_; }
  // 0 to 100.
  void setPercentage(float p);
  float getPercentage() const { return percentage_; }
  // Where the bar grows from, (0..1, 0..1) of the sprite.
  void setMidpoint(Vec2 m) { midpoint_ = m; }
  Vec2 getMidpoint() const { return midpoint_; }
  // Which axes the bar grows along: (1, 0) horizontal, (0, 1) vertical.
  void setBarChangeRate(Vec2 r) { changeRate_ = r; }
  Vec2 getBarChangeRate() const { return changeRate_; }
  void setReverseDirection(bool r) { reverse_ = r; }
  bool isReverseDirection() const { return reverse_; }

  // The visible part of a bar, in the node's own space.
  Rect visibleBarRect() const;

  void draw(Renderer& r, const DrawState& s) override;

 protected:
  NodePtr makeEmptyCopy() const override { return make<ProgressTimer>(); }
  void copyPropertiesTo(Node& copy) const override;

 private:
  void drawRadial(Renderer& r, const DrawState& s);
  SpritePtr sprite_;
  Type type_ = Type::Radial;
  float percentage_ = 0;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 changeRate_{1, 1};
  bool reverse_ = false;
};

}  // namespace orv::engine
