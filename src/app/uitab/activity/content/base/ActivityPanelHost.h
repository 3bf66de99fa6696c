#pragma once
// What an activity panel asks of the screen that shows it: warnings, the
// not-enough dialogs and the last server time it pushed. The activity screen's
// controller implements it; a panel reaches it through the screen's wrapper.
#include <cstdint>
#include <optional>
#include <string>

namespace orv::app {
class UIControl;
}

namespace orv::app::activityUi {

// A warning of a panel: a plain text shown as it is, or a named warning the
// screen turns into a toast or a dialog.
struct ActivityWarning {
  std::optional<std::string> text;  // shown unchanged when set
  std::string msgType;              // e.g. "ready_active"
  std::optional<int64_t> vipLvl;    // for "exchange_vip_not_enough"

  static ActivityWarning named(std::string type, std::optional<int64_t> vip = std::nullopt) {
    return {std::nullopt, std::move(type), vip};
  }
  static ActivityWarning plain(std::string shown) { return {std::move(shown), {}, std::nullopt}; }
};

namespace warning {
inline constexpr const char* kReadyActive = "ready_active";
inline constexpr const char* kHasReceived = "has_received";
inline constexpr const char* kNotReceived = "not_received";
inline constexpr const char* kPassedReceived = "passed_received";
}  // namespace warning

class ActivityPanelHost {
 public:
  virtual ~ActivityPanelHost() = default;
  virtual void showWarningMsg(const ActivityWarning& warning) = 0;
  // 1 coins, 2 diamonds.
  virtual void showNotEnoughDB(int kind) = 0;
  virtual void showNotEnoughVipLvl(int64_t vipLvl) = 0;
  // The last server time pushed to the panels.
  virtual int64_t getCurTime() const = 0;
  // Selects the listed activity of that type in place of the current panel;
  // false when none is listed. The panel asking may be gone once it returns.
  virtual bool jumpToActivityByActType(int64_t actType) {
    (void)actType;
    return false;
  }
};

}  // namespace orv::app::activityUi
