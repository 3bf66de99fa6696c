/*
 * Fills a scrolling board with ranked players and opens a player's detail on a tap. show() finds
 * or builds the panel and asks the server; the answer reaches onReply(), which checks, sorts and
 * stores the entries, refills the rows already made and tops up the first page. Row touches come
 * back through onRowTouch() to onListTouchEnd(), which adds the next page. Row i, its touch
 * callback and ranklst_[i] share one index, so rows are only appended, in order.
 */
#include "app/uitab/freePK/uiFreePKRank.h"

#include <algorithm>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/common/events/LadderEvents.h"
#include "app/network/MsgID.h"
#include "app/uitab/freePK/uiFreePK.h"
#include "app/uitab/ladder/playerRank.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {

namespace {

constexpr const char* kRankWhere = "free-duel ranking reply";

// A ladder rank row whose tap opens the free-duel screen's detail popup and
// whose touches tell the ranking which row was touched last (the paging).
class freePKRankRow : public playerRank {
 public:
  using TouchFn = std::function<void(bool ended, bool tapped)>;
  static std::shared_ptr<freePKRankRow> create(TouchFn onTouch) {
    auto row = engine::make<freePKRankRow>();
    row->onTouch_ = std::move(onTouch);
    row->init();
    return row;
  }
  const char* typeName() const override { return "freePKRankRow"; }

 protected:
  // The row itself takes the touches (its plate comes after this step) and
  // lets the list under it scroll.
  void addLadderEvent() override {
    setTouchEnabled(true);
    setSwallowTouches(false);
    // The listener is stored in the row itself, so a strong pointer here would keep the row alive
    // for good.
    std::weak_ptr<engine::Node> weak = weak_from_this();
    addTouchEventListener([weak](engine::ui::Widget&, engine::ui::TouchEventType t) {
      auto self = std::static_pointer_cast<freePKRankRow>(weak.lock());
      if (!self || !self->onTouch_) return;
      switch (t) {
        case engine::ui::TouchEventType::Began: self->onTouch_(false, false); break;
        case engine::ui::TouchEventType::Ended: self->onTouch_(true, true); break;
        // A cancelled touch, as when the list takes it over to scroll, still counts as ended so
        // paging goes on, but not as tapped, so no popup opens.
        case engine::ui::TouchEventType::Canceled: self->onTouch_(true, false); break;
        default: break;
      }
    });
  }

 private:
  TouchFn onTouch_;
};

}  // namespace

uiFreePKRank::uiFreePKRank(std::weak_ptr<UIControl> uiC) : freePKBoard(std::move(uiC)) {}

std::shared_ptr<uiFreePKRank> uiFreePKRank::create(const std::shared_ptr<UIControl>& uiC) {
  auto panel = engine::make<uiFreePKRank>(uiC);
  panel->build();
  panel->panelAction(true);
  return panel;
}

std::shared_ptr<uiFreePKRank> uiFreePKRank::show(uiFreePK& owner) { return show(owner.uiCPtr()); }

std::shared_ptr<uiFreePKRank> uiFreePKRank::show(const std::shared_ptr<UIControl>& uiC) {
  auto layer = uiC ? uiC->getLayer() : nullptr;
  auto* made = layer ? layer->getChildByName(kName) : nullptr;
  // No layer, no child of that name and a child of another type all give null here, and a new
  // panel is made.
  if (auto* panel = dynamic_cast<uiFreePKRank*>(made)) {
    panel->panelAction(true);
    panel->sendMsg();
    return std::static_pointer_cast<uiFreePKRank>(panel->ptr());
  }
  auto panel = create(uiC);
  panel->sendMsg();
  return panel;
}

void uiFreePKRank::build() {
  setName(kName);
  buildBoard(kLayout, "rank_base_panel", "rank_base_img", "rank_listView");
  auto uiC = owner();
  // The handler is registered once per panel, before show() sends the first request, so reopening
  // adds no second one. Without a wrapper or NetworkM the panel stands but takes no reply.
  if (!uiC || !NetworkM) return;
  NetworkM->registerMsg(MsgID::msgid_P_SCOREBOARD_ACK,
                        guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& ack) { onReply(ack); }), uiC.get());
}

void uiFreePKRank::sendMsg() {
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_SCOREBOARD_REQ, MsgData{{"Ext", 0}});
}

