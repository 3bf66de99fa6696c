/*
 * Runs the fight-records panel: two lists are requested, kept and drawn page by page. Choosing a
 * tab leads to onGetShopPubLog or onGetShopPerLog, which shows the kept copy or sends the request
 * and waits. A reply is sorted and kept whichever tab is open, but drawn only while its own tab is
 * chosen. curLogLst_ points into the kept copy on show and is shared with idx_ and finishLoad_ by
 * showList, asyncLoadItem and nextPage, so it must be set or cleared before showList runs. Once
 * closed_ is set, tab clicks, requests and replies do nothing.
 */
#include "app/uitab/privateShop/record/privateShopRecord.h"

#include <algorithm>

#include "app/GameDataM.h"
#include "app/NetworkM.h"
#include "app/common/LangM.h"
#include "app/models/Player.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Tweens.h"
#include "platform/JsonFields.h"

namespace orv::app::priShop {

using namespace engine;
using engine::ui::TouchEventType;

namespace {

constexpr float kShopRecordPanelW = 760, kShopRecordPanelH = 600;
constexpr const char* kShopRecordPubTitle = "当前神秘商店战讯";
constexpr const char* kShopRecordPerTitle = "我的神秘商店战讯";
constexpr const char* kShopRecordTabNormal = "res/common/texture/button/btn_4.png";
constexpr const char* kShopRecordTabOn = "res/common/texture/button/btn_4_1.png";

std::shared_ptr<ui::Button> shopRecordTab(const char* name, const char* title, Vec2 at) {
  auto b = ui::Button::create(kShopRecordTabNormal, kShopRecordTabOn, kShopRecordTabOn);
  b->setName(name);
  b->setAnchorPoint({0.5f, 0.5f});
  b->setPosition(at);
  b->setTitleText(getLangTxt(title));
  b->setTitleFontSize(22);
  return b;
}

}  // namespace

privateShopRecord::privateShopRecord(std::weak_ptr<UIControl> uiC, std::function<void()> hideMarker)
    : uiC_(std::move(uiC)), hideMarker_(std::move(hideMarker)) {}

// create() registers a reply handler before the panel is on any layer, so a panel that never
// enters a scene, and so gets no onExit, still has its handlers removed here.
privateShopRecord::~privateShopRecord() { unregisterAll(); }

// setSelButton only marks the tab, so the first list has to be asked for separately. Both need the
// widgets that build() makes.
std::shared_ptr<privateShopRecord> privateShopRecord::create(std::weak_ptr<UIControl> uiC,
                                                             std::function<void()> hideMarker) {
  auto panel = make<privateShopRecord>(std::move(uiC), std::move(hideMarker));
  panel->build();
  panel->setSelButton(kCurrentTab);
  panel->onGetShopPubLog();
  return panel;
}

void privateShopRecord::build() {
  // A full-screen veil that swallows the touches meant for the shop beneath.
  const Size screen = screenSize();
  setContentSize(screen);
  setBackGroundColorType(BackGroundColorType::Solid);
  setBackGroundColor({0, 0, 0});
  setBackGroundColorOpacity(180);
  setTouchEnabled(true);

  panel_ = ui::Layout::create();
  panel_->setContentSize({kShopRecordPanelW, kShopRecordPanelH});
  panel_->setAnchorPoint({0.5f, 0.5f});
  panel_->setPosition(screen.width / 2, screen.height / 2);
  panel_->setTouchEnabled(true);
  addChild(panel_);
  auto bg = ui::ImageView::create("res/common/texture/background/bg_1.png");
  bg->setScale9Enabled(true);
  bg->ignoreContentAdaptWithSize(false);
  bg->setContentSize({kShopRecordPanelW, kShopRecordPanelH});
  bg->setAnchorPoint({0, 0});
  panel_->addChild(bg);

  LabelParams tp;
  tp.size = 26;
  tp.color = Color3B{255, 223, 77};
  title_ = MyLabel::newOutline(tp);
  title_->setAnchorPoint({0.5f, 0.5f});
  title_->setPosition(kShopRecordPanelW / 2, kShopRecordPanelH - 30);
  panel_->addChild(title_, 2);

  closeBtn_ =
      ui::Button::create("res/common/texture/button/close_btn.png", "res/common/texture/button/close_btn_2.png");
  closeBtn_->setAnchorPoint({0.5f, 0.5f});
  closeBtn_->setPosition(kShopRecordPanelW - 20, kShopRecordPanelH - 20);
  closeBtn_->addTouchEventListener(
      ui::Widget::TouchEventListener(guarded(alive_, [this](ui::Widget&, TouchEventType t) {
        // At the touch, not the release: the panel goes at once.
        if (t == TouchEventType::Began) close();
      })));
  panel_->addChild(closeBtn_, 3);

  currentBtn_ = shopRecordTab(kCurrentTab, "当 前", {150, kShopRecordPanelH - 80});
  oneselfBtn_ = shopRecordTab(kOneselfTab, "自 己", {320, kShopRecordPanelH - 80});
  for (auto* b : {&currentBtn_, &oneselfBtn_}) {
    // The handler gets its own copy of the name, since b is just the loop's variable.
    const std::string name = (*b)->getName();
    (*b)->addTouchEventListener(
        ui::Widget::TouchEventListener(guarded(alive_, [this, name](ui::Widget&, TouchEventType t) {
          if (t == TouchEventType::Ended) buttonClickEvent(name);
        })));
    panel_->addChild(*b, 2);
  }

  list_ = ui::ListView::create();
  list_->setDirection(ui::ScrollView::Direction::Vertical);
  list_->setContentSize({kListW, kListH});
  list_->setAnchorPoint({0.5f, 0});
  list_->setPosition(kShopRecordPanelW / 2, 25);
  list_->setBounceEnabled(false);
  panel_->addChild(list_, 1);

  // The panel starts at scale 0 and shows only as the actions run: up to 1.1 in 0.25 s, then back
  // to 1.0 in 0.1 s.
  panel_->setScale(0);
  panel_->runAction(Sequence::create(ScaleTo::create(0.25, 1.1f), ScaleTo::create(0.1, 1.0f)));
}

std::string privateShopRecord::title() const { return title_ ? title_->getString() : std::string(); }

ui::Button* privateShopRecord::tab(const std::string& name) const {
  if (name == kCurrentTab) return currentBtn_.get();
  if (name == kOneselfTab) return oneselfBtn_.get();
  return nullptr;
}

// Marks the tab and nothing more; it asks for no list. The chosen tab is disabled so it can't be
// pressed again, and an unknown name leaves both tabs and selected_ as they were.
void privateShopRecord::setSelButton(const std::string& name) {
  ui::Button* on = tab(name);
  if (!on) return;
  for (ui::Button* b : {currentBtn_.get(), oneselfBtn_.get()}) {
    if (!b) continue;
    // Touch off first: switching it off drops the pressed look.
    const bool selected = b == on;
    b->setTouchEnabled(!selected);
    b->setEnabled(!selected);
    b->setHighlighted(selected);
  }
  selected_ = name;
}

void privateShopRecord::buttonClickEvent(const std::string& name) {
  if (closed_ || name == selected_ || !tab(name)) return;
  setSelButton(name);
  // showList draws whatever curLogLst_ points to. If it were kept, a tab still waiting for its
  // reply would show the other tab's rows.
  curLogLst_ = nullptr;  // the other tab's list is forgotten
  if (name == kCurrentTab) onGetShopPubLog();
  else onGetShopPerLog();
}

// Ends in one of three ways: the kept copy is drawn, an earlier request is still awaited over an
// empty list, or the handler is registered and a request goes out. pubPending_ prevents a second
// request when the player leaves the tab and returns before the answer.
void privateShopRecord::onGetShopPubLog() {
  if (closed_) return;
  // Set before anything is drawn, because asyncLoadItem passes it to each row and the reply
  // handlers compare it to see whether their list is wanted.
  logType_ = ShopLogKind::Public;
  if (title_) title_->setString(getLangTxt(kShopRecordPubTitle));
  if (pubLogLst_) {
    showPubLog();
    return;
  }
  showList(ShopLogKind::Public);  // empty until the list arrives
  if (pubPending_ || !NetworkM) return;
  NetworkM->registerMsg(MsgID::msgid_P_GET_MSHOP_PUBLOG_ACK,
                        guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& ack) { onPubLogReply(ack); }), this,
                        true);
  // Takes the result of send, so after a false the next visit to the tab tries again instead of
  // waiting for a reply.
  pubPending_ = shopRequests::send(shopRequests::publicLogs());
}

