/*
 * Asks the server for the ranking, keeps the usable entries and shows them as rows. resMsg checks
 * a reply and replaces the stored list in one step; dataAnalysis then picks out the player's own
 * rank and power for RankM, and setPanelData rebuilds the rows. The first rows are built at once
 * and the pager adds the others through nextPage, with both using startAsyncImg to place a row.
 */
#include "app/uitab/arena/arenaRankScreen.h"

#include <algorithm>

#include "app/NetworkM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/rank/RankM.h"
#include "app/network/MsgID.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {

using namespace engine;

namespace {

// The child object under `key`; none when missing or not an object.
const nlohmann::json* arenaRankChild(const nlohmann::json& j, const char* key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  return it != j.end() && it->is_object() ? &*it : nullptr;
}

// The value under `key`; none when missing.
const nlohmann::json* arenaRankValue(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() ? &*it : nullptr;
}

constexpr int64_t kArenaRankMaxRank = INT32_MAX;
// 2^53, up to which a double holds each whole number exactly.
constexpr int64_t kArenaRankMaxId = int64_t{1} << 53;

}  // namespace

arenaRankScreen::arenaRankScreen() = default;

arenaRankScreen::~arenaRankScreen() {
  // The handler is filed under the wrapper's pointer, so it can be removed only while the wrapper
  // still lives.
  if (registered_ && NetworkM)
    if (auto ui = uiC_.lock()) NetworkM->unregisterMsg(MsgID::msgid_P_GETRANKLST_ACK, ui.get());
}

void arenaRankScreen::init(PvpPanelOwner& owner, Callback callback) {
  super_ = &owner;
  auto panel = owner.historyPanel();
  panel_ = panel;
  intro_ = owner.intro();
  callback_ = std::move(callback);
  // Registered even if the panel is missing: replies then still update the player's own rank,
  // while setPanelData returns for want of a list.
  if (auto ui = owner.panelUiC(); ui && NetworkM) {
    uiC_ = ui;
    // Without taking errors: a refused reply brings the error prompt and
    // changes no row.
    NetworkM->registerMsg(
        MsgID::msgid_P_GETRANKLST_ACK,
        guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& reply) { resMsg(std::move(reply)); }), ui.get(),
        false);
    registered_ = true;
  }
  if (!panel) {
    logError("arenaRankScreen: the owner gave no leaderboard panel; the ranking has nowhere to show");
    return;
  }
  lst_ = ui::ListView::create();
  lst_->setDirection(ui::ScrollView::Direction::Vertical);
  lst_->setBounceEnabled(true);
  lst_->setContentSize({kListW, kListH});
  const Size p = panel->getContentSize();
  lst_->setPosition((p.width - kListW) / 2, (p.height - kListH) / 2);
  panel->addChild(lst_);
}

void arenaRankScreen::sendMsg() {
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_GETRANKLST_REQ, MsgData{{"Ext", 0}});
}

// Takes the reply by value, so that its entries can be moved into the board instead of copied.
void arenaRankScreen::resMsg(nlohmann::json reply) {
  ServerFieldReader r("arena ranking reply");
  if (!reply.is_object()) {
    logError("arena ranking reply: not a record; the ranking stays as it is");
    return;
  }
  if (r.whole(reply, "ErrCode", INT32_MIN, INT32_MAX).valueOr(0) != 0) {
    r.logFaults();
    logInfo("arena ranking reply: refused; the ranking stays as it is");
    return;
  }
  // Filled aside, so the refusals below leave the old ranking untouched. A reply with no RankLst
  // at all is accepted and empties it.
  std::vector<nlohmann::json> board;
  if (r.has(reply, "RankLst")) {
    if (!r.list(reply, "RankLst", kMaxRankLst)) {
      r.fault("RankLst", "not a list or longer than the board");
      r.logFaults();
      logError("arena ranking reply: refused whole; the ranking stays as it is");
      return;
    }
    nlohmann::json& lst = reply["RankLst"];
    board.reserve(lst.size());
    size_t skipped = 0;
    for (nlohmann::json& e : lst) {
      // A row shows a player at a rank: an entry without either has nothing to show.
      const nlohmann::json* playerIf = arenaRankChild(e, "PlayerIf");
      const nlohmann::json* baseIf = playerIf ? arenaRankChild(*playerIf, "BaseIf") : nullptr;
      const nlohmann::json* rank = baseIf ? arenaRankValue(*baseIf, "Rank") : nullptr;
      if (!rank || !platform::intValue(*rank, 1, kArenaRankMaxRank)) {
        ++skipped;
        continue;
      }
      // The pointers found above lead into e, so the move comes after their last use.
      board.push_back(std::move(e));
    }
    if (skipped) r.fault("RankLst", std::to_string(skipped) + " entries without a player or a rank, skipped");
  }
  r.logFaults();
  ranklst_ = std::move(board);
  // Runs before the callback, so RankM already has the new rank and power when the owner is told.
  dataAnalysis();
  if (callback_)
    if (auto panel = panel_.lock()) callback_(*panel);
  setPanelData();
}

