#pragma once
// The advisor's hints: thirty one- or two-sentence gameplay tips, each in
// Chinese and English, that the own figure in the city speaks when tapped.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"
#include "base/Random.h"

namespace orv::app::props {

struct DialogRow {
  int ID = 0;
  TextPair Dialog;  // Dialog_CN and Dialog_EN
};

class DialogProp : public KeyedTable<DialogRow, 1> {
 public:
  static constexpr std::string_view kName = "dialogprop";
  static constexpr int kRows = 30;
  // A hint must fit a speech bubble of a few lines.
  static constexpr std::size_t kMaxCnChars = 40, kMaxEnBytes = 120;
  static LoadResult<DialogProp> load(std::string_view text, const std::string& file);
  using KeyedTable::getProp;
};

const DialogProp& dialogprop();

// A hint drawn uniformly from every row, in the column of `language` ("en"
// the English one, anything else the Chinese one); empty for an empty table.
std::string getRandom(Random& random, std::string_view language);
// The same on the hints' own sequence, in the build's language.
std::string getRandom();
// The hints' own sequence (seeded from the device clock once).
Random& hintRandom();

}  // namespace orv::app::props
