#pragma once
// The description of a selected talent while the finger rests on its icon:
// the name with the level, what it does and its effect at that level, on a
// plate below the icon. One popup serves a whole strip; it stays hidden
// between touches and takes no touches itself.
#include <memory>
#include <optional>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class Talent;

class TalentTipPopup : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 300, kHeight = 120;
  static constexpr const char* kPlate = "res/common/texture/background/bg_1.png";

  TalentTipPopup();
  static std::shared_ptr<TalentTipPopup> create();
  const char* typeName() const override { return "TalentTipPopup"; }

  // Fills the texts from the talent (the player's learned one, or the
  // table's row at no level); a talent the table lacks empties them.
  void fill(int talentId);
  // Fills the texts from a given talent (another player's, with its level).
  void fill(Talent& talent);
  // Shows the popup below `icon`, in the popup's parent's space.
  void showBelow(engine::Node& icon);
  void hide() { setVisible(false); }
  const std::optional<int>& shownId() const { return id_; }
  engine::ui::Text& title() { return *title_; }
  engine::ui::Text& body() { return *body_; }

 private:
  std::shared_ptr<engine::ui::ImageView> plate_;
  std::shared_ptr<engine::ui::Text> title_, body_;
  std::optional<int> id_;
};

using TalentTipPopupPtr = std::shared_ptr<TalentTipPopup>;

}  // namespace orv::app
