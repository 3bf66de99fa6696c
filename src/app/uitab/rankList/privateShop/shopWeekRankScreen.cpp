/*
 * Requests the week's guard ranking, stores the reply and lists it in steps as the player scrolls.
 * initOn registers the reply handler and builds the list view; onReply then replaces ranklst_,
 * works out the own entry, writes it to RankM, runs the callback and redraws through setPanelData.
 * The first rows are built there, later ones by nextPage, which the pager runs. rows_, container_
 * and finishLoad_ describe what is listed, while ranklst_ holds the whole reply and outlives them,
 * so a redraw needs no new request.
 */
#include "app/uitab/rankList/privateShop/shopWeekRankScreen.h"

#include <algorithm>

#include "app/NetworkM.h"
#include "app/common/LangM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/rank/RankM.h"
#include "app/network/MsgID.h"
#include "app/uitab/ladder/PvpPanelOwner.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr int64_t kShopWeekMaxId = int64_t{1} << 53;

}  // namespace

shopWeekRankScreen::shopWeekRankScreen() = default;

// The wrapper is locked first because the host's screen may already be gone; its address is the
// key the handler was registered under.
shopWeekRankScreen::~shopWeekRankScreen() {
  if (registered_ && NetworkM)
    if (auto ui = uiC_.lock()) NetworkM->unregisterMsg(MsgID::msgid_P_GET_MSHOP_LJGC_ACK, ui.get());
}

void shopWeekRankScreen::init(PvpPanelOwner& owner, Callback callback) {
  initOn(owner.historyPanel(), owner.panelUiC(), std::move(callback));
}

// _initCtrls is virtual, so a derived list can resize what the base built; for that reason this
// must not run from a constructor.
void shopWeekRankScreen::initOn(const std::shared_ptr<ui::Widget>& panel, const std::shared_ptr<UIControl>& uiC,
                                Callback callback) {
  callback_ = std::move(callback);
  panel_ = panel;
  uiC_ = uiC;
  resMsg();
  _initCtrls();
}

void shopWeekRankScreen::resMsg() {
  auto ui = uiC_.lock();
  if (!ui || !NetworkM) {
    logError("shopWeekRankScreen: no screen wrapper to own the reply; the ranking will stay empty");
    return;
  }
  // Without taking errors: a refused reply brings the error prompt and changes nothing.
  NetworkM->registerMsg(MsgID::msgid_P_GET_MSHOP_LJGC_ACK,
                        guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& reply) { onReply(reply); }),
                        ui.get(), false);
  registered_ = true;
}

// Without a panel lst_ stays null and setPanelData returns early, but replies are still stored and
// reported.
void shopWeekRankScreen::_initCtrls() {
  auto panel = panel_.lock();
  if (!panel) {
    logError("shopWeekRankScreen: the host gave no panel; the ranking has nowhere to show");
    return;
  }
  lst_ = ui::ListView::create();
  lst_->setDirection(ui::ScrollView::Direction::Vertical);
  lst_->setBounceEnabled(false);
  lst_->setContentSize(panel->getContentSize());
  lst_->setPosition(0, 0);
  panel->addChild(lst_);
}

void shopWeekRankScreen::sendMsg() {
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_GET_MSHOP_LJGC_REQ, MsgData{{"Ext", 0}});
}

void shopWeekRankScreen::onReply(const nlohmann::json& reply) {
  if (!reply.is_object()) {
    logError("guard ranking reply: not a record; the ranking stays as it is");
    return;
  }
  ServerFieldReader r("guard ranking reply");
  if (r.whole(reply, "ErrCode", INT32_MIN, INT32_MAX).valueOr(0) != 0) {
    r.logFaults();
    return;
  }
  std::vector<nlohmann::json> rows;
  // No RankLst at all leaves rows empty and so clears the ranking, unlike an unreadable list,
  // which returns before ranklst_ is touched.
  if (r.has(reply, "RankLst")) {
    const nlohmann::json* lst = r.list(reply, "RankLst", kMaxRows);
    if (!lst) {
      r.fault("RankLst", "not a list or longer than " + std::to_string(kMaxRows));
      r.logFaults();
      logError("guard ranking reply: refused whole; the ranking keeps its rows");
      return;
    }
    size_t skipped = 0;
    rows.reserve(lst->size());
    for (const nlohmann::json& e : *lst) {
      auto p = e.is_object() ? e.find("PlayerIf") : e.end();
      if (e.is_object() && p != e.end() && p->is_object()) rows.push_back(e);
      else ++skipped;
    }
    if (skipped) r.fault("RankLst", std::to_string(skipped) + " rows without their player, skipped");
  }
  r.logFaults();
  ranklst_ = std::move(rows);
  dataAnalysis();
  if (RankM) RankM->setShopWeekRankInfo(coin_, gold_, rank_);
  // The callback runs before the redraw: it finds the new own entry in RankM, while rows() still
  // holds the rows listed earlier.
  if (callback_) callback_(*this);
  setPanelData();
}

