/*
 * Keeps the picture as loaded beside the part being shown, and draws that part over the content
 * size, either stretched or as a nine-slice.
 */
#include "engine/ui/ImageView.h"

#include "engine/ui/Scale9.h"

namespace orv::engine::ui {

std::shared_ptr<ImageView> ImageView::create(const std::string& name, TextureResType type) {
  auto v = make<ImageView>();
  v->loadTexture(name, type);
  return v;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
  whole_ = loadTextureRef(name, type);
  // A new picture starts out shown whole, so a part chosen for the previous one is lost.
  picture_ = whole_;
  adaptContentSize(picture_.originalSize);
}

void ImageView::setTextureRect(const Rect& rect) {
  if (whole_.empty()) return;
  // The part is cut from the whole picture, not from the part now shown, so a second call replaces
  // the first instead of cutting further into it.
  picture_ = subTextureRef(whole_, rect);
  adaptContentSize(picture_.originalSize);
}

void ImageView::draw(Renderer& r, const DrawState& s) {
  Size sz = getContentSize();
  if (picture_.empty() || sz.width <= 0 || sz.height <= 0) return;
  PictureDraw how;
  how.shader = getShaderState();
  how.blend = blend_;
  how.flipX = flipX_;
  how.flipY = flipY_;
  how.skin = skin_;
  if (scale9_) drawNineSlice(r, s, picture_, insets_, sz, how);
  else drawPicture(r, s, picture_, Rect(0, 0, sz.width, sz.height), how);
}

void ImageView::copyPropertiesTo(Node& copy) const {
  Widget::copyPropertiesTo(copy);
  auto& v = static_cast<ImageView&>(copy);
  v.whole_ = whole_;
  v.picture_ = picture_;
  v.scale9_ = scale9_;
  v.insets_ = insets_;
  v.flipX_ = flipX_;
  v.flipY_ = flipY_;
  v.blend_ = blend_;
  v.skin_ = skin_;
}

}  // namespace orv::engine::ui
