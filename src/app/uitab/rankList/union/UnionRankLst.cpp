/*
 * Sets up two union leaderboards on the shared list base: the row class, the messages, the rows
 * kept and where the own result goes. dataAnalysis looks for the loaded union among the rows and
 * leaves rank_ and power_ for writeModel to hand to RankM. Both boards use the same message ids,
 * so the recharge board names its Type in the request and takes only replies that carry it.
 */
#include "app/uitab/rankList/union/UnionRankLst.h"

#include "app/models/ServerFields.h"
#include "app/models/rank/RankM.h"
#include "app/models/union/UnionM.h"
#include "app/network/MsgID.h"
#include "app/uitab/rankList/BoardRowFields.h"
#include "app/uitab/rankList/union/UnionLjrgItem.h"
#include "app/uitab/rankList/union/UnionLjrgLst.h"
#include "platform/JsonFields.h"

namespace orv::app {

namespace {

std::optional<int64_t> unionBoardRowId(const nlohmann::json& row) {
  if (!row.is_object()) return std::nullopt;
  auto it = row.find("UnionID");
  if (it == row.end()) return std::nullopt;
  return platform::intValue(*it, 0, rankBoard::kMaxPlayerId);
}

}  // namespace

void UnionRankLst::initClass() {
  itemClass_ = [](std::weak_ptr<UIControl> uiC) -> HpTopItemPtr { return HpTopItem::create<UnionRankItem>(uiC); };
}
int UnionRankLst::requestId() const { return MsgID::msgid_P_GET_UNIONWL_REQ; }
int UnionRankLst::replyId() const { return MsgID::msgid_P_GET_UNIONWL_ACK; }

bool UnionRankLst::keepRow(const nlohmann::json& row) const { return unionBoardRowId(row).has_value(); }

// The result is a rank, not an index: a match in rows[0] gives 1. A row without a readable id
// compares unequal to any number, and of duplicate rows the first wins.
std::optional<size_t> UnionRankLst::findUnionRow(const std::vector<nlohmann::json>& rows, int64_t unionId) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (unionBoardRowId(rows[i]) == unionId) return i + 1;
  return std::nullopt;
}

std::optional<int64_t> UnionRankLst::loadedUnionId() {
  const nlohmann::json* rec = UnionM ? UnionM->getUnionIf() : nullptr;
  if (!rec) return std::nullopt;
  return unionBoardRowId(*rec);
}

// Both results are cleared before any early return, so a union that has left the list does not
// keep its former rank. An id of 0 counts as no union.
void UnionRankLst::findOwnUnion(std::optional<int64_t> unionId) {
  rank_.reset();
  power_.reset();
  if (!unionId || *unionId == 0 || !ranklst_) return;
  auto pos = findUnionRow(*ranklst_, *unionId);
  if (!pos) return;
  rank_ = static_cast<int64_t>(*pos);
  // The position counts from 1 and the vector from 0: position 3 reads element 2. valueField is
  // virtual, so the same search yields liveness or recharge.
  power_ = rankBoard::rowFigure((*ranklst_)[*pos - 1], valueField(), "union board own row");
}

void UnionRankLst::dataAnalysis() {
  // Only a member with his union's record loaded is looked for.
  const bool member = UnionM && UnionM->getPerUnionID() != 0;
  findOwnUnion(member ? loadedUnionId() : std::nullopt);
}

void UnionRankLst::writeModel() {
  if (RankM) RankM->setUnionInfo(rank_, power_);
}

// ---- the recharge board ----

void UnionLjrgLst::initClass() {
  itemClass_ = [](std::weak_ptr<UIControl> uiC) -> HpTopItemPtr { return HpTopItem::create<UnionLjrgItem>(uiC); };
}

nlohmann::json UnionLjrgLst::requestBody(std::optional<int64_t>) const { return {{"Type", kRechargeType}}; }

bool UnionLjrgLst::acceptReply(const nlohmann::json& reply) const {
  // A reply that is no object, or has no Type, is turned down like one of another Type.
  auto it = reply.is_object() ? reply.find("Type") : reply.end();
  return reply.is_object() && it != reply.end() && platform::intValue(*it, 0, 100) == kRechargeType;
}

// Unlike the liveness board, this one does not ask getPerUnionID; a loaded union record is enough.
void UnionLjrgLst::dataAnalysis() { findOwnUnion(loadedUnionId()); }

void UnionLjrgLst::writeModel() {
  if (RankM) RankM->setUnionLJRecGoldInfo(rank_, power_);
}

}  // namespace orv::app
