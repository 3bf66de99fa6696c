#pragma once
// A stretchable (nine-slice) picture of any size: the plate of dialogs,
// toasts and item panels. Centred, like every image view.
#include <functional>
#include <memory>

#include "app/uitab/common/uiBaseSuper/NineSliceParams.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

class NineEnabledImageView : public engine::ui::ImageView {
 public:
  explicit NineEnabledImageView(const NineSliceParams& params);
  static std::shared_ptr<NineEnabledImageView> create(const NineSliceParams& params);
  const char* typeName() const override { return "NineEnabledImageView"; }
};

using NineEnabledImageViewPtr = std::shared_ptr<NineEnabledImageView>;

// A stretchable picture that answers a release with a short bounce and then
// runs its event; releases during the bounce are dropped.
class TouchActionImageView : public NineEnabledImageView {
 public:
  static constexpr double kShrinkTime = 0.08, kGrowTime = 0.08, kWaitTime = 0.1;

  TouchActionImageView(const NineSliceParams& params, std::function<void()> event);
  static std::shared_ptr<TouchActionImageView> create(const NineSliceParams& params,
                                                      std::function<void()> event = nullptr);
  const char* typeName() const override { return "TouchActionImageView"; }

  void initTouchEvent();
  // Scale to 0.8 and back, wait, then run the event.
  void touchAction();
  // Replaces the event when `fn` is a function.
  void setEvent(std::function<void()> fn);
  bool canTouch() const { return canTouch_; }

 private:
  std::function<void()> event_;
  bool canTouch_ = true;
};

}  // namespace orv::app
