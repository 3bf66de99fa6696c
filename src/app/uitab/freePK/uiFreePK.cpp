/*
 * Runs the free-duel screen: it lists opponents, shows the player's own standing, switches
 * matching on or off and carries an invitation through to the loading layer. Entering builds the
 * widgets, asks the server for the opening data and registers the reply handlers. Replies go into
 * the shared ladderM first, and the show methods then redraw from it. An invitation starts with a
 * card's event, which copies the player into ladderM and sets inviting_; later replies count only
 * while that flag is set. A frame counter drives the periodic sync, and leaving the screen drops
 * its event listeners and any open invitation dialog.
 */
#include "app/uitab/freePK/uiFreePK.h"

#include <algorithm>

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/ScenesM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LadderTierLook.h"
#include "app/common/LangM.h"
#include "app/common/MyArm.h"
#include "app/common/events/LadderEvents.h"
#include "app/models/FmtM.h"
#include "app/models/ServerFields.h"
#include "app/models/ladder/ladderM.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/freePK/freePKPlayer.h"
#include "app/uitab/freePK/freepkLoading.h"
#include "app/uitab/freePK/playerPKPanel.h"
#include "app/uitab/freePK/uiFreePKRank.h"
#include "app/uitab/freePK/uiFreePKRecord.h"
#include "app/uitab/freePK/uiFreePKRules.h"
#include "app/uitab/ladder/UIImageMsg.h"
#include "app/uitab/lineup/fmt/outSideLineup.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;
using ui::TouchEventType;

namespace {

constexpr const char* kChangeLockKey = "uiFreePK.changeCD";
constexpr const char* kNumberFont = "res/common/fonts/white_outline_number.fnt";
constexpr Color3B kOnColor{255, 215, 75}, kOffColor{200, 200, 200}, kCaptionColor{255, 255, 255};
constexpr float kDataSize = 22;
constexpr float kTopScale = 1.3f;
// Where the cards stand in their area: two columns, three rows, tags 1 and 2 on top.
constexpr float kCardColumnX[2] = {0, 375};
constexpr float kCardRowY[3] = {240, 120, 0};

}  // namespace

// Each screen object gets its own listener key from a running number, such as uiFreePK#1 and then
// uiFreePK#2, so removing one screen's listeners does not name another's.
uiFreePK::uiFreePK() {
  static uint64_t screens = 0;
  listenerKey_ = "uiFreePK#" + std::to_string(++screens);
}

uiFreePK::~uiFreePK() = default;

// The callbacks capture this weak pointer, so one that fires after the screen is gone does
// nothing. It needs a shared owner and so cannot be used in the constructor.
std::weak_ptr<uiFreePK> uiFreePK::weakSelf() { return std::static_pointer_cast<uiFreePK>(shared_from_this()); }

ScreenLayerPtr uiFreePK::getLayer() const {
  auto* ui = uiC();
  return ui ? ui->getLayer() : nullptr;
}

ui::Widget* uiFreePK::widget(const char* name) const {
  auto* root = uiWidget();
  return root ? root->seekByNameAs<ui::Widget>(name) : nullptr;
}

// Tags count from 1 and the array from 0: tag 1 is enemy_[0]. A tag outside 1 to kCards gives
// null.
freePKPlayer* uiFreePK::card(int tag) const {
  return tag >= 1 && tag <= kCards ? enemy_[static_cast<size_t>(tag - 1)].get() : nullptr;
}

// Finds the card by the player it shows now, not by tag, since a sync may have put another player
// there. Hidden cards are passed over because showCards hides them without clearing their player.
freePKPlayer* uiFreePK::cardOf(int64_t playerId) const {
  for (const auto& c : enemy_)
    if (c && c->isVisible() && c->enemyObj() && c->enemyObj()->getID() == playerId) return c.get();
  return nullptr;
}

std::shared_ptr<ladderPlayer> uiFreePK::invited() const { return ladderM ? ladderM->getInvited() : nullptr; }

