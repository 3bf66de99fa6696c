#pragma once
// A spending row: a claim row whose title is a line of coloured segments
// (the need, the count so far against it). A refresh rewrites the segment
// labels in place; only a line of another length replaces them.
#include <memory>
#include <string>
#include <vector>

#include "app/uitab/activity/content/claimList/ContentLastRechargeItem.h"
#include "app/uitab/activity/content/claimList/ContentMiddleMonthSignItem.h"

namespace orv::app::activityUi {

class ContentSpendItem : public ContentMiddleMonthSignItem {
 public:
  static constexpr float kSegmentFont = 20;

  using ContentMiddleMonthSignItem::ContentMiddleMonthSignItem;
  const char* typeName() const override { return "ContentSpendItem"; }
  static std::shared_ptr<ContentSpendItem> create(ActRowParams param);

  // The plain title shows nothing: the segments are the title.
  void setData(ActRowData rowData) override;
  // Shows these segments left to right from the title's place, each in its
  // colour, as shadowed labels.
  void showTitleInfo(const std::vector<TitleSegment>& list);

  const std::vector<engine::ui::TextPtr>& segmentLabels() const { return segments_; }
  // The segments' texts joined, as the row reads.
  std::string titleText() const;

 private:
  std::vector<engine::ui::TextPtr> segments_;
};

using SpendRowPtr = std::shared_ptr<ContentSpendItem>;

}  // namespace orv::app::activityUi
