/*
 * Turns server strings and numbers into short display texts, with no state kept between calls.
 * Names go through ladderShownName, which falls back to the id or hands over to ladderPlainText;
 * standings and ages are put together from language templates.
 */
#include "app/uitab/ladder/ladderText.h"

#include <array>
#include <utility>

#include "app/common/GlobalHelpers.h"
#include "app/common/LangFill.h"
#include "native/QzDateTime.h"

namespace orv::app {

std::string ladderPlainText(std::string_view text, int limit) {
  std::string flat(text);
  // Bytes are compared as unsigned because those of a multi-byte UTF-8 character would be negative
  // in a signed char and be blanked too.
  for (char& c : flat)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return limitStrLen(flat, limit);
}

std::string ladderShownName(std::string_view name, int64_t id) {
  if (name.empty() || name.size() > kLadderMaxNameBytes) return std::to_string(id);
  return ladderPlainText(name, kLadderNameChars);
}

std::string ladderStandingText(std::string_view levels, std::string_view grade, int64_t rank) {
  std::string line;
  if (!levels.empty()) line += getLangTxtFilled("%s组", levels);
  if (!grade.empty()) line += getLangTxtFilled("%s级", grade);
  return line + getLangTxtFilled("第%s名", std::to_string(rank));
}

std::string ladderAgoText(int64_t now, int64_t then) {
  const CQzDateTime a(now), b(then);
  // Years and months are calendar ones; the rest count whole seconds.
  const std::array<std::pair<int64_t, const char*>, 6> units{{
      {a.DiffYear(b), "年前"},
      {a.DiffMonth(b), "个月前"},
      {a.DiffDay(b), "天前"},
      {a.DiffHour(b), "小时前"},
      {a.DiffMinute(b), "分钟前"},
      {a.DiffSecond(b), "秒前"},
  }};
  // With years, months and days at 0 and 3 hours, the loop stops at "3小时前" and leaves the minutes
  // out.
  for (const auto& [n, unit] : units) {
    if (n < 0) return {};  // a duel ahead of the clock has no age
    if (n != 0) return std::to_string(n) + getLangTxt(unit);
  }
  return {};
}

}  // namespace orv::app
