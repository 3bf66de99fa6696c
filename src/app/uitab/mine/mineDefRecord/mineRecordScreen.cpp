/*
 * Turns the defence-log answers of the server into a scrolling column of record rows. An answer
 * arrives as a bus event, is read and sorted by mineListRecords(), and onRecords() then decides
 * whether to fill, extend or refresh the rows. Two counters of progress steer that choice: filled_
 * says that an answer has come, and shown_ says how many records have been dealt with, which can
 * exceed the number of rows. A second event names claimed records, whose rows lose their energy
 * button. The listeners end when the node leaves the scene and are added again when it enters.
 */
#include "app/uitab/mine/mineDefRecord/mineRecordScreen.h"

#include <algorithm>
#include <set>

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/events/MineEvents.h"
#include "app/models/ServerFields.h"
#include "app/models/mine/MineRecords.h"
#include "app/models/mine/MineRequests.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/mine/UIMineController.h"
#include "platform/JsonFields.h"

namespace orv::app::mineUi {

using namespace engine;

namespace {

constexpr const char* kMineListWhere = "mine defence records";

// A field that cannot be read as a whole number of 0 or more counts as 0, so a missing ChlgTime
// sorts last and a missing PlayerID means no robbing player.
int64_t mineListWhole(const nlohmann::json& rec, const char* key) {
  return platform::readInt(rec, key, 0, INT64_MAX, kMineListWhere).valueOr(0);
}

// The answer's records that read, newest first (a record without a time
// counts as the oldest; equal times keep the server's order).
std::vector<nlohmann::json> mineListRecords(const nlohmann::json& answer) {
  ServerFieldReader r(kMineListWhere);
  std::vector<nlohmann::json> out;
  // The conditional yields a temporary whose life this reference extends, so `lst` below stays
  // valid until the function returns. An answer that is not an object is treated as an empty one.
  const nlohmann::json& body = answer.is_object() ? answer : nlohmann::json::object();
  const nlohmann::json* lst = r.list(body, "LogLst", mine::kMaxLogs);
  std::size_t n = lst ? lst->size() : 0;
  // Num can shorten the list but not lengthen it: with 8 entries, Num 5 reads the first 5 and Num
  // 9 still reads 8. The cut is made in the server's order, before the sort.
  if (auto num = r.whole(body, "Num", 0, INT32_MAX); num.present())
    n = std::min<std::size_t>(n, static_cast<std::size_t>(*num.value));
  for (std::size_t i = 0; i < n; ++i)
    if (auto rec = mine::readDefenceLog((*lst)[i], r)) out.push_back(std::move(*rec));
  r.logFaults();
  std::stable_sort(out.begin(), out.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
    return mineListWhole(a, "ChlgTime") > mineListWhole(b, "ChlgTime");
  });
  return out;
}

}  // namespace

mineRecordScreen::mineRecordScreen(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) {}

std::shared_ptr<mineRecordScreen> mineRecordScreen::create(std::weak_ptr<UIControl> uiC) {
  auto screen = make<mineRecordScreen>(std::move(uiC));
  screen->build();
  screen->listen();
  // `uiC` has been moved into the screen by now, so the lookup has to go through the member.
  if (auto mine = mineScreenOf(screen->uiC_))
    if (ui::Widget* area = mine->recordArea()) area->addChild(screen);
  return screen;
}

void mineRecordScreen::build() {
  setName("mine_record_list");
  setAnchorPoint({0, 0});
  setContentSize({kAreaW, kAreaH});
  list_ = ui::ListView::create();
  list_->setDirection(ui::ScrollView::Direction::Vertical);
  list_->setBounceEnabled(true);
  list_->setContentSize({kListW, kListH});
  list_->setAnchorPoint({0.5f, 0.5f});
  list_->setPosition(kAreaW / 2, kAreaH / 2);
  addChild(list_);
  LabelParams hp;
  hp.size = 22;
  hp.color = Color3B{200, 200, 200};
  emptyHint_ = MyLabel::create(hp);
  emptyHint_->setString(getLangTxt(kEmptyHint));
  emptyHint_->setAnchorPoint({0.5f, 0.5f});
  emptyHint_->setPosition(kAreaW / 2, kAreaH / 2);
  emptyHint_->setVisible(false);
  addChild(emptyHint_, 1);
}

bool mineRecordScreen::emptyHintShown() const { return emptyHint_ && emptyHint_->isVisible(); }

void mineRecordScreen::showEmptyHint() {
  // Rows that exist but report themselves empty do not count, so the hint can stand over a list
  // that has rows. Before the first answer it stays hidden.
  const bool any = std::any_of(rows_.begin(), rows_.end(), [](const auto& row) { return !row->empty(); });
  emptyHint_->setVisible(filled_ && !any);
}

