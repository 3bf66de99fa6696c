/*
 * Converts an enemy entry into icon parameters for the base icon and keeps a copy for the
 * information bubble. Touch phases drive that bubble: it is made on the first press, follows the
 * finger, and is hidden on release, on cancel or when the icon leaves the scene.
 */
#include "app/uitab/battleReadyNew/ActorIconForBReady.h"

#include "app/Audio.h"
#include "app/uitab/common/ScreenRef.h"

namespace orv::app {

using engine::ui::TouchEventType;

namespace {

HeroIconParams firstHeroPlate() {
  HeroIconParams p;
  p.id = 1;
  p.color = 10;
  p.bgType = 1;
  return p;
}

}  // namespace

HeroIconParams ActorIconForBReady::paramsOf(const ShowMonster& monster) {
  HeroIconParams p;
  p.id = monster.ModelID;
  p.star = monster.Star;
  p.color = monster.Color;
  p.lvl = HeroIconParams::levelText(monster.Lvl);
  p.boss = monster.Boss;
  // Tests presence, not value: a current HP of 0 still counts as known and is passed on. With
  // either number missing, both stay unset.
  if (monster.CurHP && monster.MaxHP) {
    p.hp = static_cast<double>(*monster.CurHP);
    p.maxHp = static_cast<double>(*monster.MaxHP);
  }
  p.bgType = 1;
  return p;
}

ActorIconForBReady::ActorIconForBReady(const std::optional<ShowMonster>& monster, bool touchable)
    : myActorIconPlus(monster ? paramsOf(*monster) : firstHeroPlate()) {
  // The base has already consumed its own parameters, so they are worked out again here for the
  // bubble. Without an entry both members stay empty, which onTouch relies on.
  if (monster) {
    mid_ = monster->ID;
    params_ = paramsOf(*monster);
  }
  if (touchable) {
    setTouchEnabled(true);
    // The handler belongs to this icon and dies with it.
    addTouchEventListener([this](engine::ui::Widget&, TouchEventType phase) { onTouch(phase); });
  }
}

std::shared_ptr<ActorIconForBReady> ActorIconForBReady::create(const std::optional<ShowMonster>& monster,
                                                               bool touchable) {
  return engine::make<ActorIconForBReady>(monster, touchable);
}

void ActorIconForBReady::onTouch(TouchEventType phase) {
  switch (phase) {
    case TouchEventType::Began:
      if (!params_) return;
      // One bubble per icon, reused by later touches.
      if (!showHeroInfo_) showHeroInfo_ = HeroInfoPopup::create();
      showHeroInfo_->doShow(*this, *params_);
      if (Audio) Audio->playSound(kTouchSound, soundOwnerOf(maincityOwner()), false);
      break;
    case TouchEventType::Moved:
      if (showHeroInfo_) showHeroInfo_->onTouchMove(getTouchMovePosition());
      break;
    case TouchEventType::Ended:
    case TouchEventType::Canceled:
      if (showHeroInfo_) showHeroInfo_->doHide();
      break;
  }
}

void ActorIconForBReady::onExit() {
  // An icon taken away under a resting finger may get no end phase, so the bubble is closed here.
  if (showHeroInfo_) showHeroInfo_->doHide();
  myActorIconPlus::onExit();
}

}  // namespace orv::app
