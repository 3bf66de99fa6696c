#pragma once
// A state of the client as the crawler tells states apart: the scene, the
// screens on the stack (by screen name, in the order they were opened) and
// the pop-up on top of them, if any. Two visits of one screen with other
// data are one state; a tab or page inside a screen is the same state for
// exploring (its controls are tried in the screen's visit), and the report
// lists it under that state as one of its own (TabChoice.h, TabRecord).
#include <string>
#include <typeinfo>
#include <vector>

namespace orv::engine {
class Node;
}

namespace orv::crawl {

struct ScreenState {
  std::string scene;
  // The screen heading each layer, oldest first, and the screens opened on
  // that layer with it (a screen's bars), in the order they were opened.
  std::vector<std::string> screens;
  std::vector<std::vector<std::string>> withIt;
  std::string modal;  // the pop-up's class, or empty

  bool operator==(const ScreenState&) const = default;
  bool operator<(const ScreenState& o) const { return key() < o.key(); }
  // One line: "MainScene | uiMainCity (uiHead, uiResMenu) > uiMail | PromptDB".
  std::string key() const;
  // The screen a person is looking at (the pop-up, else the newest screen).
  std::string top() const;
  // The newest screen, whatever lies over it.
  std::string topScreen() const;
  bool hasScreen(const std::string& name) const;
  // The same screens for a person: the layers' screens, the one on top and
  // the pop-up (a bar left over on a layer is not another place).
  bool samePlace(const ScreenState& o) const {
    return scene == o.scene && screens == o.screens && modal == o.modal && top() == o.top();
  }
};

// The state of the running client.
ScreenState currentState(engine::Node& scene);
// The pop-up over the newest screen, or none.
const engine::Node* popupNode(engine::Node& scene);

// The class name of an object, readable ("orv::app::PromptDB" -> "PromptDB").
std::string className(const void* object, const std::type_info& type);

}  // namespace orv::crawl
