#pragma once
// Text lookup. The code writes its texts in Chinese; before showing one it
// passes the text through getLangTxt, which gives the text for the build's
// language (ORVANE_LANGUAGE). The key is the Chinese text byte for byte,
// blanks and punctuation included: "天" and "天 " are two keys.
//
// The table is every "*.json" file under kLangDir (a downloaded copy of a file
// replaces the shipped one of the same name), each an object
//   { "<chinese text>": { "en": "<english>", "cn": "<chinese display text>" } }
// where "cn" is present only when the Chinese display differs from the key,
// and a display text may be empty (the word is left out in that language).
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace orv::app {

inline constexpr const char* kLangDir = "res/lang";

struct LangEntry {
  std::optional<std::string> cn;
  std::optional<std::string> en;
};

class LangTable {
 public:
  // Adds the entries of one file; problems are logged and the sound entries
  // kept. A key already present keeps its first entry.
  void addFile(const std::string& text, const std::string& sourceName);

  const LangEntry* find(std::string_view key) const;
  size_t size() const { return entries_.size(); }

  // The display text of `text` in `language` ("cn" or "en"): the entry's text
  // for that language when it has one, else `text` unchanged.
  std::string lookup(std::string_view text, std::string_view language) const;

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, LangEntry, Hash, std::equal_to<>> entries_;
};

// The table in force; read from kLangDir on first use.
const LangTable& LangM();
// Reads the table again (after a resource update).
void reloadLangM();

// `text` in the language of the build configuration in force.
std::string getLangTxt(std::string_view text);

}  // namespace orv::app
