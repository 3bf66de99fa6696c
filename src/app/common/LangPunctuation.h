#pragma once
// The code writes its texts in Chinese and often glues Chinese punctuation
// to a looked-up text ("战力" + "："); an English build shows the English
// word with the Latin mark instead ("Power: "). Every shown text passes
// through shownPunctuation (installed as the text widgets' display filter
// by the core services), so no glued mark of the Chinese writing reaches an
// English screen. Letters are left alone: a Chinese player name stays as it
// is.
#include <string>
#include <string_view>

namespace orv::app {

// `text` with each full-width or CJK punctuation mark replaced by its Latin
// form: "：" by ":", "（" by "(", "【" by "[", the ideographic blank by " ",
// and so on. A colon, comma, full stop, question or exclamation mark or a
// closing bracket gets a blank after it when a letter or digit follows at
// once, an opening bracket a blank before it unless it opens the text or
// follows a blank or another opening.
std::string latinPunctuation(std::string_view text);

// `text` as the build's language shows it: latinPunctuation in an English
// build, unchanged otherwise.
std::string shownPunctuation(const std::string& text);

}  // namespace orv::app
