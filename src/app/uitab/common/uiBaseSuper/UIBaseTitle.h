#pragma once
// A title banner with two mirrored flowers and an outlined caption.
#include <memory>
#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class UIBaseTitle : public engine::ui::ImageView {
 public:
  explicit UIBaseTitle(float flowerInset);
  static std::shared_ptr<UIBaseTitle> create(float flowerInset);
  const char* typeName() const override { return "UIBaseTitle"; }

  void setTitleString(const std::string& text);
  engine::ui::Text& title() { return *title_; }

 private:
  std::shared_ptr<engine::ui::Text> title_;
};

}  // namespace orv::app