// Each refusal returns before a member changes, so rows and entries stay in step. A reply without
// TopLst counts as an empty board.
void uiFreePKRank::onReply(const nlohmann::json& ack) {
  if (!ack.is_object()) {
    logError("uiFreePKRank: the reply is no record; the ranking keeps what it showed");
    return;
  }
  const auto lstIt = ack.find("TopLst");
  if (lstIt != ack.end() && !lstIt->is_array()) {
    logError("uiFreePKRank: TopLst is no list; the ranking keeps what it showed");
    return;
  }
  if (lstIt != ack.end() && lstIt->size() > kMaxEntries) {
    logError("uiFreePKRank: %zu entries listed, more than %zu; the ranking keeps what it showed", lstIt->size(),
             kMaxEntries);
    return;
  }
  std::vector<std::pair<int64_t, nlohmann::json>> ranked;
  int64_t held = 0, unranked = 0;
  if (lstIt != ack.end())
    for (const nlohmann::json& e : *lstIt) {
      if (!e.is_object()) {
        logError("uiFreePKRank: an entry is no record; it is left out");
        continue;
      }
      ++held;
      // A place that cannot be read becomes 0, so that entry is treated as unranked.
      const int64_t place = platform::readInt(e, "LadRank", 0, INT32_MAX, kRankWhere).valueOr(0);
      if (place == 0) ++unranked;
      else ranked.emplace_back(place, e);
    }
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // A count above the entries held means the entries.
  const int64_t num = std::min(platform::readInt(ack, "Num", 0, INT32_MAX, kRankWhere).valueOr(held), held);
  // Num counts unranked entries too, so they come off. With 12 entries, 2 of them unranked, Num 20
  // gives min(20, 12) - 2 = 10 rows, Num 8 gives 6, and Num 1 gives -1, which is raised to 0.
  maxNum_ = static_cast<int>(std::clamp<int64_t>(num - unranked, 0, static_cast<int64_t>(ranked.size())));
  ranklst_.clear();
  for (auto& [place, e] : ranked) ranklst_.push_back(std::move(e));
  ++count_;
  // The index belonged to the old order of entries.
  lastTouched_.reset();

  // Must follow the update of maxNum_ and ranklst_, since fillRow() reads both to fill or hide a
  // row.
  for (std::size_t i = 0; i < rankPanel_.size(); ++i) fillRow(i);
  // The first page is built whenever fewer rows stand than it holds (the
  // first reply, or one after an empty board).
  const std::size_t firstPage = std::min<std::size_t>(kPage, static_cast<std::size_t>(maxNum_));
  if (rankPanel_.size() < firstPage) addRows(rankPanel_.size(), firstPage);
  lst()->refreshView();
}

// `start` must not lie past the rows already made: each new row is appended, and its callback
// keeps i as its index into ranklst_. The row joins rankPanel_ before fillRow(i), which looks it
// up there.
void uiFreePKRank::addRows(std::size_t start, std::size_t upTo) {
  const std::size_t end = std::min(upTo, static_cast<std::size_t>(maxNum_));
  std::weak_ptr<engine::Node> weak = weak_from_this();
  for (std::size_t i = start; i < end; ++i) {
    if (i < rankPanel_.size()) continue;
    auto row = freePKRankRow::create([weak, i](bool ended, bool tapped) {
      if (auto self = std::static_pointer_cast<uiFreePKRank>(weak.lock())) self->onRowTouch(i, ended, tapped);
    });
    lst()->pushBackCustomItem(row);
    rankPanel_.push_back(row);
    fillRow(i);
  }
}

void uiFreePKRank::fillRow(std::size_t i) {
  playerRank& row = *rankPanel_[i];
  // Rows past the board hide, so a shorter board shows no stale player.
  if (i >= static_cast<std::size_t>(maxNum_) || i >= ranklst_.size()) {
    row.setVisible(false);
    return;
  }
  row.setVisible(true);
  row.setData(ranklst_[i]);
}

void uiFreePKRank::onRowTouch(std::size_t i, bool ended, bool tapped) {
  if (!ended) {
    lastTouched_ = i;
    return;
  }
  // The bounds are checked again because a reply during the touch may have shortened the board.
  if (tapped && i < ranklst_.size() && i < static_cast<std::size_t>(maxNum_) && ObjNotificationM)
    ObjNotificationM->postEvent(PLAYER_PK_DETAIL, EventData(ranklst_[i]));
  // If a reply cleared lastTouched_ between press and release, the row that ended the touch stands
  // in.
  onListTouchEnd(lastTouched_.value_or(i));
}

void uiFreePKRank::onListTouchEnd(std::size_t touched) {
  const std::size_t n = rowsShown();
  if (n == 0) return;
  // Up to 10 rows the share is fixed at 60, so any touch that ends loads the next page. With 20
  // rows, index 10 gives 50, which is not past the limit, while index 11 gives 55 and loads rows
  // 20 to 29.
  const double share = n <= static_cast<std::size_t>(kPage)
                           ? kFirstPageShare
                           : static_cast<double>(touched) / static_cast<double>(n) * 100.0;
  if (share > kNextPageShare && n < static_cast<std::size_t>(maxNum_)) {
    addRows(n, n + kPage);
    lst()->refreshView();
  }
}

std::size_t uiFreePKRank::rowsShown() const {
  return static_cast<std::size_t>(
      std::count_if(rankPanel_.begin(), rankPanel_.end(), [](const auto& r) { return r->isVisible(); }));
}

}  // namespace orv::app
