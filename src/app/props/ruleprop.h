#pragma once
// The rules-help texts: per feature key, its sections in order, each a title
// and numbered lines. A row is one text: line 0 of a section is its title
// (empty for a section without one; Colon 1 appends a full-width colon once
// the title is looked up), lines 1 to n its rules in order. The texts are
// Chinese, the keys of the text lookup, which gives the English.
//
// The shape of the table is fixed (the keys in order, their sections, titles
// and line counts, and the popup types that select them); the load refuses a
// file that differs from it, or that has an empty text.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct RuleTextRow {
  int ID = 0;  // the order of the texts
  std::string Key;
  int Section = 0;  // from 1 within the key
  int Line = 0;     // 0 the section's title, then the rules from 1
  std::string Text;
  int Colon = 0;  // titles: 1 appends "：" after the lookup
};

// The fixed shape: a key, the popup type that selects it (none for the two
// arenas that have no type), and its sections.
struct RuleSectionShape {
  std::string_view title;  // the Chinese title, empty for none
  bool colon;
  int lines;  // 0: any number above 0 (the automatic refining rules)
};
struct RuleKeyShape {
  std::string_view key;
  std::optional<int> type;
  std::span<const RuleSectionShape> sections;
};
std::span<const RuleKeyShape> ruleKeyShapes();
// The key a popup type selects; nothing outside 1 to 21.
std::optional<std::string_view> ruleKeyOfType(int type);

class RuleTextProp : public KeyedTable<RuleTextRow, 1> {
 public:
  static constexpr std::string_view kName = "ruleprop";
  static LoadResult<RuleTextProp> load(std::string_view text, const std::string& file);
};

const RuleTextProp& ruleprop();

}  // namespace orv::app::props
