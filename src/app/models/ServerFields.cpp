/*
 * Turns one JSON record into checked values while gathering what was wrong with it. Keys are
 * looked up through member, so a missing key, a null and a record that is no object come back as
 * absent without a fault, while an unusable value goes through fault into one growing text. A
 * reader serves one record: nothing here empties that text, so a second logFaults prints it again.
 */
#include "app/models/ServerFields.h"

#include <nlohmann/json.hpp>

#include "base/Log.h"

namespace orv::app {
namespace {

// A log line lists at most this many faults, so that a hostile record cannot
// make one line without bound.
constexpr int kMaxFaultsListed = 8;

const nlohmann::json* member(const nlohmann::json& record, std::string_view key) {
  if (!record.is_object()) return nullptr;
  auto it = record.find(key);
  if (it == record.end() || it->is_null()) return nullptr;
  return &*it;
}

}  // namespace

bool ServerFieldReader::has(const nlohmann::json& record, std::string_view key) const {
  return member(record, key) != nullptr;
}

Field<int64_t> ServerFieldReader::whole(const nlohmann::json& record, std::string_view key, int64_t lo, int64_t hi) {
  const nlohmann::json* v = member(record, key);
  if (!v) return {};
  return wholeValue(*v, key, lo, hi);
}

Field<int64_t> ServerFieldReader::wholeValue(const nlohmann::json& v, std::string_view what, int64_t lo, int64_t hi) {
  Field<int64_t> f;
  if (std::optional<int64_t> n = platform::intValue(v, lo, hi)) {
    f.state = FieldState::Present;
    f.value = *n;
    return f;
  }
  f.state = FieldState::Invalid;
  // Asked again without the limits, intValue tells the two numeric faults apart: for 0 to 100, 250
  // is out of range and 2.5 is not a whole number.
  if (!v.is_number()) fault(what, "not a number");
  else if (platform::intValue(v)) fault(what, "out of range");
  else fault(what, "not a whole number");
  return f;
}

Field<double> ServerFieldReader::number(const nlohmann::json& record, std::string_view key, double lo, double hi) {
  const nlohmann::json* v = member(record, key);
  if (!v) return {};
  return numberValue(*v, key, lo, hi);
}

Field<double> ServerFieldReader::numberValue(const nlohmann::json& v, std::string_view what, double lo, double hi) {
  Field<double> f;
  std::optional<double> d = platform::numberValue(v);
  // A NaN would fail both comparisons and so end as invalid.
  if (d && *d >= lo && *d <= hi) {
    f.state = FieldState::Present;
    f.value = *d;
    return f;
  }
  f.state = FieldState::Invalid;
  fault(what, d || v.is_number() ? "out of range" : "not a number");
  return f;
}

const nlohmann::json* ServerFieldReader::list(const nlohmann::json& record, std::string_view key, std::size_t maxItems) {
  const nlohmann::json* v = member(record, key);
  if (!v) return nullptr;
  if (!v->is_array()) {
    fault(key, "not a list");
    return nullptr;
  }
  // An overlong list is refused whole, not cut to the limit.
  if (v->size() > maxItems) {
    fault(key, "too long");
    return nullptr;
  }
  return v;
}

const nlohmann::json* ServerFieldReader::object(const nlohmann::json& record, std::string_view key) {
  const nlohmann::json* v = member(record, key);
  if (!v) return nullptr;
  if (!v->is_object()) {
    fault(key, "not a record");
    return nullptr;
  }
  return v;
}

void ServerFieldReader::fault(std::string_view what, std::string_view why) {
  ++faultCount_;
  if (faultCount_ > kMaxFaultsListed) {
    // The ninth fault adds the dots once; later ones only raise the count, so the text stops
    // growing.
    if (faultCount_ == kMaxFaultsListed + 1) faults_ += "; ...";
    return;
  }
  if (!faults_.empty()) faults_ += "; ";
  // Keys come from the server: keep the line short and printable.
  std::string name(what.substr(0, 32));
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  faults_ += name;
  faults_ += ' ';
  faults_ += why;
}

void ServerFieldReader::logFaults() const {
  if (faults_.empty()) return;
  logError("%s: %s", context_.c_str(), faults_.c_str());
}

}  // namespace orv::app