// Reads the bitmap-font label when there is one, as the plain label is then hidden.
std::string uiFreePK::scoreText() const {
  if (scoreFont_) return scoreFont_->getString();
  return score_ ? score_->getString() : std::string();
}
std::string uiFreePK::tierText() const { return tier_ ? tier_->getString() : std::string(); }
std::string uiFreePK::onlineText() const { return online_ ? online_->getString() : std::string(); }
std::string uiFreePK::switchText() const { return switchLab_ ? switchLab_->getString() : std::string(); }
bool uiFreePK::lonelyShown() const { return lonely_ && lonely_->isVisible(); }

// ---- entry and exit ----

void uiFreePK::onEnter() {
  closing_ = false;
  syncLoadResMenuChat(*this, true, MenuBarOptions{}, true, [](UIController& screen) {
    if (auto menu = screen.uiMainMenu.lock())
      if (auto* bars = dynamic_cast<UIMainMenuController*>(menu->getControler())) bars->setTaskEnabled(false);
  });
  listen();
  build();
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_OPENLADDER_REQ, nlohmann::json{{"Ext", 0}});
  // Registered after build(), so the reply handlers find the cards and labels they write to.
  listenNetWork();
}

void uiFreePK::build() {
  auto* root = uiWidget();
  if (!root) return;
  std::weak_ptr<uiFreePK> self = weakSelf();
  back_ = PanelBackButton::create(root, [self](ui::Widget&, TouchEventType) {
    if (auto me = self.lock()) me->close();
  });
  buildButtons();
  buildTopBar();
  setupSwitch();
  detail_ = playerPKPanel::create();
  // The popup goes on the screen's layer rather than into the layout, at its own depth kDetailZ.
  if (auto layer = getLayer()) layer->addChild(detail_, kDetailZ);
  buildCards();
}

void uiFreePK::buildButtons() {
  std::weak_ptr<uiFreePK> self = weakSelf();
  // Looks a button up by name and ties its tap to a method. A missing button is logged and gives
  // null, so the rest of the screen still builds; changeBtn_ must therefore be checked before use.
  auto button = [&](const char* name, const char* title, void (uiFreePK::*fn)()) -> ui::Button* {
    auto* b = dynamic_cast<ui::Button*>(widget(name));
    if (!b) {
      logError("uiFreePK: the layout lacks %s", name);
      return nullptr;
    }
    if (title) b->setTitleText(getLangTxt(title));
    b->addTouchEventListener([self, fn](ui::Widget&, TouchEventType t) {
      // Acts once per tap, when the finger is lifted on the button, and not on the other touch
      // phases.
      if (t != TouchEventType::Ended) return;
      if (auto me = self.lock()) ((*me).*fn)();
    });
    return b;
  };
  button("help_btn", nullptr, &uiFreePK::clickRules);
  button("mark_btn", "战记", &uiFreePK::clickRecord);
  button("rank_btn", "排行", &uiFreePK::clickRank);
  button("fmt_btn", "英雄布阵", &uiFreePK::clickLineup);
  changeBtn_ = button("change_btn", "换一批", &uiFreePK::clickChange);
  button("isfight_btn", nullptr, &uiFreePK::clickSwitch);

  // The switch's state label, in the middle of the bottom bar.
  switchLab_ = MyLabel::newOutline("", kDataSize, kOffColor);
  if (auto* bar = widget("bg_bottom_img")) {
    switchLab_->setPosition(500, bar->getContentSize().height / 2);
    bar->addChild(switchLab_, 2);
  }
}

