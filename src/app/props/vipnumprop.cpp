#include "app/props/vipnumprop.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<VipNumProp> VipNumProp::load(std::string_view text, const std::string& file) {
  using R = VipNumRow;
  Schema<R> s("vipnumprop", {"FuncKind", "VipLvl"});
  s.keyRange("FuncKind", 1, 36, "a VIP function").keyRange("VipLvl", 0, kHighestVipLvl, "a VIP level");
  s.col("FuncKind", &R::FuncKind).col("VipLvl", &R::VipLvl).col("Num", &R::Num);
  auto result = loadTable<VipNumProp>(s, text, file);
  if (!result.ok()) return result;
  auto faults = checkVipNumRows(*result.table, file);
  if (!faults.empty()) return LoadResult<VipNumProp>::failure(std::move(faults));
  return result;
}

std::vector<LoadError> checkVipNumRows(const VipNumProp& table, const std::string& file) {
  std::vector<LoadError> faults;
  auto fault = [&](int func, int lvl, std::string column, std::string message) {
    // A missing row has no place in the file: its keys lead the message.
    const std::string keys = "FuncKind " + std::to_string(func) + ", VipLvl " + std::to_string(lvl);
    faults.push_back(LoadError{file, 0, keys, std::move(column), keys + ": " + std::move(message)});
  };
  // Every function the game reads answers every level, so a screen walking
  // the levels upwards never meets a gap.
  for (int func : VipNumProp::kValuedFunctions)
    for (int lvl = 0; lvl <= VipNumProp::kHighestVipLvl; ++lvl)
      if (!table.getProp(func, lvl)) fault(func, lvl, "", "expected a row for each VIP level from 0 to 15");
  // A higher level never allows fewer purchases, resets, friends or mines.
  for (int func : VipNumProp::kCountedFunctions)
    for (int lvl = 1; lvl <= VipNumProp::kHighestVipLvl; ++lvl) {
      const VipNumRow* lower = table.getProp(func, lvl - 1);
      const VipNumRow* row = table.getProp(func, lvl);
      if (lower && row && row->Num < lower->Num) fault(func, lvl, "Num", "expected no less than the level below");
    }
  // The skill-point store reaches ten purchases a day at some level, and the
  // top level buys stamina at least seventeen times (the last price step).
  bool skillTen = false;
  for (int lvl = 0; lvl <= VipNumProp::kHighestVipLvl; ++lvl)
    if (const VipNumRow* r = table.getProp(VipNumProp::kBuySkillP, lvl); r && r->Num == 10) skillTen = true;
  if (!skillTen) fault(VipNumProp::kBuySkillP, 0, "Num", "expected a daily maximum of 10 at some level");
  const VipNumRow* topVit = table.getProp(VipNumProp::kBuyVit, VipNumProp::kHighestVipLvl);
  if (topVit && topVit->Num < 17) fault(VipNumProp::kBuyVit, VipNumProp::kHighestVipLvl, "Num", "expected 17 or more");
  return faults;
}

int VipNumProp::numAt(int funcKind, int64_t vipLvl) const {
  if (vipLvl < 0 || vipLvl > kHighestVipLvl) return 0;
  const VipNumRow* row = getProp(funcKind, static_cast<int>(vipLvl));
  return row ? row->Num : 0;
}

int VipNumProp::firstLevelWithoutValue(int funcKind) const {
  for (int lvl = 0; lvl <= kHighestVipLvl; ++lvl)
    if (numAt(funcKind, lvl) <= 0) return lvl;
  return kHighestVipLvl + 1;
}

const VipNumProp& vipnumprop() { return shippedTable<VipNumProp>(); }

}  // namespace orv::app::props
