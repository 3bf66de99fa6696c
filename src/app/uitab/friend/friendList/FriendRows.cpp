/*
 * Builds the friend, recommendation and request rows and the grids that hold them. A grid makes a
 * row, calls build, then binds it to a model entry with setData; layoutRows places the result and
 * refreshes the list view. Button presses send a network request and leave the row's state alone;
 * the new state comes back through bus events or a fresh setData. Rows are matched to entries by
 * position, so the model must change before a grid is told to add, remove or rebind. Callbacks
 * hold weak pointers, so a late one finds no row and does nothing.
 */
#include "app/uitab/friend/friendList/FriendRows.h"

#include <algorithm>
#include <cmath>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/FriendEvents.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app {

using namespace engine;
using nlohmann::json;

namespace {

constexpr Color3B kRowNameColor{255, 236, 180};
constexpr Color3B kRowTextColor{172, 176, 206};
constexpr Color3B kRowOnlineColor{0, 255, 0};
constexpr const char* kRowButton = "res/common/texture/button/btn_1.png";
constexpr const char* kRowButtonPressed = "res/common/texture/button/btn_2.png";
constexpr const char* kRowAcceptButton = "res/common/texture/button/btn_fight_1.png";

// An empty title makes a button without a label; the recommendation row uses this to add its own
// label, whose text it changes later.
std::shared_ptr<ui::Button> rowButton(const char* normal, const std::string& title, float width = 100) {
  auto b = ui::Button::create(normal, kRowButtonPressed);
  b->setScale9Enabled(true);
  b->setContentSize({width, 42});
  b->setAnchorPoint({0.5f, 0.5f});
  if (!title.empty()) {
    auto lab = MyLabel::create(title, 20, Color3B{255, 255, 255});
    lab->setName("lab");
    lab->setPosition(width / 2, 21);
    b->addChild(lab);
  }
  return b;
}

// The player id of a base player block (checked when the model took it).
int64_t rowEntryId(const json& e) { return e.is_object() ? e.value("PlayerID", int64_t{0}) : 0; }

// Highest level first; an entry without "Lvl" counts as 0. The comparison must stay strict, as
// std::sort requires, and entries of equal level may land in either order.
void sortByLevel(std::vector<json>& list) {
  std::sort(list.begin(), list.end(),
            [](const json& a, const json& b) { return a.value("Lvl", int64_t{0}) > b.value("Lvl", int64_t{0}); });
}

}  // namespace

// ---- friendBase ----

friendBase::friendBase(FriendRowHost host) : host_(std::move(host)) {}

// A virtual call from here would not reach a derived class's exitBaseToRemove, so the events of
// both listening row kinds are named, FRIEND_ADD_SUCCESS included. After exitBaseToRemove has run,
// listening_ is false and nothing is left to do.
friendBase::~friendBase() {
  if (listening_ && ObjNotificationM) {
    for (auto name : {SEND_OR_ACCEPT, FRIEND_DETAIL_UPDATA, FRIEND_CLOSE_CONTROLLER, FRIEND_ADD_SUCCESS})
      ObjNotificationM->removeEventListener(name, ListenerKey(key()));
  }
}

std::string friendBase::key() const { return ListenerKey::object(this).text(); }

// Needs a shared pointer that already owns the row, which is why the widgets are made in build and
// not in the constructor.
std::weak_ptr<friendBase> friendBase::weakRow() { return std::static_pointer_cast<friendBase>(shared_from_this()); }

// _initBtn and resEvent are virtual, so a derived row swaps its buttons and events while keeping
// this order. The limit check comes last because it needs btn_; a row that leaves btn_ null passes
// through it unchanged.
void friendBase::build() {
  setContentSize({kWidth, kHeight});
  setAnchorPoint({0, 0});
  _init();
  _initBtn();
  resEvent();
  checkAcceptGetMax();
}