void uiFreePK::buildTopBar() {
  auto* strip = widget("data_bg_img");
  const float mid = strip ? strip->getContentSize().height / 2 : 0;
  // x is a running cursor that caption and value both move to the right. A caption takes its
  // measured width, but a value takes a fixed one, so a longer score does not shift what follows.
  // With a first caption 66 wide, the score starts at 82 and the next caption at 192.
  float x = 16;
  auto caption = [&](const char* text) {
    auto t = MyLabel::newOutline(getLangTxt(text), kDataSize, kCaptionColor);
    t->setAnchorPoint({0, 0.5f});
    t->setPosition(x, mid);
    if (strip) strip->addChild(t, 2);
    x += t->getContentSize().width;
    return t;
  };
  auto value = [&](float width, std::shared_ptr<ui::Text> t) {
    t->setAnchorPoint({0, 0.5f});
    t->setPosition(x, mid);
    if (strip) strip->addChild(t, 2);
    x += width;
    return t;
  };
  caption("积分：");
  score_ = value(110, MyLabel::newOutline("", kDataSize, kCaptionColor));
  LabelParams numbers;
  numbers.font = std::string(kNumberFont);
  // If the number font cannot be made, the plain label stays visible and shows the score instead.
  if (auto [font, params] = MyLabel::newBMFont(numbers); font) {
    // The score in the white number font, 1.3 times larger.
    font->setAnchorPoint({0, 0.5f});
    font->setScale(kTopScale);
    font->setPosition(score_->getPosition());
    if (strip) strip->addChild(font, 2);
    scoreFont_ = font;
    score_->setVisible(false);
  }
  caption("段位：");
  tier_ = value(110, MyLabel::newOutline("", kDataSize, kCaptionColor));
  caption("人数：");
  online_ = value(80, MyLabel::newOutline("", kDataSize, kCaptionColor));

  gradeImg_ = MyArm::newArm();
  gradeImg_->setScale(kTopScale);
  // Hidden until showSelf knows a tier.
  gradeImg_->setVisible(false);
  if (auto* top = widget("bg_top_img")) {
    gradeImg_->setPosition(62, top->getContentSize().height / 2);
    top->addChild(gradeImg_, 2);
  }
}

void uiFreePK::buildCards() {
  cardArea_ = widget("enemy_layout");
  lonely_ = widget("lonely_lab");
  // The layout holds the Chinese words; the build's language replaces them.
  if (auto* lonely = dynamic_cast<ui::Text*>(lonely_)) lonely->setString(getLangTxt(lonely->getString()));
  auto ui = uiCPtr();
  for (int tag = 1; tag <= kCards; ++tag) {
    auto c = freePKPlayer::create(tag, ui);
    const int i = tag - 1;
    // Cards fill row by row: tag 4 has i = 3, which is column 1 and row 1, so it stands at (375,
    // 120).
    c->setPosition(kCardColumnX[i % 2], kCardRowY[i / 2]);
    c->setVisible(false);
    if (cardArea_) cardArea_->addChild(c, 1);
    enemy_[static_cast<size_t>(i)] = std::move(c);
  }
  // Neither cards nor this notice show before the first reply; showCards then picks one of them.
  if (lonely_) lonely_->setVisible(false);
}

void uiFreePK::listen() {
  if (!ObjNotificationM || !uiWidget()) return;
  std::weak_ptr<uiFreePK> self = weakSelf();
  auto on = [&](std::string_view name, void (uiFreePK::*fn)(const EventData*)) {
    ObjNotificationM->addEventListener(
        name,
        [self, fn](EventData* p) {
          if (auto me = self.lock()) ((*me).*fn)(p);
        },
        ListenerKey(listenerKey_), uiWidget());
  };
  on(PLAYER_PK_DETAIL, &uiFreePK::onShowDetail);
  on(FREEPK_BATTLE, &uiFreePK::onDuelOver);
  on(INVITE_ENEMY_FIGHT, &uiFreePK::onInviteCard);
  // Tells onExit that there are listeners to remove; it stays false when the early return above
  // was taken.
  listening_ = true;
}

void uiFreePK::listenNetWork() {
  auto* ui = uiC();
  if (!NetworkM || !ui) return;
  std::weak_ptr<uiFreePK> self = weakSelf();
  auto on = [&](int id, void (uiFreePK::*fn)(const nlohmann::json&), bool takesErrors) {
    NetworkM->registerMsg(
        id,
        [self, fn](int32_t, uint32_t, int32_t, MsgData& d) {
          if (auto me = self.lock()) ((*me).*fn)(d);
        },
        ui, takesErrors);
  };
  // The opening reply is the one registered to take errors too, since onOpenReply reads ErrCode
  // itself.
  on(MsgID::msgid_P_OPENLADDER_ACK, &uiFreePK::onOpenReply, true);
  on(MsgID::msgid_P_SYNC_PLAYER_ACK, &uiFreePK::onSyncReply, false);
  on(MsgID::msgid_P_REFRESH_PLAYER_ACK, &uiFreePK::onRefreshReply, false);
  on(MsgID::msgid_P_SETMATCH_ACK, &uiFreePK::onSetMatchReply, false);
  on(MsgID::msgid_P_BT_INVT_ACK, &uiFreePK::onInviteReply, false);
  on(MsgID::msgid_P_PROC_INVT_NTF, &uiFreePK::onProcInviteNtf, false);
}

