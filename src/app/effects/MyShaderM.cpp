/*
 * Keeps a map from effect names to shader states and writes the chosen state into a node and all
 * its descendants. init() must run before setEffect(), which knows only the names stored there;
 * resetDefault() doesn't need the map.
 */
#include "app/effects/MyShaderM.h"

#include "base/Log.h"
#include "engine/core/Node.h"

namespace orv::app {

void MyShader::init() {
  effectLst_.clear();
  // A name the engine has no state for is left out, so setEffect() later logs it as unknown.
  for (const char* key : {SHADERE_GRAY, SHADERE_CHILD, SHADERE_BROWN, SHADERE_GRAY_A, SHADERE_CHILD_A})
    if (auto s = engine::shaderStateByName(key)) effectLst_[key] = *s;
}

void MyShader::setEffect(engine::Node* node, const std::string& key) {
  auto it = effectLst_.find(key);
  if (it == effectLst_.end()) {
    logInfo("shader effect:%s not exit!", key.c_str());
    return;
  }
  if (!node) {
    logInfo("MyShaderM.setEffect node is nil");
    return;
  }
  setEffectAll(*node, it->second);
}

void MyShader::resetDefault(engine::Node* node) {
  if (!node) {
    logInfo("MyShaderM.setEffect node is nil");
    return;
  }
  setEffectAll(*node, engine::ShaderState::Normal);
}

// Overwrites each descendant's state without saving the old one, so a reset can't bring back mixed
// states.
void MyShader::setEffectAll(engine::Node& node, engine::ShaderState state) {
  node.setShaderState(state);
  for (auto& c : node.getChildren()) setEffectAll(*c, state);
}

}  // namespace orv::app
