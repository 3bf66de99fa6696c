/*
 * Carries the naming dialog through its exchange with the server. create() wires the buttons and
 * the back key and then asks for a random name; both requests register their reply handler on the
 * city before they send, so without a living city nothing is asked. done_ is the latch that the
 * paths share: an accepted name or a departure sets it, and from then on late replies, further
 * confirmations and a second departure do nothing. Reply values pass through readers that check
 * them before they reach the name field or the player's record.
 */
#include "app/uitab/maincity/playerNickname.h"

#include "app/BattleM.h"
#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/common/events/AppEvents.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/network/CliPrompt.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/BackKeyTakers.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/UIMsg.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/core/Scheduler.h"
#include "platform/JsonFields.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr float kLineSize = 30;
// Above every screen layer, below the tutorial's layers.
constexpr int kMessageBoxZ = MAXPRIORITY - 2;

// A name as a reply carries it: a non-empty text of bounded length.
std::optional<std::string> replyName(const MsgData& reply, const char* where) {
  // The limit counts bytes, not characters: in UTF-8 a Chinese character usually takes 3, so 21 of
  // them (63 bytes) pass under the limit of 64 and 22 (66 bytes) do not.
  auto name = platform::readString(reply, "Nickname", where);
  if (!name.present()) {
    logError("%s: the reply carries no readable Nickname", where);
    return std::nullopt;
  }
  if (name.value->empty() || name.value->size() > playerNickname::kMaxNameBytes) {
    logError("%s: a Nickname of %zu bytes is not taken", where, name.value->size());
    return std::nullopt;
  }
  return *name.value;
}

// An absent, unreadable or out-of-range ErrCode comes back as -1, so that it can't be mistaken for
// 0, the success that both reply handlers test for.
int64_t errCodeOf(const MsgData& reply, const char* where) {
  ServerFieldReader r(where);
  const auto err = r.whole(reply, "ErrCode", INT32_MIN, INT32_MAX);
  r.logFaults();
  return err.present() ? *err.value : -1;
}

}  // namespace

playerNickname::playerNickname(const std::string&, std::weak_ptr<UIControl> city)
    : editBoxLayout(Edit{200, 40, ""}, Plate{kPlateW, kPlateH}, Titles{"返回", "确  定"}), city_(std::move(city)) {
  setOwner(city_);
  // Runs inside the constructor, before a shared pointer to the dialog exists; whatever needs a
  // weak pointer to it is therefore wired in create().
  layOut();
}

std::shared_ptr<playerNickname> playerNickname::create(const std::string& currentNickname,
                                                       std::weak_ptr<UIControl> city) {
  // The handlers below are kept by the dialog or its buttons, so they hold it weakly; a shared
  // pointer there would make the dialog keep itself alive.
  auto d = make<playerNickname>(currentNickname, std::move(city));
  std::weak_ptr<playerNickname> weak = d;
  d->setRamdomEvent([weak] {
    if (auto me = weak.lock()) me->requestRandomName();
  });
  d->setSureEvent([weak] {
    if (auto me = weak.lock()) me->confirm();
  });
  auto back = [weak] {
    if (auto me = weak.lock()) me->backToZones();
  };
  d->returnBtn().setEvent({nullptr, nullptr, [back](ui::Widget&, ui::TouchEventType) { back(); }});
  takeBackKey(d, back);
  if (ObjNotificationM) ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", 201}, {"name", "headAttr"}});
  d->requestRandomName();
  return d;
}

std::weak_ptr<playerNickname> playerNickname::weakSelf() {
  return std::static_pointer_cast<playerNickname>(ptr());
}

void playerNickname::layOut() {
  // Nothing of the city shows or takes a touch through it.
  setBlack(255);
  setSwallowTouches(true);
  const Size screen = screenSize();
  line1_ = MyLabel::create(getLangTxt(kLine1) + "...", kLineSize, Color3B::white());
  addChildByParams({line1_, "line1", screen.width / 2, screen.height / 2 + 180, std::nullopt});
  line2_ = MyLabel::create(getLangTxt(kLine2) + getLangTxt("？"), kLineSize, Color3B::white());
  addChildByParams({line2_, "line2", screen.width / 2, screen.height / 2 + 120, std::nullopt});

  setEditBoxPosition(130, 100);
  // The die stands with its middle on its place, level with the field.
  randomBtn().setAnchorPoint({0.5f, 0.5f});
  setBtnPosition(280, 100, 3);
  // A name the server accepts goes on into the game; back leaves for the
  // zone choice, for a player who entered a zone he did not mean to.
  setBtnSize(kButtonW, kButtonH, 1);
  // With a plate of 340 and buttons of 140, the two x places come to 170 - 70 - 10 = 90 and 170 +
  // 70 + 10 = 250: 160 apart, which leaves a gap of 20 between the buttons.
  setBtnPosition(kPlateW / 2 - kButtonW / 2 - 10, 35, 1);
  setBtnSize(kButtonW, kButtonH, 2);
  setBtnPosition(kPlateW / 2 + kButtonW / 2 + 10, 35, 2);
  for (NineEnabledButton* b : {&returnBtn(), &sureBtn()}) {
    ui::Text& title = b->getOutlineTitle();
    title.setFontSize(25);
    title.setPosition(kButtonW / 2, kButtonH / 2 - 2);
  }
  sureBtn().getOutlineTitle().setString(getLangTxt("确  定"));
}

