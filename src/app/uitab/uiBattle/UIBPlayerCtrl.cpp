// The controls of the player's side that steer the whole battle: automatic
// play, speed-up, bullet time and the pause panel's two settings and its
// animation. Both saved settings live in the player's own settings file and
// come back 1 s after set-up; every change reaches the engine as a
// battle-band request (a replay answers itself).
#include <cmath>

#include "app/BattleM.h"
#include "app/GameDataM.h"
#include "app/battle/BDefine.h"
#include "app/common/ClientConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/effects/MyEffectM.h"
#include "app/guide/GuideM.h"
#include "app/models/Player.h"
#include "app/models/instance/InsM.h"
#include "app/uitab/uiBattle/BattleControlRules.h"
#include "app/uitab/uiBattle/UIBGlobals.h"
#include "app/uitab/uiBattle/UIBHSkillView.h"
#include "app/uitab/uiBattle/UIBNetHandler.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace battle;
namespace {

// Turns touches on the player's own controls into state changes, pictures and battle-band
// requests. The init methods find the panels under root_, decide whether a control is locked,
// forced or free, and attach listeners that hold only a weak reference to the player. A touch then
// flips or steps the state, redraws the control and sends the request. Automatic play is saved at
// the touch, the speed only when it is applied. Speed-up and bullet time share one engine time
// scale, so both work it out from speedUpRate_ and inBulletTime_. The init methods must run before
// restoreSettings, which reads the lock results they store.
constexpr const char* kCtrlTextureDir = "res/uitab/uiBattle/textures/";
constexpr const char* kReplayingPic = "res/uitab/uiBattle/textures/replaying.png";
constexpr const char* kBigOpenPic = "res/common/texture/Button_Big_Open.png";
constexpr const char* kBigClosePic = "res/common/texture/Button_Big_Close.png";
// The picture of a control moves left by this much when its lock is hidden, and back again when
// automatic play is forced and the lock returns.
constexpr float kCtrlImageShift = 10;

std::shared_ptr<engine::ui::Widget> ctrlWidget(engine::Node* n) {
  return n ? std::dynamic_pointer_cast<engine::ui::Widget>(n->shared_from_this()) : nullptr;
}

// A null parent gives null, so lookups can be chained from an expired root_ without a check at
// each step.
engine::Node* childOf(engine::Node* parent, const char* name) { return parent ? parent->seekByName(name) : nullptr; }

// A null node or one that is not an ImageView is skipped silently, so callers pass the result of a
// lookup straight in.
void loadImage(engine::Node* n, const std::string& file) {
  if (auto* img = dynamic_cast<engine::ui::ImageView*>(n)) img->loadTexture(file);
}

// True for every flag other than Live, which is wider than the test in initAutoEvent: that one
// looks for PlayLogFlag::Replay alone.
bool replayFlag() { return BattleM && BattleM->playLogFlag != PlayLogFlag::Live; }

bctl::BattleKind battleKind() {
  bctl::BattleKind k;
  if (!BattleM) return k;
  k.playLog = BattleM->playLogFlag;
  k.pvpType = BattleM->pvpType;
  k.insId = BattleM->BattleInsID.ID;
  return k;
}

// Gathers what the lock rules need to know about the player. With Player or InsM missing, the
// matching fields keep the defaults of bctl::Standing; the instance score also needs BattleM,
// because the current battle names the instance.
bctl::Standing standing() {
  bctl::Standing s;
  if (Player) {
    s.vipAuto = Player->ckOpenFunc(EVF_InstAutoBattle);
    s.vipSpeedUp1 = Player->ckOpenFunc(EVF_SpeedUp1);
    s.vipSpeedUp2 = Player->ckOpenFunc(EVF_SpeedUp2);
    s.vipSpeedUp3 = Player->ckOpenFunc(EVF_SpeedUp3);
  }
  if (InsM) {
    s.normalInsNum = InsM->getNormalInsNum();
    s.normalSid = InsM->getNormalSid();
    s.eliteInsNum = InsM->getEliteInsNum();
    if (BattleM) s.insScore = InsM->getInsById(BattleM->BattleInsID.ID, BattleM->BattleInsID.SID).getData().score;
  }
  return s;
}

std::string lockText(std::string_view head, int vipFunc) {
  return getLangTxt(head) + std::to_string(bctl::lockVipLvl(vipFunc)) + getLangTxt(bctl::kForeverOpenMsg);
}

}  // namespace

