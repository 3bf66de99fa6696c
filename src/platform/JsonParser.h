#pragma once
// A strict JSON text reader that builds nlohmann values directly.
//
// It accepts exactly what nlohmann's own parser accepts in strict mode (RFC
// 8259 text, one optional UTF-8 byte-order mark, UTF-8 validated, surrogate
// pairs joined, non-negative integers as unsigned, the last of duplicate keys
// kept, an overflowing number refused) and gives the same values, but about
// three times as fast: every server reply and table goes through it. Nesting
// is bounded while reading, so no text can exhaust the stack. Unlike
// nlohmann it does not stop at a NUL byte: "5\0junk" is refused, not 5.
#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orv {

enum class JsonParseFault { None, Invalid, TooDeep };

struct JsonParseResult {
  std::optional<nlohmann::json> value;
  JsonParseFault fault = JsonParseFault::None;
};

// Containers may nest maxDepth deep ("[[1]]" nests 2 deep); deeper is TooDeep.
JsonParseResult parseJsonText(std::string_view text, size_t maxDepth);

}  // namespace orv
