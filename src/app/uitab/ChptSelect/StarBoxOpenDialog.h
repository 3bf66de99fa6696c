#pragma once
// The reward dialog of a chapter's star box: the box's rewards under the
// title "章节完美通关奖励" between two ornaments. A box that can be claimed
// keeps the confirm button (the claim); one that cannot yet says so in its
// place and offers a close button.
#include <memory>
#include <nlohmann/json.hpp>

#include "app/uitab/common/LiveBoxOpenDialog.h"

namespace orv::app {

class StarBoxOpenDialog : public LiveBoxOpenDialog {
 public:
  static constexpr int kClaimable = 1, kNotYet = 2;
  static constexpr float kTitleSize = 22;
  static constexpr const char* kOrnament = "res/common/texture/flower_2.png";
  static constexpr float kOrnamentScale = 0.7f, kOrnamentGap = 10;
  // The title plate's rounded ends, kept as drawn when it is stretched, and
  // the room it leaves on each side of the panel (the close button's corner).
  static constexpr float kPlateInset = 15, kPlateMargin = 50;

  // `encIf`: the box row's rewards {EncNum, EncInfo}; `uiC` the chapter map.
  StarBoxOpenDialog(nlohmann::json encIf, std::weak_ptr<UIControl> uiC);
  static std::shared_ptr<StarBoxOpenDialog> create(nlohmann::json encIf, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "StarBoxOpenDialog"; }

  void doInit(Action onSure, Action onClose, int state) override;

  engine::ui::Text* titleLabel() const { return title_.get(); }
  engine::ui::ImageView* ornament(int side) const { return (side == 0 ? left_ : right_).get(); }

 protected:
  void createTitle() override;
  void showContent() override;

 private:
  std::shared_ptr<engine::ui::Text> title_;
  std::shared_ptr<engine::ui::ImageView> left_, right_;
};

}  // namespace orv::app
