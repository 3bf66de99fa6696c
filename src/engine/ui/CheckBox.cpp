/*
 * Flips a selected flag when a touch ends and draws the background with the cross over it while
 * the flag is set. The background picture gives the box its size, and the cross does so only when
 * there is no background. Both pictures are stretched over the same content rectangle.
 */
#include "engine/ui/CheckBox.h"

namespace orv::engine::ui {

CheckBox::CheckBox() { setTouchEnabled(true); }

std::shared_ptr<CheckBox> CheckBox::create(const std::string& background, const std::string& cross,
                                           TextureResType type) {
  auto c = make<CheckBox>();
  c->loadTextureBackGround(background, type);
  c->loadTextureFrontCross(cross, type);
  return c;
}

void CheckBox::loadTextures(const std::string& bg, const std::string& bgSel, const std::string& cross,
                            const std::string& bgDis, const std::string& crossDis, TextureResType type) {
  loadTextureBackGround(bg, type);
  loadTextureBackGroundSelected(bgSel, type);
  loadTextureFrontCross(cross, type);
  loadTextureBackGroundDisabled(bgDis, type);
  loadTextureFrontCrossDisabled(crossDis, type);
}

void CheckBox::loadTextureBackGround(const std::string& name, TextureResType type) {
  background_ = loadTextureRef(name, type);
  adaptContentSize(background_.originalSize);
}
void CheckBox::loadTextureBackGroundSelected(const std::string& name, TextureResType type) {
  backgroundSelected_ = loadTextureRef(name, type);
}
void CheckBox::loadTextureFrontCross(const std::string& name, TextureResType type) {
  cross_ = loadTextureRef(name, type);
  // A background loaded later takes the size over again.
  if (background_.empty()) adaptContentSize(cross_.originalSize);
}
void CheckBox::loadTextureBackGroundDisabled(const std::string& name, TextureResType type) {
  backgroundDisabled_ = loadTextureRef(name, type);
}
void CheckBox::loadTextureFrontCrossDisabled(const std::string& name, TextureResType type) {
  crossDisabled_ = loadTextureRef(name, type);
}

void CheckBox::afterTouchHandled(TouchEventType type) {
  if (type != TouchEventType::Ended) return;
  // The flag changes before the listener runs, so isSelected already gives the new state inside
  // it.
  selected_ = !selected_;
  if (listener_) {
    // Calling a copy lets the listener replace or clear itself through addEventListener without
    // destroying the function that is running.
    auto l = listener_;
    l(*this, selected_ ? EventType::Selected : EventType::Unselected);
  }
}

void CheckBox::draw(Renderer& r, const DrawState& s) {
  Size sz = getContentSize();
  if (s.opacity == 0 || sz.width <= 0 || sz.height <= 0) return;
  Rect all(0, 0, sz.width, sz.height);
  // Returns the picture for the current state and sets its shader in how; a missing disabled
  // picture falls back to the greyed normal one.
  auto pick = [&](const TextureRef& normal, const TextureRef& held, const TextureRef& off, PictureDraw& how)
      -> const TextureRef& {
    how.shader = getShaderState();
    if (!isBright()) {
      if (!off.empty()) return off;
      how.shader = ShaderState::Gray;
      return normal;
    }
    if (isHighlighted() && !held.empty()) return held;
    return normal;
  };
  PictureDraw bgHow;
  drawPicture(r, s, pick(background_, backgroundSelected_, backgroundDisabled_, bgHow), all, bgHow);
  if (selected_) {
    PictureDraw crossHow;
    // The cross has no picture of its own for being held, so the normal one is passed twice.
    drawPicture(r, s, pick(cross_, cross_, crossDisabled_, crossHow), all, crossHow);
  }
}

// The listener is not copied, so a copy reports to nobody until it gets its own.
void CheckBox::copyPropertiesTo(Node& copy) const {
  Widget::copyPropertiesTo(copy);
  auto& c = static_cast<CheckBox&>(copy);
  c.background_ = background_;
  c.backgroundSelected_ = backgroundSelected_;
  c.cross_ = cross_;
  c.backgroundDisabled_ = backgroundDisabled_;
  c.crossDisabled_ = crossDisabled_;
  c.selected_ = selected_;
}

}  // namespace orv::engine::ui
