/*
 * Collects a handler's answers and pushes as finished JSON text until they are taken or replaced
 * by a refusal, with a third list for work that waits on the commit.
 */
#include "world/Exchange.h"

#include "world/ShownPlayers.h"
#include "world/World.h"

namespace orv::devserver::world {

std::string dumpBody(const nlohmann::json& body) {
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

const ServerClock& Exchange::clock() const { return world_.clock(); }
std::mt19937_64& Exchange::random() { return world_.random(); }

void Exchange::reply(nlohmann::json body) {
  if (!body.contains("ErrCode")) body["ErrCode"] = 0;
  world_.shown().note(body);
  replies_.push_back({requestId_ + 1, dumpBody(body)});
}

void Exchange::replyText(std::string body) { replies_.push_back({requestId_ + 1, std::move(body)}); }

void Exchange::refuse(int errCode) { replies_.push_back({requestId_ + 1, dumpBody({{"ErrCode", errCode}})}); }

void Exchange::pushTo(int64_t playerId, std::string_view name, nlohmann::json body) {
  world_.shown().note(body);
  pushes_.push_back({playerId, world_.messages().require(name), dumpBody(body)});
}

// All three lists are emptied first, so nothing of the undone change is sent or run.
void Exchange::replaceWithRefusal(int errCode) {
  replies_.clear();
  pushes_.clear();
  after_.clear();
  refuse(errCode);
}

PlayerRecord* Exchange::other(int64_t playerId) {
  // The requester's own id gives the record already in hand, without a lookup.
  if (playerId == player_.id()) return &player_;
  return world_.player(playerId);
}

SharedRecord& Exchange::common(const std::string& name) { return world_.common(name); }

void Exchange::runAfterCommit() {
  auto work = std::move(after_);
  // Moved out first, so work that calls afterCommit() does not change the list being walked.
  after_.clear();
  for (auto& then : work) then();
}

}  // namespace orv::devserver::world
