#pragma once
// A label that draws its outline and shadow itself, from extra copies of its
// text placed behind it (four copies one outline width off in each direction,
// one copy lower for the shadow), with an optional underline, size classes
// and fades. The inner label and the copies sit at the node's origin, all
// anchored at the same point (`ap`); the node's own anchor is never changed.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/nodes/Layer.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

// Size classes: 1 is 20 points, 2 is 25 (a new label), 3 is 30, above 3 is 40.
inline constexpr int LABEL_TYPE_1 = 1;
inline constexpr int LABEL_TYPE_2 = 2;
inline constexpr int LABEL_TYPE_3 = 3;

class BaseLabel : public engine::ui::Layout {
 public:
  explicit BaseLabel(bool useSystemFont = false);
  static std::shared_ptr<BaseLabel> create(bool useSystemFont = false);
  const char* typeName() const override { return "BaseLabel"; }

  // A class number; above 3 counts as 4, below 1 as 1. Resets the colour to
  // white, so callers set the colour after the type.
  void setType(int type, bool useSystemFont = false);
  // Anything that is not a number counts as class 2.
  void setType(std::string_view notANumber, bool useSystemFont = false);
  int getType() const { return type_; }

  void setString(const std::string& text);
  const std::string& getString() const { return label_->getString(); }
  // The inner label's colour only; the copies and the underline keep theirs
  // until the next redraw.
  void setColor(engine::Color3B c) override;
  engine::Color3B getColor() const { return color_; }
  // The font of the system-font drawing.
  void setFontName(const std::string& name);
  void setFontSize(float size);
  float getFontSize() const { return label_->getFontSize(); }
  // The width the text keeps within on one line, drawn smaller when longer
  // (0: none); the copies follow it.
  void setFitWidth(float width);
  // Anchors the inner label and every copy at `point` (the node keeps its own).
  void setAnchorPoint(engine::Vec2 point);
  engine::Vec2 getLabelAnchor() const { return ap_; }

  // Outline copies: black and 1 point when not given. Made on the first
  // call; later calls recolour and move the same four.
  void setOutline(std::optional<engine::Color3B> color = std::nullopt, std::optional<float> width = std::nullopt);
  // The shadow copy: black, 2 points straight below, when not given.
  void setShadow(std::optional<engine::Color3B> color = std::nullopt, std::optional<float> distance = std::nullopt);
  // The line under the text, drawn at the next redraw.
  void setUnderline();

  float getWidth() const { return label_->getContentSize().width; }
  float getHeight() const { return label_->getContentSize().height; }

  // Brings the copies and the underline up to date.
  void _redraw();

  struct FadeParams {
    double time = 0;
    std::optional<double> waitTime;
  };
  // Fade the outline copies and the text (not the shadow or the underline).
  void fadeOut(FadeParams params);
  void fadeIn(FadeParams params);
  void setLabOpacity(uint8_t opacity);
  void stopAllLabelAction();

  engine::ui::Text& label() { return *label_; }
  const engine::ui::Text& label() const { return *label_; }
  bool hasOutline() const { return hasOutline_; }
  bool hasShadow() const { return hasShadow_; }
  bool hasUnderline() const { return hasUnderline_; }
  const std::array<engine::ui::TextPtr, 4>& outlineCopies() const { return outline_; }
  const engine::ui::TextPtr& shadowCopy() const { return shadow_; }
  const std::shared_ptr<engine::LayerColor>& underline() const { return underline_; }

  // Z-order of the copies (behind everything) and of the text (in front).
  static constexpr int kCopyZ = -100;

 private:
  void refreshCopy(engine::ui::Text& copy, engine::Color3B color);
  void fade(FadeParams params, bool in);
  std::string copyFont() const;

  engine::ui::TextPtr label_;
  bool useSysFontName_ = false;
  std::string sysFontName_;
  int type_ = LABEL_TYPE_2;
  float fontSize_ = 25;
  std::string fontName_;
  engine::Color3B color_ = engine::Color3B::white();
  engine::Vec2 ap_{0.5f, 0.5f};
  bool hasOutline_ = false;
  std::array<engine::ui::TextPtr, 4> outline_;
  float lineWidth_ = 1;
  engine::Color3B outlineColor_ = engine::Color3B::black();
  bool hasShadow_ = false;
  engine::ui::TextPtr shadow_;
  float dis_ = 2;
  engine::Color3B shadowColor_ = engine::Color3B::black();
  bool hasUnderline_ = false;
  std::shared_ptr<engine::LayerColor> underline_;
};

using BaseLabelPtr = std::shared_ptr<BaseLabel>;

}  // namespace orv::app
