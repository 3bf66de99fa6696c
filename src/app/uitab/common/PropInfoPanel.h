#pragma once
// An item information card laid out for an icon, a name, a level, a
// description and four attribute texts. Nothing opens it yet; it shows a
// fixed sample record.
#include <cstdint>
#include <memory>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class PropInfoPanel : public engine::ui::Layout {
 public:
  static constexpr float kContentWidth = 320, kGap = 5, kMarginX = 20, kMarginY = 10;
  PropInfoPanel();
  static std::shared_ptr<PropInfoPanel> create() { return engine::make<PropInfoPanel>(); }
  const char* typeName() const override { return "PropInfoPanel"; }
  void setID(int64_t id);

  engine::ui::ImageView* icon() const { return icon_.get(); }
  engine::ui::Text* nameLab() const { return name_.get(); }
  engine::ui::Text* lvlLab() const { return lvl_.get(); }
  engine::ui::Text* descLab() const { return desc_.get(); }

 private:
  std::shared_ptr<engine::ui::ImageView> icon_;
  std::shared_ptr<engine::ui::Text> name_, lvl_, desc_, attrs_[4];
};

}  // namespace orv::app
