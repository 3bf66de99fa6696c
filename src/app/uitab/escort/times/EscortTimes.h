#pragma once
// The escort screen's counts: two titles showing the escorts and robberies
// left today (bought ones included, no floor at 0). Touching a title opens
// its buy box on the screen's layer.
#include <memory>

#include "app/UIControl.h"
#include "base/LifeToken.h"
#include "engine/ui/Widget.h"

namespace orv::app {
class BaseLabel;
}

namespace orv::app::escortUi {

class EscortTimes {
 public:
  static constexpr const char* kEscortTitle = "Image_title_times_escort";
  static constexpr const char* kRobTitle = "Image_title_times_rob";

  // Builds the two titles in the screen's layout and draws the counts.
  static std::shared_ptr<EscortTimes> create(std::weak_ptr<UIControl> uiC);
  explicit EscortTimes(std::weak_ptr<UIControl> uiC);
  ~EscortTimes();

  // Redraws both counts from the model and the purchase counters.
  void refresh();
  void onExit();

  // The texts shown above the titles; empty before the titles exist.
  std::string escortText() const;
  std::string robText() const;
  const BaseLabel* escortLabel() const { return escortLab_.get(); }
  const BaseLabel* robLabel() const { return robLab_.get(); }

 private:
  void build();

  std::weak_ptr<UIControl> uiC_;
  std::shared_ptr<BaseLabel> escortLab_;
  std::shared_ptr<BaseLabel> robLab_;
  LifeToken alive_;
};

}  // namespace orv::app::escortUi
