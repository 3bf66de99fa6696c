#pragma once
// A reward row of an activity panel: the step's text, its rewards as icons
// and, by the row's state, a claim button, a received stamp or the
// not-reached mark. The row draws and reports releases to its panel; the
// panel decides the state (from the data object) and sends the requests.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/models/activity/ActivityDataRow.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {
class ActivityObjBase;
class EncImg;
}  // namespace orv::app

namespace orv::app::activityUi {

class ActCTOneItemBase;

struct ActRowParams {
  float showW = 0;
  float showH = 100;  // always set to kBaseH by the row
  int idx = 1;        // the row's place in its list, from 1
  std::string btnTitle;
  std::function<void(ActCTOneItemBase*)> clickFun;  // on a release of the row or its button
  std::string encPlace = "left";                    // "left" or "left_bottom"
  bool noComBtnIsGo = false;                        // a "left" row tells "not reached" by the label, not the title
};

// One data row of the activity and what the panel adds to it.
struct ActRowData {
  std::string infoStr;
  nlohmann::json EncIf;  // {"EncInfo": [reward entries]}; anything else shows no icons
  std::optional<int64_t> ActivityID, ActivityType, Idx, IdxDis;
  ActivityObjBase* actDataObj = nullptr;

  // The data row's own fields.
  static ActRowData fromRow(const ActivityDataRow& row, std::string infoStr);
};

class ActCTOneItemBase : public engine::ui::Layout {
 public:
  static constexpr const char* kBtnEnabledPath = "res/common/texture/button/btn_4.png";
  static constexpr const char* kBtnDisabledPath = "res/common/texture/button/btn_0.png";
  static constexpr const char* kBgEnabledPath = "res/common/texture/background/bg_color_5.png";
  static constexpr const char* kBgDisabledPath = "res/common/texture/background/bg_color_3_1.png";
  static constexpr const char* kBgHasRecPath = "res/common/texture/background/bg_color_3_2.png";
  static constexpr const char* kReceivedPath = "res/common/texture/decorate/received.png";
  static constexpr const char* kMarkerPath = "res/common/texture/decorate/marker_2.png";
  static constexpr float kBaseH = 100;
  static constexpr float kFirstAddH = 20, kNormalAddH = 5;
  static constexpr float kTitleXHasBtnDis = 120, kTitleXNoBtnDis = 15;
  static constexpr float kFontSizeTitleByLeft = 22, kFontSizeBtn = 22, kFontSizeTitleBottom = 20;
  static constexpr float kBtnW = 100, kBtnH = 50;
  static constexpr float kStampFromRight = 60;
  static constexpr float kNoCompleteFromRight = 20;
  static constexpr float kNoCompleteFont = 25;
  static constexpr float kMarkerScale = 0.9f;
  static constexpr float kEncHolderW = 350, kEncHolderLeft = 10, kEncGap = 10;
  static constexpr float kEncLeftDisH = 25, kEncBottomDisH = 45;
  static constexpr int kLockOpacity = 100;

  explicit ActCTOneItemBase(ActRowParams param);
  const char* typeName() const override { return "ActCTOneItemBase"; }
  static std::shared_ptr<ActCTOneItemBase> create(ActRowParams param);
  // Builds the parts; create() calls it.
  void init();

  virtual void setData(ActRowData rowData);
  virtual void setReceivedType(int state);
  void setLockState(bool locked);
  void showTitleInfo(const std::string& text);
  void showEncLst(const nlohmann::json& encIf);
  void setBgActive(bool on);
  virtual void setBtnActive(bool) {}
  void setBtnVisible(bool on);
  void setMarkerVisible(bool on);
  void setNoComplete(bool on);
  void setImgRecervedVisible(bool on);
  static engine::ui::TextPtr _setBtnTitle(engine::ui::Button& obj, const std::string& title,
                                          std::optional<float> fontSize = std::nullopt);
  void onItemTouchEvent(engine::ui::TouchEventType phase);

  int64_t getActivityID() const;
  int64_t getActivityType() const;
  int64_t getIdx() const;
  int64_t getIdxDis() const;
  int getItemType() const { return itemType_; }
  bool isLeft() const { return param_.encPlace == "left"; }
  bool isLocked() const;

  const ActRowParams& param() const { return param_; }
  const std::optional<ActRowData>& itemData() const { return itemData_; }
  float rowHeight() const;
  engine::ui::ImageView* imgBg() const { return imgBg_.get(); }
  engine::ui::ImageView* imgReceived() const { return imgReceived_.get(); }
  engine::ui::Button* btnReceived() const { return btnReceived_.get(); }
  engine::ui::ImageView* imgInfoMarker() const { return imgInfoMarker_.get(); }
  engine::ui::Layout* layoutEnc() const { return layoutEnc_.get(); }
  engine::ui::Text* labTitle() const { return labTitle_.get(); }
  engine::ui::Text* labForNoComplete() const { return labForNoComplete_.get(); }
  engine::ui::Layout* lockLayout() const { return lockLayout_.get(); }
  engine::ui::ListView* encList() const { return encList_.get(); }
  const std::vector<std::shared_ptr<EncImg>>& encIcons() const { return encIcons_; }

 protected:
  // Whether "not reached" shows as the label rather than as a title suffix.
  bool usesNoCompleteLabel() const;
  // Places a "left" title with its right edge at x.
  void placeLeftTitle(const std::string& text, float rightX);
  // The body takes a touch only while it has something to tell.
  void refreshBodyTouch();

  ActRowParams param_;
  std::optional<ActRowData> itemData_;
  int itemType_ = 0;
  std::shared_ptr<engine::ui::ImageView> imgBg_, imgReceived_, imgInfoMarker_;
  engine::ui::ButtonPtr btnReceived_;
  std::shared_ptr<engine::ui::Layout> layoutEnc_, lockLayout_, encHolder_;
  engine::ui::TextPtr labTitle_, labForNoComplete_, labLock_;
  std::shared_ptr<engine::ui::ListView> encList_;
  std::vector<std::shared_ptr<EncImg>> encIcons_;
};

using ActRowPtr = std::shared_ptr<ActCTOneItemBase>;

}  // namespace orv::app::activityUi
