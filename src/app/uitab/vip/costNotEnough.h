#pragma once
// The dialogs a missing currency or VIP level opens over a screen.
//
// `costNotEnough`: the player has too few coins (kind 1), diamonds (kind 2)
// or hero shards (kind 6) for an action. It says so and asks whether to go
// where more are had: OK opens the coin exchange (coins) or the VIP screen's
// recharge page (diamonds); for shards the caller's after-OK callback does
// the routing. The dialog is complete when made; the caller adds it to its
// screen's layer at the dialog's drawing order (kZ).
//
// The VIP notices are app/uitab/costDialongBox/vip/costVipDB.h.
#include <functional>
#include <memory>
#include <string>

#include "app/UIControl.h"
#include "app/uitab/common/prompt/PromptDB.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "app/uitab/common/uiBaseSuper/dialogBox.h"

namespace orv::app {

class costNotEnough : public uiCDialogBox {
 public:
  static constexpr int kZ = 10001;
  static constexpr int kCoins = 1, kDiamonds = 2, kShards = 6;
  static constexpr float kWidth = 380;
  static constexpr engine::Color3B kGrey{172, 176, 206}, kGreen{0, 255, 0}, kCyan{0, 217, 255},
      kOrange{255, 168, 1}, kMagenta{254, 2, 223};

  // Nothing (logged) for a kind other than 1, 2 or 6. `openFn` runs once the
  // dialog is complete; `closeFn` whichever button closes it; `afterOkFn`
  // after OK's own action and the close.
  static std::shared_ptr<costNotEnough> create(int kind, std::weak_ptr<UIControl> uiC,
                                               std::function<void()> openFn = nullptr,
                                               std::function<void()> closeFn = nullptr,
                                               std::function<void()> afterOkFn = nullptr);
  // The body's text for a kind in the build's language, every run joined
  // (empty for an unknown kind).
  static std::string textOf(int kind);

  costNotEnough(int kind, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "costNotEnough"; }
  int kind() const { return kind_; }
  CustomListLabel& text() { return *text_; }
  // The runs of the body joined.
  std::string shownText() const;

 private:
  void build(std::function<void()> closeFn, std::function<void()> afterOkFn);
  void closeStep();
  void playSound(const char* key) const;

  int kind_;
  std::weak_ptr<UIControl> owner_;
  std::shared_ptr<CustomListLabel> text_;
  std::function<void()> closeFn_;
  bool closed_ = false;
};

}  // namespace orv::app