void uiFreePK::onExit() {
  if (listening_ && ObjNotificationM)
    for (std::string_view e : {PLAYER_PK_DETAIL, FREEPK_BATTLE, INVITE_ENEMY_FIGHT})
      ObjNotificationM->removeEventListener(e, ListenerKey(listenerKey_));
  listening_ = false;
  if (auto* root = uiWidget()) root->unschedule(kChangeLockKey);
  // The dialog's callback leads back to this screen, so an open dialog goes with it. Clearing
  // inviting_ makes a late answer count as one without an invitation.
  if (invite_) invite_->closeSelf();
  invite_.reset();
  inviting_ = false;
}

void uiFreePK::close() {
  // Further taps on the back button would otherwise destroy the screen and post the leave event
  // again; onEnter clears the flag.
  if (closing_) return;
  closing_ = true;
  if (auto* ui = uiC(); ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
  if (ObjNotificationM) ObjNotificationM->postEvent(LEAVE_OUT_FREEPK);
}

// ---- the accept-match switch ----

void uiFreePK::setupSwitch() {
  ready_ = kDecline;
  // With a hero in the free-duel line-up matching is asked for at once.
  if (FmtM && !FmtM->getLadder().allEmpty()) {
    // The switch is drawn as on before the server has answered; the reply passes through
    // onSetMatchReply, which draws it again from the confirmed value.
    ready_ = kAccept;
    if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_SETMATCH_REQ, nlohmann::json{{"IsAcpt", kAccept}});
  }
  drawSwitch();
}

// Every call turns ready_ around, so the caller must first set it to the state to be shown. A
// second call without that would draw the opposite.
void uiFreePK::drawSwitch() {
  // ready_ holds what the switch shows; afterwards it holds the opposite,
  // which the next tap sends.
  const bool on = ready_ == kAccept;
  if (auto* img = widget("open_img")) img->setVisible(on);
  if (auto* img = widget("close_img")) img->setVisible(!on);
  if (switchLab_) {
    switchLab_->setString(getLangTxt(on ? "求战中..." : "休战中..."));
    switchLab_->setTextColor(on ? Color4B{kOnColor.r, kOnColor.g, kOnColor.b, 255}
                                : Color4B{kOffColor.r, kOffColor.g, kOffColor.b, 255});
  }
  ready_ = on ? kDecline : kAccept;
}

void uiFreePK::clickSwitch() {
  // Copied now, because the line-up check may confirm later and a server reply can change ready_
  // in the meantime. The switch is not redrawn here; that waits for the reply.
  const int wanted = ready_;
  auto send = [wanted] {
    if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_SETMATCH_REQ, nlohmann::json{{"IsAcpt", wanted}});
  };
  // Switching matching off needs no heroes: only switching on checks the line-up.
  if (wanted == kDecline) {
    send();
    return;
  }
  OutSideLineupParams p;
  p.uiC = uiCPtr();
  p.fmtTyp = LINEUP_TYPE_WALF;
  // Here the request is not sent directly: it is handed to the line-up check as its confirm
  // action.
  p.sureEvent = send;
  outSideLineup::create(std::move(p))->numWaring();
}

void uiFreePK::onSetMatchReply(const nlohmann::json& ack) {
  ServerFieldReader r("free-duel match setting");
  const auto isAcpt = r.whole(ack, "IsAcpt", 0, 1).value;
  r.logFaults();
  // Without a readable 0 or 1 nothing changes, so the picture and the value for the next tap still
  // match.
  if (!isAcpt) {
    logError("uiFreePK: a match setting without a readable IsAcpt keeps the switch as it was");
    return;
  }
  ready_ = static_cast<int>(*isAcpt);
  // The message must be chosen before drawSwitch, which turns ready_ into the value for the next
  // tap.
  toast(getLangTxt(ready_ == kAccept ? "已开启接受匹配" : "已关闭接受匹配"));
  drawSwitch();
}

// ---- the opponents ----

