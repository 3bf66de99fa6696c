#pragma once
// What a read handler gets for one request (World::onRead): the body with
// checked readers, the asking player and any other player as their last
// commit published them, the directory, and the ways to answer. It runs on
// the session's thread, beside the world's: it changes nothing of the
// world, and reaches only what is safe from any thread (the published
// players, the directory's copies, the fixtures, the clock, the shown
// players). The catch-ups of the world's requests (the day change, the
// stamina) do not run for it: they change only what the next request that
// changes the player brings up to date, and no read handler shows it.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/Directory.h"
#include "world/Exchange.h"
#include "world/PublishedPlayer.h"
#include "world/RequestFields.h"

namespace orv::devserver::world {

class World;

class ReadExchange : public RequestFields {
 public:
  ReadExchange(World& world, std::shared_ptr<const PublishedPlayer> player, int32_t requestId,
               std::string_view requestName, const nlohmann::json& body)
      : RequestFields(body), world_(world), playerId_(player ? player->id() : 0), requestId_(requestId),
        name_(requestName), own_(std::move(player)) {}

  World& world() { return world_; }
  std::string_view name() const { return name_; }
  int64_t playerId() const { return playerId_; }
  // The asking player, and another, as published; null when the world did
  // not publish him (the handler then leaves the request to the world).
  std::shared_ptr<const PublishedPlayer> player() const { return own_; }
  std::shared_ptr<const PublishedPlayer> other(int64_t playerId);
  std::optional<PlayerSummary> summary(int64_t playerId) const;

  // As Exchange's: the acknowledgement, a body of the handler's own text,
  // an error code alone.
  void reply(nlohmann::json body);
  void replyText(std::string body);
  void refuse(int errCode);
  std::vector<Exchange::Out> takeReplies() { return std::move(replies_); }

 private:
  World& world_;
  int64_t playerId_;
  int32_t requestId_;
  std::string_view name_;
  std::shared_ptr<const PublishedPlayer> own_;
  std::vector<Exchange::Out> replies_;
};

}  // namespace orv::devserver::world
