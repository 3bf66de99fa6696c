/*
 * Walks a widget tree depth first and gives each button named in the router's table a click
 * handler that posts the menu event.
 */
#include "app/uitab/common/MenuButtons.h"

#include <algorithm>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "engine/ui/Button.h"

namespace orv::app {
namespace {

int bindTree(engine::Node& node, const std::vector<std::string>& names) {
  int bound = 0;
  if (auto* button = dynamic_cast<engine::ui::Button*>(&node)) {
    const std::string& name = button->getName();
    if (std::find(names.begin(), names.end(), name) != names.end()) {
      // The name is captured by value because the handler outlives this call; the bus is looked up
      // at the tap, not at binding.
      button->addClickEventListener([name](engine::ui::Widget&) {
        if (ObjNotificationM) ObjNotificationM->postEvent(Menu::kMenuEvent, EventData{{"name", name}});
      });
      ++bound;
    }
  }
  for (auto& child : node.getChildren()) bound += bindTree(*child, names);
  return bound;
}

}  // namespace

int bindMenuButtons(engine::ui::Widget& root) { return bindTree(root, Menu::buttonNames()); }

}  // namespace orv::app
