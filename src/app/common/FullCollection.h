#pragma once
// The client's full collection: the moment every object that nothing refers
// to any more is reclaimed at once. Objects here are freed as soon as their
// last owner lets go, so the collection only runs the reclaimers that
// services register (caches that keep things for reuse drop what nobody
// holds). The screen stack runs it after each close, the scene loader after
// releasing a scene, and the screen wrapper every 5 to 10 s of process time.
#include <cstdint>
#include <functional>

#include "base/Random.h"

namespace orv::app {

using ReclaimerId = uint64_t;

// Runs every registered reclaimer, in the order they were added.
void fullCollection();
// How many collections have run in this process.
uint64_t fullCollectionCount();

ReclaimerId addReclaimer(std::function<void()> reclaim);
void removeReclaimer(ReclaimerId id);

// The sequence the 5 to 10 s interval between collections is drawn from. It
// is the collection's own: the battle's rolls share the global sequence, and
// a replayed battle must roll the same whatever the screens did meanwhile.
Random& collectionIntervalRandom();

}  // namespace orv::app
