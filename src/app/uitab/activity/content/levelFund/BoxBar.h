#pragma once
// A progress bar with reward boxes standing at their thresholds: the bar
// fills to the count over the largest threshold (its full mark), each box
// stands at its threshold's share of the width with the threshold under it,
// shut or open by its state and glowing while it can be claimed. A tapped box
// opens the box dialog on the screen's top layer; its confirm hands a box
// that is still claimable to the claim function.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/uitab/task/taskLiveBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace orv::app {
class UIControl;
}

namespace orv::app::activityUi::fund {

class BoxOpenDialog;

// One box of the bar, kept up to date in place by its owner.
struct BoxEntry {
  int boxType = 1;  // its place from 1, which also picks the box picture
  int id = 1;
  int64_t num = 0;                                  // the count it needs
  int status = 0;                                   // a row state: 1 claimed, 3 claimable, others shut
  nlohmann::json EncIf = nlohmann::json::object();  // {EncInfo: [reward entries]}
  int64_t Idx = 0, IdxDis = 0;
};

class BoxBar : public engine::ui::Layout {
 public:
  using ClaimFn = std::function<void(const BoxEntry&)>;
  static constexpr float kW = 450, kH = 80;
  static constexpr float kBarH = 28, kBarY = 50;
  static constexpr float kBoxScale = 0.8f;
  static constexpr float kNumY = 10, kNumFont = 18;
  static constexpr const char* kBarBg = "res/common/texture/progress_viplv_bg.png";
  static constexpr const char* kBarFill = "res/common/texture/progress_viplv.png";
  // The dialog's text for each state other than claimable.
  static std::string stateText(int status);

  BoxBar(std::weak_ptr<UIControl> screen, ClaimFn claim);
  static std::shared_ptr<BoxBar> create(std::weak_ptr<UIControl> screen, ClaimFn claim);
  const char* typeName() const override { return "fund::BoxBar"; }

  // Replaces the boxes by one per entry, in order, and shows their states.
  void setData(std::vector<BoxEntry> entries);
  // Shows every entry's state again (after the owner changed them in place).
  void refresh();
  // Fills the bar to `count` over the full mark; without boxes it stays empty.
  void setProcess(int64_t count);
  // Opens the dialog of the tapped box.
  void openBox(taskLiveBox& box);

  std::vector<BoxEntry>& entries() { return entries_; }
  const std::vector<BoxEntry>& entries() const { return entries_; }
  int64_t fullMark() const { return fullMark_; }
  const std::vector<std::shared_ptr<taskLiveBox>>& boxes() const { return boxes_; }
  const std::vector<engine::ui::TextPtr>& numLabels() const { return numLabels_; }
  engine::ui::LoadingBar* bar() const { return bar_.get(); }
  // The dialog opened last, while it stands.
  std::shared_ptr<BoxOpenDialog> openDialog() const { return dialog_.lock(); }

 private:
  std::weak_ptr<UIControl> screen_;
  ClaimFn claim_;
  std::vector<BoxEntry> entries_;
  int64_t fullMark_ = 0;
  std::shared_ptr<engine::ui::ImageView> barBg_;
  engine::ui::LoadingBarPtr bar_;
  std::vector<std::shared_ptr<taskLiveBox>> boxes_;
  std::vector<engine::ui::TextPtr> numLabels_;
  std::weak_ptr<BoxOpenDialog> dialog_;
};

}  // namespace orv::app::activityUi::fund
