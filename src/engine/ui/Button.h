#pragma once
// A button with normal, pressed and disabled pictures (files or atlas
// frames; optionally nine-slice), an optional title, and a zoom while held.
// Looks: not bright shows the disabled picture (the normal one greyed when
// there is none); held shows the pressed picture (the normal one zoomed when
// there is none). Touch is on by default.
#include "engine/ui/Text.h"
#include "engine/ui/TextureRef.h"
#include "engine/ui/Widget.h"

namespace orv::engine::ui {

class Button : public Widget {
 public:
  Button();
  static std::shared_ptr<Button> create() { return make<Button>(); }
  static std::shared_ptr<Button> create(const std::string& normal, const std::string& pressed = "",
                                        const std::string& disabled = "",
                                        TextureResType type = TextureResType::Local);
  const char* typeName() const override { return "Button"; }

  void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                    TextureResType type = TextureResType::Local);
  void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::Local);
  void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::Local);
  void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::Local);
  const TextureRef& getNormalTexture() const { return normal_; }
  const TextureRef& getPressedTexture() const { return pressed_; }
  const TextureRef& getDisabledTexture() const { return disabled_; }

  void setScale9Enabled(bool on) { scale9_ = on; }
  bool isScale9Enabled() const { return scale9_; }
  void setCapInsets(const CapInsets& insets) { insets_ = insets; }
  CapInsets getCapInsets() const { return insets_; }

  // Zooms the button's face while it is held (also without a pressed picture).
  void setPressedActionEnabled(bool on) { pressedAction_ = on; }
  bool isPressedActionEnabled() const { return pressedAction_; }
  // How much the face grows while held: 0.1 is 110 %.
  void setZoomScale(float z) { zoom_ = z; }
  float getZoomScale() const { return zoom_; }

  // ---- title ----
  void setTitleText(const std::string& text);
  std::string getTitleText() const;
  void setTitleFontName(const std::string& font);
  std::string getTitleFontName() const;
  void setTitleFontSize(float size);
  float getTitleFontSize() const;
  void setTitleColor(Color3B c);
  Color3B getTitleColor() const;
  // The title label (made on first use); callers may give it an outline.
  Text* getTitleRenderer();
  // Room kept free between a title and each side of the face.
  static constexpr float kTitleMargin = 4;
  const Text* getTitleRenderer() const { return title_.get(); }

  // The picture the button shows now.
  const TextureRef& currentPicture() const;
  // The zoom the face is drawn with now (1 when not held).
  float currentZoom() const;

  Size getVirtualRendererSize() const override { return normal_.originalSize; }
  void draw(Renderer& r, const DrawState& s) override;

 protected:
  void onSizeChanged() override;
  NodePtr makeEmptyCopy() const override { return make<Button>(); }
  void copyPropertiesTo(Node& copy) const override;

 private:
  void placeTitle();
  TextureRef normal_, pressed_, disabled_;
  bool scale9_ = false;
  CapInsets insets_;
  bool pressedAction_ = false;
  float zoom_ = 0.1f;
  TextPtr title_;
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace orv::engine::ui
