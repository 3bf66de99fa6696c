#pragma once
// A claim row whose title is a line of coloured segments, with a hidden tip
// asking to finish the previous tier first. The recharge panels use it.
#include <memory>
#include <string>
#include <vector>

#include "app/uitab/activity/content/claimList/ContentMiddleMonthSignItem.h"

namespace orv::app::activityUi {

struct TitleSegment {
  std::string str;
  engine::Color3B color = engine::Color3B::white();
};

class ContentLastRechargeItem : public ContentMiddleMonthSignItem {
 public:
  static constexpr float kSegmentFont = 20;
  static constexpr float kTipFont = 18;
  static constexpr float kTipGap = 10;

  using ContentMiddleMonthSignItem::ContentMiddleMonthSignItem;
  const char* typeName() const override { return "ContentLastRechargeItem"; }
  static std::shared_ptr<ContentLastRechargeItem> create(ActRowParams param);

  // The plain title text shows nothing here: the segments are the title.
  void setData(ActRowData rowData) override;
  // Shows these segments left to right from the title's place, each in its
  // colour, relabelling the labels already there; the tip follows the last one.
  void showTitleInfo(const std::vector<TitleSegment>& list);
  // No effect before the first segments made the tip.
  void setTipLabVisible(bool visible);

  const std::vector<engine::ui::TextPtr>& segmentLabels() const { return segments_; }
  engine::ui::Text* tipLab() const { return tipLab_.get(); }
  // The segments' texts joined, as the row reads.
  std::string titleText() const;

 private:
  std::vector<engine::ui::TextPtr> segments_;
  engine::ui::TextPtr tipLab_;
};

}  // namespace orv::app::activityUi
