/*
 * Turns decoded JSON into checked C++ values and keeps the first fault as one printable line. A
 * typed read returns false at once when a fault is already stored, so a caller may chain reads and
 * test failed() at the end. The member functions look a key up, put it on the path through a Scope
 * and hand the value to the matching typed read, which writes its output only on success. Raw text
 * enters through decodeRecordText, which checks size and nesting before it parses.
 */
#include "app/battle/FieldReader.h"

#include <algorithm>
#include <cmath>

namespace orv::app::battle {

const char* kindName(const MsgData& v) {
  switch (v.type()) {
    case MsgData::value_t::null: return "null";
    case MsgData::value_t::object: return "an object";
    case MsgData::value_t::array: return "a list";
    case MsgData::value_t::string: return "a text";
    case MsgData::value_t::boolean: return "a truth value";
    case MsgData::value_t::number_integer:
    case MsgData::value_t::number_unsigned:
    case MsgData::value_t::number_float: return "a number";
    default: return "something else";
  }
}

namespace {

// Bracket depth of a text, ignoring brackets inside strings; stops counting
// once past the limit.
bool nestsWithin(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      // With a limit of 2, "[[1]]" passes, and the third bracket of "[[[" raises depth to 3 and
      // ends the scan.
      if (++depth > limit) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Reached only above 0, since the unsigned depth would wrap on a stray closing bracket.
      // Unbalanced text is left for the parser to refuse.
      --depth;
    }
  }
  return true;
}

}  // namespace

void FieldReader::fail(std::string_view message) {
  // A non-empty fault_ is also what failed() tests, so the first message stays and stops later
  // reads.
  if (!fault_.empty()) return;
  fault_ = source_ + ": ";
  if (!path_.empty()) fault_ += "field " + pathText() + ": ";
  fault_ += message;
  // Names from the input end up in the line: keep it one printable line.
  for (char& c : fault_)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
}

std::string FieldReader::pathText() const {
  std::string out;
  for (const auto& s : path_) {
    // A segment is a list position when index is 0 or more; names carry -1.
    if (s.index >= 0) {
      out += '[';
      out += std::to_string(s.index);
      out += ']';
    } else {
      if (!out.empty()) out += '.';
      out += s.key;
    }
  }
  return out;
}

bool FieldReader::object(const MsgData& v, std::initializer_list<std::string_view> allowed) {
  if (failed()) return false;
  if (!v.is_object()) {
    fail(std::string("expected an object, found ") + kindName(v));
    return false;
  }
  for (const auto& item : v.items()) {
    if (std::find(allowed.begin(), allowed.end(), std::string_view(item.key())) == allowed.end()) {
      // The unknown name joins the path just for this message, cut to kMaxTextField bytes so that
      // a huge key cannot swell the fault line.
      Scope s(*this, item.key().size() <= kMaxTextField ? item.key() : item.key().substr(0, kMaxTextField));
      fail("is not a field of this record");
      return false;
    }
  }
  return true;
}

bool FieldReader::list(const MsgData& v, std::size_t maxItems) {
  if (failed()) return false;
  if (!v.is_array()) {
    fail(std::string("expected a list, found ") + kindName(v));
    return false;
  }
  if (v.size() > maxItems) {
    fail("holds " + std::to_string(v.size()) + " entries, at most " + std::to_string(maxItems) + " are allowed");
    return false;
  }
  return true;
}

