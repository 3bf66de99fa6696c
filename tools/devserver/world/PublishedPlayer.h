#pragma once
// A player as his last commit left him, published by the world's thread for
// the session threads: an immutable snapshot of his record (the packed
// sections, shared with the record itself) and the texts the read handlers
// made from it (a mailbox listing, a card), each made once for this
// version. The next commit of the player publishes a new one; readers that
// hold the old one keep it whole.
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "world/PlayerRecord.h"

namespace orv::devserver::world {

class PublishedPlayer {
 public:
  PublishedPlayer(PlayerRecord snapshot, int64_t dueAt) : record_(std::move(snapshot)), dueAt_(dueAt) {}

  int64_t id() const { return record_.id(); }
  // From this server second the world has something to bring up to date
  // in the record before a request reads it (a new day, a stamina point, a
  // caravan's arrival): reads go to the world's thread then.
  int64_t dueAt() const { return dueAt_; }
  // A copy of the record for one reader: it parses what it reads in its own copy.
  PlayerRecord record() const { return record_; }
  // The text `key` of this version: made by `make` the first time it is asked for.
  std::string text(const std::string& key, const std::function<std::string(const PlayerRecord&)>& make) const {
    std::lock_guard lock(mutex_);
    auto it = texts_.find(key);
    if (it == texts_.end()) it = texts_.emplace(key, make(record())).first;
    return it->second;
  }

 private:
  // Never read in place (reading parses): copied for each reader.
  const PlayerRecord record_;
  const int64_t dueAt_;
  mutable std::mutex mutex_;
  mutable std::map<std::string, std::string> texts_;
};

}  // namespace orv::devserver::world
