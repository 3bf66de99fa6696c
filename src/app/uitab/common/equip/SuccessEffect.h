#pragma once
// The one-shot animations of the equipment widgets (dressing, strengthening,
// gem fitting): copies of one armature file set, each playing its movement
// once at the kit's animation speed and removing itself when it completes.
#include <optional>
#include <string>

#include "engine/core/Node.h"

namespace orv::app {

struct SuccessCopy {
  std::string movement;
  int zOrder = 0;
};

// Registers `dir` + `set` (.png, .plist, .xml) and adds one copy per entry to
// `host` centred at `at`. A file set that is not there adds nothing (logged):
// a copy that can never complete would stay for good.
void playSuccessCopies(engine::Node& host, engine::Vec2 at, const std::string& set, const std::string& dir,
                       const SuccessCopy& behind, const std::optional<SuccessCopy>& front);

}  // namespace orv::app
