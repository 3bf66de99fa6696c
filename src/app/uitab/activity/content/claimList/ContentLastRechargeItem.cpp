/*
 * Draws a row's title as a chain of labels, each starting where the one before ends, with a tip
 * behind the last. setData blanks the inherited title, and showTitleInfo then fills the chain and
 * can be called again with new texts.
 */
#include "app/uitab/activity/content/claimList/ContentLastRechargeItem.h"

#include "app/common/LangM.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app::activityUi {

using namespace engine;

std::shared_ptr<ContentLastRechargeItem> ContentLastRechargeItem::create(ActRowParams param) {
  auto row = engine::make<ContentLastRechargeItem>(std::move(param));
  row->init();
  return row;
}

void ContentLastRechargeItem::setData(ActRowData rowData) {
  ContentMiddleMonthSignItem::setData(std::move(rowData));
  // The label is emptied but kept, because showTitleInfo reads its position and anchor to place
  // the segments.
  if (labTitle_) labTitle_->setString("");
}

void ContentLastRechargeItem::showTitleInfo(const std::vector<TitleSegment>& list) {
  // Refreshes relabel the labels already there; only a change in the number
  // of segments adds or removes labels.
  while (segments_.size() > list.size()) {
    // Dropping the pointer alone would not take the label off the row, so it is detached from its
    // parent first.
    segments_.back()->removeFromParent();
    segments_.pop_back();
  }
  // Without a title label the line starts at the left holder edge and hangs from the row's top.
  const Vec2 at = labTitle_ ? labTitle_->getPosition() : Vec2{kEncHolderLeft, getContentSize().height};
  const float anchorY = labTitle_ ? labTitle_->getAnchorPoint().y : 1.0f;
  float x = at.x;
  for (size_t i = 0; i < list.size(); ++i) {
    const TitleSegment& seg = list[i];
    // Each new label extends segments_ by one, so i equals its size exactly when a label is
    // lacking.
    if (i == segments_.size()) {
      LabelParams lp;
      lp.text = seg.str;
      lp.size = kSegmentFont;
      lp.color = seg.color;
      auto label = MyLabel::newShadow(lp);
      label->setAnchorPoint({0, anchorY});
      addChild(label);
      segments_.push_back(label);
    } else {
      segments_[i]->setString(seg.str);
      segments_[i]->setTextColor({seg.color.r, seg.color.g, seg.color.b, 255});
    }
    segments_[i]->setPosition({x, at.y});
    // Widths are read after the text is set. From x = 15, segments 60 and 40 wide start at 15 and
    // 75, and the tip lands at 115 + 10 = 125.
    x += segments_[i]->getContentSize().width;
  }
  // The tip is made once, hidden; later calls only move it, so the visibility set by
  // setTipLabVisible survives a refresh.
  if (!tipLab_) {
    tipLab_ = MyLabel::create(getLangTxt("（完成上一档解锁）"), kTipFont, Color3B::white());
    tipLab_->setAnchorPoint({0, anchorY});
    tipLab_->setVisible(false);
    addChild(tipLab_);
  }
  // The tip follows the segments as they are now, whose width the totals change.
  tipLab_->setPosition({x + kTipGap, at.y});
}

void ContentLastRechargeItem::setTipLabVisible(bool visible) {
  if (tipLab_) tipLab_->setVisible(visible);
}

std::string ContentLastRechargeItem::titleText() const {
  std::string text;
  for (const auto& label : segments_) text += label->getString();
  return text;
}

}  // namespace orv::app::activityUi
