/*
 * Hands a newly made Cache to the models, then runs init on what adopt returns.
 */
#include "app/ScreenModels.h"

#include <memory>

#include "app/models/GameModels.h"
#include "app/uitab/common/CacheM.h"

namespace orv::app {

void addScreenModels(GameModels& models) { models.adopt(CacheM, std::make_unique<Cache>()).init(); }

}  // namespace orv::app
