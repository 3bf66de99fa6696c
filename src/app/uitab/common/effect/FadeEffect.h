#pragma once
// Fades everything under a node in or out at once, the node itself left
// alone. Widgets pass their opacity on to their children, so fading a child
// and its own children would multiply the fades (halfway through, a
// grandchild would show a quarter of its opacity instead of a half): the
// faded nodes stop passing their opacity on, and each shows its own fade.
#include <string>

namespace orv::engine {
class Node;
}

namespace orv::app {

class FadeEffect {
 public:
  struct Params {
    engine::Node* obj = nullptr;
    double delayTime = 0;  // the length of every fade, in seconds
    std::string fadeType;  // "fadeIn"; anything else fades out
  };

  // Starts one fade on every descendant of `obj`. Nothing without a node.
  void doObjFadeInOut(const Params& params);
};

}  // namespace orv::app
