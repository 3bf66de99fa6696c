// What the union model adds to the report of a union-instance battle: the
// line-up that fought and the share of the instance's HP it removed.
#include <algorithm>
#include <cmath>

#include "app/models/FmtM.h"
#include "app/models/ServerFields.h"
#include "app/models/union/UnionM.h"

namespace orv::app {

FmtHeroSummary UnionModel::getFmtHeroLst() const {
  return FmtM ? summarizeLineUp(FmtM->getUnionIns()) : FmtHeroSummary{};
}

void UnionModel::endbcbf(battle::HalfPvpResultBlock& result) const {
  result.P6 = getFmtHeroLst().toJson().dump();
  const int64_t chapter = battleChapterID_.value_or(1);
  const auto [before, max] = getChapterMonsterHP(chapter);
  double after = before;
  ServerFieldReader r("union instance battle record");
  if (const nlohmann::json* list = result.P4.is_object() ? r.list(result.P4, "MonsterIf", 64) : nullptr) {
    after = 0;
    for (const nlohmann::json& e : *list) after += e.is_object() ? r.number(e, "CurHP", 0, 1e15).valueOr(0) : 0;
  }
  r.logFaults();
  result.P7 = unionInsDamagePercent(before, after, max);
}

double UnionModel::unionInsDamagePercent(double before, double after, double maxHp) {
  if (!(maxHp > 0) || !std::isfinite(before) || !std::isfinite(after)) return 0;
  const double v = std::floor((before - after) / maxHp * 10000) / 100;
  return std::max(0.0, v);
}

}  // namespace orv::app
