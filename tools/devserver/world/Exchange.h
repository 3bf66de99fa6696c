#pragma once
// What a handler gets for one request: the player's record, the decoded
// body with checked readers (RequestFields), and the ways to answer.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "world/PlayerRecord.h"
#include "world/RequestFields.h"
#include "world/SharedRecord.h"

namespace orv::devserver::world {

class World;
class ServerClock;

class Exchange : public RequestFields {
 public:
  Exchange(World& world, PlayerRecord& player, int32_t requestId, std::string_view requestName,
           const nlohmann::json& body, bool dayChanged)
      : RequestFields(body), world_(world), player_(player), requestId_(requestId), name_(requestName),
        dayChanged_(dayChanged) {}

  PlayerRecord& player() { return player_; }
  // Another player of the world (from memory or the store), whose change is
  // written with the request's own or undone with it; null when the world
  // has no such player.
  PlayerRecord* other(int64_t playerId);
  // A record the world shares, changed with the request as a player is.
  SharedRecord& common(const std::string& name);
  std::string_view name() const { return name_; }
  World& world() { return world_; }
  const ServerClock& clock() const;
  std::mt19937_64& random();
  // The player's server day changed just before this request.
  bool dayChanged() const { return dayChanged_; }

  // The acknowledgement (the request's id + 1); ErrCode 0 when the body
  // names none.
  void reply(nlohmann::json body);
  // The acknowledgement with a body the handler wrote itself: a JSON record
  // that names its ErrCode (a long list spliced from texts made before).
  void replyText(std::string body);
  // The acknowledgement with this error code alone.
  void refuse(int errCode);
  // A message to another player's sessions, sent once the change is written.
  void pushTo(int64_t playerId, std::string_view name, nlohmann::json body);

  struct Out {
    int32_t msgId = 0;
    std::string body;
  };
  const std::vector<Out>& replies() const { return replies_; }
  std::vector<Out> takeReplies() { return std::move(replies_); }
  struct Push {
    int64_t playerId = 0;
    int32_t msgId = 0;
    std::string body;
  };
  const std::vector<Push>& pushes() const { return pushes_; }
  // A refused write: the answers become this error code alone.
  void replaceWithRefusal(int errCode);
  // Work that must wait until the change is written and answered (a timer
  // started, a duel begun); dropped when the change is refused.
  void afterCommit(std::function<void()> then) { after_.push_back(std::move(then)); }
  void runAfterCommit();

 private:
  World& world_;
  PlayerRecord& player_;
  int32_t requestId_;
  std::string_view name_;
  bool dayChanged_;
  std::vector<Out> replies_;
  std::vector<Push> pushes_;
  std::vector<std::function<void()>> after_;
};

// Replies carry every field as JSON text of their own; a text that is not
// UTF-8 is replaced rather than refused (it came from the fixtures).
std::string dumpBody(const nlohmann::json& body);

}  // namespace orv::devserver::world
