#pragma once
// An enemy of the pre-battle screen: the portrait of the unit the monster
// fights as, at the instance's level, colour and star, on the plain plate,
// with the boss mark for the boss and an HP bar only when both the current
// and the full HP are known (at 0 HP grey with the dead label). Touchable,
// it shows the unit's information bubble while the finger rests on it and
// moves the bubble with the finger; an icon without a record (measured on
// hero 1 in frame 10) shows nothing.
#include <memory>
#include <optional>

#include "app/models/instance/InsObj.h"
#include "app/uitab/common/actorIcon/HeroInfoPopup.h"
#include "app/uitab/common/actorIcon/superActorIcon.h"

namespace orv::app {

class ActorIconForBReady : public myActorIconPlus {
 public:
  static constexpr const char* kTouchSound = "res/common/sounds/effect/button/panel_3_open.mp3";

  ActorIconForBReady(const std::optional<ShowMonster>& monster, bool touchable);
  static std::shared_ptr<ActorIconForBReady> create(const std::optional<ShowMonster>& monster,
                                                    bool touchable = true);
  const char* typeName() const override { return "ActorIconForBReady"; }

  // The icon record of an enemy entry.
  static HeroIconParams paramsOf(const ShowMonster& monster);
  // The monster id of the entry shown, none without a record.
  std::optional<int> mid() const { return mid_; }
  HeroInfoPopup* showHeroInfo() const { return showHeroInfo_.get(); }
  void onExit() override;

 private:
  void onTouch(engine::ui::TouchEventType phase);
  std::optional<int> mid_;
  std::optional<HeroIconParams> params_;
  HeroInfoPopupPtr showHeroInfo_;
};

using ActorIconForBReadyPtr = std::shared_ptr<ActorIconForBReady>;

}  // namespace orv::app
