#include "app/uitab/activity/ActivityPanels.h"

#include "app/models/activity/ActivityClassProp.h"
#include "app/uitab/activity/content/lotto/LottoPanels.h"
#include "app/uitab/activity/content/question/QuestionPanels.h"

namespace orv::app::activityUi {

// One line per panel family, each family's own register function.
void registerActivityPanels(ActivityClassProp& classes) {
  registerLottoPanels(classes);
  registerQuestionPanels(classes);
}

}  // namespace orv::app::activityUi