// ---- the saved settings ----

std::optional<nlohmann::json> UIBPlayer::loadSetting(const char* key) const {
  // An ID of 0 counts as no player, so nothing is read or written under it. setState has to
  // succeed with the player's ID before the key is read; any failure gives nullopt, which the
  // bctl::readSaved functions receive as it is.
  if (!GameDataM || !Player || Player->getID() == 0) return std::nullopt;
  if (!GameDataM->setState(GAMEDATA_SLOT_PLAYER, Player->getID())) return std::nullopt;
  return GameDataM->getDataByKey(key);
}

void UIBPlayer::saveSetting(const char* key, nlohmann::json value) const {
  // The same conditions as in loadSetting apply. A failure drops the value without a message, and
  // the setting then holds for this battle only.
  if (!GameDataM || !Player || Player->getID() == 0) return;
  if (GameDataM->setState(GAMEDATA_SLOT_PLAYER, Player->getID())) GameDataM->save(key, std::move(value));
}

void UIBPlayer::restoreSettings() {
  // onSelectAuto toggles, so it may run only while auto_ is still false; otherwise restoring would
  // switch automatic play off. The test for Free keeps a saved flag from acting on a locked or
  // forced control.
  if (autoState_ == AutoState::Free && bctl::readSavedAutoFlag(loadSetting(bctl::kAutoFlagKey)) && !auto_)
    onSelectAuto();
  if (speedUpMaxLvl_ > 0 && !replayFlag()) {
    const int saved = bctl::readSavedSpeedUpLvl(loadSetting(bctl::kSpeedUpLvlKey));
    if (saved > 0) {
      // onSpeedUp adds one before it applies, so the level is set one lower first: a saved 2
      // becomes 1 and then 2. A saved level above the present maximum wraps to 0 there, for
      // example 3 with a maximum of 2.
      speedUpLvl_ = saved - 1;
      onSpeedUp();
    }
  }
}

// ---- automatic play ----