void uiFreePK::onOpenReply(const nlohmann::json& ack) {
  // A reply that is not an object counts as an error, while an object without ErrCode counts as
  // success.
  const int64_t err = ack.is_object() ? ack.value("ErrCode", int64_t{0}) : 1;
  if (err != 0 || !ladderM) return;
  if (!ladderM->init(ack)) return;
  // From here on onDuelOver accepts results; before this there is no list or own record to apply
  // them to.
  opened_ = true;
  time_ = 0;
  showCards();
  showSelf();
  showOnline();
}

void uiFreePK::onSyncReply(const nlohmann::json& ack) {
  // Any sync reply restarts the wait for the next one, even if there is no model to apply it to.
  time_ = 0;
  if (!ladderM) return;
  ladderM->applySync(ack);
  showOnline();
  showCards();
}

void uiFreePK::onRefreshReply(const nlohmann::json& ack) {
  if (!ladderM) return;
  ladderM->applyRefresh(ack);
  showCards();
  showOnline();
}

void uiFreePK::clickChange() {
  // The flag stops a second request even if the button is still touchable. The lock ends by time,
  // after kChangeLockSecs, and not when the new opponents arrive.
  if (changeLocked_) return;
  changeLocked_ = true;
  if (changeBtn_) changeBtn_->setTouchEnabled(false);
  playSound(kOpenSound);
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_REFRESH_PLAYER_REQ, nlohmann::json{{"Ext", 0}});
  auto* root = uiWidget();
  if (!root) return;
  std::weak_ptr<uiFreePK> self = weakSelf();
  root->scheduleOnce(
      [self](float) {
        // The timer belongs to the root widget and not to this object, so the screen may be gone
        // when it fires.
        auto me = self.lock();
        if (!me) return;
        me->changeLocked_ = false;
        if (me->changeBtn_) me->changeBtn_->setTouchEnabled(true);
      },
      kChangeLockSecs, kChangeLockKey);
}

void uiFreePK::showCards() {
  if (!ladderM) return;
  const auto& list = ladderM->getEnemyLst();
  const int64_t showNum = ladderM->getData().showNum;
  // The smallest of three limits wins: showNum 4 with 3 listed players shows 3 cards. A negative
  // showNum is raised to 0 before the cast, since as an unsigned number it would become huge and
  // lift the limit.
  const size_t shown =
      std::min({static_cast<size_t>(std::max<int64_t>(showNum, 0)), list.size(), static_cast<size_t>(kCards)});
  if (cardArea_) cardArea_->setVisible(shown > 0);
  if (lonely_) lonely_->setVisible(shown == 0);
  for (size_t i = 0; i < enemy_.size(); ++i) {
    auto& c = enemy_[i];
    if (!c) continue;
    if (i < shown) {
      c->setState(list[i]);
      c->setVisible(true);
    } else {
      c->setVisible(false);
    }
  }
}

void uiFreePK::showSelf() {
  auto me = ladderM ? ladderM->getMyObj() : nullptr;
  // Without a record of the player the top bar keeps what it shows.
  if (!me || !me->hasData()) return;
  const LadderPlayerData& d = me->getData();
  const std::string score = d.ladScore ? std::to_string(*d.ladScore) : std::string();
  // Both labels get the score, so it does not matter here which of them is visible.
  if (score_) score_->setString(score);
  if (scoreFont_) scoreFont_->setString(score);
  const auto look = ladderTierLookOf(d.ladScore, d.ladRank);
  if (tier_) {
    tier_->setString(look ? look->tier->FieldName.pick() : std::string());
    if (look) tier_->setTextColor(Color4B{look->color.r, look->color.g, look->color.b, 255});
  }
  if (gradeImg_) {
    gradeImg_->setVisible(static_cast<bool>(look));
    // The animation is rebuilt only for a different grade; a redraw after a duel in the same tier
    // lets the running one go on.
    if (look && gradeImg_->getCurID() != look->animation) {
      gradeImg_->create(look->animation, kLadderGradeDir);
      gradeImg_->play(look->animation, 1);
    }
    gradeName_ = look ? std::optional<std::string>(look->animation) : std::nullopt;
  }
}

