#pragma once
// The soul summon's confirmation: "本次召唤有几率召唤出" + the hero's name
// (highlighted) + "英雄, 你确定进行召唤". OK runs the confirm callback; both
// buttons run the close callback. The soul panel summons without it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app::altar {

class SoulsCallDialog : public ConfirmDB {
 public:
  // Above the other pop-ups of the screen.
  static constexpr int kZ = 10002;

  SoulsCallDialog(std::function<void()> closeFn, std::weak_ptr<UIControl> uiC);
  static std::shared_ptr<SoulsCallDialog> create(int64_t heroID, std::function<void()> confirmFn,
                                                 std::function<void()> closeFn, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "SoulsCallDialog"; }
  const std::string& shownText() const { return shown_; }

 private:
  std::string shown_;
};

}  // namespace orv::app::altar
