/*
 * Extends the claim row into a goal row: create() runs the base init, then lays a go button over
 * the claim button. setReceivedType() shows or hides that button with each state, and
 * addDescInfo() sets coloured runs of text beside the reward icons. The start of that text is
 * measured from the icons once, so they must be in place before the lines are laid.
 */
#include "app/uitab/activity/content/reward/ContentRewardItem.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/models/activity/ActivityObjBase.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app::activityUi {

using namespace engine;

std::shared_ptr<ContentRewardItem> ContentRewardItem::create(ActRowParams param) {
  auto row = engine::make<ContentRewardItem>(std::move(param));
  row->init();
  // Has to follow init(): the go button copies the claim button's anchor and position. It also
  // needs the row already owned by a shared_ptr, for shared_from_this().
  row->initGoBtn();
  return row;
}

void ContentRewardItem::initGoBtn() {
  goBtn_ = ui::Button::create(kBtnEnabledPath);
  goBtn_->setScale9Enabled(true);
  goBtn_->ignoreContentAdaptWithSize(false);
  goBtn_->setContentSize({kBtnW, kBtnH});
  goBtn_->setAnchorPoint(btnReceived_->getAnchorPoint());
  goBtn_->setPosition(btnReceived_->getPosition());
  goBtn_->setVisible(false);
  _setBtnTitle(*goBtn_, getLangTxt("前往"), kFontSizeBtn);
  // The row owns the button and the button its listener, so a shared pointer captured here would
  // keep the row alive for good.
  std::weak_ptr<Node> self = shared_from_this();
  goBtn_->addTouchEventListener([self](ui::Widget&, ui::TouchEventType phase) {
    if (auto row = std::static_pointer_cast<ContentRewardItem>(self.lock())) row->onItemTouchEvent(phase);
  });
  addChild(goBtn_);
}

void ContentRewardItem::setData(ActRowData rowData) {
  ContentMiddleMonthSignItem::setData(std::move(rowData));
  if (encList_) encList_->setBounceEnabled(false);
}

void ContentRewardItem::setReceivedType(int state) {
  ContentMiddleMonthSignItem::setReceivedType(state);
  const bool go = state == kActRowNotYet;
  // The go button tells "not reached" here.
  setNoComplete(false);
  // In the other states the background stays as the base call left it.
  if (go) imgBg_->loadTexture(kBgGoPath);
  if (goBtn_) goBtn_->setVisible(go);
}

float ContentRewardItem::iconsRight() const {
  float w = 0;
  // The content size is unscaled, so the scale is applied to get the drawn width.
  for (const auto& icon : encIcons_) w += icon->getContentSize().width * icon->getScaleX();
  // Three icons have two gaps. The test also keeps size() - 1 from wrapping round when there are
  // no icons.
  if (encIcons_.size() > 1) w += kEncGap * static_cast<float>(encIcons_.size() - 1);
  return kEncHolderLeft + std::min(w, kEncHolderW);
}

void ContentRewardItem::addDescInfo(const std::vector<RewardDescLine>& lines) {
  // The labels are children of the row too; clearing the vector alone would leave the old text on
  // it.
  for (auto& line : descLabels_)
    for (auto& label : line) label->removeFromParent();
  descLabels_.clear();
  // Empty lines are dropped before placing, so that a goal without a reward text is centred by
  // itself.
  std::vector<const RewardDescLine*> shown;
  for (const RewardDescLine& line : lines)
    if (!line.segments.empty()) shown.push_back(&line);
  const float x0 = iconsRight() + kDescGap, mid = getContentSize().height / 2;
  for (size_t i = 0; i < shown.size(); ++i) {
    // One line is centred on the row; two stand above and below its middle.
    float anchorY = 0.5f, y = mid;
    // Anchor 0 puts the first line's bottom edge at its y, anchor 1 the second line's top edge. In
    // a row 100 high these are 52 and 48, leaving the gap of 4. The placement is meant for two
    // lines at most.
    if (shown.size() > 1) {
      anchorY = i == 0 ? 0.0f : 1.0f;
      y = i == 0 ? mid + kLineGap / 2 : mid - kLineGap / 2;
    }
    std::vector<ui::TextPtr> labels;
    float x = x0;
    for (const TitleSegment& seg : shown[i]->segments) {
      LabelParams lp;
      lp.text = seg.str;
      lp.size = shown[i]->fontSize;
      lp.color = seg.color;
      auto label = MyLabel::newShadow(lp);
      label->setAnchorPoint({0, anchorY});
      label->setPosition({x, y});
      addChild(label);
      x += label->getContentSize().width;
      labels.push_back(label);
    }
    descLabels_.push_back(std::move(labels));
  }
}

std::string ContentRewardItem::descText(size_t line) const {
  std::string text;
  if (line < descLabels_.size())
    for (const auto& label : descLabels_[line]) text += label->getString();
  return text;
}

}  // namespace orv::app::activityUi
