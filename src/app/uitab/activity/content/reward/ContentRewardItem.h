#pragma once
// A goal row: the reward icons at the left with the goal and the reward
// described beside them, and, while the goal is not reached, a go button in
// the claim button's place on its own background.
#include <memory>
#include <vector>

#include "app/uitab/activity/content/claimList/ContentMiddleMonthSignItem.h"
#include "app/uitab/activity/content/reward/RewardGoalTexts.h"

namespace orv::app::activityUi {

class ContentRewardItem : public ContentMiddleMonthSignItem {
 public:
  static constexpr const char* kBgGoPath = "res/common/texture/background/bg_color_4_1.png";
  static constexpr float kGoalFont = 22, kRewardFont = 18;
  static constexpr float kDescGap = 15;  // from the last icon
  static constexpr float kLineGap = 4;   // between the two lines

  using ContentMiddleMonthSignItem::ContentMiddleMonthSignItem;
  const char* typeName() const override { return "ContentRewardItem"; }
  static std::shared_ptr<ContentRewardItem> create(ActRowParams param);

  // The icons stay put: a goal row's list does not bounce.
  void setData(ActRowData rowData) override;
  // The base's state, then the go button (state 4 only) in place of "未完成".
  void setReceivedType(int state) override;
  // Lays the lines (goal first) right of the icons; drawn once, at build.
  void addDescInfo(const std::vector<RewardDescLine>& lines);

  engine::ui::Button* goBtn() const { return goBtn_.get(); }
  // The labels of each line, top line first.
  const std::vector<std::vector<engine::ui::TextPtr>>& descLabels() const { return descLabels_; }
  // A line's texts joined, as it reads; empty past the last line.
  std::string descText(size_t line) const;

 private:
  void initGoBtn();
  float iconsRight() const;

  engine::ui::ButtonPtr goBtn_;
  std::vector<std::vector<engine::ui::TextPtr>> descLabels_;
};

using RewardRowPtr = std::shared_ptr<ContentRewardItem>;

}  // namespace orv::app::activityUi
