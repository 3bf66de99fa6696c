/*
 * Runs a friend's detail panel: it asks the server for the profile, fills the card from the reply
 * and serves the four buttons. create makes buttons and listeners, setData registers for the reply
 * and sends the request, and onPlayerReply checks the reply, stores it in serData_ and calls
 * showPlayerInfo. The live record is looked up in friendM by id_ when an action needs it, while
 * data_ is a copy that still has the nickname once the friend is deleted. exitToRemove and the
 * destructor both release the network handler and the event listeners.
 */
#include "app/uitab/friend/friendView/myFriendDetail.h"

#include <climits>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScreenLayer.h"
#include "app/UIControl.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/FriendEvents.h"
#include "app/config/BuildConfig.h"
#include "app/effects/MyShaderM.h"
#include "app/models/ChatScheduler.h"
#include "app/models/ServerFields.h"
#include "app/models/blackLst/BlackLstM.h"
#include "app/models/chat/PrivateChats.h"
#include "app/network/MsgID.h"
#include "app/uitab/chatPanel/playerInfo/TalentFmtLst.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/friend/friendDB/FriendDBs.h"
#include "app/uitab/friend/uiFriendController.h"
#include "base/Log.h"
#include "engine/ui/Button.h"

namespace orv::app {

using namespace engine;
using nlohmann::json;

namespace {

constexpr Color3B kSkyRed{255, 60, 60};
// Indexed by Btn, so the order must follow that enum.
const char* const kCaptions[4] = {"送体力", "切 磋", " 私 聊 ", "删 除"};

std::shared_ptr<ui::Text> btnLabel(const std::string& text) {
  LabelParams p;
  p.text = text;
  p.size = 20;
  p.color = Color3B{255, 255, 255};
  auto t = MyLabel::create(p);
  t->setName("lab");
  t->setPosition(myFriendDetail::kBtnWidth / 2, myFriendDetail::kBtnHeight / 2);
  return t;
}

// Places 1, 2 and 3 each have a tier of their own, 4 to 5 and 6 to 9 share one. Place 10 and
// beyond, and 0 for no place, fall through to tab_26.
std::string skyGrade(int64_t rank) {
  if (rank == 1) return "tab_31";
  if (rank == 2) return "tab_30";
  if (rank == 3) return "tab_29";
  if (rank >= 4 && rank <= 5) return "tab_28";
  if (rank >= 6 && rank <= 9) return "tab_27";
  return "tab_26";
}

}  // namespace

myFriendDetail::myFriendDetail(std::function<void()> closeCallBack) : closeCallBack_(std::move(closeCallBack)) {}

// Covers a panel dropped without exitToRemove. The close callback is not run on this path.
myFriendDetail::~myFriendDetail() {
  unlisten();
  if (NetworkM) NetworkM->unregisterMsg(MsgID::msgid_P_GET_PLAYER_ACK, this);
}

std::shared_ptr<myFriendDetail> myFriendDetail::create(std::function<void()> closeCallBack) {
  auto p = make<myFriendDetail>(std::move(closeCallBack));
  p->init();
  p->buildButtons();
  // Created even when powerBg_ is missing, since onPlayerReply uses fmtlst_ without a null test;
  // it is then just not attached.
  p->fmtlst_ = TalentFmtLst::create();
  p->fmtlst_->setVisible(false);
  p->fmtlst_->setAnchorPoint({0.5f, 0.5f});
  if (p->powerBg_) {
    p->fmtlst_->setPosition(p->powerBg_->getContentSize().width / 2, p->powerBg_->getContentSize().height / 2 - 14);
    p->powerBg_->addChild(p->fmtlst_, 2);
    p->powerBg_->setLocalZOrder(1000);
  }
  p->listen();
  if (Audio) Audio->playSound(kOpenSound, p.get());
  return p;
}

void myFriendDetail::buildButtons() {
  Node* holder = bgImg_ ? bgImg_ : basePanel_.get();
  const float width = holder ? holder->getContentSize().width : getContentSize().width;
  const float row = 4 * kBtnWidth + 3 * kBtnGap;
  // Centre of the first button in a centred row. The row is 4 * 110 + 3 * 5 = 455 wide, so on a
  // 600 wide card x starts at 72.5 + 55 = 127.5 and grows by 115.
  float x = (width - row) / 2 + kBtnWidth / 2;
  auto self = std::static_pointer_cast<myFriendDetail>(shared_from_this());
  std::weak_ptr<myFriendDetail> weak = self;
  for (int b = 0; b < 4; ++b) {
    auto btn = ui::Button::create(b == kSendVit ? kAcceptStyle : kCommonStyle, kPressedStyle);
    btn->setScale9Enabled(true);
    btn->setContentSize({kBtnWidth, kBtnHeight});
    btn->setAnchorPoint({0.5f, 0.5f});
    btn->setPosition(x, 40);
    x += kBtnWidth + kBtnGap;
    lab_[static_cast<size_t>(b)] = btnLabel(getLangTxt(kCaptions[b]));
    btn->addChild(lab_[static_cast<size_t>(b)]);
    // The panel owns the button through btn_, so the listener holds the panel weakly; b is copied,
    // as the loop variable is gone by the time of a tap.
    btn->addTouchEventListener([weak, b](ui::Widget&, ui::TouchEventType type) {
      auto me = weak.lock();
      if (!me || type != ui::TouchEventType::Ended || !me->isEnabled()) return;
      switch (b) {
        case kSendVit: me->sendVitMsg(); break;
        case kFight: me->fightWithFriend(); break;
        case kChat: me->doChatStart(); break;
        default: me->deleteFriend(); break;
      }
    });
    if (holder) holder->addChild(btn, 3);
    btn_[static_cast<size_t>(b)] = std::move(btn);
  }
}

std::string myFriendDetail::buttonLabel(Btn b) const {
  const auto& l = lab_[static_cast<size_t>(b)];
  return l ? l->getString() : std::string();
}

void myFriendDetail::listen() {
  if (!ObjNotificationM) return;
  std::weak_ptr<myFriendDetail> weak = std::static_pointer_cast<myFriendDetail>(shared_from_this());
  // Both listeners share this key, and unlisten removes them by event name and the same key. A new
  // event has to be added in both places.
  const ListenerKey key = ListenerKey::object(this);
  ObjNotificationM->addEventListener(
      FRIEND_INC_OR_CUT,
      [weak](EventData* p) {
        auto me = weak.lock();
        if (!me || !p || !p->is_object() || p->value("isAdd", 0) != DEL_FRIEND_FLAG) return;
        // Only the player's own delete of this friend posts this with the
        // friend gone; another friend's removal leaves the panel alone.
        if (me->id_ == 0 || me->record()) return;
        // The nickname comes from data_, because record() is already null at this point.
        if (config().isEnglish()) me->toast(me->data_.nickname + " has been successfully removed");
        else me->toast(getLangTxt("已成功删除好友") + me->data_.nickname);
        me->closeAc();
      },
      key);
  ObjNotificationM->addEventListener(
      FRIEND_SEND_VIT_SUCCESS,
      [weak] {
        if (auto me = weak.lock()) me->checkHasSendVit();
      },
      key);
  listening_ = true;
}

void myFriendDetail::unlisten() {
  if (!listening_ || !ObjNotificationM) return;
  const ListenerKey key = ListenerKey::object(this);
  for (auto name : {FRIEND_INC_OR_CUT, FRIEND_SEND_VIT_SUCCESS}) ObjNotificationM->removeEventListener(name, key);
  listening_ = false;
}

// Null without a model or once the friend is gone. Callers fetch the pointer anew for each action
// and do not keep it, as the friend can be removed while the panel is open.
const friendObj* myFriendDetail::record() const { return friendM ? friendM->getFriendObjByID(id_) : nullptr; }

void myFriendDetail::setData(const friendObj& f) {
  data_ = f;
  id_ = f.id;
  if (!NetworkM) {
    logError("myFriendDetail: no session to ask for friend %lld", static_cast<long long>(id_));
    return;
  }
  // Registered before the request is sent, so the reply cannot find no handler. The handler
  // captures a bare this, which is why alive_ guards it.
  NetworkM->registerMsg(
      MsgID::msgid_P_GET_PLAYER_ACK,
      guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& data) { onPlayerReply(data); }), this);
  NetworkM->sendMsg(MsgID::msgid_P_GET_PLAYER_REQ, json{{"PlayerID", id_}});
}

