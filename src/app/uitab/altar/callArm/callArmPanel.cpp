#include "app/uitab/altar/callArm/callArmPanel.h"

#include "base/Log.h"

namespace orv::app::altar {

callArmPanel::callArmPanel(UIControl* uiC) : uiC_(uiC) {}

std::shared_ptr<callArmPanel> callArmPanel::create(UIControl* uiC) {
  return std::shared_ptr<callArmPanel>(new callArmPanel(uiC));
}

void callArmPanel::initOne(int kind, const nlohmann::json&) { logInfo("callArmPanel: a result of kind %d", kind); }

void callArmPanel::initTen(int kind, const nlohmann::json&) { logInfo("callArmPanel: a ten result of kind %d", kind); }

}  // namespace orv::app::altar
