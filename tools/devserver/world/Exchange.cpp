#include "world/Exchange.h"

#include "platform/JsonFields.h"
#include "world/ShownPlayers.h"
#include "world/World.h"

namespace orv::devserver::world {

std::string dumpBody(const nlohmann::json& body) {
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

const ServerClock& Exchange::clock() const { return world_.clock(); }
std::mt19937_64& Exchange::random() { return world_.random(); }

void Exchange::malformed(std::string why) {
  if (fault_.empty()) fault_ = std::move(why);
}

std::optional<int64_t> Exchange::whole(const char* key, int64_t lo, int64_t hi) {
  auto it = body_.find(key);
  if (it == body_.end()) {
    malformed(std::string(key) + " is absent");
    return std::nullopt;
  }
  auto v = platform::intValue(*it, lo, hi);
  if (!v) malformed(std::string(key) + " is no whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
  return v;
}

std::optional<int64_t> Exchange::optionalWhole(const char* key, int64_t lo, int64_t hi) {
  if (!body_.contains(key)) return std::nullopt;
  return whole(key, lo, hi);
}

std::optional<std::string> Exchange::text(const char* key, std::size_t maxBytes) {
  auto it = body_.find(key);
  if (it == body_.end() || !it->is_string()) {
    malformed(std::string(key) + (it == body_.end() ? " is absent" : " is no text"));
    return std::nullopt;
  }
  const auto& s = it->get_ref<const std::string&>();
  if (s.size() > maxBytes) {
    malformed(std::string(key) + " is longer than " + std::to_string(maxBytes) + " bytes");
    return std::nullopt;
  }
  return s;
}

void Exchange::reply(nlohmann::json body) {
  if (!body.contains("ErrCode")) body["ErrCode"] = 0;
  world_.shared<ShownPlayers>(kShownPlayersName)->note(body);
  replies_.push_back({requestId_ + 1, dumpBody(body)});
}

void Exchange::replyText(std::string body) { replies_.push_back({requestId_ + 1, std::move(body)}); }

void Exchange::refuse(int errCode) { replies_.push_back({requestId_ + 1, dumpBody({{"ErrCode", errCode}})}); }

void Exchange::pushTo(int64_t playerId, std::string_view name, nlohmann::json body) {
  world_.shared<ShownPlayers>(kShownPlayersName)->note(body);
  pushes_.push_back({playerId, world_.messages().require(name), dumpBody(body)});
}

void Exchange::replaceWithRefusal(int errCode) {
  replies_.clear();
  pushes_.clear();
  after_.clear();
  refuse(errCode);
}

PlayerRecord* Exchange::other(int64_t playerId) {
  if (playerId == player_.id()) return &player_;
  return world_.player(playerId);
}

SharedRecord& Exchange::common(const std::string& name) { return world_.common(name); }

void Exchange::runAfterCommit() {
  auto work = std::move(after_);
  after_.clear();
  for (auto& then : work) then();
}

}  // namespace orv::devserver::world
