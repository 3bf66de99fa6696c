#pragma once
// The router's entries of the pre-battle screens beyond the campaign's.
#include "app/MenuM.h"

namespace orv::app {

void registerReadyScreenEntries(Menu& menu);

}  // namespace orv::app
