#pragma once
// The common box-reward dialog: a dark backdrop taking every touch, a plate
// with a title image, a list of what the box holds and a confirm button,
// zooming in when built. Subclasses write the title (createTitle) and the
// list (showContent); they may put a text in place of the confirm button
// (showInfo) and add a close button (addCloseBtn).
//
// onSure runs when the confirm button is pressed, before the dialog closes;
// onClose runs exactly once when the dialog goes, by a button or with its
// layer (a screen closed under it).
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/UIControl.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class LiveBoxOpenDialog : public engine::ui::Layout {
 public:
  using Action = std::function<void()>;
  static constexpr float kPanelW = 460, kPanelH = 380;
  static constexpr float kRowH = 90;
  static constexpr uint8_t kBackdropOpacity = 180;
  static constexpr double kZoomIn = 0.2, kZoomSettle = 0.1, kZoomOut = 0.2;
  static constexpr const char* kPlate = "res/common/texture/background/bg_1.png";
  static constexpr const char* kTitlePlate = "res/common/texture/background/bg_name_7.png";

  // `data` is the dialog's own (a reward block); `uiC` the screen it opens
  // on; `panel` the plate's size.
  LiveBoxOpenDialog(nlohmann::json data, std::weak_ptr<UIControl> uiC, engine::Size panel = {kPanelW, kPanelH});
  const char* typeName() const override { return "LiveBoxOpenDialog"; }

  // Builds the dialog, calls createTitle and showContent and zooms in.
  // `state` is the caller's (kept for subclasses). Builds once.
  virtual void doInit(Action onSure, Action onClose, int state);
  // The confirm button: onSure, then the dialog closes.
  void confirm();
  // Zooms out and removes the dialog; onClose runs once it is gone.
  void close();

  // One content line: a goods id's icon (kind ERK_Item) or a resource kind's,
  // with the goods' name and the count.
  engine::ui::WidgetPtr createContentItemByID(int64_t id, int kind, int64_t count);
  // A text in place of the confirm button (hidden from then on).
  void showInfo(const std::string& text);
  // A close button on the plate's top right that closes the dialog.
  void addCloseBtn();

  engine::ui::ListView* lvContent() const { return lvContent_.get(); }
  engine::ui::ImageView* titleImg() const { return titleImg_.get(); }
  engine::Node* mainPanel() const { return mainPanel_.get(); }
  engine::ui::Widget* sureBtn() const { return sureBtn_.get(); }
  engine::ui::Button* closeBtn() const { return closeBtn_.get(); }
  engine::ui::Text* infoText() const { return infoText_.get(); }
  // The reward records that showContent collected.
  const nlohmann::json& upataResData() const { return upataResData_; }
  const nlohmann::json& data() const { return data_; }
  int state() const { return state_; }
  bool closed() const { return closed_; }

  void onExit() override;

 protected:
  virtual void createTitle() {}
  // Runs once when the dialog goes, before onClose.
  virtual void onClosed() {}
  // One line per record of the data's EncInfo, counted by Param1.
  virtual void showContent();
  void playEff(const char* key);
  std::weak_ptr<LiveBoxOpenDialog> weakSelf();

  nlohmann::json upataResData_ = nlohmann::json::array();
  std::weak_ptr<UIControl> uiC_;

 private:
  void finish();

  nlohmann::json data_;
  engine::Size panelSize_;
  Action onSure_, onClose_;
  int state_ = 0;
  bool built_ = false, closing_ = false, closed_ = false;
  std::shared_ptr<engine::ui::ListView> lvContent_;
  std::shared_ptr<engine::ui::ImageView> titleImg_;
  engine::NodePtr mainPanel_;
  engine::ui::WidgetPtr sureBtn_;
  std::shared_ptr<engine::ui::Button> closeBtn_;
  std::shared_ptr<engine::ui::Text> infoText_;
};

}  // namespace orv::app
