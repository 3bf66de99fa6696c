/*
 * Turns battle moments into at most one face animation at a time. Most handlers filter their
 * moment and call dealEvent, which rolls a face from the event's weights; effects and misses
 * choose theirs directly. Both ways end in showFace, which places the animation, and playPart,
 * which chains its three parts through the movement callback. The weak faceArm_ is the shared
 * lock: while it is alive, other requests are dropped without waiting.
 */
#include "app/uitab/uiBattle/UIBFace.h"

#include <array>
#include <vector>

#include "app/battle/BDefine.h"
#include "app/battle/BFunc.h"
#include "app/uitab/uiBattle/UIBArmM.h"
#include "app/uitab/uiBattle/UIBHView.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBPlayer.h"

namespace orv::app {

using namespace battle;

void UIBFace::init(const std::shared_ptr<UIBArmM>& armM, uint32_t seed) {
  armM_ = armM;
  rng_.seed(seed);
  attackHero_.clear();
  traceHero_.clear();
  faceArm_.reset();
  aniName_.clear();
  shownFace_ = 0;
}

UIBFace::UnitKey UIBFace::keyOf(const UIBHero& unit) { return {unit.getPID(), unit.getFIdx()}; }
bool UIBFace::attacked(const UIBHero& unit) const { return attackHero_.count(keyOf(unit)) > 0; }
bool UIBFace::traced(const UIBHero& unit) const { return traceHero_.count(keyOf(unit)) > 0; }

// ---- the moments ----

void UIBFace::onAttack(UIBHero& unit, const UIBHero* target) {
  // The insert succeeds once per unit, and the moment is used up even if no face appears. A
  // wind-up without a target isn't recorded, so a later one can still be the first. On a
  // self-target, a face started by the first event makes the second one drop out.
  if (!target || !attackHero_.insert(keyOf(unit)).second) return;
  if (target == &unit) dealEvent(bdef::FACE_EVENT_same_hero, &unit);
  dealEvent(bdef::FACE_EVENT_first_atta, &unit);
}

void UIBFace::onStateChange(UIBHero& unit, std::string_view state) {
  if (state == STATE_trace) {
    if (traceHero_.insert(keyOf(unit)).second) dealEvent(bdef::FACE_EVENT_first_trace, &unit);
  } else if (state == STATE_win) {
    dealEvent(bdef::FACE_EVENT_win, &unit);
  }
}

void UIBFace::onBeHurt(UIBHero& unit, const UIBHero* attacker) {
  if (!attacker || attacker == &unit || unit.isDead()) return;
  auto foes = unit.enemy();
  if (!foes) return;
  // Living foes that currently target the unit, whether or not they dealt this hit.
  std::vector<std::shared_ptr<UIBHero>> gang;
  for (const auto& [idx, u] : foes->heroLst())
    if (u && !u->isDead() && u->target().get() == &unit) gang.push_back(u);
  if (static_cast<int>(gang.size()) < bdef::kGangUpCount) return;
  // The victim asks first. If its roll starts a face the gang's requests are dropped; if not, its
  // members try in turn until one succeeds.
  dealEvent(bdef::FACE_EVENT_more_thurt, &unit);
  for (const auto& u : gang) dealEvent(bdef::FACE_EVENT_togeter_t, u.get());
}

void UIBFace::onAddBuff(UIBHero& unit, int statusId) {
  if (isInDeBuffLst(statusId)) return;
  dealEvent(bdef::FACE_EVENT_add_buff, &unit);
}

void UIBFace::onJiHuo(UIBHero* unit) {
  if (unit) dealEvent(bdef::FACE_EVENT_bejihuo, unit);
}

void UIBFace::onEffectHP(UIBHero& unit, double value) {
  // No roll here: the sign alone picks the face, and 0 shows nothing.
  if (value > 0) showFace(bdef::Ani_face_16, &unit);
  else if (value < 0) showFace(bdef::Ani_face_10, &unit);
}

void UIBFace::onMiss(UIBHero& unit) {
  const auto faces = bdef::FACE_MISS();
  // Tested before the draw, so a request that would be dropped doesn't move the random sequence
  // on.
  if (faces.empty() || busy() || unit.isDead()) return;
  showFace(faces[static_cast<std::size_t>(rng_.below(static_cast<int64_t>(faces.size())))], &unit);
}

void UIBFace::onBeMiss(UIBHero& attacker) {
  const auto faces = bdef::FACE_BEMISS();
  if (faces.empty() || busy() || attacker.isDead()) return;
  showFace(faces[static_cast<std::size_t>(rng_.below(static_cast<int64_t>(faces.size())))], &attacker);
}

// ---- picking and showing ----

int UIBFace::pickFace(std::span<const bdef::FaceWeight> faces, Random& random) {
  if (faces.empty()) return 0;
  std::vector<double> weights;
  weights.reserve(faces.size());
  for (const bdef::FaceWeight& f : faces) weights.push_back(f.weight);
  const int hit = getRateHit(weights, false, random);
  // The roll's result counts from 1, with 0 for none: a hit of 2 is faces[1].
  return hit > 0 ? faces[static_cast<std::size_t>(hit - 1)].face : 0;
}

bool UIBFace::dealEvent(int event, UIBHero* unit) {
  const auto faces = bdef::FACE_EVENT(event);
  if (!unit || unit->isDead() || faces.empty()) return false;
  // While a face plays the roll is not drawn: the request is dropped whole.
  if (busy()) return false;
  const int face = pickFace(faces, rng_);
  if (face == 0) return false;
  // The true below means a face was picked; showFace can still decline, for instance when the unit
  // has no layer.
  showFace(face, unit);
  return true;
}

std::string UIBFace::faceAniName(int face, bool facingLeft) {
  std::string base = std::string(bdef::kFaceArm) + "_" + std::to_string(face);
  // Only this face has separate movements for each direction. Facing left its base ends in _2, so
  // its first part ends in _2_1.
  if (face == bdef::kDirectedFace) base += facingLeft ? "_2" : "_1";
  return base;
}

bool UIBFace::showFace(int face, UIBHero* unit) {
  if (face <= 0 || !unit || unit->isDead() || busy()) return false;
  auto armM = armM_.lock();
  const auto& view = unit->heroV();
  auto layer = view ? view->heroLayer() : nullptr;
  if (!armM || !layer) return false;
  // A negative horizontal scale on the body means it faces left.
  const bool left = view->heroArm() && view->heroArm()->getScaleX() < 0;
  auto arm = armM->createArm(bdef::kFaceFolder, bdef::kFaceArm, layer);
  arm->setPosition(left ? kLeftX : kRightX, layer->getContentSize().height);
  if (left) arm->setScaleX(-1);
  layer->addChild(arm, bdef::ZORDER_face);
  // Held weakly, so the slot also frees itself if the animation is destroyed elsewhere.
  faceArm_ = arm;
  shownFace_ = face;
  aniName_ = faceAniName(face, left);
  playPart(1);
  return true;
}

// Part k plays once; at its end the next one starts, and after the third
// the face goes and the slot is free again.
void UIBFace::playPart(int part) {
  auto arm = faceArm_.lock();
  if (!arm) return;
  if (part > 3) {
    arm->removeSelfArm();
    // Reset by hand because the local arm still keeps the animation alive here, and busy() would
    // stay true until the return.
    faceArm_.reset();
    return;
  }
  std::string movement = aniName_ + "_" + std::to_string(part);
  if (!arm->getAnimation().hasMovement(movement)) movement = UIBArmM::kPlaceholderName;
  // Not even the placeholder exists: nothing would play, no end event would come, and the
  // animation would block every later face.
  if (!arm->getAnimation().hasMovement(movement)) {
    arm->removeSelfArm();
    faceArm_.reset();
    return;
  }
  std::weak_ptr<UIBFace> self = weak_from_this();
  // Set before play so that no event is missed. START is ignored, or each part would skip to the
  // next as it began; the weak handle covers an animation that outlives this object.
  arm->setMovementEventCallFunc([self, part](engine::Armature*, engine::MovementEventType type, const std::string&) {
    if (type == engine::MovementEventType::START) return;
    if (auto f = self.lock()) f->playPart(part + 1);
  });
  arm->play(movement, 0);
}

}  // namespace orv::app
