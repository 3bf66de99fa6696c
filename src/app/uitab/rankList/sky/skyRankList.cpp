/*
 * Lists the own zone's players from the sky model's ranking, keeping only rows with a BaseIf
 * record. Figures are looked up in BaseIf first and then in the row, by the same helpers that the
 * rows use for display, so the own rank and share written to RankM match the listed row.
 */
#include "app/uitab/rankList/sky/skyRankList.h"

#include "app/models/rank/RankM.h"
#include "app/models/sky/skyM.h"
#include "app/network/MsgID.h"
#include "app/uitab/rankList/BoardRowFields.h"
#include "app/uitab/rankList/sky/skyRankItem.h"
#include "app/uitab/rankList/sky/skyShare.h"
#include "platform/JsonFields.h"

namespace orv::app {

namespace {

// A figure of the row's BaseIf, else of the row itself.
std::optional<int64_t> skyRowFigure(const nlohmann::json& row, const char* key) {
  if (const nlohmann::json* base = rankBoard::rowRecord(row, "BaseIf"))
    if (auto v = rankBoard::rowFigure(*base, key, "sky board row")) return v;
  return rankBoard::rowFigure(row, key, "sky board row");
}

}  // namespace

void skyRankList::initClass() {
  itemClass_ = [](std::weak_ptr<UIControl> uiC) -> HpTopItemPtr { return HpTopItem::create<skyRankItem>(uiC); };
}
int skyRankList::requestId() const { return MsgID::msgid_P_GETRANKLST_SKY_REQ; }
int skyRankList::replyId() const { return MsgID::msgid_P_GETRANKLST_SKY_ACK; }

bool skyRankList::keepRow(const nlohmann::json& row) const { return rankBoard::rowRecord(row, "BaseIf") != nullptr; }

// Without the sky model nothing is asked and cb is not called.
void skyRankList::request(SeriesReply cb) {
  if (skyM) skyM->network().getRankList(std::move(cb));
}

// Unreadable figures count as 0. A score of 1 in a total of 3 gives "33.33%".
std::string skyRankList::shareOf(const nlohmann::json& row) {
  const auto score = skyRowFigure(row, "SkyScore");
  const auto total = skyRowFigure(row, "TotalScore");
  return skyShareText(score.value_or(0), total.value_or(0));
}

// Ranks start at 1; a carried 0 counts as none.
std::optional<int64_t> skyRankList::rankOf(const nlohmann::json& row) {
  auto r = skyRowFigure(row, "Rank");
  return r && *r >= 1 ? r : std::nullopt;
}

// A player who isn't listed leaves all three values empty; power_ stays empty in either case, as
// share_ is this board's value.
void skyRankList::dataAnalysis() {
  rank_.reset();
  power_.reset();
  share_.reset();
  const auto me = ownId();
  if (!me || !ranklst_) return;
  for (const nlohmann::json& row : *ranklst_) {
    const nlohmann::json* base = rankBoard::rowRecord(row, "BaseIf");
    auto id = base && base->contains("PlayerID") ? platform::intValue((*base)["PlayerID"], 0, rankBoard::kMaxPlayerId)
                                                 : std::nullopt;
    if (id != *me) continue;
    rank_ = rankOf(row);
    share_ = shareOf(row);
    return;
  }
}

void skyRankList::writeModel() {
  if (RankM) RankM->setSkyRank(rank_, share_);
}

}  // namespace orv::app
