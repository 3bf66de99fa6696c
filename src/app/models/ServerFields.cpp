#include "app/models/ServerFields.h"

#include <cmath>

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
  f.state = FieldState::Unreadable;
  if (v.is_number_integer()) {
    if (v.is_number_unsigned()) {
      uint64_t u = v.get<uint64_t>();
      if (u <= static_cast<uint64_t>(INT64_MAX)) f.value = static_cast<int64_t>(u);
      else {
        fault(what, "out of range");
        return f;
      }
    } else {
      f.value = v.get<int64_t>();
    }
  } else if (v.is_number_float()) {
    double d = v.get<double>();
    // Some servers write whole numbers as 3.0; a fraction is not a whole number.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15) {
      fault(what, "not a whole number");
      return f;
    }
    f.value = static_cast<int64_t>(d);
  } else {
    fault(what, "not a number");
    return f;
  }
  if (f.value < lo || f.value > hi) {
    fault(what, "out of range");
    return f;
  }
  f.state = FieldState::Present;
  return f;
}

Field<double> ServerFieldReader::number(const nlohmann::json& record, std::string_view key, double lo, double hi) {
  const nlohmann::json* v = member(record, key);
  if (!v) return {};
  return numberValue(*v, key, lo, hi);
}

Field<double> ServerFieldReader::numberValue(const nlohmann::json& v, std::string_view what, double lo, double hi) {
  Field<double> f;
  f.state = FieldState::Unreadable;
  if (!v.is_number()) {
    fault(what, "not a number");
    return f;
  }
  double d = v.get<double>();
  if (!std::isfinite(d) || d < lo || d > hi) {
    fault(what, "out of range");
    return f;
  }
  f.value = d;
  f.state = FieldState::Present;
  return f;
}

const nlohmann::json* ServerFieldReader::list(const nlohmann::json& record, std::string_view key, std::size_t maxItems) {
  const nlohmann::json* v = member(record, key);
  if (!v) return nullptr;
  if (!v->is_array()) {
    fault(key, "not a list");
    return nullptr;
  }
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
