#pragma once
// Named shader effects applied to a node and everything under it, and the
// way back to normal drawing.
#include <map>
#include <string>

#include "base/ServiceRef.h"
#include "engine/core/ShaderState.h"

namespace orv::engine {
class Node;
}

namespace orv::app {

inline constexpr const char* SHADERE_GRAY = "gray";
inline constexpr const char* SHADERE_CHILD = "child";
inline constexpr const char* SHADERE_BROWN = "brown";
inline constexpr const char* SHADERE_GRAY_A = "gray_a";
inline constexpr const char* SHADERE_CHILD_A = "child_a";

class MyShader {
 public:
  void init();
  // Tints the node and its whole subtree; an unknown key is logged and changes nothing.
  void setEffect(engine::Node* node, const std::string& key);
  void resetDefault(engine::Node* node);
  size_t effectCount() const { return effectLst_.size(); }

 private:
  void setEffectAll(engine::Node& node, engine::ShaderState state);
  std::map<std::string, engine::ShaderState> effectLst_;
};

inline ServiceRef<MyShader> MyShaderM{"MyShaderM"};

}  // namespace orv::app
