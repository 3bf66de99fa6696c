/*
 * Loads the climb tower's single settings row and checks the limits that its values must keep. The
 * schema pass comes first; the checks then run on the row fetched through row(), and their faults
 * are returned together.
 */
#include "app/props/towerbaseprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<TowerBaseProp> TowerBaseProp::load(std::string_view text, const std::string& file) {
  using R = TowerBaseRow;
  Schema<R> s("towerbaseprop", {"ID"});
  // Both ends of the range are kKey, which leaves 1 as the sole key allowed.
  s.keyRange("ID", kKey, kKey, "the tower settings row");
  s.col("ID", &R::ID)
      .col("MaxHookLayer", &R::MaxHookLayer)
      .col("ResetNum", &R::ResetNum)
      .col("CentreLvl", &R::CentreLvl)
      .col("AvgTPowerDist", &R::AvgTPowerDist)
      .col("ACEncHP", &R::ACEncHP)
      .col("MinDPEncVit", &R::MinDPEncVit)
      .col("MaxDPEncVit", &R::MaxDPEncVit);
  auto result = loadTable<TowerBaseProp>(s, text, file);
  if (!result.ok()) return result;

  std::vector<LoadError> faults;
  const R* row = result.table->row();
  auto bad = [&](const char* column, const char* what) { faults.push_back(LoadError{file, 1, "ID 1", column, what}); };
  // The key range limits which rows may appear but does not make one appear, so a missing row is
  // tested before anything is read through the pointer.
  if (!row) {
    faults.push_back(LoadError{file, 0, "", "ID", "expected the settings row under ID 1"});
  } else {
    // A sweep passes floors below the top, which it never reaches.
    if (row->MaxHookLayer < 1 || row->MaxHookLayer >= 15) bad("MaxHookLayer", "expected a floor of 1 to 14");
    if (row->ACEncHP < 0 || row->ACEncHP > 100) bad("ACEncHP", "expected a percent of 0 to 100");
    // Covers the upper bound too: a minimum of 0 or more that is not above MaxDPEncVit means the
    // maximum cannot be negative.
    if (row->MinDPEncVit < 0 || row->MinDPEncVit > row->MaxDPEncVit)
      bad("MinDPEncVit", "expected 0 to MaxDPEncVit stamina");
  }
  if (!faults.empty()) return LoadResult<TowerBaseProp>::failure(std::move(faults));
  return result;
}

const TowerBaseProp& towerbaseprop() { return shippedTable<TowerBaseProp>(); }

}  // namespace orv::app::props
