/*
 * Loads the table of battlefield object types and rejects it when a value lies outside what the
 * grid and the attack phases allow. The text is parsed by loadTable first; only a table that
 * parsed goes through the range checks.
 */
#include "app/props/fieldprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<FieldProp> FieldProp::load(std::string_view text, const std::string& file) {
  using R = FieldRow;
  Schema<R> s("fieldprop", {"FiledID"});
  s.keyRange("FiledID", 1, 9999, "a field type id");
  s.col("FiledID", &R::FiledID)
      .col("FieldKind", &R::FieldKind)
      .col("FieldName", &R::FieldName)
      .col("AniName", &R::AniName)
      .col("Width", &R::Width)
      .col("Hight", &R::Hight)
      .col("WidthColNum", &R::WidthColNum)
      .col("HeightRowNum", &R::HeightRowNum)
      .col("PreTime", &R::PreTime)
      .col("MidTime", &R::MidTime)
      .col("LastTime", &R::LastTime);
  auto result = loadTable<FieldProp>(s, text, file);
  if (!result.ok()) return result;

  // The grid marks cells by kind and covers a rectangle of cells; a kind
  // outside the constants or an empty rectangle would place an object that
  // nothing can find, and negative frames would run phases backwards.
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (const R& row : result.table->rows()) {
    ++rowNo;
    // Both ends are allowed values. The lambda captures the current row by reference for its key,
    // so it is made anew for each row and adds at most one fault per column checked.
    auto within = [&](const char* column, int v, int first, int last) {
      if (v < first || v > last)
        faults.push_back(LoadError{file, rowNo, "FiledID " + std::to_string(row.FiledID), column,
                                   "expected " + std::to_string(first) + " to " + std::to_string(last) + ", found " +
                                       std::to_string(v)});
    };
    within("FieldKind", row.FieldKind, kFieldKindNone, kFieldKindTower);
    within("Width", row.Width, 1, 4096);
    within("Hight", row.Hight, 1, 4096);
    // The limit is 26 - (-6) + 1 = 33 columns, the full width of the grid; the object's position
    // is not known here, so only its size is bounded.
    within("WidthColNum", row.WidthColNum, 1, kFieldGridColumns);
    within("HeightRowNum", row.HeightRowNum, 1, kFieldGridRowMax);
    within("PreTime", row.PreTime, 0, 600);
    within("MidTime", row.MidTime, 0, 600);
    within("LastTime", row.LastTime, 0, 600);
  }
  if (!faults.empty()) return LoadResult<FieldProp>::failure(std::move(faults));
  return result;
}

const FieldProp& fieldprop() { return shippedTable<FieldProp>(); }

}  // namespace orv::app::props
