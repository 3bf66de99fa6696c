/*
 * Applies a shader effect to a node through the global MyShaderM, logging an error and changing
 * nothing while that object is absent.
 */
#include "app/uitab/common/nodeGray.h"

#include "app/effects/MyShaderM.h"
#include "base/Log.h"

namespace orv::app {

nodeGray::nodeGray(engine::Node* node) {
  if (node) setGray(node, SHADERE_GRAY);
}

void nodeGray::setGray(engine::Node* node, const std::string& effect) {
  if (!MyShaderM) {
    logError("nodeGray: no shader effects to apply");
    return;
  }
  MyShaderM->setEffect(node, effect);
}

}  // namespace orv::app
