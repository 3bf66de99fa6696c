/*
 * Runs the profile screen: it fits the layout with its controls, turns taps into dialogs or server
 * requests, and applies the answers to Player and to what is shown. On entry the controls are
 * built first, then the reply handlers and event listeners are registered. A rename arrives as an
 * event, is confirmed with its cost, checked against the player's gold and sent; the name changes
 * only when onRenamed gets the answer. Callbacks that need the controller hold it weakly, so those
 * that run after it is gone do nothing.
 */
#include "app/uitab/headAttr/UIHeadAttrController.h"

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/common/MyArm.h"
#include "app/common/ZARConfig.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/PlayerEvents.h"
#include "app/config/BuildConfig.h"
#include "app/models/BagM.h"
#include "app/models/DyStatM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/achieve/achieveM.h"
#include "app/network/CliPrompt.h"
#include "app/network/MsgID.h"
#include "app/props/heroprop.h"
#include "app/tools/DeviceBridge.h"
#include "app/uitab/climbTower/TowerBoxOpenInfo.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/UIMsg.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/costDialongBox/headAttr/HeadAttrReturn.h"
#include "app/uitab/headAttr/ExchangeVO.h"
#include "app/uitab/headAttr/Icon/IconLstCtrl.h"
#include "app/uitab/headAttr/PlayerDataCtrl.h"
#include "app/uitab/headAttr/System/PlayerSystemCtrl.h"
#include "app/uitab/headAttr/System/switchsCreateController.h"
#include "app/uitab/headAttr/UIHeadAttrGlobals.h"
#include "app/uitab/headAttr/blackLst/BlackLstController.h"
#include "app/uitab/headAttr/editBox/ExchangeEditBox.h"
#include "app/uitab/headAttr/editBox/changeNameDialogBox.h"
#include "app/uitab/headAttr/editBox/headAttrNameEditBox.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "platform/JsonFields.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr const char* kProfileListenerKey = "UIHeadAttrController";
constexpr const char* kProfileFrame = "res/common/texture/head/hero_icon_bg_2.png";
constexpr const char* kProfilePortraitDir = "res/common/texture/head/actor/";
constexpr const char* kProfileEffDir = "res/common/animations/effect/head_change_icon/";
constexpr const char* kProfileEffName = "tab_2";
constexpr int kProfileDialogZ = 1000;
constexpr size_t kProfileMaxGranted = 50;
constexpr int64_t kProfileMaxId = int64_t{1} << 40;

// Sounds go out as an event and come back through the SOUND_EFF listener below, which plays those
// named "headAttr". The settings controls post the same event, so they need no pointer to this
// controller.
void profileSound(int eff) {
  if (ObjNotificationM) ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", eff}, {"name", "headAttr"}});
}

// A number without a key gives null, and onSoundEff then plays nothing.
const char* profileSoundKey(int eff) {
  switch (eff) {
    case 1: return "head_sel_icon";
    case 2: return "panel_2_open";
    case 3: return "panel_2_colse";
    case 201: return "panel_1_open";
    case 202: return "ui_x";
    case 301: return "stone_open";
    case 302: return "stone_close";
    case 303: return "bubble";
    default: return nullptr;
  }
}

void titleOn(ui::Button* btn, const std::string& text, float extraWidth = 0) {
  if (!btn) return;
  // The button is widened before the label is placed, because the label is centred from the
  // button's size: 120 plus 30 gives 150 and a label at 75.
  if (extraWidth > 0) {
    Size s = btn->getContentSize();
    s.width += extraWidth;
    btn->setContentSize(s);
  }
  LabelParams lp;
  lp.text = getLangTxt(text);
  lp.size = 20;
  auto label = MyLabel::newOutline(lp);
  label->setPosition(btn->getContentSize().width / 2, btn->getContentSize().height / 2);
  btn->addChild(label, 10);
}

