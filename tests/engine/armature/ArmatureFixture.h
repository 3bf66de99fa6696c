#pragma once
// A running scene with a small animation file set written into the writable
// directory: "res/anim/hero" (.png, .plist, .xml) with the armatures "hero",
// "overlay" and "ghostly".
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/render/Image.h"
#include "platform/FileSystem.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace orv::test {

// hero: root -> body (two displays) -> hand (at x 10); root -> awaken.
// Movements: once4 / loop4 (4 frames, loop off / on), move (10 frames,
// body to x 100, rotation 90, opacity 55), swap (display 1 and x 20 held
// from frame 2, x 40 at frame 4), events (12 frames, "file" at frame 1).
inline const char* kHeroXml = R"({
  "secondsPerFrame": 0.041666666666666664,
  "armatures": [
    {"name": "hero",
     "bones": [
       {"name": "root"},
       {"name": "hand", "parent": "body", "z": 3, "displays": ["fx.png"], "x": 10},
       {"name": "body", "parent": "root", "z": 1, "displays": ["body.png", "body2.png"]},
       {"name": "awaken", "parent": "root", "z": 2, "displays": ["fx.png"], "display": -1}],
     "movements": [
       {"name": "once4", "frames": 4},
       {"name": "loop4", "frames": 4, "loop": true},
       {"name": "move", "frames": 10,
        "bones": {"body": [{"frame": 0}, {"frame": 10, "x": 100, "rotation": 90, "opacity": 55}]}},
       {"name": "swap", "frames": 4,
        "bones": {"body": [{"frame": 0, "display": 0},
                           {"frame": 2, "x": 20, "display": 1, "tween": false},
                           {"frame": 4, "x": 40}]}},
       {"name": "events", "frames": 12, "events": [{"frame": 1, "name": "file", "bone": "body"}]}]},
    {"name": "overlay",
     "bones": [{"name": "glow", "displays": ["fx.png"]}],
     "movements": [{"name": "pulse", "frames": 3}]},
    {"name": "ghostly",
     "bones": [{"name": "g", "displays": ["nothere.png"]}],
     "movements": []}]})";

// Movement events as (frame number since recording began, type).
struct MovementLog {
  int now = 0;
  std::vector<std::pair<int, engine::MovementEventType>> events;
  void attach(engine::Armature& a) {
    a.getAnimation().setMovementEventCallFunc(
        [this](engine::Armature*, engine::MovementEventType t, const std::string&) { events.emplace_back(now, t); });
  }
};

class ArmatureFixture : public EngineFixture {
 protected:
  ArmatureFixture() {
    engine::Image img(8, 4, {255, 0, 0, 255});
    engine::writePng(img, files.file("tmp.png"));
    files.write("res/anim/hero.png", *fs::readFile(files.file("tmp.png")));
    files.write("res/anim/hero.plist", R"({"frames": {
        "body.png": {"x": 0, "y": 0, "w": 4, "h": 2},
        "body2.png": {"x": 4, "y": 0, "w": 4, "h": 2},
        "fx.png": {"x": 0, "y": 2, "w": 2, "h": 2}}})");
    files.write("res/anim/hero.xml", kHeroXml);
  }

  engine::ArmatureDataManager& manager() { return engine::ArmatureDataManager::getInstance(); }

  // A loaded armature on the running scene.
  engine::ArmaturePtr makeOnScene(const std::string& name = "hero") {
    if (!manager().isFileLoaded("res/anim/hero.xml")) {
      EXPECT_TRUE(manager().addArmatureFileInfo("res/anim/hero.xml"));
    }
    auto a = engine::Armature::create(name);
    scene->addChild(a);
    return a;
  }

  // Runs `frames` frames, stamping the log with each frame's number (from 1);
  // `before(i)` runs ahead of frame i.
  std::vector<std::pair<int, engine::MovementEventType>> record(MovementLog& log, int frames,
                                                                const std::function<void(int)>& before = {}) {
    for (int i = 1; i <= frames; ++i) {
      log.now = i;
      if (before) before(i);
      frame();
    }
    return log.events;
  }

  ScopedWritableDir files;
};

}  // namespace orv::test
