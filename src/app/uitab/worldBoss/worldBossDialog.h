#pragma once
// The notice that a world-boss fight ended from outside: kind 3 while the
// event is still open (the boss was slain, by whom when the model knows),
// kind 4 once the event has ended. One "确定" button closes it. The caller
// adds it to the battle screen's layer.
//
// Callbacks: `openFn` once the dialog is complete, `okFn` on the button,
// `closeFn` after the dialog has gone by its button. None of them runs after
// the wrapper `uiC` is gone.
#include <functional>
#include <memory>
#include <string>

#include "app/UIControl.h"
#include "app/uitab/common/UIMsg.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class worldBossDialog : public engine::ui::Layout {
 public:
  static constexpr int kKilled = 3, kEnded = 4;
  static constexpr int kZ = 999;

  static std::shared_ptr<worldBossDialog> create(std::function<void()> openFn, std::function<void()> okFn,
                                                 std::weak_ptr<UIControl> uiC, int kind,
                                                 std::function<void()> closeFn);
  const char* typeName() const override { return "worldBossDialog"; }
  int kind() const { return kind_; }
  // The lines shown.
  static std::vector<std::string> linesOf(int kind, const std::string& killer);
  UIMsg* box() const { return box_.get(); }
  // What the button does (also for a tutorial or a test).
  void confirm();

 private:
  void build(std::function<void()> openFn);
  int kind_ = kEnded;
  std::weak_ptr<UIControl> uiC_;
  std::function<void()> okFn_, closeFn_;
  std::shared_ptr<UIMsg> box_;
  bool closed_ = false;
};

}  // namespace orv::app
