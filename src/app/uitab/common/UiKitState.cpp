/*
 * Resets the kit's widget classes in turn, and also drops the reference to the last opened player
 * info panel and the list of back key takers.
 */
#include "app/uitab/common/UiKitState.h"

#include "app/uitab/common/BackKeyTakers.h"
#include "app/uitab/common/PanelShowPlayerInfo.h"
#include "app/uitab/common/FloatInfoBar.h"
#include "app/uitab/common/MumPanel.h"
#include "app/uitab/common/PromptPanel.h"
#include "app/uitab/common/uiBaseSuper/CenterLayout.h"

namespace orv::app {

void resetUiKitState() {
  MumPanel::reset();
  PromptPanel::reset();
  CenterLayoutBackgroundColorCtrl::reset();
  FloatInfoBar::reset();
  PanelShowPlayerInfo::lastOpened().reset();
  clearBackKeyTakers();
}

}  // namespace orv::app
