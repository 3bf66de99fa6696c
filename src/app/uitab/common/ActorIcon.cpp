/*
 * Adds a touch bubble to the base portrait. The constructor hands the base an adjusted record and
 * keeps it in params_, which a later init replaces. The touch phases drive a single popup, made at
 * the first touch: it opens on the press, follows the finger and closes on release, on cancel or
 * when the icon leaves the scene.
 */
#include "app/uitab/common/ActorIcon.h"

#include "app/Audio.h"
#include "app/uitab/common/ScreenRef.h"

namespace orv::app {

using namespace engine;
using engine::ui::TouchEventType;

// Runs while the base's argument is being worked out, before any member exists, so it is static
// and works on the pointer alone.
HeroIconParams ActorIcon::withPlainPlate(HeroIconParams* params) {
  if (!params) {
    HeroIconParams first;
    first.id = 1;
    first.color = 10;
    first.bgType = 1;
    return first;
  }
  params->bgType = 1;
  return *params;
}

ActorIcon::ActorIcon(HeroIconParams* params, bool touchShowsInfo) : myActorIcon(withPlainPlate(params)) {
  // The base drew the record without this class's init (not yet virtual
  // here): the bubble keeps it too, or a reward's hero shows none.
  if (params) params_ = *params;
  if (touchShowsInfo) initTouchEvent();
}

std::shared_ptr<ActorIcon> ActorIcon::create(HeroIconParams* params, bool touchShowsInfo) {
  return make<ActorIcon>(params, touchShowsInfo);
}

std::shared_ptr<ActorIcon> ActorIcon::create(HeroIconParams params, bool touchShowsInfo) {
  // The pointer is to this function's own copy, so the plate change does not reach the caller's
  // record.
  return make<ActorIcon>(&params, touchShowsInfo);
}

void ActorIcon::initTouchEvent() {
  setTouchEnabled(true);
  // The handler belongs to this icon and dies with it.
  addTouchEventListener([this](ui::Widget&, TouchEventType phase) { onTouch(phase); });
}

void ActorIcon::onTouch(TouchEventType phase) {
  switch (phase) {
    case TouchEventType::Began:
      if (!showHeroInfo_) showHeroInfo_ = HeroInfoPopup::create();
      if (params_) {
        showHeroInfo_->doShow(*this, *params_);
        if (Audio) Audio->playSound(kTouchSound, soundOwnerOf(maincityOwner()), false);
      }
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

void ActorIcon::init(const HeroIconParams& params) {
  params_ = params;
  myActorIcon::init(params);
}

void ActorIcon::initFmt(const std::optional<HeroIconParams>& params) {
  // An empty optional leaves the current record and picture as they are.
  if (params) init(*params);
}

void ActorIcon::onExit() {
  // The icon may leave with the finger still down, so the bubble is closed here without waiting
  // for the end of the touch.
  if (showHeroInfo_) showHeroInfo_->doHide();
  myActorIcon::onExit();
}

}  // namespace orv::app
