/*
 * Loads the stage table and then judges the values row by row, collecting the faults so that one
 * load reports them together. Columns such as Music hold zero or one value in a vector: load
 * enforces that size, and readers such as battleMusicOf supply the default when it is empty. The
 * order of play is not stored but derived by getNextProp from the (ID, SID) keys. The remaining
 * helpers reshape one row for display or battle.
 */
#include "app/props/instanceprop.h"

#include <climits>

#include "app/common/LuaDefine.h"

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

LoadResult<InstanceProp> InstanceProp::load(std::string_view text, const std::string& file) {
  using R = InstanceRow;
  Schema<R> s("instanceprop", {"ID", "SID"});
  // Ids up to INT_MAX are accepted, which is why getNextProp guards its id + 1.
  s.keyRange("ID", 0, INT_MAX, "an instance id");
  s.keyRange("SID", 0, INT_MAX, "an instance sub-id");
  s.col("ID", &R::ID)
      .col("SID", &R::SID)
      .col("MaxBattleTime", &R::MaxBattleTime)
      .col("MonsterCfg", &R::MonsterCfg, ColumnType::plain(ColumnKind::Record))
      .col("BirthNum", &R::BirthNum)
      .col("MonsterLvl", &R::MonsterLvl)
      .col("MonsterColor", &R::MonsterColor)
      .col("MonsterStar", &R::MonsterStar)
      .col("NpcID", &R::NpcID)
      .col("MonsterNormalAGetMP", &R::MonsterNormalAGetMP)
      .col("MonsterPassiveAGetMP", &R::MonsterPassiveAGetMP)
      .col("BG", &R::BG)
      .col("Music", &R::Music)
      .pair("Name", &R::Name)
      .pair("Dsc", &R::Dsc)
      .col("CostVit", &R::CostVit)
      .col("CostGold", &R::CostGold)
      .col("Drop", &R::Drop)
      .col("DropExt", &R::DropExt)
      .col("ChapterID", &R::ChapterID)
      .col("OpenFlag", &R::OpenFlag);
  auto result = loadTable<InstanceProp>(s, text, file);
  if (!result.ok()) return result;

  // The optional columns hold one value or none, and every value is one the
  // battle can use as it stands.
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (const R& row : result.table->rows()) {
    ++rowNo;
    const std::string key = "ID " + std::to_string(row.ID) + ", SID " + std::to_string(row.SID);
    auto bad = [&](const char* column, const char* what) { faults.push_back(LoadError{file, rowNo, key, column, what}); };
    // Written as "not above 0" so that a NaN is refused too; a plain <= 0 test would let it
    // through.
    if (row.MaxBattleTime.size() > 1 || (!row.MaxBattleTime.empty() && !(row.MaxBattleTime[0] > 0)))
      bad("MaxBattleTime", "expected one time above 0, or none");
    if (row.BirthNum.size() > 1 || (!row.BirthNum.empty() && (row.BirthNum[0] < 1 || row.BirthNum[0] > 99)))
      bad("BirthNum", "expected one count of 1 to 99, or none");
    if (row.MonsterLvl < 1 || row.MonsterLvl > 999) bad("MonsterLvl", "expected a level of 1 to 999");
    if (row.MonsterColor < 0 || row.MonsterColor > 999) bad("MonsterColor", "expected a colour of 0 to 999");
    if (row.MonsterStar < 0 || row.MonsterStar > 99) bad("MonsterStar", "expected a star of 0 to 99");
    if (row.NpcID != 0 && (row.NpcID < 10001 || row.NpcID > 99999)) bad("NpcID", "expected 0 or a monster id");
    // Each pair carries a column's name with a pointer to its values, so both energy columns share
    // one test and a fault still names the right one.
    for (auto [column, values] : {std::pair<const char*, const std::vector<double>*>{"MonsterNormalAGetMP", &row.MonsterNormalAGetMP},
                                  {"MonsterPassiveAGetMP", &row.MonsterPassiveAGetMP}})
      if (values->size() > 1 || (!values->empty() && ((*values)[0] < 0 || (*values)[0] > 1000)))
        bad(column, "expected one energy of 0 to 1000, or none");
    // They name files: numbers only, in a short range.
    for (auto [column, values] : {std::pair<const char*, const std::vector<int>*>{"BG", &row.BG}, {"Music", &row.Music}})
      if (values->size() > 1 || (!values->empty() && ((*values)[0] < 1 || (*values)[0] > 9999)))
        bad(column, "expected one number of 1 to 9999, or none");
    if (row.Name.cn.empty() || row.Name.en.empty()) bad("Name", "expected a name in both languages");
    if (row.CostVit < 0 || row.CostVit > 999) bad("CostVit", "expected a stamina cost of 0 to 999");
    if (row.CostGold < 0 || row.CostGold > 99999) bad("CostGold", "expected a sweep cost of 0 to 99999");
    if (row.Drop.size() > 32) bad("Drop", "expected at most 32 drops");
    for (int id : row.Drop)
      if (id < 1 || id > 9999999) bad("Drop", "expected goods ids");
    // The sizes must match even when no drop is hidden: three drops need three flags, and a row
    // with drops but an empty DropExt is refused.
    if (row.DropExt.size() != row.Drop.size()) bad("DropExt", "expected one flag per drop");
    for (int f : row.DropExt)
      if (f != 0 && f != 1) bad("DropExt", "expected flags of 0 or 1");
    if (row.ChapterID < 0 || row.ChapterID > 99) bad("ChapterID", "expected a chapter of 0 to 99");
    if (row.OpenFlag.size() > 1 || (!row.OpenFlag.empty() && row.OpenFlag[0] != 0 && row.OpenFlag[0] != 1))
      bad("OpenFlag", "expected one flag of 0 or 1, or none");
  }
  // One fault in one row is enough to refuse the whole table.
  if (!faults.empty()) return LoadResult<InstanceProp>::failure(std::move(faults));
  return result;
}

