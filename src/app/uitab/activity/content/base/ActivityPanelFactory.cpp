/*
 * Files panel factories under class names and later builds a panel by looking up the factory for
 * an activity type, calling it and handing over the data.
 */
#include "app/uitab/activity/content/base/ActivityPanelFactory.h"

#include "app/models/activity/ActivityClassProp.h"
#include "app/models/activity/ActivityObjBase.h"
#include "base/Log.h"

namespace orv::app::activityUi {

bool registerActivityPanel(ActivityClassProp& classes, std::string_view className, ActivityPanelFactory make) {
  if (!make) {
    logError("activity panels: %.*s registered without a factory", static_cast<int>(className.size()),
             className.data());
    return false;
  }
  // The any must hold exactly ActivityPanelFactory, the type makeActivityPanel asks the table for.
  return classes.registerPanelClass(className, std::any(std::move(make)));
}

ActivityContentPtr makeActivityPanel(const ActivityClassProp& classes, const ActivityPanelArgs& args) {
  const ActivityPanelFactory* make = classes.panelFactory<ActivityPanelFactory>(args.activityType);
  if (!make || !*make) {
    logError("activity panels: no panel for type %lld", static_cast<long long>(args.activityType));
    return nullptr;
  }
  ActivityContentPtr panel = (*make)(args);
  // Data comes last, once the factory has constructed and initialised the panel; a null panel is
  // passed on to the caller.
  if (panel) panel->setData(args.dataObj);
  return panel;
}

}  // namespace orv::app::activityUi
