/*
 * Hangs a node on the running scene; without a scene it logs the node's name and leaves the node
 * unattached, so callers have to check the result.
 */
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

}  // namespace orv::app::standin