// The granted list as the reward popup's records: each resource record as
// sent; a rewarded hero joins the roster at once (so it is never lost), its
// shards go to the bag and show as an item.
nlohmann::json rewardRecords(const nlohmann::json& granted) {
  nlohmann::json records = nlohmann::json::array();
  ServerFieldReader r("gift-code rewards");
  const nlohmann::json* info = granted.is_object() ? r.list(granted, "EncInfo", kProfileMaxGranted) : nullptr;
  // The result is an array even when nothing usable was granted, which is the shape onBoxBack
  // insists on.
  if (!info) return records;
  for (const nlohmann::json& entry : *info) {
    // A malformed entry is skipped on its own, so the rest of the grant still counts.
    if (!entry.is_object()) continue;
    const auto kind = r.whole(entry, "GoodType", INT32_MIN, INT32_MAX);
    const nlohmann::json* goods = r.object(entry, "GoodsIf");
    if (!kind.present() || !goods) continue;
    // Anything but a hero is a resource record. Its ID and current value must be in range before
    // the whole record is passed on.
    if (*kind.value != HERO_INFO_ID) {
      const nlohmann::json* rec = r.object(*goods, "GoodsIf");
      if (!rec) continue;
      const auto id = r.whole(*rec, "ID", 0, 1000);
      const auto cur = r.whole(*rec, "CurValue", 0, PlayerRecord::kMaxAmount);
      if (!id.present() || !cur.present()) continue;
      records.push_back(*rec);
      continue;
    }
    const nlohmann::json* hero = r.object(*goods, "HeroIf");
    const auto heroId = hero ? r.whole(*hero, "HeroID", 1, kProfileMaxId) : Field<int64_t>{};
    if (!heroId.present()) continue;
    const int hid = static_cast<int>(*heroId.value);
    // A GoodType of 0, or none, means a whole hero. It is added with the star of its table row and
    // gets no record, so it is not among those the popup receives.
    if (hero && r.whole(*hero, "GoodType", INT32_MIN, INT32_MAX).valueOr(0) == 0) {
      const props::HeroRow* row = props::heroprop().getProp(hid);
      if (!row) {
        r.fault("HeroID", "names no hero of the table");
        continue;
      }
      if (HeroM) HeroM->_addHeroFromChipById(hid, row->Star);
      continue;
    }
    const nlohmann::json* shards = r.list(*hero, "GoodsIf", kProfileMaxGranted);
    // Only the first entry of the shard list is used.
    const nlohmann::json* first = shards && !shards->empty() && shards->front().is_object() ? &shards->front() : nullptr;
    const auto chip = first ? r.whole(*first, "ID", 1, kProfileMaxId) : Field<int64_t>{};
    const auto num = first ? r.whole(*first, "Num", 0, PlayerRecord::kMaxAmount) : Field<int64_t>{};
    if (!chip.present() || !num.present()) continue;
    // Num is the new total, so the gain is what it exceeds the bag by: with 12 held and Num 20,
    // Param1 is 8 and CurValue 20. The bag has to be read before onBoxBack applies the records, or
    // the gain would come out wrong.
    const int64_t held = BagM ? BagM->getNumById(static_cast<int>(*chip.value)) : 0;
    records.push_back({{"ID", ERK_Item}, {"Param1", *num.value - held}, {"Param2", *chip.value}, {"CurValue", *num.value}});
  }
  r.logFaults();
  return records;
}

}  // namespace

// Both are defined here, where the includes above make the types behind the unique_ptr members
// complete.
UIHeadAttrController::UIHeadAttrController() = default;
UIHeadAttrController::~UIHeadAttrController() = default;

// Wraps a callback so that it runs only while the controller lives, and holds it alive for the
// length of the call. weak_from_this needs an owning shared_ptr to exist already, so a guard made
// in the constructor would never fire.
template <class F>
auto UIHeadAttrController::guard(F fn) {
  std::weak_ptr<UIController> weak = weak_from_this();
  return [weak, fn](auto&&... args) {
    if (auto me = weak.lock()) fn(static_cast<UIHeadAttrController&>(*me), std::forward<decltype(args)>(args)...);
  };
}

void UIHeadAttrController::onEnter() {
  // Has to come first: the channel's head UI below uses topData_ and btnSetName_, which build
  // sets.
  build();
  registerReplies();
  UIHEAdATTEC() = weak_from_this();
  if (auto* channel = ZARConfig::channel(); channel && topData_ && btnSetName_)
    channel->initSDKHeadUI(*topData_, btnSetName_->getContentSize());
  listen();
  if (Audio) Audio->playEffByKey("panel_1_open", uiC());
}

void UIHeadAttrController::onExit() {
  // listening_ is true only after listen has registered both listeners, so a second exit neither
  // removes them again nor posts HEAD_ATTR_EXIT twice.
  if (listening_ && ObjNotificationM) {
    ObjNotificationM->removeEventListener(PLAYER_SET_NICKNAME, ListenerKey(kProfileListenerKey));
    ObjNotificationM->removeEventListener(SOUND_EFF, ListenerKey(kProfileListenerKey));
    ObjNotificationM->postEvent(HEAD_ATTR_EXIT);
  }
  listening_ = false;
}