void playerNickname::backToZones() {
  if (done_) return;
  // Set before the leave is scheduled, so that a tap and the back key in the same frame ask for it
  // only once, and a naming reply that arrives in between is ignored.
  done_ = true;
  // The return takes the city and this dialog with it: it runs on the next
  // frame, outside the touch or the key that asked for it.
  auto leave = [](float) {
    if (MenuM) MenuM->returnToZoneChoice();
  };
  if (auto* s = engine::Scheduler::current()) s->scheduleOnce(leave, 0);
  else leave(0);
}

// Serves both the opening and the random button. Each accepted reply overwrites the field,
// including anything typed while it was under way.
void playerNickname::requestRandomName() {
  auto city = city_.lock();
  if (!NetworkM || !city) return;
  std::weak_ptr<playerNickname> weak = weakSelf();
  NetworkM->registerMsg(
      MsgID::msgid_P_GET_RD_NICKNAME_ACK,
      [weak](int32_t, uint32_t, int32_t, MsgData& reply) {
        if (auto me = weak.lock()) me->onRandomName(reply);
      },
      city.get(), true);
  NetworkM->sendMsg(MsgID::msgid_P_GET_RD_NICKNAME_REQ, MsgData{{"PlayerID", Player ? Player->getID() : 0}});
}

void playerNickname::onRandomName(const MsgData& reply) {
  if (done_) return;
  // A failed draw stays silent and leaves the field as it is; the player can type a name or ask
  // again.
  if (errCodeOf(reply, "random nickname") != 0) return;
  if (auto name = replyName(reply, "random nickname")) editBox().setText(*name);
}

void playerNickname::confirm() {
  if (done_) return;
  const std::string name = editBox().getText();
  auto city = city_.lock();
  // A field still equal to initName() counts as not filled in: it gets the toast and no request
  // goes out.
  if (name == initName()) {
    auto toast = InfoPanel::create();
    toast->setText(getLangTxt(kEmpty) + getLangTxt("！！"));
    toast->fadeInOut(screenRefOf(city.get()));
    // The order is set only if fadeInOut gave the toast a parent; 10001 puts it one above the
    // dialog's 10000.
    if (toast->getParent()) toast->setLocalZOrder(kToastZ);
    return;
  }
  if (!NetworkM || !city) return;
  std::weak_ptr<playerNickname> weak = weakSelf();
  NetworkM->registerMsg(
      MsgID::msgid_P_SET_NICKNAME_ACK,
      [weak, name](int32_t, uint32_t, int32_t, MsgData& reply) {
        if (auto me = weak.lock()) me->onNamed(reply, name);
      },
      city.get(), true);
  NetworkM->sendMsg(MsgID::msgid_P_SET_NICKNAME_REQ, MsgData{{"ChgFlag", 0}, {"Nickname", name}});
}

void playerNickname::onNamed(const MsgData& reply, const std::string& sent) {
  if (done_) return;
  const int64_t err = errCodeOf(reply, "first naming");
  if (err != 0) {
    // Only a positive code is looked up. The -1 of an unreadable reply, or a code without a text
    // of its own, shows nothing, and the dialog stays open for another try.
    auto text = err > 0 ? errorOwnText(err) : std::nullopt;
    if (!text) return;
    auto box = UIMsg::create(this, std::vector<MsgButton>{{getLangTxt("确定"), nullptr, {}}});
    box->setString(*text);
    if (auto* scene = runningScene()) scene->addChild(box, kMessageBoxZ);
    return;
  }
  ServerFieldReader r("first naming");
  const auto gold = r.whole(reply, "CurGold", 0, PlayerRecord::kMaxAmount);
  const auto coin = r.whole(reply, "CurCoin", 0, PlayerRecord::kMaxAmount);
  r.logFaults();
  // The server took the name; a reply that does not say which keeps the one sent.
  const std::string name = replyName(reply, "first naming").value_or(sent);
  if (Player) {
    // An amount that is missing or out of range leaves the stored one untouched instead of zeroing
    // it.
    if (gold.present()) Player->setGold(*gold.value);
    Player->setNewNickname(name);
    if (coin.present()) Player->setCoin(*coin.value);
  }
  done_ = true;
  // Asked after the name is stored, since the check needs a non-empty nickname, and kept in a
  // local so that nothing of the dialog is needed once it has left its parent.
  const bool battle = wantsFirstBattle();
  removeFromParent();
  if (battle && BattleM) BattleM->battleForFirstBGuide();
}

bool playerNickname::wantsFirstBattle() {
  // getData() is tested before the getters that follow, so a player without a loaded record gives
  // false.
  return Player && Player->getData() && !Player->getNickname().empty() && Player->getExp() == 0 &&
         Player->getLvl() == 1 && !sessionGlobals().IsSkipGuideF;
}

}  // namespace orv::app
