/*
 * Builds a modal box in two stages and keeps its plate, text and buttons laid out as its size
 * changes. The constructor makes the nodes; create() then adds the buttons, whose handlers need a
 * shared box, and spreads them. w_ and h_ drive the geometry: layoutWidth() derives the width from
 * the text area, showText() the height from the wrapped text, and both resize the plate and end in
 * recentre(). A click goes through clicked(), which runs the caller's function and then decides
 * whether the box leaves its parent.
 */
#include "app/uitab/common/UIMsg.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/common/KitPaths.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/button/ButtonStyles.h"

namespace orv::app {

UIMsg::UIMsg(std::optional<std::vector<MsgButton>> buttons, bool keepOpen) : m_bIsNotRmvSelf(keepOpen) {
  if (buttons) {
    buttons_ = std::move(*buttons);
  } else {
    buttons_.push_back({getLangTxt("确  定"), [] {}, {}});
    buttons_.push_back({getLangTxt("取  消"), [] {}, {}});
  }
  engine::Size screen = screenSize();
  mask_ = engine::ui::Layout::create();
  mask_->setContentSize(screen);
  mask_->setTouchEnabled(true);
  mask_->setBackGroundColor(engine::Color3B::black());
  mask_->setBackGroundColorOpacity(kMaskOpacity);
  addChild(mask_);
  content_ = engine::ui::Layout::create();
  addChild(content_);

  bg_ = engine::ui::ImageView::create(kit::kBg1);
  bg_->setTextureRect({0, 0, 400, 215});
  bg_->setScale9Enabled(true);
  bg_->setCapInsets({50, 50, 286, 286});
  bg_->setAnchorPoint({0, 0});
  content_->addChild(bg_);
  label_ = CustomLabel::create(static_cast<float>(config().FONT_SIZE_2));
  label_->setAnchorPoints({0, 0});
  content_->addChild(label_);

}

std::shared_ptr<UIMsg> UIMsg::create(const void*, std::optional<std::vector<MsgButton>> buttons, bool keepOpen) {
  auto box = engine::make<UIMsg>(std::move(buttons), keepOpen);
  // The buttons' handlers hold the box weakly, so they are made once it is shared.
  box->buildButtons();
  // Buttons wider in all than the text area widen it, or the gaps in layoutWidth() would turn
  // negative: a row of 500 gives a text area of 500, gaps of 0 and a box 580 wide.
  if (box->buttonsWidth_ > box->textWidth_) box->textWidth_ = box->buttonsWidth_;
  box->layoutWidth();
  return box;
}

void UIMsg::onEnter() {
  bringDialogToFront(*this);
  engine::ui::Layout::onEnter();
}

void UIMsg::buildButtons() {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    auto b = makeButton(kit::kMessageButton, buttons_[i].label);
    buttons_[i].target = b;
    setPosY(*b, kButtonCentreY);
    // The handlers belong to the button, which the box owns; they hold the box weakly.
    std::weak_ptr<engine::Node> self = weak_from_this();
    // Records that the button has left the scene, which is how clicked() learns that the callback
    // already took the box away.
    b->addExitObserver([self, i] {
      if (auto box = std::static_pointer_cast<UIMsg>(self.lock())) box->buttonHaveRemoveIdx_[i] = true;
    });
    b->addTouchEventListener([self, i](engine::ui::Widget&, engine::ui::TouchEventType type) {
      if (type != engine::ui::TouchEventType::Ended) return;
      if (auto box = std::static_pointer_cast<UIMsg>(self.lock())) box->clicked(i);
    });
    content_->addChild(b);
    widgets_.push_back(b);
    buttonsWidth_ += b->getContentSize().width;
  }
}

void UIMsg::clicked(size_t i) {
  // Keeps the box alive through the callback, which may drop the last other reference to it while
  // members are still read below.
  auto keep = std::static_pointer_cast<UIMsg>(shared_from_this());
  widgets_[i]->setTouchEnabled(false);  // stays off: a button of a kept box is clicked once
  bool keepOpen = m_bIsNotRmvSelf;
  auto fn = buttons_[i].callBack;
  if (fn) fn();
  if (keepOpen || buttonHaveRemoveIdx_[i]) return;
  removeFromParent();
}

void UIMsg::layoutWidth() {
  w_ = textWidth_ + 2 * kSideMargin;
  bg_->setContentSize({w_, h_});
  // One more gap than buttons, so the ends get the same space as the middle and an empty row still
  // divides by 1. Two buttons of 150 in a text area of 400 leave gaps of 33.3, and the first is
  // centred at 40 + 33.3 + 75 = 148.3.
  float gap = (textWidth_ - buttonsWidth_) / static_cast<float>(widgets_.size() + 1);
  float cursor = kSideMargin + gap;
  for (auto& b : widgets_) {
    float bw = b->getContentSize().width;
    setPosX(*b, cursor + bw / 2);
    cursor += bw + gap;
  }
  recentre();
}

void UIMsg::recentre() {
  engine::Size screen = screenSize();
  content_->setPosition((screen.width - w_) / 2, (screen.height - h_) / 2);
}

void UIMsg::setTextWith(float width) {
  if (width <= textWidth_) return;
  textWidth_ = width;
  layoutWidth();
}

void UIMsg::setString(const std::string& text, std::optional<float> fontSize, std::optional<float> width) {
  showText(text, text, fontSize, width);
}

void UIMsg::setString(const std::vector<std::string>& lines, std::optional<float> fontSize,
                      std::optional<float> width) {
  std::string joined, longest;
  for (size_t k = 0; k < lines.size(); ++k) {
    if (k) joined.push_back('\n');
    joined += lines[k];
    if (lines[k].size() > longest.size()) longest = lines[k];
  }
  showText(joined, longest, fontSize, width);
}

void UIMsg::showText(const std::string& text, const std::string& longestLine, std::optional<float> fontSize,
                     std::optional<float> width) {
  if (width) setTextWith(*width);
  if (fontSize) label_->setFontSize(*fontSize);
  // Measured after the font size and the width are set, since both change the result; the label's
  // height below is valid only once the wrap width and the text are in place.
  float wrap = std::min(label_->getWidthByString(longestLine), textWidth_);
  label_->setFixWidth(wrap);
  label_->setString(text);
  label_->setTextColor(kTextColor);
  float labelH = label_->getHeight();
  // A label 40 high gives a box of 40 + 80 + 60 = 180, and its lower edge goes to 80 + (180 - 80 -
  // 30 - 40) / 2 = 95.
  h_ = std::max(labelH + kButtonBand + 2 * kTextMargin, kMinHeight);
  label_->setPosition((w_ - label_->getFixWidth()) / 2, kButtonBand + (h_ - kButtonBand - kTextMargin - labelH) / 2);
  bg_->setContentSize({w_, h_});
  recentre();
}

void UIMsg::append(const RunAttr& attributes, std::optional<float> space, const std::string& text) {
  if (!list_) list_ = ListLabel::create();
  list_->addHorizontalItem(attributes, space, text);
}

}  // namespace orv::app