void friendBase::_init() {
  bg_ = ui::ImageView::create(kOnlineBg);
  bg_->setScale9Enabled(true);
  bg_->setContentSize({kWidth, kHeight});
  bg_->setAnchorPoint({0, 0});
  addChild(bg_, 0);
  bgPath_ = kOnlineBg;
  head_ = recordPanel::headIcon::create();
  head_->setHeadScale(100);
  head_->setPosition(12, 12);
  addChild(head_, 1);
  vipBg_ = ui::ImageView::create(kVipImage);
  vipBg_->setAnchorPoint({0.5f, 0.5f});
  vipBg_->setPosition(62, 14);
  vipBg_->setVisible(false);
  addChild(vipBg_, 2);
  vipLab_ = MyLabel::create("", 18, Color3B{255, 214, 90});
  vipLab_->setPosition(30, 12);
  vipBg_->addChild(vipLab_);
  name_ = MyLabel::create("", 22, kRowNameColor);
  name_->setAnchorPoint({0, 0.5f});
  name_->setPosition(122, 100);
  addChild(name_, 2);
  setTouchEnabled(true);
  setSwallowTouches(false);
  auto self = weakRow();
  // The row stores this listener, so a shared pointer in it would keep the row alive forever.
  // Began shows the selected look and Canceled ends it; after Ended the look stays until onTapped
  // or the screen's deselect callback ends it.
  addTouchEventListener([self](ui::Widget&, ui::TouchEventType type) {
    auto row = self.lock();
    if (!row) return;
    if (type == ui::TouchEventType::Began) row->setSelBg(true);
    else if (type == ui::TouchEventType::Canceled) row->setSelBg(false);
    else if (type == ui::TouchEventType::Ended) row->onTapped();
  });
}

void friendBase::_initBtn() {
  onlineLab_ = MyLabel::create(getLangTxt("离线"), 20, kRowTextColor);
  onlineLab_->setAnchorPoint({0, 0.5f});
  onlineLab_->setPosition(122, 60);
  addChild(onlineLab_, 2);
  btn_ = ui::Button::create(kVitButton);
  btn_->setAnchorPoint({0.5f, 0.5f});
  btn_->setContentSize({60, 50});
  btn_->setPosition(270, 45);
  // Starts disabled; setData turns it on when the friend has a gift waiting.
  btn_->setEnabled(false);
  btn_->setBright(false);
  addChild(btn_, 3);
  // The zone reaches 20 beyond each side, 10 below and 40 above the button.
  touchArea_ = ui::Layout::create();
  // The button covers x 240 to 300 and y 20 to 70; the zone covers x 220 to 320 and y 10 to 110,
  // still inside the 325 by 125 row.
  touchArea_->setContentSize({60 + 40, 50 + 50});
  touchArea_->setAnchorPoint({0, 0});
  touchArea_->setPosition(270 - 30 - 20, 45 - 25 - 10);
  touchArea_->setTouchEnabled(false);
  addChild(touchArea_, 4);
  auto self = weakRow();
  // This is where a gift is collected: the zone lies above the button, and btn_ gets no listener
  // of its own. The button's enabled state is checked again at the release.
  touchArea_->addTouchEventListener([self](ui::Widget&, ui::TouchEventType type) {
    auto row = self.lock();
    if (row && type == ui::TouchEventType::Ended && row->btn_ && row->btn_->isEnabled()) row->acceptEvent();
  });
}

void friendBase::resEvent() {
  if (!ObjNotificationM) return;
  auto self = weakRow();
  const std::string k = key();
  ObjNotificationM->addEventListener(
      SEND_OR_ACCEPT,
      [self](EventData* p) {
        auto row = self.lock();
        if (!row || !p || !p->is_object()) return;
        // The type decides both ways: GIVE_VIT_FLAG turns the button on, another value turns it
        // off. The limit check below runs for other players' events too, since one collected gift
        // can use up the day's limit for the whole list.
        if (p->value("playerID", int64_t{0}) == row->id_) row->setBtnState(p->value("type", 0) == GIVE_VIT_FLAG);
        row->checkAcceptGetMax();
      },
      ListenerKey(k));
  ObjNotificationM->addEventListener(
      FRIEND_DETAIL_UPDATA,
      [self](EventData* p) {
        auto row = self.lock();
        if (!row || !p || !p->is_object() || p->value("id", int64_t{0}) != row->id_ || !friendM) return;
        // The event carries just the id; the data is read from the model again, and a friend no
        // longer found there leaves the row as it was.
        if (const friendObj* f = friendM->getFriendObjByID(row->id_)) row->setData(*f);
      },
      ListenerKey(k));
  ObjNotificationM->addEventListener(
      FRIEND_CLOSE_CONTROLLER,
      [self] {
        if (auto row = self.lock()) row->exitBaseToRemove();
      },
      ListenerKey(k));
  listening_ = true;
}

