#pragma once
// The break button of the value panel ("分 解", 100 x 48): a glow button lit
// while stones are chosen. While the confirmation is open it is blocked:
// no touch, pressed look.
#include <functional>
#include <memory>

#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"

namespace orv::app::priShop {

class breakBtn : public EffBtn {
 public:
  static constexpr float kWidth = 100, kHeight = 48, kTitleSize = 24;

  explicit breakBtn(const NineSliceParams& skin) : EffBtn(skin, std::nullopt) {}
  static std::shared_ptr<breakBtn> create(std::function<void()> fn);
  const char* typeName() const override { return "breakBtn"; }

  void light();
  void unLight();
  bool isLit() const { return lit_; }
  // Blocked: touch off and the pressed look; unblocked: both back.
  void setBlocked(bool on);
  bool isBlocked() const { return blocked_; }
  // What a release does.
  void press();

 private:
  std::function<void()> fn_;
  bool lit_ = false, blocked_ = false;
};

}  // namespace orv::app::priShop
