#include "app/uitab/evil/evilStagePanel.h"

#include "base/Log.h"

namespace orv::app::evilUi {

StagePanel makeStagePanel(const EvilPanelArgs& args, std::weak_ptr<UIControl>, std::function<void()>) {
  logError("uiEvil: no stage panel for invasion %lld", static_cast<long long>(args.triPID));
  return {};
}

}  // namespace orv::app::evilUi
