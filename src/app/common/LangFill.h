#pragma once
// A looked-up text with a value in its place: the texts that carry a number
// or a name write "%s" or "%d" where it goes, in each language's own order.
#include <algorithm>
#include <string>
#include <string_view>

#include "app/common/LangM.h"

namespace orv::app {

// getLangTxt(text) with its first "%s" or "%d" replaced by `value`, which is
// never read as a format (a text without either comes as it is).
inline std::string getLangTxtFilled(std::string_view text, std::string_view value) {
  std::string out = getLangTxt(text);
  const size_t at = std::min(out.find("%s"), out.find("%d"));
  if (at != std::string::npos) out.replace(at, 2, value);
  return out;
}

}  // namespace orv::app
