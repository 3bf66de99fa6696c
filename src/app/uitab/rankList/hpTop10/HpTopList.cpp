/*
 * Asks for a ranking, keeps its rows and builds them as widgets piece by piece. init must run
 * first: it registers the reply handler and creates the list view that the rest works on. onReply
 * replaces ranklst_, from which the own rank, the RankM entry and the rows are derived, and
 * setPanelData builds the first rows. Later rows come from nextPage, run by the pager, or from
 * onFrameStep, run by a timer, with idx_ counting the rows built so far.
 */
#include "app/uitab/rankList/hpTop10/HpTopList.h"

#include <algorithm>

#include "app/NetworkM.h"
#include "app/common/LangM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/rank/RankM.h"
#include "app/network/MsgID.h"
#include "app/uitab/rankList/UIRankListController.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {

using namespace engine;

namespace {

// 2^53, up to which a double holds every whole number exactly; it also keeps the cast in rowValue
// within range.
constexpr int64_t kHpTopListMaxId = int64_t{1} << 53;

}  // namespace

HpTopList::HpTopList() = default;

HpTopList::~HpTopList() {
  if (lst_) {
    lst_->unschedule(kFrameStepKey);
    lst_->unschedule(kCullKey);
  }
  // The id comes from replyIdAtInit_ and not from replyId(): in a destructor a virtual call no
  // longer reaches the derived board, so a board with its own reply id would unregister the wrong
  // message.
  if (registered_ && NetworkM)
    if (auto ui = uiC_.lock()) NetworkM->unregisterMsg(replyIdAtInit_, ui.get());
}

void HpTopList::init(UIRankListController& controller, Callback callback) {
  initClass();
  callback_ = std::move(callback);
  super_ = &controller;
  uiC_ = controller.uiCPtr();
  panel_ = controller.contentPanel();
  resMsg();
  _initCtrls();
}

void HpTopList::initClass() {
  itemClass_ = [](std::weak_ptr<UIControl> uiC) { return HpTopItem::create(std::move(uiC)); };
}

int HpTopList::requestId() const { return MsgID::msgid_P_GET_HPTOP10_REQ; }
nlohmann::json HpTopList::requestBody(std::optional<int64_t>) const { return {{"Ext", 0}}; }
int HpTopList::replyId() const { return MsgID::msgid_P_GET_HPTOP10_ACK; }
bool HpTopList::acceptReply(const nlohmann::json&) const { return true; }

bool HpTopList::keepRow(const nlohmann::json& row) const {
  auto it = row.is_object() ? row.find("PlayerIf") : row.end();
  return row.is_object() && it != row.end() && it->is_object();
}

void HpTopList::sortRows(std::vector<nlohmann::json>&) const {}

void HpTopList::writeModel() {
  if (RankM) RankM->setHpTopInfo(rank_, power_);
}

void HpTopList::resMsg() {
  auto ui = uiC_.lock();
  if (!ui || !NetworkM) {
    logError("HpTopList: no screen wrapper to own the reply; the board will stay empty");
    return;
  }
  replyIdAtInit_ = replyId();
  // Without taking errors: a refused reply brings the error prompt and leaves the board as it was.
  NetworkM->registerMsg(
      replyIdAtInit_,
      guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& reply) { onReply(std::move(reply)); }), ui.get(),
      false);
  registered_ = true;
}

