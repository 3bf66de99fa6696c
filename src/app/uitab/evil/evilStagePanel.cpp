/*
 * Turns a row's arguments into a stage panel and wraps its exit in a closure the screen can call.
 */
#include "app/uitab/evil/evilStagePanel.h"

#include "app/uitab/evil/EvilIns.h"
#include "base/Log.h"

namespace orv::app::evilUi {

StagePanel makeStagePanel(const EvilPanelArgs& args, std::weak_ptr<UIControl> uiC, std::function<void()> onClose) {
  auto panel = EvilIns::create(std::move(uiC), EvilInsArgs{args.triPID, args.hasWar, args.hbType}, std::move(onClose));
  if (!panel) {
    logError("uiEvil: the stage panel of invasion %lld did not build", static_cast<long long>(args.triPID));
    return {};
  }
  // Held weakly, so the closure does not keep the panel alive and does nothing once it is gone.
  std::weak_ptr<EvilIns> weak = panel;
  return {panel, [weak] {
            if (auto p = weak.lock()) p->doExit();
          }};
}

}  // namespace orv::app::evilUi
