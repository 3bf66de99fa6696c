#pragma once
// Greys a node and everything under it (menu entries that are open or not
// available); resetDefault of MyShaderM puts the normal colours back.
#include <string>

namespace orv::engine {
class Node;
}

namespace orv::app {

class nodeGray {
 public:
  // Greys the node's whole subtree; without a node, nothing.
  explicit nodeGray(engine::Node* node = nullptr);
  // Gives the node and every node under it the named shader effect. One
  // depth-first pass: the same result as effecting each node and its
  // subtree in turn, without visiting deep nodes again for every ancestor.
  static void setGray(engine::Node* node, const std::string& effect);
};

}  // namespace orv::app
