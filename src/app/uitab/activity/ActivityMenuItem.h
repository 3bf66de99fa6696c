#pragma once
// One entry of the activity list: the activity's icon (its first reward),
// its title, its state (about to start, running, permanent) and its red dot.
// The entry names its activity by type and looks the data object up in the
// manager each time, so a table rebuild that drops the object leaves the
// entry without one instead of pointing at a dead object.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {
class ActivityObjBase;
}

namespace orv::app::activityUi {

class ActivityMenuItem : public engine::ui::Layout {
 public:
  static constexpr float kHeight = 96;
  static constexpr float kIconSize = 72;
  static constexpr const char* kPlate = "res/uitab/uiActivity/texture/menu_plate.png";
  static constexpr const char* kPlateSelected = "res/uitab/uiActivity/texture/menu_plate_selected.png";
  static constexpr const char* kMarker = "res/common/texture/decorate/marker_2.png";

  enum class State { AboutToStart, Running, Permanent };

  ActivityMenuItem(int64_t actType, float width);
  static std::shared_ptr<ActivityMenuItem> create(int64_t actType, float width);
  const char* typeName() const override { return "ActivityMenuItem"; }

  int64_t getActType() const { return actType_; }
  // The data object while the manager holds one for the type.
  ActivityObjBase* getActDataObj() const;

  // The chosen look; a selected entry takes no touches.
  void setSelected(bool on);
  bool isSelected() const { return selected_; }
  void setMarker(bool on);
  bool markerShown() const;
  // The first entry of the list stands a little larger.
  void setFirst(bool on);

  // Rewrites the state text from the data object at `now` (server clock).
  void refreshState(int64_t now);
  // Permanent ones never end; without a data object the entry has ended.
  bool hasEnded(int64_t now) const;
  State state() const { return state_; }
  std::string titleText() const;
  std::string stateText() const;

 private:
  void build(float width);

  int64_t actType_;
  bool selected_ = false;
  State state_ = State::Running;
  std::shared_ptr<engine::ui::ImageView> plate_, marker_;
  std::shared_ptr<engine::ui::Layout> face_;
  engine::ui::TextPtr title_, stateLab_;
};

using ActivityMenuItemPtr = std::shared_ptr<ActivityMenuItem>;

}  // namespace orv::app::activityUi
