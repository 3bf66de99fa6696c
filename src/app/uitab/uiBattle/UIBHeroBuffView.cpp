/*
 * Draws status effects on one battle unit and takes them off again. changeStatus is the usual
 * entry: it routes an add to addStatus and a removal to clrBuff, then lets ckNeedPauseResume
 * decide whether the body stays frozen. The map statusActionLst_ ties the two halves together,
 * since a status counts as shown while it has an entry there, even one with no armatures. Each way
 * of drawing a status has its own add step, and clrBuff has to undo what that step changed on the
 * body. Healing sprites also keep their carrier nodes in spriteCureLayerLst_, and hpEffect sends
 * such sprites, bolts and souls to other units.
 */
#include "app/uitab/uiBattle/UIBHeroBuffView.h"

#include <algorithm>
#include <cmath>

#include "app/battle/BDefine.h"
#include "app/battle/BFunc.h"
#include "app/battle/pos/BFmtCfg.h"
#include "app/effects/MyShaderM.h"
#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/BattleStatusDefines.h"
#include "app/uitab/uiBattle/UIBArmM.h"
#include "app/uitab/uiBattle/UIBHView.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace battle;
namespace {

constexpr int kBuffZ = bdef::ZORDER_buff;
// Loop count passed for movements that should run until something stops them; a count of 0 is used
// for a single run.
constexpr int kLoop = UIBSingleArm::kMaxLoopNum;
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kSlowTint{140, 220, 255};
constexpr engine::Color3B kBanishTint{255, 0, 255};
constexpr float kHeadSlotStep = 40, kHeadSlotY = 30;
constexpr float kPetrifyLift = 120;
constexpr float kKnockUpDistance = 200, kKnockUpHeight = 200, kFloatHeight = 80;
// Shared by the knock-up and the float, so both hops last equally long.
constexpr double kJumpTime = 0.3;
constexpr int kCureBatch = 5;
constexpr float kCureStepDeg = 71;

std::string buffName(int id) { return "buff_" + std::to_string(id); }

// An armature that reports itself a placeholder counts as having no movements, so its animation is
// not queried.
bool hasMovement(UIBSingleArm& arm, const std::string& movement) {
  return !arm.isPlaceholder() && arm.getAnimation().hasMovement(movement);
}

// The folder's placeholder stands in for missing art: it loops its one
// movement while the effect lasts.
bool isStandIn(const UIBSingleArm& arm) { return arm.getArmatureName() == UIBArmM::kPlaceholderName; }

// Intro once, then the loop for good; a stand-in loops its own movement.
void playIntroLoop(UIBSingleArm& arm, const std::string& intro, const std::string& loop) {
  if (hasMovement(arm, intro)) arm.playNext(intro, 0, loop, kLoop);
  else if (hasMovement(arm, loop)) arm.play(loop, kLoop);
  else if (isStandIn(arm)) arm.play(std::string(UIBArmM::kPlaceholderName), kLoop);
}

// Plays the end movement once and removes the armature after it; one
// without such a movement goes at once (nothing would ever end it).
void playEndAndGo(UIBSingleArm& arm, const std::string& end) {
  // Stops the running loop first; the end movement below then plays once, with the last argument
  // asking for removal afterwards.
  arm.manualStop(false);
  if (hasMovement(arm, end)) {
    arm.play(end, 0, true);
    return;
  }
  if (isStandIn(arm) && hasMovement(arm, UIBArmM::kPlaceholderName)) {
    arm.play(std::string(UIBArmM::kPlaceholderName), 0, true);
    return;
  }
  arm.removeSelfArm();
}

// The caster's hand facing `dir`: half the sprite's width ahead of its
// layer and three tenths of its height up.
BPos handPrePos(const UIBHero& caster, int dir) {
  // Without a hero view the size is unknown, so the bare layer position is returned. A dir of 0 is
  // treated as 1; a sprite 100 wide and 200 high then gives a point 50 to the right and 60 up.
  BPos p = caster.getLayerPos();
  if (const auto& v = caster.heroV()) {
    p.x += v->size().width / 2 * (dir == 0 ? 1 : dir);
    p.y += v->size().height * 0.3;
  }
  return p;
}

engine::Vec2 vec(const BPos& p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

// The wobble of a petrified unit: 14 steps to -14, 12, -12, ... 2, -2, 0 degrees.
std::unique_ptr<engine::Action> petrifyWobble() {
  std::vector<engine::ActionPtr> steps;
  for (int i = 1; i <= 14; ++i) {
    // Integer division makes the angles even: i = 1 gives 14/2*2 = 14, i = 2 gives 13/2*2 = 12, i
    // = 3 gives 12 again. Odd steps swing negative, and the steps shorten from 0.112 s to 0.008 s,
    // 0.84 s in total.
    float deg = static_cast<float>((15 - i) / 2 * 2);
    if (i % 2 == 1) deg = -deg;
    if (i == 14) deg = 0;
    steps.push_back(engine::RotateTo::create((15 - i) * 0.008, deg));
  }
  return std::make_unique<engine::Sequence>(std::move(steps));
}

// A flown healing sprite plays its end and goes with its carrier.
void endCureSprite(UIBSingleArm& sprite, const std::shared_ptr<engine::Node>& carrier, const std::string& end) {
  // The sprite is a child of the carrier, so a strong pointer to the carrier inside the sprite's
  // own callback would form an ownership cycle.
  std::weak_ptr<engine::Node> weakCarrier = carrier;
  sprite.manualStop(false);
  if (hasMovement(sprite, end)) {
    sprite.play(end, 0, false, true, [weakCarrier](UIBSingleArm& a, const std::string&) {
      a.removeSelfArm();
      if (auto c = weakCarrier.lock()) c->removeFromParent();
    });
    return;
  }
  // With no end movement there is no callback to wait for, so both nodes go now.
  sprite.removeSelfArm();
  if (carrier) carrier->removeFromParent();
}

}  // namespace

// Binds the view to a unit and resets its records. The layer and body armature are held weakly, so
// later methods lock them and must cope with null. Clearing the lists here does not detach nodes;
// clrAll does that.
void UIBHeroBuffView::init(const std::shared_ptr<UIBHero>& unit, const std::shared_ptr<engine::Node>& unitLayer,
                           UIBSingleArmPtr bodyArm) {
  uiBHero_ = unit;
  heroLayer_ = unitLayer;
  heroArm_ = bodyArm;
  statusActionLst_.clear();
  headPosLst_.clear();
  spriteCureLayerLst_.clear();
  skillRef_ = 0;
  stopFlag_ = false;
}

bool UIBHeroBuffView::transbing() const {
  auto u = unit();
  return u && u->transbHeroID() != 0;
}

// Prefers the armature the hero view holds at this moment and falls back to heroArm_, so callers
// should fetch it afresh rather than keep the pointer. Either source may be gone, and the result
// can be null.
UIBSingleArmPtr UIBHeroBuffView::body() const {
  auto u = unit();
  if (u && u->heroV() && u->heroV()->heroArm()) return u->heroV()->heroArm();
  return heroArm_.lock();
}

std::shared_ptr<engine::Node> UIBHeroBuffView::moveLayer() const {
  auto u = unit();
  auto p = u ? u->player() : nullptr;
  return p ? p->moveLayer() : nullptr;
}

// Returns a copy of the keys, because clrAll calls clrBuff on each id and that erases from the map
// being listed.
std::vector<int> UIBHeroBuffView::shownIds() const {
  std::vector<int> ids;
  for (const auto& [id, shown] : statusActionLst_) ids.push_back(id);
  return ids;
}

// An unknown status gives an empty list, the same answer as a shown status that has no armature.
std::vector<UIBSingleArmPtr> UIBHeroBuffView::armsOf(int statusId) const {
  auto it = statusActionLst_.find(statusId);
  return it == statusActionLst_.end() ? std::vector<UIBSingleArmPtr>{} : it->second.arms;
}

// ---- notifications ----

void UIBHeroBuffView::changeStatus(int statusId, UIBHero* caster, int opType, std::optional<int>,
                                   std::optional<int> haloFlag) {
  auto u = unit();
  // Dead units and ids outside 1 to kMaxViewStatusId are ignored before anything is drawn or
  // removed.
  if (!u || u->isDead() || statusId < 1 || statusId > bdef::kMaxViewStatusId) return;
  if (opType == OPType_Add) {
    addStatus(statusId, caster, haloFlag);
    // The interruption follows each add notice of such a status, even when addStatus returned
    // early because the status was already shown.
    if (bdef::inBUFF_INT(statusId)) u->playInt(1, nullptr);
  } else {
    clrBuff(statusId, opType);
  }
  // Runs after adds and removals alike, since either can change which pausing statuses are left.
  ckNeedPauseResume();
}

void UIBHeroBuffView::changeStatusParam(const NChangeStatusParam& n) {
  auto u = unit();
  // A parameter change of status 51 adds one more orbiting sprite. It calls spriteCure directly
  // because addStatus would stop at its isShown check.
  if (!u || u->isDead() || n.Status != HStatus_buff_51) return;
  spriteCure(HStatus_buff_51);
}

void UIBHeroBuffView::showPrompt(int statusId, std::optional<int> haloFlag) {
  auto u = unit();
  if (!u || !u->heroV()) return;
  // An empty haloFlag compares unequal to 2, so it skips the boss text. The two texts are
  // independent, and both can appear for one status.
  if (haloFlag == 2)
    if (auto text = bdef::BossBuffPrompt(statusId)) u->heroV()->showMsg(*text);
  if (auto text = bdef::SpeBuffPrompt(statusId)) u->heroV()->showMsg(*text);
}

// Shows a status once: a second add while it is shown returns before any prompt, face or armature.
// That also keeps skillRef_ from being raised twice for one entry.
void UIBHeroBuffView::addStatus(int id, UIBHero* caster, std::optional<int> haloFlag) {
  auto u = unit();
  auto layer = heroLayer_.lock();
  if (!u || !layer || isShown(id)) return;
  showPrompt(id, haloFlag);
  if (hooks_.showFace)
    if (auto face = bdef::FACE_ADDBUFF(id)) hooks_.showFace(*u, *face);

  switch (id) {
    case HStatus_buff_21:
      // A failed lock, for example one without a caster, leaves no entry in the map and must not
      // reach the skill counter below.
      if (!addLock(id, caster)) return;
      break;
    case HStatus_buff_23:
      addBind(id);
      break;
    case HStatus_buff_24:
    case HStatus_buff_51:
      spriteCure(id);
      // spriteCure writes its own map entry, so this path leaves before the skill counter.
      return;
    case HStatus_buff_16:
    case HStatus_buff_25:
    case HStatus_buff_26:
    case HStatus_buff_35:
    case HStatus_buff_36:
    case HStatus_buff_65:
    case HStatus_buff_66:
    case HStatus_buff_70:
      noArmAdd(id, caster);
      // The empty entry marks the status as shown, so that clrBuff finds it later and calls
      // noArmRestore. Status 35 has no case in noArmAdd and gets just this mark.
      statusActionLst_[id] = Shown{};
      break;
    default: {
      auto arm = makeEffectArm(bdef::kBuffFolder, buffName(id), false);
      // The armature joins the unit layer first; setStatusPos may then move it over to the HP bar
      // background.
      layer->addChild(arm, kBuffZ);
      setStatusPos(id, arm);
      playIntroLoop(*arm, buffName(id) + "_1", buffName(id) + "_2");
      statusActionLst_[id] = Shown{{arm}};
      extraAdd(id, arm);
      break;
    }
  }
  if (bdef::inDNSkillBuff(id)) {
    // Counts the shown statuses that block skills; clrBuff lowers it, and castFreeAgain waits for
    // zero.
    ++skillRef_;
    if (hooks_.hideAllFullArm) hooks_.hideAllFullArm(*u);
  }
}

void UIBHeroBuffView::clrBuff(int id, std::optional<int> opType) {
  auto it = statusActionLst_.find(id);
  // Removing a status that is not shown does nothing, and while haveDeadActionBuff() holds the
  // entry is kept as it is.
  if (it == statusActionLst_.end() || haveDeadActionBuff()) return;
  headPosLst_.erase(id);
  // The entry is taken out before any end movement starts, so isShown is already false for this id
  // while its armature is still fading out.
  Shown shown = std::move(it->second);
  statusActionLst_.erase(it);
  const std::string name = buffName(id);
  switch (id) {
    case HStatus_buff_21:
      // The bearer's armature plays its end; the beam goes at once.
      if (!shown.arms.empty() && shown.arms[0]) playEndAndGo(*shown.arms[0], name + "_2_3");
      for (std::size_t k = 1; k < shown.arms.size(); ++k)
        if (shown.arms[k]) shown.arms[k]->removeSelfArm();
      break;
    case HStatus_buff_23:
      // addBind stored the armature of loop _2_1 first and that of _2_2 second, so index k matches
      // end movement _3_(k + 1).
      for (std::size_t k = 0; k < shown.arms.size(); ++k)
        if (shown.arms[k]) playEndAndGo(*shown.arms[k], name + "_3_" + std::to_string(k + 1));
      break;
    case HStatus_buff_24:
    case HStatus_buff_51:
      // clearCureSprites looks its sprites up in the map, so the entry is put back for that call
      // and erased again after it.
      statusActionLst_[id] = std::move(shown);
      clearCureSprites(id);
      statusActionLst_.erase(id);
      break;
    default:
      // Statuses drawn without an armature have an empty list here and go straight on to the
      // restore calls below.
      for (const auto& arm : shown.arms) {
        if (!arm) continue;
        if (opType == OPType_Del2) {
          // The bearer died: the end plays a moment later.
          std::weak_ptr<UIBSingleArm> weak = arm;
          // The armature owns this action, so the callback holds it weakly, and it keeps its own
          // copy of the name because this method has returned by then.
          arm->runAction(engine::Sequence::create(engine::DelayTime::create(kDeathEndDelay),
                                                  engine::CallFunc::create([weak, name] {
                                                    if (auto a = weak.lock()) playEndAndGo(*a, name + "_3");
                                                  })));
        } else {
          playEndAndGo(*arm, name + "_3");
        }
      }
      break;
  }
  // Must come before castFreeAgain, which tests the counter for zero.
  if (bdef::inDNSkillBuff(id) && skillRef_ > 0) --skillRef_;
  castFreeAgain();
  // Both restore calls run for each removed id; an id without a case in them is left alone.
  noArmRestore(id);
  extraRestore(id);
}

void UIBHeroBuffView::castFreeAgain() {
  auto u = unit();
  // The full-energy effect comes back when no skill-blocking status remains and mp has reached
  // MaxMP.
  if (u && skillRef_ == 0 && u->mp() >= MaxMP && hooks_.playGetMpFull) hooks_.playGetMpFull(*u);
}

void UIBHeroBuffView::clrAll() {
  // No operation type is passed, so end movements start at once instead of after the death delay.
  for (int id : shownIds()) clrBuff(id, std::nullopt);
}

// ---- armatures and their places ----

UIBSingleArmPtr UIBHeroBuffView::makeEffectArm(const std::string& folder, const std::string& name, bool owned) {
  auto u = unit();
  auto p = u ? u->player() : nullptr;
  std::shared_ptr<UIBArmM> registry = p ? p->armM() : nullptr;
  if (!registry) {
    // Without a player to supply a registry, views share one fallback that is created on first use
    // and kept until the program ends.
    static const std::shared_ptr<UIBArmM> loose = UIBArmM::create();
    registry = loose;
  }
  return registry->createArm(folder, name, owned ? heroLayer_.lock() : nullptr);
}

void UIBHeroBuffView::setStatusPos(int id, const UIBSingleArmPtr& arm) {
  auto u = unit();
  auto layer = heroLayer_.lock();
  if (!u || !layer || !u->heroV()) return;
  const UIBHView& v = *u->heroV();
  // Default place: the middle of the layer, at half the height of the HP bar background.
  float x = layer->getContentSize().width / 2;
  float y = v.getHPBGPos().y / 2;
  const auto kind = bdef::BUFF_POS(id);
  const auto& hpBG = v.hpBar().background;
  if (kind == bdef::BUFF_POS_head_pos && hpBG) {
    // Head icons spread out from the centre by how many are already listed: 0, 1, 2, 3, 4 give
    // slots 0, 1, -1, 2, -2, which is 0, 40, -40, 80 and -80 px from the middle of the bar.
    const int n = static_cast<int>(headPosLst_.size());
    int slot = (n + 1) / 2;
    if (n % 2 == 0) slot = -slot;
    arm->removeFromParent(false);
    hpBG->addChild(arm, kBuffZ);
    x = hpBG->getContentSize().width / 2 + slot * kHeadSlotStep;
    y = kHeadSlotY;
    // Claims a head slot; clrBuff gives it back. petrifyDrop and addBind erase the id right after
    // placing, so their armatures take no slot.
    headPosLst_.insert(id);
  } else if (kind == bdef::BUFF_POS_foot_pos) {
    y = 0;
  }
  if (id == HStatus_buff_5) y -= 10;
  arm->setPosition(x, y);
}

// Extra changes that go with an armature. Those made to the body (11, 37, 76) need a matching case
// in extraRestore, while a scale set on the effect's own armature disappears with it.
void UIBHeroBuffView::extraAdd(int id, const UIBSingleArmPtr& arm) {
  auto u = unit();
  auto b = body();
  if (!u || !u->heroV()) return;
  switch (id) {
    case HStatus_buff_11:
      if (b) b->setColor(kSlowTint);
      break;
    case HStatus_buff_37:
      u->heroV()->scaleArm(1.3f);
      break;
    case HStatus_buff_76:
      if (b) b->holdPause();
      break;
    case HStatus_buff_6:
    case HStatus_buff_7: {
      if (auto hb = heroArm_.lock()) {
        // Fits the effect to the body's height, with 170 as scale 1: a body 340 high gives 2. A
        // height of zero keeps the scale it was created with.
        const float h = hb->getBonesBoundingBox().size.height;
        if (h > 0) arm->setScale(h / 170);
      }
      break;
    }
    case HStatus_buff_10:
    case HStatus_buff_12:
    case HStatus_buff_17:
      arm->setScale(u->heroV()->scaleBaseRate());
      break;
    default:
      break;
  }
}

void UIBHeroBuffView::extraRestore(int id) {
  auto u = unit();
  auto b = body();
  switch (id) {
    case HStatus_buff_11:
      if (b) b->setColor(kWhite);
      break;
    case HStatus_buff_37:
      if (u && u->heroV()) u->heroV()->scaleArm(1.0f);
      break;
    case HStatus_buff_76:
      if (b) b->releasePause();
      break;
    default:
      break;
  }
}

// ---- effects drawn without an armature of their own ----

void UIBHeroBuffView::noArmAdd(int id, UIBHero* caster) {
  auto u = unit();
  auto layer = heroLayer_.lock();
  auto b = body();
  if (!u || !layer) return;
  switch (id) {
    case HStatus_buff_16:
      // Status 16 greys the body for as long as it lasts, while the drop runs once and needs no
      // undoing.
      setGray(true);
      petrifyDrop(id);
      break;
    case HStatus_buff_25:
      hitFly(caster);
      break;
    case HStatus_buff_26:
      intoSheep();
      break;
    case HStatus_buff_36:
      if (b) b->setOpacity(100);
      break;
    case HStatus_buff_65:
      // Remembers the exact armature that is greyed, so noArmRestore resets the shader on that one
      // even if body() returns another by then.
      if (b) heroArm_ = b;
      if (b && MyShaderM) MyShaderM->setEffect(b.get(), SHADERE_GRAY);
      if (u->heroV()) u->heroV()->scaleArm(1.5f);
      break;
    case HStatus_buff_66:
      if (b) {
        b->setColor(kBanishTint);
        b->setOpacity(120);
      }
      break;
    case HStatus_buff_70:
      // A jump with no displacement ends where it began, so noArmRestore has no case for status
      // 70.
      layer->runAction(engine::JumpBy::create(kJumpTime, {0, 0}, kFloatHeight, 1));
      break;
    default:
      break;
  }
}

void UIBHeroBuffView::noArmRestore(int id) {
  auto u = unit();
  auto b = body();
  switch (id) {
    case HStatus_buff_16:
      setGray(false);
      break;
    case HStatus_buff_26:
      clrSheep();
      break;
    case HStatus_buff_36:
      if (b) b->setOpacity(255);
      break;
    case HStatus_buff_65:
      if (auto hb = heroArm_.lock(); hb && MyShaderM) MyShaderM->resetDefault(hb.get());
      if (u && u->heroV()) u->heroV()->scaleArm(1.0f);
      break;
    case HStatus_buff_66:
      if (b) {
        b->setOpacity(255);
        b->setColor(kWhite);
      }
      break;
    default:
      break;
  }
}

void UIBHeroBuffView::setGray(bool on) {
  auto u = unit();
  if (!u || !u->heroV() || !MyShaderM) return;
  const UIBHView& v = *u->heroV();
  // The three sources can name the same armature, so the pointers are sorted and made unique to
  // treat each node once. Including the armature from before a transformation keeps both forms in
  // the same state.
  std::vector<engine::Node*> bodies;
  if (auto hb = heroArm_.lock()) bodies.push_back(hb.get());
  if (v.transbArm()) bodies.push_back(v.transbArm().get());
  if (v.heroArmBeforeTransb()) bodies.push_back(v.heroArmBeforeTransb().get());
  std::sort(bodies.begin(), bodies.end());
  bodies.erase(std::unique(bodies.begin(), bodies.end()), bodies.end());
  for (engine::Node* n : bodies) {
    if (on) MyShaderM->setEffect(n, SHADERE_GRAY);
    else MyShaderM->resetDefault(n);
  }
}

// Petrify: a one-shot dust cloud below the body while the unit drops from
// 120 px up and wobbles to a stop.
void UIBHeroBuffView::petrifyDrop(int id) {
  auto layer = heroLayer_.lock();
  if (!layer) return;
  auto dust = makeEffectArm(bdef::kBuffFolder, buffName(id), false);
  layer->addChild(dust, kBuffZ);
  setStatusPos(id, dust);
  headPosLst_.erase(id);
  // The layer is about to be raised by the same 120 px, so this keeps the dust at its intended
  // height when the drop starts.
  dust->setPosition(dust->getPosition().x, dust->getPosition().y - kPetrifyLift);
  // The dust is not recorded in statusActionLst_, so it has to remove itself once its movement
  // ends.
  playEndAndGo(*dust, buffName(id));
  // Saved before the lift, because the MoveTo below must bring the layer back to exactly this
  // point. The fall starts after 0.2 s, lands at 0.3 s, and the wobble follows.
  const engine::Vec2 at = layer->getPosition();
  layer->setPosition(at.x, at.y + kPetrifyLift);
  layer->runAction(engine::Sequence::create(engine::FadeOut::create(0.05), engine::FadeIn::create(0.1),
                                            engine::DelayTime::create(0.05), engine::MoveTo::create(0.1, at),
                                            petrifyWobble()));
}

// Knock-up: thrown 200 px away from the caster, kept on the walkable field.
void UIBHeroBuffView::hitFly(UIBHero* caster) {
  auto u = unit();
  auto layer = heroLayer_.lock();
  if (!u || !layer || !caster) return;
  const BPos at = u->getLayerPos();
  const int dir = getDir(caster->getLayerPos().x, at.x);
  // With dir 1 a unit at x 500 aims for 700, and getValidMovePos1140 then decides the landing
  // point. The jump itself moves the layer there, so removing the status has no position to
  // restore.
  const BPos to = BFmtCfg::getValidMovePos1140({at.x + kKnockUpDistance * dir, at.y});
  layer->runAction(engine::JumpTo::create(kJumpTime, vec(to), kKnockUpHeight, 1));
  if (auto b = body()) b->play(std::string("hurt2_3"));
}

void UIBHeroBuffView::intoSheep() {
  auto layer = heroLayer_.lock();
  auto b = body();
  if (!layer) return;
  // The sheep is built once and kept in sheepArm_; a further call just shows it again and hides
  // the body.
  if (!sheepArm_) {
    sheepArm_ = makeEffectArm(kSheepFolder, kSheepArm, true);
    if (b) {
      // Copies place and scale from the body, so the sheep stands on the same spot with the same
      // size and facing.
      sheepArm_->setPosition(b->getPosition());
      sheepArm_->setScaleX(b->getScaleX());
      sheepArm_->setScaleY(b->getScaleY());
    }
    layer->addChild(sheepArm_, bdef::ZORDER_hero);
    playIntroLoop(*sheepArm_, "into", "stand");
  }
  sheepArm_->setVisible(true);
  if (b) b->setVisible(false);
}

void UIBHeroBuffView::clrSheep() {
  if (sheepArm_) sheepArm_->removeSelfArm();
  sheepArm_.reset();
  auto u = unit();
  // A dead unit's body is left hidden or shown as it is.
  if (auto b = body(); b && u && !u->isDead()) b->setVisible(true);
}

// ---- the lock and the bind ----

bool UIBHeroBuffView::addLock(int id, UIBHero* caster) {
  auto u = unit();
  auto layer = heroLayer_.lock();
  auto field = moveLayer();
  // Fails before creating anything, so addStatus can simply return on false.
  if (!u || !layer || !caster) return false;
  const std::string name = buffName(id);
  auto bearer = makeEffectArm(bdef::kBuffFolder, name, false);
  bearer->setAnchorPoint({0.5f, 0});
  bearer->setPosition(layer->getContentSize().width / 2, 0);
  layer->addChild(bearer, kBuffZ);
  playIntroLoop(*bearer, name + "_2_1", name + "_2_2");
  // The bearer's armature must stay first in the list and the beam second: clrBuff plays an end
  // for index 0 and removes the rest at once.
  Shown shown{{bearer}};

  if (field) {
    auto beam = makeEffectArm(bdef::kBuffFolder, name, false);
    beam->setAnchorPoint({0.5f, 0.5f});
    const BPos bearerAt = u->getLayerPos();
    const int dir = getDir(caster->getLayerPos().x, bearerAt.x);
    const BPos hand = handPrePos(*caster, dir);
    BPos end = u->getCenterShowPos();
    // Moves the beam's end from the bearer's centre a third of its armature's width towards the
    // hand. With the centre at x 500, a width of 90 and the hand at 300, it ends at 470; a hand
    // within 30 px of the centre leaves it at 500.
    const double third = bearer->getBonesBoundingBox().size.width / 3;
    if (hand.x > end.x + third) end.x += third;
    else if (hand.x < end.x - third) end.x -= third;
    const double width = beam->getBonesBoundingBox().size.width;
    const double dist = getPointDis(hand, end);
    // Stretches the beam to span the gap: art 200 wide over a distance of 300 gets scale 1.5. A
    // zero width skips the division.
    if (width > 0) beam->setScaleX(static_cast<float>(dist / width));
    // The anchor is the beam's centre, so it is placed halfway between both points and turned
    // about that middle.
    beam->setPosition(vec({(hand.x + end.x) / 2, (hand.y + end.y) / 2}));
    double deg = 180 - getPointDeg(hand, end);
    if (hand.x < end.x) deg += 180;
    beam->setRotation(static_cast<float>(deg));
    // The beam lies on the field, not in the unit's layer, so it uses field coordinates. A lower y
    // gives a higher z-order, which draws it in front.
    field->addChild(beam, bdef::kFlyItemLayerBase - static_cast<int>(std::lround(end.y)));
    if (hasMovement(*beam, name + "_1")) beam->play(name + "_1", kLoop);
    else if (isStandIn(*beam)) beam->play(std::string(UIBArmM::kPlaceholderName), kLoop);
    shown.arms.push_back(beam);
  }
  statusActionLst_[id] = std::move(shown);
  if (auto b = body()) b->gotoStandAndPause(1);
  return true;
}

void UIBHeroBuffView::addBind(int id) {
  auto layer = heroLayer_.lock();
  if (!layer) return;
  const std::string name = buffName(id);
  Shown shown;
  // One armature goes in front of the body and one just behind it, so the bind appears to wrap
  // around the unit.
  const int orders[2] = {kBuffZ, bdef::ZORDER_hero - 1};
  for (int k = 0; k < 2; ++k) {
    auto arm = makeEffectArm(bdef::kBuffFolder, name, false);
    layer->addChild(arm, orders[k]);
    setStatusPos(id, arm);
    headPosLst_.erase(id);
    const std::string loop = name + "_2_" + std::to_string(k + 1);
    if (hasMovement(*arm, loop)) arm->play(loop, kLoop);
    else if (isStandIn(*arm)) arm->play(std::string(UIBArmM::kPlaceholderName), kLoop);
    shown.arms.push_back(arm);
  }
  statusActionLst_[id] = std::move(shown);
  if (auto b = body()) b->gotoHurtAndPause(1);
}

// ---- healing sprites ----

void UIBHeroBuffView::clearCureSprites(int id) {
  auto it = statusActionLst_.find(id);
  if (it == statusActionLst_.end()) return;
  for (const auto& sprite : it->second.arms) {
    // Actions are stopped before removal so that no pending flight or orbit step continues on a
    // sprite being cleared.
    if (!sprite) continue;
    sprite->stopAllActions();
    sprite->removeSelfArm();
  }
  it->second.arms.clear();
  // Carriers are kept in one list for both healing statuses, not per id.
  for (const auto& carrier : spriteCureLayerLst_) {
    carrier->stopAllActions();
    carrier->removeFromParent();
  }
  spriteCureLayerLst_.clear();
}

void UIBHeroBuffView::spriteCure(int id) {
  auto layer = heroLayer_.lock();
  if (!layer) return;
  int count = 1;
  if (id == HStatus_buff_24) {
    // A fresh batch replaces every sprite of both kinds.
    clearCureSprites(HStatus_buff_24);
    clearCureSprites(HStatus_buff_51);
    statusActionLst_.erase(HStatus_buff_51);
    count = kCureBatch;
  }
  // Taken after the clearing above, which may erase entries. For a first sprite of status 51 this
  // lookup also creates the entry.
  Shown& shown = statusActionLst_[id];
  const engine::Size size = layer->getContentSize();
  const std::string name = buffName(id);
  for (int k = 0; k < count; ++k) {
    auto carrier = engine::Node::create();
    carrier->setContentSize(engine::Size(circleLen, 1));
    // The anchor at the left end makes the carrier turn like a clock hand about the unit's middle,
    // with the sprite out at its tip.
    carrier->setAnchorPoint({0, 0.5f});
    carrier->setPosition(size.width / 2, size.height / 2);
    // The angle grows with the sprites already held under this id, so a batch of five starts at 0,
    // 71, 142, 213 and 284 degrees.
    carrier->setRotation(static_cast<float>(shown.arms.size()) * kCureStepDeg);
    layer->addChild(carrier, kBuffZ);
    auto sprite = makeEffectArm(bdef::kBuffFolder, name, true);
    sprite->setPosition(circleLen, 0);
    carrier->addChild(sprite);
    if (hasMovement(*sprite, name + "_2")) sprite->play(name + "_2", kLoop);
    else if (isStandIn(*sprite)) sprite->play(std::string(UIBArmM::kPlaceholderName), kLoop);
    shown.arms.push_back(sprite);
    spriteCureLayerLst_.push_back(carrier);
    orbit(carrier, sprite);
  }
}

// One quarter-turn step of a healing sprite's orbit at 180 degrees a second;
// the sprite slides in and out along its carrier meanwhile.
void UIBHeroBuffView::orbit(const std::shared_ptr<engine::Node>& carrier, const UIBSingleArmPtr& sprite) {
  // Finds the next multiple of 90 above the current angle: from 71 it turns to 90 in 19/180, about
  // 0.11 s, and a whole quarter takes 0.5 s. The modulus is 361, so an angle of exactly 360 is
  // kept and heads for 450.
  const float r = std::fmod(carrier->getRotation(), 361.0f);
  const float next = (std::floor(r / 90) + 1) * 90;
  const double t = (next - r) / 180.0;
  carrier->setRotation(r);
  std::weak_ptr<engine::Node> weakCarrier = carrier;
  std::weak_ptr<UIBSingleArm> weakSprite = sprite;
  carrier->runAction(engine::Sequence::create(
      engine::RotateTo::create(t, next), engine::CallFunc::create(guarded(token_, [this, weakCarrier, weakSprite] {
        auto c = weakCarrier.lock();
        auto s = weakSprite.lock();
        // Each finished step starts the next one. The chain ends once the carrier has left the
        // scene, and the weak pointers keep the action from holding its own carrier alive.
        if (c && s && c->getParent()) orbit(c, s);
      }))));
  // Quarters ending at 90 and 270 pull the sprite in to half the radius, those ending at 180 and
  // 360 push it back out, which flattens the circle.
  const float reach = (next <= 90 || (next > 180 && next <= 270)) ? circleLen / 2 : circleLen;
  sprite->runAction(engine::MoveTo::create(t, {reach, 0}));
}

// A healing sprite leaves its orbit for the unit it healed.
void UIBHeroBuffView::spriteCureEffect(UIBHero* target, int id) {
  auto u = unit();
  if (!u || spriteCureLayerLst_.empty()) return;
  auto it = statusActionLst_.find(id);
  if (it == statusActionLst_.end()) {
    logError("cure arm nil");
    return;
  }
  if (it->second.arms.empty()) return;
  // The oldest sprite is used first, and it leaves the list at once so that the next heal picks
  // another.
  UIBSingleArmPtr sprite = it->second.arms.front();
  it->second.arms.erase(it->second.arms.begin());
  std::shared_ptr<engine::Node> carrier;
  if (sprite && sprite->getParent()) {
    // The carrier must be the sprite's own parent, because the two are turned and moved together
    // below; the first carrier in the list is just the fallback.
    auto found = std::find_if(spriteCureLayerLst_.begin(), spriteCureLayerLst_.end(),
                              [&](const auto& c) { return c.get() == sprite->getParent(); });
    if (found != spriteCureLayerLst_.end()) {
      carrier = *found;
      spriteCureLayerLst_.erase(found);
    }
  }
  if (!carrier) {
    carrier = spriteCureLayerLst_.front();
    spriteCureLayerLst_.erase(spriteCureLayerLst_.begin());
  }
  // The last sprite to leave also ends the status's entry, so a later add counts as new.
  if (it->second.arms.empty() && spriteCureLayerLst_.empty()) statusActionLst_.erase(it);
  // Stops the orbit, including the callback that would start its next step.
  carrier->stopAllActions();
  if (!sprite) {
    carrier->removeFromParent();
    return;
  }
  sprite->stopAllActions();
  const std::string end = buffName(id) + "_3";
  if (!target || target == u.get()) {
    endCureSprite(*sprite, carrier, end);  // a heal of the bearer itself ends in place
    return;
  }
  const BPos from = u->getCenterShowPos(), to = target->getCenterShowPos();
  // The 720 adds two whole turns and so leaves the direction unchanged. The carrier turns to the
  // target while the sprite slides out along it by the full distance, both in 0.3 s, so they
  // arrive together.
  double deg = -getPointDeg(from, to) + 720;
  if (to.x < from.x) deg -= 180;
  const double dist = getPointDis(from, to);
  std::weak_ptr<UIBSingleArm> weakSprite = sprite;
  std::weak_ptr<engine::Node> weakCarrier = carrier;
  carrier->runAction(engine::RotateTo::create(0.3, static_cast<float>(deg)));
  sprite->runAction(engine::Sequence::create(engine::MoveTo::create(0.3, {static_cast<float>(dist), 0}),
                                             engine::CallFunc::create([weakSprite, weakCarrier, end] {
                                               auto s = weakSprite.lock();
                                               if (s) endCureSprite(*s, weakCarrier.lock(), end);
                                             })));
}

// ---- what the caster's effects do on others ----

void UIBHeroBuffView::hpEffect(UIBHero* target, int statusId) {
  // Picks the visual for an HP change caused by the bearer's status; ids without a case draw
  // nothing.
  switch (statusId) {
    case HStatus_buff_24:
    case HStatus_buff_51:
      spriteCureEffect(target, statusId);
      break;
    case HStatus_buff_54:
      bounceHurt(target);
      break;
    case HStatus_buff_52:
      soulFlight(target, statusId);
      break;
    default:
      break;
  }
}

// The reflected bolt flies from the bearer to the attacker it hurt.
void UIBHeroBuffView::bounceHurt(UIBHero* target) {
  auto u = unit();
  auto field = moveLayer();
  // A bolt needs two different units and a field to fly over, otherwise nothing is drawn.
  if (!u || !target || target == u.get() || !field) return;
  const BPos from = u->getCenterShowPos(), to = target->getCenterShowPos();
  auto bolt = makeEffectArm(kBoltFolder, kBoltArm, false);
  bolt->setPosition(vec(from));
  // Mirrors the bolt for a target on the left by negating its scale, which keeps its size.
  if (to.x < from.x) bolt->setScaleX(-bolt->getScaleX());
  field->addChild(bolt, bdef::kFlyItemLayerBase - static_cast<int>(std::lround(to.y)));
  if (hasMovement(*bolt, kBoltArm)) bolt->play(std::string(kBoltArm), kLoop);
  else if (isStandIn(*bolt)) bolt->play(std::string(UIBArmM::kPlaceholderName), kLoop);
  std::weak_ptr<UIBSingleArm> weak = bolt;
  bolt->runAction(engine::Sequence::create(engine::MoveTo::create(0.1, vec(to)), engine::CallFunc::create([weak] {
                                             if (auto b = weak.lock()) b->removeSelfArm();
                                           })));
}

// A soul drifts from the caster into the unit whose HP it changed.
void UIBHeroBuffView::soulFlight(UIBHero* target, int id) {
  auto u = unit();
  if (!u || !target || !target->heroV() || !target->heroV()->heroLayer()) return;
  auto targetLayer = target->heroV()->heroLayer();
  const BPos from = u->getCenterShowPos(), to = target->getCenterShowPos();
  const std::string name = buffName(id);
  auto soul = makeEffectArm(bdef::kBuffFolder, name, false);
  // The soul is a child of the target's layer, so its start is the offset between both units; it
  // therefore moves along with the target while in flight.
  soul->setPosition(static_cast<float>(from.x - to.x), static_cast<float>(from.y - to.y));
  if (to.x < from.x) soul->setScaleX(-soul->getScaleX());
  targetLayer->addChild(soul, kBuffZ);
  playIntroLoop(*soul, name + "_1", name + "_2");
  // 800 px per second, held between 0.2 and 0.4 s: 100 px would take 0.125 s and gets 0.2, 240 px
  // takes 0.3, and 400 px is cut from 0.5 to 0.4.
  const double t = std::clamp(std::abs(to.x - from.x) / 800, 0.2, 0.4);
  std::weak_ptr<UIBSingleArm> weak = soul;
  soul->runAction(engine::Sequence::create(engine::MoveTo::create(t, {50, 0}), engine::CallFunc::create([weak, name] {
                                             if (auto s = weak.lock()) playEndAndGo(*s, name + "_3");
                                           })));
}

// ---- the body held still ----

bool UIBHeroBuffView::ckNeedPauseResume() {
  bool any = false, hurtPose = false;
  for (int id : bdef::pauseBuffLst()) {
    if (!isShown(id)) continue;
    any = true;
    // Status 21 alone freezes the body in its standing pose; another pausing status beside it
    // switches to the hurt pose.
    if (id != HStatus_buff_21) hurtPose = true;
  }
  auto b = body();
  if (any) {
    if (b) {
      if (hurtPose) b->gotoHurtAndPause(1);
      else b->gotoStandAndPause(1);
    }
    // Remembers that the body was frozen here, so the resume below happens once, when the last
    // pausing status has gone.
    stopFlag_ = true;
    return true;
  }
  if (stopFlag_) {
    if (b) b->resumeByPause();
    stopFlag_ = false;
  }
  // Held (76): the body keeps the frame it was caught in.
  if (isShown(HStatus_buff_76)) {
    // Comes after the resume above, which could otherwise set a body still held by status 76
    // moving again.
    if (b) b->holdPause();
    return true;
  }
  return false;
}

}  // namespace orv::app
