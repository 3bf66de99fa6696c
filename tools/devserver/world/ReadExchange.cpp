/*
 * Answers read requests from published players and directory copies, queuing each answer under the
 * request's id plus one.
 */
#include "world/ReadExchange.h"

#include "world/World.h"

namespace orv::devserver::world {

// The asking player's own id gives the version held since construction, even if a newer one has
// been published meanwhile.
std::shared_ptr<const PublishedPlayer> ReadExchange::other(int64_t playerId) {
  return playerId == playerId_ ? player() : world_.published(playerId);
}

std::optional<PlayerSummary> ReadExchange::summary(int64_t playerId) const {
  return world_.directory().copyOf(playerId);
}

void ReadExchange::reply(nlohmann::json body) {
  if (!body.contains("ErrCode")) body["ErrCode"] = 0;
  world_.shown().note(body);
  replies_.push_back({requestId_ + 1, dumpBody(body)});
}

void ReadExchange::replyText(std::string body) { replies_.push_back({requestId_ + 1, std::move(body)}); }

void ReadExchange::refuse(int errCode) { replies_.push_back({requestId_ + 1, dumpBody({{"ErrCode", errCode}})}); }

}  // namespace orv::devserver::world
