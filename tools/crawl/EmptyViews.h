#pragma once
// Lists that show a player nothing: a list or scroll view on screen, seen,
// that holds no row and has no line inside its box saying why ("No friends
// yet"). A person reads such a frame as a broken screen.
#include <string>
#include <vector>

#include "crawl/Observer.h"
#include "engine/core/Node.h"

namespace orv::crawl {

// One line per empty list of the frame: its path. `texts` are the lines a
// person reads on it (those on top and not covered: `textsNotCovered`).
// A list is left alone when a person does not see its frame (hidden, of no
// size, off the screen, under a dialog's veil or wholly under a solid panel)
// or when it holds anything drawn, wherever it is scrolled to.
std::vector<std::string> emptyViews(engine::Node& scene, const std::vector<DrawnText>& texts);

}  // namespace orv::crawl
