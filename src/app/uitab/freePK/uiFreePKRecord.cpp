/*
 * Shows the player's past duels as rows on a board, or a line of text when there are none. show()
 * finds or builds the panel and sends the request; the answer comes to onReply(), which sorts the
 * entries and writes them into rows by index. Rows are kept between replies and hidden when not
 * needed, so the number made never falls.
 */
#include "app/uitab/freePK/uiFreePKRecord.h"

#include <algorithm>

#include "app/NetworkM.h"
#include "app/common/LangM.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/recordPanel/freePKRecord.h"
#include "app/uitab/freePK/uiFreePK.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {

namespace {

constexpr const char* kRecordWhere = "free-duel record reply";

// The entry's end time; an entry without a readable one sorts last.
int64_t recordEndTime(const nlohmann::json& entry) {
  // The lowest time accepted is 0, so -1 puts an entry without one behind every dated duel in the
  // descending sort.
  const auto log = entry.find("Log");
  if (log == entry.end() || !log->is_object()) return -1;
  return platform::readInt(*log, "EndTime", 0, INT64_MAX, kRecordWhere).valueOr(-1);
}

}  // namespace

uiFreePKRecord::uiFreePKRecord(std::weak_ptr<UIControl> uiC) : freePKBoard(std::move(uiC)) {}

std::shared_ptr<uiFreePKRecord> uiFreePKRecord::create(const std::shared_ptr<UIControl>& uiC) {
  auto panel = engine::make<uiFreePKRecord>(uiC);
  panel->build();
  panel->panelAction(true);
  return panel;
}

std::shared_ptr<uiFreePKRecord> uiFreePKRecord::show(uiFreePK& owner) { return show(owner.uiCPtr()); }

std::shared_ptr<uiFreePKRecord> uiFreePKRecord::show(const std::shared_ptr<UIControl>& uiC) {
  auto layer = uiC ? uiC->getLayer() : nullptr;
  auto* made = layer ? layer->getChildByName(kName) : nullptr;
  // The cast gives null when there is no layer or no such panel yet, and a new one is then built;
  // a panel found here keeps its rows and its handler.
  if (auto* panel = dynamic_cast<uiFreePKRecord*>(made)) {
    panel->panelAction(true);
    panel->sendMsg();
    return std::static_pointer_cast<uiFreePKRecord>(panel->ptr());
  }
  auto panel = create(uiC);
  panel->sendMsg();
  return panel;
}

void uiFreePKRecord::build() {
  setName(kName);
  buildBoard(kLayout, "record_base_panel", "record_base_img", "record_listView");
  // Until a reply lists a duel the board says why it is empty.
  if (auto* board = basePanel()) {
    const engine::Size size = board->getContentSize();
    empty_ = engine::ui::Text::create(getLangTxt(kEmptyText), "", kEmptySize);
    empty_->setAnchorPoint({0.5f, 0.5f});
    empty_->setPosition({size.width / 2, size.height / 2});
    // The text is centred, so the 40 taken off leaves 20 free on either side.
    empty_->setFitWidth(size.width - 40);
    board->addChild(empty_, 5);
  }
  auto uiC = owner();
  if (!uiC || !NetworkM) return;
  // Registered here, once per panel, so the handler is in place before show() sends its first
  // request.
  NetworkM->registerMsg(MsgID::msgid_P_FTLOG_ACK,
                        guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& ack) { onReply(ack); }), uiC.get());
}

void uiFreePKRecord::sendMsg() {
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_FTLOG_REQ, MsgData{{"Ext", 0}});
}

// A list of the wrong type or too long returns before any row is touched. A reply without LogLst
// counts as an empty log: the rows hide and the empty line shows.
void uiFreePKRecord::onReply(const nlohmann::json& ack) {
  const auto lstIt = ack.is_object() ? ack.find("LogLst") : ack.end();
  const bool listed = ack.is_object() && lstIt != ack.end();
  if (listed && !lstIt->is_array()) {
    logError("uiFreePKRecord: LogLst is no list; the record keeps what it showed");
    return;
  }
  if (listed && lstIt->size() > kMaxEntries) {
    logError("uiFreePKRecord: %zu duels listed, more than %zu; the record keeps what it showed", lstIt->size(),
             kMaxEntries);
    return;
  }
  std::vector<nlohmann::json> entries;
  if (listed)
    for (const nlohmann::json& e : *lstIt) {
      if (e.is_object()) entries.push_back(e);
      else logError("uiFreePKRecord: a duel entry is no record; it is left out");
    }
  // Duels with the same end time keep the order in which the server listed them.
  std::stable_sort(entries.begin(), entries.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
    return recordEndTime(a) > recordEndTime(b);
  });
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // As i rises by one from 0, at most one row is lacking at each step. With 3 rows made and 5
    // entries, rows 0 to 2 are refilled and rows 3 and 4 are added; a later reply of 2 entries
    // hides rows 2 to 4.
    if (i == rdLayout_.size()) {
      auto row = freePKRecord::create();
      lst()->pushBackCustomItem(row);
      rdLayout_.push_back(row);
    }
    // An earlier, shorter reply may have hidden this row.
    rdLayout_[i]->setVisible(true);
    rdLayout_[i]->setData(entries[i]);
  }
  // A shorter log leaves no earlier duel on show.
  for (std::size_t i = entries.size(); i < rdLayout_.size(); ++i) rdLayout_[i]->setVisible(false);
  // empty_ is null when build() found no base panel. Entries that were left out do not count, so a
  // list of nothing but unusable ones shows the line too.
  if (empty_) empty_->setVisible(entries.empty());
  lst()->refreshView();
}

std::size_t uiFreePKRecord::rowsShown() const {
  return static_cast<std::size_t>(
      std::count_if(rdLayout_.begin(), rdLayout_.end(), [](const auto& r) { return r->isVisible(); }));
}

}  // namespace orv::app
