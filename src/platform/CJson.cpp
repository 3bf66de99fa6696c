/*
 * Wraps JSON writing and reading so that failures come back as an empty optional with a log line.
 * encode() first walks the whole value with unencodable() and then lets the library write it,
 * while decode() hands the text to parseJsonText() and turns its fault into a log message. Both
 * directions share the kMaxDepth limit.
 */
#include "platform/CJson.h"

#include <cmath>
#include <exception>

#include "base/Log.h"
#include "platform/JsonParser.h"

namespace orv {
namespace {

// Finds what the writer would refuse or choke on before it runs.
const char* unencodable(const nlohmann::json& v, size_t depth) {
  // Tested before descending, so it also bounds this recursion. The root is depth 0: in [[1]] the
  // number sits at depth 2, and a value at depth 1000 passes while one at 1001 is refused.
  if (depth > CJson::kMaxDepth) return "nesting too deep";
  // dump() would write such a number as null without an error, so it has to be caught here.
  if (v.is_number_float() && !std::isfinite(v.get<double>())) return "NaN or infinite number";
  if (v.is_structured())
    for (const auto& item : v)
      if (const char* why = unencodable(item, depth + 1)) return why;
  return nullptr;
}

}  // namespace

std::optional<std::string> CJson::encode(const nlohmann::json& value) {
  if (const char* why = unencodable(value, 0)) {
    logError("CJson encode: %s", why);
    return std::nullopt;
  }
  try {
    // The strict handler makes dump() throw on invalid UTF-8 in strings or keys, which the walk
    // above does not examine.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
  } catch (const std::exception& e) {
    logError("CJson encode: %s", e.what());
    return std::nullopt;
  }
}

std::optional<nlohmann::json> CJson::decode(std::string_view text) {
  JsonParseResult parsed;
  try {
    parsed = parseJsonText(text, kMaxDepth);
  } catch (const std::exception& e) {  // out of memory
    logError("CJson decode: %s", e.what());
    return std::nullopt;
  }
  switch (parsed.fault) {
    case JsonParseFault::None: return std::move(parsed.value);
    case JsonParseFault::TooDeep: logError("CJson decode: nesting too deep"); break;
    case JsonParseFault::Invalid: logError("CJson decode: invalid JSON (%zu bytes)", text.size()); break;
  }
  return std::nullopt;
}

std::optional<nlohmann::json> CJson::sparseArray(const std::map<int64_t, nlohmann::json>& items,
                                                 int64_t maxIndex) {
  nlohmann::json out = nlohmann::json::array();
  if (items.empty()) return out;
  // The map is sorted, so checking its two end keys covers all positions between them.
  int64_t first = items.begin()->first, last = items.rbegin()->first;
  if (first < 0 || last > maxIndex) {
    logError("CJson sparseArray: position %lld outside 0..%lld", static_cast<long long>(first < 0 ? first : last),
             static_cast<long long>(maxIndex));
    return std::nullopt;
  }
  // New elements start as null and become the holes: keys 0 and 3 give size 4 with nulls at 1 and
  // 2. The range check has to come first because it bounds this allocation.
  out.get_ref<nlohmann::json::array_t&>().resize(static_cast<size_t>(last) + 1);
  for (const auto& [pos, value] : items) out[static_cast<size_t>(pos)] = value;
  return out;
}

}  // namespace orv
