#pragma once
// The kind of a column as a table file declares it and as the code expects
// it. A file whose declaration differs from the code's is refused, so a
// changed column type can never be read as something else.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "app/props/formula/Formula.h"

namespace orv::app::props {

enum class ColumnKind : uint8_t {
  Int,          // a whole number
  Number,       // a real number
  Text,
  IntList,
  NumberList,
  Level,        // LevelFormula: a number or a formula of one argument
  Formula,      // ArgsFormula: a number or a formula of named arguments (also skill hooks)
  FormulaText,  // a text in the formula language, with one argument
  Segments,     // SegmentTemplate
  Pieces,       // PieceTemplate
  Joined,       // JoinedTemplate
  Record,       // a record of named fields; the field's own type says which fields
};

struct ColumnType {
  ColumnKind kind = ColumnKind::Int;
  FormulaSignature signature;  // Level, Formula and FormulaText only

  bool operator==(const ColumnType&) const = default;

  static ColumnType plain(ColumnKind k) { return ColumnType{k, {}}; }
  static ColumnType formula(ColumnKind k, FormulaSignature sig) { return ColumnType{k, std::move(sig)}; }

  // The declaration as written in a table file, e.g. {"type":"level","arg":"L"}.
  std::string describe() const;
};

// Reads a column declaration of a table file ("int", or an object with "type").
// On failure returns nothing and sets `error`.
std::optional<ColumnType> parseColumnType(const nlohmann::json& decl, std::string& error);

}  // namespace orv::app::props
