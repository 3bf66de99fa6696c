#pragma once
// Checked readers for values in JSON that came from outside: game-server
// messages, user-centre replies, downloaded records. nlohmann's get<T>()
// converts whatever it finds (1e300 into an int64_t is undefined behaviour,
// 2^63 wraps round, 1.5 is cut to 1, a boolean becomes 0 or 1); these accept
// only a value that is exactly what was asked for.
//
// Value readers answer nothing for anything else. Field readers look a key up
// in an object and keep three outcomes apart: present (with its value), absent
// (no such key, or not an object at all), and invalid (the key is there, null
// included, but holds the wrong type or a number out of range). Invalid fields
// are logged with where they were read, the key and what was found (a type
// name, and the number itself for numbers), never the text of a value.
#include <cstdint>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace orv::platform {

// A whole number in [lo, hi]: a JSON integer, or a double without a
// fractional part (peers that keep every number as a double send 3.0 for 3).
std::optional<int64_t> intValue(const nlohmann::json& v, int64_t lo = std::numeric_limits<int64_t>::min(),
                                int64_t hi = std::numeric_limits<int64_t>::max());
// Any finite number.
std::optional<double> numberValue(const nlohmann::json& v);
std::optional<bool> boolValue(const nlohmann::json& v);
std::optional<std::string> stringValue(const nlohmann::json& v);

enum class FieldState { Present, Absent, Invalid };

template <class T>
struct Field {
  FieldState state = FieldState::Absent;
  std::optional<T> value;  // set exactly when the state is Present

  bool present() const { return state == FieldState::Present; }
  bool absent() const { return state == FieldState::Absent; }
  bool invalid() const { return state == FieldState::Invalid; }
  // The value, or `fallback` when the field is absent or invalid.
  T valueOr(T fallback) const { return value ? *value : std::move(fallback); }
};

// `where` names the reader in the log line ("NetworkM reply 1008").
Field<int64_t> readInt(const nlohmann::json& obj, std::string_view key, int64_t lo, int64_t hi,
                       std::string_view where);
Field<double> readNumber(const nlohmann::json& obj, std::string_view key, std::string_view where);
Field<bool> readBool(const nlohmann::json& obj, std::string_view key, std::string_view where);
Field<std::string> readString(const nlohmann::json& obj, std::string_view key, std::string_view where);

}  // namespace orv::platform
