/*
 * Shows a hero's animated figure in the header and plays its motions on taps, wins and level-ups.
 * setHeroAnimation clears the state, builds fresh nodes and starts the load; doLoadAnimation then
 * fills them, and until it sets isAniLoadCom_ taps and wins do nothing. After that
 * playAnimationByIndex walks the motion list with index_, and onMovement picks the next step from
 * onDone_ when a motion completes. Callbacks tied to one hero hang on heroLife_, which is reset on
 * a hero change and on exit, so none reaches the next figure.
 */
#include "app/uitab/heroAttr/UIHeroDetail/heroAni.h"

#include <atomic>
#include <cctype>
#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/ScreenGlobals.h"
#include "app/common/GameplayConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/common/MyArm.h"
#include "app/common/events/HeroEvents.h"
#include "app/uitab/heroAttr/UIAnimationProp.h"
#include "base/Log.h"
#include "engine/armature/Bone.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr int kHeroAniOwnLoop = ArmatureAnimation::kLoopFileDefault;

bool heroAniHas(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

// The effect motion of a skill motion: the text before the first "_", "_",
// and the number after it plus 3 ("skill1_1" pairs with "skill1_4").
std::optional<std::string> heroAniEffectOf(const std::string& motion) {
  const size_t cut = motion.find('_');
  if (cut == std::string::npos) return std::nullopt;
  // The digits end at the first other character, so "skill2_2_x" gives "skill2_5". With no digit
  // there is no pair, and more than five digits are refused, which keeps std::stoi within int.
  size_t end = cut + 1;
  while (end < motion.size() && std::isdigit(static_cast<unsigned char>(motion[end]))) ++end;
  if (end == cut + 1 || end - cut > 6) return std::nullopt;
  const int n = std::stoi(motion.substr(cut + 1, end - cut - 1));
  return motion.substr(0, cut) + "_" + std::to_string(n + 3);
}

// The number makes the key unique to each figure, so exitHeroAni removes this figure's listeners
// and leaves those of another one alone.
std::string nextHeroAniKey() {
  static std::atomic<int64_t> counter{0};
  return "heroAni" + std::to_string(++counter);
}

}  // namespace

heroAni::heroAni(ui::Widget& basePanel, ui::Widget* allBgPanel) : listenerKey_(nextHeroAniKey()) {
  if (auto* p = dynamic_cast<ui::Widget*>(basePanel.seekByName("Panel_hero_arm")))
    panel_ = std::static_pointer_cast<ui::Widget>(p->shared_from_this());
  else
    logError("heroAni: the header lacks Panel_hero_arm; the figure is not shown");
  if (allBgPanel) allBg_ = std::static_pointer_cast<ui::Widget>(allBgPanel->shared_from_this());
  resMsg();
}

heroAni::~heroAni() {
  exitHeroAni();
  // The twin hangs on the wide background panel instead of the figure's own panel, so each node is
  // taken off its parent here one by one.
  for (auto* n : {static_cast<Node*>(animation_.get()), static_cast<Node*>(animation1_.get()),
                  static_cast<Node*>(touch_.get())})
    if (n) n->removeFromParent();
}

ui::Widget* heroAni::panel() const { return panel_.lock().get(); }

void heroAni::resMsg() {
  if (!ObjNotificationM) return;
  ObjNotificationM->addEventListener(HERO_ANI_PLAYWIN, guarded(life_, [this](EventData*) { playWinAni(); }),
                                     ListenerKey(listenerKey_));
  ObjNotificationM->addEventListener(HERO_ATTR_CLOSE, guarded(life_, [this](EventData*) { exitHeroAni(); }),
                                     ListenerKey(listenerKey_));
  listening_ = true;
}

// Runs on HERO_ATTR_CLOSE and again from the destructor. The load is cancelled and the hero's
// token reset each time, while listening_ lets the listeners be removed just once.
void heroAni::exitHeroAni() {
  if (load_ != 0) ArmatureDataManager::getInstance().cancelAsync(load_);
  load_ = 0;
  heroLife_.reset();
  if (!listening_) return;
  listening_ = false;
  if (!ObjNotificationM) return;
  ObjNotificationM->removeEventListener(HERO_ANI_PLAYWIN, ListenerKey(listenerKey_));
  ObjNotificationM->removeEventListener(HERO_ATTR_CLOSE, ListenerKey(listenerKey_));
}

