/*
 * Keeps a duel log on screen. `init` builds the list and registers `resMsg` for the reply;
 * `sendMsg` asks for the log. A reply passes through `readLogReplyHead`, then its entries are
 * read, sorted newest first and cut to at most 20, and one of three row methods brings the rows
 * into step. Those methods all end in `fillRows`, which rewrites every row from the log, so a row
 * never depends on what it showed before.
 */
#include "app/uitab/ladder/ladderRecordScreen.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/NetworkM.h"
#include "app/TimeEventM.h"
#include "app/common/LangM.h"
#include "app/models/ServerFields.h"
#include "app/network/MsgID.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

ladderRecordScreen::ladderRecordScreen() = default;

ladderRecordScreen::~ladderRecordScreen() {
  // Reads `super_`, so the owner must still exist here. The flag stays false when `init` found no
  // wrapper or no network, and then there is nothing to remove.
  if (registered_ && NetworkM && super_)
    if (MsgOwner* ui = super_->uiC()) NetworkM->unregisterMsg(MsgID::msgid_P_FTLOG_ACK, ui);
}

void ladderRecordScreen::init(RecordPanelOwner& owner) {
  super_ = &owner;
  panel_ = owner.recordPanel();
  rdLayout_.clear();
  count_ = 1;
  num1_ = 0;
  if (MsgOwner* ui = owner.uiC(); ui && NetworkM) {
    // Without taking errors: a refused reply brings the error prompt and
    // changes no row.
    NetworkM->registerMsg(MsgID::msgid_P_FTLOG_ACK,
                          guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& reply) { resMsg(reply); }), ui,
                          false);
    registered_ = true;
  }
  _initCtrls();
}

void ladderRecordScreen::_initCtrls() {
  // Without a panel `lst_` stays null. Later replies still build and fill `rdLayout_`, but each
  // step that touches the list is skipped.
  if (!panel_) {
    logError("ladderRecordScreen: the owner gave no record panel; the log has nowhere to show");
    return;
  }
  lst_ = ui::ListView::create();
  lst_->setDirection(ui::ScrollView::Direction::Vertical);
  lst_->setBounceEnabled(true);
  lst_->setContentSize({kListW, kListH});
  lst_->setGravity(ui::ListView::Gravity::CenterHorizontal);
  // Centres the list: a panel of 915 x 525 puts it at (100, 50).
  const Size p = panel_->getContentSize();
  lst_->setPosition((p.width - kListW) / 2, (p.height - kListH) / 2);
  panel_->addChild(lst_);
}

void ladderRecordScreen::sendMsg() {
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_FTLOG_REQ, MsgData{{"Ext", 0}});
}

int64_t ladderRecordScreen::now() const {
  if (now_) return now_();
  return TimeEventM ? TimeEventM->getTimes() : 0;
}

std::optional<ladderRecordScreen::LogReplyHead> ladderRecordScreen::readLogReplyHead(const nlohmann::json& reply,
                                                                                     ServerFieldReader& r,
                                                                                     const char* what) {
  // Tested first, because the field reads below need an object. Each early return happens before
  // any row is touched.
  if (!reply.is_object()) {
    logError("%s: not a record; the log stays as it is", what);
    return std::nullopt;
  }
  if (r.whole(reply, "ErrCode", INT32_MIN, INT32_MAX).valueOr(0) != 0) {
    r.logFaults();
    logInfo("%s: refused; the log stays as it is", what);
    return std::nullopt;
  }
  LogReplyHead head;
  if (r.has(reply, "LogLst")) {
    head.lst = r.list(reply, "LogLst", kMaxLogLst);
    if (!head.lst) {
      r.fault("LogLst", "not a list or too long");
      r.logFaults();
      logError("%s: refused whole; the log stays as it is", what);
      return std::nullopt;
    }
  }
  // When no Num is read, `head.num` stays empty and `resMsg` goes by the entries alone.
  if (auto num = r.whole(reply, "Num", 0, INT32_MAX); num.present()) head.num = *num.value;
  return head;
}

void ladderRecordScreen::resMsg(const nlohmann::json& reply) {
  ServerFieldReader r("duel log reply");
  auto head = readLogReplyHead(reply, r, "duel log reply");
  if (!head) return;
  const nlohmann::json* lst = head->lst;
  r.logFaults();

  std::vector<LadderLogEntry> log;
  if (lst)
    for (const nlohmann::json& e : *lst)
      if (auto entry = readLadderLogEntry(e)) log.push_back(std::move(*entry));
  // Sorting comes before the cut, so the cut drops the oldest duels. Entries with the same end
  // time keep the order of the reply.
  std::stable_sort(log.begin(), log.end(),
                   [](const LadderLogEntry& a, const LadderLogEntry& b) { return a.endTime > b.endTime; });
  // A count above the entries held means the entries; the log keeps 20.
  const size_t held = std::min(log.size(), static_cast<size_t>(kMaxLog));
  // Num can only lower the count. With 25 readable entries, Num 30 gives 20 and Num 5 gives the
  // newest 5.
  const size_t n = head->num ? std::min(static_cast<size_t>(*head->num), held) : held;
  log.resize(n);
  num2_ = static_cast<int>(n);

  // A first reply of 20 appends its rows; 20 entries over 20 rows only refill them. Everything
  // else, an empty log included, goes to `_insertRecord`: 3 rows and 5 entries add two rows on
  // top.
  if (rdLayout_.empty() && num2_ == kMaxLog) _initRecord(log);
  else if (num2_ == kMaxLog && rdLayout_.size() == kMaxLog) setRdData(log);
  else _insertRecord(log);
  ++count_;
  if (lst_) {
    noDuel_.setText(getLangTxt(kNoDuelText));
    noDuel_.show(*lst_, num2_ == 0);
  }
}

recordDetailPtr ladderRecordScreen::makeRow() {
  auto row = recordDetail::create();
  row->initLadder();
  return row;
}

void ladderRecordScreen::fillRows(const std::vector<LadderLogEntry>& log) {
  // Read once, so all rows are filled against the same moment.
  const int64_t t = now();
  for (size_t i = 0; i < rdLayout_.size(); ++i) {
    recordDetail& row = *rdLayout_[i];
    // A shorter log leaves no stale duel on show.
    row.setVisible(i < log.size());
    if (i < log.size()) row.setData(log[i], t);
  }
}

void ladderRecordScreen::_initRecord(const std::vector<LadderLogEntry>& log) {
  for (size_t i = 0; i < log.size(); ++i) {
    rdLayout_.push_back(makeRow());
    if (lst_) lst_->pushBackCustomItem(rdLayout_.back());
  }
  fillRows(log);
  num1_ = static_cast<int>(log.size());
}

void ladderRecordScreen::setRdData(const std::vector<LadderLogEntry>& log) { fillRows(log); }

void ladderRecordScreen::_insertRecord(const std::vector<LadderLogEntry>& log) {
  // New duels are the newest: their rows go on top, the earlier rows move
  // down with what they show.
  while (rdLayout_.size() < log.size()) {
    // `rdLayout_` and the list must keep the same order, since `fillRows` pairs row i with entry
    // i; hence both insert at the front.
    rdLayout_.insert(rdLayout_.begin(), makeRow());
    if (lst_) lst_->insertCustomItem(rdLayout_.front(), 0);
  }
  fillRows(log);
  num1_ = static_cast<int>(log.size());
}

}  // namespace orv::app
