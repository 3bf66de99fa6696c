#pragma once
// Who a background load is for. Every asynchronous load names its requester
// by a weak handle (a node's weak_from_this(), a LifeToken's watch()):
// - its callback runs only while the requester lives;
// - a load whose requesters have all gone is dropped before its file is
//   decoded, and so is every load a node of a scene being left asked for;
// - unless the request fills the cache: then the file is decoded into the
//   cache for whoever asks next, whether or not the requester is still there
//   to hear of it (the scene loader's pre-loads finish after its switch).
// A request with no requester at all is dead from the start; it only makes
// sense together with fillsCache.
#include <memory>

namespace orv::engine {

struct LoadOwner {
  std::weak_ptr<const void> alive;
  bool fillsCache = false;

  bool ownerAlive() const { return !alive.expired(); }
  // Whether the request is the same requester's (by handle, not by address).
  bool ownedBy(const std::weak_ptr<const void>& who) const {
    static const std::weak_ptr<const void> none;
    bool whoIsNone = !who.owner_before(none) && !none.owner_before(who);
    return !whoIsNone && !alive.owner_before(who) && !who.owner_before(alive);
  }
};

}  // namespace orv::engine
