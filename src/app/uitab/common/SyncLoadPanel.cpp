/*
 * Runs one fade at a time and restarts it at every step: show() sets the counters and the start
 * time, and onSync() turns them into the time left.
 */
#include "app/uitab/common/SyncLoadPanel.h"

#include <algorithm>

#include "app/uitab/common/KitScene.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

SyncLoadPanel::SyncLoadPanel() {
  setContentSize(screenSize());
  setBackGroundColor(Color3B::black());
  setBackGroundColorOpacity(kVeilOpacity);
  setVisible(false);
}

std::shared_ptr<SyncLoadPanel> SyncLoadPanel::create() {
  auto veil = make<SyncLoadPanel>();
  if (Scene* scene = runningScene()) scene->addChild(veil);
  else logError("SyncLoadPanel: no running scene to cover");
  return veil;
}

void SyncLoadPanel::fadeOver(double seconds) {
  // The old fade goes first; otherwise its Hide could end the veil ahead of the new estimate.
  stopAction(opacityAction_);
  opacityAction_ = runAction(Sequence::create(FadeTo::create(seconds, 0), Hide::create()));
}

void SyncLoadPanel::show(std::optional<int> steps) {
  syncNum_ = steps.value_or(1);
  haveSyncNum_ = 0;
  setOpacity(255);
  setVisible(true);
  startSyncTime_ = clock().monotonicSeconds();
  fadeOver(kDefaultTime);
}

std::optional<double> SyncLoadPanel::onSync() {
  if (syncNum_ <= 0) return std::nullopt;
  ++haveSyncNum_;
  double elapsed = clock().monotonicSeconds() - startSyncTime_;
  // With 4 steps expected and 2 done after 0.8 s, the pace is 0.4 s a step and 0.8 s remain.
  double remaining = (syncNum_ - haveSyncNum_) * (elapsed / haveSyncNum_);
  // Calls beyond the expected count make the difference negative, hence the floor.
  remaining = std::max(remaining, 0.0);
  fadeOver(remaining);
  return remaining;
}

void SyncLoadPanel::remove() { removeFromParent(); }

}  // namespace orv::app
