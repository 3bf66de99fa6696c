/*
 * Draws a row's title as a run of coloured labels set side by side. showTitleInfo keeps the labels
 * between calls, while the inherited title label is blanked by setData and still lends the run its
 * starting point and vertical anchor.
 */
#include "app/uitab/activity/content/spend/ContentSpendItem.h"

#include "app/uitab/common/text/MyLabel.h"

namespace orv::app::activityUi {

using namespace engine;

std::shared_ptr<ContentSpendItem> ContentSpendItem::create(ActRowParams param) {
  auto row = engine::make<ContentSpendItem>(std::move(param));
  row->init();
  return row;
}

void ContentSpendItem::setData(ActRowData rowData) {
  ContentMiddleMonthSignItem::setData(std::move(rowData));
  // Blanked after the base call, whose data may bring a title text that would show beneath the
  // segments.
  if (labTitle_) labTitle_->setString("");
}

void ContentSpendItem::showTitleInfo(const std::vector<TitleSegment>& list) {
  const Vec2 at = labTitle_ ? labTitle_->getPosition() : Vec2{kEncHolderLeft, getContentSize().height};
  const float anchorY = labTitle_ ? labTitle_->getAnchorPoint().y : 1.0f;
  // Labels are matched to segments by index, so the counts must agree before the loop below; an
  // empty list removes them all.
  if (segments_.size() != list.size()) {
    for (auto& label : segments_) label->removeFromParent();
    segments_.clear();
    for (size_t i = 0; i < list.size(); ++i) {
      LabelParams lp;
      lp.size = kSegmentFont;
      auto label = MyLabel::newShadow(lp);
      label->setAnchorPoint({0, anchorY});
      addChild(label);
      segments_.push_back(label);
    }
  }
  // The counts change the widths, so every refresh lays the line out again.
  float x = at.x;
  for (size_t i = 0; i < list.size(); ++i) {
    const TitleSegment& seg = list[i];
    auto& label = segments_[i];
    label->setString(seg.str);
    label->setTextColor({seg.color.r, seg.color.g, seg.color.b, 255});
    label->setPosition({x, at.y});
    // Widths of 60 and 25 from x = 10 put the third label at 95.
    x += label->getContentSize().width;
  }
}

std::string ContentSpendItem::titleText() const {
  std::string text;
  for (const auto& label : segments_) text += label->getString();
  return text;
}

}  // namespace orv::app::activityUi
