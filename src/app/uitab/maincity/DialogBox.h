#pragma once
// The speech bubble over a figure in the city: a stretchable plate with a
// wrapping black text, hidden until something is said. The plate keeps 15
// points free on each side and above the text and 25 below it (the tail);
// it starts 90 points tall, which the figure uses to place the bubble.
// While it shows, a touch that begins anywhere on the city hides it and
// goes on to what lies under it; a touch that a widget above the city takes
// first never reaches it.
#include <memory>
#include <string>

#include "app/uitab/common/text/FittedLabel.h"
#include "engine/core/Node.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class DialogBox : public engine::Node {
 public:
  static constexpr const char* kPlate = "res/common/texture/background/bg_42.png";
  static constexpr float kWrapWidth = 340, kFontSize = 20;
  static constexpr float kSide = 15, kAbove = 15, kBelow = 25;
  static constexpr float kMinTextHeight = 50, kStartHeight = kMinTextHeight + 40;
  static inline const engine::Rect kCapInsets{20, 15, 164, 46};

  // `plate` and `insets` replace the picture and its cap insets; `width` is
  // where the text wraps.
  DialogBox(std::string plate, float width, engine::Rect insets);
  static std::shared_ptr<DialogBox> create(std::string plate = kPlate, float width = kWrapWidth,
                                           engine::Rect insets = kCapInsets);
  const char* typeName() const override { return "DialogBox"; }

  // Shows the text in the bubble; an empty text hides it.
  void say(const std::string& text);
  void hide();
  bool showing() const { return showing_; }
  // The plate's current size.
  float getWidth() const;
  float getHeight() const;

  engine::ui::ImageView& plate() { return *plate_; }
  specialLabel& text() { return *text_; }
  engine::ui::Layout& catcher() { return *catcher_; }

 private:
  void init(float width, engine::Rect insets);
  void listenTouches();

  std::string platePath_;
  std::shared_ptr<engine::ui::ImageView> plate_;
  std::shared_ptr<specialLabel> text_;
  std::shared_ptr<engine::ui::Layout> catcher_;
  bool showing_ = false;
};

}  // namespace orv::app
