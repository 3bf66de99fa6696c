#include "app/GlobalRegMsgM.h"

namespace orv::app {

void GlobalRegMsg::init() { notPromptDist = false; }

}  // namespace orv::app
