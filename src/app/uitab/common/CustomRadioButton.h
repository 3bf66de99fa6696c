#pragma once
// Texture-swapping buttons of which exactly one is selected, laid out in a
// row (left to right from the group's origin) or a column (downward from it).
// A selected button takes no touches, so clicking it again does nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class CustomRadioButton : public engine::ui::Button {
 public:
  CustomRadioButton(const std::string& unselectedTexture, const std::string& selectedTexture);
  static std::shared_ptr<CustomRadioButton> create(const std::string& unselectedTexture,
                                                   const std::string& selectedTexture);
  const char* typeName() const override { return "CustomRadioButton"; }

  void setSelected(bool selected);
  bool isSelected() const { return selected_; }
  // Nodes shown only while selected (or only while not).
  void addSelectNode(const engine::NodePtr& node, std::optional<float> x = std::nullopt,
                     std::optional<float> y = std::nullopt);
  void addUnselectNode(const engine::NodePtr& node, std::optional<float> x = std::nullopt,
                       std::optional<float> y = std::nullopt);
  void setIndex(int i) { index_ = i; }
  int getIndex() const { return index_; }

 private:
  void showStateNodes();
  std::string unselTexture_, selTexture_;
  std::vector<std::weak_ptr<engine::Node>> selectNode_, unselectNode_;
  int index_ = 0;
  bool selected_ = false;
};

using CustomRadioButtonPtr = std::shared_ptr<CustomRadioButton>;

class CustomRadioButtonGroup : public engine::ui::Layout {
 public:
  explicit CustomRadioButtonGroup(std::optional<std::string> direction = std::nullopt,
                                  std::optional<float> space = std::nullopt);
  static std::shared_ptr<CustomRadioButtonGroup> create(std::optional<std::string> direction = std::nullopt,
                                                        std::optional<float> space = std::nullopt);
  const char* typeName() const override { return "CustomRadioButtonGroup"; }

  // Numbers the button with the next index from 1 and lays the group out.
  void addButton(const CustomRadioButtonPtr& button);
  // Runs when the player selects a button (not for selections made in code).
  void setButtonSelectedCallback(std::function<void(CustomRadioButton&)> fn) { callback_ = std::move(fn); }
  // Selects the button with that index; an index no button has unselects
  // every button and keeps the selected index.
  void setSelectedButton(int index);
  CustomRadioButton* getSelectedButton() const;
  int getSelectedIndex() const { return selectIndex_; }
  const std::vector<CustomRadioButtonPtr>& buttons() const { return buttonLst_; }

 private:
  void relayout();
  void clicked(int index);
  std::vector<CustomRadioButtonPtr> buttonLst_;
  int selectIndex_ = 1;
  std::string direction_ = "horizontal";
  float space_ = 0;
  std::function<void(CustomRadioButton&)> callback_;
};

}  // namespace orv::app