void mineRecordScreen::listen() {
  // Both create() and onEnter() come here, and the flag makes the second call harmless. Without a
  // bus the flag stays false, so the next enter tries again.
  if (listening_ || !ObjNotificationM) return;
  listening_ = true;
  // Tied to this node: they end when the list leaves the scene with its
  // screen; the key keeps one subscription each when the list enters again.
  ObjNotificationM->addEventListener(MINE_DEF_RECORD,
                                     guarded(alive_, [this](EventData* p) { onRecords(p ? *p : EventData()); }),
                                     ListenerKey::object(this), this);
  // As above, an event without a payload is passed on as an empty value; here it claims nothing,
  // while for the records it counts as an answer with none.
  ObjNotificationM->addEventListener(MINE_GET_ENERGY,
                                     guarded(alive_, [this](EventData* p) { onClaimed(p ? *p : EventData()); }),
                                     ListenerKey::object(this), this);
}

void mineRecordScreen::onEnter() {
  Layout::onEnter();
  listen();
}

void mineRecordScreen::onExit() {
  Layout::onExit();
  listening_ = false;  // the subscriptions ended with the exit
}

void mineRecordScreen::fetch() { mineReq::sendGetDefenseMlog(true); }

std::shared_ptr<mineRecord> mineRecordScreen::makeRow(const nlohmann::json& rec) {
  auto row = mineRecord::create();
  row->setData(rec);
  return row;
}

// The cases are tried in order: a first answer that fills the list, an answer with more records
// than were dealt with, a refresh of a full list, and an answer that changes no row.
void mineRecordScreen::onRecords(const nlohmann::json& answer) {
  const std::vector<nlohmann::json> recs = mineListRecords(answer);
  const std::size_t n = recs.size();
  if (!filled_ && n >= kMaxRows) {
    // A first answer of 30 or more: the 30 newest, newest on top.
    for (std::size_t i = 0; i < kMaxRows; ++i) {
      auto row = makeRow(recs[i]);
      list_->pushBackCustomItem(row);
      rows_.push_back(row);
    }
    shown_ = kMaxRows;
  } else if (shown_ < kMaxRows && n > shown_) {
    // The records beyond those shown are the newest: each goes on top, the
    // newest uppermost, up to 30; a record without a robbing player gets none.
    const std::size_t add = std::min(n, kMaxRows) - shown_;
    // Walking backwards while inserting at the top leaves the newest uppermost. With 5 shown and 8
    // received, `add` is 3, and records 2, 1 and 0 go in one after the other.
    for (std::size_t i = add; i-- > 0;) {
      if (mineListWhole(recs[i], "PlayerID") == 0) continue;
      auto row = makeRow(recs[i]);
      list_->insertCustomItem(row, 0);
      rows_.insert(rows_.begin(), row);
    }
    // Skipped records count too, so they are not taken for new ones next time: 3 records, one
    // without a player, give 2 rows and shown_ 3. The refresh below is therefore bounded by
    // rows_.size() and not by shown_.
    shown_ = std::min(n, kMaxRows);
  } else if (shown_ >= kMaxRows && n >= kMaxRows) {
    // Full: the k-th row from the top shows the k-th newest record.
    for (std::size_t k = 0; k < rows_.size() && k < n; ++k) rows_[k]->setData(recs[k]);
  } else {
    // Reached by an empty first answer and by one that brings nothing beyond what is shown.
    // filled_ must be set before the hint is worked out, since the hint depends on it.
    filled_ = true;
    showEmptyHint();
    return;
  }
  filled_ = true;
  list_->refreshView();
  showEmptyHint();
}

void mineRecordScreen::onClaimed(const nlohmann::json& payload) {
  // The indexes are gathered first, so one pass over the rows serves a single claim and a claim of
  // all alike. A list longer than kMaxLogs is ignored as a whole, and a row without an index keeps
  // its button.
  std::set<int64_t> claimed;
  if (payload.is_object())
    if (auto it = payload.find("LogLst"); it != payload.end() && it->is_array() && it->size() <= mine::kMaxLogs)
      for (const nlohmann::json& rec : *it)
        if (auto idx = platform::readInt(rec, "Idx", 0, INT64_MAX, kMineListWhere); idx.present())
          claimed.insert(*idx.value);
  for (const auto& row : rows_)
    if (row->idx() && claimed.count(*row->idx())) row->hideEnergyButton();
}

}  // namespace orv::app::mineUi
