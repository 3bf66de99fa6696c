/*
 * Runs the friends screen: the tabs, the gift counters, the one-key gift and the friend list, plus
 * a panel for requests, search and recommendations. The data lives in friendM, and the widgets are
 * redrawn from it when an event or a call from its network object arrives. onEnter connects calls,
 * events and widgets, and onExit disconnects them. uiFriendMore is created when a tab other than
 * the friends one is first opened; it handles its own server replies and reports through the
 * controller's toast, marker and counter methods. Callbacks that reach back into the screen or
 * that panel test a weak pointer or a life guard first.
 */
#include "app/uitab/friend/uiFriendController.h"

#include <algorithm>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/ScreenLayer.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/events/FriendEvents.h"
#include "app/config/BuildConfig.h"
#include "app/effects/MyShaderM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/friend/FriendNetwork.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/PanelShowPlayerInfo.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/nodeGray.h"
#include "app/uitab/common/text/FaceFit.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/friend/friendDB/FriendDBs.h"
#include "app/uitab/friend/friendView/myAddFriend.h"
#include "app/uitab/friend/friendView/myFriendDetail.h"
#include "app/uitab/mainmenu/MainMenuBtnSelName.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "base/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"

namespace orv::app {

using namespace engine;
using nlohmann::json;

namespace {

constexpr const char* kOtherFriendLayout = "res/uitab/uiFriend/otherFriend.json";
constexpr Color3B kFriTitleGold{255, 214, 90};
constexpr Color3B kFriTitleWhite{255, 255, 255};
constexpr Color3B kFriBody{172, 176, 206};

// The nickname of a gift reply's entry, whichever shape it has: PlayerIf
// holding BaseIf, or PlayerIf being the base block itself.
std::optional<std::string> giftEntryNickname(const json& entry) {
  if (!entry.is_object()) return std::nullopt;
  const auto p = entry.find("PlayerIf");
  if (p == entry.end() || !p->is_object()) return std::nullopt;
  // Starts at PlayerIf and moves down only if BaseIf is there, so {PlayerIf: {BaseIf: {Nickname:
  // "A"}}} and {PlayerIf: {Nickname: "A"}} both give "A".
  const json* holder = &*p;
  if (const auto b = p->find("BaseIf"); b != p->end() && b->is_object()) holder = &*b;
  const auto n = holder->find("Nickname");
  // An empty nickname counts as none, so the caller shows no toast with a gap where the name
  // belongs.
  if (n == holder->end() || !n->is_string() || n->get_ref<const std::string&>().empty()) return std::nullopt;
  return n->get<std::string>();
}

}  // namespace

// One handle for the whole program, through which panels and dialogs reach the open screen's
// layer. It is weak, so it does not keep a closed screen alive; lock can return null and callers
// test for that.
std::weak_ptr<UIControl>& FRIEND_UIC() {
  static std::weak_ptr<UIControl> uic;
  return uic;
}

// ---- the screen ----

uiFriendController::uiFriendController(json startParams) : startParams_(std::move(startParams)) {}
uiFriendController::~uiFriendController() = default;

std::weak_ptr<uiFriendController> uiFriendController::self() {
  return std::static_pointer_cast<uiFriendController>(shared_from_this());
}

void uiFriendController::playSound(const std::string& name) {
  if (Audio) Audio->playSound(std::string(kSoundDir) + name + ".mp3", uiC());
}

void uiFriendController::toast(const std::string& text) { showToast(text, uiC()); }

// The services a list row may use. Rows get these functions and not the controller, and those that
// need the screen lock it first.
FriendRowHost uiFriendController::rowHost() {
  auto me = self();
  FriendRowHost h;
  h.toast = [me](const std::string& t) {
    if (auto s = me.lock()) s->toast(t);
  };
  // deselect has to run once on each path: at once if no panel can be opened, otherwise it goes to
  // the panel, which calls it in exitToRemove.
  h.openFriend = [me](int64_t id, std::function<void()> deselect) {
    auto s = me.lock();
    auto ui = s ? s->uiCPtr() : nullptr;
    auto layer = ui ? ui->getLayer() : nullptr;
    const friendObj* f = friendM ? friendM->getFriendObjByID(id) : nullptr;
    if (!layer || !f) {
      if (deselect) deselect();
      return;
    }
    auto panel = myFriendDetail::create(std::move(deselect));
    // The panel joins the layer before it has a profile; it pops in when the server's reply to
    // setData's request arrives.
    layer->addChild(panel, friendDetailBase::kPanelZOrder);
    panel->setData(*f);
  };
  h.openPlayer = [](int64_t id, const char*, std::function<void()> deselect) {
    PanelShowPlayerInfo::open({id, 180});
    // The player panel is not given deselect, so the row is released right away and not when that
    // panel closes.
    if (deselect) deselect();
  };
  h.answering = [me](const std::string& nickname) {
    // Keeps the name of the player being answered, because onAnswer builds its toast from it and
    // not from the reply.
    if (auto s = me.lock(); s && s->more_) s->more_->setAccOrRefFriendNickname(nickname);
  };
  return h;
}

void uiFriendController::onEnter() {
  playSound("panel_1_open");
  auto me = self();
  // Made before host and calls, which both take it, and given up again in onExit.
  alive_ = std::make_shared<int>(0);
  if (friendM && friendM->network()) {
    FriendHost host;
    host.alive = alive_;
    host.toast = [me](const std::string& t) {
      if (auto s = me.lock()) s->toast(t);
    };
    host.offerBackSend = [me](int64_t giver, int64_t gained) {
      auto s = me.lock();
      auto ui = s ? s->uiCPtr() : nullptr;
      auto layer = ui ? ui->getLayer() : nullptr;
      if (layer) layer->addChild(friendBackSendVitDB::create(ui, giver, gained), friendDB::kZOrder);
    };
    FriendScreenCalls calls;
    calls.alive = alive_;
    calls.friendChange = [me](int flag) {
      if (auto s = me.lock()) s->friendChange(flag);
    };
    calls.setMarkerShow = [me] {
      if (auto s = me.lock()) s->setMarkerShow();
    };
    calls.onSendVitSuccess = [me](const json& info) {
      if (auto s = me.lock()) s->onSendVitSuccess(info);
    };
    calls.setSendNum = [me] {
      if (auto s = me.lock()) s->setSendNum();
    };
    calls.setAcceptNum = [me] {
      if (auto s = me.lock()) s->setAcceptNum();
    };
    calls.passToday = [me] {
      if (auto s = me.lock()) s->passToday();
    };
    calls.refreshFriendList = [me] {
      if (auto s = me.lock(); s && s->friendList_) s->friendList_->setAllData();
    };
    friendM->network()->setUic(std::move(host), std::move(calls));
  }
  // Set before the widgets are built, so what they create can already find the screen.
  FRIEND_UIC() = uiCPtr();
  buildWidgets();
  // The bars show this screen's own button grey while it is open.
  ensureMainMenuBtnSelName().setHorSelName("Fendofriend");
  // The task corner is the city's: here it would stand on the gift counts.
  syncLoadResMenuChat(*this, true, MenuBarOptions{true, false}, true, [](UIController& screen) {
    if (auto menu = screen.uiMainMenu.lock())
      if (auto* bars = dynamic_cast<UIMainMenuController*>(menu->getControler())) bars->setTaskEnabled(false);
  });
  if (ObjNotificationM && uiWidget()) {
    // The three listeners share one key, and onExit removes them by name with that key. An event
    // added here needs its name added there as well.
    ObjNotificationM->addEventListener(
        FRIEND_INC_OR_CUT,
        [me](EventData* p) {
          auto s = me.lock();
          if (s && p && p->is_object()) s->friendChange(p->value("isAdd", 0));
        },
        ListenerKey(kListenerKey));
    ObjNotificationM->addEventListener(
        FRIEND_MARKER_SHOW,
        [me] {
          if (auto s = me.lock()) s->setMarkerShow();
        },
        ListenerKey(kListenerKey));
    ObjNotificationM->addEventListener(
        FRIEND_SEND_VIT_SUCCESS,
        [me] {
          if (auto s = me.lock()) s->oneKeyCheck();
        },
        ListenerKey(kListenerKey));
    listening_ = true;
  }
  // First drawing from the model; after this the pieces change only through the events and calls
  // connected above.
  refreshCounter();
  setSendNum();
  setAcceptNum();
  setMarkerShow();
  oneKeyCheck();
  // A startType of "search" opens the requests tab; other values, or no object at all, open the
  // friends tab.
  const bool search = startParams_.is_object() && startParams_.value("startType", std::string()) == "search";
  chooseTab(search ? kRequests : kFriends);
}

// The handle is global, so it is pointed at this screen again on return, in case another one has
// set it meanwhile.
void uiFriendController::onResume() { FRIEND_UIC() = uiCPtr(); }

void uiFriendController::onExit() {
  if (auto* selection = mainMenuBtnSelName()) selection->setHorSelName();
  // Detached first, so that the network object does not call into a screen that is being taken
  // down.
  if (friendM && friendM->network()) friendM->network()->setUic(std::nullopt, std::nullopt);
  alive_.reset();
  if (ObjNotificationM) {
    // Posted while more_ still exists: its listener for this event removes the panel's own
    // registrations.
    ObjNotificationM->postEvent(FRIEND_CLOSE_CONTROLLER);
    if (listening_)
      for (auto name : {FRIEND_INC_OR_CUT, FRIEND_MARKER_SHOW, FRIEND_SEND_VIT_SUCCESS})
        ObjNotificationM->removeEventListener(name, ListenerKey(kListenerKey));
  }
  if (friendList_) friendList_->exitAll();
  listening_ = false;
  // The panel holds a plain reference to this controller, so it is ended here, before the
  // controller can go.
  more_.reset();
}

// Nodes are looked up by name and may be missing from the layout; that piece is then left out, and
// later uses test its pointer. Without a root nothing is built, not even friendList_.
void uiFriendController::buildWidgets() {
  auto* root = uiWidget();
  if (!root) return;
  auto me = self();
  basePanel_ = root->seekByName("base_panel");
  morePanelHolder_ = root->seekByName("Panel_more");
  oneKeyBtn_ = root->seekByName("one_key_btn");
  marker_ = root->seekByName("new_marker_img");
  const char* tabNames[3] = {"friend_btn", "wait_btn", "referrer_btn"};
  const char* tabTitles[3] = {"好友", "等待", "推荐"};
  for (int i = 0; i < 3; ++i) {
    tabBtns_[i] = root->seekByName(tabNames[i]);
    if (!tabBtns_[i]) continue;
    const bool english = config().isEnglish();
    // The English third title is a fixed, longer word, so it starts at size 18 and not 24 before
    // it is fitted to the button.
    std::string title = english && i == 2 ? "Recommended" : getLangTxt(tabTitles[i]);
    tabTitles_[i] = MyLabel::newOutline(title, english && i == 2 ? 18.0f : 24.0f, kFriTitleWhite);
    const auto size = tabBtns_[i]->getContentSize();
    tabTitles_[i]->setPosition(size.width / 2, size.height / 2);
    fitToFace(*tabTitles_[i], *tabBtns_[i]);
    tabBtns_[i]->addChild(tabTitles_[i], 2);
    if (auto* w = dynamic_cast<ui::Widget*>(tabBtns_[i])) {
      w->setTouchEnabled(true);
      // Tabs are numbered from 1 and the arrays from 0, hence i + 1 here and t - 1 in tabButton.
      w->addTouchEventListener([me, t = i + 1](ui::Widget&, ui::TouchEventType type) {
        if (auto s = me.lock(); s && type == ui::TouchEventType::Ended) {
          s->chooseTab(t);
          s->playSound("panel_2_open");
        }
      });
    }
  }
  // Go by the captions here, not the node names: accept_vit_lab carries the count of gifts left to
  // send, and send_vit_lab below carries the count left to receive.
  if (auto* lab = dynamic_cast<ui::Text*>(root->seekByName("accept_vit_lab"))) {
    lab->setString(getLangTxt("送体力次数") + langMarks("："));
    sendLeft_ = MyLabel::newOutline("0", 22, Color3B{0, 255, 0});
    sendLeft_->setAnchorPoint({0, 0.5f});
    // Read after setString, so the number stands 6 to the right of the translated caption,
    // whatever its width.
    sendLeft_->setPosition(lab->getContentSize().width + 6, lab->getContentSize().height / 2);
    lab->addChild(sendLeft_);
  }
  if (auto* lab = dynamic_cast<ui::Text*>(root->seekByName("send_vit_lab"))) {
    lab->setString(getLangTxt("收体力次数") + langMarks("："));
    acceptLeft_ = MyLabel::newOutline("0", 22, Color3B{0, 255, 0});
    acceptLeft_->setAnchorPoint({0, 0.5f});
    acceptLeft_->setPosition(lab->getContentSize().width + 6, lab->getContentSize().height / 2);
    lab->addChild(acceptLeft_);
  }
  if (auto* top = root->seekByName("top_bg_img")) {
    auto title = MyLabel::newOutline(getLangTxt("好友"), 30, Color3B{192, 196, 243});
    title->setPosition(top->getContentSize().width / 2, top->getContentSize().height / 2);
    top->addChild(title);
    counter_ = MyLabel::newOutline("", 22, kFriBody);
    counter_->setAnchorPoint({1, 0.5f});
    counter_->setPosition(top->getContentSize().width - 20, top->getContentSize().height / 2);
    top->addChild(counter_);
  }
  if (oneKeyBtn_) {
    auto cap = MyLabel::newOutline(getLangTxt("一键送体"), 22, kFriTitleWhite);
    cap->setPosition(oneKeyBtn_->getContentSize().width / 2, oneKeyBtn_->getContentSize().height / 2);
    oneKeyBtn_->addChild(cap, 2);
    if (auto* w = dynamic_cast<ui::Widget*>(oneKeyBtn_)) {
      w->setTouchEnabled(true);
      w->addTouchEventListener([me](ui::Widget&, ui::TouchEventType type) {
        if (auto s = me.lock(); s && type == ui::TouchEventType::Ended) s->oneKeyTap();
      });
    }
  }
  auto* lv = dynamic_cast<ui::ListView*>(root->seekByName("friend_listview"));
  if (basePanel_) {
    noFriend_ = MyLabel::newOutline(getLangTxt("您暂时还没有一个好友，快去添加一下吧"), 24, kFriBody);
    noFriend_->setPosition(basePanel_->getContentSize().width / 2, basePanel_->getContentSize().height / 2);
    // Hidden until refreshCounter has looked at the friend count, so it does not flash up for a
    // player who has friends.
    noFriend_->setVisible(false);
    basePanel_->addChild(noFriend_, 5);
  }
  // The list is made even without a list view, so friendList_ is valid once this method has passed
  // its root check.
  friendList_ = make<friendList>(lv, rowHost());
  if (lv) lv->pushBackCustomItem(friendList_);
  friendList_->build();
  if (auto ui = uiCPtr(); ui && ui->getLayer()) {
    back_ = PanelBackButton::create(ui->getLayer().get(), [me](ui::Widget&, ui::TouchEventType) {
      if (auto s = me.lock()) s->closeScreen();
    });
  }
}

// Only asks ScenesM to destroy the screen by its name; the disconnecting is done in onExit.
void uiFriendController::closeScreen() {
  auto ui = uiCPtr();
  if (ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
}

// Null for a number outside 1 to 3, for a missing node and for a node that is not a widget.
ui::Widget* uiFriendController::tabButton(int t) const {
  return t >= 1 && t <= 3 ? dynamic_cast<ui::Widget*>(tabBtns_[t - 1]) : nullptr;
}

void uiFriendController::chooseTab(int t) {
  // An unknown number is dropped before tab_ changes, so tab_ stays a valid tab.
  if (t < kFriends || t > kRecommendations) return;
  tab_ = t;
  for (int i = 1; i <= 3; ++i) {
    // The open tab stands pressed and takes no finger: it is where the player is.
    if (auto* b = tabButton(i)) {
      b->setHighlighted(i == t);
      b->setTouchEnabled(i != t);
    }
    if (tabTitles_[i - 1]) {
      const Color3B c = i == t ? kFriTitleGold : kFriTitleWhite;
      tabTitles_[i - 1]->setTextColor(Color4B{c.r, c.g, c.b, 255});
    }
  }
  if (t == kFriends) {
    if (basePanel_) basePanel_->setVisible(true);
    // Hidden, not destroyed: the typed search text, the lists and the recommendations are still
    // there when the player comes back.
    if (more_) more_->closeSelf();
    return;
  }
  if (basePanel_) basePanel_->setVisible(false);
  // Created on first need. Its constructor registers the reply handlers, so a player who stays on
  // the friends tab does not set them up.
  if (!more_) more_ = std::make_unique<uiFriendMore>(*this, morePanelHolder_);
  more_->openSelf();
  // btnState numbers its two pages on its own: 1 for requests, 2 for recommendations.
  more_->btnState(t == kRequests ? 1 : 2);
}

// For example "12/50", or "0/0" without a model. uiFriendMore uses the same text, so both counters
// agree.
std::string uiFriendController::friendCounterText() const {
  const int n = friendM ? friendM->getFriendNum() : 0;
  return std::to_string(n) + "/" + std::to_string(friendM ? friendM->getFriendMax() : 0);
}

// Also updates the counter on the second panel, which would otherwise keep the old number while it
// is hidden.
void uiFriendController::refreshCounter() {
  if (counter_) counter_->setString(getLangTxt("好友数量") + ":" + friendCounterText());
  if (noFriend_) noFriend_->setVisible(!friendM || friendM->getFriendNum() == 0);
  if (more_) more_->setFriNum();
}

void uiFriendController::setSendNum() {
  // Shows what is left, not what was used: a limit of 10 with 4 sent gives 6, and 12 sent gives 0
  // and not -2.
  if (sendLeft_ && friendM) sendLeft_->setString(std::to_string(std::max(0, friendM->getSendLimit() - friendM->getSendNum())));
}

void uiFriendController::setAcceptNum() {
  if (acceptLeft_ && friendM)
    acceptLeft_->setString(std::to_string(std::max(0, friendM->getAcceptLimit() - friendM->getAcceptNum())));
}

void uiFriendController::setMarkerShow() {
  if (marker_) marker_->setVisible(friendM && friendM->getReqNum() > 0);
}

// Redraws what depends on the daily gift counts: both counters and the state of the one-key
// button.
void uiFriendController::passToday() {
  setSendNum();
  setAcceptNum();
  oneKeyCheck();
}

// Rows change only for the add and delete flags, while the counter and the one-key state are
// refreshed for any flag. The model must already hold the change, as everything here reads from
// it.
void uiFriendController::friendChange(int flag) {
  if (friendList_) {
    if (flag == ADD_FRIEND_FLAG) friendList_->addFriend();
    else if (flag == DEL_FRIEND_FLAG) friendList_->removeFriend();
  }
  refreshCounter();
  oneKeyCheck();
}

void uiFriendController::oneKeyCheck() {
  if (!friendM) return;
  friendM->getFriendLst();
  // Stored before the button is tested, because oneKeyTap relies on oneKeyInfo_ as well as on the
  // colour.
  oneKeyInfo_ = friendM->doOneKey();
  if (!oneKeyBtn_) return;
  // Grey is only a look: the button still takes taps, so that oneKeyTap can tell the player why
  // nothing is sent.
  if (oneKeyInfo_.toSendNum == 0) nodeGray::setGray(oneKeyBtn_, SHADERE_GRAY);
  else if (MyShaderM) MyShaderM->resetDefault(oneKeyBtn_);
}

void uiFriendController::oneKeyTap() {
  // Worked out anew, since gifts may have been sent since the button was last drawn.
  oneKeyCheck();
  if (oneKeyInfo_.toSendNum == 0) {
    // Two reasons for having nobody to send to: a lastNum of 0 means the day's gifts are used up;
    // with 3 left, for example, each friend has already had one.
    toast(getLangTxt(oneKeyInfo_.lastNum == 0 ? "赠送体力次数已达上限" : "所有玩家都已经赠送过，每个好友每日只能赠送一次"));
    return;
  }
  auto ui = uiCPtr();
  auto layer = ui ? ui->getLayer() : nullptr;
  if (!layer) return;
  // A copy for the dialog's callback: oneKeyCheck can rewrite oneKeyInfo_ while the dialog is
  // open, and Num and PIDLst must describe the same list.
  const std::vector<int64_t> ids = oneKeyInfo_.friendsLst;
  auto d = friendOneKeyVitDB::create(oneKeyInfo_, ui, nullptr, [ids] {
    if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_GVIE_VIT_REQ, json{{"Num", ids.size()}, {"PIDLst", ids}});
  });
  layer->addChild(d, friendDB::kOneKeyZOrder);
}

void uiFriendController::onSendVitSuccess(const json& info) {
  const int64_t cur = info.value("CurVitValue", int64_t{0});
  const int n = info.value("friendNum", 0);
  const auto name = giftEntryNickname(info.value("friend", json()));
  // English words need a space around the number or name; the other texts are joined without one.
  const std::string gap = config().isEnglish() ? " " : "";
  // More than one friend gives the count, as in "3位好友". A single friend is named, and without a
  // readable name there is no toast.
  if (n > 1) toast(getLangTxt("您成功赠送") + gap + std::to_string(n) + getLangTxt("位") + getLangTxt("好友") + gap + getLangTxt("体力"));
  else if (name) toast(getLangTxt("您成功赠送") + gap + *name + gap + getLangTxt("体力"));
  // The stamina is the reply's at once: a screen closed before the toast
  // ends must not lose it.
  if (Player) Player->setVit(cur);
}

// ---- the requests and recommendations panel ----

uiFriendMore::uiFriendMore(uiFriendController& screen, Node* holder) : screen_(screen) {
  auto layout = ui::loadLayout(kOtherFriendLayout);
  Node* base = layout ? layout->seekByName("base_img") : nullptr;
  // On this early return root_ stays null and no handler is registered; the other methods test
  // their pointers and so do nothing visible.
  if (!base || !holder) {
    logError("uiFriend: the requests panel's layout lacks base_img");
    return;
  }
  // root_ takes ownership before the node leaves the layout, which would otherwise free it on
  // removal.
  root_ = base->shared_from_this();
  root_->removeFromParent();
  holder->addChild(root_);
  waitPanel_ = root_->seekByName("wait_panel");
  referPanel_ = root_->seekByName("referrer_panel");
  clearBtn_ = root_->seekByName("wait_clear_btn");
  findBtn_ = root_->seekByName("find_btn");
  reReferBtn_ = root_->seekByName("re_referrer_btn");
  // The layout brings tab buttons of its own; they are hidden because the controller's tabs do the
  // switching.
  for (const char* n : {"wait_btn", "referrer_btn"})
    if (auto* b = root_->seekByName(n)) b->setVisible(false);
  if (auto* lab = dynamic_cast<ui::Text*>(root_->seekByName("find_lab"))) lab->setString(getLangTxt("查找"));
  if (auto* top = root_->seekByName("top_bg_img")) {
    counter_ = MyLabel::newOutline("", 22, kFriBody);
    counter_->setAnchorPoint({1, 0.5f});
    counter_->setPosition(top->getContentSize().width - 20, top->getContentSize().height / 2);
    top->addChild(counter_);
  }
  setFriNum();
  // root_ stays a child of holder when this object is destroyed, so a touch can come later than
  // that. The guard is tested before fn, whose captured this would by then be dangling.
  auto guard = alive_.watch();
  // Accepts a null node, since the cast then gives null too, so callers need not test the buttons
  // they pass.
  auto on = [guard](Node* w, std::function<void()> fn) {
    auto* b = dynamic_cast<ui::Widget*>(w);
    if (!b) return;
    b->setTouchEnabled(true);
    b->addTouchEventListener([guard, fn](ui::Widget&, ui::TouchEventType type) {
      if (!guard.expired() && type == ui::TouchEventType::Ended) fn();
    });
  };
  if (clearBtn_) {
    auto cap = MyLabel::newOutline(getLangTxt("一键拒绝"), 22, kFriTitleWhite);
    cap->setPosition(clearBtn_->getContentSize().width / 2, clearBtn_->getContentSize().height / 2);
    clearBtn_->addChild(cap, 2);
  }
  if (reReferBtn_) {
    auto cap = MyLabel::newOutline(getLangTxt("重新推荐"), 22, kFriTitleWhite);
    cap->setPosition(reReferBtn_->getContentSize().width / 2, reReferBtn_->getContentSize().height / 2);
    reReferBtn_->addChild(cap, 2);
  }
  on(clearBtn_, [this] { rejectAll(); });
  on(findBtn_, [this] { find(); });
  on(reReferBtn_, [this] {
    screen_.playSound("panel_2_open");
    reqToSend();
  });
  if (waitPanel_) {
    emptyLab_ = MyLabel::newOutline(getLangTxt("暂时没有好友申请，可以去推荐分类看看"), 24, kFriBody);
    emptyLab_->setPosition(waitPanel_->getContentSize().width / 2, waitPanel_->getContentSize().height / 2);
    // noLabVisible decides when this shows; until then the waiting requests are unknown to the
    // panel.
    emptyLab_->setVisible(false);
    waitPanel_->addChild(emptyLab_, 5);
    if (auto* bg = root_->seekByName("editbox_bg_img")) {
      field_ = ui::TextField::create(getLangTxt("点击输入玩家名称") + "...", "", 22);
      field_->setMaxLength(kSearchMaxChars);
      // A fixed box on its plate: a long name shows its end inside the
      // plate rather than growing the field over the find button.
      field_->ignoreContentAdaptWithSize(false);
      // Narrower than the plate by the inset on both sides, which matches the start position set
      // below.
      field_->setContentSize({bg->getContentSize().width - 2 * kSearchInset, bg->getContentSize().height});
      field_->setAnchorPoint({0, 0.5f});
      field_->setPosition(kSearchInset, bg->getContentSize().height / 2);
      bg->addChild(field_);
    }
  }
  // The replies belong to the screen: they go when it exits.
  if (NetworkM) {
    MsgOwner* owner = screen_.uiC();
    // Takes a member function, so the three replies share one wrapper that tests the guard before
    // using this.
    auto reg = [this, owner, guard](int id, void (uiFriendMore::*fn)(const json&)) {
      NetworkM->registerMsg(
          id,
          [this, guard, fn](int32_t, uint32_t, int32_t, MsgData& data) {
            if (!guard.expired()) (this->*fn)(data);
          },
          owner);
    };
    reg(MsgID::msgid_P_ACCORREF_FRIEND_ACK, &uiFriendMore::onAnswer);
    reg(MsgID::msgid_P_SEARCH_FRIEND_ACK, &uiFriendMore::onSearch);
    reg(MsgID::msgid_P_REC_FREIND_ACK, &uiFriendMore::onRecommend);
  }
  if (ObjNotificationM) {
    ObjNotificationM->addEventListener(
        FRIEND_NEW_WAIT,
        [this, guard] {
          if (!guard.expired()) onNewWait();
        },
        ListenerKey("uiFriendWait"));
    ObjNotificationM->addEventListener(
        FRIEND_CLOSE_CONTROLLER,
        [guard] {
          if (guard.expired() || !ObjNotificationM) return;
          // Removes both registrations, its own included. The destructor does the same for a panel
          // that ends without this event.
          ObjNotificationM->removeEventListener(FRIEND_NEW_WAIT, ListenerKey("uiFriendWait"));
          ObjNotificationM->removeEventListener(FRIEND_CLOSE_CONTROLLER, ListenerKey("uiFriendWait"));
        },
        ListenerKey("uiFriendWait"));
  }
}

uiFriendMore::~uiFriendMore() {
  if (ObjNotificationM) {
    ObjNotificationM->removeEventListener(FRIEND_NEW_WAIT, ListenerKey("uiFriendWait"));
    ObjNotificationM->removeEventListener(FRIEND_CLOSE_CONTROLLER, ListenerKey("uiFriendWait"));
  }
  // Exists only once the recommendations page has been opened.
  if (referList_) referList_->exitAll();
}

bool uiFriendMore::shown() const { return root_ && root_->isVisible(); }
void uiFriendMore::openSelf() {
  if (root_) root_->setVisible(true);
}
void uiFriendMore::closeSelf() {
  if (root_) root_->setVisible(false);
}

void uiFriendMore::setFriNum() {
  if (counter_) counter_->setString(getLangTxt("好友数量") + ":" + screen_.friendCounterText());
}

void uiFriendMore::btnState(int tab) {
  // Exactly one page is visible: 1 is the requests page, and any other number shows
  // recommendations.
  if (waitPanel_) waitPanel_->setVisible(tab == 1);
  if (referPanel_) referPanel_->setVisible(tab != 1);
  if (tab == 1) initWaitList();
  else initreferrerList();
}

void uiFriendMore::initWaitList() {
  // Built on the first visit only. Later changes come row by row through addWait, removeWait and
  // removeAllWaits.
  if (!waitList_) {
    auto* lv = root_ ? dynamic_cast<ui::ListView*>(root_->seekByName("wait_listview")) : nullptr;
    waitList_ = make<waitList>(lv, screen_.rowHost());
    if (lv) lv->pushBackCustomItem(waitList_);
    waitList_->build();
  }
  noLabVisible();
}

// The empty line and the reject-all button are opposites: with no request waiting the line shows
// and the button is hidden.
void uiFriendMore::noLabVisible() {
  const bool none = !friendM || friendM->getReqNum() == 0;
  if (emptyLab_) emptyLab_->setVisible(none);
  if (clearBtn_) clearBtn_->setVisible(!none);
}

// An empty field is answered on the spot; otherwise the result comes back through onSearch.
void uiFriendMore::find() {
  const std::string text = field_ ? field_->getText() : std::string();
  if (text.empty()) {
    screen_.toast(getLangTxt("搜索的玩家不能为空"));
    return;
  }
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_SEARCH_FRIEND_REQ, json{{"Name", text}});
}

