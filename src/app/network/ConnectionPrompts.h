#pragma once
// The boxes the connection side puts in front of the player: the reconnect
// prompt, the send time-out box and the failed channel login. The connection
// side says what a box says and what its buttons do; the UI draws it. A
// button runs its call and closes its box.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orv::engine {
class Node;
}

namespace orv::app {

struct PromptButton {
  std::string label;
  std::function<void()> onTap;
};

class ConnectionPrompts {
 public:
  virtual ~ConnectionPrompts() = default;
  // A modal box with the (already looked-up) text and buttons, on the running
  // scene at zOrder; none when nothing can be shown (the box says why).
  virtual std::shared_ptr<engine::Node> openBox(const std::string& text, std::vector<PromptButton> buttons,
                                                int zOrder) = 0;
};

}  // namespace orv::app
