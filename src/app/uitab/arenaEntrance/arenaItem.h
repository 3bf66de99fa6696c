#pragma once
// One tile of the PvP hub: a background plate with the mode's picture, its
// looping animation and, on an open tile, a glow; under it the challenges
// left today. The tile swallows touches: a press shrinks the plate, a
// cancel or a release restores it, and a release runs the mode's action on
// an open tile or shows why it is closed. Whether the tile is open is taken
// once, when it is built; setData refreshes only the count and the look.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "app/common/MyArm.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class UIControl;
class uiArenaEntranceController;

// A mode's challenges left: nothing yet (shown as 0), a number, or a text
// the model gives instead (shown as it is).
using ArenaLeftCount = std::variant<std::monostate, int64_t, std::string>;

// What a tile is, fixed when it is built.
struct ArenaItemProp {
  bool openFlag = false;
  std::function<void()> touchEvent;          // a release on the open tile
  std::function<ArenaLeftCount()> leftCount;  // today's challenges left
  std::function<std::string()> lockText;      // why the closed tile is closed
};

class arenaItem : public engine::ui::Layout {
 public:
  static constexpr int kArena = 1, kPeerless = 2, kSky = 3, kCount = 3;
  static constexpr float kPressScale = 0.95f;
  static constexpr float kCountSize = 24;
  static constexpr float kCountGap = 20;  // from the tile's bottom to the count's centre
  static constexpr const char* kBg = "res/uitab/uiSpeIns/textures/bg.png";
  static constexpr const char* kPicturePrefix = "res/uitab/uiArenaEntrance/textures/arena_item_";
  static constexpr const char* kAnimPrefix = "jingjichang_";
  static constexpr const char* kAnimDir = "res/uitab/uiArenaEntrance/animations/";
  static constexpr const char* kGlow = "speIns_3";
  static constexpr const char* kGlowClip = "speIns_3_2";
  static constexpr const char* kGlowDir = "res/common/animations/effect/speIns/";
  static constexpr float kGlowRise = 40;  // the glow's centre above the tile's
  static constexpr const char* kCountText = "今日剩余次数: ";
  static constexpr float kTitleSize = 28;
  static constexpr float kTitleGap = 34;  // from the tile's top to the title's centre

  arenaItem(std::weak_ptr<UIControl> owner, int index);
  // A tile of index 1 to 3 for the controller's screen; nothing for another index.
  static std::shared_ptr<arenaItem> create(const uiArenaEntranceController& controller, int index);
  const char* typeName() const override { return "arenaItem"; }

  // The description of tile `index` as it stands now (the open test runs here).
  static ArenaItemProp getProp(int index);
  // The feature-unlock row of tile `index` (its name); 0 for another index.
  static int buildIdOf(int index);
  // The open test of a feature-unlock row: the arena is always open, the
  // peerless battlefield from its row's level on; every other row is closed.
  static bool getOpenFlag(int buildId);
  // The closed peerless tile's text: the unlock level from the table.
  static std::string peerlessLockText();

  void initUI(int index);
  void initTouchEvent();
  void setTouchEvent(std::function<void()> fn);
  void setItemEnabled(bool flag);
  // Redraws the count and the open or grey look.
  void setData();

  // The tile's answer to a touch phase; true when a release acted. The
  // tutorial calls it for a guided tap too.
  bool onTouch(engine::ui::TouchEventType phase);

  // ---- what the tile shows ----
  int index() const { return index_; }
  const ArenaItemProp& prop() const { return prop_; }
  engine::ui::ImageView& bg() const { return *bg_; }
  engine::ui::ImageView& picture() const { return *picture_; }
  engine::ui::Text& countLabel() const { return *count_; }
  engine::ui::Text& titleLabel() const { return *title_; }
  MyArm& arm() const { return *arm_; }
  // Only on an open tile.
  MyArm* glow() const { return glow_.get(); }

 private:
  void showLockText();

  std::weak_ptr<UIControl> owner_;
  int index_ = 0;
  ArenaItemProp prop_;
  std::shared_ptr<engine::ui::ImageView> bg_, picture_;
  std::shared_ptr<engine::ui::Text> count_, title_;
  MyArmPtr arm_, glow_;
};

using arenaItemPtr = std::shared_ptr<arenaItem>;

}  // namespace orv::app