// The names must match those added in resEvent. Clearing listening_ makes a second call, or the
// destructor, skip the removal.
void friendBase::exitBaseToRemove() {
  if (!listening_ || !ObjNotificationM) return;
  const std::string k = key();
  for (auto name : {SEND_OR_ACCEPT, FRIEND_DETAIL_UPDATA, FRIEND_CLOSE_CONTROLLER})
    ObjNotificationM->removeEventListener(name, ListenerKey(k));
  listening_ = false;
}

void friendBase::showPlayer(int64_t mid, int lvl, const std::string& nickname, int vipLvl) {
  nickname_ = nickname;
  // A model id below 1 is raised to 1 before it reaches the portrait.
  if (head_) head_->setHead(recordPanel::headIcon::HeadParams{std::max<int64_t>(mid, 1), lvl});
  if (name_) name_->setString(nickname);
  if (vipBg_) vipBg_->setVisible(vipLvl > 0);
  if (vipLab_) vipLab_->setString(std::to_string(vipLvl));
}

void friendBase::setBackground(const std::string& path) {
  bgPath_ = path;
  if (bg_) {
    bg_->loadTexture(path);
    bg_->setContentSize({kWidth, kHeight});
  }
}

// The id is set first, since events and requests use it. The limit check must follow setBtnState:
// the other way round, a waiting gift would light the button again after the limit is reached.
void friendBase::setData(const friendObj& f) {
  id_ = f.id;
  showPlayer(f.mid, f.lvl, f.nickname, f.vipLvl());
  setIsOnline(f.isOnline());
  setBtnState(f.hasGift());
  checkAcceptGetMax();
}

void friendBase::setIsOnline(bool online) {
  noSelBgPath_ = online ? kOnlineBg : kOfflineBg;
  // A selected row keeps its selected look; the new online or offline background is remembered and
  // appears on deselection.
  if (!selected_) setBackground(noSelBgPath_);
  if (onlineLab_) {
    onlineLab_->setString(getLangTxt(online ? "在线" : "离线"));
    onlineLab_->setTextColor(online ? Color4B{kRowOnlineColor.r, kRowOnlineColor.g, kRowOnlineColor.b, 255}
                                    : Color4B{kRowTextColor.r, kRowTextColor.g, kRowTextColor.b, 255});
  }
}

void friendBase::setSelBg(bool selected) {
  selected_ = selected;
  setBackground(selected ? kSelectedBg : noSelBgPath_);
}

void friendBase::setBtnState(bool enabled) {
  if (!btn_) return;
  btn_->setEnabled(enabled);
  btn_->setBright(enabled);
  // The wider zone is the shown button's; without the button a press there
  // is the row's, which opens the friend.
  if (touchArea_) touchArea_->setTouchEnabled(enabled);
}

// Turns the button off but not on: with a limit of 20, the 20th collected gift disables it, and
// setData or a gift event must enable it again.
void friendBase::checkAcceptGetMax() {
  if (!btn_ || !friendM) return;
  if (friendM->getAcceptNum() >= friendM->getAcceptLimit()) setBtnState(false);
}

// The button is not changed here; that waits for SEND_OR_ACCEPT. The limit is compared again
// because the count may have moved since the button was last set.
void friendBase::acceptEvent() {
  if (!friendM) return;
  if (friendM->getAcceptNum() < friendM->getAcceptLimit()) {
    if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_GET_VIT_REQ, json{{"PlayerID", id_}});
  } else if (host_.toast) {
    host_.toast(getLangTxt("今日领取体力已达上限"));
  }
}

