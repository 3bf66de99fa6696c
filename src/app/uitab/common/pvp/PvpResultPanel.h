#pragma once
// What the two PvP result panels share: a plate of a fixed size with a title
// picture at the middle of its top edge over a turning glow, a block of
// result lines (one ListLabel) in which each value stands 10 points after
// its title, a value with its change ("57  (" , a rise or fall mark, "12)"),
// the gold reward after the gold picture, and one confirm button.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/common/button/CustomButton.h"
#include "app/uitab/common/text/ListLabel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class PvpResultPanel : public engine::ui::Layout {
 public:
  static constexpr const char* kPlate = "res/common/texture/background/bg_18.png";
  static constexpr const char* kRiseMark = "res/common/texture/decorate/superscript_2.png";
  static constexpr const char* kFallMark = "res/common/texture/decorate/superscript_3.png";
  static constexpr const char* kGoldPicture = "res/common/texture/gold.png";
  static constexpr engine::Color3B kTitleColor{255, 125, 0};
  static constexpr engine::Color3B kValueColor{0, 255, 43};
  static constexpr engine::Color3B kGoldColor{0, 255, 175};
  static constexpr float kRunSize = 20, kLineGap = 15, kValueGap = 10;
  static constexpr float kMarkScale = 0.8f, kGoldScale = 0.6f, kGlowScale = 0.5f;
  static constexpr float kButtonWidth = 115, kButtonHeight = 51, kButtonBottom = 20;
  static constexpr float kButtonTitleSize = 22, kDefaultBtnTitleSize = 18;

  struct BtnTitleParams {
    engine::Node* obj = nullptr;
    std::string title;
    std::optional<float> fontSize;  // 18 when absent
  };
  // An outlined label showing the title, centred on `obj`.
  static void setBtnTitle(const BtnTitleParams& params);
  // The glow under the title picture, turning 180 degrees every 2 s.
  void createEffect();

  ListLabel& lines() { return *lines_; }
  CustomButton& confirmButton() { return *button_; }
  engine::ui::ImageView* superImg() const { return superImg_.get(); }
  engine::ui::ImageView* goldImg() const { return goldImg_.get(); }
  engine::Node* effectLayout() const { return effectLayout_.get(); }

 protected:
  PvpResultPanel(engine::Size size, const char* titlePicture, const char* glowPicture);

  // Value runs and their places.
  RunAttr runOf(const char* id, engine::Color3B color, float size = kRunSize) const;
  static void placeAfter(BaseLabel& label, float left);
  static float rightOf(const BaseLabel& label);
  // The line "title: value  (mark change)"; call once, in reading order.
  void addChangeLine(const std::string& title, const char* titleId, const char* valueId, const char* changeId,
                     const std::string& value, const std::string& change, bool firstLine);
  // Sets the value (followed by two blanks and "(") and places it.
  void setChangeValue(int64_t value);
  // 0: the value alone with two blanks, no mark and no change; otherwise
  // the change's size followed by ")" after the mark of its sign.
  void setChange(int64_t change);
  // The line "title: [gold picture] amount".
  void addGoldLine(const std::string& title, const char* titleId, const char* goldId);
  void setGoldAmount(int64_t amount);
  // The confirm button (id 1) at the bottom centre with its outlined title.
  void addConfirm(std::function<void(int)> onConfirm, const std::string& title);
  BaseLabel& run(const std::string& id) const;

  std::shared_ptr<NineEnabledImageView> bg_;
  std::shared_ptr<ListLabel> lines_;
  std::shared_ptr<engine::ui::ImageView> superImg_, goldImg_;
  std::shared_ptr<engine::Node> effectLayout_;
  std::shared_ptr<CustomButton> button_;
  // The runs of the change and gold lines, by their ids in lines_.
  std::string changeTitleId_, valueId_, changeId_, goldTitleId_, goldId_;
  int64_t value_ = 0;
  int64_t goldNum_ = 0;

 private:
  const char* glowPicture_;
  engine::Size size_;
};

}  // namespace orv::app
