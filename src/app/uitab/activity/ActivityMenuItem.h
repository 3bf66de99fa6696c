#pragma once
// The list's row lives in menu/; this header keeps older includes building.
#include "app/uitab/activity/menu/ActivityMenuItem.h"
