#pragma once
// Screen tests look for the pop-ups and panels a screen put on its layer:
// the first direct child of a type, and how many of that type there are.
#include <cstddef>

#include "engine/core/Node.h"

namespace orv::test {

template <class T>
T* firstChildOf(const engine::Node* parent) {
  if (!parent) return nullptr;
  for (const auto& c : parent->getChildren())
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
size_t countChildrenOf(const engine::Node* parent) {
  size_t n = 0;
  if (parent)
    for (const auto& c : parent->getChildren()) n += dynamic_cast<T*>(c.get()) != nullptr;
  return n;
}

}  // namespace orv::test
