/*
 * Shows one found player on the shared card with an add button and sends the friend request when
 * it is tapped. create builds the button and listens for FRIEND_ADD_SUCCESS; setData then fills
 * the card and sets the button's state. canAdd_ holds that state for the touch handler, and the
 * success event turns it off once friendM lists the player as asked. The listener is keyed by this
 * object, so it has to go before the object does: exitToRemove and the destructor both call
 * unlisten.
 */
#include "app/uitab/friend/friendView/myAddFriend.h"

#include <algorithm>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/FriendEvents.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/friend/FriendM.h"
#include "app/network/MsgID.h"
#include "app/props/ladderrankprop.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/ui/Button.h"

namespace orv::app {

using namespace engine;
using nlohmann::json;

namespace {

constexpr float kBtnWidth = 110, kBtnHeight = 45;

// The ladder tier's animation; the top badge needs a ladder rank, which a
// search result does not carry.
std::string ladderGrade(int64_t score) {
  const props::LadderRankRow* row = props::ladderrankprop().getDesc(score);
  // Gives tab_26 to tab_30: a RankField of 3 becomes tab_28, one of 7 is held at 5, and a score
  // without a row counts as tier 1.
  const int tier = row ? std::clamp(row->RankField, 1, 5) : 1;
  return "tab_" + std::to_string(25 + tier);
}

std::shared_ptr<ui::Text> addLabel(const std::string& text) {
  LabelParams p;
  p.text = text;
  p.size = 20;
  p.color = Color3B{255, 255, 255};
  return MyLabel::create(p);
}

}  // namespace

myAddFriend::~myAddFriend() { unlisten(); }

// build calls shared_from_this, so it can run only after make has returned an owned object.
std::shared_ptr<myAddFriend> myAddFriend::create() {
  auto p = make<myAddFriend>();
  p->init();
  p->build();
  return p;
}

void myAddFriend::build() {
  Node* holder = bgImg_ ? bgImg_ : basePanel_.get();
  const float width = holder ? holder->getContentSize().width : getContentSize().width;
  btn_ = ui::Button::create(kBtnStyle, kPressedStyle);
  btn_->setScale9Enabled(true);
  btn_->setContentSize({kBtnWidth, kBtnHeight});
  btn_->setAnchorPoint({0.5f, 0.5f});
  btn_->setPosition(width / 2, 40);
  btnLab_ = addLabel(getLangTxt("添 加"));
  btnLab_->setPosition(kBtnWidth / 2, kBtnHeight / 2);
  btn_->addChild(btnLab_);
  std::weak_ptr<myAddFriend> weak = std::static_pointer_cast<myAddFriend>(shared_from_this());
  btn_->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType type) {
    auto me = weak.lock();
    if (me && type == ui::TouchEventType::Ended && me->isEnabled() && me->canAdd_) me->addTap();
  });
  if (holder) holder->addChild(btn_, 3);
  if (!ObjNotificationM) return;
  ObjNotificationM->addEventListener(
      FRIEND_ADD_SUCCESS,
      [weak] {
        auto me = weak.lock();
        // The event names no player, so each open panel asks friendM about its own id and several
        // search results do not grey together. An id_ of 0 means setData has not run yet.
        if (me && me->id_ != 0 && friendM && friendM->isAsked(me->id_)) me->setBtnView(false);
      },
      ListenerKey::object(this));
  listening_ = true;
}

// listening_ lets this run from both exitToRemove and the destructor without removing twice.
void myAddFriend::unlisten() {
  if (!listening_ || !ObjNotificationM) return;
  ObjNotificationM->removeEventListener(FRIEND_ADD_SUCCESS, ListenerKey::object(this));
  listening_ = false;
}

std::string myAddFriend::btnLabel() const { return btnLab_ ? btnLab_->getString() : std::string(); }

void myAddFriend::setBtnView(bool canAdd) {
  canAdd_ = canAdd;
  btnLab_->setString(getLangTxt(canAdd ? "添 加" : "已添加"));
  btn_->setTouchEnabled(canAdd);
  btn_->setBright(canAdd);
}

bool myAddFriend::setData(const json& result) {
  friendObj f;
  // Checked before any state changes; on false the caller drops the panel without adding it to the
  // layer.
  if (!f.initPlayerIf(result)) {
    logError("myAddFriend: a search result without a readable player is not shown");
    return false;
  }
  id_ = f.id;
  // Asked or already a friend both count as known. A null friend list counts as not a friend,
  // which leaves the button on.
  bool known = friendM && friendM->isAsked(id_);
  if (!known && friendM) {
    if (const auto* list = friendM->getFriendLst())
      known = std::any_of(list->begin(), list->end(), [this](const friendObj& o) { return o.id == id_; });
  }
  setBtnView(!known);
  pop();
  // Must come before createPlayerPanel, which returns at once while imgHead_ is null.
  imgHead_ = playerBg_;
  // createPlayerPanel looks for BaseIf inside PlayerIf, so the parsed block is wrapped in that
  // shape again.
  createPlayerPanel(json{{"PlayerIf", {{"BaseIf", f.PlayerIf["BaseIf"]}}}});
  showPower("竞技场战斗力: " + (f.power ? std::to_string(*f.power) : std::string()));
  showGrade(ladderGrade(f.ladScore));
  showLineup(result, f.lvl);
  if (Player && id_ == Player->getID()) {
    btn_->setVisible(false);
    selfLab_ = addLabel(getLangTxt("自己不能添加自己"));
    selfLab_->setPosition(btn_->getPosition());
    if (auto* holder = btn_->getParent()) holder->addChild(selfLab_, 3);
  }
  return true;
}

// Sends only. The button keeps its state until FRIEND_ADD_SUCCESS arrives, so it can still be
// tapped after a request the server turns down.
void myAddFriend::addTap() {
  if (!friendM) return;
  if (friendM->getFriendGetLimit()) return toast(getLangTxt("您的好友数量已达上限"));
  if (NetworkM)
    NetworkM->sendMsg(MsgID::msgid_P_ADDORDEL_FRIEND_REQ, json{{"Flag", ADD_FRIEND_FLAG}, {"PlayerID", id_}});
}

void myAddFriend::exitToRemove() {
  // Done before the base call, which may release the panel's last owner.
  unlisten();
  friendDetailBase::exitToRemove();
}

}  // namespace orv::app
