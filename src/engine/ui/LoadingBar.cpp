/*
 * Turns a percentage into a covered rectangle of the widget and draws the picture there.
 * loadTexture offers the picture's size to the widget, setPercent bounds the share, and draw asks
 * filledRect for the area on each call, so a changed percentage or direction needs no further
 * update.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Scale9.h"

namespace orv::engine::ui {

std::shared_ptr<LoadingBar> LoadingBar::create(const std::string& name, float percent, TextureResType type) {
  auto b = make<LoadingBar>();
  b->loadTexture(name, type);
  b->setPercent(percent);
  return b;
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
  picture_ = loadTextureRef(name, type);
  adaptContentSize(picture_.originalSize);
}

void LoadingBar::setPercent(float percent) {
  // std::clamp would let a NaN through, since both its comparisons with the limits are false.
  percent_ = std::isnan(percent) ? 0 : std::clamp(percent, 0.0f, 100.0f);
}

Rect LoadingBar::filledRect() const {
  Size s = getContentSize();
  float w = s.width * percent_ / 100;
  // At 25 percent of a node 200 wide, w is 50: Left covers x 0 to 50, Right 150 to 200.
  return direction_ == Direction::Left ? Rect(0, 0, w, s.height) : Rect(s.width - w, 0, w, s.height);
}

void LoadingBar::draw(Renderer& r, const DrawState& s) {
  Rect fill = filledRect();
  if (picture_.empty() || fill.size.width <= 0 || fill.size.height <= 0) return;
  PictureDraw how;
  how.shader = getShaderState();
  how.skin = SkinKind::Bar;
  if (scale9_ || picture_.isPlaceholder()) {
    DrawState at = s;
    // The nine-slice call gets a size but no origin, so the offset of a bar filled from the right
    // goes into the transform.
    at.world = s.world.concat(AffineTransform{1, 0, 0, 1, fill.minX(), 0});
    drawNineSlice(r, at, picture_, insets_, fill.size, how);
    return;
  }
  // Cut the picture: the same share of its width as of the node's.
  Size pic = picture_.size;
  float share = percent_ / 100;
  Rect sub = direction_ == Direction::Left ? Rect(0, 0, pic.width * share, pic.height)
                                           : Rect(pic.width * (1 - share), 0, pic.width * share, pic.height);
  drawPicturePart(r, s, picture_, sub, fill, how);
}

void LoadingBar::copyPropertiesTo(Node& copy) const {
  Widget::copyPropertiesTo(copy);
  auto& b = static_cast<LoadingBar&>(copy);
  b.picture_ = picture_;
  b.percent_ = percent_;
  b.direction_ = direction_;
  b.scale9_ = scale9_;
  b.insets_ = insets_;
}

}  // namespace orv::engine::ui