void arenaRankScreen::dataAnalysis() {
  rank_.reset();
  power_.reset();
  const bool known = Player && Player->getData();
  const int64_t me = known ? Player->getID() : 0;
  if (known)
    for (const nlohmann::json& e : ranklst_) {
      // Every entry kept has both records.
      const nlohmann::json& playerIf = *arenaRankChild(e, "PlayerIf");
      const nlohmann::json& baseIf = *arenaRankChild(playerIf, "BaseIf");
      const nlohmann::json* id = arenaRankValue(baseIf, "PlayerID");
      // An unreadable id gives an empty value, which never equals the player's.
      if (!id || platform::intValue(*id, 0, kArenaRankMaxId) != me) continue;
      ServerFieldReader r("arena ranking, own entry");
      rank_ = r.whole(baseIf, "Rank", 1, kArenaRankMaxRank).value;
      // A fractional power counts its whole part, as the cards show it.
      if (auto p = r.number(playerIf, "DefPower", 0, static_cast<double>(kArenaRankMaxId)).value)
        power_ = static_cast<int64_t>(*p);
      r.logFaults();
      break;
    }
  // Also reached when the player is unknown or not listed; the empty values then replace those of
  // the last reply.
  if (RankM) RankM->setArenaInfo(rank_, power_);
}

void arenaRankScreen::clearRows() {
  if (lst_) lst_->removeAllItems();
  rankPanel_.clear();
  lvLayout_.reset();
  listLayout_.reset();
  layoutH_ = 0;
}

void arenaRankScreen::stopPaging() { pager_.stop(); }

void arenaRankScreen::setPanelData() {
  if (!lst_) return;
  // The pager goes first, as a page arriving during the rebuild would add rows to a layout being
  // replaced.
  stopPaging();
  clearRows();
  finishLoad_ = false;
  lvLayout_ = ui::Layout::create();
  lvLayout_->setContentSize({kListW, 0});
  listLayout_ = ui::Layout::create();
  lvLayout_->addChild(listLayout_);
  lst_->setBounceEnabled(false);
  const size_t first = std::min(kFirstRows, ranklst_.size());
  for (size_t i = 1; i <= first; ++i) startAsyncImg(i);
  // Set after the loop, because layoutH_ grows with each row.
  lvLayout_->setContentSize({kListW, layoutH_});
  lst_->pushBackCustomItem(lvLayout_);
  lst_->jumpToTop();
  if (ranklst_.size() > kFirstRows) asynLoad();
}

// Takes i from 1. Rows hang at negative heights below listLayout_, which is raised to the full
// height, so a new row moves one origin and no older row. With rows 100 high, row 3 sits at -300
// and the origin at 300: row 1 shows at 200, row 3 at 0.
void arenaRankScreen::startAsyncImg(size_t i) {
  auto row = playerRank::create();
  row->initRank();
  row->setIntro(intro_.lock(), panel_, RankRowOwner{lst_, {}});
  row->setRankData(ranklst_[i - 1]);
  layoutH_ = static_cast<float>(i) * kRowH;
  row->setPosition((kListW - playerRank::kWidth) / 2, -layoutH_);
  listLayout_->addChild(row);
  listLayout_->setPosition(0, layoutH_);
  rankPanel_.push_back(std::move(row));
}

bool arenaRankScreen::nextPage() {
  if (finishLoad_ || !lvLayout_) return finishLoad_;
  bool end = false;
  const size_t from = idx() + 1;
  for (size_t i = from; i < from + kPageRows; ++i) {
    // The end shows only when an entry is missing: if the entries run out exactly with a page, one
    // more call adds nothing and finishes.
    if (i > ranklst_.size()) {
      end = true;
      break;
    }
    startAsyncImg(i);
  }
  lvLayout_->setContentSize({kListW, layoutH_});
  finishLoad_ = end;
  lst_->refreshView();
  return finishLoad_;
}

void arenaRankScreen::asynLoad() {
  pager_.start(lst_, [this] { return nextPage(); });
}

// Drops only the rows; the stored entries, rank and power stay.
void arenaRankScreen::onExit() {
  stopPaging();
  clearRows();
}

}  // namespace orv::app