std::string heroAni::armName() const { return "act_" + std::to_string(thisHeroID_); }

void heroAni::setHeroAnimation(int heroId, int star) {
  // Entry 0 of the motion list is never reached by the walk, which begins at 1.
  index_ = 1;
  keepPlayNum_ = 0;
  isPlaying_ = false;
  thisHeroID_ = heroId;
  thisHeroStar_ = star;
  // The awakening overlays sit on bones of the old figure, so they are dropped here and
  // setAwakenArm makes new ones for the new figure.
  armAwaken1_.reset();
  armAwaken2_.reset();
  nextAni_.reset();
  onDone_ = OnDone::Nothing;
  initAni();
  // Both flags must be cleared before doAsyncAni, because a file that is already loaded runs
  // doLoadAnimation at once, and that sets them.
  isAniLoadCom_ = false;
  standIn_ = false;
  doAsyncAni();
}

// Replaces the three nodes instead of reusing them. The touch area gets its size and listener only
// in doLoadAnimation.
void heroAni::initAni() {
  for (auto* n : {static_cast<Node*>(animation_.get()), static_cast<Node*>(animation1_.get()),
                  static_cast<Node*>(touch_.get())})
    if (n) n->removeFromParent();
  auto panel = panel_.lock();
  const Size size = panel ? panel->getContentSize() : Size{};
  const float x = size.width / 2, y = 0;
  touch_ = ui::Layout::create();
  touch_->setPosition(x - kTouchLeft, y);
  animation_ = MyArm::newArm();
  animation_->setScale(kScale);
  animation_->setPosition(x, y);
  animation1_ = MyArm::newArm();
  animation1_->setScale(kScale);
  animation1_->setPosition(kTwinX, kTwinY);
  animation1_->setVisible(false);
  if (panel) {
    panel->addChild(touch_, kTouchZ);
    panel->addChild(animation_, kFigureZ);
    panel->setLocalZOrder(kPanelZ);
  }
  if (auto bg = allBg_.lock()) bg->addChild(animation1_, kTwinZ);
}

void heroAni::doAsyncAni() {
  auto& manager = ArmatureDataManager::getInstance();
  if (load_ != 0) manager.cancelAsync(load_);
  load_ = 0;
  // Callbacks of the previous hero's load are dropped with its token.
  heroLife_.reset();
  // Remembers which screen asked for the load, so the callback can tell whether that screen is
  // still the current one.
  loadScreen_ = screenGlobals().UIHeroAttrController_objID;
  const std::string base = std::string(kHeroDir) + armName();
  if (manager.isFileReady(base + ".xml")) {
    doLoadAnimation(true);
    return;
  }
  LoadOwner owner{heroLife_.watch()};
  load_ = manager.addArmatureFileInfoAsync(base + ".png", base + ".plist", base + ".xml", owner,
                                           guarded(heroLife_, [this](bool ok) {
                                             // Cleared first, even when the result is then
                                             // dropped, so that a later exit or hero change does
                                             // not cancel a load that has already ended.
                                             load_ = 0;
                                             // A screen closed or replaced meanwhile gets nothing.
                                             if (screenGlobals().UIHeroAttrController_objID != loadScreen_ ||
                                                 loadScreen_ == 0)
                                               return;
                                             doLoadAnimation(ok);
                                           }));
}

void heroAni::doLoadAnimation(bool found) {
  auto& manager = ArmatureDataManager::getInstance();
  std::string name = armName();
  std::string dir = kHeroDir;
  if (!found || !manager.getArmatureData(name)) {
    logError("heroAni: hero %d has no figure; the stand-in figure stands in", thisHeroID_);
    name = kStandIn;
    standIn_ = true;
  }
  const auto& names = UIAnimationProp::getProp(thisHeroID_);
  animationNames_.assign(names.begin(), names.end());
  animation_->create(name, dir);
  animation1_->create(name, dir);
  animation1_->setVisible(false);
  touch_->setContentSize({kTouchSize, kTouchSize});
  // The level-up light is made once and kept when the hero changes, since initAni does not replace
  // it.
  if (!upLight_) {
    upLight_ = MyArm::newArm(std::string(kLight), std::string(kLightDir), true);
    if (auto panel = panel_.lock()) {
      const Size s = panel->getContentSize();
      upLight_->setPosition(s.width / 2, 0);
      panel->addChild(upLight_, kLightZ);
    }
  }
  animation_->setVisible(true);
  animation_->play(std::string(kStand), MaxLoopNum);
  setAwakenArm();
  touch_->setTouchEnabled(true);
  touch_->addTouchEventListener(ui::Widget::TouchEventListener(
      guarded(heroLife_, [this](ui::Widget&, ui::TouchEventType phase) {
        if (phase == ui::TouchEventType::Ended) tap();
      })));
  setHeroArmStandCallBack();
  isAniLoadCom_ = true;
}

