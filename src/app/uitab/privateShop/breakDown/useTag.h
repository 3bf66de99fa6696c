#pragma once
// The minus tag on a break-down grid icon: a minus button turned 45 degrees
// on the icon's upper left, with its pressed picture while held. Only a
// press that begins on the visible button counts (the tag's corners beyond
// it belong to the icon); its release runs the tag's action, which opens the
// count dialog. Usable only while the icon has stones chosen.
#include <functional>
#include <memory>

#include "engine/ui/Button.h"

namespace orv::app::priShop {

class useTag : public engine::ui::Button {
 public:
  static constexpr const char* kNormal = "res/uitab/uiPrivateShop/breakDown/btn_minus_1.png";
  static constexpr const char* kPressed = "res/uitab/uiPrivateShop/breakDown/btn_minus_2.png";
  static constexpr float kSide = 30, kRotation = 45, kPulseScale = 1.2f;
  static constexpr double kPulseTime = 0.05;
  static constexpr int kPulseTag = 0x7a9;

  useTag();
  static std::shared_ptr<useTag> create(std::function<void()> fn);
  const char* typeName() const override { return "useTag"; }

  // The tap's pulse.
  void selectAction();
  void setUsable(bool on);
  bool isUsable() const { return usable_; }
  // Whether a press beginning at this point (in the tag's parent's space)
  // lies on the visible button.
  bool pressCounts(engine::Vec2 inParent) const;

 private:
  std::function<void()> fn_;
  bool usable_ = false;
  bool pressed_ = false;
};

}  // namespace orv::app::priShop
