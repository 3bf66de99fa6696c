// Editor layouts from any text. A layout that loads is put on the running
// scene of a headless director, cloned, drawn for a few frames, touched and
// typed into, then taken off again; bad files are refused with a log line.
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Director.h"
#include "engine/ui/LayoutLoader.h"

namespace {
constexpr size_t kMaxInput = 256 * 1024;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  orv::fuzz::beginInput(size);
  auto& director = orv::fuzz::headlessDirector();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto root = orv::engine::ui::loadLayoutFromString(text, "res/uitab/fuzz/fuzz.json");
  if (!root) return 0;
  auto* scene = director.getRunningScene();
  FUZZ_CHECK(scene != nullptr);
  scene->addChild(root);
  scene->addChild(root->clone());
  director.stepFrame(1.0 / 32.0);
  director.injectTouch(orv::engine::TouchPhase::Began, 0, {480, 320});
  director.stepFrame(1.0 / 32.0);
  director.injectTouch(orv::engine::TouchPhase::Moved, 0, {430, 200});
  director.injectTouch(orv::engine::TouchPhase::Ended, 0, {430, 200});
  director.injectText("x");
  director.stepFrame(1.0 / 32.0);
  scene->removeAllChildren();
  // A text field that held the focus is gone; typing must not reach it.
  director.injectText("y");
  director.stepFrame(1.0 / 32.0);
  return 0;
}