void HpTopList::_initCtrls() {
  auto panel = panel_.lock();
  if (!panel) {
    logError("HpTopList: the screen gave no content panel; the board has nowhere to show");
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

void HpTopList::sendMsg(std::optional<int64_t> chapterID) {
  if (NetworkM) NetworkM->sendMsg(requestId(), requestBody(chapterID));
}

void HpTopList::onReply(nlohmann::json reply) {
  const std::string what = std::string("leaderboard reply ") + std::to_string(replyId());
  if (!reply.is_object()) {
    logError("%s: not a record; the board stays as it is", what.c_str());
    return;
  }
  ServerFieldReader r(what);
  if (r.whole(reply, "ErrCode", INT32_MIN, INT32_MAX).valueOr(0) != 0) {
    r.logFaults();
    return;
  }
  if (!acceptReply(reply)) return;
  std::vector<nlohmann::json> rows;
  // A reply without the list field still counts as an answer: ranklst_ becomes an empty list
  // rather than none, and noRowsText then gives its text.
  if (r.has(reply, listField())) {
    if (!r.list(reply, listField(), kMaxRows)) {
      r.fault(listField(), "not a list or longer than " + std::to_string(kMaxRows));
      r.logFaults();
      logError("%s: refused whole; the board keeps its rows", what.c_str());
      return;
    }
    nlohmann::json& lst = reply[listField()];
    rows.reserve(lst.size());
    size_t skipped = 0;
    // Skipped entries leave no gap in the ranks, which are positions among the kept rows: if the
    // second of five entries is dropped, the other four show 1 to 4.
    for (nlohmann::json& e : lst) {
      if (keepRow(e)) rows.push_back(std::move(e));
      else ++skipped;
    }
    if (skipped) r.fault(listField(), std::to_string(skipped) + " rows without their player, skipped");
  }
  r.logFaults();
  sortRows(rows);
  // The order matters: dataAnalysis searches ranklst_, writeModel passes on the rank_ and power_
  // found there, and the callback can read all three. The row widgets are still the previous ones
  // while the callback runs.
  ranklst_ = std::move(rows);
  dataAnalysis();
  writeModel();
  if (callback_) callback_(*this);
  setPanelData();
}

std::optional<int64_t> HpTopList::ownId() {
  if (!Player || !Player->getData()) return std::nullopt;
  return Player->getID();
}

std::optional<size_t> HpTopList::findPlayerRow(int64_t id) const {
  if (!ranklst_) return std::nullopt;
  for (size_t i = 0; i < ranklst_->size(); ++i) {
    const nlohmann::json& row = (*ranklst_)[i];
    auto p = row.is_object() ? row.find("PlayerIf") : row.end();
    if (!row.is_object() || p == row.end() || !p->is_object()) continue;
    auto pid = p->find("PlayerID");
    if (pid != p->end() && platform::intValue(*pid, 0, kHpTopListMaxId) == id) return i + 1;
  }
  return std::nullopt;
}

std::optional<int64_t> HpTopList::rowValue(const nlohmann::json& row, const char* field, ServerFieldReader& r) {
  if (!row.is_object()) return std::nullopt;
  // A fractional value counts its whole part, as the rows show it.
  if (auto v = r.number(row, field, -static_cast<double>(kHpTopListMaxId), static_cast<double>(kHpTopListMaxId)).value)
    return static_cast<int64_t>(*v);
  return std::nullopt;
}

void HpTopList::dataAnalysis() {
  // Cleared first, so that a player missing from the new reply leaves both empty instead of
  // keeping the last rank.
  rank_.reset();
  power_.reset();
  const auto me = ownId();
  if (!me) return;
  const auto pos = findPlayerRow(*me);
  if (!pos) return;
  rank_ = static_cast<int64_t>(*pos);
  ServerFieldReader r("leaderboard own row");
  power_ = rowValue((*ranklst_)[*pos - 1], valueField(), r);
  r.logFaults();
}

// Rows without a numeric Power count as 0, and the stable sort keeps rows of equal power in their
// given order: 50, none, 70, 50 becomes 70, 50, 50, none.
void HpTopList::sort(std::vector<nlohmann::json>& rows) {
  auto power = [](const nlohmann::json& row) {
    auto it = row.is_object() ? row.find("Power") : row.end();
    return row.is_object() && it != row.end() && it->is_number() ? it->get<double>() : 0.0;
  };
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const nlohmann::json& a, const nlohmann::json& b) { return power(a) > power(b); });
}

void HpTopList::stopPaging() { pager_.stop(); }

