/*
 * Builds a row whose listener recolours the name during a touch and posts the stored zone on the
 * bus when the touch ends on it. setIntro supplies that zone, so a row without one posts nothing.
 */
#include "app/uitab/login/loginSever/severIntro.h"

#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/common/events/LoginEvents.h"
#include "app/uitab/login/loginSever/zoneTexts.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

severIntro::severIntro() {
  setName("severIntro");
  setContentSize({340, 40});
  auto bg = engine::ui::ImageView::create("res/common/texture/background/bg_name_4.png");
  bg->setScale9Enabled(true);
  bg->setCapInsets(engine::Rect(30, 10, 50, 10));
  bg->setContentSize({340, 40});
  bg->setAnchorPoint({0, 0});
  addChild(bg);
  numName_ = BaseLabel::create();
  numName_->setFontSize(24);
  numName_->setColor(kNameColor);
  numName_->setAnchorPoint({0, 0});
  numName_->setPosition(10, 5);
  addChild(numName_, 1);
  state_ = BaseLabel::create();
  state_->setFontSize(24);
  // Anchored at its right edge, so a longer state text grows towards the name and stays inside the
  // row.
  state_->setAnchorPoint({1, 0});
  state_->setPosition(330, 5);
  addChild(state_, 1);
  setTouchEnabled(true);
  addTouchEventListener([this](engine::ui::Widget&, engine::ui::TouchEventType type) {
    using T = engine::ui::TouchEventType;
    if (type == T::Began) {
      numName_->setColor(kPressedColor);
    } else if (type == T::Ended || type == T::Canceled) {
      numName_->setColor(kNameColor);
      if (type == T::Ended && zone_ && ObjNotificationM) {
        // A handler may drop the panel that owns this row, so the reference keeps the row alive
        // until the post returns.
        auto keep = ptr();
        ObjNotificationM->postEvent(LOGIN_SEL_ZONE, nlohmann::json{{"zone", zoneToJson(*zone_)}});
      }
    }
  });
}

std::shared_ptr<severIntro> severIntro::create() { return engine::make<severIntro>(); }

void severIntro::setIntro(const ZoneRecord& zone) {
  // The row keeps its own copy, and a reused row posts the zone it was given last.
  zone_ = zone;
  numName_->setString(zone.ZoneName);
  auto st = zoneStateText(zone.ZoneState);
  state_->setString(st.text);
  state_->setColor(st.color);
}

}  // namespace orv::app
