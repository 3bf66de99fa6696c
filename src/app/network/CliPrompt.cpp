/*
 * Loads the error-code table and turns a reply's code into text in two steps, code to name and
 * then name to text in one language. parse fills both maps and skips bad entries one by one, so a
 * single faulty line does not cost the rest. The free functions at the end join the process-wide
 * table with the build's language. The JSON overload first brings any kind of number down to an
 * int64_t code.
 */
#include "app/network/CliPrompt.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "base/Log.h"
#include "platform/FileSystem.h"

namespace orv::app {

CliPromptTable CliPromptTable::parse(const std::string& text, const std::string& source) {
  CliPromptTable t;
  const char* src = source.c_str();
  // With exceptions turned off, malformed text yields a discarded value, which the next check
  // catches.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    logError("%s: not a JSON object; every error shows as unknown", src);
    return t;
  }
  auto names = j.find("names");
  if (names != j.end() && names->is_object()) {
    for (auto it = names->begin(); it != names->end(); ++it) {
      const std::string& key = it.key();
      int64_t code = 0;
      auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), code);
      // The whole key must be used up by the number: "12a" stops at the 'a' and is refused, and a
      // number too big for int64_t sets ec. Codes below 1 are refused too, so names_ never holds
      // one.
      if (ec != std::errc() || end != key.data() + key.size() || code < 1 || !it->is_string()) {
        logError("%s: error code entry \"%s\" is not a code >= 1 with a name; ignored", src, key.c_str());
        continue;
      }
      t.names_[code] = it->get<std::string>();
    }
  } else {
    logError("%s: no \"names\" object", src);
  }
  auto texts = j.find("texts");
  if (texts != j.end() && texts->is_object()) {
    for (auto it = texts->begin(); it != texts->end(); ++it) {
      if (!it->is_object()) {
        logError("%s: texts of %s are not an object; ignored", src, it.key().c_str());
        continue;
      }
      auto& byLang = t.texts_[it.key()];
      for (auto lt = it->begin(); lt != it->end(); ++lt) {
        if (!lt->is_string()) {
          logError("%s: %s text of %s is not a text; ignored", src, lt.key().c_str(), it.key().c_str());
          continue;
        }
        byLang[lt.key()] = lt->get<std::string>();
      }
    }
  } else {
    logError("%s: no \"texts\" object", src);
  }
  return t;
}

std::optional<std::string> CliPromptTable::nameOf(int64_t code) const {
  auto it = names_.find(code);
  if (it == names_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> CliPromptTable::textOf(std::string_view name, std::string_view lang) const {
  auto rec = texts_.find(name);
  if (rec == texts_.end()) return std::nullopt;
  auto it = rec->second.find(lang);
  if (it == rec->second.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> CliPromptTable::promptText(int64_t code, std::string_view lang) const {
  if (code < 1) return std::nullopt;
  auto name = nameOf(code);
  // The three outcomes differ for the caller: no value means no prompt, while an unnamed code and
  // a name without text both return a value, the second an empty string.
  if (!name) return getLangTxt(kUnknownErrorText);
  return textOf(*name, lang).value_or(std::string());
}

// Needs no test for codes below 1, since parse stores none and nameOf then finds nothing.
std::optional<std::string> CliPromptTable::ownText(int64_t code, std::string_view lang) const {
  auto name = nameOf(code);
  if (!name) return std::nullopt;
  return textOf(*name, lang);
}

const CliPromptTable& CliPrompt() {
  // Built once, on the first call. A missing file leaves an empty table for the rest of the run;
  // the read is not tried again.
  static const CliPromptTable table = [] {
    auto text = fs::readResource(kCliPromptFile);
    if (!text) {
      logError("%s: error-code table not found; every error shows as unknown", kCliPromptFile);
      return CliPromptTable{};
    }
    return CliPromptTable::parse(*text, kCliPromptFile);
  }();
  return table;
}

std::string cliPromptLanguage() {
  std::string lang = config().ORVANE_LANGUAGE;
  // Changes ASCII letters alone, so "en" becomes "EN". Column names are matched exactly as the
  // file spells them.
  for (char& c : lang)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return lang;
}

std::optional<std::string> errorPromptText(int64_t code) { return CliPrompt().promptText(code, cliPromptLanguage()); }

std::optional<std::string> errorOwnText(int64_t code) { return CliPrompt().ownText(code, cliPromptLanguage()); }

std::optional<std::string> errorPromptText(const nlohmann::json& errCode) {
  if (!errCode.is_number()) return std::nullopt;
  // Asked before is_number_integer, which is also true for unsigned values. A code above INT64_MAX
  // is capped there; a plain conversion could turn it negative, and it would then read as no
  // error.
  if (errCode.is_number_unsigned()) {
    uint64_t u = errCode.get<uint64_t>();
    return errorPromptText(u > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(u));
  }
  if (errCode.is_number_integer()) return errorPromptText(errCode.get<int64_t>());
  double d = errCode.get<double>();
  if (!(d >= 1)) return std::nullopt;  // also NaN
  // 3.0 is looked up as code 3, while 2.5 falls through to the unknown-error text. The bound lies
  // below 2^63 (about 9.22e18), so the cast cannot overflow; larger values and infinity fall
  // through as well.
  if (d == std::floor(d) && d < 9.2e18) return errorPromptText(int64_t(d));
  return getLangTxt(kUnknownErrorText);
}

}  // namespace orv::app
