#pragma once
// The JSON reader and writer every feature uses for server bodies and local
// records. Neither direction throws: bad input comes back as nothing.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace orv {

struct CJson {
  // Nesting deeper than this is refused both ways, so hostile input cannot
  // exhaust the stack in the recursive writer.
  static constexpr size_t kMaxDepth = 1000;
  // Largest position sparseArray() fills; a hostile index cannot make it
  // allocate an array of millions of nulls.
  static constexpr int64_t kMaxSparseIndex = 100000;

  // Compact JSON text; nothing (with a log line) when the value holds invalid
  // UTF-8, a NaN or infinite number, or nests too deeply.
  static std::optional<std::string> encode(const nlohmann::json& value);

  // The decoded value; nothing (with a log line) when the text is not valid
  // JSON (invalid UTF-8 included) or nests too deeply.
  static std::optional<nlohmann::json> decode(std::string_view text);

  // A table with holes in its integer keys, written as an array: position i
  // (0 = first element) holds items[i], holes hold null. Nothing (with a log
  // line) for a negative position or one above maxIndex.
  static std::optional<nlohmann::json> sparseArray(const std::map<int64_t, nlohmann::json>& items,
                                                   int64_t maxIndex = kMaxSparseIndex);
};

}  // namespace orv
