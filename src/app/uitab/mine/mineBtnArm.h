#pragma once
// An animated mine button: the armature `name` from the mine animations,
// shown at once, under a 130 x 130 transparent touch area centred on it
// that lets touches through and calls the handler on every release. The
// caller plays a movement (`arm()->play`) and may register `touchPanel()`
// with the tutorial.
#include <functional>
#include <memory>
#include <string>

#include "app/common/MyArm.h"
#include "engine/ui/Layout.h"

namespace orv::app::mineUi {

class mineBtnArm : public engine::ui::Layout {
 public:
  static constexpr const char* kDir = "res/uitab/uiMine/animations/";
  static constexpr float kTouchSize = 130;

  // The handler's answer is the tutorial's: true when the tap acted.
  static std::shared_ptr<mineBtnArm> create(const std::string& name, std::function<bool()> onTouchEnd);
  const char* typeName() const override { return "mineBtnArm"; }

  MyArm* arm() const { return arm_.get(); }
  engine::ui::Layout* touchPanel() const { return touchPanel_.get(); }

 private:
  std::shared_ptr<MyArm> arm_;
  std::shared_ptr<engine::ui::Layout> touchPanel_;
};

}  // namespace orv::app::mineUi
