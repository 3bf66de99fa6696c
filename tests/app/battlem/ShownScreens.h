#pragma once
// The battle and result screens a test waits for, found where the client
// keeps them: the battle screen with BattleM, a result screen on the
// settlement layer.
#include <memory>

#include "app/ScenesM.h"
#include "app/UIControl.h"
#include "app/BattleM.h"
#include "app/uitab/uiBattle/UIBattleController.h"

namespace orv::app {

inline std::shared_ptr<UIBattleController> shownBattleScreen() {
  return BattleM ? std::dynamic_pointer_cast<UIBattleController>(BattleM->screen()) : nullptr;
}

// The shown result screen of that kind, if any.
template <class Controller>
std::shared_ptr<Controller> shownSettlement() {
  if (!ScenesM) return nullptr;
  for (const auto& name : ScenesM->realNamesOf("uiBattleSettlement"))
    if (auto ui = ScenesM->screenOf(name))
      if (auto c = std::dynamic_pointer_cast<Controller>(ui->controllerPtr())) return c;
  return nullptr;
}

}  // namespace orv::app