void friendBase::onTapped() {
  // Without a handler nobody would call deselect, so the selected look that began with the press
  // is ended here.
  if (!host_.openFriend) {
    setSelBg(false);
    return;
  }
  auto self = weakRow();
  host_.openFriend(id_, [self] {
    if (auto row = self.lock()) row->setSelBg(false);
  });
}

// ---- friendBaseRefer ----

void friendBaseRefer::_initBtn() {
  // touchArea_ and onlineLab_ stay null in this row, which is why the shared methods test them
  // before use.
  btn_ = rowButton(kRowButton, "");
  btn_->setPosition(262, 45);
  addChild(btn_, 3);
  lab_ = MyLabel::create(getLangTxt("添加"), 20, Color3B{255, 255, 255});
  lab_->setPosition(50, 21);
  btn_->addChild(lab_);
  auto self = std::static_pointer_cast<friendBaseRefer>(shared_from_this());
  std::weak_ptr<friendBaseRefer> weak = self;
  btn_->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType type) {
    auto row = weak.lock();
    // canAdd_ stays true after sending; it turns false when FRIEND_ADD_SUCCESS arrives and the
    // model reports this player as asked. A full friend list gives a toast and sends nothing.
    if (!row || type != ui::TouchEventType::Ended || !row->canAdd_ || !friendM) return;
    if (friendM->getFriendGetLimit()) {
      if (row->host_.toast) row->host_.toast(getLangTxt("您的好友数量已达上限"));
      return;
    }
    if (NetworkM)
      NetworkM->sendMsg(MsgID::msgid_P_ADDORDEL_FRIEND_REQ, json{{"Flag", ADD_FRIEND_FLAG}, {"PlayerID", row->id_}});
  });
}

// Replaces the base registration, so gift and detail events do not reach this row. A name added
// here must also be removed in exitBaseToRemove below and in the base destructor.
void friendBaseRefer::resEvent() {
  if (!ObjNotificationM) return;
  std::weak_ptr<friendBaseRefer> weak = std::static_pointer_cast<friendBaseRefer>(shared_from_this());
  const std::string k = key();
  ObjNotificationM->addEventListener(
      FRIEND_ADD_SUCCESS,
      [weak] {
        auto row = weak.lock();
        if (row && friendM && friendM->isAsked(row->id_)) row->setBtnView(false);
      },
      ListenerKey(k));
  ObjNotificationM->addEventListener(
      FRIEND_CLOSE_CONTROLLER,
      [weak] {
        if (auto row = weak.lock()) row->exitBaseToRemove();
      },
      ListenerKey(k));
  listening_ = true;
}

void friendBaseRefer::exitBaseToRemove() {
  if (!listening_ || !ObjNotificationM) return;
  const std::string k = key();
  ObjNotificationM->removeEventListener(FRIEND_ADD_SUCCESS, ListenerKey(k));
  ObjNotificationM->removeEventListener(FRIEND_CLOSE_CONTROLLER, ListenerKey(k));
  listening_ = false;
}

// Hides the base setData and does not override it, so the call must go through a friendBaseRefer.
// Missing fields fall back to MID 1, level 1, an empty name and VIP 0, which hides the badge.
void friendBaseRefer::setData(const json& entry) {
  id_ = rowEntryId(entry);
  showPlayer(entry.value("MID", int64_t{1}), static_cast<int>(entry.value("Lvl", int64_t{1})),
             entry.value("Nickname", std::string()), static_cast<int>(entry.value("VipLvl", int64_t{0})));
  // Reset first, so a row bound to another player does not keep the last one's "已添加".
  setBtnView(true);
  if (friendM && friendM->isAsked(id_)) setBtnView(false);
}

void friendBaseRefer::setBtnView(bool canAdd) {
  canAdd_ = canAdd;
  if (lab_) lab_->setString(getLangTxt(canAdd ? "添加" : "已添加"));
  if (btn_) {
    btn_->setTouchEnabled(canAdd);
    btn_->setBright(canAdd);
  }
}

