#pragma once
// One invasion of the invasion list, on a copy of the list layout's row
// template: the look of its help kind, the three stage slots (a sealed
// stage shows its taker, his nickname and stars), the invasion's countdown,
// the button that opens the stage panel and the marker. Its two listeners
// (time out, time update of its invasion) end in doExit or with the row.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/UIControl.h"
#include "app/models/evil/EvilM.h"
#include "base/LifeToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app::evilUi {

// What a row hands the stage panel: whether the player holds a stage of the
// invasion, its help kind (0 the player's own) and its discoverer.
struct EvilPanelArgs {
  bool hasWar = false;
  int64_t hbType = 0;
  int64_t triPID = 0;
};

class EvilItem : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 705, kHeight = 125;
  static constexpr int kSlots = 3;
  // The tutorial's name for the button of the player's own invasion.
  static constexpr const char* kGuideNode = "Evil_Item_click";
  using OpenPanelFn = std::function<void(const EvilPanelArgs&)>;

  static std::shared_ptr<EvilItem> create();
  const char* typeName() const override { return "EvilItem"; }
  // `tmpl` is the list layout's row template (copied); `owner` the screen's
  // wrapper; `openPanel` opens the stage panel.
  void init(const engine::ui::Widget& tmpl, const EvilInIf& record, std::weak_ptr<UIControl> owner,
            OpenPanelFn openPanel);
  void setMarker(bool visible);
  // Drops the row's listeners; the row stays until the list is rebuilt.
  void doExit();

  // The button's action: the toast without help left, else the panel.
  void pressConfirm();

  // ---- read by the screen and tests ----
  int64_t triPID() const { return triPID_; }
  int64_t hbType() const { return hbType_; }
  bool hasWar() const { return hasWar_; }
  bool markerShown() const;
  bool listening() const { return listening_; }
  std::string timeText() const;
  std::string buttonText() const;
  std::string backgroundPicture() const { return bgPicture_; }
  std::string kindPicture() const { return kindPicture_; }
  // The nickname shown in each slot; empty for an empty slot.
  const std::vector<std::string>& slotNames() const { return slotNames_; }
  // The stars shown in each slot.
  const std::vector<int>& slotStars() const { return slotStars_; }
  // The slot (0 to 2) whose icon carries the discoverer's ribbon, if any.
  std::optional<int> discovererSlot() const { return discovererSlot_; }

 private:
  void listen();
  void updateTime();

  std::weak_ptr<UIControl> owner_;
  OpenPanelFn openPanel_;
  int64_t triPID_ = 0;
  int64_t hbType_ = 0;
  bool hasWar_ = false;
  bool listening_ = false;
  std::string bgPicture_, kindPicture_;
  std::vector<std::string> slotNames_;
  std::vector<int> slotStars_;
  std::optional<int> discovererSlot_;
  engine::ui::Button* confirm_ = nullptr;
  engine::ui::Widget* marker_ = nullptr;
  std::shared_ptr<engine::ui::Text> time_;
  LifeToken alive_;
};

}  // namespace orv::app::evilUi
