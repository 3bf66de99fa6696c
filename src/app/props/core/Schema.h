/*
 * Describes a table's columns through a chain of calls and turns each typed field of Row into a
 * ColumnDef whose functions no longer mention the field's type. A loader can then walk columns()
 * and fill any row cell by cell without knowing its fields. The public calls that declare columns
 * all end in add, which picks the readCell overload and the optional accessors from the field
 * type. Columns keep the order in which they were declared, and NamedTable uses that position as
 * the cell index.
 */
#pragma once
// What the code expects of one table file: its name, key columns and every
// column with its kind and the typed field it fills.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/props/core/CellReaders.h"
#include "app/props/core/ColumnType.h"
#include "app/props/core/LangPair.h"

namespace orv::app::props {

// Only read is set for every column. The other functions stay empty when the field type does not
// fit, so test them before calling.
template <class Row>
struct ColumnDef {
  std::string name;
  ColumnType type;
  // Fills the field from the cell and returns the fault text, empty on success.
  std::function<std::string(Row&, const nlohmann::json&)> read;
  std::function<int(const Row&)> intValue;                                   // whole-number columns
  std::function<const LevelFormula*(const Row&)> level;                      // level-formula columns
  // Hands out mutable references, so a visitor can change the row. Set for SegmentTemplate and
  // JoinedTemplate fields, but not for PieceTemplate.
  std::function<void(Row&, const std::function<void(FormulaRef&)>&)> refs;  // template columns
};

// The values a key column may hold: closed ranges, and what such a key is
// ("a hero id"). A row whose key falls outside is a load fault.
struct KeyRule {
  std::string column;
  std::vector<std::pair<int, int>> ranges;
  std::string what;

  // Both ends of a range count, and a rule without ranges allows nothing.
  bool allows(int v) const {
    for (const auto& [first, last] : ranges)
      if (v >= first && v <= last) return true;
    return false;
  }
  // "a colour code (10, 20 to 21, 30 to 32, 40 to 44 or 50)"
  std::string describe() const {
    std::string s = what + " (";
    for (std::size_t i = 0; i < ranges.size(); ++i) {
      // " or " goes before the last range only, so a single range has no separator; a range of one
      // value is written as that value.
      if (i > 0) s += i + 1 == ranges.size() ? " or " : ", ";
      s += std::to_string(ranges[i].first);
      if (ranges[i].second != ranges[i].first) s += " to " + std::to_string(ranges[i].second);
    }
    return s + ")";
  }
};

// Maps a field's C++ type to the column kind expected in the file. The static_assert depends on T,
// so it fires only for a type that no branch handles; such a field must be declared with an
// explicit ColumnType.
template <class T>
ColumnType defaultColumnType() {
  if constexpr (std::is_same_v<T, int>) return ColumnType::plain(ColumnKind::Int);
  else if constexpr (std::is_same_v<T, double>) return ColumnType::plain(ColumnKind::Number);
  else if constexpr (std::is_same_v<T, std::string>) return ColumnType::plain(ColumnKind::Text);
  else if constexpr (std::is_same_v<T, std::vector<int>>) return ColumnType::plain(ColumnKind::IntList);
  else if constexpr (std::is_same_v<T, std::vector<double>>) return ColumnType::plain(ColumnKind::NumberList);
  else if constexpr (std::is_same_v<T, LevelFormula>)
    return ColumnType::formula(ColumnKind::Level, FormulaSignature::oneArg("L"));
  else if constexpr (std::is_same_v<T, SegmentTemplate>) return ColumnType::plain(ColumnKind::Segments);
  else if constexpr (std::is_same_v<T, PieceTemplate>) return ColumnType::plain(ColumnKind::Pieces);
  else if constexpr (std::is_same_v<T, JoinedTemplate>) return ColumnType::plain(ColumnKind::Joined);
  else static_assert(sizeof(T) == 0, "this field kind needs its column type spelled out");
}

template <class Row>
class Schema {
 public:
  // Names the key columns only. Each still has to be declared with col to be read, and nothing
  // here checks that it was.
  Schema(std::string table, std::vector<std::string> keys) : table_(std::move(table)), keys_(std::move(keys)) {}

