#pragma once
// A status dot on the mine screen's dot bar, standing for one page: kind 0
// the main page, 1 and 2 an own-mine page of that mine type, 3 and 4 the rob
// page of a gold or reputation mine (mine type + 2). A tap scrolls to its
// page and selects it; an own mine's dot then asks for the mine's details
// 0.5 s later, or shows the finished mine's chest. A tick marks a finished
// page.
#include <memory>
#include <string>

#include "base/LifeToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace orv::app {
class UIControl;
}

namespace orv::app::mineUi {

class minePage;

class mineStatusItem : public engine::ui::Button {
 public:
  static constexpr int kMainPage = 0;
  static constexpr float kScale = 0.7f;
  static constexpr float kTickScale = 0.5f;
  static constexpr double kRequestDelay = 0.5;
  static constexpr const char* kTick = "res/common/texture/tick_green_1.png";
  static constexpr const char* kRequestKey = "mineStatusRequest";

  explicit mineStatusItem(int kind);
  static std::shared_ptr<mineStatusItem> create(int kind);
  const char* typeName() const override { return "mineStatusItem"; }

  // The screen (through its wrapper) and the page the dot stands for.
  void setItemInfo(std::weak_ptr<UIControl> uiC, minePage* page);
  // Kinds 0 to 2: the selected or the normal picture; rob dots keep theirs.
  // Selected, only an own mine's dot takes a tap.
  void setImage(bool selected);
  void setFinish(bool finished);

  int kind() const { return kind_; }
  minePage* page() const { return page_.lock().get(); }
  // The tap's work, also run by tests.
  void onTap();

  // ---- read by tests ----
  bool selected() const { return selected_; }
  bool finishShown() const;
  std::string picture() const { return picture_; }
  static std::string normalPicture(int kind);
  static std::string selectedPicture(int kind);

 private:
  void build();
  void sendDetails();

  int kind_;
  std::weak_ptr<UIControl> uiC_;
  std::weak_ptr<minePage> page_;
  std::shared_ptr<engine::ui::ImageView> tick_;
  bool selected_ = false;
  std::string picture_;
  LifeToken life_;
};

}  // namespace orv::app::mineUi
