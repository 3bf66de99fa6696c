#pragma once
// The replacement preview popup in its least form, until the hero screens
// bring it: it keeps the replacement plan by slot, shows one line per
// planned slot, and its close button runs the opener's close event.
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "app/uitab/common/ScreenRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class Hero;

// Slot (1 to 6) -> the item id planned for it.
using ReplacePlan = std::map<int, int64_t>;

class OneKeyReplaceRuleInfo : public engine::ui::Layout {
 public:
  struct Params {
    std::optional<ScreenRef> uiC;
    ReplacePlan type;
    std::function<void()> closeEvent;
    const Hero* heroObj = nullptr;
  };
  explicit OneKeyReplaceRuleInfo(Params params);
  static std::shared_ptr<OneKeyReplaceRuleInfo> create(Params params) {
    return engine::make<OneKeyReplaceRuleInfo>(std::move(params));
  }
  const char* typeName() const override { return "OneKeyReplaceRuleInfo"; }
  const ReplacePlan& plan() const { return params_.type; }
  void close();
  engine::ui::Button& closeBtn() { return *closeBtn_; }

 private:
  Params params_;
  std::shared_ptr<engine::ui::Button> closeBtn_;
};

}  // namespace orv::app