  const std::string& table() const { return table_; }
  const std::vector<std::string>& keys() const { return keys_; }
  const std::vector<ColumnDef<Row>>& columns() const { return columns_; }
  const std::vector<KeyRule>& keyRules() const { return keyRules_; }
  // The pointer leads into columns_, so declaring another column may invalidate it. If a name was
  // declared twice, the first one is found.
  const ColumnDef<Row>* column(std::string_view name) const {
    for (const auto& c : columns_)
      if (c.name == name) return &c;
    return nullptr;
  }

  // The default for type is instantiated only when the argument is left out, so a field that
  // defaultColumnType does not know still compiles when its type is passed.
  template <class T>
  Schema& col(std::string name, T Row::*member, ColumnType type = defaultColumnType<T>()) {
    add<T>(
        std::move(name), std::move(type), [member](Row& r) -> T& { return r.*member; },
        [member](const Row& r) -> const T& { return r.*member; });
    return *this;
  }
  // Limits a key column to one range, or to several.
  Schema& keyRange(std::string column, int first, int last, std::string what) {
    return keyRanges(std::move(column), {{first, last}}, std::move(what));
  }
  // Stores the rule without looking up the column. A second call for the same column adds another
  // rule and does not widen the first.
  Schema& keyRanges(std::string column, std::vector<std::pair<int, int>> ranges, std::string what) {
    keyRules_.push_back(KeyRule{std::move(column), std::move(ranges), std::move(what)});
    return *this;
  }

  // For a level formula whose argument is not named "L", the name that col assumes by default.
  Schema& level(std::string name, LevelFormula Row::*member, std::string arg) {
    return col(std::move(name), member, ColumnType::formula(ColumnKind::Level, FormulaSignature::oneArg(std::move(arg))));
  }
  Schema& formula(std::string name, ArgsFormula Row::*member, FormulaSignature signature) {
    return col(std::move(name), member, ColumnType::formula(ColumnKind::Formula, std::move(signature)));
  }
  Schema& formulaText(std::string name, FormulaText Row::*member, std::string arg) {
    return col(std::move(name), member,
               ColumnType::formula(ColumnKind::FormulaText, FormulaSignature::oneArg(std::move(arg))));
  }

  // Two columns, Chinese and English, filling one LangPair.
  template <class T>
  Schema& pair(const std::string& base, LangPair<T> Row::*member, PairNaming naming = PairNaming::Suffixed,
               ColumnType type = defaultColumnType<T>()) {
    // With base "Name", Suffixed gives the columns "Name_CN" and "Name_EN"; otherwise they are
    // "Name" and "Name_EN". The Chinese column comes first.
    std::string cn = naming == PairNaming::Suffixed ? base + "_CN" : base;
    add<T>(
        std::move(cn), type, [member](Row& r) -> T& { return (r.*member).cn; },
        [member](const Row& r) -> const T& { return (r.*member).cn; });
    add<T>(
        base + "_EN", std::move(type), [member](Row& r) -> T& { return (r.*member).en; },
        [member](const Row& r) -> const T& { return (r.*member).en; });
    return *this;
  }

 private:
  // mut and con reach the same field, one for writing and one for reading. They are copied into
  // the stored functions, which therefore outlive this call.
  template <class T, class Mut, class Con>
  void add(std::string name, ColumnType type, Mut mut, Con con) {
    ColumnDef<Row> d;
    d.name = std::move(name);
    d.type = type;
    // The overload is chosen by the field's type when the template is instantiated, so a new cell
    // type needs only its own readCell in this namespace, visible where the schema is built.
    d.read = [mut, type](Row& r, const nlohmann::json& cell) { return readCell(cell, mut(r), type); };
    if constexpr (std::is_same_v<T, int>) d.intValue = [con](const Row& r) { return con(r); };
    // Points into the row itself, so it is valid only while the row stays in place. This relies on
    // con returning a reference; a copy would leave the pointer dangling.
    if constexpr (std::is_same_v<T, LevelFormula>) d.level = [con](const Row& r) { return &con(r); };
    if constexpr (std::is_same_v<T, SegmentTemplate> || std::is_same_v<T, JoinedTemplate>)
      d.refs = [mut](Row& r, const std::function<void(FormulaRef&)>& visit) { mut(r).forEachRef(visit); };
    columns_.push_back(std::move(d));
  }

  std::string table_;
  std::vector<std::string> keys_;
  std::vector<ColumnDef<Row>> columns_;
  std::vector<KeyRule> keyRules_;
};

}  // namespace orv::app::props
