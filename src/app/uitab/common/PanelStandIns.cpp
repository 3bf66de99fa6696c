#include "app/uitab/common/PanelStandIns.h"

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/tools/DeviceBridge.h"
#include "app/uitab/common/KitScene.h"
#include "base/Log.h"
#include "native/AppExit.h"

namespace orv::app::standin {

bool addToRunningScene(const engine::NodePtr& node, int zOrder) {
  engine::Scene* scene = runningScene();
  if (!scene) {
    logError("%s: no running scene to show it on", node->getName().c_str());
    return false;
  }
  scene->addChild(node, zOrder);
  return true;
}

openFuncPanel::openFuncPanel() {
  setName("openFuncPanel");
  setContentSize(screenSize());
  setBackGroundColor({0, 0, 0});
  setBackGroundColorOpacity(kDimOpacity);
  setTouchEnabled(true);
  setVisible(false);
}

std::shared_ptr<openFuncPanel> openFuncPanel::create() { return engine::make<openFuncPanel>(); }

void openFuncPanel::actionScale() { setVisible(true); }

void openFuncPanel::close() {
  setVisible(false);
  // The callback may remove this panel: keep it alive until it returns.
  auto self = shared_from_this();
  if (auto fn = callBack_) fn();
}

showWatchChange::showWatchChange(std::function<void()> okFn, std::function<void()> cancelFn, int kind,
                                 std::string nickname)
    : ok_(std::move(okFn)), cancel_(std::move(cancelFn)), kind_(kind), nickname_(std::move(nickname)) {
  setName("showWatchChange");
  setContentSize(screenSize());
  setTouchEnabled(true);
}

std::shared_ptr<showWatchChange> showWatchChange::create(std::function<void()> okFn, std::function<void()> cancelFn,
                                                         int kind, std::string nickname) {
  return engine::make<showWatchChange>(std::move(okFn), std::move(cancelFn), kind, std::move(nickname));
}

void showWatchChange::ok() {
  auto self = shared_from_this();
  removeFromParent();
  if (auto fn = ok_) fn();
}

void showWatchChange::cancel() {
  auto self = shared_from_this();
  removeFromParent();
  if (auto fn = cancel_) fn();
}

}  // namespace orv::app::standin
