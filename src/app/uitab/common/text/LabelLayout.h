#pragma once
// A layout that wraps a label at a maximum width with the platform label's
// own line breaking and takes the label's size; label and layout cover each
// other exactly whatever the anchor.
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class LabelLayout : public engine::ui::Layout {
 public:
  struct Params {
    std::optional<float> size;
    std::optional<engine::Color3B> color;  // black when absent
    std::optional<std::string> text;
  };
  LabelLayout(float maxWidth, Params params);
  static std::shared_ptr<LabelLayout> create(float maxWidth, Params params = {});
  const char* typeName() const override { return "LabelLayout"; }

  void setString(const std::string& text);
  // The anchor of the layout and of the label.
  void setAnchorPoint_R(engine::Vec2 point);
  engine::ui::Text& label() { return *lab_; }

 private:
  void place();
  float maxWidth_;
  std::shared_ptr<engine::ui::Text> lab_;
};

}  // namespace orv::app