void HpTopList::stopFrameLoading() {
  if (lst_) lst_->unschedule(kFrameStepKey);
  frameTarget_ = 0;
}

void HpTopList::setPanelData() {
  if (!lst_) return;
  stopPaging();
  // Has to go with the reset of idx_: a frameTarget_ left from the old rows would exceed the new
  // idx_, isFrameLoading would stay true and nextPage would build nothing.
  stopFrameLoading();
  lst_->removeAllItems();
  idx_ = 0;
  rankPanel_.clear();
  lvLayout_ = ui::Layout::create();
  listLayout_ = ui::Layout::create();
  lvLayout_->addChild(listLayout_);
  layoutH_ = 0;
  finishLoad_ = false;
  lst_->setBounceEnabled(false);
  const size_t n = ranklst_ ? ranklst_->size() : 0;
  // While these rows are built, shownFrom_ and shownTo_ still describe the previous list, so
  // startAsyncImg leaves the first kFirstRows out of its visibility test.
  buildUpTo(std::min(kFirstRows, n));
  lvLayout_->setContentSize({kListW, layoutH_});
  lst_->pushBackCustomItem(lvLayout_);
  lst_->jumpToTop();
  // The range starts as exactly the rows just built visible. cullRows hides only rows inside the
  // last range, so a visible row outside it would stay drawn.
  shownFrom_ = 0;
  shownTo_ = idx_;
  if (!lst_->isScheduled(kCullKey)) lst_->schedule(guarded(alive_, [this](float) { cullRows(); }), 0, kCullKey);
  if (n > kFirstRows) asynLoad();
  else lst_->setBounceEnabled(true);
  refreshEmptyNote();
}

std::optional<const char*> HpTopList::noRowsText() const {
  // Only an answer says no one is ranked: before it the board is asking.
  if (ranklst_ && ranklst_->empty()) return kEmptyText;
  return std::nullopt;
}

void HpTopList::refreshEmptyNote() {
  if (!lst_) return;
  const auto why = noRowsText();
  if (why) empty_.setText(getLangTxt(*why));
  empty_.show(*lst_, why.has_value());
}

void HpTopList::buildUpTo(size_t last) {
  while (idx_ < last) startAsyncImg(idx_ + 1);
}

void HpTopList::cullRows() {
  if (!lvLayout_ || rankPanel_.empty()) return;
  // The arithmetic below takes every row to be as high as the first one.
  const float h = rankPanel_.front()->rowHeight();
  if (h <= 0) return;
  // The view in the item's own coordinates.
  const float bottom = lvLayout_->convertToNodeSpace(lst_->convertToWorldSpace({0, 0})).y;
  const float top = bottom + lst_->getContentSize().height;
  // Row k (0-based) spans [layoutH - (k + 1) h, layoutH - k h].
  const float first = std::max(0.f, (layoutH_ - top) / h);
  // With 100 rows of 110 the item is 11000 high. A view from 5000 to 5380 gives first 51.09 and
  // last 55.55, and the margin of 2 widens this to rows 49 up to, but not including, 57. The lower
  // limit of 0 matters because casting a negative float to size_t is undefined.
  const float last = std::max(0.f, (layoutH_ - bottom) / h + 1);
  const size_t from = static_cast<size_t>(first) > kCullMargin ? static_cast<size_t>(first) - kCullMargin : 0;
  const size_t to = std::min(rankPanel_.size(), static_cast<size_t>(last) + kCullMargin);
  if (from == shownFrom_ && to == shownTo_) return;
  for (size_t k = shownFrom_; k < std::min(shownTo_, rankPanel_.size()); ++k)
    if (k < from || k >= to) rankPanel_[k]->setVisible(false);
  for (size_t k = from; k < to; ++k) rankPanel_[k]->setVisible(true);
  shownFrom_ = from;
  shownTo_ = to;
}