void uiFreePK::showOnline() {
  if (!online_ || !ladderM) return;
  const auto& n = ladderM->getData().olNum;
  // An unknown count is left blank instead of being shown as 0.
  online_->setString(n ? std::to_string(*n) : std::string());
}

// ---- the sync tick ----

void uiFreePK::onUpdate(double) {
  // Time is counted in frames, not seconds: if kFpsPerTick is 30, 29 calls return here and the
  // 30th makes a tick, so ticks slow down with the frame rate.
  if (++nowFpsCount_ < kFpsPerTick) return;
  nowFpsCount_ = 0;
  tick();
}

void uiFreePK::tick() {
  ++time_;
  // time_ goes back to 0 in the open and sync replies, not here. Once the limit is reached, each
  // further tick asks again until a reply comes.
  if (time_ >= kSyncAfterTicks) sendSync();
}

void uiFreePK::sendSync() {
  // A background request: no spinner.
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_SYNC_PLAYER_REQ, nlohmann::json{{"Ext", 0}}, false);
}

// ---- inviting ----

void uiFreePK::onInviteCard(const EventData* payload) {
  if (!payload || !payload->is_object()) return;
  ServerFieldReader r("free-duel invitation card");
  // The range check makes the later cast and card lookup valid: a missing, unreadable or too large
  // tag gives no card and ends in the error below.
  const auto tag = r.whole(*payload, "tag", 1, kCards).value;
  r.logFaults();
  auto* c = tag ? card(static_cast<int>(*tag)) : nullptr;
  if (!c || !c->enemyObj() || !ladderM) {
    logError("uiFreePK: an invitation from a card without a player is not followed");
    return;
  }
  clickTag_ = static_cast<int>(*tag);
  // The sync may replace the card before the answer: the invited player is copied now.
  ladderM->setInvited(*c->enemyObj());
  // Opens the way for onInviteReply and onProcInviteNtf, which ignore messages while this is
  // false.
  inviting_ = true;
  // A new invitation takes the place of the last one, so that one's dialog must not stay open.
  if (invite_) invite_->closeSelf();
  invite_.reset();
}

void uiFreePK::onInviteReply(const nlohmann::json& ack) {
  // The local variable hides the method of the same name, hence this->.
  auto invited = this->invited();
  if (!inviting_ || !invited) {
    logInfo("uiFreePK: an invitation reply without an invitation of this screen is ignored");
    return;
  }
  ServerFieldReader r("free-duel invitation reply");
  // Missing or unreadable fields count as 0, which leads past both special cases to the waiting
  // dialog. NewFlag 1 is tested first and so wins over State 2.
  const int64_t newFlag = r.whole(ack, "NewFlag", 0, 1).valueOr(0);
  const int64_t state = r.whole(ack, "State", -1000, 1000).valueOr(0);
  r.logFaults();
  if (newFlag == 1) {
    inviting_ = false;
    const nlohmann::json* fresh = nullptr;
    // NewEnemy is an array whose first entry is used. If it is missing or empty, the invitation
    // still ends with the message, but no record is refreshed.
    if (auto it = ack.find("NewEnemy"); it != ack.end() && it->is_array() && !it->empty()) fresh = &(*it)[0];
    if (fresh) {
      // The listed record is refreshed in place, the copy too; a card is
      // redrawn only while it still shows that player.
      ladderM->refreshEnemy(*fresh);
      invited->init(*fresh);
      // The card gets its own record again, which redraws it with the values just refreshed.
      if (auto* c = cardOf(invited->getID())) c->setState(c->enemyObj());
    }
    toast(getLangTxt("该玩家已进入休战状态.."));
    return;
  }
  if (state == 2) {
    inviting_ = false;
    // The card is marked by player, so nothing is marked if a sync has moved him off the screen.
    if (auto* c = cardOf(invited->getID())) c->setIng(2);
    return;
  }
  auto layer = getLayer();
  if (!layer) return;
  // From here the dialog waits for the other player, and inviting_ stays true until he answers or
  // the wait is given up.
  invite_ = UIImageMsg::create();
  std::weak_ptr<uiFreePK> self = weakSelf();
  invite_->initFightTo([self] {
    if (auto me = self.lock()) me->withdrawInvite();
  });
  const LadderPlayerData& d = invited->getData();
  invite_->setToPlayer(InviterCard{d.id, d.mid, d.lvl, d.nickname, std::nullopt});
  layer->addChild(invite_, kDialogZ);
}

