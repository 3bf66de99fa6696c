#include "app/props/evilencprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

namespace {

FormulaSignature evilEncArgs() { return FormulaSignature{{"L", "s"}, 1, ResultKind::Number}; }

std::optional<double> evilEncRun(const ArgsFormula& f, double level, double score) {
  return f.run({level, score}).number();
}

}  // namespace

LoadResult<EvilEncProp> EvilEncProp::load(std::string_view text, const std::string& file) {
  using R = EvilEncRow;
  Schema<R> s("evilencprop", {"ID"});
  s.col("ID", &R::ID)
      .col("ResKind", &R::ResKind)
      .formula("EncNum", &R::EncNum, evilEncArgs())
      .formula("GetEncItemID", &R::GetEncItemID, evilEncArgs())
      .keyRange("ID", kFirstRow, kLastRow, "a reward row of the invasion");
  return loadTable<EvilEncProp>(s, text, file);
}

std::optional<double> EvilEncProp::encNum(int id, double level, double score) const {
  const EvilEncRow* row = getProp(id);
  return row ? evilEncRun(row->EncNum, level, score) : std::nullopt;
}

std::optional<double> EvilEncProp::encItemId(int id, double level, double score) const {
  const EvilEncRow* row = getProp(id);
  return row ? evilEncRun(row->GetEncItemID, level, score) : std::nullopt;
}

const EvilEncProp& evilencprop() { return shippedTable<EvilEncProp>(); }

}  // namespace orv::app::props
