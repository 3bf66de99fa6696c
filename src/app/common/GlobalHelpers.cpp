/*
 * Implements the small shared helpers, most of them pure functions of their arguments. Two kinds
 * of state sit behind the rest: the installed word filter, which limitStrLen reaches through
 * filterSensitiveWords, and the held menu screen. The randomRang overloads draw from the shared
 * random sequence, while randomRangOf advances only the generator it is given.
 */
#include "app/common/GlobalHelpers.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>

#include "app/common/GameplayConstants.h"
#include "app/config/BuildConfig.h"
#include "base/Log.h"
#include "base/Random.h"
#include "native/QzTime.h"

namespace orv::app {
namespace {

// A local static exists from its first use, so a filter can be installed during start-up whatever
// the order in which other statics are built.
std::function<std::string(std::string)>& wordFilter() {
  static std::function<std::string(std::string)> filter;
  return filter;
}

// Byte length of a UTF-8 character from its first byte, as the input fields
// count it.
size_t charLength(unsigned char first) {
  // The limits are the UTF-8 lead bytes 0xF0, 0xE0 and 0xC0. A stray continuation byte (128 to
  // 191) falls through and counts as one character.
  if (first >= 240) return 4;
  if (first >= 224) return 3;
  if (first >= 192) return 2;
  return 1;
}

}  // namespace

bool tableisempty(const nlohmann::json* value) { return !value || tableisempty(*value); }

// JSON null, numbers and strings are tested first because empty() is false for a number or a
// string, which must read as empty here.
bool tableisempty(const nlohmann::json& value) {
  if (!value.is_object() && !value.is_array()) return true;
  return value.empty();
}

size_t tableitemnum(const nlohmann::json& value) {
  return value.is_object() || value.is_array() ? value.size() : 0;
}

double numround(double value) { return std::floor(value + 0.5); }

nlohmann::json numround(const nlohmann::json& value) {
  // The result stays a floating-point value: 2.5 becomes 3.0, not the integer 3.
  if (value.is_number_float()) return numround(value.get<double>());
  return value;  // whole numbers are already round; non-numbers pass through
}

int64_t randomRang(int64_t a, int64_t b) {
  if (b - a <= 0) return a;
  return a + RandomReseed(b - a);
}

double randomRang(double a, double b) {
  double span = b - a;
  // Written as a negation so that a NaN span, for which every comparison is false, also returns a.
  if (!(span > 0)) return a;
  if (span > 9.0e18) span = 9.0e18;  // beyond the whole numbers the source can take
  return a + double(RandomReseed(int64_t(span)));
}

int64_t randomRangOf(Random& random, int64_t a, int64_t b) {
  if (b - a <= 0) return a;
  return a + random.below(b - a);
}

int getOwnerHeroMaxLvl(int squadLevel) {
  return squadLevel <= HERO_UP_UNLIMIT_LVL ? HERO_UP_UNLIMIT_LVL : squadLevel;
}

std::vector<std::string> getLineMsg(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t sep = text.find('#', start);
    if (sep == std::string_view::npos) {
      // The piece after the last separator; empty when the text ends with "#"
      // (or is empty), and then it gives no line.
      if (start < text.size()) lines.emplace_back(text.substr(start));
      break;
    }
    std::string_view piece = text.substr(start, sep - start);
    // An empty piece becomes a blank so that it keeps its own line: "a##b#" gives "a", " " and
    // "b".
    lines.emplace_back(piece.empty() ? std::string(" ") : std::string(piece));
    start = sep + 1;
  }
  return lines;
}

std::string limitStrLen(std::string_view text, int limit) {
  const bool byBytes = config().ORVANE_LANGUAGE == "en";
  std::string out;
  int64_t count = 0;
  size_t i = 0;
  while (i < text.size()) {
    // The length is cut to the bytes left, so a text that ends in the middle of a character is not
    // counted past its end.
    size_t len = std::min(charLength(static_cast<unsigned char>(text[i])), text.size() - i);
    out.append(text.substr(i, len));
    i += len;
    count += byBytes ? int64_t(len) : 1;
    // Tested after the append, so the character that reaches the limit is kept whole. Counting
    // bytes with a limit of 4, two three-byte characters bring the count to 3 and then 6, and both
    // stay.
    if (count >= limit) break;
  }
  return filterSensitiveWords(std::move(out));
}

std::string filterSensitiveWords(std::string text) {
  const auto& filter = wordFilter();
  return filter ? filter(std::move(text)) : text;
}

void setSensitiveWordFilter(std::function<std::string(std::string)> filter) { wordFilter() = std::move(filter); }

std::optional<int64_t> string2time(std::string_view text) {
  auto field = [&](size_t pos, size_t len) -> std::optional<int> {
    int v = 0;
    for (size_t k = pos; k < pos + len; ++k) {
      if (text[k] < '0' || text[k] > '9') return std::nullopt;
      v = v * 10 + (text[k] - '0');
    }
    return v;
  };
  // The size test comes first and guards the fixed positions read after it, here and in field().
  bool shaped = text.size() == 19 && text[4] == '-' && text[7] == '-' && text[10] == ' ' && text[13] == ':' &&
                text[16] == ':';
  std::optional<int> year, month, day, hour, minute, second;
  if (shaped) {
    year = field(0, 4);
    month = field(5, 2);
    day = field(8, 2);
    hour = field(11, 2);
    minute = field(14, 2);
    second = field(17, 2);
  }
  if (!shaped || !year || !month || !day || !hour || !minute || !second) {
    logError("string2time: \"%.*s\" is not a YYYY-MM-DD hh:mm:ss text", int(std::min<size_t>(text.size(), 40)),
             text.data());
    return std::nullopt;
  }
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so 2024-03 is stored as 124 and 2.
  tm.tm_year = *year - 1900;
  tm.tm_mon = *month - 1;
  tm.tm_mday = *day;
  tm.tm_hour = *hour;
  tm.tm_min = *minute;
  tm.tm_sec = *second;
  tm.tm_isdst = -1;  // let the device's zone rules decide
  return int64_t(std::mktime(&tm));
}

MenuItemCtrl& menuItemCtrl() {
  static MenuItemCtrl ctrl;
  return ctrl;
}

}  // namespace orv::app
