#include "app/uitab/freePK/uiFreePK.h"

#include "app/common/MyArm.h"
#include "app/uitab/arena/UIImageMsg.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/freePK/freePKPlayer.h"
#include "app/uitab/freePK/playerPKPanel.h"

namespace orv::app {

uiFreePK::uiFreePK() {
  static uint64_t screens = 0;
  listenerKey_ = "uiFreePK#" + std::to_string(++screens);
}

uiFreePK::~uiFreePK() = default;

void uiFreePK::onEnter() {}
void uiFreePK::onExit() {}
void uiFreePK::onUpdate(double) {}

ScreenLayerPtr uiFreePK::getLayer() const {
  auto* ui = uiC();
  return ui ? ui->getLayer() : nullptr;
}

uiFreePK::PanelHooks& uiFreePK::panelHooks() {
  static PanelHooks hooks;
  return hooks;
}

freePKPlayer* uiFreePK::card(int tag) const {
  return tag >= 1 && tag <= kCards ? enemy_[static_cast<size_t>(tag - 1)].get() : nullptr;
}

void uiFreePK::clickSwitch() {}
void uiFreePK::clickChange() {}
void uiFreePK::clickLineup() {}
void uiFreePK::clickRank() {}
void uiFreePK::clickRecord() {}
void uiFreePK::clickRules() {}
void uiFreePK::close() {}
std::string uiFreePK::scoreText() const { return {}; }
std::string uiFreePK::tierText() const { return {}; }
std::string uiFreePK::onlineText() const { return {}; }
std::string uiFreePK::switchText() const { return {}; }
bool uiFreePK::lonelyShown() const { return false; }
engine::ui::Widget* uiFreePK::widget(const char*) const { return nullptr; }

}  // namespace orv::app