void UIBPlayer::initAutoEvent() {
  auto_ = false;
  // Locked is the starting state, so the early return for a locked control needs no further
  // assignment and neither restoreSettings nor a touch can toggle it.
  autoState_ = AutoState::Locked;
  auto root = root_.lock();
  engine::Node* panel = childOf(root.get(), "Panel_Auto");
  autoPanel_ = panel ? panel->shared_from_this() : nullptr;
  auto control = ctrlWidget(panel);
  engine::Node* bg = childOf(panel, "Image_AutoBG");
  engine::Node* image = childOf(panel, "Image_Auto");
  engine::Node* lock = childOf(panel, "Image_Lock");
  if (BattleM && BattleM->playLogFlag == PlayLogFlag::Replay) {
    // A recorded replay: the control only says so, blinking for good.
    autoState_ = AutoState::Forced;
    // Forced, with touches off and auto_ left false: the saved flag is not restored into a
    // recorded replay, and no listener is attached at all.
    if (image) image->setVisible(false);
    if (lock) lock->setVisible(false);
    if (control) control->setTouchEnabled(false);
    if (bg) {
      loadImage(bg, kReplayingPic);
      bg->runAction(engine::RepeatForever::create(engine::Sequence::create(
          engine::FadeIn::create(0.3), engine::DelayTime::create(3), engine::FadeOut::create(0.8))));
    }
    return;
  }
  const bctl::BattleKind kind = battleKind();
  std::weak_ptr<UIBPlayer> self = weak_from_this();
  if (bctl::autoLocked(kind, standing())) {
    if (lock) lock->setVisible(true);
    if (control) {
      control->setTouchEnabled(true);
      // A locked control answers on Began with the VIP level that opens it. The free control below
      // waits for Ended, so that one press toggles once.
      control->addTouchEventListener([self](engine::ui::Widget&, engine::ui::TouchEventType type) {
        auto s = self.lock();
        if (!s || type != engine::ui::TouchEventType::Began) return;
        if (auto screen = s->screen()) screen->errPrompt(lockText(bctl::kAutoLockMsg, EVF_InstAutoBattle));
      });
    }
    return;
  }
  autoState_ = AutoState::Free;
  if (lock) lock->setVisible(false);
  if (image) image->setPosition(image->getPositionX() - kCtrlImageShift, image->getPositionY());
  if (control) {
    control->setTouchEnabled(true);
    control->addTouchEventListener([self](engine::ui::Widget&, engine::ui::TouchEventType type) {
      auto s = self.lock();
      if (s && type == engine::ui::TouchEventType::Ended && s->autoState_ == AutoState::Free) s->onSelectAuto();
    });
    // During a guided battle the guide gets its own click handler, which repeats the check for
    // Free. Its result tells whether the click was used.
    if (BattleM && BattleM->BattleGuide_HaveGuide && GuideM)
      GuideM->regGuidNodeClickEvent(control, "BAuto", [self](engine::Node&, engine::ui::TouchEventType type, int) {
        auto s = self.lock();
        if (!s || type != engine::ui::TouchEventType::Ended || s->autoState_ != AutoState::Free) return false;
        s->onSelectAuto();
        return true;
      });
  }
  // Runs after the free set-up and overrides it. The listeners stay attached but do nothing, since
  // they test for Free. The picture's shift is undone (-10, then +10), and the background of level
  // 1 shows automatic play as on. Nothing is saved or sent here.
  if (bctl::autoForced(kind)) {
    autoState_ = AutoState::Forced;
    auto_ = true;
    if (control) control->setTouchEnabled(false);
    loadImage(bg, bctl::speedUpBackground(1));
    if (lock) lock->setVisible(true);
    if (image) image->setPosition(image->getPositionX() + kCtrlImageShift, image->getPositionY());
  }
}

namespace {
// Prefers the node remembered at set-up, which is found even if it has since left root_. The
// search by name serves only when that reference was never set or has expired.
std::shared_ptr<engine::Node> heldOrNamedCtrl(const std::weak_ptr<engine::Node>& held, engine::Node* root,
                                              const char* name) {
  if (auto n = held.lock()) return n;
  engine::Node* n = childOf(root, name);
  return n ? n->shared_from_this() : nullptr;
}
}  // namespace

std::shared_ptr<engine::Node> UIBPlayer::autoPanel() const {
  return heldOrNamedCtrl(autoPanel_, root_.lock().get(), "Panel_Auto");
}

std::shared_ptr<engine::Node> UIBPlayer::speedUpPanel() const {
  return heldOrNamedCtrl(speedUpPanel_, root_.lock().get(), "Panel_SpeedUp");
}

std::shared_ptr<engine::Node> UIBPlayer::pauseButton() const {
  engine::Node* n = childOf(root_.lock().get(), "Button_Pause");
  return n ? n->shared_from_this() : nullptr;
}

std::shared_ptr<engine::Node> UIBPlayer::resumeButton() const {
  engine::Node* n = childOf(root_.lock().get(), "Button_Resume");
  return n ? n->shared_from_this() : nullptr;
}

void UIBPlayer::showAuto() {
  auto panel = autoPanel();
  loadImage(childOf(panel.get(), "Image_AutoBG"), bctl::speedUpBackground(auto_ ? 1 : 0));
}

// Does not test autoState_ itself: the listener, the guide handler and restoreSettings do so
// before they call. The flag is flipped first, because the picture, the saved value and the
// request all carry the new state. The save happens even when there is no net handler to send
// through.
void UIBPlayer::onSelectAuto() {
  auto_ = !auto_;
  showAuto();
  saveSetting(bctl::kAutoFlagKey, auto_);
  if (auto net = uibGlobals().UIBNET.lock()) net->sendBattleDataMsg(MSGID_auto_REQ, {{"PID", getPID()}, {"Auto", auto_}});
}

