#pragma once
// One of the money tree's four cumulative boxes on the progress frame: shut
// (a tap previews its contents), openable (its glow turns; a tap asks the
// server to open it) or opened (a tap says so). The label under it shows the
// total of shakes that opens it.
#include <memory>
#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app::moneytree {

class UIMoneyTreeController;

class moneyBox : public engine::ui::Layout {
 public:
  static constexpr float kSide = 70, kBoxScale = 0.7f, kGlowScale = 0.8f;
  static constexpr const char* kClosedPic = "res/common/texture/box/box3_1.png";
  static constexpr const char* kOpenedPic = "res/common/texture/box/box3_2.png";
  static constexpr const char* kGlowPic = "res/common/texture/decorate/sweep_effect.png";

  moneyBox(std::weak_ptr<UIMoneyTreeController> screen, int num);
  static std::shared_ptr<moneyBox> create(std::weak_ptr<UIMoneyTreeController> screen, int num);
  // The class registers under this name.
  const char* typeName() const override { return "money"; }

  void setNum(const std::string& text);
  void setBoxState(int state);
  // Asks the server to open this box.
  void doOpenBox();
  // The tap on release: preview, open or "奖励已领取".
  void onTap();

  int num() const { return num_; }
  int state() const { return state_; }
  bool glowTurning() const;
  const std::string& picture() const { return picture_; }
  std::string numText() const { return label_ ? label_->getString() : std::string(); }

 private:
  std::weak_ptr<UIMoneyTreeController> screen_;
  int num_ = 1;
  int state_ = 1;
  std::string picture_;
  std::shared_ptr<engine::ui::ImageView> box_;
  std::shared_ptr<engine::ui::ImageView> glow_;
  std::shared_ptr<engine::ui::Text> label_;
};

}  // namespace orv::app::moneytree