// Works like the public path but with its own flag and copy, so both requests can be under way at
// once and neither reply disturbs the other's list.
void privateShopRecord::onGetShopPerLog() {
  if (closed_) return;
  logType_ = ShopLogKind::Personal;
  if (title_) title_->setString(getLangTxt(kShopRecordPerTitle));
  if (perLogLst_) {
    showPerLog();
    return;
  }
  showList(ShopLogKind::Personal);
  if (perPending_ || !NetworkM) return;
  NetworkM->registerMsg(MsgID::msgid_P_GET_MSHOP_PERLOG_ACK,
                        guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& ack) { onPerLogReply(ack); }), this,
                        true);
  perPending_ = shopRequests::send(shopRequests::personalLogs(true));
}

// An object without ErrCode counts as success, like ErrCode 0. A body that is no object, a code
// that doesn't read as a 32-bit integer, or any other code counts as failure, and a prompt is
// asked for.
bool privateShopRecord::replyFailed(const nlohmann::json& ack) {
  const auto code = platform::readInt(ack, "ErrCode", INT32_MIN, INT32_MAX, "shop records reply");
  if (ack.is_object() && !code.invalid() && code.valueOr(0) == 0) return false;
  std::optional<int> shown;
  if (code.present()) shown = static_cast<int>(*code.value);
  // The prompt belongs to the shop screen while it lives.
  auto screen = uiC_.lock();
  if (NetworkM) NetworkM->showReplyError(shown, screen ? static_cast<const MsgOwner*>(screen.get()) : this);
  return true;
}