// ---- speed-up ----

void UIBPlayer::initSpeedUpLvl() { speedUpMaxLvl_ = bctl::speedUpMaxLvl(battleKind(), standing()); }

void UIBPlayer::initSpeedUpEvent() {
  // Level and rate start at normal speed on every set-up. A saved level comes back later through
  // restoreSettings, which needs the maximum computed here.
  speedUpLvl_ = 0;
  speedUpRate_ = 1;
  initSpeedUpLvl();
  auto root = root_.lock();
  engine::Node* panel = childOf(root.get(), "Panel_SpeedUp");
  speedUpPanel_ = panel ? panel->shared_from_this() : nullptr;
  auto control = ctrlWidget(panel);
  engine::Node* image = childOf(panel, "Image_SpeedUp");
  engine::Node* lock = childOf(panel, "Image_Lock");
  std::weak_ptr<UIBPlayer> self = weak_from_this();
  if (speedUpMaxLvl_ == 0) {
    if (lock) lock->setVisible(true);
    if (control) {
      control->setTouchEnabled(true);
      control->addTouchEventListener([self](engine::ui::Widget&, engine::ui::TouchEventType type) {
        auto s = self.lock();
        if (!s || type != engine::ui::TouchEventType::Began) return;
        auto screen = s->screen();
        if (!screen) return;
        // There are two reasons for a lock: a player-against-player battle has no speed-up at all,
        // while elsewhere the message names the VIP level that opens the first step.
        if (BattleM && BattleM->isPvpType()) screen->errPrompt(bctl::kNoSpeedUpMsg);
        else screen->errPrompt(lockText(bctl::kSpeedUpLockMsg, EVF_SpeedUp1));
      });
    }
    showSpeedUp();
    return;
  }
  if (lock) lock->setVisible(false);
  if (image) image->setPosition(image->getPositionX() - kCtrlImageShift, image->getPositionY());
  if (control) {
    control->setTouchEnabled(true);
    control->addTouchEventListener([self](engine::ui::Widget&, engine::ui::TouchEventType type) {
      auto s = self.lock();
      if (s && type == engine::ui::TouchEventType::Ended) s->onSpeedUp();
    });
    if (BattleM && BattleM->BattleGuide_HaveGuide && GuideM)
      GuideM->regGuidNodeClickEvent(control, "BSpeedUp", [self](engine::Node&, engine::ui::TouchEventType type, int) {
        auto s = self.lock();
        if (!s || type != engine::ui::TouchEventType::Ended) return false;
        s->onSpeedUp();
        return true;
      });
  }
  showSpeedUp();
}

void UIBPlayer::showSpeedUp() {
  auto panel = speedUpPanel();
  loadImage(childOf(panel.get(), "Image_SpeedUpBG"), bctl::speedUpBackground(speedUpLvl_));
  loadImage(childOf(panel.get(), "Image_SpeedUp"), bctl::speedUpImage(speedUpLvl_));
}

// Steps through the levels in a ring: with a maximum of 2 the touches give 1, 2, 0, 1. The picture
// changes at once. In a live battle the engine's speed waits for speedUpAck, while a replay
// applies the rate directly.
void UIBPlayer::onSpeedUp() {
  if (speedUpMaxLvl_ <= 0) return;
  ++speedUpLvl_;
  if (speedUpLvl_ > speedUpMaxLvl_) speedUpLvl_ = 0;
  showSpeedUp();
  const double rate = bctl::speedUpRate(speedUpLvl_);
  if (replayFlag()) {
    applySpeedUp(rate);
  } else if (auto net = uibGlobals().UIBNET.lock()) {
    net->sendBattleDataMsg(MSGID_speedup_REQ, {{"PID", getPID()}, {"SpeedRate", rate}});
  }
}

