#pragma once
// The stamina dialog of an action the player has too little stamina for:
// "当前体力不足以开始" and the action (kind 1 a battle, 2 a sweep, any other
// kind none), then the offer (the diamonds of the next purchase for the
// stamina one purchase gives) and the purchases made today, as the stamina
// counter has them. OK and the reply are the stamina dialogs' (costVitDB).
#include <cstdint>
#include <memory>

#include "app/uitab/costDialongBox/vit/costVitDB.h"

namespace orv::app {

class insCostVit : public costVitDB {
 public:
  static constexpr int kBattle = 1, kSweep = 2;

  insCostVit(int kind, std::function<void()> openFn, std::weak_ptr<UIControl> uiC);
  // Built and ready to add to the screen's layer at kZ.
  static std::shared_ptr<insCostVit> create(int kind, std::function<void()> openFn, std::function<void()> closeFn,
                                            std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "insCostVit"; }
  int kind() const { return kind_; }

 private:
  int kind_;
};

}  // namespace orv::app
