/*
 * Supplies the member recharge board's row class and messages, puts its rows in order and writes
 * the own rank and total to RankM.
 */
#include "app/uitab/rankList/recharge/UnionPlayerLjrgLst.h"

#include <algorithm>

#include "app/models/rank/RankM.h"
#include "app/network/MsgID.h"
#include "app/uitab/rankList/BoardRowFields.h"
#include "app/uitab/rankList/recharge/PlayerLjrgItem.h"

namespace orv::app {

void UnionPlayerLjrgLst::initClass() {
  itemClass_ = [](std::weak_ptr<UIControl> uiC) -> HpTopItemPtr { return HpTopItem::create<PlayerLjrgItem>(uiC); };
}
int UnionPlayerLjrgLst::requestId() const { return MsgID::msgid_P_GET_UNION_LJRG_REQ; }
int UnionPlayerLjrgLst::replyId() const { return MsgID::msgid_P_GET_UNION_LJRG_ACK; }

// Sorts pairs of total and index, then moves each row once to its place. Totals 50, 80, 50 give
// the index order 1, 0, 2; the stable sort keeps the two 50s as sent.
void UnionPlayerLjrgLst::sortRows(std::vector<nlohmann::json>& rows) const {
  // Each total is read once; an unreadable one sorts as 0 (its row shows no value).
  std::vector<std::pair<int64_t, size_t>> keys;
  keys.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i)
    keys.emplace_back(rankBoard::rowFigure(rows[i], "LJRecGold", "member recharge row").value_or(0), i);
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<nlohmann::json> sorted;
  sorted.reserve(rows.size());
  for (const auto& k : keys) sorted.push_back(std::move(rows[k.second]));
  // rows holds moved-from values until this assignment.
  rows = std::move(sorted);
}

void UnionPlayerLjrgLst::writeModel() {
  if (RankM) RankM->setUnionPlayerLJRecGoldInfo(rank_, power_);
}

}  // namespace orv::app
