#pragma once
#include <optional>
#include <string_view>

namespace orv::engine {

// Named drawing effects a node can carry. The SDL backend draws each one;
// the headless backend only records it.
enum class ShaderState {
  Normal,
  Gray,       // "gray"
  Highlight,  // "highlight"
  Child,      // "child"
  Brown,      // "brown"
  GrayA,      // "gray_a"
  ChildA,     // "child_a"
};

std::optional<ShaderState> shaderStateByName(std::string_view name);
std::string_view shaderStateName(ShaderState s);

}  // namespace orv::engine
