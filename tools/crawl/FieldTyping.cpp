#include "crawl/FieldTyping.h"

namespace orv::crawl {
namespace {

// `n` characters of `unit` (one character) repeated.
std::string repeated(const std::string& unit, size_t n) {
  std::string out;
  out.reserve(unit.size() * n);
  for (size_t i = 0; i < n; ++i) out += unit;
  return out;
}

}  // namespace

std::vector<FieldText> fieldTexts(size_t limit, const std::string& language) {
  // The widest letter of each script: a field that holds its longest text
  // in these holds any text of that length.
  const std::string own = language == "cn" ? "\xE6\xB5\x8B" : "W";   // 测 / W
  const std::string other = language == "cn" ? "W" : "\xE6\xB5\x8B";
  const size_t longest = limit > 0 ? limit : kUnlimitedFieldText;
  std::vector<FieldText> out{{"empty", ""}, {"longest", repeated(own, longest)}};
  if (limit > 0) out.push_back({"one past the limit", repeated(own, limit + 1)});
  out.push_back({language == "cn" ? "Latin" : "Chinese", repeated(other, longest)});
  return out;
}

}  // namespace orv::crawl
