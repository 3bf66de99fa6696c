#pragma once
// Controls standing on each other: two controls a finger reaches whose
// visible pictures cover the same place, so that a person cannot tell which
// of them a press there is for (a back arrow on a help button, a button on
// a building's caption). What counts is the ink a person sees, not the
// boxes: a box holds transparent margins, and a row holds its buttons.
#include <string>
#include <vector>

#include "crawl/Controls.h"

namespace orv::crawl {

// How far two controls' pictures must cover each other, each way, to be a
// fault: a press that hits the edge of both a few points wide is the
// anti-aliased rim of two pictures set side by side.
inline constexpr int kOverlapSpan = 5;

// One line per pair of `controls` whose inks overlap by `kOverlapSpan`
// points or more each way: both controls' paths. Left out are a control
// inside the other (a row and the buttons on it), a badge drawn on a
// control, a backdrop and a surface a finger drags. A control whose own hit
// test turns down part of its box (a card behind a nearer one) is read only
// where it takes the press.
std::vector<std::string> controlOverlaps(const std::vector<Control>& controls);

}  // namespace orv::crawl
