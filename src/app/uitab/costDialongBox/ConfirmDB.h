#pragma once
// The feature confirmations' common form: a dialog of the base opened over a
// screen whose OK runs the callback the opening feature set (setEvent), the
// feature sending its own request there. The palette of their bodies.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/UIControl.h"
#include "app/uitab/common/uiBaseSuper/baseDB.h"

namespace orv::app {

namespace dbColor {
inline constexpr engine::Color3B kBody{175, 175, 206};       // most dialogs' body
inline constexpr engine::Color3B kBodyBlue{172, 176, 206};   // the tower, escort and line-up bodies
inline constexpr engine::Color3B kRed{255, 0, 0};
inline constexpr engine::Color3B kGreen{0, 255, 0};
inline constexpr engine::Color3B kYellow{255, 255, 0};
inline constexpr engine::Color3B kCyan{0, 255, 255};
inline constexpr engine::Color3B kPink{255, 96, 238};
inline constexpr engine::Color3B kBlue{2, 175, 254};
}  // namespace dbColor

// The build's language is exactly `lang`.
bool buildLanguageIs(const char* lang);

class ConfirmDB : public baseDB {
 public:
  ConfirmDB(std::function<void()> openFn, std::function<void()> closeFn, std::weak_ptr<UIControl> uiC,
            std::optional<float> len = std::nullopt);
  const char* typeName() const override { return "ConfirmDB"; }
  void setEvent(std::function<void()> fn) { event_ = std::move(fn); }
  bool hasEvent() const { return static_cast<bool>(event_); }
  const std::weak_ptr<UIControl>& owner() const { return owner_; }

 protected:
  // Runs the callback on a released OK, when one is set.
  void virtualSureEvent(engine::ui::Widget& sender, engine::ui::TouchEventType eventType) override;
  void runEvent() {
    auto fn = event_;
    if (fn) fn();
  }
  // The purchase dialogs' close: "是否继续？" on a line of its own, then
  // "（本日已经购买" the day's count (in red) "次）".
  void addBoughtToday(const std::string& count, engine::Color3B body);

 private:
  std::function<void()> event_;
  std::weak_ptr<UIControl> owner_;
};

}  // namespace orv::app
