#pragma once
// The gem overlay of the hero detail screen in its least form, until the
// gem screens bring the full one: the chosen slot's worn item and its gem
// holes, each showing its gem or standing empty, read-only; a back button
// closes the overlay.
#include <memory>
#include <optional>
#include <vector>

#include "app/uitab/heroAttr/HeroAttrParts.h"

namespace orv::engine::ui {
class Button;
class Text;
class Widget;
}  // namespace orv::engine::ui

namespace orv::app {

class HeroInlayPanel : public HeroInlayPart {
 public:
  static constexpr const char* kEmptyHole = "res/common/texture/normal_icon_board.png";

  static std::shared_ptr<HeroInlayPanel> create(UIHeroAttrController& controller);
  const char* typeName() const override { return "HeroInlayPanel"; }

  void setHero(Hero& hero) override;
  // Opens the given slot (the screen picks the first with holes when none is given).
  void resetData(std::optional<int> slot) override;
  int slot() const { return slot_; }
  // The gem of each hole shown (0 for an empty one).
  const std::vector<int>& holes() const { return holes_; }
  engine::ui::Button* backButton() const { return back_.get(); }

 private:
  void build(UIHeroAttrController& controller);
  void redraw();
  std::weak_ptr<UIHeroAttrController> controller_;
  int slot_ = 0;
  std::vector<int> holes_;
  std::vector<std::shared_ptr<engine::ui::Widget>> holeNodes_;
  std::shared_ptr<engine::ui::Text> name_;
  std::shared_ptr<engine::ui::Button> back_;
};

}  // namespace orv::app
