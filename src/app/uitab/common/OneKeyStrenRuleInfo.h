#pragma once
// The strengthening preview ("强化预览"): one row per item of the
// strengthening list, the item at its level now against the same item at
// the level the plan reaches.
#include <functional>
#include <memory>
#include <optional>

#include "app/uitab/common/OneKeyPreview.h"
#include "app/uitab/common/equip/OneKeyPlans.h"

namespace orv::app {

class Hero;

class OneKeyStrenRuleInfo : public OneKeyPreview {
 public:
  static constexpr const char* kArrow = "res/common/texture/up_blue.png";

  struct Params {
    std::optional<ScreenRef> uiC;
    StrenPlan type;
    std::function<void()> closeEvent;
    const Hero* heroObj = nullptr;  // read while the preview is built
  };
  explicit OneKeyStrenRuleInfo(Params params);
  static std::shared_ptr<OneKeyStrenRuleInfo> create(Params params);
  const char* typeName() const override { return "OneKeyStrenRuleInfo"; }
  const StrenPlan& plan() const { return plan_; }

  void showMoreStren();

 private:
  StrenPlan plan_;
};

}  // namespace orv::app
