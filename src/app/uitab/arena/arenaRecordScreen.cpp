#include "app/uitab/arena/arenaRecordScreen.h"

#include <algorithm>

#include "app/NetworkM.h"
#include "app/common/LangM.h"
#include "app/models/ServerFields.h"
#include "app/network/MsgID.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {

using namespace engine;

namespace {

struct ArenaRecordLine {
  int64_t when = 0;
  nlohmann::json entry;
};

// The challenge time of a log entry; none when the entry has no whole one.
std::optional<int64_t> arenaRecordTime(const nlohmann::json& e) {
  if (!e.is_object()) return std::nullopt;
  auto logIf = e.find("LogIf");
  if (logIf == e.end() || !logIf->is_object()) return std::nullopt;
  auto t = logIf->find("ChlgTime");
  if (t == logIf->end()) return std::nullopt;
  return platform::intValue(*t, 0, INT64_MAX / 2);
}

}  // namespace

arenaRecordScreen::arenaRecordScreen() { name_ = "arenaRecordScreen"; }

arenaRecordScreen::~arenaRecordScreen() {
  if (arenaRegistered_ && NetworkM)
    if (auto ui = uiC_.lock()) NetworkM->unregisterMsg(MsgID::msgid_P_GETCHLGLOG_ACK, ui.get());
}

void arenaRecordScreen::init(PvpPanelOwner& owner) {
  auto widget = owner.recordPanel();
  auto panel = std::dynamic_pointer_cast<ui::Layout>(widget);
  if (widget && !panel) logError("arenaRecordScreen: the owner's record panel is not a layout");
  panel_ = panel.get();
  rows_.clear();
  count_ = 1;
  num1_ = 0;
  num2_ = 0;
  if (auto ui = owner.panelUiC(); ui && NetworkM) {
    uiC_ = ui;
    // Without taking errors: a refused reply brings the error prompt and
    // changes no row.
    NetworkM->registerMsg(MsgID::msgid_P_GETCHLGLOG_ACK,
                          guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& reply) { resMsg(reply); }),
                          ui.get(), false);
    arenaRegistered_ = true;
  }
  _initCtrls();
  // The base only builds into the panel; the owner keeps it.
  panel_ = nullptr;
}

void arenaRecordScreen::sendMsg() {
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_GETCHLGLOG_REQ, MsgData{{"Ext", 0}});
}

void arenaRecordScreen::resMsg(const nlohmann::json& reply) {
  ServerFieldReader r("arena record reply");
  auto head = readLogReplyHead(reply, r, "arena record reply");
  if (!head) return;
  const nlohmann::json* lst = head->lst;

  std::vector<ArenaRecordLine> sorted;
  size_t dropped = 0;
  if (lst)
    for (const nlohmann::json& e : *lst) {
      if (auto when = arenaRecordTime(e)) sorted.push_back({*when, e});
      else ++dropped;
    }
  if (dropped) r.fault("LogLst", std::to_string(dropped) + " entries without a whole challenge time, dropped");
  r.logFaults();
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const ArenaRecordLine& a, const ArenaRecordLine& b) { return a.when > b.when; });
  // The rows show the newest entries the reply both counts and holds.
  size_t n = std::min(sorted.size(), static_cast<size_t>(kMaxLog));
  if (head->num) n = std::min(n, static_cast<size_t>(*head->num));
  std::vector<nlohmann::json> log;
  log.reserve(n);
  for (size_t i = 0; i < n; ++i) log.push_back(std::move(sorted[i].entry));
  num2_ = static_cast<int>(n);

  if (num2_ < num1_) rebuild(log);
  else if (count_ == 1 && num2_ == kMaxLog) _initRecord(log);
  else if (num2_ == kMaxLog && num1_ == kMaxLog) setRdData(log);
  else _insertRecord(log);
  ++count_;
  if (lst_) {
    empty_.setText(getLangTxt(kEmptyText));
    empty_.show(*lst_, rows_.empty());
  }
}

std::shared_ptr<arenaRecord> arenaRecordScreen::addRowOnTop() {
  auto row = arenaRecord::create();
  rows_.insert(rows_.begin(), row);
  if (lst_) lst_->insertCustomItem(row, 0);
  return row;
}

void arenaRecordScreen::_initRecord(const std::vector<nlohmann::json>& log) {
  for (size_t i = log.size(); i > 0; --i) addRowOnTop()->setData(log[i - 1]);
  num1_ = static_cast<int>(log.size());
}

void arenaRecordScreen::_insertRecord(const std::vector<nlohmann::json>& log) {
  // The new fights are the newest: their rows go on top, and every row is
  // filled again with the entry of its place, so the rows below keep what
  // they show (and their ages move on).
  const size_t added = log.size() > rows_.size() ? log.size() - rows_.size() : 0;
  for (size_t i = 0; i < added; ++i) addRowOnTop();
  setRdData(log);
  num1_ = static_cast<int>(log.size());
}

void arenaRecordScreen::setRdData(const std::vector<nlohmann::json>& log) {
  for (size_t i = 0; i < rows_.size() && i < log.size(); ++i) rows_[i]->setData(log[i]);
}

void arenaRecordScreen::rebuild(const std::vector<nlohmann::json>& log) {
  if (lst_) lst_->removeAllItems();
  rows_.clear();
  num1_ = 0;
  _initRecord(log);
}

}  // namespace orv::app
