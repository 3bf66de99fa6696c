#pragma once
// A label that wraps its text at a fixed width by its own measure, character
// by character, for mixed Chinese and Latin text (words may be split): a
// narrow character costs the width of "a", a wide one the width of "你",
// both measured once per wrap. All its visible content is one inner label;
// sizes and anchors are the inner label's, not the layout's.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

// The walk of the fixed-width wrap: `text` with a line feed at the end of
// every line (the last one too). `narrow` and `wide` are the costs of a
// narrow and a wide character; `width` is the wrap width. Never reads past
// the end of the text, whatever its bytes.
std::string wrapFixedWidth(std::string_view text, float width, float narrow, float wide);

class CustomLabel : public engine::ui::Layout {
 public:
  // `fontSize` defaults to FONT_SIZE_2; `shadow` gives the shadowed label.
  explicit CustomLabel(std::optional<float> fontSize = std::nullopt, bool shadow = false);
  static std::shared_ptr<CustomLabel> create(std::optional<float> fontSize = std::nullopt, bool shadow = false);
  const char* typeName() const override { return "CustomLabel"; }

  // The wrap width; at least twice the font size.
  void setFixWidth(float width);
  float getFixWidth() const { return width_; }
  void setString(const std::string& text);
  // Lines, joined with one line feed between consecutive items.
  void setString(const std::vector<std::string>& lines);
  void setCustomText(const std::string& text) { setString(text); }
  void setCustomText(const std::vector<std::string>& lines) { setString(lines); }
  const std::string& getText() const { return text_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  void setTextColor(engine::Color3B color);
  // The width the inner label gives `text`, plus its font size.
  float getWidthByString(std::string_view text) const;

  engine::Size getLabelSize() const { return label_->getContentSize(); }
  float getWidth() const { return label_->getContentSize().width; }
  float getHeight() const { return label_->getContentSize().height; }
  // The inner label's anchor (the layout's own stays).
  void setAnchorPoints(engine::Vec2 point) { label_->setAnchorPoint(point); }
  void setAnchorPoint(engine::Vec2 point) { setAnchorPoints(point); }

  engine::ui::Text& label() { return *label_; }
  const engine::ui::Text& label() const { return *label_; }

 private:
  void rewrap();

  engine::ui::TextPtr label_;
  float fontSize_;
  float width_ = 100;
  std::string text_;
};

using CustomLabelPtr = std::shared_ptr<CustomLabel>;

}  // namespace orv::app
