#pragma once
// Screen-snapshot effects: a node is drawn into a full-screen picture that
// animates in its place. The effects themselves come with the UI kit.
#include "base/ServiceRef.h"

namespace orv::app {

class MyEffect {};

inline ServiceRef<MyEffect> MyEffectM{"MyEffectM"};

}  // namespace orv::app
