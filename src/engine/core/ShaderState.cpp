/*
 * Maps drawing effects to text names and back through one shared table, searched row by row. An
 * unknown name gives nullopt, so a caller can tell it from a real "normal".
 */
#include "engine/core/ShaderState.h"

#include <array>
#include <utility>

namespace orv::engine {
namespace {
constexpr std::array<std::pair<ShaderState, std::string_view>, 7> kNames{{
    {ShaderState::Normal, "normal"},
    {ShaderState::Gray, "gray"},
    {ShaderState::Highlight, "highlight"},
    {ShaderState::Child, "child"},
    {ShaderState::Brown, "brown"},
    {ShaderState::GrayA, "gray_a"},
    {ShaderState::ChildA, "child_a"},
}};
}  // namespace

std::optional<ShaderState> shaderStateByName(std::string_view name) {
  for (auto& [s, n] : kNames)
    if (n == name) return s;
  return std::nullopt;
}

std::string_view shaderStateName(ShaderState s) {
  for (auto& [st, n] : kNames)
    if (st == s) return n;
  // Reached only by a value that has no row in kNames.
  return "normal";
}

}  // namespace orv::engine
