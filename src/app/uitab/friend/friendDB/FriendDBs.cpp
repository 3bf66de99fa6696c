/*
 * Builds five confirmation dialogs: each create call makes its dialog through friendDialog, adds
 * the body text piece by piece and ends with virtualInit. Three of them store a send action that
 * holds just the player id. The requests dialog leaves its action to a later setSureEvent, and the
 * one-key dialog overrides the sure handler to run two callbacks in a set order. The language
 * setting picks the wording or the question mark.
 */
#include "app/uitab/friend/friendDB/FriendDBs.h"

#include <string>

#include "app/NetworkM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/network/MsgID.h"
#include "engine/ui/Widget.h"

namespace orv::app {

namespace friendDB {
bool chineseBodies() {
  // The comparison is exact: "cn" or an unset language gives Chinese, while "CN" would give the
  // English text.
  const std::string& lang = config().ORVANE_LANGUAGE;
  return lang.empty() || lang == "cn";
}
}  // namespace friendDB

namespace {

using nlohmann::json;

template <class T>
std::shared_ptr<T> friendDialog(std::weak_ptr<UIControl> uiC, std::function<void()> closeFn = nullptr) {
  return engine::make<T>(nullptr, std::move(closeFn), std::move(uiC));
}

void friendLine(ConfirmDB& d, const std::string& s) { d.addLine(s, dbColor::kBody, friendDB::kLineGap); }

// PIDLst is a list even for one friend: id 42 sends {"Num": 1, "PIDLst": [42]}. Without a network
// manager the press sends nothing.
void sendGift(int64_t id) {
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_GVIE_VIT_REQ, json{{"Num", 1}, {"PIDLst", json::array({id})}});
}

}  // namespace

std::shared_ptr<friendBackSendVitDB> friendBackSendVitDB::create(std::weak_ptr<UIControl> uiC, int64_t giverId,
                                                                 int64_t amount) {
  auto d = friendDialog<friendBackSendVitDB>(std::move(uiC));
  d->id_ = giverId;
  if (friendDB::chineseBodies()) {
    d->addRun("您接收了好友送来的体力" + std::to_string(amount) + "点", dbColor::kBody);
    friendLine(*d, "回赠时将再获得2点体力");
    friendLine(*d, "是否回赠？");
  } else {
    d->addRun(std::to_string(amount) + " Stamina received. And by returning", dbColor::kBody);
    friendLine(*d, "you will earn 2 Stamina");
    friendLine(*d, "Continue?");
  }
  // Captures the id, not d: a shared pointer to the dialog inside its own event would keep the
  // dialog alive.
  d->setEvent([giverId] { sendGift(giverId); });
  d->virtualInit();
  return d;
}

std::shared_ptr<friendSendVitDB> friendSendVitDB::create(std::weak_ptr<UIControl> uiC, int64_t friendId) {
  auto d = friendDialog<friendSendVitDB>(std::move(uiC));
  d->addRun(getLangTxt("是否赠送体力给该好友") + (friendDB::chineseBodies() ? "？" : "?"), dbColor::kBody);
  d->setEvent([friendId] { sendGift(friendId); });
  d->virtualInit();
  return d;
}

std::shared_ptr<friendDelDB> friendDelDB::create(std::weak_ptr<UIControl> uiC, int64_t friendId) {
  auto d = friendDialog<friendDelDB>(std::move(uiC));
  d->addRun("    " + getLangTxt("是否确认删除该好友") + (friendDB::chineseBodies() ? "？" : "?"), dbColor::kBody);
  d->setEvent([friendId] {
    if (NetworkM)
      NetworkM->sendMsg(MsgID::msgid_P_ADDORDEL_FRIEND_REQ, json{{"Flag", DEL_FRIEND_FLAG}, {"PlayerID", friendId}});
  });
  d->virtualInit();
  return d;
}

std::shared_ptr<friendClearReqByOneDB> friendClearReqByOneDB::create(std::weak_ptr<UIControl> uiC) {
  auto d = friendDialog<friendClearReqByOneDB>(std::move(uiC));
  d->addRun(getLangTxt("是否确认拒绝并清空好友申请列表") + (friendDB::chineseBodies() ? "？" : "?"), dbColor::kBody);
  // No action is set before this point; the caller adds one through setSureEvent on the returned
  // dialog.
  d->virtualInit();
  return d;
}

std::shared_ptr<friendOneKeyVitDB> friendOneKeyVitDB::create(const FriendOneKeyPlan& plan, std::weak_ptr<UIControl> uiC,
                                                             std::function<void()> closeAction,
                                                             std::function<void()> confirmAction) {
  // The close action is copied here and moved into the member on the next line. In the reverse
  // order the dialog would be given an empty function.
  auto d = friendDialog<friendOneKeyVitDB>(std::move(uiC), closeAction);
  d->closeAction_ = std::move(closeAction);
  d->confirmAction_ = std::move(confirmAction);
  const std::string toSend = std::to_string(plan.toSendNum), last = std::to_string(plan.lastNum);
  if (friendDB::chineseBodies()) {
    // With toSendNum 3, times 1 and lastNum 7 the lines read "是否给靠前的3位好友", "各赠送1次体力？",
    // "今日还可以赠送7次". The English text leaves out times.
    d->addRun("是否给靠前的", dbColor::kBody);
    d->addRun(toSend, dbColor::kGreen);
    d->addRun("位好友", dbColor::kBody);
    friendLine(*d, "各赠送");
    d->addRun(std::to_string(plan.times), dbColor::kBody);
    d->addRun("次体力？", dbColor::kBody);
    friendLine(*d, "今日还可以赠送");
    d->addRun(last, dbColor::kBody);
    d->addRun("次", dbColor::kBody);
  } else {
    d->addRun("Gift Stamina to first ", dbColor::kBody);
    d->addRun(toSend, dbColor::kGreen);
    d->addRun(" friends on ", dbColor::kBody);
    friendLine(*d, " your list?");
    friendLine(*d, "You can gift ");
    d->addRun(last, dbColor::kBody);
    d->addRun(" times today", dbColor::kBody);
  }
  d->virtualInit();
  return d;
}

// The close action is held twice, by the dialog's close event and by closeAction_. Clearing the
// event first keeps the closing from running it a second time.
void friendOneKeyVitDB::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType eventType) {
  if (eventType != engine::ui::TouchEventType::Ended) return;
  // The close action first, once; then the gift.
  clearCloseEvent();
  if (auto close = closeAction_) close();
  if (auto confirm = confirmAction_) confirm();
}

}  // namespace orv::app