void privateShopRecord::onPubLogReply(const nlohmann::json& ack) {
  if (closed_) return;
  // Cleared before the failure check; otherwise a refused reply would leave the flag set and the
  // list could never be asked for again.
  pubPending_ = false;
  if (NetworkM) NetworkM->unregisterMsg(MsgID::msgid_P_GET_MSHOP_PUBLOG_ACK, this);
  if (replyFailed(ack)) return;  // asked again when the tab is chosen again
  std::vector<ShopLogEntry> logs = shopReplies::readLogs(ack);
  shopReplies::sortLogsNewestFirst(logs);
  // A request goes out only while no copy is kept, so this doesn't replace a vector that
  // curLogLst_ points into.
  pubLogLst_ = std::move(logs);
  if (logType_ == ShopLogKind::Public) showPubLog();
}

void privateShopRecord::onPerLogReply(const nlohmann::json& ack) {
  if (closed_) return;
  perPending_ = false;
  if (NetworkM) NetworkM->unregisterMsg(MsgID::msgid_P_GET_MSHOP_PERLOG_ACK, this);
  if (replyFailed(ack)) return;
  std::vector<ShopLogEntry> logs = shopReplies::readLogs(ack);
  shopReplies::sortLogsNewestFirst(logs);
  perLogLst_ = std::move(logs);
  if (logType_ == ShopLogKind::Personal) showPerLog();
  if (hideMarker_) hideMarker_();
}

// Points curLogLst_ into the kept optional. The pointer holds only as long as that vector isn't
// replaced.
void privateShopRecord::showPubLog() {
  if (!pubLogLst_) return;
  curLogLst_ = &*pubLogLst_;
  showList(ShopLogKind::Public);
}

void privateShopRecord::showPerLog() {
  if (!perLogLst_) return;
  curLogLst_ = &*perLogLst_;
  showList(ShopLogKind::Personal);
  // Runs at each showing, from a fresh reply or from the kept copy, and looks at the whole list,
  // not just the rows drawn so far.
  saveNewestDefence(*perLogLst_);
}

