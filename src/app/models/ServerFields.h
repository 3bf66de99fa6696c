#pragma once
// Checked reads of the fields of a server record (a decoded JSON object),
// on the shared checked value readers. Every number is read with its type
// and range; a value that is there but cannot be used is invalid and noted,
// so that the caller logs one line per record (naming every fault) and
// treats the field as it chooses. A null counts as absent: sparse lists
// arrive with nulls in their gaps.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/JsonFields.h"

namespace orv::app {

// The three outcomes of a field: present (with its value), absent, invalid.
using platform::Field;
using platform::FieldState;

class ServerFieldReader {
 public:
  // `context` names the record in the log line ("hero block").
  explicit ServerFieldReader(std::string context) : context_(std::move(context)) {}

  // A whole number within [lo, hi] (an integral number; 3.0 counts as 3).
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
