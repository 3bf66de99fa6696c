#pragma once
// One row of the activity list: the activity's icon (its icon reward, else
// its first reward), its title, its state (about to start, running,
// permanent), the "new" badge, the red dot and a dimming overlay while the
// activity has not started. Everything is built once; the per-second update
// only rewrites the state text and toggles the badge and the overlay.
//
// The row names its activity by type and looks the data object up in the
// manager each time, so a table refetch that drops the object leaves the row
// without one instead of pointing at a dead object.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {
class ActivityObjBase;
}

namespace orv::app::activityUi {

struct ActivityMenuItemParams {
  int idx = 1;          // the row's number in the list, from 1
  int64_t actType = 0;  // the activity type whose data object the row reads
  float lvWidth = 0;    // the list's width; the row is a little wider
};

class ActivityMenuItem : public engine::ui::Layout {
 public:
  static constexpr float kHeight = 91;
  static constexpr float kFirstHeight = 106;  // the extra space lies above the background
  static constexpr float kBgHeight = 95;
  static constexpr float kWiderThanList = 4;
  static constexpr float kIconArea = 65;
  static constexpr float kOverlayOpacity = 70;
  static constexpr const char* kBgNormal = "res/common/texture/background/bg_color_3_1.png";
  static constexpr const char* kBgNotStarted = "res/common/texture/background/bg_color_3_3.png";
  static constexpr const char* kBgSelected = "res/common/texture/background/bg_color_5.png";
  static constexpr const char* kOverlay = "res/common/texture/background/bg_color_3_2.png";
  static constexpr const char* kNewRibbon = "res/uitab/uiAltar/textures/discount_bg.png";
  static constexpr const char* kNewWord = "res/common/texture/decorate/new_word.png";
  static constexpr const char* kMarker = "res/common/texture/decorate/marker_2.png";
  // The frame a row shows for an activity without any reward to picture.
  static constexpr const char* kEmptyIconFrame = "res/common/texture/color/goods/1.png";

  enum SelectedType : int { kNormal = 1, kSelected = 2 };

  explicit ActivityMenuItem(const ActivityMenuItemParams& params);
  static std::shared_ptr<ActivityMenuItem> create(const ActivityMenuItemParams& params);
  const char* typeName() const override { return "ActivityMenuItem"; }

  // A touch released on the background calls `fn` with this row.
  void setClickEvent(std::function<void(ActivityMenuItem&)> fn);
  // kNormal: the build-time background, touches on; kSelected: the selected
  // background, touches off. Other values are ignored.
  void setBg(int type);
  // The state text and the overlay from the data object's kind and start.
  void showKindInfo();
  void checkReadyActiveAct() { showKindInfo(); }
  // The red dot follows the data object's getNeedMarker().
  void doUpdateMarker();
  void setMarker(bool visible);
  void setIsNew(bool visible);
  // 106 high for the list's first row, else 91; the background keeps its place
  // at the row's foot.
  void setItemSize(bool isFirst);
  // Whether the activity has ended by `now` (server wall-clock seconds): a
  // permanent one never; one without an end (no rows) never; a row whose data
  // object is gone has ended.
  bool hasEnded(int64_t now) const;

  bool getIsSelected() const { return selectedType_ == kSelected; }
  bool isSelected() const { return getIsSelected(); }
  int getSelectedType() const { return selectedType_; }
  int64_t getActivityType() const { return actType_; }
  int64_t getActType() const { return actType_; }
  int getIdx() const { return idx_; }
  // The data object while the manager holds one for the type.
  ActivityObjBase* getActDataObj() const;

  // ---- what the row shows ----
  std::string titleText() const { return labTitle_->getString(); }
  engine::Color4B titleColor() const { return labTitle_->getTextColor(); }
  std::string stateText() const { return labProcess_->getString(); }
  engine::Color4B stateColor() const { return labProcess_->getTextColor(); }
  bool markerShown() const { return imgInfoMarker_->isVisible(); }
  bool newShown() const { return imgInfoNew_->isVisible(); }
  bool overlayShown() const { return unableImg_->isVisible(); }
  bool notStartedAtBuild() const { return notStartedAtBuild_; }
  engine::ui::ImageView* background() const { return bg_.get(); }
  // The icon: the reward's EncImg, or the empty frame.
  engine::Node* icon() const { return icon_.get(); }
  bool iconIsEmptyFrame() const { return emptyIcon_; }

 private:
  void build(float width);
  void buildIcon();

  int idx_;
  int64_t actType_;
  int selectedType_ = kNormal;
  bool notStartedAtBuild_ = false;
  bool emptyIcon_ = false;
  std::string normalBg_;
  std::function<void(ActivityMenuItem&)> onClick_;
  // The parts that sit above the background; moved together by setItemSize.
  std::shared_ptr<engine::ui::Layout> face_;
  std::shared_ptr<engine::ui::ImageView> bg_, unableImg_, imgInfoMarker_;
  std::shared_ptr<engine::Node> imgInfoNew_, icon_;
  engine::ui::TextPtr labTitle_, labProcess_;
};

using ActivityMenuItemPtr = std::shared_ptr<ActivityMenuItem>;

// The end test of a row for the data object `obj` (null: gone).
bool activityHasEnded(const ActivityObjBase* obj, int64_t now);

}  // namespace orv::app::activityUi
