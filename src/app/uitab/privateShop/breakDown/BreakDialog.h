#pragma once
// The break-down's confirmation: "本次分解可获得 N 英灵碎片", then "是否继续？"
// on a line of its own. It stands on the screen's layer above the view. OK
// runs `sureFn`; OK, cancel and close all run `closeFn` once, with the
// closing sound.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/UIControl.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "app/uitab/common/uiBaseSuper/dialogBox.h"

namespace orv::app::priShop {

class BreakDialog : public uiCDialogBox {
 public:
  static constexpr int kZOrder = 1000001;
  static constexpr float kBodyWidth = 380, kFontSize = 22;
  static constexpr engine::Color3B kBody{175, 175, 206};
  static constexpr engine::Color3B kValue{254, 2, 223};

  BreakDialog(std::optional<ScreenRef> screen, std::weak_ptr<UIControl> uiC);
  // Opens on the wrapper's layer; null without one.
  static std::shared_ptr<BreakDialog> create(int64_t value, std::weak_ptr<UIControl> uiC, std::function<void()> openFn,
                                             std::function<void()> closeFn, std::function<void()> sureFn);
  const char* typeName() const override { return "BreakDialog"; }

  // The body's text runs, joined (a new line as "\n").
  const std::string& bodyText() const { return bodyText_; }
  void sure();
  void cancel();

 private:
  void build(int64_t value);
  void closeOnce();
  void playSound(const char* key) const;

  std::weak_ptr<UIControl> owner_;
  std::function<void()> closeFn_, sureFn_;
  std::string bodyText_;
  bool closed_ = false;
};

}  // namespace orv::app::priShop
