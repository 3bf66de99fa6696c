/*
 * Builds one field object as a layer with an armature, an optional HP bar and a tower's range
 * circle, then drives them from notifications and touches. play starts a movement and records how
 * many completions to wait for and what follows; onMovementDone counts them down and starts the
 * follow-up. beHurt takes over the hit points and ends in onDead once none are left. From then on
 * destroyed_ turns further movements, hits and touches away, and the next completed movement drops
 * the armature.
 */
#include "app/uitab/uiBattle/UIBFieldObj.h"

#include <algorithm>
#include <cmath>

#include "app/battle/BDefine.h"
#include "app/battle/field/FieldLayoutBuilder.h"
#include "app/battle/pos/BFmtCfg.h"
#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/UIBArmM.h"
#include "app/uitab/uiBattle/UIBGlobals.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBNetHandler.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/input/TouchListener.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"

namespace orv::app {

using namespace battle;

namespace {

constexpr engine::Color3B kFieldTouchTint{255, 0, 0};
constexpr engine::Color3B kFieldNoTint{255, 255, 255};

// Zones, traps and the open kind 6 lie flat under every unit.
bool liesUnderUnits(int kind) { return kind == FK_Buff || kind == FK_Trap || kind == 6; }

const char* touchName(engine::ui::TouchEventType type) {
  switch (type) {
    case engine::ui::TouchEventType::Began: return "began";
    case engine::ui::TouchEventType::Moved: return "moved";
    case engine::ui::TouchEventType::Ended: return "ended";
    default: return "canceled";
  }
}

}  // namespace

int& UIBFieldObj::hpTipOffset() {
  static int offset = 0;
  return offset;
}

bool UIBFieldObj::init(int idx, const FieldSlot& slot, const std::shared_ptr<engine::Node>& moveLayer,
                       const std::shared_ptr<UIBArmM>& armM, const std::shared_ptr<UIBFunc>& func, int pvpType) {
  if (slot.FieldID == 0) return false;
  idx_ = idx;
  slot_ = slot;
  pvpType_ = pvpType;
  // An object without hit points gets neither bar nor touch listener. isDead() is true for it from
  // the start, so the movement code tests destroyed_ instead.
  hp_ = std::max(0, slot.HP);
  moveLayer_ = moveLayer;
  // The fallbacks keep armM_ and func_ non-null, which the later methods rely on without checking.
  armM_ = armM ? armM : UIBArmM::create();
  func_ = func ? func : std::make_shared<UIBFunc>();
  const BPos corner = BFmtCfg::getGridPos(slot.StartRowID, slot.StartColumnID, true);
  pos_ = engine::Vec2(static_cast<float>(corner.x), static_cast<float>(corner.y));
  // The footprint is part of every movement name: AniName "tower", 2 columns wide and 3 rows high,
  // gives "tower_2_3_", so play("stand") looks for "tower_2_3_stand".
  aniTabPreName_ = slot.AniName + "_" + std::to_string(slot.WidthColNum) + "_" + std::to_string(slot.HeightRowNum) + "_";

  heroLayer_ = engine::Node::create();
  heroLayer_->setName("fieldLayer_" + std::to_string(idx));
  heroLayer_->setAnchorPoint({0, 0});
  heroLayer_->setPosition(pos_);
  // A name that is no file name never reaches the file system.
  const std::string name = isFieldAniName(slot.AniName) ? slot.AniName : std::string(UIBArmM::kPlaceholderName);
  arm_ = armM_->createArm(kFieldFolder, name, heroLayer_);
  arm_->setAnchorPoint({0, 0});
  arm_->setPosition(0, 0);
  heroLayer_->addChild(arm_, bdef::ZORDER_hero);
  // Weak, because this object owns the armature and the armature holds the callback; a shared
  // pointer in it would keep both alive for good.
  std::weak_ptr<UIBFieldObj> self = weak_from_this();
  arm_->setMovementEventCallFunc([self](engine::Armature*, engine::MovementEventType type, const std::string& m) {
    if (type == engine::MovementEventType::START) return;
    if (auto o = self.lock()) o->onMovementDone(m);
  });
  const float width = static_cast<float>(slot.WidthColNum * SceneGridWidth);
  float height = static_cast<float>(slot.HeightRowNum * SceneGridHight);
  // A tower's art may differ in height from its grid footprint. The bar, the touch area and the
  // floating numbers all use size_, so it follows the art when the art reports a height.
  if (slot.FieldKind == FK_Tower) {
    const float own = arm_->getContentSize().height;
    if (own > 0) height = own;
  }
  size_ = engine::Size(width, height);
  heroLayer_->setContentSize(size_);
  // Flat kinds go to -1. The others get a smaller order the higher they stand, so an object nearer
  // the bottom edge is drawn in front of those behind it.
  if (moveLayer)
    moveLayer->addChild(heroLayer_, liesUnderUnits(slot.FieldKind) ? -1 : bdef::kUnitLayerBase - static_cast<int>(pos_.y));
  play("stand");

  if (hp_ > 0) {
    makeTouch();
    hpBar_ = func_->initHPBar(hp_, false);
    if (hpBar_.background) {
      hpBar_.background->setPosition(size_.width / 2, size_.height + kHpBarRise);
      heroLayer_->addChild(hpBar_.background, bdef::ZORDER_hpbar);
      // The handle is kept so that a hit or a touch within the first seconds can cancel the hide.
      hpBarHide_ = hpBar_.background->runAction(
          engine::Sequence::create(engine::DelayTime::create(kHpBarStartShow), engine::Hide::create()));
    }
  }
  // The circle is a child of the battlefield layer, not of the object's own layer, so it needs its
  // own removal in onDead.
  if (slot.FieldKind == FK_Tower && moveLayer) {
    auto circle = engine::ui::ImageView::create(kRangeCircle);
    circle->setScale9Enabled(true);
    circle->setAnchorPoint({0.5f, 0.5f});
    circle->setPosition(pos_.x + size_.width / 2, pos_.y);
    // A missing range counts as 0 and shrinks the circle to nothing. A range of 250 on a picture
    // 200 wide gives a scale of 500 / 200 = 2.5.
    const double range = slot.Params && slot.Params->Params && slot.Params->Params->ARang
                             ? std::clamp(*slot.Params->Params->ARang, 0.0, 5000.0)
                             : 0.0;
    const float w = circle->getContentSize().width;
    if (w > 0) circle->setScale(static_cast<float>(2 * range) / w);
    circle->setName("fieldRang_" + std::to_string(idx));
    moveLayer->addChild(circle, bdef::ZORDER_skillRang);
    arangViewSprite_ = circle;
  }
  return true;
}

// ---- movements ----

void UIBFieldObj::play(const std::string& name, int loops, const std::string& next, int nextLoops) {
  if (!arm_ || destroyed_) return;
  // Any new movement breaks a running hurt chain; beHurt therefore sets the flag after its call to
  // play.
  hurtChain_ = false;
  std::string movement = aniTabPreName_ + name;
  // Art without the movement (or the folder's stand-in) pulses through the
  // stand-in's own movement, so that the cycle still ends.
  if (!arm_->getAnimation().hasMovement(movement)) {
    if (!arm_->getAnimation().hasMovement(UIBArmM::kPlaceholderName)) return;
    movement = UIBArmM::kPlaceholderName;
  }
  const bool forGood = name == "stand";
  // Counts of 0 and 1 both wait for one completion. With 3, the armature loops without end and
  // onMovementDone moves on at the third completion.
  loopNum_ = forGood ? UIBSingleArm::kMaxLoopNum : std::max(loops, 1);
  nextAniName_ = forGood ? std::nullopt : std::optional<std::string>(next);
  nextLoopNum_ = nextLoops;
  arm_->getAnimation().play(movement, forGood || loops > 0 ? engine::ArmatureAnimation::kLoopForever : 0);
  arm_->setSpeed();
}

void UIBFieldObj::onMovementDone(const std::string&) {
  if (destroyed_) {
    // The "die" movement ended: the armature goes, the layer stays.
    if (arm_) {
      arm_->removeSelfArm();
      arm_.reset();
    }
    return;
  }
  // For a hit this runs twice: "hurt1_2" completes and starts "hurt1_3", whose completion starts
  // "stand".
  if (--loopNum_ > 0) return;
  if (nextAniName_) {
    // Name and flag are copied out first, because play clears hurtChain_ and overwrites
    // nextAniName_.
    const std::string next = *nextAniName_;
    const bool chain = hurtChain_;
    nextAniName_.reset();
    if (chain && next == "hurt1_3") {
      play(next, 0, "stand");
      return;
    }
    // "then no further one": the follow-up plays once with its own count.
    play(next, nextLoopNum_, "stand");
    // play has just noted "stand" as the next movement, and this takes it back. After preAttack
    // the object thus runs "skill1_1" and "skill1_3" and does not return to "stand" by itself;
    // lastAttack, which plays "skill1_3" with the default follow-up, leads back there.
    if (next != "stand") nextAniName_.reset();
    return;
  }
}

std::string UIBFieldObj::currentMovement() const { return arm_ ? arm_->getCurrentMovementID() : std::string(); }

void UIBFieldObj::preAttack(int) { play("skill1_1", 0, "skill1_3"); }

void UIBFieldObj::midAttack(int) {
  // Only an effect phase that lasts has a movement of its own.
  if (slot_.MidTime > 1) play("skill1_2", 0, "skill1_3");
}

void UIBFieldObj::lastAttack(int) { play("skill1_3"); }

// ---- hits ----

void UIBFieldObj::beHurt(const NHurtBar& n, UIBUnitView*) {
  if (destroyed_) return;
  // Cur is the value before the hit: Cur 300 and Value 120 leave 180, show "-120" and move the bar
  // from 300 to 180. Taking Cur from the message, not the own hp_, keeps the view in step with the
  // engine. The result may fall below 0.
  hp_ = n.Cur - n.Value;
  hitEffect(n.HET);
  hpChangeTip(-n.Value, n.Cirt);
  hpBar_.hideFlag = false;
  // A hide still pending from the start would otherwise take the bar away in the middle of the
  // hit's animation.
  if (hpBarHide_ && hpBar_.background) {
    hpBar_.background->stopAction(hpBarHide_);
    hpBarHide_ = {};
  }
  func_->hpChangeBar(weak_from_this(), hpBar_, n.Max, n.Cur, -n.Value, pvpType_);
  play("hurt1_2", 0, "hurt1_3");
  hurtChain_ = true;
  // Comes last so that "die" replaces the hurt movement just started.
  if (isDead()) onDead();
}

void UIBFieldObj::hitEffect(int het) {
  if (het <= 0 || !heroLayer_) return;
  auto hit = armM_->createArm(kHitFolder, "hit_" + std::to_string(het), heroLayer_);
  hit->setPosition(size_.width / 2, size_.height / 2);
  heroLayer_->addChild(hit, bdef::ZORDER_hitEffect);
  const std::string movement = hit->getAnimation().hasMovement("hit_" + std::to_string(het))
                                   ? "hit_" + std::to_string(het)
                                   : std::string(UIBArmM::kPlaceholderName);
  if (!hit->getAnimation().hasMovement(movement)) {
    hit->removeSelfArm();
    return;
  }
  hit->play(movement, 0, true);
}

void UIBFieldObj::hpChangeTip(double value, bool crit) {
  auto layer = moveLayer_.lock();
  if (!layer || !std::isfinite(value)) return;
  // The clamp keeps the cast within the range of long long. Rounding goes down, so -12.3 shows as
  // "-13" and 12.7 as "+12".
  const long long v = static_cast<long long>(std::floor(std::clamp(value, -9.0e15, 9.0e15)));
  const std::string text = v <= 0 ? "-" + std::to_string(-v) : "+" + std::to_string(v);
  const std::string font = v <= 0 ? "RedNum" : "GreenNum";
  int& off = hpTipOffset();
  off += 10;
  if (off > 30) off = 10;
  auto label = engine::ui::TextBMFont::create(text, std::string(kFontDir) + font + ".fnt");
  label->setName("fieldTip");
  label->setPosition(pos_.x, pos_.y + size_.height + static_cast<float>(off));
  layer->addChild(label, bdef::ZORDER_tips);
  // Runs alongside the rise and fade below, so a critical number grows to double size while it
  // climbs.
  if (crit) label->runAction(engine::ScaleTo::create(0.3, 2.0f));
  label->runAction(engine::Sequence::create(engine::MoveBy::create(1.0, {0, 60}), engine::FadeOut::create(0.5),
                                            engine::RemoveSelf::create()));
}

// ---- destruction ----

void UIBFieldObj::onDead() {
  // Both a fatal hit and a removal notification lead here, in either order; the second call
  // changes nothing.
  if (destroyed_) return;
  // A removal may arrive while hit points are left; clearing them makes isDead() agree.
  if (hp_ > 0) hp_ = 0;
  if (heroLayer_)
    if (auto* l = heroLayer_->getTouchListener()) l->enabled = false;
  if (arm_) {
    // Clears the tint of a touch in progress, since onTouch turns away the later phases that would
    // have cleared it.
    arm_->setColor(kFieldNoTint);
    const bool ends = arm_->getAnimation().hasMovement(aniTabPreName_ + "die") ||
                      arm_->getAnimation().hasMovement(UIBArmM::kPlaceholderName);
    if (ends) {
      play("die");
      nextAniName_.reset();
    } else {
      // Art without any movement to end on goes at once.
      arm_->removeSelfArm();
      arm_.reset();
    }
  }
  // Set only after play("die"), which refuses to start anything once the flag is up.
  destroyed_ = true;
  // The range goes with its tower.
  if (auto circle = arangViewSprite_.lock()) circle->removeFromParent();
  arangViewSprite_.reset();
}

// ---- touch ----

bool UIBFieldObj::touchable() const { return slot_.HP > 0 && !destroyed_ && !isDead(); }

// The layer owns the listener and this object owns the layer, so the handlers hold weak references
// to avoid a cycle.
void UIBFieldObj::makeTouch() {
  auto listener = std::make_shared<engine::TouchListener>();
  listener->swallowTouches = true;
  std::weak_ptr<UIBFieldObj> self = weak_from_this();
  listener->onBegan = [self](const engine::Touch& t) {
    auto o = self.lock();
    if (!o || !o->heroLayer_ || !o->heroLayer_->isVisible()) return false;
    // The layer is anchored at its lower left corner, so local coordinates run from 0 to size_,
    // edges included. Only the first contact is tested; later phases are passed on wherever the
    // finger is.
    const engine::Vec2 local = o->heroLayer_->convertToNodeSpace(t.location);
    if (local.x < 0 || local.y < 0 || local.x > o->size_.width || local.y > o->size_.height) return false;
    return o->onTouch(engine::ui::TouchEventType::Began);
  };
  listener->onMoved = [self](const engine::Touch&) {
    if (auto o = self.lock()) o->onTouch(engine::ui::TouchEventType::Moved);
  };
  listener->onEnded = [self](const engine::Touch&) {
    if (auto o = self.lock()) o->onTouch(engine::ui::TouchEventType::Ended);
  };
  listener->onCancelled = [self](const engine::Touch&) {
    if (auto o = self.lock()) o->onTouch(engine::ui::TouchEventType::Canceled);
  };
  heroLayer_->setTouchListener(listener);
}

void UIBFieldObj::showHpBar(bool on) {
  if (!hpBar_.background) return;
  // Whether the bar is shown or hidden, the start's timer must go, or it could hide the bar under
  // a finger still resting on the object.
  if (hpBarHide_) {
    hpBar_.background->stopAction(hpBarHide_);
    hpBarHide_ = {};
  }
  hpBar_.background->setVisible(on);
}

bool UIBFieldObj::onTouch(engine::ui::TouchEventType type) {
  logInfo("UIBFieldObj touch %s", touchName(type));
  // Tested at every phase, so an object destroyed or a battle ended between press and release
  // sends no order.
  if (!touchable() || uibGlobals().BATTLEOVERFLAG) return false;
  using T = engine::ui::TouchEventType;
  if (type == T::Began || type == T::Moved) {
    if (arm_) arm_->setColor(kFieldTouchTint);
    showHpBar(true);
    return true;
  }
  // Tint and bar are restored before any of the exits below, so a canceled touch or one that can
  // send nothing leaves no trace.
  if (arm_) arm_->setColor(kFieldNoTint);
  showHpBar(false);
  if (type != T::Ended) return true;
  auto net = uibGlobals().UIBNET.lock();
  auto mine = std::dynamic_pointer_cast<UIBPlayer>(uibGlobals().MyBPlayer.lock());
  if (!net || !mine) return true;
  if (mine->jihuoFlag()) {
    // The whole side goes for the barrier.
    net->sendBattleDataMsg(MSGID_jihuo_REQ, {{"PID", mine->getPID()}, {"FID", idx_}});
    return true;
  }
  auto sel = std::dynamic_pointer_cast<UIBHero>(uibGlobals().SelectMyUIBHero.lock());
  // Without a living selected hero the touch is still consumed, but no attack is requested.
  if (!sel || sel->isDead()) return true;
  net->sendBattleDataMsg(MSGID_attack_bar_REQ, {{"PID", sel->getPID()}, {"ID", sel->getFIdx()}, {"FID", idx_}});
  return true;
}

}  // namespace orv::app