ui::Button* UIHeadAttrController::button(const std::string& name) const {
  auto* root = uiWidget();
  return root ? root->seekByNameAs<ui::Button>(name) : nullptr;
}

void UIHeadAttrController::build() {
  auto* root = uiWidget();
  auto* frame = root ? root->seekByName("Image_backframe") : nullptr;
  auto* mask = frame ? frame->seekByName("Image_mask") : nullptr;
  // Without the mask none of the controls below are made. The members stay null, which is why
  // later methods test them before use.
  if (!mask) {
    logError("UIHeadAttrController: the profile layout lacks its upper area");
    return;
  }
  topData_ = mask;
  if (auto* closeBtn = frame->seekByNameAs<ui::Button>("Button_close"))
    closeBtn->addClickEventListener(guard([](UIHeadAttrController& me, ui::Widget&) { me.close(); }));

  // The avatar board, with the change animation under it.
  if (auto* board = mask->seekByName("Image_heroBoard")) {
    iconColor_ = board->seekByNameAs<ui::ImageView>("Image_color");
    icon_ = board->seekByNameAs<ui::ImageView>("Image_heroIcon");
    eff_ = MyArm::newArm();
    eff_->setPosition(board->getContentSize().width / 2, board->getContentSize().height / 2);
    board->addChild(eff_, -1);
    // The animation is created by an action 0.01 seconds later. By then the arm may be gone with
    // the screen, so the action holds it weakly.
    std::weak_ptr<MyArm> arm = eff_;
    board->runAction(Sequence::create(DelayTime::create(0.01), CallFunc::create([arm] {
                                        if (auto a = arm.lock()) a->create(kProfileEffName, kProfileEffDir, true);
                                      })));
  }
  if (iconColor_) iconColor_->loadTexture(kProfileFrame);
  // Silent, since this only shows the current avatar: no animation, no sound, no counted change. A
  // player without a stored model gets model 1.
  setIcon(Player && Player->getData() ? Player->getData()->mid.value_or(1) : 1, true);

  btnSetName_ = mask->seekByNameAs<ui::Button>("Button_setName");
  titleOn(btnSetName_, "修改昵称");
  if (btnSetName_)
    btnSetName_->addClickEventListener(guard([](UIHeadAttrController& me, ui::Widget&) {
      me.addDialog(headAttrNameEditBox::create(Player ? Player->getNickname() : std::string(), me.wrapper()));
    }));
  auto* setIconBtn = mask->seekByNameAs<ui::Button>("Button_setIcon");
  titleOn(setIconBtn, "修改头像");
  if (setIconBtn)
    setIconBtn->addClickEventListener(guard([](UIHeadAttrController& me, ui::Widget&) { me.showIconLst(); }));
  playerDataCtrl_ = std::make_unique<PlayerDataCtrl>(mask->seekByNameAs<ui::Widget>("Image_name"),
                                                     mask->seekByNameAs<ui::ListView>("ListView_data"));

  // The back area: account switch, quit, gift code.
  if (auto* back = frame->seekByName("Image_back")) {
    auto* ret = back->seekByNameAs<ui::Button>("Button_return");
    auto* exit = back->seekByNameAs<ui::Button>("Button_exit");
    auto* exchange = back->seekByNameAs<ui::Button>("Button_exchange");
    titleOn(ret, "账号切换");
    titleOn(exit, "退出游戏");
    titleOn(exchange, "兑换码", config().isEnglish() ? 30 : 0);
    bindReturn(ret, true);
    bindReturn(exit, false);
    if (exchange) {
      // The button shows only when the module is known to be open; no answer about it counts as
      // closed.
      exchange->setVisible(DyStatM && DyStatM->getModelIsOpen(kExchangeModule).value_or(false));
      exchange->addClickEventListener(guard([](UIHeadAttrController& me, ui::Widget&) { me.showExchangeBox(); }));
    }
  }

  if (auto* system = frame->seekByNameAs<ui::Widget>("ScrollView_system")) {
    system_ = std::make_unique<PlayerSystemCtrl>(*system, wrapper(), guard([](UIHeadAttrController& me) {
                                                   me.openBlackLst();
                                                 }));
    switches_ = std::make_unique<switchsCreateController>(*system);
  }
}

