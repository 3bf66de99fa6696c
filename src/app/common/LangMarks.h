#pragma once
// Punctuation in the player's language. The code writes its texts in
// Chinese and glues captions and values together with Chinese marks
// ("等级" + "：" + value); the English build looks the words up but would
// keep the full-width marks, which read as boxes or odd gaps beside Latin
// letters. Marks belong to the language, not to a word, so they are mapped
// here rather than given one text-table entry per use.
#include <string>
#include <string_view>

namespace orv::app {

// `marks` with every Chinese punctuation mark in it written as `language`
// ("cn" or "en") writes it; anything else in `marks` is kept as it is.
std::string langMarksIn(std::string_view marks, std::string_view language);

// `marks` in the language of the build configuration in force.
std::string langMarks(std::string_view marks);

// The caption colon of the build's language: "：" or ": ".
std::string langColon();

// `caption` followed by the colon of the build's language.
std::string withColon(std::string caption);

}  // namespace orv::app
