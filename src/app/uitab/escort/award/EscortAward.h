#pragma once
// The award panel of the player's own running caravan: the magic stones it
// brings (doubled while the escort double-reward activity runs) and the
// countdown label the button bar writes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/UIControl.h"
#include "engine/ui/Widget.h"

namespace orv::app {
class BaseLabel;
}

namespace orv::app::escortUi {

class EscortAward {
 public:
  static constexpr const char* kPanel = "Panel_title_enc";
  static constexpr const char* kStoneIcon = "res/common/texture/ladder_coin.png";

  // Builds the two lines in the panel and hands the countdown label to the
  // screen's button bar.
  static std::shared_ptr<EscortAward> create(std::weak_ptr<UIControl> uiC);
  explicit EscortAward(std::weak_ptr<UIControl> uiC);
  ~EscortAward();
  EscortAward(const EscortAward&) = delete;
  EscortAward& operator=(const EscortAward&) = delete;

  // Shows or hides the panel and redraws the amount; with no grade in
  // EscortKind the amount stays as it was.
  void setVisible(bool visible);
  bool isVisible() const;
  std::shared_ptr<BaseLabel> timeLabel() const { return timeLab_; }

  // ---- read by tests ----
  std::string amountText() const;

 private:
  void build();
  void refreshAmount();
  std::weak_ptr<UIControl> uiC_;
  engine::ui::Widget* panel_ = nullptr;
  std::shared_ptr<BaseLabel> amountLab_;
  std::shared_ptr<BaseLabel> timeLab_;
};

}  // namespace orv::app::escortUi
