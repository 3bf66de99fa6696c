#pragma once
// A task's reward pop-up: the task's condition at the top of the text list,
// with the progress while it is unmet, the rewards in the attachment box and
// the button the task screen asks for (claim, back or go to).
#include <cstdint>
#include <memory>
#include <string>

#include "app/uitab/encourage/taskEnc.h"

namespace orv::app {

class encTask : public taskEnc {
 public:
  static constexpr float kFontSize = 18;
  static constexpr float kMinRowHeight = 32;
  static constexpr float kRowPadding = 10;
  static constexpr const char* kRowPlate = "res/common/texture/background/bg_43.png";
  static constexpr engine::Color3B kUnmetColor{255, 0, 0};

  explicit encTask(int btnType);
  static std::shared_ptr<encTask> create(int btnType);
  const char* typeName() const override { return "encTask"; }

  // One row: the condition text and, when `showProgress` and the current
  // count is below the target, "进度：current/target" under it.
  void setCondition(const std::string& text, bool showProgress, int64_t current, int64_t target);
};

}  // namespace orv::app