void heroAni::tap() {
  // isPlaying_ stays set from the start of a tapped motion until onMovement returns the figure to
  // its stand, so further taps in between are ignored.
  if (!isAniLoadCom_ || isPlaying_) return;
  if (ObjNotificationM) ObjNotificationM->postEvent(HERO_ZORDER, EventData{{"isSkill", false}});
  passStandingMotion();
  playAnimationByIndex();
}

void heroAni::passStandingMotion() {
  // The figures list their standing loop among the motions a tap walks
  // through; starting it again on a figure that already stands shows the
  // player nothing, so the tap goes on to the motion after it.
  const std::vector<std::string> names = animation_->getAnimation().getMovementNames();
  const int n = static_cast<int>(names.size());
  const std::string now = animation_->getAnimation().getCurrentMovementID();
  for (int guard = 0; guard < n; ++guard) {
    // An index past the end counts as 1, matching the wrap in playAnimationByIndex. With the list
    // idle, stand, run, skill1_1 and the figure in stand, index_ goes from 1 to 2, and since run
    // differs the tap plays run.
    const int next = index_ < n ? index_ : 1;
    if (next >= n || names[static_cast<size_t>(next)] != now) return;
    index_ = next + 1;
  }
}

// Makes the next completion lead back to the stand, and restarts the repeat count for the next
// skill.
void heroAni::setHeroArmStandCallBack() {
  keepPlayNum_ = 0;
  onDone_ = OnDone::Stand;
  animation_->setMovementEventCallFunc(guarded(
      heroLife_, [this](Armature*, MovementEventType type, const std::string&) { onMovement(static_cast<int>(type)); }));
}

void heroAni::onMovement(int type) {
  if (type == static_cast<int>(MovementEventType::START)) return;
  switch (onDone_) {
    case OnDone::Nothing:
      return;
    case OnDone::Stand:
      // A queued motion goes before the stand. onDone_ remains Stand, so the completion of the
      // queued motion brings the figure back.
      if (nextAni_) {
        std::string next = *nextAni_;
        nextAni_.reset();
        animation_->play(next, kHeroAniOwnLoop);
        return;
      }
      animation_->play(std::string(kStand), MaxLoopNum);
      isPlaying_ = false;
      return;
    case OnDone::Repeat:
      if (keepPlayNum_ < MAX_PLAY_NUM) {
        // index_ already points past the motion just played, so stepping back plays it again: for
        // a motion at 4 it goes from 5 to 4. Counting from 0, the motion plays MAX_PLAY_NUM + 1
        // times before the walk moves on.
        --index_;
        ++keepPlayNum_;
      }
      playAnimationByIndex();
      return;
    case OnDone::Continue:
      playAnimationByIndex();
      return;
  }
}

void heroAni::playMotion(int motion) {
  const std::vector<std::string> names = animation_->getAnimation().getMovementNames();
  if (motion < 0 || motion >= static_cast<int>(names.size())) return;
  animation_->play(names[static_cast<size_t>(motion)], kHeroAniOwnLoop);
}

void heroAni::playTwinEffect(const std::string& motion) {
  // The stand-in's motions bounce the figure itself; a second stand-in
  // beside it would be no effect.
  if (standIn_) return;
  const std::optional<std::string> effect = heroAniEffectOf(motion);
  // A figure that lacks the paired motion simply plays without an effect.
  if (!effect || !animation1_->getAnimation().hasMovement(*effect)) return;
  animation1_->setVisible(true);
  animation1_->playAndHide(*effect, 1);
}

