#pragma once
// A value held once per language (a Chinese and an English column of one
// table), picked by the build language.
#include <string>
#include <string_view>

namespace orv::app::props {

// True when the build language is "en"; anything else reads the Chinese column.
bool languageIsEnglish();

template <class T>
struct LangPair {
  T cn{};
  T en{};

  const T& pick() const { return languageIsEnglish() ? en : cn; }
  const T& pick(std::string_view language) const { return language == "en" ? en : cn; }
};

using TextPair = LangPair<std::string>;

// How the two columns of a pair are named from their base.
enum class PairNaming {
  Suffixed,     // Name_CN and Name_EN
  BareChinese,  // Title (Chinese) and Title_EN
};

}  // namespace orv::app::props
