#pragma once
// A reward box on a progress bar (the task screen's liveness boxes, the level
// fund's steps): a closed or an opened chest, a glow while it can be opened,
// and a tap that hands the box to its open callback. `pos` is where it stands
// on its bar, in the bar's own units (liveness points, levels).
#include <functional>
#include <memory>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class taskLiveBox : public engine::ui::Layout {
 public:
  using OpenFn = std::function<void(taskLiveBox&)>;
  static constexpr float kSize = 64;
  static constexpr int kClosed = 1, kOpened = 2;
  static constexpr float kGlowMargin = 8;
  static constexpr float kGlowPeriod = 1.2f;
  static constexpr engine::Color3B kGlowColor{255, 206, 84};

  explicit taskLiveBox(OpenFn onOpen);
  static std::shared_ptr<taskLiveBox> create(OpenFn onOpen);
  const char* typeName() const override { return "taskLiveBox"; }

  // The box's look by its id (1 the least chest; ids above the pictures take the last).
  void setBoxID(int id);
  int boxID() const { return boxId_; }
  // 1 closed, 2 opened.
  void showBox(int state);
  int boxState() const { return state_; }
  void showEffect();
  void clearEffect();
  bool effectShown() const { return glow_ && glow_->isVisible(); }
  // The picture the box shows now.
  const std::string& picturePath() const { return picture_; }
  void tap();

  float pos = 0;

 private:
  void refresh();

  OpenFn onOpen_;
  int boxId_ = 1;
  int state_ = kClosed;
  std::string picture_;
  std::shared_ptr<engine::ui::ImageView> chest_;
  // A warm halo drawn by the box itself, behind the chest.
  std::shared_ptr<engine::ui::Layout> glow_;
};

}  // namespace orv::app