// Plays motions from index_ on until one has to be waited for. For skill1_1 to skill1_6, the first
// three play on the figure in turn while the twin shows 4, 5 and 6 beside them, and the third
// leads back to the stand. The next tap then passes over 4 to 6.
void heroAni::playAnimationByIndex() {
  if (!isAniLoadCom_) return;
  setAwakenArm();
  const std::vector<std::string> names = animation_->getAnimation().getMovementNames();
  const int n = static_cast<int>(names.size());
  // Each step either waits for a completion or moves on; moving on at once
  // walks forward through the list, so the loop ends within n steps.
  for (int guard = 0; guard <= n; ++guard) {
    if (index_ >= n) {
      // Motion 1 is played right here, so the next tap goes on from 2.
      index_ = 2;
      playMotion(1);
      animation_->setVisible(true);
      // With a single entry playMotion(1) starts nothing and no completion would follow, so the
      // figure must not be marked busy or taps would stay blocked.
      isPlaying_ = n > 1;
      setHeroArmStandCallBack();
      return;
    }
    const std::string name = names[static_cast<size_t>(index_)];
    // Set before the motion starts, so an event raised while it starts cannot advance the walk;
    // the branches below choose the real follow-up.
    onDone_ = OnDone::Nothing;
    playMotion(index_);
    isPlaying_ = true;
    // Hidden until a branch recognises the name. A motion of another kind is passed over unseen,
    // and the next one replaces it.
    animation_->setVisible(false);
    ++index_;
    if (heroAniHas(name, "run") || heroAniHas(name, "stand")) {
      animation_->setVisible(true);
      setHeroArmStandCallBack();
      return;
    }
    if (!heroAniHas(name, "skill")) continue;
    playTwinEffect(name);
    animation_->setVisible(true);
    if (heroAniHas(name, "_2")) {
      onDone_ = OnDone::Repeat;
      return;
    }
    if (heroAniHas(name, "_3")) {
      setHeroArmStandCallBack();
      return;
    }
    if (heroAniHas(name, "_4") || heroAniHas(name, "_5") || heroAniHas(name, "_6")) {
      // These are the effect halves that the twin plays, so the figure stays hidden and the walk
      // goes on at once.
      animation_->setVisible(false);
      continue;
    }
    onDone_ = OnDone::Continue;
    return;
  }
}

// Overlays start at six stars: star 6 plays the motion ending in "_1", star 7 the one ending in
// "_2". It runs again before each walk step, reusing the overlays already made, and a figure
// without the named bone goes without that overlay.
void heroAni::setAwakenArm() {
  if (thisHeroStar_ <= 5 || !animation_ || standIn_) return;
  const std::string motion = std::string(kAwaken) + "_" + std::to_string(thisHeroStar_ - 5);
  auto overlay = [&](std::shared_ptr<MyArm>& arm, const char* boneName) {
    Bone* bone = animation_->getBone(boneName);
    if (!bone) return;
    if (!arm) {
      arm = MyArm::newArm(std::string(kAwaken), std::string(kAwakenDir));
      arm->setSpeed(kAwakenSpeed);
      arm->setLocalZOrder(MAXPRIORITY);
      bone->addDisplay(arm, 1);
    }
    arm->setVisible(true);
    arm->play(motion, MaxLoopNum);
    bone->changeDisplayWithIndex(1, true);
  };
  overlay(armAwaken1_, "awaken");
  overlay(armAwaken2_, "awaken2");
}

void heroAni::playWinAni() {
  // The win motions are entries 12 and 13 of the hero's name list, so fewer than 14 names means
  // there is none to play.
  if (!isAniLoadCom_ || standIn_ || animationNames_.size() < 14) return;
  const std::string win1 = animationNames_[12], win2 = animationNames_[13];
  if (!animation_->getAnimation().hasMovement(win1)) return;
  setHeroArmStandCallBack();
  animation_->setVisible(true);
  animation_->play(win1, kHeroAniOwnLoop);
  // Queued for onMovement, which plays it when the first win motion completes and then returns to
  // the stand.
  if (animation_->getAnimation().hasMovement(win2)) nextAni_ = win2;
}

void heroAni::playLevelUp() {
  if (upLight_) {
    upLight_->setSpeed(kLightSpeed);
    upLight_->playAndHide(std::string(kLight), 1);
  }
  playWinAni();
}

}  // namespace orv::app