// Starts the list over and draws its first page. A null curLogLst_ leaves it empty, which is how a
// tab waits for its reply. With 12 personal entries, 4 are taken here, nextPage goes on to 9 and
// then to 12. Exactly 4 would finish at once, with bouncing on and no pager.
void privateShopRecord::showList(ShopLogKind kind) {
  // Stopped before the rows go, so the old scroll listener can't ask for a page while the list is
  // being reset.
  pager_.stop();
  rows_.clear();
  idx_ = 0;
  finishLoad_ = false;
  if (!list_) return;
  list_->removeAllItems();
  list_->jumpToTop();
  list_->setBounceEnabled(false);
  if (!curLogLst_) return;
  const std::size_t first = kind == ShopLogKind::Public ? kPubFirstRows : kPerFirstRows;
  const std::size_t n = std::min(first, curLogLst_->size());
  while (idx_ < n) asyncLoadItem(idx_);
  list_->refreshView();
  if (curLogLst_->size() <= first) {
    // All on the first page: a view this short never scrolls to its bottom.
    finishLoad_ = true;
    list_->setBounceEnabled(true);
    return;
  }
  pager_.start(list_, [this] { return nextPage(); });
}

// Callers pass idx_ itself; i is a copy, so it still holds the old index after the increment. A
// row that can't be drawn is dropped before it reaches the list, so rows_ matches the items shown
// while idx_ may run ahead of it.
bool privateShopRecord::asyncLoadItem(std::size_t i) {
  ++idx_;  // entries without a row still count, so paging moves on
  if (!curLogLst_ || i >= curLogLst_->size() || !list_) return false;
  auto row = privateShopRecordItem::create();
  if (!row->setData((*curLogLst_)[i], logType_)) return false;
  list_->pushBackCustomItem(row);
  rows_.push_back(row);
  return true;
}

// Takes entries up to idx_ + kPageRows. With 7 public entries, 5 are drawn first, last is 10 and
// idx_ stops at 7, so the list is finished. With 10, idx_ reaches 10 and finishLoad_ stays false;
// the next call adds nothing and finishes, since 10 is below 15.
bool privateShopRecord::nextPage() {
  if (finishLoad_ || !curLogLst_ || !list_) return finishLoad_;
  const std::size_t last = idx_ + kPageRows;
  while (idx_ < last && idx_ < curLogLst_->size()) asyncLoadItem(idx_);
  // The list ended within this page; a page that fills up finds the end at the next step.
  finishLoad_ = idx_ < last;
  list_->refreshView();
  if (finishLoad_) list_->setBounceEnabled(true);
  return finishLoad_;
}

void privateShopRecord::saveNewestDefence(const std::vector<ShopLogEntry>& logs) {
  const int64_t me = Player ? Player->getID() : 0;
  const std::optional<int64_t> newest = shopReplies::newestDefenceIdx(logs, me);
  if (!newest) return;  // no defence: the saved index stays
  // setState has to succeed before save, because it selects the player's settings file that save
  // writes to.
  if (!GameDataM || !GameDataM->setState(GAMEDATA_SLOT_PLAYER, me) || !GameDataM->save(kSavedKey, *newest))
    logError("privateShopRecord: the newest defence could not be saved; the marker may light again");
}

void privateShopRecord::unregisterAll() {
  if (!NetworkM) return;
  NetworkM->unregisterMsg(MsgID::msgid_P_GET_MSHOP_PUBLOG_ACK, this);
  NetworkM->unregisterMsg(MsgID::msgid_P_GET_MSHOP_PERLOG_ACK, this);
}

// closed_ is set first, so a second call returns at once.
void privateShopRecord::close() {
  if (closed_) return;
  closed_ = true;
  unregisterAll();
  pager_.stop();
  auto keep = ptr();  // the close button's handler runs inside this panel
  removeFromParent();
}

// Repeats the cleanup of close() for a panel that leaves together with its screen, where close()
// never ran.
void privateShopRecord::onExit() {
  Layout::onExit();
  closed_ = true;
  unregisterAll();
  pager_.stop();
}

}  // namespace orv::app::priShop