void uiFriendMore::rejectAll() {
  auto ui = screen_.uiCPtr();
  auto layer = ui ? ui->getLayer() : nullptr;
  if (!layer) return;
  auto d = friendClearReqByOneDB::create(ui);
  d->setSureEvent([] {
    // A PlayerID of 0 with the delete flag stands for all requests, and onAnswer recognises the
    // reply by the same pair. It is sent only from the dialog's sure event.
    if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_ACCORREF_FRIEND_REQ, json{{"Flag", DEL_FRIEND_FLAG}, {"PlayerID", 0}});
  });
  layer->addChild(d, friendDB::kZOrder);
}

void uiFriendMore::onAnswer(const json& ack) {
  if (!friendM || !friendM->hasData()) return;
  ServerFieldReader r("friend request answer");
  const auto flag = r.whole(ack, "Flag", 0, 9).valueOr(0);
  const auto id = r.whole(ack, "PlayerID", 0, kMaxFriendPlayerId).value;
  const auto exist = r.whole(ack, "Exist", 0, 9).valueOr(0);
  // Defaults to -1, so that a missing type is taken neither for 0 (the other side is full) nor for
  // 1 (accepted).
  const auto exType = r.whole(ack, "ExType", 0, 99).valueOr(-1);
  r.logFaults();
  // A missing id ends here, but 0 goes on, because it is the reply to rejecting all.
  if (!id) return;
  if (*id == 0 && flag == DEL_FRIEND_FLAG) {
    friendM->removeAllReqPlayer();
    if (waitList_) waitList_->removeAllWaits();
    if (ObjNotificationM) ObjNotificationM->postEvent(FRIEND_MARKER_SHOW);
  } else {
    // The model goes first: removeWait is given no id, so the list has to work from what the model
    // still holds.
    friendM->removeReqPlayer(*id);
    if (waitList_) waitList_->removeWait();
    if (ObjNotificationM) ObjNotificationM->postEvent(FRIEND_MARKER_SHOW);
    // The friend count and the friend list are touched only when Exist is 0; the request has been
    // taken off the list in either case.
    if (exist == 0) {
      friendM->setFriendNum(ack);
      if (flag == ADD_FRIEND_FLAG) {
        if (exType == 0) {
          screen_.toast(getLangTxt("对方好友已经达到上限"));
        } else if (exType == 1) {
          const auto list = ack.find("FriendIf");
          const json* first = list != ack.end() && list->is_array() && !list->empty() ? &(*list)[0] : nullptr;
          const json* p = first && first->is_object() && first->contains("PlayerIf") ? &(*first)["PlayerIf"] : nullptr;
          // The first entry is added only if it carries a whole, non-zero MID; otherwise neither
          // the toast nor the event follows.
          const bool hasMid = p && p->is_object() && p->value("MID", json()).is_number_integer() && (*p)["MID"].get<int64_t>() != 0;
          if (hasMid && friendM->addFriendObj(*first)) {
            screen_.toast(accOrRefFriendNickName_.empty()
                              ? getLangTxt("您已接受该好友的请求")
                              : getLangTxt("您已接受") + " " + accOrRefFriendNickName_ + " " + getLangTxt("为好友"));
            // Posted after the model has the friend, as the controller answers it by adding the
            // row and recounting.
            if (ObjNotificationM) ObjNotificationM->postEvent(FRIEND_INC_OR_CUT, json{{"isAdd", ADD_FRIEND_FLAG}});
          }
        }
      }
    }
    if (flag == DEL_FRIEND_FLAG) screen_.toast(getLangTxt("您已处理该好友请求"));
  }
  noLabVisible();
  // Called directly as well as through the event, so the marker is right even without
  // ObjNotificationM.
  screen_.setMarkerShow();
}

