#include "world/ShownPlayers.h"

#include "platform/JsonFields.h"
#include "world/Say.h"

namespace orv::devserver::world {

using nlohmann::json;

namespace {

constexpr int64_t kShownMaxId = (int64_t{1} << 53) - 1;
constexpr std::size_t kMaxShownName = 64;

int64_t figure(const json& block, const char* key, int64_t hi) {
  auto it = block.find(key);
  return it == block.end() ? 0 : platform::intValue(*it, 0, hi).value_or(0);
}

}  // namespace

void ShownPlayers::note(const json& body) {
  std::lock_guard lock(mutex_);
  walk(body, 0);
}

std::optional<ShownPlayer> ShownPlayers::find(int64_t playerId) const {
  std::lock_guard lock(mutex_);
  auto it = players_.find(playerId);
  if (it == players_.end()) return std::nullopt;
  return it->second;
}

std::size_t ShownPlayers::size() const {
  std::lock_guard lock(mutex_);
  return players_.size();
}

void ShownPlayers::walk(const json& j, int depth) {
  if (depth > kMaxDepth) return;
  if (j.is_object()) {
    noteOne(j);
    for (const auto& [key, value] : j.items()) walk(value, depth + 1);
  } else if (j.is_array()) {
    for (const json& e : j) walk(e, depth + 1);
  } else if (j.is_string()) {
    // Some records travel as JSON text (a mine's defence log names its
    // robber so): a short text that reads as a record is looked into too.
    const std::string& text = j.get_ref<const std::string&>();
    if (text.size() < 2 || text.size() > kMaxRecordText || text.front() != '{') return;
    const json inner = json::parse(text, nullptr, false);
    if (inner.is_object()) walk(inner, depth + 1);
  }
}

void ShownPlayers::noteOne(const json& block) {
  auto id = block.find("PlayerID");
  auto name = block.find("Nickname");
  if (id == block.end() || name == block.end() || !name->is_string()) return;
  const auto playerId = platform::intValue(*id, 1, kShownMaxId);
  const std::string& nickname = name->get_ref<const std::string&>();
  if (!playerId || nickname.empty() || nickname.size() > kMaxShownName) return;
  auto it = players_.find(*playerId);
  if (it == players_.end()) {
    if (players_.size() >= kMaxKept) {
      if (!fullSaid_) say("the world keeps no more shown players (" + std::to_string(kMaxKept) + "); later ones have no card");
      fullSaid_ = true;
      return;
    }
    it = players_.emplace(*playerId, ShownPlayer{}).first;
  }
  ShownPlayer& p = it->second;
  p.nickname = nickname;
  // A block that leaves a figure out keeps what an earlier one said.
  if (int64_t v = figure(block, "MID", kShownMaxId)) p.mid = v;
  if (int64_t v = figure(block, "Lvl", 1000)) p.lvl = v;
  if (int64_t v = figure(block, "VipLvl", 100)) p.vip = v;
  if (auto u = block.find("UnionNi"); u != block.end() && u->is_string() && u->get_ref<const std::string&>().size() <= kMaxShownName)
    p.unionName = u->get_ref<const std::string&>();
}

}  // namespace orv::devserver::world
