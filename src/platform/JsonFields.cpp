#include "platform/JsonFields.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "base/Log.h"

namespace orv::platform {
namespace {

using nlohmann::json;

// 2^63: the first double above every int64_t (the largest int64_t itself
// rounds up to it), and minus it the lowest int64_t exactly.
constexpr double kTwoPow63 = 9223372036854775808.0;

// What was found, for the log line: the number itself, otherwise the type
// name. Never walks into a value, so any nesting depth is harmless.
std::string found(const json& v) {
  char buf[48];
  if (v.is_number_unsigned()) {
    std::snprintf(buf, sizeof buf, "%llu", static_cast<unsigned long long>(v.get<uint64_t>()));
  } else if (v.is_number_integer()) {
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v.get<int64_t>()));
  } else if (v.is_number_float()) {
    std::snprintf(buf, sizeof buf, "%.17g", v.get<double>());
  } else {
    return v.type_name();
  }
  return buf;
}

// The value under the key; null when there is no such key or no object.
const json* lookup(const json& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

template <class T>
Field<T> present(T value) {
  Field<T> f;
  f.state = FieldState::Present;
  f.value = std::move(value);
  return f;
}

template <class T>
Field<T> rejected(const json& v, std::string_view key, std::string_view where, const char* wanted) {
  logError("%.*s: field %.*s is not %s (found %s)", static_cast<int>(where.size()), where.data(),
           static_cast<int>(key.size()), key.data(), wanted, found(v).c_str());
  Field<T> f;
  f.state = FieldState::Invalid;
  return f;
}

// The common shape of every field reader.
template <class T, class Read>
Field<T> readField(const json& obj, std::string_view key, std::string_view where, const char* wanted, Read read) {
  const json* v = lookup(obj, key);
  if (!v) return {};
  if (std::optional<T> value = read(*v)) return present<T>(std::move(*value));
  return rejected<T>(*v, key, where, wanted);
}

}  // namespace

std::optional<int64_t> intValue(const json& v, int64_t lo, int64_t hi) {
  std::optional<int64_t> n;
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) n = static_cast<int64_t>(u);
  } else if (v.is_number_integer()) {
    n = v.get<int64_t>();
  } else if (v.is_number_float()) {
    const double d = v.get<double>();
    // NaN fails every comparison, infinities fail the range.
    if (d >= -kTwoPow63 && d < kTwoPow63 && d == std::floor(d)) n = static_cast<int64_t>(d);
  }
  if (!n || *n < lo || *n > hi) return std::nullopt;
  return n;
}

std::optional<double> numberValue(const json& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

std::optional<bool> boolValue(const json& v) {
  if (!v.is_boolean()) return std::nullopt;
  return v.get<bool>();
}

std::optional<std::string> stringValue(const json& v) {
  if (!v.is_string()) return std::nullopt;
  return v.get<std::string>();
}

Field<int64_t> readInt(const json& obj, std::string_view key, int64_t lo, int64_t hi, std::string_view where) {
  const json* v = lookup(obj, key);
  if (!v) return {};
  if (std::optional<int64_t> value = intValue(*v, lo, hi)) return present<int64_t>(*value);
  char wanted[80];
  std::snprintf(wanted, sizeof wanted, "a whole number from %lld to %lld", static_cast<long long>(lo),
                static_cast<long long>(hi));
  return rejected<int64_t>(*v, key, where, wanted);
}

Field<double> readNumber(const json& obj, std::string_view key, std::string_view where) {
  return readField<double>(obj, key, where, "a finite number", numberValue);
}

Field<bool> readBool(const json& obj, std::string_view key, std::string_view where) {
  return readField<bool>(obj, key, where, "true or false", boolValue);
}

Field<std::string> readString(const json& obj, std::string_view key, std::string_view where) {
  return readField<std::string>(obj, key, where, "a text", stringValue);
}

}  // namespace orv::platform
