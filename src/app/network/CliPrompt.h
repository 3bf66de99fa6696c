#pragma once
// Error-code table shared with the game server. Every reply carries ErrCode
// (0 = success); the table turns a code into a short error name and the name
// into the text shown to the player, per upper-cased language ("CN", "EN").
//
// File form (kCliPromptFile):
//   { "names": { "<code>": "<name>", ... },
//     "texts": { "<name>": { "CN": "...", "EN": "..." }, ... } }
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace orv::app {

inline constexpr const char* kCliPromptFile = "res/network/cliprompt.json";

// Shown for a code the table does not name (through the text lookup).
inline constexpr const char* kUnknownErrorText = "未知错误";

class CliPromptTable {
 public:
  // Problems are logged; the sound entries are kept.
  static CliPromptTable parse(const std::string& text, const std::string& sourceName);

  std::optional<std::string> nameOf(int64_t code) const;
  // The text of an error name in a language column ("CN" or "EN").
  std::optional<std::string> textOf(std::string_view name, std::string_view languageColumn) const;

  // What the error prompt shows for a code: nothing for a code below 1 (no
  // prompt at all); the unknown-error text, looked up, for a code without a
  // name; the name's text, or the empty text when the name has none in the
  // language.
  std::optional<std::string> promptText(int64_t code, std::string_view languageColumn) const;
  // The text for screens that show it in their own boxes: nothing when the
  // code has no name or the name no text in the language.
  std::optional<std::string> ownText(int64_t code, std::string_view languageColumn) const;

  size_t nameCount() const { return names_.size(); }

 private:
  std::map<int64_t, std::string> names_;
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> texts_;
};

// The table in force; read from kCliPromptFile on first use.
const CliPromptTable& CliPrompt();

// The language column of the build in force: ORVANE_LANGUAGE upper-cased.
std::string cliPromptLanguage();

// promptText / ownText in the build's language.
std::optional<std::string> errorPromptText(int64_t code);
std::optional<std::string> errorOwnText(int64_t code);
// An ErrCode field as it came in a reply: nothing when it is not a number or
// is below 1; a number that is not whole names no error (unknown-error text).
std::optional<std::string> errorPromptText(const nlohmann::json& errCode);

}  // namespace orv::app
