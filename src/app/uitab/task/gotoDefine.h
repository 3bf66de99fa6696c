#pragma once
// The go-to actions of the task screens: each takes the player from a task
// to the place where it is done (a chapter, the altar, the arena ...). An
// action gets the screen that starts it and the first two entries of the
// task's go-to target. The router's own entries check their unlock levels
// and toast; the elite instances wait behind the campaign's first chapter.
#include <cstdint>
#include <functional>
#include <optional>

namespace orv::app {

class UIControl;
class taskObj;

namespace gotoDefine {

using Action = std::function<void(UIControl* starter, std::optional<int64_t> first, std::optional<int64_t> second)>;

// The action of a go-to constant (TASK_GOTO_), or nothing.
const Action* getEvent(int gotoType);

// Whether the elite instances are open: false, with the toast on the open
// task screen (or the main city), while the next normal instance is at or
// below the one the hero instances wait for.
bool eliteGate();

// Runs a task's go-to with its target's first two entries; false when the
// task has no action.
bool run(const taskObj& task, UIControl* starter);

}  // namespace gotoDefine
}  // namespace orv::app
