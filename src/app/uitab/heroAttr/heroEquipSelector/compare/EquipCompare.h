#pragma once
// The press-and-hold comparison popup of two items in its least form, until
// the equipment screens bring the full one: each side shows the item's name
// and power (a missing item leaves its side empty), an arrow of the kind of
// change sits between them, and a side part lists the cost and the gems a
// change gives back. installEquipCompare() makes it the kit's comparison.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/common/equip/EquipComparePopup.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class EquipCompare : public EquipComparePopup {
 public:
  static constexpr float kWidth = 420, kHeight = 200;
  static constexpr const char* kBackground = "res/common/texture/background/bg_18.png";

  explicit EquipCompare(std::optional<ScreenRef> uiC);
  static std::shared_ptr<EquipCompare> create(std::optional<ScreenRef> uiC);
  const char* typeName() const override { return "EquipCompare"; }

  void setData(const Equip* current, const Equip* other, int heroLevel, const Hero* hero, engine::Node* anchor,
               bool showRequirement) override;
  void setArrowPositionTarget(engine::Node* node) override;
  void setEquipCompareCost(const std::optional<EquipCompareCost>& cost,
                           const std::map<int64_t, int64_t>& returnedGems) override;
  void setEquipCompareState(const std::string& kind) override;
  void hideCompare() override;

  // What it shows.
  const std::string& sideText(int side) const { return side == 0 ? leftText_ : rightText_; }
  const std::string& state() const { return state_; }
  const std::string& costText() const { return costText_; }
  const std::string& returnedText() const { return returnedText_; }
  bool pointerShown() const { return pointer_ && pointer_->isVisible(); }

 private:
  void build();
  std::string describe(const Equip* item) const;

  std::optional<ScreenRef> uiC_;
  std::string leftText_, rightText_, state_, costText_, returnedText_;
  std::shared_ptr<engine::ui::Text> left_, right_, cost_, returned_;
  std::shared_ptr<engine::ui::ImageView> arrow_, pointer_;
};

// Makes EquipCompare the comparison popup of the common kit's sheets and previews.
void installEquipCompare();

}  // namespace orv::app