// One binding serves both buttons: isReturn true goes back to the login, false quits the game.
// Both ask for confirmation first, except that quitting with ZARFlag set exits at once.
void UIHeadAttrController::bindReturn(ui::Button* btn, bool isReturn) {
  if (!btn) return;
  btn->addClickEventListener(guard([isReturn](UIHeadAttrController& me, ui::Widget&) {
    if (!isReturn && ZARConfig::ZARFlag()) {
      exitGame();
      return;
    }
    profileSound(201);
    auto confirm = HeadAttrReturn::create(isReturn, nullptr, nullptr, me.wrapper());
    confirm->setEvent([isReturn] {
      profileSound(302);
      if (isReturn) {
        if (MenuM) MenuM->returnLogin();
      } else {
        exitGame();
      }
    });
    me.addDialog(confirm);
  }));
}

// The dialog goes on the screen's own layer when there is one and otherwise on the running scene,
// at the same high z order.
void UIHeadAttrController::addDialog(const NodePtr& dialog) {
  if (!dialog) return;
  auto w = uiCPtr();
  auto layer = w ? w->getLayer() : nullptr;
  if (layer) layer->addChild(dialog, kProfileDialogZ);
  else if (auto* scene = runningScene()) scene->addChild(dialog, kProfileDialogZ);
}

void UIHeadAttrController::registerReplies() {
  auto* owner = uiC();
  if (!NetworkM || !owner) return;
  std::weak_ptr<UIController> weak = weak_from_this();
  using Step = void (UIHeadAttrController::*)(MsgData&);
  // Turns a member function into a message handler, so each reply below needs only its method; the
  // message header values are dropped.
  auto handler = [weak](Step step) -> MsgHandler {
    return [weak, step](int32_t, uint32_t, int32_t, MsgData& d) {
      if (auto me = weak.lock()) (static_cast<UIHeadAttrController&>(*me).*step)(d);
    };
  };
  NetworkM->registerMsg(MsgID::msgid_P_CHG_MID_ACK, handler(&UIHeadAttrController::onAvatarChanged), owner);
  NetworkM->registerMsg(MsgID::msgid_P_GET_RD_NICKNAME_ACK, handler(&UIHeadAttrController::onRandomName), owner, true);
  NetworkM->registerMsg(MsgID::msgid_P_SET_NICKNAME_ACK, handler(&UIHeadAttrController::onRenamed), owner, true);
}

void UIHeadAttrController::listen() {
  if (!ObjNotificationM || !uiWidget()) return;
  ObjNotificationM->addEventListener(
      PLAYER_SET_NICKNAME,
      guard([](UIHeadAttrController& me, EventData* payload) {
        // Without a name there is nothing to confirm, so no dialog opens; a missing or
        // out-of-range cost counts as 0. Name and cost are copied into the callback because it
        // runs later, when the payload may be gone.
        if (!payload) return;
        ServerFieldReader r("rename request");
        const int64_t cost = r.whole(*payload, "cost", 0, PlayerRecord::kMaxAmount).valueOr(0);
        auto name = platform::readString(*payload, "name", "rename request");
        if (!name.present()) return;
        const std::string n = *name.value;
        me.addDialog(changeNameDialogBox::create(
            cost, [weak = std::weak_ptr<UIController>(me.weak_from_this()), cost, n] {
              if (auto self = weak.lock()) static_cast<UIHeadAttrController&>(*self).nickNameGoldTest(cost, n);
            },
            me.wrapper()));
      }),
      ListenerKey(kProfileListenerKey), uiWidget());
  ObjNotificationM->addEventListener(
      SOUND_EFF,
      guard([](UIHeadAttrController& me, EventData* payload) {
        if (!payload || !payload->is_object()) return;
        auto name = platform::readString(*payload, "name", "panel sound");
        // The event is shared, so requests under another name are left alone. A number outside 0
        // to 1000 becomes 0, which has no sound key.
        if (!name.present() || *name.value != "headAttr") return;
        ServerFieldReader r("panel sound");
        me.onSoundEff(static_cast<int>(r.whole(*payload, "eff", 0, 1000).valueOr(0)));
      }),
      ListenerKey(kProfileListenerKey), uiWidget());
  listening_ = true;
}

