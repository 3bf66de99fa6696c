#pragma once
// The bubble that shows a unit while the finger rests on its portrait: the
// unit's name, level and stars, next to the touched icon and following the
// finger. It stands on the running scene above the screens, so no list
// clips it; it takes no touches.
#include <memory>
#include <optional>

#include "app/uitab/common/actorIcon/HeroIconParams.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class HeroInfoPopup : public engine::ui::Layout {
 public:
  static constexpr const char* kPlate = "res/common/texture/background/bg_1.png";
  static constexpr float kWidth = 220, kHeight = 90;
  static constexpr int kDepth = 100000;  // above every screen of the stack

  HeroInfoPopup();
  static std::shared_ptr<HeroInfoPopup> create();
  const char* typeName() const override { return "HeroInfoPopup"; }

  // Shows the unit of the record beside `anchor` (on the running scene).
  void doShow(engine::Node& anchor, const HeroIconParams& params);
  // Follows the finger: the bubble stands beside the touch point.
  void onTouchMove(std::optional<engine::Vec2> worldPoint = std::nullopt);
  void doHide();
  bool isShown() const { return getParent() && isVisible(); }
  const std::optional<int64_t>& shownId() const { return shownId_; }
  engine::ui::Text& nameLabel() { return *name_; }

 private:
  void placeBeside(engine::Vec2 world);
  std::shared_ptr<engine::ui::ImageView> plate_;
  std::shared_ptr<engine::ui::Text> name_, detail_;
  std::optional<int64_t> shownId_;
};

using HeroInfoPopupPtr = std::shared_ptr<HeroInfoPopup>;

}  // namespace orv::app
