#pragma once
// The session's user id: the number the user centre gave, or, between a
// channel login and its user-centre login, the channel's user name; or none
// (a fresh start, or after a logout). It goes into requests as it is held: a
// number as a JSON number, a name as a JSON text.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include <nlohmann/json_fwd.hpp>

namespace orv::app {

class SessionUserId {
 public:
  SessionUserId() = default;
  SessionUserId(int64_t number) : value_(number) {}  // NOLINT: assigned from the user centre's number
  SessionUserId(std::string name) : value_(std::move(name)) {}  // NOLINT: a channel's user name

  bool empty() const { return std::holds_alternative<std::monostate>(value_); }
  void clear() { value_ = std::monostate{}; }
  std::optional<int64_t> number() const {
    if (auto* n = std::get_if<int64_t>(&value_)) return *n;
    return std::nullopt;
  }
  // The id as text: the number's digits, the name, or "" for none.
  std::string text() const {
    if (auto* n = std::get_if<int64_t>(&value_)) return std::to_string(*n);
    if (auto* s = std::get_if<std::string>(&value_)) return *s;
    return {};
  }
  // A number, a text, or null for none.
  nlohmann::json toJson() const;
  bool operator==(const SessionUserId& o) const { return value_ == o.value_; }
  bool operator==(int64_t n) const { return number() == n; }

 private:
  std::variant<std::monostate, int64_t, std::string> value_;
};

void to_json(nlohmann::json& j, const SessionUserId& id);

}  // namespace orv::app