void UIHeadAttrController::onSoundEff(int eff) {
  const char* key = profileSoundKey(eff);
  if (key && Audio) Audio->playEffByKey(key, uiC());
}

// A change that is not silent also counts in iconChanges_, plays the animation once and posts
// sound 1.
void UIHeadAttrController::setIcon(int64_t modelId, bool silent) {
  shownIcon_ = modelId;
  if (icon_) icon_->loadTexture(kProfilePortraitDir + std::to_string(getPlayerMID(modelId)) + ".png");
  if (silent) return;
  ++iconChanges_;
  if (eff_) eff_->playAndHide(kProfileEffName, 1);
  profileSound(1);
}

void UIHeadAttrController::showIconLst() {
  // Built on the first request and reused afterwards, so opening the picker again only shows it.
  if (!iconLst_ && uiWidget()) iconLst_ = IconLstCtrl::create(*uiWidget());
  if (iconLst_) iconLst_->showIconLst(true);
}

void UIHeadAttrController::onAvatarChanged(MsgData& reply) {
  ServerFieldReader r("avatar change");
  const auto mid = r.whole(reply, "MID", 1, INT32_MAX);
  r.logFaults();
  // An answer without a valid MID changes nothing, so Player and the portrait keep agreeing.
  if (!mid.present()) return;
  if (Player) Player->setMid(*mid.value);
  setIcon(*mid.value, false);
  if (!iconLst_ && uiWidget()) iconLst_ = IconLstCtrl::create(*uiWidget());
  if (iconLst_ && iconLst_->shown()) iconLst_->showIconLst(false);
  if (AchieveM) AchieveM->refreshItemData();
}

void UIHeadAttrController::onRandomName(MsgData& reply) {
  ServerFieldReader r("random nickname");
  // A missing ErrCode reads as -1 and is treated like a refusal; only an explicit 0 goes on.
  if (r.whole(reply, "ErrCode", INT32_MIN, INT32_MAX).valueOr(-1) != 0) return;
  auto name = platform::readString(reply, "Nickname", "random nickname");
  if (!name.present() || !ObjNotificationM) return;
  ObjNotificationM->postEvent(PLAYER_SET_RANDOM_NIACKNAME, EventData{{"nickName", *name.value}});
}

// Checks the balance but takes nothing from it: onRenamed sets the gold from the server's answer.
// With a price of 100, holding 100 sends the request and holding 99 opens the not-enough dialog.
void UIHeadAttrController::nickNameGoldTest(int64_t price, const std::string& name) {
  if (Player && Player->getGold() < price) {
    addDialog(costNotEnough::create(costNotEnough::kDiamonds, wrapper()));
    return;
  }
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_SET_NICKNAME_REQ, MsgData{{"ChgFlag", 1}, {"Nickname", name}});
}

void UIHeadAttrController::onRenamed(MsgData& reply) {
  ServerFieldReader r("rename answer");
  const int64_t err = r.whole(reply, "ErrCode", INT32_MIN, INT32_MAX).valueOr(-1);
  // A positive code with a text of its own opens a message box. A negative one, which includes a
  // missing ErrCode, ends here with no more than the log.
  if (err != 0) {
    r.logFaults();
    auto text = err > 0 ? errorOwnText(err) : std::nullopt;
    if (!text) return;
    auto box = UIMsg::create(this, std::vector<MsgButton>{{getLangTxt("确定"), nullptr, {}}});
    box->setString(*text);
    // One above the z order of the dialogs, so the message covers a dialog still open in the same
    // scene.
    if (auto* scene = runningScene()) scene->addChild(box, kProfileDialogZ + 1);
    return;
  }
  const auto gold = r.whole(reply, "CurGold", 0, PlayerRecord::kMaxAmount);
  const auto coin = r.whole(reply, "CurCoin", 0, PlayerRecord::kMaxAmount);
  auto name = platform::readString(reply, "Nickname", "rename answer");
  r.logFaults();
  // Each value is applied on its own, so a missing balance does not hold back the name. Player is
  // updated before the event and the plate refresh below, because setNickName reads the name from
  // there.
  if (Player) {
    if (gold.present()) Player->setGold(*gold.value);
    if (name.present()) Player->setNewNickname(*name.value);
    if (coin.present()) Player->setCoin(*coin.value);
  }
  if (ObjNotificationM) ObjNotificationM->postEvent(PLAYER_SET_NICKNAME_WAIT_NETWORK);
  if (playerDataCtrl_) playerDataCtrl_->setNickName();
}

