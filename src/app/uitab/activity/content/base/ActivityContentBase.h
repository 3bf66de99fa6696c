#pragma once
// The frame every activity panel shares: the title strip with the title
// between two flowers, the body and the bottom bar (copied from the screen's
// "Panel_content" template); the countdown driven by the screen's one-second
// push; the guard refusing actions before the start; the bottom-bar buttons.
//
// Calling order (the screen's): construction with the screen's wrapper and a
// template copy, setData, doSetCurSeconds (right after, then every second),
// doUpdateMarker on every red-dot update, onExit before removal.
//
// The data object belongs to the activity manager, which may drop it when it
// rebuilds its table: the panel reads it only through actDataObj(), which
// answers null once the manager no longer holds it.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "app/uitab/activity/content/base/ActivityPanelHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {
class ActivityObjBase;
class UIControl;
}  // namespace orv::app

namespace orv::app::activityUi {

class ActCTOneItemBase;

// The parameters of createButton; every one may be left out.
struct ActivityButtonParams {
  std::optional<std::string> textureNormal, texturePressed;
  std::optional<bool> setScale9Enabled;  // nine-slice unless exactly false
  std::optional<engine::ui::CapInsets> setCapInsets;
  std::optional<float> width, height;  // the texture's size when absent
  std::optional<std::string> title;
  std::optional<float> fontSize;
  std::optional<engine::Color3B> color;
  std::optional<std::string> name;
  std::function<void(engine::ui::Button&, engine::ui::TouchEventType)> clickFun;  // on release
};

class ActivityContentBase : public engine::ui::Layout {
 public:
  static constexpr const char* kTitleName = "Panel_content_title";
  static constexpr const char* kFlowerLName = "Image_content_title_fl";
  static constexpr const char* kFlowerRName = "Image_content_title_fr";
  static constexpr const char* kBodyName = "Panel_content_body";
  static constexpr const char* kBottomName = "Panel_content_bottom";
  static constexpr const char* kBtnNormal = "res/common/texture/button/btn_4_1.png";
  static constexpr const char* kBtnPressed = "res/common/texture/button/btn_5_1.png";
  static constexpr float kBottomBtnW = 145, kBottomBtnH = 40, kBottomBtnFont = 22;
  static constexpr float kBottomBtnRight = 10;  // from the bottom bar's right end
  static constexpr float kTitleFont = 26;
  static constexpr float kBtnTitleFont = 18;
  static constexpr engine::Color3B kYellow{255, 225, 0};
  static constexpr engine::Color3B kCyan{0, 255, 255};
  static constexpr engine::Color3B kRed{255, 40, 40};
  static constexpr engine::Color3B kGreen{0, 255, 42};

  // `screen` is the activity screen's wrapper (its controller is the host);
  // `layoutCopy` a fresh copy of "Panel_content". Call init() right after.
  ActivityContentBase(std::weak_ptr<UIControl> screen, engine::ui::WidgetPtr layoutCopy);
  ~ActivityContentBase() override;
  const char* typeName() const override { return "ActivityContentBase"; }
  // Looks up the widgets, adds the copy, then doInit.
  void init();

  virtual void setData(ActivityObjBase* dataObj);
  virtual void doSetCurSeconds(int64_t seconds);
  virtual void doUpdateMarker(const nlohmann::json& payload);
  void onExit() override;

  // The entry of every action: refused with "ready_active" before the start.
  void onBtnClick(ActCTOneItemBase* row);
  // A row's tap handler leading to onBtnClick: it holds the panel weakly, and
  // for the whole call, since an action may replace the panel.
  std::function<void(ActCTOneItemBase*)> rowClickHandler();
  void setBottomInfo(const std::string& text);
  void setBodyTitle(const std::string& title);
  engine::ui::ButtonPtr createVipLvlBtn();
  engine::ui::ButtonPtr createRechargeBtn();
  engine::ui::ButtonPtr createGoBtn();
  engine::ui::ButtonPtr createButton(const ActivityButtonParams& params = {});
  // An outlined label (18 and white unless given) centred on the button.
  static engine::ui::TextPtr setBtnTitle(engine::ui::Button& obj, const std::string& title,
                                         std::optional<float> fontSize = std::nullopt,
                                         std::optional<engine::Color3B> color = std::nullopt);
  static std::shared_ptr<engine::ui::Layout> createBlankLayout(float width, float height, int opacity = 0);
  // The time left to the end / to the start; empty once reached.
  std::string changeTimeToString() const;
  std::string chageReadyActiveTimeToString() const;
  std::string _getDisTimeToString(int64_t target, int64_t now) const;

  // The data object while the manager still holds it (see above).
  ActivityObjBase* actDataObj() const;
  int64_t activityType() const { return actType_; }
  ActivityPanelHost* host() const;
  UIControl* uiC() const;
  const std::weak_ptr<UIControl>& screen() const { return screen_; }
  int64_t curTime() const { return curTime_; }
  bool needCountDown() const { return needCountDown_; }
  bool isReadyActive() const;

  engine::ui::Widget* mainUi() const { return mainUi_.get(); }
  engine::ui::Widget* titleUi() const { return titleUi_; }
  engine::ui::Widget* contentUi() const { return contentUi_; }
  engine::ui::Widget* bottomUi() const { return bottomUi_; }
  engine::ui::Widget* imgFlowerL() const { return imgFlowerL_; }
  engine::ui::Widget* imgFlowerR() const { return imgFlowerR_; }
  engine::ui::Text* labTitle() const { return labTitle_.get(); }
  engine::ui::Text* labBottomTitle() const { return labBottomTitle_.get(); }
  engine::ui::Text* labBottom() const { return labBottom_.get(); }
  std::optional<int64_t> startTime() const { return startTime_; }
  std::optional<int64_t> endTime() const { return endTime_; }

 protected:
  virtual void initWidget();
  // Fixed widgets that need no data.
  virtual void doInit() {}
  // The countdown step; subclasses run the base's first.
  virtual void doCountDonw();
  // The standard countdown end: "0秒" and no more pushes once the end is reached.
  void standardCountDownEnd();
  virtual void onBtnClickAfterCheckIsReadyActive(ActCTOneItemBase* row);
  // The standard claim rule by the row's state.
  void standardClaim(ActCTOneItemBase* row);
  void showWarning(const ActivityWarning& warning) const;
  engine::ui::ButtonPtr createBottomBtn(const std::string& title, std::function<void()> action);

  std::weak_ptr<UIControl> screen_;
  engine::ui::WidgetPtr mainUi_;
  engine::ui::Widget* titleUi_ = nullptr;
  engine::ui::Widget* contentUi_ = nullptr;
  engine::ui::Widget* bottomUi_ = nullptr;
  engine::ui::Widget* imgFlowerL_ = nullptr;
  engine::ui::Widget* imgFlowerR_ = nullptr;
  engine::ui::TextPtr labTitle_;
  engine::ui::TextPtr labBottomTitle_, labBottom_;
  std::optional<int64_t> startTime_, endTime_;
  int64_t curTime_ = 0;
  bool needCountDown_ = false;
  bool timeSeen_ = false;

 private:
  ActivityObjBase* dataObj_ = nullptr;
  int64_t actType_ = 0;
  bool managed_ = false;  // the manager held the object when it was set
};

using ActivityContentPtr = std::shared_ptr<ActivityContentBase>;

}  // namespace orv::app::activityUi