void myFriendDetail::onPlayerReply(const json& data) {
  if (closing() || !data.is_object()) return;
  ServerFieldReader r("friend detail reply");
  // A missing ErrCode reads as 0 and goes on. Any other code returns before pop, so the card is
  // not shown.
  if (r.whole(data, "ErrCode", INT32_MIN, INT32_MAX).valueOr(0) != 0) return;
  const json* playerIf = r.object(data, "PlayerIf");
  const json* base = playerIf ? r.object(*playerIf, "BaseIf") : nullptr;
  // No readable player id reads as 0, which no player has.
  const int64_t pid = base ? r.whole(*base, "PlayerID", 1, kMaxFriendPlayerId).valueOr(0) : 0;
  r.logFaults();
  // The handler stays registered here: if id_ is 1001 and a reply for 1002 arrives first, the one
  // for 1001 can still be taken.
  if (pid == 0 || pid != id_) {
    // Another card's reply, or one without a readable player: not this friend's.
    logError("myFriendDetail: a profile reply that is not friend %lld's is ignored", static_cast<long long>(id_));
    return;
  }
  serData_ = data;
  // One matching reply is enough; without this, profiles asked for by other cards would keep
  // coming here.
  if (NetworkM) NetworkM->unregisterMsg(MsgID::msgid_P_GET_PLAYER_ACK, this);
  ServerFieldReader s("friend detail talents");
  if (const json* skills = s.list(*base, "SelTltSkls", TalentFmtLst::kMaxEntries)) fmtlst_->setData(*skills);
  s.logFaults();
  // The model is refreshed first so that the copy taken next holds the new profile. If the friend
  // is gone by now, data_ keeps what setData stored.
  if (friendM) friendM->refreshPlayerIf(id_, *playerIf);
  if (const friendObj* f = record()) data_ = *f;
  showPlayerInfo();
}

