#pragma once
// The hero portrait of reward and rank lists, always on the plain plate,
// with an optional information bubble while the finger rests on it. Until a
// record is given with init, the icon is measured on hero 1 in frame 10 and
// shows no bubble.
#include <memory>
#include <optional>

#include "app/uitab/common/actorIcon/HeroInfoPopup.h"
#include "app/uitab/common/actorIcon/superActorIcon.h"

namespace orv::app {

class ActorIcon : public myActorIcon {
 public:
  static constexpr const char* kTouchSound = "res/common/sounds/effect/button/panel_3_open.mp3";

  // `params` may be null; when given, its plate is set to 1 (the caller's
  // record too). With `touchShowsInfo` the icon shows the bubble while touched.
  ActorIcon(HeroIconParams* params, bool touchShowsInfo);
  static std::shared_ptr<ActorIcon> create(HeroIconParams* params = nullptr, bool touchShowsInfo = false);
  static std::shared_ptr<ActorIcon> create(HeroIconParams params, bool touchShowsInfo = false);
  const char* typeName() const override { return "ActorIcon"; }

  void initTouchEvent();
  // Keeps the record for the bubble, then shows it.
  void init(const HeroIconParams& params) override;
  void initFmt(const std::optional<HeroIconParams>& params);
  float getWidth() const { return getContentSize().width; }
  float getHeight() const { return getContentSize().height; }
  void hideBg() {}

  const std::optional<HeroIconParams>& params() const { return params_; }
  HeroInfoPopup* showHeroInfo() const { return showHeroInfo_.get(); }
  void onExit() override;

 private:
  static HeroIconParams withPlainPlate(HeroIconParams* params);
  void onTouch(engine::ui::TouchEventType phase);
  std::optional<HeroIconParams> params_;
  HeroInfoPopupPtr showHeroInfo_;
};

using ActorIconPtr = std::shared_ptr<ActorIcon>;

}  // namespace orv::app
