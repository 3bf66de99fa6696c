/*
 * Draws a text field over a nine-slice background: draw paints the picture first, so that
 * TextField::draw puts its output on top, and the textArea override supplies the inset rectangle.
 */
#include "engine/ui/EditBox.h"

#include <algorithm>

#include "engine/ui/Scale9.h"

namespace orv::engine::ui {

std::shared_ptr<EditBox> EditBox::create(Size size, const std::string& background, TextureResType type) {
  auto b = make<EditBox>();
  b->setContentSize(size);
  if (!background.empty()) b->setBackground(background, type);
  return b;
}

void EditBox::setBackground(const std::string& name, TextureResType type) { background_ = loadTextureRef(name, type); }

Rect EditBox::textArea() const {
  Size s = getContentSize();
  // Capping the inset at half the width keeps the area's width from going negative: a box 6 wide
  // gets an inset of 3 and a text width of 0.
  float inset = std::min(kTextInset, s.width / 2);
  return Rect(inset, 0, s.width - 2 * inset, s.height);
}

void EditBox::draw(Renderer& r, const DrawState& s) {
  Size sz = getContentSize();
  if (!background_.empty() && sz.width > 0 && sz.height > 0) {
    PictureDraw how;
    how.shader = getShaderState();
    how.skin = SkinKind::TextField;
    drawNineSlice(r, s, background_, insets_, sz, how);
  }
  TextField::draw(r, s);
}

void EditBox::copyPropertiesTo(Node& copy) const {
  TextField::copyPropertiesTo(copy);
  auto& b = static_cast<EditBox&>(copy);
  b.background_ = background_;
  b.insets_ = insets_;
}

}  // namespace orv::engine::ui
