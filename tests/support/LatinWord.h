#pragma once
// The first Latin word of three letters or more in a text, or nothing: what
// an English text left in a Chinese one shows.
#include <string>

namespace orv::test {

// Two letters pass: a level's "Lv" or a stand-in "ID_9001" read as marks.
inline std::string latinWord(const std::string& s) {
  std::string word;
  for (size_t i = 0; i <= s.size(); ++i) {
    const char c = i < s.size() ? s[i] : ' ';
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      word += c;
      continue;
    }
    // A Chinese player reads "VIP" as it is written; the client's own
    // Chinese texts say it so.
    if (word.size() >= 3 && word != "VIP") return word;
    word.clear();
  }
  return {};
}

}  // namespace orv::test
