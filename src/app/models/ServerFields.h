#pragma once
// Checked reads of the fields of a server record (a decoded JSON object).
// Every number is read with its type and range; a value that is there but
// cannot be used is "unreadable" and noted, so that the caller can log one
// line per record and treat it as it chooses. These are the model's only
// doors to server numbers, kept together so that they can move onto the
// shared checked reader later.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace orv::app {

enum class FieldState { Absent, Present, Unreadable };

template <class T>
struct Field {
  FieldState state = FieldState::Absent;
  T value{};

  bool present() const { return state == FieldState::Present; }
  bool absent() const { return state == FieldState::Absent; }
  bool unreadable() const { return state == FieldState::Unreadable; }
  // The value when present; `fallback` when absent or unreadable.
  T valueOr(T fallback) const { return present() ? value : fallback; }
  std::optional<T> optional() const { return present() ? std::optional<T>(value) : std::nullopt; }
};

class ServerFieldReader {
 public:
  // `context` names the record in the log line ("hero block").
  explicit ServerFieldReader(std::string context) : context_(std::move(context)) {}

  // A whole number (an integral JSON number) within [lo, hi].
  Field<int64_t> whole(const nlohmann::json& record, std::string_view key, int64_t lo, int64_t hi);
  // The same for a value itself (a list element); `what` names it in the log.
  Field<int64_t> wholeValue(const nlohmann::json& value, std::string_view what, int64_t lo, int64_t hi);
  // A finite number within [lo, hi].
  Field<double> number(const nlohmann::json& record, std::string_view key, double lo, double hi);
  Field<double> numberValue(const nlohmann::json& value, std::string_view what, double lo, double hi);
  // A list of at most `maxItems` elements; null when absent or unreadable.
  const nlohmann::json* list(const nlohmann::json& record, std::string_view key, std::size_t maxItems);
  // An object; null when absent or unreadable.
  const nlohmann::json* object(const nlohmann::json& record, std::string_view key);
  bool has(const nlohmann::json& record, std::string_view key) const;

  // Notes a fault found by the caller.
  void fault(std::string_view what, std::string_view why);
  bool clean() const { return faults_.empty(); }
  const std::string& faults() const { return faults_; }
  // One log line naming the record and every fault; nothing when clean.
  void logFaults() const;

 private:
  std::string context_;
  std::string faults_;
  int faultCount_ = 0;
};

}  // namespace orv::app
