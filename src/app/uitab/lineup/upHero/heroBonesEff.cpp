/*
 * Carries a figure from its background build through arrival to leave. doInit starts the
 * armature's build, and onBuilt adds the light and the size when that calls back. An up() or
 * down() that comes earlier only sets a flag, which onBuilt replays at its end. Subclasses join in
 * through initTouch, which runs when hero and light both exist but before the replay.
 */
#include "app/uitab/lineup/upHero/heroBonesEff.h"

#include <string>

#include "app/ObjNotificationM.h"
#include "app/common/events/LineUpEvents.h"

namespace orv::app {

void heroBonesEff::doInit(const FigureParams& params) {
  heroID_ = params.id;
  m_uiHero = herobBones::newBones();
  // The figure owns the armature that stores this callback; a strong pointer here would make a
  // cycle and neither would be freed.
  std::weak_ptr<engine::Node> weak = weak_from_this();
  m_uiHero->setInitComBackEvent([weak](herobBones&) {
    if (auto self = std::static_pointer_cast<heroBonesEff>(weak.lock())) self->onBuilt();
  });
  addChild(m_uiHero);
  m_uiHero->doInit({params.id, params.star}, false);
}

void heroBonesEff::onBuilt() {
  // A second build callback would otherwise add a second light.
  if (built_) return;
  built_ = true;
  m_uiHero->up();
  m_uiLight = MyArm::newArm(std::string(kLight), std::string(kLightDir), true);
  m_uiLight->setScale(kLightScale);
  addChild(m_uiLight, 1);
  setContentSize({kSide, kSide});
  m_uiHero->setPosition(kSide / 2, 0);
  m_uiLight->setPosition(kSide / 2, 0);
  initTouch();
  // A waiting leave outranks a waiting arrival: up() and then down() before the build play only
  // the leave.
  if (pendingDown_) {
    pendingDown_ = pendingUp_ = false;
    down();
  } else if (pendingUp_) {
    pendingUp_ = false;
    up();
  }
}

void heroBonesEff::up() {
  if (!built_) {
    pendingUp_ = true;
    return;
  }
  if (ObjNotificationM) ObjNotificationM->postEvent(LINE_UP_HERO_SUS_SOUND, EventData{{"heroID", heroID_}});
  if (m_uiLight) m_uiLight->play(std::string(kLight), 1, false, true);
  if (m_uiHero) m_uiHero->up();
}

void heroBonesEff::down() {
  if (!built_) {
    pendingDown_ = true;
    return;
  }
  if (m_uiHero) m_uiHero->down();
  // Without the light's animation data no completion would ever come.
  if (!m_uiLight || m_uiLight->isPlaceholder()) {
    removeFromParent();
    return;
  }
  std::weak_ptr<engine::Node> weak = weak_from_this();
  // Either kind of completion ends the leave. The locked pointer keeps the figure alive while it
  // takes itself off its parent.
  m_uiLight->setCallBack([weak](engine::Armature*, engine::MovementEventType type, const std::string&) {
    if (type != engine::MovementEventType::COMPLETE && type != engine::MovementEventType::LOOP_COMPLETE) return;
    if (auto self = weak.lock()) self->removeFromParent();
  });
  m_uiLight->play(std::string(kLight), 1);
}

void heroBonesEff::setFigureScale(float s) {
  if (m_uiHero) m_uiHero->setScale(s);
  if (m_uiLight) m_uiLight->setScale(kLightScale * s);
}

}  // namespace orv::app