void friendBaseRefer::onTapped() {
  if (!host_.openPlayer) {
    setSelBg(false);
    return;
  }
  auto self = weakRow();
  host_.openPlayer(id_, "refer", [self] {
    if (auto row = self.lock()) row->setSelBg(false);
  });
}

// ---- friendBaseWait ----

void friendBaseWait::_initBtn() {
  // Two answers share the row right of the portrait: a little narrower than
  // a row's single button, so that they stand apart with a gap between.
  constexpr float kAnswerW = 92;
  refuse_ = rowButton(kRowButton, getLangTxt("拒绝"), kAnswerW);
  // At 92 wide, refuse spans x 124 to 216 and accept x 226 to 318, leaving a gap of 10 between
  // them and 7 to the row's right edge.
  refuse_->setPosition(170, 38);
  addChild(refuse_, 3);
  accept_ = rowButton(kRowAcceptButton, getLangTxt("接受"), kAnswerW);
  accept_->setPosition(272, 38);
  addChild(accept_, 3);
  std::weak_ptr<friendBaseWait> weak = std::static_pointer_cast<friendBaseWait>(shared_from_this());
  // Shared by both buttons. A full friend list stops accepting but not refusing, and the
  // requester's name goes to the screen before the request is sent.
  auto answer = [weak](int flag) {
    auto row = weak.lock();
    if (!row || !friendM) return;
    if (flag == ADD_FRIEND_FLAG && friendM->getFriendGetLimit()) {
      if (row->host_.toast) row->host_.toast(getLangTxt("您的好友数量已达上限"));
      return;
    }
    if (row->host_.answering) row->host_.answering(row->nickname_);
    if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_ACCORREF_FRIEND_REQ, json{{"Flag", flag}, {"PlayerID", row->id_}});
  };
  refuse_->addTouchEventListener([answer](ui::Widget&, ui::TouchEventType type) {
    if (type == ui::TouchEventType::Ended) answer(DEL_FRIEND_FLAG);
  });
  accept_->addTouchEventListener([answer](ui::Widget&, ui::TouchEventType type) {
    if (type == ui::TouchEventType::Ended) answer(ADD_FRIEND_FLAG);
  });
}

// Binds no button state: both answers stay available whatever the entry holds.
void friendBaseWait::setData(const json& entry) {
  id_ = rowEntryId(entry);
  showPlayer(entry.value("MID", int64_t{1}), static_cast<int>(entry.value("Lvl", int64_t{1})),
             entry.value("Nickname", std::string()), static_cast<int>(entry.value("VipLvl", int64_t{0})));
}

void friendBaseWait::onTapped() {
  if (!host_.openPlayer) {
    setSelBg(false);
    return;
  }
  auto self = weakRow();
  host_.openPlayer(id_, "wait", [self] {
    if (auto row = self.lock()) row->setSelBg(false);
  });
}

// ---- the containers ----

friendRowGrid::friendRowGrid(ui::ListView* lv, FriendRowHost host) : LV_(lv), host_(std::move(host)) {
  setAnchorPoint({0, 0});
}

// The rows stay in place and visible; they just stop hearing events.
void friendRowGrid::exitAll() {
  for (auto& r : rows_) r->exitBaseToRemove();
}

void friendRowGrid::dropLastRow() {
  if (rows_.empty()) return;
  // The order matters: rows_ keeps the row alive while its listeners and node are removed, and
  // popping first would make back() a different row.
  rows_.back()->exitBaseToRemove();
  removeChild(rows_.back().get());
  rows_.pop_back();
}

void friendRowGrid::dropAllRows() {
  while (!rows_.empty()) dropLastRow();
}

void friendRowGrid::layoutRows() {
  const size_t n = rows_.size();
  // An odd last row takes a line of its own. Five rows give (5 + 1) / 2 = 3 lines and a height of
  // 390: rows 0 and 1 stand at y 260, row 4 at y 0. No rows give height 0.
  const float height = kLine * static_cast<float>((n + 1) / 2);
  setContentSize({kWidth, height});
  for (size_t i = 0; i < n; ++i) {
    const float x = i % 2 == 0 ? 0 : kSecondX;
    rows_[i]->setPosition(x, height - kLine * static_cast<float>(i / 2 + 1));
  }
  if (LV_) LV_->refreshView();
}

