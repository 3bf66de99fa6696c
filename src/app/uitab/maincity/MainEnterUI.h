#pragma once
// The city's main entry panel: the daily sign-in entry, with a red marker
// while today's sign-in is still open. A tap opens the sign-in screen and
// then runs the panel's callback. The marker is read again on each refresh,
// after a new server day (passToday) and on the return to the foreground;
// removeListen drops the panel's bus listener (the city's exit calls it).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Layout.h"

namespace orv::engine::ui {
class Button;
class ImageView;
}  // namespace orv::engine::ui

namespace orv::app {

class MainEnterUI : public engine::ui::Layout {
 public:
  static constexpr const char* kName = "mainEnter";
  static constexpr const char* kSignButton = "mainEnterSign";
  static constexpr const char* kButtonImage = "res/common/texture/button/btn_1.png";
  static constexpr const char* kMarker = "res/common/texture/decorate/marker_2.png";
  static constexpr float kWidth = 150, kHeight = 56;

  static std::shared_ptr<MainEnterUI> create(std::function<void()> callback);
  const char* typeName() const override { return "MainEnterUI"; }

  // Reads the sign-in record again.
  void refresh();
  // A new server day: today's sign-in is open again.
  void passToday();
  void removeListen();

  bool markerShown() const;
  engine::ui::Button* signButton() const { return sign_.lock().get(); }
  bool listening() const { return handle_.has_value(); }

 private:
  void init(std::function<void()> callback);

  std::function<void()> callback_;
  std::weak_ptr<engine::ui::Button> sign_;
  std::weak_ptr<engine::ui::ImageView> marker_;
  std::optional<std::string> handle_;
};

}  // namespace orv::app
