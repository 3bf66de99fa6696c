#pragma once
// The replacement preview ("替换预览"): for each planned slot, in the order
// 3, 4, 5, 6, 1, 2, the item worn now against the item the plan puts on,
// with an arrow telling whether the new item is composed, weaker or
// stronger. Opened by the one-key dress sheet with the whole plan and by
// the single-replace sheet with its one slot.
#include <functional>
#include <memory>
#include <optional>

#include "app/uitab/common/OneKeyPreview.h"
#include "app/uitab/common/equip/OneKeyPlans.h"

namespace orv::app {

class Hero;

class OneKeyReplaceRuleInfo : public OneKeyPreview {
 public:
  static constexpr int kSlotOrder[6] = {3, 4, 5, 6, 1, 2};
  static constexpr const char* kArrowCompose = "res/common/texture/up_yellow.png";
  static constexpr const char* kArrowDown = "res/common/texture/up_red.png";
  static constexpr const char* kArrowUp = "res/common/texture/up_green.png";

  struct Params {
    std::optional<ScreenRef> uiC;
    ReplacePlan type;
    std::function<void()> closeEvent;
    const Hero* heroObj = nullptr;  // read while the preview is built
  };
  explicit OneKeyReplaceRuleInfo(Params params);
  static std::shared_ptr<OneKeyReplaceRuleInfo> create(Params params);
  const char* typeName() const override { return "OneKeyReplaceRuleInfo"; }
  const ReplacePlan& plan() const { return plan_; }

  void showMoreStren(const Hero* hero);

 private:
  ReplacePlan plan_;
};

}  // namespace orv::app
