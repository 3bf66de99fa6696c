#pragma once
// The checked readers of a request's body, shared by the handlers that
// change the world (Exchange) and those that only read it (ReadExchange). A
// field that is absent or of the wrong type or range where the request must
// carry it makes the request malformed: the world then writes nothing,
// answers nothing and closes the session, as it does for any other broken
// input.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace orv::devserver::world {

class RequestFields {
 public:
  explicit RequestFields(const nlohmann::json& body) : body_(body) {}

  const nlohmann::json& body() const { return body_; }
  // Required fields: nothing, and the request malformed, when absent or wrong.
  std::optional<int64_t> whole(const char* key, int64_t lo, int64_t hi);
  std::optional<std::string> text(const char* key, std::size_t maxBytes);
  // Optional ones: nothing when absent; malformed when present and wrong.
  std::optional<int64_t> optionalWhole(const char* key, int64_t lo, int64_t hi);
  void malformed(std::string why);
  bool isMalformed() const { return !fault_.empty(); }
  const std::string& fault() const { return fault_; }

 private:
  const nlohmann::json& body_;
  std::string fault_;
};

}  // namespace orv::devserver::world