// The position counts kept rows: if the second of five sent rows was skipped, a player sent fourth
// gets rank 3. The first match wins.
void shopWeekRankScreen::dataAnalysis() {
  coin_ = gold_ = rank_ = 0;
  if (!ranklst_ || !Player || !Player->getData()) return;
  const int64_t me = Player->getID();
  for (size_t i = 0; i < ranklst_->size(); ++i) {
    const nlohmann::json& row = (*ranklst_)[i];
    // Indexing a const row needs the key to exist; onReply kept only rows whose PlayerIf is a
    // record.
    const nlohmann::json& p = row["PlayerIf"];
    auto id = p.find("PlayerID");
    if (id == p.end() || platform::intValue(*id, 0, kShopWeekMaxId) != me) continue;
    ServerFieldReader r("guard ranking, own row");
    coin_ = r.whole(row, "LJCoin", 0, kShopWeekMaxId).valueOr(0);
    gold_ = r.whole(row, "LJGold", 0, kShopWeekMaxId).valueOr(0);
    rank_ = static_cast<int64_t>(i) + 1;
    r.logFaults();
    return;
  }
}

void shopWeekRankScreen::stopPaging() { pager_.stop(); }

void shopWeekRankScreen::clearRows() {
  if (lst_) lst_->removeAllItems();
  rows_.clear();
  container_.reset();
}

void shopWeekRankScreen::setPanelData() {
  if (!lst_) return;
  stopPaging();
  clearRows();
  finishLoad_ = false;
  container_ = ui::Layout::create();
  const float w = lst_->getContentSize().width;
  container_->setContentSize({w, 0});
  const size_t n = ranklst_ ? ranklst_->size() : 0;
  for (size_t i = 1; i <= std::min(kFirstRows, n); ++i) startAsyncImg(i);
  lst_->pushBackCustomItem(container_);
  lst_->setBounceEnabled(false);
  lst_->jumpToTop();
  if (n > kFirstRows) asynLoad();
  // Before the reply the list is only waiting; after it, an empty week says so.
  empty_.setText(getLangTxt(kEmptyText));
  empty_.show(*lst_, ranklst_ && ranklst_->empty());
}

void shopWeekRankScreen::startAsyncImg(size_t index) {
  auto row = shopPlayerRank::create();
  row->initRank();
  row->setRankData((*ranklst_)[index - 1], static_cast<int64_t>(index));
  rows_.push_back(row);
  // Rows stack top down in a container as high as the rows built.
  const float w = lst_->getContentSize().width;
  // y grows upward, so each added row moves the earlier ones: with 3 rows h is 3 * kRowH and they
  // sit at 2, 1 and 0 times kRowH.
  const float h = static_cast<float>(rows_.size()) * kRowH;
  container_->setContentSize({w, h});
  for (size_t k = 0; k < rows_.size(); ++k)
    rows_[k]->setPosition((w - playerRank::kWidth) / 2, h - static_cast<float>(k + 1) * kRowH);
  container_->addChild(row);
}

bool shopWeekRankScreen::nextPage() {
  if (finishLoad_ || !container_ || !ranklst_) return finishLoad_;
  bool end = false;
  const size_t from = idx() + 1;
  // With 7 rows and 4 listed, i runs 5, 6, 7 and stops at 8, which completes the list. With 9 rows
  // it ends at 9 without passing the last, so one more step, adding nothing, is needed.
  for (size_t i = from; i < from + kPageRows; ++i) {
    if (i > ranklst_->size()) {
      end = true;
      break;
    }
    startAsyncImg(i);
  }
  finishLoad_ = end;
  lst_->refreshView();
  return finishLoad_;
}

void shopWeekRankScreen::asynLoad() {
  pager_.start(lst_, [this] { return nextPage(); });
}

void shopWeekRankScreen::onExit() {
  stopPaging();
  clearRows();
}

}  // namespace orv::app
