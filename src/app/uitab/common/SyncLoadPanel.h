#pragma once
// A translucent black veil over the screen while a screen builds itself in
// frame-sized steps. It fades out over the time the remaining steps are
// expected to take, at the average pace of the steps done so far, so it
// vanishes about when the last step is done. Time is read from the injected
// steady clock (the processor-time clock lags while the frame loop idles).
#include <memory>
#include <optional>

#include "engine/actions/Action.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class SyncLoadPanel : public engine::ui::Layout {
 public:
  static constexpr uint8_t kVeilOpacity = 130;
  static constexpr double kDefaultTime = 2;

  // Hidden, on the running scene at once.
  SyncLoadPanel();
  static std::shared_ptr<SyncLoadPanel> create();
  const char* typeName() const override { return "SyncLoadPanel"; }

  // Expects `steps` steps (1 when absent): shows the veil and fades it out
  // over 2 s, hiding it at the end. With no step to expect, onSync does nothing.
  void show(std::optional<int> steps = std::nullopt);
  // One step is done: the fade is started again over the remaining time,
  // which is returned. Nothing (and no return) before show().
  std::optional<double> onSync();
  // Takes the veil off the scene.
  void remove();

  int syncNum() const { return syncNum_; }
  int haveSyncNum() const { return haveSyncNum_; }

 private:
  void fadeOver(double seconds);

  int syncNum_ = 0;
  int haveSyncNum_ = 0;
  double startSyncTime_ = 0;
  engine::ActionHandle opacityAction_;
};

}  // namespace orv::app
