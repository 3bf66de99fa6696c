#pragma once
// A progress bar: a picture shown from one end up to a percentage (0 to 100)
// of its width. The plain picture is cut; a nine-slice picture is drawn
// shorter, so its ends keep their shape.
#include "engine/ui/TextureRef.h"
#include "engine/ui/Widget.h"

namespace orv::engine::ui {

class LoadingBar : public Widget {
 public:
  // Which end the bar grows from.
  enum class Direction { Left, Right };

  LoadingBar() = default;
  static std::shared_ptr<LoadingBar> create() { return make<LoadingBar>(); }
  static std::shared_ptr<LoadingBar> create(const std::string& name, float percent = 0,
                                            TextureResType type = TextureResType::Local);
  const char* typeName() const override { return "LoadingBar"; }

  void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
  const TextureRef& getTexture() const { return picture_; }
  // Clamped to 0..100; a value that is not a number counts as 0.
  void setPercent(float percent);
  float getPercent() const { return percent_; }
  void setDirection(Direction d) { direction_ = d; }
  Direction getDirection() const { return direction_; }
  void setScale9Enabled(bool on) { scale9_ = on; }
  bool isScale9Enabled() const { return scale9_; }
  void setCapInsets(const CapInsets& c) { insets_ = c; }
  CapInsets getCapInsets() const { return insets_; }

  // The part of the node's rectangle the bar covers now.
  Rect filledRect() const;

  Size getVirtualRendererSize() const override { return picture_.originalSize; }
  void draw(Renderer& r, const DrawState& s) override;

 protected:
  NodePtr makeEmptyCopy() const override { return make<LoadingBar>(); }
  void copyPropertiesTo(Node& copy) const override;

 private:
  TextureRef picture_;
  float percent_ = 100;
  Direction direction_ = Direction::Left;
  bool scale9_ = false;
  CapInsets insets_;
};

using LoadingBarPtr = std::shared_ptr<LoadingBar>;

}  // namespace orv::engine::ui