// Relies on onPlayerReply having found PlayerIf and BaseIf before storing serData_, since the
// const lookups below do not check for them.
void myFriendDetail::showPlayerInfo() {
  if (!serData_) return;
  const json& data = *serData_;
  const json& playerIf = data["PlayerIf"];
  if (BlackLstM && BlackLstM->isBlocked(id_)) {
    // The chat button turns grey but stays touchable, so that a tap reaches doChatStart and its
    // toast gives the reason.
    canUse_ = false;
    if (MyShaderM) MyShaderM->setEffect(btn_[kChat].get(), SHADERE_GRAY);
  }
  pop();
  imgHead_ = playerBg_;
  createPlayerPanel(data);
  ServerFieldReader r("friend detail");
  const int64_t sky = r.whole(data, "SkySRank", 0, kMaxFriendPlayerId).valueOr(0);
  const auto power = r.whole(playerIf, "DefPower", 0, kMaxFriendPlayerId).value;
  const int lvl = static_cast<int>(r.whole(playerIf["BaseIf"], "Lvl", 0, 100000).valueOr(1));
  r.logFaults();
  showGrade(skyGrade(sky));
  // Cleared before redrawing, so a place of 0 leaves neither the old label nor the old line
  // behind.
  if (skyLabel_) skyLabel_->removeFromParent();
  skyLabel_.reset();
  skyLine_.reset();
  if (sky != 0 && playerBg_) {
    skyLine_ = getLangTxt("天空战贡献第") + std::to_string(sky);
    LabelParams p;
    p.text = *skyLine_;
    p.size = 16;
    p.color = kSkyRed;
    skyLabel_ = MyLabel::create(p);
    skyLabel_->setPosition(playerBg_->getContentSize().width - 60, 18);
    playerBg_->addChild(skyLabel_, 2);
  }
  showPower(getLangTxt("竞技场战斗力") + ": " + (power ? std::to_string(*power) : std::string()));
  showLineup(playerIf, lvl);
  checkHasSendVit();
}

