#pragma once
// A record of the world's that no one player owns (a ladder that every
// player stands on, the world boss, the achievements won): a JSON body
// changed through edit(), which keeps the body as it was, so that a change
// that fails halfway is undone with every player record it touched and a
// change that succeeds is written with them in one transaction.
#include <nlohmann/json.hpp>
#include <string>

namespace orv::devserver::world {

class SharedRecord {
 public:
  explicit SharedRecord(std::string name, nlohmann::json body = nlohmann::json::object())
      : name_(std::move(name)), body_(std::move(body)) {}

  const std::string& name() const { return name_; }
  const nlohmann::json& body() const { return body_; }
  // The body to change; the first edit since the last commit keeps the old one.
  nlohmann::json& edit() {
    if (!dirty_) before_ = body_;
    dirty_ = true;
    return body_;
  }
  bool dirty() const { return dirty_; }
  void commit() {
    dirty_ = false;
    before_ = nullptr;
  }
  void rollback() {
    if (dirty_) body_ = std::move(before_);
    commit();
  }

 private:
  std::string name_;
  nlohmann::json body_;
  nlohmann::json before_;
  bool dirty_ = false;
};

}  // namespace orv::devserver::world
