#pragma once
// The sensitive words of the chat, in both languages. A listed word found in
// a text (on whole characters; ASCII letters in any case) has each of its
// characters replaced by "*", so the chat treats the text as masked.
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

class TableSet;

struct WordFilterRow {
  int ID = 0;
  std::string Word;
};

class WordFilterEn : public KeyedTable<WordFilterRow, 1> {
 public:
  static constexpr std::string_view kName = "wordfilteren";
  static LoadResult<WordFilterEn> load(std::string_view text, const std::string& file);

  // The text with every listed word masked.
  std::string replaceSensitiveWord(std::string text) const;
};

const WordFilterEn& wordfilteren();

// Every word is non-empty, well-formed UTF-8, free of "*" and listed once
// (ASCII letters compared in any case).
std::vector<LoadError> checkWordFilter(const WordFilterEn& table, const std::string& file);
std::vector<LoadError> checkWordFilter(TableSet& set);

}  // namespace orv::app::props
