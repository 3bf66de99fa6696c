#pragma once
// The list lives in menu/; this header keeps older includes building.
#include "app/uitab/activity/menu/ActivityMenuMain.h"
