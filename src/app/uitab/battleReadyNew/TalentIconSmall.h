#pragma once
// The small icon of a selected talent (the strips of the pre-battle screens
// and the line-up): the talent's picture on a plate with its name below.
// The strip that shows it may hide the plate and the name; touching it is
// off until asked for, and then every phase goes to the given callback.
#include <functional>
#include <memory>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace orv::app {

class TalentIconSmall : public engine::ui::Layout {
 public:
  static constexpr float kSide = 64;
  static constexpr const char* kPlate = "res/common/texture/background/bg_1.png";

  explicit TalentIconSmall(int talentId);
  static std::shared_ptr<TalentIconSmall> create(int talentId);
  const char* typeName() const override { return "TalentIconSmall"; }

  // The talent's picture: "res/common/icons/talent/" + id + ".png".
  static std::string picturePath(int talentId);
  int id() const { return id_; }
  engine::ui::Text& label() { return *label_; }
  engine::ui::ImageView& bg() { return *bg_; }
  engine::ui::ImageView& icon() { return *icon_; }
  void setTouchable(engine::ui::Widget::TouchEventListener onTouch);

 private:
  int id_;
  std::shared_ptr<engine::ui::ImageView> bg_, icon_;
  std::shared_ptr<engine::ui::Text> label_;
};

using TalentIconSmallPtr = std::shared_ptr<TalentIconSmall>;

}  // namespace orv::app
