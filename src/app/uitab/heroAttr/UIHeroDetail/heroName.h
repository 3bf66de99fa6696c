#pragma once
// The name line of the hero detail screen's header: the career icon on its
// background, and the hero's name in its quality tier's colour followed by
// "+" and the sub-step, centred on the name plate. It reads the plate and
// the career images from the header's panel and draws its labels into
// "Panel_hero_name".
#include <memory>
#include <string>

#include "engine/ui/Layout.h"

namespace orv::engine::ui {
class ImageView;
class Text;
}  // namespace orv::engine::ui

namespace orv::app {

class Hero;

class heroName : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 248, kHeight = 65;
  static constexpr float kX = 80, kY = 505;
  static constexpr float kNameSize = 25, kStepSize = 22;
  // Placed on `basePanel` (the header's panel, holding the layout's nodes).
  static std::shared_ptr<heroName> create(engine::ui::Widget& basePanel);
  const char* typeName() const override { return "heroName"; }

  void setNameData(const Hero& hero);

  engine::ui::Text& name() { return *name_; }
  engine::ui::Text& colorNum() { return *colorNum_; }
  engine::ui::ImageView* careerBg() const { return careerBg_.lock().get(); }
  engine::ui::ImageView* career() const { return career_.lock().get(); }
  engine::ui::Widget* namePanel() const { return panel_.lock().get(); }

 private:
  void init(engine::ui::Widget& basePanel);

  std::weak_ptr<engine::ui::ImageView> careerBg_, career_, plate_;
  std::weak_ptr<engine::ui::Widget> panel_;
  std::shared_ptr<engine::ui::Text> name_, colorNum_;
};

}  // namespace orv::app