void uiFriendMore::onSearch(const json& ack) {
  ServerFieldReader r("friend search reply");
  const auto num = r.whole(ack, "Num", 0, 100).valueOr(0);
  const json* list = r.list(ack, "PlayerLst", 100);
  r.logFaults();
  // Cleared before the result is judged, so a search that finds nobody does not leave the previous
  // players in results_.
  results_.clear();
  if (num == 0 || !list || list->empty()) {
    screen_.toast(getLangTxt("无此玩家，请重新搜索"));
    return;
  }
  // Takes the smaller of Num and the list's length: Num 2 with five entries copies two, Num 5 with
  // three entries copies three.
  for (size_t i = 0; i < list->size() && static_cast<int64_t>(i) < num; ++i) results_.push_back((*list)[i]);
  // One panel per player found; the last stands on top.
  auto ui = screen_.uiCPtr();
  auto layer = ui ? ui->getLayer() : nullptr;
  if (!layer) return;
  for (const auto& p : results_) {
    auto panel = myAddFriend::create();
    // A panel whose data cannot be read is not added and is freed at the end of this pass; the
    // others still show.
    if (panel->setData(p)) layer->addChild(panel, friendDetailBase::kPanelZOrder);
  }
}

void uiFriendMore::onNewWait() {
  // There is no list before the requests page is first opened, but the empty line and the reject
  // button are kept up to date anyway.
  if (waitList_) waitList_->addWait();
  noLabVisible();
}

void uiFriendMore::initreferrerList() {
  // Asks the server once, on the first visit. After that a new set comes only from the button, so
  // switching tabs does not change the players shown.
  if (referAsked_) return;
  referAsked_ = true;
  auto* lv = root_ ? dynamic_cast<ui::ListView*>(root_->seekByName("referrer_listview")) : nullptr;
  referList_ = make<referrerList>(lv, screen_.rowHost());
  if (lv) lv->pushBackCustomItem(referList_);
  reqToSend();
}

void uiFriendMore::reqToSend() {
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_REC_FREIND_REQ, json{{"Ext", 0}});
}

void uiFriendMore::onRecommend(const json& ack) {
  if (!friendM) return;
  // Stored in the model before the list is refilled, since setAllData is given no data of its own.
  friendM->setReferFriend(ack);
  if (referList_) referList_->setAllData();
}

}  // namespace orv::app