void uiFreePK::withdrawInvite() {
  // No message takes an invitation back: the screen only stops waiting, so a
  // later answer finds no invitation and is ignored.
  inviting_ = false;
  // The invited player stays in ladderM; it is the cleared flag that shuts out the late answer.
  invite_.reset();
  toast(getLangTxt("不再等待对手的回应"));
}

void uiFreePK::onProcInviteNtf(const nlohmann::json& ntf) {
  ServerFieldReader r("free-duel invitation answer");
  // An unreadable answer becomes 0.
  const int64_t isAcpt = r.whole(ntf, "IsAcpt", -1000, 1000).valueOr(0);
  r.logFaults();
  auto invited = this->invited();
  if (!inviting_ || !invited) {
    logInfo("uiFreePK: an answer to no invitation of this screen is ignored (IsAcpt %lld)",
            static_cast<long long>(isAcpt));
    return;
  }
  // Any value but kAccept is a refusal. The dialog is kept open to show it, unless it was already
  // closed.
  if (isAcpt != kAccept) {
    inviting_ = false;
    if (invite_ && !invite_->closed()) invite_->initBeRefuse();
    return;
  }
  // Cleared before the loading layer opens, so a repeated acceptance is ignored and cannot open a
  // second one.
  inviting_ = false;
  if (invite_) invite_->closeSelf();
  invite_.reset();
  openLoading();
}

void uiFreePK::openLoading() {
  auto invited = this->invited();
  auto layer = getLayer();
  auto ui = uiCPtr();
  if (!invited || !layer || !ui) return;
  // The opponent comes from the copy made when the invitation was sent, so the duel is against
  // that player even if his card now shows someone else.
  freepkLoading::open(*layer, ui, FreePkTarget::against(*invited, invited->getID()));
}

// ---- the duel's result and the popup ----

void uiFreePK::onDuelOver(const EventData* payload) {
  if (!opened_ || !ladderM || !payload || !payload->is_object()) return;
  const auto chall = payload->find("isChall");
  const auto data = payload->find("data");
  // Both fields are checked for presence and type first, because get<bool> on another type would
  // throw.
  if (chall == payload->end() || !chall->is_boolean() || data == payload->end() || !data->is_object()) {
    logError("uiFreePK: a duel result without isChall or data changes nothing");
    return;
  }
  const LadderDuelResult res = ladderM->applyDuelResult(*data, chall->get<bool>());
  // A card is redrawn only while it still shows the player fought.
  const LadderPlayerPtr& fought = res.listed ? res.listed : res.invited;
  if (fought)
    if (auto* c = cardOf(fought->getID())) c->setState(c->enemyObj());
  // Runs even if no card shows the player fought, since the duel may have changed this player's
  // own score and tier.
  showSelf();
}

void uiFreePK::onShowDetail(const EventData* payload) {
  if (!detail_ || !payload) return;
  // The popup gets a record built from the event's data, so it does not depend on the opponent
  // list.
  auto record = ladderPlayer::create(*payload);
  if (!record) {
    logInfo("uiFreePK: a player detail without a readable player stays closed");
    return;
  }
  detail_->setData(*record);
}

// ---- the other buttons ----

void uiFreePK::clickLineup() {
  if (MenuM) MenuM->lineup(LINEUP_TYPE_WALF);
}

void uiFreePK::clickRank() {
  playSound(kOpenSound);
  // The panel shown is kept in rankPanel, as the record panel is below; the rules panel is not
  // kept.
  rankPanel = uiFreePKRank::show(*this);
}

void uiFreePK::clickRecord() {
  playSound(kOpenSound);
  recordPanel = uiFreePKRecord::show(*this);
}

void uiFreePK::clickRules() {
  playSound(kOpenSound);
  uiFreePKRules::show(*this);
}

void uiFreePK::toast(const std::string& text, double seconds) { showToast(text, uiC(), seconds); }

void uiFreePK::playSound(const char* file) {
  if (Audio) Audio->playSound(file, this);
}

}  // namespace orv::app
