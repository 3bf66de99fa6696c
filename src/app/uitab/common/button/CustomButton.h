#pragma once
// A titled button on the standard button pictures, with normal, pressed and
// disabled looks, and a row (or column) of them spread over a length.
//
// The inner button is anchored at its centre on the layout's origin, so the
// position of a CustomButton is the centre of its button. The layout keeps
// the inner button's size of when it was built; the inner button's own size
// and anchor are read through getTarget() (callers resize it there).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class CustomButton : public engine::ui::Layout {
 public:
  static constexpr const char* kNormal = "res/common/texture/button/btn_1.png";
  static constexpr const char* kPressed = "res/common/texture/button/btn_2.png";
  static constexpr const char* kDisabled = "res/common/texture/button/btn_0.png";
  static constexpr float kOutlineTitleSize = 18;
  using ClickAction = std::function<void(int id)>;

  // Pictures that are not given keep the standard ones. Without an action a
  // click only writes the id followed by "被按下" to the log. With
  // `outlineTitle` the title is an outlined label over the button.
  CustomButton(const std::string& title, int id, ClickAction onClick, std::optional<std::string> normal = std::nullopt,
               std::optional<std::string> pressed = std::nullopt, std::optional<std::string> disabled = std::nullopt,
               bool outlineTitle = false);
  static std::shared_ptr<CustomButton> create(const std::string& title, int id, ClickAction onClick = nullptr,
                                              std::optional<std::string> normal = std::nullopt,
                                              std::optional<std::string> pressed = std::nullopt,
                                              std::optional<std::string> disabled = std::nullopt,
                                              bool outlineTitle = false);
  const char* typeName() const override { return "CustomButton"; }

  // The pressed look with a yellow title; not touchable.
  void setPressed();
  // The dimmed look; not touchable.
  void setDisabled();
  // The normal look with a white title; touchable.
  void setNormal();
  bool isSelected() const { return selected_; }

  float getWidth() const { return button_->getContentSize().width; }
  float getHeight() const { return button_->getContentSize().height; }

  // Empties the button's own title and shows `text` on the outlined label
  // (made at size 18 on first use). The construction title is kept.
  void setOutlineTitle(const std::string& text);
  // A new outlined label of that size showing the construction title (when
  // one exists), and the button's own title size.
  void setTitleFontSize(float size);
  // The outlined label: white, `size`, centred on the button above its face.
  void createTitleLab(float size);

  engine::ui::Button* getTarget() const { return button_.get(); }
  engine::ui::Text* outlineLab() const { return outlineLab_.get(); }
  const std::string& title() const { return title_; }
  int id() const { return id_; }

 private:
  int id_;
  std::string title_;
  std::shared_ptr<engine::ui::Button> button_;
  std::shared_ptr<engine::ui::Text> outlineLab_;
  bool selected_ = false;
};

using CustomButtonPtr = std::shared_ptr<CustomButton>;

class CustomButtonGroup : public engine::ui::Layout {
 public:
  struct Entry {
    std::string title;
    CustomButton::ClickAction func;  // receives the entry's place, from 1
  };

  // Without a list, one button "按钮" that does nothing. Direction absent or
  // 1 lays the buttons out in a row, anything else in a column; they are
  // spread over `minLength` when it is above 0, else laid edge to edge. The
  // group gives itself no size; its buttons are kit::kGroupButton (155 by 50).
  CustomButtonGroup(std::optional<std::vector<Entry>> buttons, std::optional<int> direction,
                    std::optional<double> minLength);
  static std::shared_ptr<CustomButtonGroup> create(std::optional<std::vector<Entry>> buttons = std::nullopt,
                                                   std::optional<int> direction = std::nullopt,
                                                   std::optional<double> minLength = std::nullopt);
  const char* typeName() const override { return "CustomButtonGroup"; }

  // The inner button of the i-th button (from 1); nullptr outside the group.
  engine::ui::Button* getBtnByIndex(size_t i) const;
  const std::vector<CustomButtonPtr>& group() const { return group_; }

 private:
  std::vector<CustomButtonPtr> group_;
};

}  // namespace orv::app