void friendList::build() {
  if (!friendM) return;
  const auto* list = friendM->getFriendLst();
  const size_t entries = list ? list->size() : 0;
  const int count = friendM->getFriendNum();
  // The smaller of the counter and the list decides: a counter of 5 with 3 entries makes 3 rows,
  // and the counter is then set to 3. A negative counter makes none.
  for (int i = 0; i < count && static_cast<size_t>(i) < entries; ++i) rows_.push_back(makeRow<friendBase>());
  // The counter shows the rows there are.
  if (static_cast<int>(rows_.size()) != count) friendM->setFriendNumValue(static_cast<int>(rows_.size()));
  setAllData();
}

// The model must hold the new friend already; otherwise setAllData drops the extra row again.
void friendList::addFriend() {
  rows_.push_back(makeRow<friendBase>());
  setAllData();
}

void friendList::removeFriend() {
  if (rows_.empty()) return;
  // The last row goes whichever friend left, and rebinding moves the others up: with friends A, B,
  // C and A deleted, rows 0 and 1 now show B and C.
  dropLastRow();
  setAllData();
}

void friendList::setAllData() {
  const auto* list = friendM ? friendM->getFriendLst() : nullptr;
  // Rows follow the entries; a count the list cannot fill makes no row.
  const size_t entries = list ? list->size() : 0;
  while (rows_.size() > entries) dropLastRow();
  // A null list gave zero entries and so zero rows, which keeps the dereference out of reach.
  // Surplus entries get no row here; growing is left to build and addFriend.
  for (size_t i = 0; i < rows_.size(); ++i) rows_[i]->setData((*list)[i]);
  layoutRows();
}

void waitList::build() {
  const int n = friendM ? friendM->getReqNum() : 0;
  for (int i = 0; i < n; ++i) rows_.push_back(makeRow<friendBaseWait>());
  setAllData();
}

void waitList::addWait() {
  rows_.push_back(makeRow<friendBaseWait>());
  setAllData();
}

void waitList::removeWait() {
  if (rows_.empty()) return;
  dropLastRow();
  setAllData();
}

// The model's requests must be cleared first, because setAllData makes a row again for each one
// still there.
void waitList::removeAllWaits() {
  dropAllRows();
  setAllData();
}

void waitList::setAllData() {
  std::vector<json>* req = friendM ? friendM->reqLst() : nullptr;
  // Sorts the model's own list in place, so entry i and row i agree afterwards. Positions may
  // shift, hence the rebinding of the whole grid.
  if (req) sortByLevel(*req);
  const size_t entries = req ? req->size() : 0;
  while (rows_.size() > entries) dropLastRow();
  while (rows_.size() < entries) rows_.push_back(makeRow<friendBaseWait>());
  // setData is not virtual, so the cast picks the request version; it holds because this class
  // fills rows_ with friendBaseWait alone.
  for (size_t i = 0; i < rows_.size(); ++i) static_cast<friendBaseWait&>(*rows_[i]).setData((*req)[i]);
  layoutRows();
}

void referrerList::setAllData() {
  // Set even when the reply brings no players, so hasRows tells that data was applied, not that
  // rows exist.
  made_ = true;
  dropAllRows();
  // A copy is sorted here, unlike the requests, so the model's order stays as it was.
  std::vector<json> list = friendM ? friendM->getRefLst() : std::vector<json>{};
  sortByLevel(list);
  // The clamp at 0 comes before the cast, as -1 would become a huge size_t and let the whole list
  // through. With 10 entries and a count of 6, the six highest levels are shown.
  const size_t n = std::min<size_t>(list.size(), static_cast<size_t>(std::max(0, friendM ? friendM->getRefNum() : 0)));
  for (size_t i = 0; i < n; ++i) {
    auto row = makeRow<friendBaseRefer>();
    row->setData(list[i]);
    rows_.push_back(row);
  }
  layoutRows();
}

}  // namespace orv::app