void UIHeadAttrController::showExchangeBox() {
  auto box = ExchangeEditBox::create(wrapper());
  // Kept weakly: the layer owns the box once addDialog has run, and sendExchangeCode finds nothing
  // to do after it closes.
  exchangeEdit_ = box;
  std::weak_ptr<UIController> weak = weak_from_this();
  box->sureBtn().setEvent({nullptr, nullptr, [weak](ui::Widget&, ui::TouchEventType) {
                             if (auto me = weak.lock()) static_cast<UIHeadAttrController&>(*me).sendExchangeCode();
                           }});
  addDialog(box);
}

void UIHeadAttrController::sendExchangeCode() {
  auto box = exchangeEdit_.lock();
  // One code at a time: further taps are ignored until showExchangeEncLst clears the flag.
  if (!box || exchangePending_) return;
  // The box applies its length limit before the code is read, so what is sent is the text after
  // limiting.
  box->limitImputLen("ended");
  const std::string code = box->code();
  if (code.empty()) {
    showToast(getLangTxt("请输入兑换码"), uiC(), kToastSeconds);
    return;
  }
  // Set before the call goes out, so the answer's callback is what clears it, however soon it
  // comes. An empty code returns above without setting it.
  exchangePending_ = true;
  exchange_ = ExchangeVO::create();
  exchange_->callToServer(code, guard([](UIHeadAttrController& me, ExchangeVO& vo) { me.showExchangeEncLst(vo); }),
                          uiC());
}

void UIHeadAttrController::showExchangeEncLst(ExchangeVO& vo) {
  // Cleared before any return, so every outcome lets the player send again. A status text is only
  // shown as a toast and leaves the box open with its code.
  exchangePending_ = false;
  if (!vo.shown) return;  // nothing to show; the box stays for another try
  if (!vo.status.empty()) {
    showToast(vo.status, uiC(), kToastSeconds);
    return;
  }
  if (auto box = exchangeEdit_.lock()) {
    box->removeFromParent();
    exchangeEdit_.reset();
  }
  // Runs before the layer check because it also adds whole heroes to the roster, which must happen
  // whether or not a popup can open.
  nlohmann::json records = rewardRecords(vo.data["EncIf"]);
  auto w = uiCPtr();
  // The records are credited by one of two ways: at once when there is no layer to show them on,
  // or through the popup's callback below. Doing both would credit them twice.
  if (!w || !w->getLayer()) {
    onBoxBack(records);
    return;
  }
  auto popup = TowerBoxOpenInfo::create(nlohmann::json{{"EncInfo", records}}, w);
  addDialog(popup);
  // The callback captures nothing of the controller, so the rewards can still be credited after
  // the profile has closed.
  popup->doInit([](const nlohmann::json& handed) { onBoxBack(handed); });
}

void UIHeadAttrController::onBoxBack(const nlohmann::json& records) {
  PlayerRecord* player = Player.tryGet();
  if (!player || !records.is_array()) return;
  for (const auto& rec : records) player->setEncourage(rec, true);
}

void UIHeadAttrController::openBlackLst() {
  // A blacklist that is still open is left as it is; one that has closed is replaced by a new one.
  if (blackLst_ && blackLst_->isOpen()) return;
  blackLst_ = BlackLstController::create(wrapper());
}

void UIHeadAttrController::close() {
  // The flag stays set, so a second tap during the delay below cannot start another close.
  if (closing_) return;
  closing_ = true;
  if (Audio) Audio->playEffByKey("ui_x", uiC());
  auto* root = uiWidget();
  if (auto* frame = root ? root->seekByName("Image_backframe") : nullptr)
    if (auto* closeBtn = frame->seekByNameAs<ui::Button>("Button_close")) closeBtn->setTouchEnabled(false);
  // The wrapper may go during the 0.2 seconds before destroy runs, so it is held weakly and its
  // name is looked up only then. With no root widget to carry the delay, the screen is destroyed
  // at once.
  std::weak_ptr<UIControl> w = uiCPtr();
  auto destroy = [w] {
    auto wrapper = w.lock();
    if (wrapper && ScenesM) ScenesM->destroyCCSUI(wrapper->getRealName());
  };
  if (root) root->runAction(Sequence::create(DelayTime::create(0.2), CallFunc::create(destroy)));
  else destroy();
}

}  // namespace orv::app
