#pragma once
// The world's own texts in the world's language. A text a player reads (a
// zone's name, an activity's title, a scripted player's nickname) may be
// written in a fixture as one string, the same in both languages, or as a
// pair {"cn": "<Chinese>", "en": "<English>"}; a world serves one language
// (a real server is set up for its market), so each pair becomes the text
// of that language when the file is read, before anything checks or serves
// it.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace orv::devserver {

// The languages a world can serve, as the client names them.
bool knownWorldLanguage(std::string_view language);

// Replaces every pair in `doc` with its text in `language` ("cn" or "en").
// False, with the first fault in `error` (where it stands, what is wrong),
// when a pair lacks one of its forms, holds anything but two non-empty
// strings, or its English form has Chinese in it; `doc` is then left half
// done and is not to be used.
bool pickWorldLanguage(nlohmann::json& doc, std::string_view language, std::string& error);

// Whether a fixture's text is made of whole UTF-8 sequences (a lead byte and
// as many continuation bytes as it announces), so that the client can show it.
bool isUtf8Text(std::string_view text);

// A text the world writes itself, given in both languages: the English form
// in an English world, the Chinese one otherwise (the default world's).
inline std::string worldText(std::string_view language, std::string_view cn, std::string_view en) {
  return std::string(language == "en" ? en : cn);
}

// A text of the world's own lists, in both languages.
struct WorldWord {
  const char* cn;
  const char* en;
};
inline std::string worldText(std::string_view language, const WorldWord& word) {
  return worldText(language, word.cn, word.en);
}

// The name a player is shown by when his record gives none.
inline std::string fallbackNickname(std::string_view language, int64_t id) {
  return worldText(language, "玩家", "ID_") + std::to_string(id);
}

}  // namespace orv::devserver
