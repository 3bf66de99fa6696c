#pragma once
// A strict check that a text is one JSON record (an object), as the client's
// JSON reader would take it: RFC 8259 syntax, well-formed UTF-8, paired
// surrogate escapes, numbers a double can hold, nesting no deeper than
// `maxDepth`. It builds nothing and converts nothing, so the battle log
// reader can check every body of a long log and leave decoding to playback.
#include <cstddef>
#include <string_view>

namespace orv::app::battle {

bool isJsonRecordText(std::string_view text, std::size_t maxDepth);

// Well-formed UTF-8: no overlong forms, surrogates or code points above U+10FFFF.
bool isValidUtf8(std::string_view text);

}  // namespace orv::app::battle
