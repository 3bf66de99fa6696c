#include "world/PlayerRecord.h"

namespace orv::devserver::world {

const nlohmann::json* PlayerRecord::section(const std::string& name) const {
  auto it = sections_.find(name);
  return it == sections_.end() ? nullptr : &it->second;
}

nlohmann::json& PlayerRecord::edit(const std::string& name) {
  auto it = sections_.find(name);
  if (!dirty_.count(name) && !before_.count(name))
    before_[name] = it == sections_.end() ? nlohmann::json() : it->second;
  dirty_.insert(name);
  if (it == sections_.end()) it = sections_.emplace(name, nlohmann::json::object()).first;
  return it->second;
}

nlohmann::json& PlayerRecord::editMeta() {
  if (!metaDirty_) metaBefore_ = meta_;
  metaDirty_ = true;
  return meta_;
}

void PlayerRecord::forgetUnchanged() {
  for (auto it = dirty_.begin(); it != dirty_.end();) {
    auto before = before_.find(*it);
    auto now = sections_.find(*it);
    const bool same = before != before_.end() && now != sections_.end() && !before->second.is_null() &&
                      before->second == now->second;
    if (!same) {
      ++it;
      continue;
    }
    before_.erase(before);
    it = dirty_.erase(it);
  }
  if (metaDirty_ && metaBefore_ == meta_) {
    metaDirty_ = false;
    metaBefore_ = nullptr;
  }
}

void PlayerRecord::commit() {
  dirty_.clear();
  before_.clear();
  metaDirty_ = false;
  metaBefore_ = nullptr;
}

void PlayerRecord::rollback() {
  for (auto& [name, old] : before_) {
    if (old.is_null()) sections_.erase(name);
    else sections_[name] = std::move(old);
  }
  if (metaDirty_) meta_ = std::move(metaBefore_);
  commit();
}

PlayerRecord PlayerRecord::seed(int64_t playerId, std::string account, const nlohmann::json& enterGame,
                                nlohmann::json meta) {
  PlayerRecord r(playerId, std::move(account));
  for (auto& [key, value] : enterGame.items()) {
    if (key == "ErrCode" || key == "SvrTime") continue;
    r.sections_[key] = value;
    r.dirty_.insert(key);
  }
  // The record speaks for the player it is given to.
  if (auto it = r.sections_.find("PlayerIf"); it != r.sections_.end() && it->second.is_object())
    it->second["ID"] = playerId;
  r.meta_ = std::move(meta);
  r.metaDirty_ = true;
  return r;
}

nlohmann::json PlayerRecord::enterGameRecord() const {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [name, body] : sections_) out[name] = body;
  return out;
}

}  // namespace orv::devserver::world
