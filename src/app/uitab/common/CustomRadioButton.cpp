/*
 * Keeps a group's one-of-many selection as an index from 1 and pushes it down to the buttons:
 * setSelectedButton tells each button whether it is on, and the button swaps its texture, touch
 * and state nodes. A touch travels the other way, from a button's listener through clicked, which
 * selects first and then runs the callback. Adding a button triggers a relayout that applies the
 * stored index again, so the first button comes up selected by default.
 */
#include "app/uitab/common/CustomRadioButton.h"

#include "app/uitab/common/KitScene.h"
namespace orv::app {

CustomRadioButton::CustomRadioButton(const std::string& unselectedTexture, const std::string& selectedTexture)
    : unselTexture_(unselectedTexture), selTexture_(selectedTexture) {
  setAnchorPoint({0.5f, 0.5f});
  loadTextures(unselTexture_, unselTexture_, "");
}

std::shared_ptr<CustomRadioButton> CustomRadioButton::create(const std::string& unselectedTexture,
                                                             const std::string& selectedTexture) {
  return engine::make<CustomRadioButton>(unselectedTexture, selectedTexture);
}

void CustomRadioButton::setSelected(bool selected) {
  selected_ = selected;
  const std::string& tex = selected ? selTexture_ : unselTexture_;
  loadTextureNormal(tex);
  loadTexturePressed(tex);
  setTouchEnabled(!selected);
  showStateNodes();
}

void CustomRadioButton::showStateNodes() {
  // Held weakly: the button's child list owns the nodes, and one that has since been destroyed is
  // simply passed over.
  for (auto& w : selectNode_)
    if (auto n = w.lock()) n->setVisible(selected_);
  for (auto& w : unselectNode_)
    if (auto n = w.lock()) n->setVisible(!selected_);
}

void CustomRadioButton::addSelectNode(const engine::NodePtr& node, std::optional<float> x, std::optional<float> y) {
  if (!node) return;
  addChild(node);
  // A coordinate left out leaves the node where it stands on that axis.
  if (x) setPosX(*node, *x);
  if (y) setPosY(*node, *y);
  selectNode_.push_back(node);
  node->setVisible(selected_);
}

void CustomRadioButton::addUnselectNode(const engine::NodePtr& node, std::optional<float> x, std::optional<float> y) {
  if (!node) return;
  addChild(node);
  if (x) setPosX(*node, *x);
  if (y) setPosY(*node, *y);
  unselectNode_.push_back(node);
  node->setVisible(!selected_);
}

CustomRadioButtonGroup::CustomRadioButtonGroup(std::optional<std::string> direction, std::optional<float> space) {
  if (direction) direction_ = *direction;
  if (space) space_ = *space;
}

std::shared_ptr<CustomRadioButtonGroup> CustomRadioButtonGroup::create(std::optional<std::string> direction,
                                                                       std::optional<float> space) {
  return engine::make<CustomRadioButtonGroup>(std::move(direction), space);
}

void CustomRadioButtonGroup::addButton(const CustomRadioButtonPtr& button) {
  if (!button) return;
  int index = static_cast<int>(buttonLst_.size()) + 1;
  button->setIndex(index);
  // The group owns its buttons and they own this listener, so a strong pointer would form a cycle
  // that never frees them. shared_from_this needs the group to be held by a shared_ptr already, as
  // create makes it.
  std::weak_ptr<CustomRadioButtonGroup> group =
      std::static_pointer_cast<CustomRadioButtonGroup>(shared_from_this());
  button->addTouchEventListener([group, index](engine::ui::Widget&, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    if (auto g = group.lock()) g->clicked(index);
  });
  buttonLst_.push_back(button);
  addChild(button);
  relayout();
}

void CustomRadioButtonGroup::relayout() {
  float along = 0, lastW = 0, lastH = 0;
  bool vertical = direction_ == "vertical";
  for (size_t k = 0; k < buttonLst_.size(); ++k) {
    auto& b = buttonLst_[k];
    engine::Size s = b->getContentSize();
    // No gap before the first. Three buttons 40 high with a space of 10 stand at 0, -50 and -100,
    // and the column measures 140; its width is the last button's.
    if (k) along += space_;
    if (vertical) {
      b->setAnchorPoint({0, 1});
      b->setPosition(0, -along);
      along += s.height;
    } else {
      b->setAnchorPoint({0, 0});
      b->setPosition(along, 0);
      along += s.width;
    }
    lastW = s.width;
    lastH = s.height;
  }
  // A column's height is the whole column, though it grows downward from the origin.
  if (vertical) setContentSize({lastW, along});
  else setContentSize({along, lastH});
  setSelectedButton(selectIndex_);
}

void CustomRadioButtonGroup::setSelectedButton(int index) {
  bool found = false;
  for (auto& b : buttonLst_) {
    bool on = b->getIndex() == index;
    found = found || on;
    b->setSelected(on);
  }
  // A missing index leaves selectIndex_ as it was, so the next relayout brings the old selection
  // back.
  if (found) selectIndex_ = index;
}

CustomRadioButton* CustomRadioButtonGroup::getSelectedButton() const {
  for (auto& b : buttonLst_)
    if (b->getIndex() == selectIndex_) return b.get();
  return nullptr;
}

void CustomRadioButtonGroup::clicked(int index) {
  setSelectedButton(index);
  if (!callback_) return;
  if (auto* b = getSelectedButton(); b && b->getIndex() == index) {
    // The callback may drop this button or set another callback; the two copies keep both alive
    // until the call returns.
    auto keep = std::static_pointer_cast<CustomRadioButton>(b->shared_from_this());
    auto fn = callback_;
    fn(*keep);
  }
}

}  // namespace orv::app
