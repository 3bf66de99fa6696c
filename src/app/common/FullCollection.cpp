/*
 * Keeps one process-wide list of callbacks and runs them on request, counting the runs. The count
 * rises before the callbacks start, so a callback that reads it sees the current run included.
 */
#include "app/common/FullCollection.h"

#include <utility>
#include <vector>

#include "base/OwnRandom.h"

namespace orv::app {
namespace {

struct Reclaimers {
  std::vector<std::pair<ReclaimerId, std::function<void()>>> list;
  ReclaimerId last = 0;
  uint64_t runs = 0;
};

Reclaimers& reclaimers() {
  static Reclaimers r;
  return r;
}

}  // namespace

void fullCollection() {
  auto& r = reclaimers();
  ++r.runs;
  // So one removed during a run is still called in that run, and one added waits for the next.
  auto snapshot = r.list;  // a reclaimer may add or remove reclaimers
  for (auto& [id, fn] : snapshot)
    if (fn) fn();
}

uint64_t fullCollectionCount() { return reclaimers().runs; }

ReclaimerId addReclaimer(std::function<void()> reclaim) {
  auto& r = reclaimers();
  r.list.emplace_back(++r.last, std::move(reclaim));
  return r.last;
}

void removeReclaimer(ReclaimerId id) {
  std::erase_if(reclaimers().list, [id](const auto& e) { return e.first == id; });
}

Random& collectionIntervalRandom() {
  static OwnRandom r("collectionIntervals");
  return r.get();
}

}  // namespace orv::app
