#pragma once
// A stretchable button with handlers per touch phase and an optional
// outlined title. Centred, like every button. A button made without handlers
// has no touch listener until setEvent or initTouchEvnet, though it still
// shows its pressed picture while held.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/common/button/ButtonStyle.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/uiBaseSuper/NineSliceParams.h"
#include "engine/ui/Button.h"

namespace orv::app {

class NineEnabledButton : public engine::ui::Button {
 public:
  using PhaseHandler = std::function<void(engine::ui::Widget& sender, engine::ui::TouchEventType phase)>;
  struct Events {
    PhaseHandler began;
    PhaseHandler cancle;  // a touch that ends outside the button
    PhaseHandler ended;   // a release inside
  };
  struct TitleParams {
    std::string text;
    std::optional<float> size;
    std::optional<engine::Color3B> color;
    std::optional<LabelColor> outlineColor;
  };

  NineEnabledButton(const NineSliceParams& params, std::optional<Events> events);
  NineEnabledButton(const ButtonStyle& style, std::optional<Events> events);
  static std::shared_ptr<NineEnabledButton> create(const NineSliceParams& params,
                                                   std::optional<Events> events = std::nullopt);
  // A button of the style; with a title, the style's outlined title.
  static std::shared_ptr<NineEnabledButton> create(const ButtonStyle& style,
                                                   const std::optional<std::string>& title = std::nullopt,
                                                   std::optional<Events> events = std::nullopt);
  const char* typeName() const override { return "NineEnabledButton"; }

  // Installs the phase dispatch (once).
  void initTouchEvnet();
  bool isInitToucEvent() const { return isInitToucEvent_; }
  // Installs the dispatch when missing and replaces only the handlers given.
  void setEvent(const Events& events);
  const Events& events() const { return event_; }
  // The first call makes the outlined title; later calls change its text only.
  void setOutlineTitle(const TitleParams& params);
  // The title, made empty first when there is none.
  engine::ui::Text& getOutlineTitle();

 private:
  Events event_;
  bool isInitToucEvent_ = false;
  std::shared_ptr<engine::ui::Text> title_;
};

using NineEnabledButtonPtr = std::shared_ptr<NineEnabledButton>;

// A nine-slice button that can show a looping glow around itself.
class MyArm;
class EffBtn : public NineEnabledButton {
 public:
  static constexpr const char* kGlowDir = "res/common/animations/effect/upStarAndGrade/";
  static constexpr const char* kGlowFile = "tab_6";

  using NineEnabledButton::NineEnabledButton;
  static std::shared_ptr<EffBtn> create(const NineSliceParams& params, std::optional<Events> events = std::nullopt);
  const char* typeName() const override { return "EffBtn"; }

  // Makes the glow: a front and a back animation chosen by the button's width.
  void initEff();
  void hiddenEff();
  void showEff();
  // The movement names of the glow for a button width (none above 170).
  static std::pair<std::optional<std::string>, std::optional<std::string>> glowNames(float width);
  MyArm* frontGlow() const { return eff1_.get(); }
  MyArm* backGlow() const { return eff2_.get(); }

 private:
  std::shared_ptr<MyArm> eff1_, eff2_;
};

}  // namespace orv::app
