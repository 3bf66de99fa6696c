#pragma once
// The rows a list holds as chosen, as the client itself records them. A tap
// on the row already chosen and shown (the bag's item with its glow, its
// panel open beside the list) shows that row again: nothing moves, and a
// person sees no fault, as on any phone's list. Any other row that does
// nothing is a silent door.
#include "engine/core/Node.h"

namespace orv::crawl {

// Whether `tapped` is a list's chosen row, or a part of one that takes its
// touch, by the list's own selection record (never by what it draws).
bool isChosenRow(const engine::Node& tapped);

}  // namespace orv::crawl
