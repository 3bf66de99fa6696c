#pragma once
// One zone of the zone list's grid (340 by 40): the zone's name and its
// state. A tap chooses the zone (LOGIN_SEL_ZONE {zone}).
#include <memory>
#include <optional>

#include "app/ZoneM.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class severIntro : public engine::ui::Layout {
 public:
  static constexpr engine::Color3B kNameColor{255, 222, 0};
  static constexpr engine::Color3B kPressedColor{0, 255, 48};

  severIntro();
  static std::shared_ptr<severIntro> create();
  const char* typeName() const override { return "severIntro"; }

  // Shows the zone's name and its state (never "推荐").
  void setIntro(const ZoneRecord& zone);
  const std::optional<ZoneRecord>& zone() const { return zone_; }
  BaseLabel& numName() { return *numName_; }
  BaseLabel& state() { return *state_; }

 private:
  std::optional<ZoneRecord> zone_;
  std::shared_ptr<BaseLabel> numName_, state_;
};

}  // namespace orv::app
