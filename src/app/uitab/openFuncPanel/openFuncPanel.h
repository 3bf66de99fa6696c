#pragma once
// The feature-unlocked popup: over the whole darkened screen, the feature's
// icon on a slowly turning glow, a title, a description, a close button and,
// for a feature with a destination, a go button. It is made hidden; the
// opener shows it (actionScale) when its turn comes and removes it in the
// callback, which runs once, after the close or go animation.
//
// Go closes the current root screen first (never the main city, and never
// the chapter map when the destination switches that map itself), then
// opens the destination.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/openFuncPanel/OpenFuncGoProp.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class specialLabel;

class openFuncPanel : public engine::ui::Layout {
 public:
  static constexpr uint8_t kDimOpacity = 180;
  static constexpr double kScaleTime = 0.2;
  static constexpr const char* kLayout = "res/uitab/openFunc/openFunc.json";
  static constexpr const char* kIconDir = "res/uitab/openFunc/";
  static constexpr const char* kGlow = "res/common/texture/decorate/purple_effect.png";

  // The unlock record.
  struct Desc {
    std::string title;
    std::string desc;
    std::optional<int> ID;  // the icon; none or 0: no icon
    int BuildID = 0;
  };

  openFuncPanel();
  static std::shared_ptr<openFuncPanel> create();
  const char* typeName() const override { return "openFuncPanel"; }

  void setDesc(Desc desc);
  const Desc& desc() const { return desc_; }
  void setCallBack(std::function<void()> fn) { event_ = std::move(fn); }
  // Shows the popup and scales the plate in.
  void actionScale();
  bool isShown() const { return isVisible(); }
  void setGoBtnVisible(bool flag);
  void doGoEvent();
  void setBtnsTitle();

  // The buttons' work on release.
  void onClose();
  void onGo();

  engine::ui::Widget* basePanel() const { return basePanel_.get(); }
  engine::ui::Text* title() const { return title_; }
  engine::ui::ImageView* bg() const { return bg_; }
  engine::ui::Button* sureBtn() const { return sureBtn_; }
  engine::ui::Button* goBtn() const { return goBtn_; }
  specialLabel* descLabel() const { return descLabel_.get(); }
  engine::ui::ImageView* build() const { return build_.get(); }
  bool hasGoEvent() const { return openFunProp_ && openFunProp_->GoEvent; }

 private:
  void initCCS();
  void disableButtons();
  // Scales the plate away, then runs `then` (if the popup still lives).
  void scaleOut(std::function<void(openFuncPanel&)> then);
  void runEvent();

  Desc desc_;
  std::optional<OpenFuncGoProp::Entry> openFunProp_;
  std::function<void()> event_;
  bool eventRun_ = false;
  engine::ui::WidgetPtr basePanel_;
  engine::ui::Text* title_ = nullptr;
  engine::ui::ImageView* bg_ = nullptr;
  engine::ui::Button* sureBtn_ = nullptr;
  engine::ui::Button* goBtn_ = nullptr;
  std::shared_ptr<specialLabel> descLabel_;
  std::shared_ptr<engine::ui::ImageView> build_, light_;
};

}  // namespace orv::app
