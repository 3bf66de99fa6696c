#pragma once
// A container widget: an optional background colour or picture over its
// content size, and optional clipping of everything inside it to its
// rectangle, square or with rounded corners (see ClipBands.h for how rounded
// clipping is drawn and its limits). Touch is off by default; with touch on
// a layout swallows the touches that land on it (a dialog's backdrop).
#include "engine/ui/TextureRef.h"
#include "engine/ui/Widget.h"

namespace orv::engine::ui {

class Layout : public Widget {
 public:
  enum class BackGroundColorType { None, Solid };

  Layout() = default;
  static std::shared_ptr<Layout> create() { return make<Layout>(); }
  const char* typeName() const override { return "Layout"; }

  // ---- background ----
  void setBackGroundColorType(BackGroundColorType t) { bgType_ = t; }
  BackGroundColorType getBackGroundColorType() const { return bgType_; }
  // Also switches the solid background on.
  void setBackGroundColor(Color3B c);
  Color3B getBackGroundColor() const { return bgColor_; }
  void setBackGroundColorOpacity(uint8_t o) { bgOpacity_ = o; }
  uint8_t getBackGroundColorOpacity() const { return bgOpacity_; }
  void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::Local);
  void removeBackGroundImage() { bgImage_ = {}; }
  const TextureRef& getBackGroundImage() const { return bgImage_; }
  void setBackGroundImageScale9Enabled(bool on) { bgScale9_ = on; }
  bool isBackGroundImageScale9Enabled() const { return bgScale9_; }
  void setBackGroundImageCapInsets(const CapInsets& c) { bgInsets_ = c; }
  CapInsets getBackGroundImageCapInsets() const { return bgInsets_; }

  // ---- clipping ----
  void setClippingEnabled(bool on) { clipping_ = on; }
  bool isClippingEnabled() const { return clipping_; }
  // Clips to a rectangle with corners rounded by `radius` (0: square); also
  // switches clipping on.
  void setRoundedClipping(float radius);
  float getRoundedClipRadius() const { return clipRadius_; }
  bool clipContainsWorld(Vec2 world) const override;

  void visit(Renderer& r, const DrawState& parent) override;
  void draw(Renderer& r, const DrawState& s) override;

 protected:
  NodePtr makeEmptyCopy() const override { return make<Layout>(); }
  void copyPropertiesTo(Node& copy) const override;

 private:
  BackGroundColorType bgType_ = BackGroundColorType::None;
  Color3B bgColor_;
  uint8_t bgOpacity_ = 255;
  TextureRef bgImage_;
  bool bgScale9_ = false;
  CapInsets bgInsets_;
  bool clipping_ = false;
  float clipRadius_ = 0;
};

using LayoutPtr = std::shared_ptr<Layout>;

}  // namespace orv::engine::ui
