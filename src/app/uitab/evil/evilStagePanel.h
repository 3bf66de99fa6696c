#pragma once
// How the invasion screen makes the stage panel of a row: the panel's
// widget, which the screen puts on its layer, and the panel's own close.
#include <functional>
#include <memory>

#include "app/UIControl.h"
#include "app/uitab/evil/EvilItem.h"
#include "engine/ui/Widget.h"

namespace orv::app::evilUi {

struct StagePanel {
  engine::ui::WidgetPtr widget;
  std::function<void()> close;
};

// `onClose` runs when the panel closes, whoever closes it. Nothing when the
// panel cannot be made (logged).
StagePanel makeStagePanel(const EvilPanelArgs& args, std::weak_ptr<UIControl> uiC, std::function<void()> onClose);

}  // namespace orv::app::evilUi
