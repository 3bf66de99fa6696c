/*
 * Builds a dialog's plate and close button, then opens and closes the plate by the key "bg". The
 * caller creates the dialog first and then calls initBgImgAndCBtn, which needs shared ownership
 * for its weak self pointer. A touch ended on the button runs the caller's event and then closeUI.
 * Both ends of the dialog's life post a sound event carrying soundName_.
 */
#include "app/uitab/common/goodsIcon/baseTowLvlUI.h"

#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/common/GlobalDefine.h"
#include "app/common/events/AppEvents.h"
#include "app/uitab/common/KitPaths.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/button/ButtonStyles.h"

namespace orv::app {

using namespace engine;

baseTowLvlUI::baseTowLvlUI(std::string soundName) : CenterLayout(true), soundName_(std::move(soundName)) {}

std::shared_ptr<baseTowLvlUI> baseTowLvlUI::create(std::string soundName) {
  return make<baseTowLvlUI>(std::move(soundName));
}

// Without a notification centre the sound is dropped and the dialog still works.
void baseTowLvlUI::postSound(int code) const {
  if (ObjNotificationM) ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", code}, {"name", soundName_}});
}

void baseTowLvlUI::initBgImgAndCBtn(const BgParams& bgp, const CloseParams& cp) {
  NineSliceParams plate;
  plate.path = bgp.path;
  plate.x = bgp.x;
  plate.y = bgp.y;
  plate.width = bgp.width;
  plate.height = bgp.height;
  bg_ = NineEnabledImageView::create(plate);
  const Size screen = screenSize();
  addChildByParams({bg_, "bg", screen.width / 2, screen.height / 2, std::nullopt});

  const ButtonStyle& standard = kit::kPlateCloseButton;
  // Each close parameter falls back to the standard style on its own, so a caller may give only a
  // width and keep the standard height, pictures and borders.
  const ButtonStyle button =
      standard.withPictures(cp.normal ? *cp.normal : standard.normal, cp.pressed ? *cp.pressed : standard.pressed)
          .withBorders({cp.x.value_or(standard.borders.x), cp.y.value_or(standard.borders.y)})
          .withSize({cp.width.value_or(standard.size->width), cp.height.value_or(standard.size->height)});
  std::weak_ptr<Node> self = weak_from_this();
  NineEnabledButton::Events events;
  // The handler holds the dialog weakly, so the button doesn't keep its own dialog alive. If the
  // event releases the dialog, the lock fails and closeUI is skipped.
  events.ended = [self, event = cp.event](ui::Widget&, ui::TouchEventType) {
    if (event) event();
    if (auto dialog = std::static_pointer_cast<baseTowLvlUI>(self.lock())) dialog->closeUI();
  };
  closeBtn_ = NineEnabledButton::create(button, std::nullopt, events);
  // The position is counted from the plate's own size: a 400 by 300 plate has its button at 387,
  // 285.
  closeBtn_->setPosition(bgp.width - 13, bgp.height - 15);
  bg_->addChild(closeBtn_, MAXPRIORITY);
  showActionByKey("bg");
  postSound(kOpenSound);
}

void baseTowLvlUI::closeUI(bool silent) {
  if (!silent) postSound(kCloseSound);
  closeActionByKey("bg");
}

}  // namespace orv::app