bool FieldReader::integer(const MsgData& v, int64_t min, int64_t max, int64_t& out) {
  if (failed()) return false;
  auto range = [&] {
    fail("expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    return false;
  };
  // The library's is_number_integer() is true for unsigned values too, so they are excluded here
  // and handled below without a narrowing cast.
  if (v.is_number_integer() && !v.is_number_unsigned()) {
    int64_t n = v.get<int64_t>();
    if (n < min || n > max) return range();
    out = n;
    return true;
  }
  if (v.is_number_unsigned()) {
    uint64_t n = v.get<uint64_t>();
    // A negative max is tested first because its cast to uint64_t would be huge: -1 would let
    // every n through. Once n is at most max, it fits int64_t and can be compared with min.
    if (max < 0 || n > static_cast<uint64_t>(max) || static_cast<int64_t>(n) < min) return range();
    out = static_cast<int64_t>(n);
    return true;
  }
  if (v.is_number_float()) {
    // A whole number written as 3.0 is still a whole number.
    double d = v.get<double>();
    // Infinity equals its own floor, so it needs the separate finite test; 3.5 fails because its
    // floor is 3.
    if (!std::isfinite(d) || d != std::floor(d)) return range();
    // 2^63 itself passes the comparison with a rounded int64 bound but does
    // not fit: keep below it.
    if (d < static_cast<double>(min) || d > static_cast<double>(max) || d >= 9223372036854775808.0) return range();
    out = static_cast<int64_t>(d);
    return true;
  }
  return range();
}

bool FieldReader::number(const MsgData& v, double& out) {
  if (failed()) return false;
  if (!v.is_number()) {
    fail(std::string("expected a number, found ") + kindName(v));
    return false;
  }
  // Integers are accepted as well; beyond 2^53 the conversion may round them.
  double d = v.get<double>();
  if (!std::isfinite(d)) {
    fail("expected a finite number");
    return false;
  }
  out = d;
  return true;
}

bool FieldReader::boolean(const MsgData& v, bool& out) {
  if (failed()) return false;
  if (!v.is_boolean()) {
    fail(std::string("expected true or false, found ") + kindName(v));
    return false;
  }
  out = v.get<bool>();
  return true;
}

bool FieldReader::text(const MsgData& v, std::size_t maxBytes, std::string& out) {
  if (failed()) return false;
  if (!v.is_string()) {
    fail(std::string("expected a text, found ") + kindName(v));
    return false;
  }
  // Taken by reference, so an overlong text is refused before it is copied.
  const auto& s = v.get_ref<const std::string&>();
  if (s.size() > maxBytes) {
    fail("is longer than " + std::to_string(maxBytes) + " bytes");
    return false;
  }
  out = s;
  return true;
}

// The pointer leads into obj and lives no longer than that element. A member holding null counts
// as present. If obj is not an object the result is nullptr without a fault; object() reports
// that.
const MsgData* FieldReader::member(const MsgData& obj, std::string_view key, bool required) {
  if (failed() || !obj.is_object()) return nullptr;
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) {
      Scope s(*this, key);
      fail("is missing");
    }
    return nullptr;
  }
  return &*it;
}

bool FieldReader::numberMember(const MsgData& obj, std::string_view key, bool required, double& out) {
  const MsgData* v = member(obj, key, required);
  if (!v) return false;
  // Opened after member(), which pushes the key itself when it is missing; opened earlier, the key
  // would appear twice in that fault.
  Scope s(*this, key);
  return number(*v, out);
}

bool FieldReader::boolMember(const MsgData& obj, std::string_view key, bool required, bool& out) {
  const MsgData* v = member(obj, key, required);
  if (!v) return false;
  Scope s(*this, key);
  return boolean(*v, out);
}

bool FieldReader::textMember(const MsgData& obj, std::string_view key, bool required, std::size_t maxBytes,
                             std::string& out) {
  const MsgData* v = member(obj, key, required);
  if (!v) return false;
  Scope s(*this, key);
  return text(*v, maxBytes, out);
}

// The return value says whether a good flag was present, not whether it is set: a 0 returns true
// with out false.
bool FieldReader::flagMember(const MsgData& obj, std::string_view key, bool& out) {
  const MsgData* v = member(obj, key, false);
  if (!v) return false;
  Scope s(*this, key);
  if (v->is_boolean()) {
    out = v->get<bool>();
    return true;
  }
  int64_t n = 0;
  if (!integer(*v, 0, 1, n)) return false;
  out = n == 1;
  return true;
}

std::optional<MsgData> decodeRecordText(std::string_view text, FieldReader& reader) {
  if (text.size() > kMaxRecordTextBytes) {
    reader.fail("is larger than " + std::to_string(kMaxRecordTextBytes >> 20) + " MB");
    return std::nullopt;
  }
  // Scanned in a flat loop before parsing, so deep nesting is refused before any value tree is
  // built.
  if (!nestsWithin(text, kMaxRecordDepth)) {
    reader.fail("nests deeper than " + std::to_string(kMaxRecordDepth) + " levels");
    return std::nullopt;
  }
  // The last argument turns exceptions off; bad syntax then yields a discarded value.
  MsgData v = MsgData::parse(text, nullptr, false);
  if (v.is_discarded()) {
    reader.fail("is not valid JSON");
    return std::nullopt;
  }
  return v;
}

}  // namespace orv::app::battle
