#pragma once
// The destinations of the feature-unlocked popup's go button, by building
// id: the entries that the destination table (openfuncgoprop) names. An
// entry without a go event (the coin exchange) shows no go button.
#include <functional>
#include <optional>

namespace orv::app::OpenFuncGoProp {

struct Entry {
  std::function<void()> GoEvent;  // empty: no destination
};

// The entry of a building, or nothing for a building without one.
std::optional<Entry> getProp(int buildId);

// Whether go for this building leaves an open chapter map open: the hero
// campaign switches the map itself, so closing it first would leave the
// entry nothing to switch.
bool keepsChapterMap(int buildId);

}  // namespace orv::app::OpenFuncGoProp
