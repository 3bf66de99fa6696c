#pragma once
// The screen a slot widget stands on, found from the widget itself: a
// screen's wrapper is a child of its layout, so the first ancestor with a
// wrapper among its children is the screen. Before the widget is placed,
// or off any screen, the newest open screen answers.
#include <memory>

namespace orv::engine {
class Node;
}
namespace orv::app {
class UIControl;
}

namespace orv::app::mineUi {

std::shared_ptr<UIControl> slotScreenOf(const engine::Node* from);

// Puts a view opened from a slot on that screen's layer (on the running
// scene when there is none) above the screen's content.
void addSlotView(const std::shared_ptr<engine::Node>& view, const std::shared_ptr<UIControl>& screen);

}  // namespace orv::app::mineUi
