#pragma once
// The busy spinner. While a request is on its way it blocks every touch on
// the screen at once and, 0.6 s later, shows a turning flower with a short
// text. It closes on the reply to that request (the request's id plus one),
// on an unconditional hide(), on its own time-out, or when a new spinner
// replaces it. A caller that closes its spinner on a completion of its own
// (an HTTP answer) closes it by the ticket show() gave, so it never takes
// away a later spinner that waits for something else. Only one exists; its state lives here as weak handles to the
// two nodes it puts on the running scene.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/common/text/BaseLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class MumPanel : public engine::ui::Layout {
 public:
  static constexpr double kShowDelay = 0.6;
  static constexpr double kDefaultSeconds = 6;
  static constexpr double kTurnInterval = 0.1;
  static constexpr float kTurnDegrees = 45;
  static constexpr float kTextGap = 10;
  static constexpr int kGroupDepth = 1;
  static constexpr engine::Color3B kTextColor{150, 150, 150};

  // Names one showing of the spinner; 0 is none.
  using Ticket = uint64_t;

  // For request `msgID` (absent or 0: none in particular), at most `seconds`
  // (6 when absent), with `text` (the connecting text when absent). Its
  // ticket, or 0 when there was no scene to show it on.
  static Ticket show(std::optional<int> msgID = std::nullopt, std::optional<double> seconds = std::nullopt,
                     std::optional<std::string> text = std::nullopt);
  // Closes the spinner only while it is still the showing `ticket` names.
  static void hideOwn(Ticket ticket);
  // Without an id: closes the spinner. With one: closes it only for the
  // reply to the request it waits for.
  static void hide(std::optional<int> replyID = std::nullopt);
  static bool isShown();
  // The request the current (or last) spinner waited for.
  static int msgID();
  // The panel shown now, or nullptr.
  static MumPanel* current();
  // Closes any spinner and forgets the request.
  static void reset();

  // The default text: the connecting text followed by "...".
  static std::string defaultText();

  MumPanel();
  const char* typeName() const override { return "MumPanel"; }
  void setText(const std::string& text);
  engine::ui::ImageView& plate() { return *panel_; }
  engine::ui::ImageView& flower() { return *img_; }
  engine::ui::ImageView& flowerBackground() { return *bg_; }
  BaseLabel& label() { return *label_; }

 private:
  std::shared_ptr<engine::ui::ImageView> panel_, bg_, img_;
  std::shared_ptr<BaseLabel> label_;
};

}  // namespace orv::app
