/*
 * Masks listed words by searching a copy of the text with ASCII letters in lower case and writing
 * the stars into both strings. Loading does not judge the words; checkWordFilter is a separate
 * pass that reports empty, malformed, starred or repeated ones. Both use the same lowering, so
 * words that differ in ASCII case alone are one word to the mask and to the check.
 */
#include "app/props/wordfilteren.h"

#include <set>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"
#include "app/props/core/TableSet.h"

namespace orv::app::props {
namespace {

// Bytes from 0x80 up pass unchanged, so lowering keeps the length and the offsets of UTF-8 text.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = lowerAscii(c);
  return out;
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the UTF-8 character that starts with this byte (1 for a stray byte).
size_t charLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

bool wellFormedUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t n = charLength(c);
    // The length is tested before the loop below reads ahead; 0xF4 is the highest lead byte UTF-8
    // allows.
    if (isContinuation(c) || c > 0xF4 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if (!isContinuation(static_cast<unsigned char>(s[i + k]))) return false;
    i += n;
  }
  return true;
}

}  // namespace

LoadResult<WordFilterEn> WordFilterEn::load(std::string_view text, const std::string& file) {
  using R = WordFilterRow;
  Schema<R> s("wordfilteren", {"ID"});
  s.keyRange("ID", 1, 100000, "a sensitive word");
  s.col("ID", &R::ID).col("Word", &R::Word);
  return loadTable<WordFilterEn>(s, text, file);
}

std::string WordFilterEn::replaceSensitiveWord(std::string text) const {
  // folded and text must stay equal in length, since a position found in one is used to edit the
  // other.
  std::string folded = lowered(text);
  for (const auto& row : rows()) {
    // An empty word would match with zero stars, so the position would stand still and the loop
    // would not end.
    if (row.Word.empty()) continue;
    const std::string word = lowered(row.Word);
    for (size_t at = folded.find(word); at != std::string::npos; at = folded.find(word, at)) {
      // Only on whole characters: a match may not start inside a character.
      if (isContinuation(static_cast<unsigned char>(folded[at]))) {
        ++at;
        continue;
      }
      // One star per character, not per byte: a word of two three-byte characters takes out 6
      // bytes, puts in 2 and moves the position on by 2.
      std::string stars;
      for (size_t i = 0; i < word.size(); i += charLength(static_cast<unsigned char>(word[i]))) stars += '*';
      text.replace(at, word.size(), stars);
      folded.replace(at, word.size(), stars);
      at += stars.size();
    }
  }
  return text;
}

const WordFilterEn& wordfilteren() { return shippedTable<WordFilterEn>(); }

std::vector<LoadError> checkWordFilter(const WordFilterEn& table, const std::string& file) {
  std::vector<LoadError> faults;
  std::set<std::string> seen;
  const auto rows = table.rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    const int row = static_cast<int>(i + 1);
    const std::string key = "ID " + std::to_string(r.ID);
    // The tests form a chain, so a word gets one fault at most, and a word that fails an earlier
    // test does not enter seen.
    if (r.Word.empty()) faults.push_back({file, row, key, "Word", "a sensitive word may not be empty"});
    else if (!wellFormedUtf8(r.Word)) faults.push_back({file, row, key, "Word", "a sensitive word must be UTF-8"});
    else if (r.Word.find('*') != std::string::npos) faults.push_back({file, row, key, "Word", "a sensitive word may not hold \"*\""});
    else if (!seen.insert(lowered(r.Word)).second) faults.push_back({file, row, key, "Word", "the word is listed twice"});
  }
  return faults;
}

std::vector<LoadError> checkWordFilter(TableSet& set) {
  return checkWordFilter(set.slot<WordFilterEn>()->table, set.source().fileFor(WordFilterEn::kName));
}

}  // namespace orv::app::props
