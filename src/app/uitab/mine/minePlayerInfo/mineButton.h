#pragma once
// An invitation button of an empty slot's board: 1 invites the union, 2 the
// friends. After an invitation it cools down: grey, deaf to touches, its
// label counting the seconds left ("12s") once a second, then its own look
// and caption return. The countdown is the button's own schedule, so it
// ends with the button.
#include <cstdint>
#include <memory>

#include "base/LifeToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace orv::app::mineUi {

class mineButton : public engine::ui::Button {
 public:
  static constexpr int kUnion = 1;
  static constexpr int kFriends = 2;
  static constexpr float kWidth = 112, kHeight = 40;
  static constexpr const char* kNormal = "res/common/texture/button/btn_1.png";
  static constexpr const char* kPressed = "res/common/texture/button/btn_2.png";
  static constexpr const char* kTickKey = "mineButton.cold";

  mineButton();
  static std::shared_ptr<mineButton> create();
  const char* typeName() const override { return "mineButton"; }

  // The label the button shows (a label of its own when none is given) and
  // its kind; the caption is the kind's.
  void setBtnInfo(std::shared_ptr<engine::ui::Text> titleLabel, int kind);
  // Cools down for n seconds; n at or below 0 makes it ready at once.
  void setColding(int64_t seconds);

  int kind() const { return type_; }
  int64_t coldTime() const { return coldTime_; }
  bool isColding() const { return coldTime_ > 0; }
  engine::ui::Text* title() const { return title_.get(); }
  // The caption of a ready button of that kind.
  static std::string captionOf(int kind);

 private:
  void tick();
  void setReady();
  std::shared_ptr<engine::ui::Text> title_;
  int type_ = kUnion;
  int64_t coldTime_ = 0;
  LifeToken alive_;
};

}  // namespace orv::app::mineUi