void UIBPlayer::speedUpAck(double rate) {
  // A replay's own speed is the viewer's: the recorded confirmations of
  // the player who fought it change nothing.
  if (!myFlag() || replayFlag()) return;
  applySpeedUp(rate);
}

void UIBPlayer::applySpeedUp(double rate) {
  // A rate of zero, a negative one or NaN would freeze or break the time scale, so the old rate
  // stays in force and nothing is saved.
  if (!std::isfinite(rate) || rate <= 0) {
    logError("UIBPlayer: a speed-up rate %g is refused", rate);
    return;
  }
  // Rates above 3 are cut to 3. The result is remembered on its own, without the bullet-time
  // factor, so that the end of a slow motion can return to it.
  speedUpRate_ = std::min(rate, 3.0);
  setTimeScale(inBulletTime_ ? BulletTimeScale * speedUpRate_ : speedUpRate_);
  // A replay never writes the player's own choice.
  if (!replayFlag()) saveSetting(bctl::kSpeedUpLvlKey, speedUpLvl_);
}

// The scale belongs to the Director and not to one node, so bullet time and speed-up overwrite
// each other's value. Each caller therefore passes the full product.
void UIBPlayer::setTimeScale(double scale) const {
  if (auto* d = engine::Director::current()) d->setTimeScale(scale);
}

// ---- bullet time ----

void UIBPlayer::sendBulletTime(int flag) {
  if (auto net = uibGlobals().UIBNET.lock())
    net->sendBattleDataMsg(MSGID_bullet_time_REQ, {{"Flag", flag}, {"PID", getPID()}});
}

void UIBPlayer::doBulletTime(bool end) {
  // With the setting off, or against other players, a start and an end are both ignored. A slow
  // motion that is already running then ends through its scheduled action alone.
  if (!bulletTime_ || (BattleM && BattleM->isPvpType())) return;
  auto root = root_.lock();
  engine::Node* holder = childOf(root.get(), "Button_BulletTime");
  // The button is only the carrier of the timer. Without it root_ takes over, and without both no
  // end is scheduled.
  if (!holder) holder = root.get();
  if (!end) {
    // A second start during a slow motion cancels the first timer; otherwise the older one would
    // end the new slow motion early.
    if (holder && bulletAction_) holder->stopAction(bulletAction_);
    bulletAction_ = {};
    inBulletTime_ = true;
    setTimeScale(BulletTimeScale * speedUpRate_);
    if (holder) {
      // 2 s of battle time: scaled time runs BulletTimeScale slower.
      std::weak_ptr<UIBPlayer> self = weak_from_this();
      bulletAction_ = holder->runAction(engine::Sequence::create(
          engine::DelayTime::create(2 * BulletTimeScale), engine::CallFunc::create([self] {
            auto s = self.lock();
            if (!s) return;
            // The handle is cleared first, so that a later start does not try to stop an action
            // that has already finished.
            s->bulletAction_ = {};
            s->inBulletTime_ = false;
            s->setTimeScale(s->speedUpRate_);
            s->sendBulletTime(0);
          })));
    }
    sendBulletTime(1);
    return;
  }
  inBulletTime_ = false;
  if (holder) holder->stopAllActions();
  bulletAction_ = {};
  setTimeScale(speedUpRate_);
  sendBulletTime(0);
}

// ---- the pause panel's settings ----

void UIBPlayer::showSwitch(const char* button, const char* image, const char* label, bool on, const char* openPic,
                           const char* closePic) {
  // Sets the three parts of one switch together: the button's own picture, the big open or closed
  // image and the translated label. A part that is missing or of another type is skipped.
  auto root = root_.lock();
  if (!root) return;
  if (auto* b = dynamic_cast<engine::ui::Button*>(root->seekByName(button)))
    b->loadTextureNormal(std::string(kCtrlTextureDir) + (on ? openPic : closePic));
  loadImage(root->seekByName(image), on ? kBigOpenPic : kBigClosePic);
  if (auto* l = dynamic_cast<engine::ui::Text*>(root->seekByName(label)))
    l->setString(getLangTxt(on ? bctl::kOnMsg : bctl::kOffMsg));
}

