/*
 * Turns the sorted partner ids into rows cloned from one template and tracks which row is
 * selected. The selection is stored in the rows themselves: the selected one is the row that takes
 * no taps. Taps, jumps and rebuilds all go through onItemClick, which marks the row and then
 * reports its id to the owner. itemArr_ keeps the rows in the order they were built, while lv_
 * holds the order on screen, and the two part as rows rise to the top.
 */
#include "app/uitab/chatPanel/privateChat/PrivateFriendLst.h"

#include <algorithm>

#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/models/ChatScheduler.h"
#include "app/models/ServerFields.h"
#include "app/uitab/common/recordPanel/headIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

using namespace engine;

namespace {

// A missing or non-integer level counts as 0, which sorts last among otherwise equal partners with
// positive levels.
int64_t peerLevel(const ChatPrivatePeer& p) {
  auto it = p.PlayerIf.find("Lvl");
  return it != p.PlayerIf.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

}  // namespace

std::vector<int64_t> sortedPrivatePartners() {
  std::vector<int64_t> ids;
  if (!ChatScheduler) return ids;
  const auto& pri = ChatScheduler->privateChats();
  struct Key {
    int64_t id, time;
    bool unread;
    int flag;
    int64_t lvl;
  };
  // The keys are read once up front, so the comparison does not query the service. With A at time
  // 500 and read, B at 500 and unread, and C at 600 and read, the order is C, B, A. Full ties keep
  // the service's order.
  std::vector<Key> keys;
  for (const auto* p : pri.getFriendLst())
    keys.push_back({p->ID, pri.getPriFriendLastMsgTime(p->ID), pri.getPriFriendNoNewMsg(p->ID), p->FriendFlag,
                    peerLevel(*p)});
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    if (a.time != b.time) return a.time > b.time;
    if (a.unread != b.unread) return a.unread;
    if (a.flag != b.flag) return a.flag > b.flag;
    return a.lvl > b.lvl;
  });
  for (const auto& k : keys) ids.push_back(k.id);
  return ids;
}

// ---- a row ----

PrivateFriendLstItem::PrivateFriendLstItem(NodePtr panel) : panel_(std::move(panel)) {
  // An empty layout stands in for a missing panel, so the other methods can use panel_ without a
  // null check.
  if (!panel_) panel_ = ui::Layout::create();
  panel_->setVisible(true);
  panel_->setPosition(0, 0);
  const Size s = panel_->getContentSize();
  // The row is 5 higher than its panel, which leaves a gap between neighbours: a panel 60 high
  // takes 65.
  setContentSize({s.width, s.height + kExtraHeight});
  addChild(panel_);
  setTouchEnabled(true);
}

std::shared_ptr<PrivateFriendLstItem> PrivateFriendLstItem::create(NodePtr panel) {
  return make<PrivateFriendLstItem>(std::move(panel));
}

void PrivateFriendLstItem::setData(int64_t playerId, bool isFirst) {
  id_ = playerId;
  if (!ChatScheduler) return;
  const auto& pri = ChatScheduler->privateChats();
  // An unknown partner reads as an empty object, so the level and the head id below fall back to
  // 1.
  const auto info = pri.getPriPlayerInfoByID(playerId).value_or(nlohmann::json::object());
  ServerFieldReader r("private partner row");
  const int64_t mid = r.whole(info, "MID", 0, (int64_t{1} << 53) - 1).valueOr(1);
  const int64_t lvl = r.whole(info, "Lvl", 0, 100000).valueOr(1);
  r.logFaults();
  if (auto* holder = panel_->seekByName("Panel_pri_friend_head")) {
    if (!head_) {
      head_ = recordPanel::headIcon::create();
      head_->setScale(kHeadScale);
      head_->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
      holder->addChild(head_);
    }
    head_->setHead(recordPanel::headIcon::HeadParams{getPlayerMID(mid), std::nullopt});
  }
  auto label = [&](const char* holderName, const std::string& text, bool outline) {
    auto* holder = panel_->seekByName(holderName);
    if (!holder) return;
    // Clearing the holder lets setData run again on the same row without stacking texts; the head
    // above is instead made once and updated.
    holder->removeAllChildren();
    LabelParams p;
    p.text = text;
    p.size = 16;
    p.color = Color3B{255, 255, 255};
    auto t = outline ? MyLabel::newOutline(p) : MyLabel::create(p);
    t->setName("text");
    t->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
    holder->addChild(t);
  };
  label("Image_pri_friend_lvl", std::to_string(lvl), true);
  label("Image_pri_friend_name", pri.getPriNickNameByID(playerId), false);
  typePath_ = pri.getPriFriendTypeByID(playerId) == luaDefine::FRIEND_FLAG ? kIconFriend : kIconStranger;
  if (auto* type = panel_->seekByNameAs<ui::ImageView>("Image_pri_friend_type")) type->loadTexture(typePath_);
  // Filling a row also unselects it, so a selection has to come after setData, as in
  // createFriendLst.
  showBg(1);
  if (!isFirst) checkHasNewPrivateChat();
  else if (auto* m = panel_->seekByName("Image_pri_friend_marker")) m->setVisible(pri.getPriFriendNoNewMsg(id_));
}

