/*
 * Wraps an engine button in a layout and lays such buttons out in a row or column. A release on
 * the inner button runs the caller's action with the id, or logs the id when there is none.
 * setPressed and setDisabled switch touch off along with the look, so setNormal is the way back
 * from both. The group styles a button first, then measures it, and places the buttons only once
 * their total length is known.
 */
#include "app/uitab/common/button/CustomButton.h"

#include "app/config/BuildConfig.h"
#include "app/uitab/common/button/ButtonStyles.h"
#include "app/uitab/common/text/FaceFit.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;
using engine::ui::TouchEventType;

namespace {
constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kYellow{255, 255, 0};
}  // namespace

CustomButton::CustomButton(const std::string& title, int id, ClickAction onClick, std::optional<std::string> normal,
                           std::optional<std::string> pressed, std::optional<std::string> disabled,
                           bool outlineTitle)
    : id_(id), title_(title) {
  // Only an absent name falls back to the standard picture; an empty string counts as given and is
  // passed on.
  button_ = ui::Button::create(normal.value_or(kNormal), pressed.value_or(kPressed), disabled.value_or(kDisabled));
  button_->setAnchorPoint({0.5f, 0.5f});
  button_->setPosition(0, 0);
  addChild(button_);
  setContentSize(button_->getContentSize());
  if (outlineTitle) {
    setOutlineTitle(title);
  } else {
    button_->setTitleText(title);
    button_->setTitleFontSize(static_cast<float>(config().FONT_SIZE_2));
    button_->setTitleColor(kWhite);
    button_->setTitleFontName(config().FONT_NAME);
  }
  // The handler belongs to the inner button and needs nothing of this layout.
  button_->addTouchEventListener([id, onClick = std::move(onClick)](ui::Widget&, TouchEventType type) {
    // Began, Moved and Canceled end here, so an action runs once per completed tap and not on the
    // press.
    if (type != TouchEventType::Ended) return;
    if (onClick) onClick(id);
    else logInfo("%d被按下", id);
  });
}

std::shared_ptr<CustomButton> CustomButton::create(const std::string& title, int id, ClickAction onClick,
                                                   std::optional<std::string> normal,
                                                   std::optional<std::string> pressed,
                                                   std::optional<std::string> disabled, bool outlineTitle) {
  return make<CustomButton>(title, id, std::move(onClick), std::move(normal), std::move(pressed),
                            std::move(disabled), outlineTitle);
}

void CustomButton::setPressed() {
  button_->setTouchEnabled(false);  // first: switching touch off drops the held look
  button_->setBright(true);
  button_->setHighlighted(true);
  button_->setTitleColor(kYellow);
  selected_ = true;
}

// The title colour is left alone: a button that was pressed before keeps its yellow title until
// setNormal.
void CustomButton::setDisabled() {
  button_->setTouchEnabled(false);
  button_->setHighlighted(false);
  button_->setBright(false);
  selected_ = false;
}

void CustomButton::setNormal() {
  button_->setBright(true);
  button_->setHighlighted(false);
  button_->setTitleColor(kWhite);
  selected_ = false;
  button_->setTouchEnabled(true);
}

void CustomButton::setOutlineTitle(const std::string& text) {
  // The button's own title would otherwise show through beneath the outlined label.
  button_->setTitleText("");
  if (!outlineLab_) createTitleLab(kOutlineTitleSize);
  outlineLab_->setString(text);
}

void CustomButton::setTitleFontSize(float size) {
  if (outlineLab_) {
    // createTitleLab only adds a label, so the old one has to leave the button first or both would
    // be drawn.
    outlineLab_->removeFromParent();
    outlineLab_.reset();
    createTitleLab(size);
    outlineLab_->setString(title_);
  }
  button_->setTitleFontSize(size);
}

void CustomButton::createTitleLab(float size) {
  LabelParams p;
  p.text = " ";
  p.size = size;
  p.color = kWhite;
  outlineLab_ = MyLabel::newOutline(p);
  // Measured once, in the button's own coordinates from its bottom left corner: a 150 by 55 face
  // puts the label at (75, 27.5). Resizing the button later does not move it.
  Size s = button_->getContentSize();
  outlineLab_->setPosition(s.width / 2, s.height / 2);
  fitToFace(*outlineLab_, *button_);
  button_->addChild(outlineLab_, 1);
}

CustomButtonGroup::CustomButtonGroup(std::optional<std::vector<Entry>> buttons, std::optional<int> direction,
                                     std::optional<double> minLength) {
  std::vector<Entry> entries = buttons ? std::move(*buttons) : std::vector<Entry>{{"按钮", [](int) {}}};
  bool horizontal = !direction || *direction == 1;
  // An absent, zero or negative length becomes 0, which makes the gap below negative and so lays
  // the buttons edge to edge.
  double length = minLength && *minLength > 0 ? *minLength : 0;
  double total = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    // Ids count from 1, the same numbering getBtnByIndex takes.
    auto b = CustomButton::create(entries[i].title, static_cast<int>(i + 1), entries[i].func);
    // Must come before the measuring: getWidth and getHeight read the inner button, which has its
    // final 155 by 50 only from here on.
    applyButtonStyle(*b->getTarget(), kit::kGroupButton);
    total += horizontal ? b->getWidth() : b->getHeight();
    group_.push_back(b);
    addChild(b);
  }
  // Equal gaps before the first, between neighbours and after the last when
  // the length leaves room; edge to edge from 0 when it does not.
  double gap = (length - total) / static_cast<double>(entries.size() + 1);
  if (gap < 0) gap = 0;
  double offset = 0;
  for (auto& b : group_) {
    double half = (horizontal ? b->getWidth() : b->getHeight()) / 2;
    offset += gap + half;
    // A position is the button's centre, so half its height rests the row on y 0; a column starts
    // with the first entry at the lowest y.
    if (horizontal) b->setPosition(static_cast<float>(offset), b->getHeight() / 2);
    else b->setPosition(b->getWidth() / 2, static_cast<float>(offset));
    offset += half;
  }
}

std::shared_ptr<CustomButtonGroup> CustomButtonGroup::create(std::optional<std::vector<Entry>> buttons,
                                                             std::optional<int> direction,
                                                             std::optional<double> minLength) {
  return make<CustomButtonGroup>(std::move(buttons), direction, minLength);
}

// The pointer is not owning; the button lives on through the group.
ui::Button* CustomButtonGroup::getBtnByIndex(size_t i) const {
  if (i < 1 || i > group_.size()) return nullptr;
  return group_[i - 1]->getTarget();
}

}  // namespace orv::app