const InstanceRow* InstanceProp::getNextProp(int id, int sid) const {
  // Only normal main ids look for sub-stages. With sub-stages 1 and 2 under stage 5 the order is
  // (5, 0), (5, 1), (5, 2), (6, 0). Returning the first s above sid relies on keysUnder listing
  // the sub-ids in rising order.
  if (id >= 1 && id < luaDefine::ELITE_BASE_ID) {
    if (const std::vector<int>* subs = keysUnder(id))
      for (int s : *subs)
        if (s > sid) return getProp(id, s);
  }
  // INT_MAX + 1 would overflow, which is undefined for int. After the last stage the lookup below
  // finds no row and the result is null.
  if (id < 0 || id == INT_MAX) return nullptr;
  return getProp(id + 1, 0);
}

std::vector<MonsterWaveEntry> InstanceProp::getInsMonsterInfo(int id, int sid) const {
  std::vector<MonsterWaveEntry> out;
  const InstanceRow* row = getProp(id, sid);
  if (!row || !row->MonsterCfg) return out;
  // Copies the line-up before the waves are appended, so the table's own record stays unchanged.
  out = row->MonsterCfg->fmt;
  out.insert(out.end(), row->MonsterCfg->timing.begin(), row->MonsterCfg->timing.end());
  return out;
}

const InstanceProp& instanceprop() { return shippedTable<InstanceProp>(); }

int battleMusicOf(const InstanceRow& row) { return row.Music.empty() ? 1 : row.Music.front(); }

MonsterLvlColorStar getMonsterLvlColorStar(const InstanceRow& row) {
  return MonsterLvlColorStar{row.MonsterLvl, row.MonsterColor, row.MonsterStar};
}

std::vector<int> shownDrops(const InstanceRow& row) {
  std::vector<int> out;
  // Drops 101, 102, 103 with flags 0, 1, 0 show 101 and 103. The size test treats a drop without a
  // flag as visible, which can only arise for a row that did not pass load.
  for (size_t i = 0; i < row.Drop.size(); ++i)
    if (i >= row.DropExt.size() || row.DropExt[i] != 1) out.push_back(row.Drop[i]);
  return out;
}

}  // namespace orv::app::props