// i is the rank from 1 and has to be the next row, idx_ + 1 before the call: the total height is
// computed from i alone and rankPanel_ is filled in order.
void HpTopList::startAsyncImg(size_t i) {
  ++idx_;
  HpTopItemPtr row = itemClass_ ? itemClass_(uiC_) : nullptr;
  if (!row) row = HpTopItem::create(uiC_);
  row->init();
  nlohmann::json& record = (*ranklst_)[i - 1];
  record["Rank"] = static_cast<int64_t>(i);
  row->setRankData(record);
  // Rows hang below the origin of listLayout_, which is raised by the total height, so rows
  // already built need no moving. With rows of 110 the third sits at -330 and the layout at 330,
  // which shows it at 0 and the first row at 220.
  layoutH_ = static_cast<float>(i) * row->rowHeight();
  row->setPosition((kListW - row->getContentSize().width) / 2, -layoutH_);
  // Past the rows shown: hidden until the view reaches it.
  if (i > kFirstRows && (i - 1 < shownFrom_ || i - 1 >= shownTo_)) row->setVisible(false);
  listLayout_->addChild(row);
  listLayout_->setPosition(0, layoutH_);
  rankPanel_.push_back(std::move(row));
}

// For 100 rows, 4 of them already built, the first call builds up to 8 and the second up to 28.
// The third has 72 left, builds up to 68 and leaves the last 32 to onFrameStep.
bool HpTopList::nextPage() {
  if (finishLoad_) return true;
  // Rows are already on their way to the end of the reply, frame by frame.
  if (!lvLayout_ || !ranklst_ || isFrameLoading()) return false;
  const size_t n = ranklst_->size();
  ++pageNum_;
  size_t last = n;
  if (pageNum_ == 1) last = idx_ + kSecondStep;
  if (pageNum_ == 2) last = idx_ + kThirdStep;
  last = std::min(last, n);
  bool final = last >= n;
  if (pageNum_ >= 3 && last > idx_ + kRowsPerFrame) {
    // The rest would freeze a frame: this frame's share now, the others on the next frames.
    buildUpTo(idx_ + kRowsPerFrame);
    frameTarget_ = last;
    lst_->schedule(guarded(alive_, [this](float) { onFrameStep(); }), 0, kFrameStepKey);
    final = false;
  } else {
    buildUpTo(last);
  }
  lvLayout_->setContentSize({kListW, layoutH_});
  finishLoad_ = final;
  lst_->refreshView();
  return final;
}

void HpTopList::onFrameStep() {
  if (!lvLayout_ || !ranklst_ || !isFrameLoading()) {
    stopFrameLoading();
    return;
  }
  buildUpTo(std::min(idx_ + kRowsPerFrame, frameTarget_));
  lvLayout_->setContentSize({kListW, layoutH_});
  if (idx_ >= frameTarget_) {
    stopFrameLoading();
    // The nextPage call that started these steps returned false, so the pager has to be told here
    // that no rows are left.
    finishLoad_ = idx_ >= ranklst_->size();
    if (finishLoad_) pager_.finish();
  }
  lst_->refreshView();
}

void HpTopList::asynLoad() {
  pager_.start(lst_, [this] { return nextPage(); });
}

void HpTopList::setVisible(bool flag) {
  if (lst_) lst_->setVisible(flag);
}

void HpTopList::onExit() {
  stopPaging();
  stopFrameLoading();
  if (lst_) lst_->unschedule(kCullKey);
}

// Drops the widgets but keeps ranklst_, so setPanelData can build the rows again. With lvLayout_
// gone, nextPage adds nothing and a pending onFrameStep stops itself.
void HpTopList::removeAllItems() {
  if (!lst_) return;
  lst_->removeAllItems();
  empty_.show(*lst_, false);
  rankPanel_.clear();
  idx_ = 0;
  lvLayout_.reset();
  listLayout_.reset();
  layoutH_ = 0;
  shownFrom_ = shownTo_ = 0;
  lst_->unschedule(kCullKey);
  lst_->refreshView();
}

}  // namespace orv::app
