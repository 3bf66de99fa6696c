#pragma once
// What a fund-share box holds, before it is claimed: the reward popup
// "获得统计" listing the box's reward entries {ID, Param1 amount, Param2
// goods id}, a confirm button (or, for a box that cannot be claimed, a text
// in its place) and a close button. It only shows: nothing is granted here;
// the claim goes out through the confirm function and the server's reply
// pays.
//
// Exactly one of the two functions runs once the dialog has zoomed out: the
// confirm function after the confirm button, the close function after the
// close button or when the dialog leaves with its layer.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/uitab/climbTower/TowerBoxOpenInfo.h"

namespace orv::app::activityUi::fund {

class BoxOpenDialog : public TowerBoxOpenInfo {
 public:
  using Action = std::function<void()>;
  static constexpr int kZ = 10000;
  // How the dialog went.
  static constexpr int kModeConfirm = 1, kModeClose = 2;
  // A block longer than this lists its first entries (logged).
  static constexpr std::size_t kMaxRewards = 30;

  // `rewardBlock` is {EncInfo: [reward entries]}; `uiC` the screen it opens on.
  BoxOpenDialog(nlohmann::json rewardBlock, std::weak_ptr<UIControl> uiC);
  static std::shared_ptr<BoxOpenDialog> create(nlohmann::json rewardBlock, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "fund::BoxOpenDialog"; }

  // Builds the dialog with its close button; with `popIn` (not 0) it zooms
  // in, else it stands at full size at once. Builds once.
  void doInit(Action onConfirm, Action onClose, int popIn) override;
  // Zooms out and removes the dialog, then runs the close function for
  // kModeClose, the confirm function otherwise.
  void doClose(int mode);
  // The mode the dialog went with; 0 while it stands.
  int closeMode() const { return mode_; }
  void onExit() override;

 protected:
  void showContent() override;

 private:
  Action onConfirm_, onClose_;
  int mode_ = 0;
};

}  // namespace orv::app::activityUi::fund
