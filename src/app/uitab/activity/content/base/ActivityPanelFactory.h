#pragma once
// How the activity screen makes its panels: each panel class registers one
// factory under its class name in the manager's type table; the screen asks
// the table for the type's factory, builds the panel and hands it its data.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "app/uitab/activity/content/base/ActivityContentBase.h"

namespace orv::app {
class ActivityClassProp;
class ActivityObjBase;
class UIControl;
}  // namespace orv::app

namespace orv::app::activityUi {

// What the screen hands a new panel.
struct ActivityPanelArgs {
  std::weak_ptr<UIControl> screen;   // the activity screen's wrapper
  engine::ui::WidgetPtr layoutCopy;  // a fresh copy of "Panel_content"
  ActivityObjBase* dataObj = nullptr;
  int64_t activityType = 0;
};

// Builds a panel (constructed and initialised; setData not yet called).
using ActivityPanelFactory = std::function<ActivityContentPtr(const ActivityPanelArgs&)>;

// Registers `make` under the panel class name; false (logged) for a name the
// table does not accept.
bool registerActivityPanel(ActivityClassProp& classes, std::string_view className, ActivityPanelFactory make);

// The factory of a panel class P constructed from (screen, layoutCopy).
template <typename P>
ActivityPanelFactory panelFactoryOf() {
  return [](const ActivityPanelArgs& a) -> ActivityContentPtr {
    auto panel = engine::make<P>(a.screen, a.layoutCopy);
    panel->init();
    return panel;
  };
}

// The panel of the type: built by the type's factory (the common text
// panel's when the type has none), then given its data object. Null when no
// factory fits.
ActivityContentPtr makeActivityPanel(const ActivityClassProp& classes, const ActivityPanelArgs& args);

}  // namespace orv::app::activityUi
