#pragma once
// The toast: a plate with a short text that pops up in the middle of the
// screen, plays the error-notice sound, stays for a moment and fades away.
// It never swallows touches; a touch on it freezes it, and the release (or a
// cancelled touch) closes it at once. The close callback runs exactly once,
// by time or by touch.
//
// BaseInfoPanel is the plainer plate with generous margins and a simpler fade.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/effect/AppearBases.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/common/uiBaseSuper/CenterLayout.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"

namespace orv::app {

struct ColorText {
  std::string str;
  engine::Color3B color;
};

class InfoPanel : public CenterLayout {
 public:
  static constexpr float kMargin = 10;
  static constexpr double kDefaultSeconds = 1.5;
  static constexpr int kDepthInParent = 9999;

  InfoPanel();
  static std::shared_ptr<InfoPanel> create();
  const char* typeName() const override { return "InfoPanel"; }

  void setText(const std::string& text);
  void setTextColor(engine::Color3B color);
  void setFontSize(float size);
  // A second, green label centred at (136, 25) on the plate.
  void centerLab();
  // Only after centerLab.
  void setCenterText(const std::string& text);
  // A row of coloured texts instead of one text.
  void setMoreColorText(const std::vector<ColorText>& parts);
  void setCloseCallBackFun(std::function<void()> backFun) { callBack_ = std::move(backFun); }
  // Shows the toast for `seconds` (1.5 when absent) in `parent` (depth 9999),
  // or else on the screen's layer (depth MAXPRIORITY + 1).
  void fadeInOut(std::optional<ScreenRef> uiC, std::optional<double> seconds = std::nullopt,
                 engine::Node* parent = nullptr);
  // The same with the plate's centre at the screen point (x, y).
  void fadeInOutAtPositon(std::optional<ScreenRef> uiC, std::optional<double> seconds, float x, float y);
  void showAction();
  float getWidth() const { return w_; }
  float getHeight() const { return h_; }

  NineEnabledImageView& plate() { return *bg_; }
  engine::ui::Text& label() { return *label_; }
  engine::ui::Text* ctLabel() const { return ctLabel_.get(); }
  bool isClosed() const { return closed_; }

 private:
  void fitPlate(engine::Size content);
  void onTouch(engine::ui::TouchEventType type);
  void runClose();

  std::shared_ptr<NineEnabledImageView> bg_;
  std::shared_ptr<engine::ui::Text> label_, ctLabel_;
  std::shared_ptr<engine::ui::Layout> row_;
  float w_ = 0, h_ = 0;
  std::function<void()> callBack_;
  bool frozen_ = false;
  bool closed_ = false;
};

class BaseInfoPanel : public BaseUI_CCS {
 public:
  static constexpr float kMargin = 18;
  static constexpr float kWrapWidth = 600;

  BaseInfoPanel(std::optional<std::string> bgPath, std::optional<engine::ui::CapInsets> capInsets);
  static std::shared_ptr<BaseInfoPanel> create(std::optional<std::string> bgPath = std::nullopt,
                                               std::optional<engine::ui::CapInsets> capInsets = std::nullopt);
  const char* typeName() const override { return "BaseInfoPanel"; }

  void setString(const std::string& text);
  // The label's size; the plate is fitted again by the next setString.
  void setFontSize(float size);
  // Adds the panel to `parent`, pops it in, holds, fades and removes it 2.2 s later.
  void fadeInOut(engine::Node& parent);
  void showAction();
  float getWidth() const { return w_; }
  float getHeight() const { return h_; }
  engine::ui::ImageView& plate() { return *bg_; }
  specialLabel& label() { return *label_; }

 private:
  std::shared_ptr<engine::ui::ImageView> bg_;
  std::shared_ptr<specialLabel> label_;
  float w_ = 100, h_ = 100;
};

}  // namespace orv::app