void PrivateFriendLstItem::showBg(int kind) {
  canClick_ = kind == 1;
  bgPath_ = canClick_ ? kBgNormal : kBgSelected;
  if (auto* bg = panel_->seekByNameAs<ui::ImageView>("Image_pri_friend_bg")) bg->loadTexture(bgPath_);
}

bool PrivateFriendLstItem::checkHasNewPrivateChat() {
  const bool unread = ChatScheduler && ChatScheduler->privateChats().getPriFriendNoNewMsg(id_);
  if (auto* m = panel_->seekByName("Image_pri_friend_marker")) m->setVisible(unread);
  return unread;
}

bool PrivateFriendLstItem::markerShown() const {
  auto* m = panel_->seekByName("Image_pri_friend_marker");
  return m && m->isVisible();
}

std::string PrivateFriendLstItem::nameShown() const {
  auto* holder = panel_->seekByName("Image_pri_friend_name");
  auto* t = holder ? holder->seekByNameAs<ui::Text>("text") : nullptr;
  return t ? t->getString() : std::string();
}

// ---- the list ----

PrivateFriendLst::PrivateFriendLst(std::shared_ptr<ui::ListView> listView, NodePtr rowTemplate,
                                   std::function<void(int64_t)> onSelected)
    : lv_(std::move(listView)), template_(std::move(rowTemplate)), onSelected_(std::move(onSelected)) {
  // Without either part no row is ever made, so moveToTop, which needs a row, can use lv_
  // unchecked.
  if (!lv_ || !template_) logError("PrivateFriendLst: the panel lacks its partner list or row template");
}

void PrivateFriendLst::createFriendLst() {
  itemArr_.clear();
  if (!lv_ || !template_) return;
  lv_->removeAllItems();
  for (int64_t id : sortedPrivatePartners()) {
    auto row = PrivateFriendLstItem::create(template_->clone());
    // The row owns this handler, so a shared pointer to itself in it would keep the row from being
    // freed.
    std::weak_ptr<PrivateFriendLstItem> weak = row;
    row->addClickEventListener(guarded(alive_, [this, weak](ui::Widget&) {
      auto r = weak.lock();
      if (r && r->getCanClick()) onItemClick(*r, true);
    }));
    lv_->pushBackCustomItem(row);
    row->setData(id, true);
    itemArr_.push_back(row);
  }
  lv_->refreshView();
  empty_.setText(getLangTxt(kEmptyText));
  empty_.update(*lv_);
  // Selecting comes last, when all rows are in place, because it calls the owner straight away. An
  // empty list calls nobody.
  if (!itemArr_.empty()) onItemClick(*itemArr_.front(), false);
}

// Changes the order on screen only: A B C with C moved becomes C A B in lv_, while itemArr_ stays
// A B C.
void PrivateFriendLst::moveToTop(PrivateFriendLstItem& row) {
  auto idx = lv_->getIndex(&row);
  if (!idx || *idx == 0) return;
  auto keep = std::static_pointer_cast<PrivateFriendLstItem>(row.shared_from_this());
  lv_->removeItem(*idx);
  lv_->insertCustomItem(keep, 0);
  lv_->refreshView();
}

void PrivateFriendLst::onItemClick(PrivateFriendLstItem& row, bool byUser) {
  for (auto& r : itemArr_) r->showBg(r.get() == &row ? 2 : 1);
  if (!byUser) {
    moveToTop(row);
    lv_->jumpToTop();
  }
  if (onSelected_) onSelected_(row.getID());
}

bool PrivateFriendLst::checkExistJumpPlayer(int64_t playerId) {
  auto* r = row(playerId);
  // False covers both a partner without a row and one already selected, so the caller cannot tell
  // them apart.
  if (!r || !r->getCanClick()) return false;
  onItemClick(*r, false);
  return true;
}

void PrivateFriendLst::checkHasNewPrivateChat() {
  // Walks itemArr_ because moveToTop reorders lv_ during the loop. The last unread row visited
  // ends on top: A B C D with B and D unread becomes B A C D, then D B A C.
  for (auto& r : itemArr_)
    if (r->checkHasNewPrivateChat()) moveToTop(*r);
}

std::vector<int64_t> PrivateFriendLst::order() const {
  std::vector<int64_t> out;
  if (!lv_) return out;
  for (const auto& w : lv_->getItems())
    if (auto* r = dynamic_cast<PrivateFriendLstItem*>(w.get())) out.push_back(r->getID());
  return out;
}

PrivateFriendLstItem* PrivateFriendLst::row(int64_t playerId) const {
  // The returned pointer is not owning, and the next createFriendLst drops the row behind it.
  for (const auto& r : itemArr_)
    if (r->getID() == playerId) return r.get();
  return nullptr;
}

}  // namespace orv::app
