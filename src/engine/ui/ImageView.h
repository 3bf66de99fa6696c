#pragma once
// A picture widget: a file or an atlas frame, drawn whole (stretched to a
// size the caller fixes) or as a nine-slice with cap insets.
#include "engine/ui/TextureRef.h"
#include "engine/ui/Widget.h"

namespace orv::engine::ui {

class ImageView : public Widget {
 public:
  ImageView() = default;
  static std::shared_ptr<ImageView> create() { return make<ImageView>(); }
  static std::shared_ptr<ImageView> create(const std::string& name, TextureResType type = TextureResType::Local);
  const char* typeName() const override { return "ImageView"; }

  void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
  const TextureRef& getTexture() const { return picture_; }
  // Shows only this part of the picture (picture pixels, top-left origin).
  void setTextureRect(const Rect& rect);
  void setScale9Enabled(bool on) { scale9_ = on; }
  bool isScale9Enabled() const { return scale9_; }
  void setCapInsets(const CapInsets& insets) { insets_ = insets; }
  CapInsets getCapInsets() const { return insets_; }
  void setFlippedX(bool f) { flipX_ = f; }
  void setFlippedY(bool f) { flipY_ = f; }
  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }
  void setBlendMode(BlendMode b) { blend_ = b; }
  // How the picture draws when it is missing (Auto: as its name suggests).
  void setMissingSkin(SkinKind k) { skin_ = k; }
  SkinKind getMissingSkin() const { return skin_; }

  Size getVirtualRendererSize() const override { return picture_.originalSize; }
  void draw(Renderer& r, const DrawState& s) override;

 protected:
  NodePtr makeEmptyCopy() const override { return make<ImageView>(); }
  void copyPropertiesTo(Node& copy) const override;

 private:
  TextureRef whole_;    // as loaded
  TextureRef picture_;  // what is drawn (a part of `whole_` after setTextureRect)
  bool scale9_ = false;
  CapInsets insets_;
  bool flipX_ = false, flipY_ = false;
  BlendMode blend_ = BlendMode::Alpha;
  SkinKind skin_ = SkinKind::Auto;
};

using ImageViewPtr = std::shared_ptr<ImageView>;

}  // namespace orv::engine::ui
