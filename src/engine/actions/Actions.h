#pragma once
// Every action of the engine.
#include "engine/actions/Action.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Orbit.h"
#include "engine/actions/Progress.h"
#include "engine/actions/Tweens.h"
