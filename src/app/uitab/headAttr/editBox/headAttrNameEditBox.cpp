/*
 * Builds the rename dialog from the base edit box and ties it to the server's answers through
 * events. create makes the box, gives it an owner for prompts, plays the opening motion, starts
 * listening and posts a sound event, in that order. The random button only sends a request; the
 * name comes back later as an event and goes into the field.
 */
#include "app/uitab/headAttr/editBox/headAttrNameEditBox.h"

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/PlayerEvents.h"
#include "app/models/Player.h"
#include "app/network/MsgID.h"
#include "platform/JsonFields.h"

namespace orv::app {

namespace {
constexpr float kRenamePlateW = 400, kRenamePlateH = 200;
}

headAttrNameEditBox::headAttrNameEditBox(const std::string& currentNickname)
    : editBoxLayout(Edit{250, 40, currentNickname}, Plate{kRenamePlateW, kRenamePlateH}, Titles{"返 回", "确 定"}) {
  setEditBoxPosition(170, 140);
  setBtnPosition(110, 60, 1);
  setBtnPosition(290, 60, 2);
  setBtnPosition(330, 140, 3);
  initRandomBtn();
  // The callback may hold a bare this because it is stored in the box itself.
  onExit = [this] { stopListening(); };
}

std::shared_ptr<headAttrNameEditBox> headAttrNameEditBox::create(const std::string& currentNickname,
                                                                 std::weak_ptr<UIControl> owner) {
  auto d = engine::make<headAttrNameEditBox>(currentNickname);
  d->setOwner(std::move(owner));
  d->showActionByKey("bg");
  // Listening starts here rather than in the constructor, since listen takes a weak pointer to the
  // box and that needs a shared owner to exist.
  d->listen();
  if (ObjNotificationM) ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", 201}, {"name", "headAttr"}});
  return d;
}

void headAttrNameEditBox::initRandomBtn() {
  setRamdomEvent([] {
    if (NetworkM && Player)
      NetworkM->sendMsg(MsgID::msgid_P_GET_RD_NICKNAME_REQ, MsgData{{"PlayerID", Player->getID()}});
  });
}

void headAttrNameEditBox::listen() {
  if (!ObjNotificationM) return;
  std::weak_ptr<engine::Node> weak = ptr();
  // Locks the weak pointer anew for each event, so an event that arrives after the box is gone
  // finds null and does nothing.
  auto me = [weak]() -> headAttrNameEditBox* {
    auto p = weak.lock();
    return p ? static_cast<headAttrNameEditBox*>(p.get()) : nullptr;
  };
  const auto key = ListenerKey::object(this);
  ObjNotificationM->addEventListener(
      PLAYER_SET_NICKNAME_WAIT_NETWORK,
      [me](EventData*) {
        if (auto* box = me()) box->close(false);
      },
      key, this);
  ObjNotificationM->addEventListener(
      PLAYER_SET_RANDOM_NIACKNAME,
      [me](EventData* payload) {
        auto* box = me();
        if (!box || !payload) return;
        // Shown as received; the cut applies from the next edit on.
        auto name = platform::readString(*payload, "nickName", "random nickname");
        if (name.present()) box->editBox().setText(*name.value);
      },
      key, this);
  listening_ = true;
}

void headAttrNameEditBox::stopListening() {
  // The flag makes a second call, or one before listen, do nothing.
  if (!listening_ || !ObjNotificationM) return;
  listening_ = false;
  const auto key = ListenerKey::object(this);
  ObjNotificationM->removeEventListener(PLAYER_SET_NICKNAME_WAIT_NETWORK, key);
  ObjNotificationM->removeEventListener(PLAYER_SET_RANDOM_NIACKNAME, key);
}

}  // namespace orv::app
