#pragma once
// The rules popup ("规则说明") in its least form, until the rules screens
// bring their texts: a centred plate naming the rules section it stands for,
// and a close button that runs the opener's close event.
#include <functional>
#include <memory>
#include <optional>

#include "app/uitab/common/ScreenRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class ruleInfo : public engine::ui::Layout {
 public:
  struct Params {
    std::optional<ScreenRef> uiC;
    int type = 0;  // the rules section (5: taking equipment off)
    std::function<void()> closeEvent;
  };
  explicit ruleInfo(Params params);
  static std::shared_ptr<ruleInfo> create(Params params) { return engine::make<ruleInfo>(std::move(params)); }
  const char* typeName() const override { return "ruleInfo"; }
  int type() const { return params_.type; }
  // The close button's work: the close event, and the popup goes.
  void close();
  engine::ui::Button& closeBtn() { return *closeBtn_; }

 private:
  Params params_;
  std::shared_ptr<engine::ui::Button> closeBtn_;
};

}  // namespace orv::app
