/*
 * Enters a ContentQuestion factory in the class table the caller passes in, under the key
 * "ContentQuestion", and keeps no state.
 */
#include "app/uitab/activity/content/question/QuestionPanels.h"

#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/content/question/ContentQuestion.h"

namespace orv::app::activityUi {

void registerQuestionPanels(ActivityClassProp& classes) {
  registerActivityPanel(classes, "ContentQuestion", panelFactoryOf<ContentQuestion>());
}

}  // namespace orv::app::activityUi