void UIBPlayer::onBulletTime() {
  bulletTime_ = !bulletTime_;
  // A slow motion already running keeps its scale until its scheduled end.
  if (!bulletTime_) sendBulletTime(0);
  showSwitch("Button_BulletTime", "Image_BulletTime", "Label_BulleOpenClose", bulletTime_, "BulletTime_Open.png",
             "BulletTime_Close.png");
}

void UIBPlayer::onSkillRang() {
  UIBGlobals& g = uibGlobals();
  // The flag lives in the shared globals, not in this object. closeView runs before the flag is
  // cleared and openView after it is set, so both see it as true. The flag flips even when there
  // is no skill view.
  if (g.OPENSKILLVFLAG && skillV_) skillV_->closeView();
  g.OPENSKILLVFLAG = !g.OPENSKILLVFLAG;
  if (g.OPENSKILLVFLAG && skillV_) skillV_->openView();
  showSwitch("Button_SRang", "Image_SRang", "Label_SRangOpenClose", g.OPENSKILLVFLAG, "SRang_Open.png",
             "SRang_Close.png");
}

// ---- the pause panel's animation ----

void UIBPlayer::pausePanelEffect(bool open) {
  // Stopping the old sprite also cancels its finish callback, so an earlier animation cannot
  // change the panel in the middle of the new one.
  if (auto old = pauseEffectSprite_.lock()) {
    old->stopAllActions();
    old->removeFromParent();
  }
  pauseEffectSprite_.reset();
  auto root = root_.lock();
  auto* panelNode = childOf(root.get(), "Panel_Puase");
  auto panel = ctrlWidget(panelNode);
  engine::Node* group = childOf(panelNode, "Panel_Button");
  std::shared_ptr<engine::Sprite> sprite = group && MyEffectM ? MyEffectM->GetEffectSprite(group) : nullptr;
  if (!sprite) {
    // Nothing to animate: the panel stands as it ends.
    if (group) group->setVisible(true);
    if (panel && !open) panel->setTouchEnabled(false);
    return;
  }
  const engine::Size screen = engine::Director::current() ? engine::Director::current()->getDesignSize()
                                                          : engine::Size{1136, 640};
  sprite->setAnchorPoint({0.5f, 0.5f});
  sprite->setPosition(screen.width / 2, screen.height / 2);
  sprite->setLocalZOrder(MAXPRIORITY);
  // The real buttons are hidden only after the sprite has been made from them; finish shows them
  // again, after closing as well as after opening.
  group->setVisible(false);
  pauseEffectSprite_ = sprite;
  // The callback belongs to an action of the sprite. A strong reference to the sprite in it would
  // be a cycle, and strong references to the panel would keep a closed screen's nodes alive.
  std::weak_ptr<engine::Node> groupRef = group->shared_from_this();
  std::weak_ptr<engine::ui::Widget> panelRef = panel;
  std::weak_ptr<engine::Sprite> spriteRef = sprite;
  auto finish = [groupRef, panelRef, spriteRef, open] {
    if (auto g = groupRef.lock()) g->setVisible(true);
    if (auto p = panelRef.lock(); p && !open) p->setTouchEnabled(false);
    if (auto s = spriteRef.lock()) s->removeFromParent();
  };
  if (open) {
    // Opening grows from 0.3 past full size to 1.2 and settles at 1, 0.38 s in all. Closing
    // shrinks to half size and fades, 0.4 s in all.
    sprite->setScale(0.3f);
    sprite->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3, 1.2f), engine::ScaleTo::create(0.08, 1.0f),
                                               engine::CallFunc::create(finish)));
  } else {
    // The closed panel still takes touches until the picture has gone.
    if (panel) {
      panel->setTouchEnabled(true);
      panel->setSwallowTouches(true);
    }
    sprite->setScale(1.0f);
    sprite->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3, 0.5f), engine::FadeOut::create(0.1),
                                               engine::CallFunc::create(finish)));
  }
}

}  // namespace orv::app