// Runs after each draw and after any successful gift, whoever received it; the friend's own
// getIsToday decides. It only switches the button off, nothing here switches it on again.
void myFriendDetail::checkHasSendVit() {
  const friendObj* f = record();
  if (!f || !f->getIsToday()) return;
  auto& btn = btn_[kSendVit];
  btn->setTouchEnabled(false);
  if (MyShaderM) MyShaderM->setEffect(btn.get(), SHADERE_GRAY);
  // A fresh label, so the caption stays readable on the grey button.
  if (lab_[kSendVit]) lab_[kSendVit]->removeFromParent();
  lab_[kSendVit] = btnLabel(getLangTxt(kCaptions[kSendVit]));
  btn->addChild(lab_[kSendVit]);
}

void myFriendDetail::sendVitMsg() {
  if (Audio) Audio->playEffByKey("bd_box_close", this);
  if (!friendM) return;
  // The daily limit is tested before the friend, so its message wins when both apply. These local
  // checks spare a request the server would have to answer.
  if (friendM->getSendNum() >= friendM->getSendLimit()) return toast(getLangTxt("赠送体力次数已达上限"));
  const friendObj* f = record();
  if (!f) return;
  if (f->getIsToday()) return toast(getLangTxt("您今日已赠送该好友体力"));
  friendM->setChlgInfo(FriendModel::chlgInfoOf(*f));
  // The list form of the one-key gift with a single entry, hence Num 1.
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_GVIE_VIT_REQ, json{{"Num", 1}, {"PIDLst", json::array({id_})}});
}

void myFriendDetail::fightWithFriend() {
  const friendObj* f = record();
  if (!f || !friendM) return;
  // Stored before the request goes out, so that it is in place when the reply comes.
  friendM->setChlgInfo(FriendModel::chlgInfoOf(*f));
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_FRIEND_CHLG_REQ, json{{"PlayerID", id_}});
}

void myFriendDetail::doChatStart() {
  // canUse_ holds the state from when the card was drawn; the second test catches a player blocked
  // since then.
  if (!canUse_ || (BlackLstM && BlackLstM->isBlocked(id_))) return toast(getLangTxt("黑名单里的成员不能私聊"));
  const friendObj* f = record();
  if (!f) return;
  if (ChatScheduler) {
    ChatPrivatePeer peer;
    peer.ID = id_;
    peer.FriendFlag = luaDefine::FRIEND_FLAG;
    peer.NewMsgFlag = luaDefine::NOT_MSG_FLAG;
    peer.OnlineFlag = f->onlineFlag;
    if (const auto b = f->PlayerIf.find("BaseIf"); b != f->PlayerIf.end()) {
      std::string faults;
      // An unreadable block is logged and the chat still starts, with peer.PlayerIf left as
      // constructed.
      if (auto block = readPrivatePlayerBlock(*b, false, faults)) peer.PlayerIf = std::move(*block);
      else logError("myFriendDetail: the friend's record starts a private chat without its block: %s", faults.c_str());
    }
    ChatScheduler->privateChats().doPrivateChatStart(id_, peer);
  }
  closeAc();
}

// Deletes nothing itself: it opens the dialog, and the panel stays until FRIEND_INC_OR_CUT arrives
// with the friend gone from the model.
void myFriendDetail::deleteFriend() {
  auto ui = FRIEND_UIC().lock();
  auto layer = ui ? ui->getLayer() : nullptr;
  if (!layer) return;
  layer->addChild(friendDelDB::create(ui, id_), friendDB::kZOrder);
}

void myFriendDetail::exitToRemove() {
  if (closeCallBack_) {
    // Moved out and cleared before the call, so the callback runs once even if it leads back into
    // this method.
    auto cb = std::move(closeCallBack_);
    closeCallBack_ = nullptr;
    cb();
  }
  unlisten();
  if (NetworkM) NetworkM->unregisterMsg(MsgID::msgid_P_GET_PLAYER_ACK, this);
  friendDetailBase::exitToRemove();
}

}  // namespace orv::app
