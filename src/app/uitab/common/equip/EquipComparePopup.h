#pragma once
// The press-and-hold comparison popup of two items, as the common kit's
// sheets and previews use it. The equipment screens provide the popup
// itself and install its maker; without one the kit shows no comparison.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/common/ScreenRef.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class Equip;
class Hero;

// The cost part: its heading, coins and goods (id -> count).
struct EquipCompareCost {
  std::string title;
  int64_t coin = 0;
  std::map<int64_t, int64_t> goods;
  bool empty() const { return coin <= 0 && goods.empty(); }
};

class EquipComparePopup : public engine::ui::Layout {
 public:
  static constexpr int kZOrder = 10;
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_3_open.mp3";

  // Fills both sides (a missing item leaves its side empty), places the
  // popup beside the anchor, plays the opening sound and shows it.
  virtual void setData(const Equip* current, const Equip* other, int heroLevel, const Hero* hero,
                       engine::Node* anchor, bool showRequirement) = 0;
  // Points the side arrow at the node; none hides it.
  virtual void setArrowPositionTarget(engine::Node* node) = 0;
  // The cost part and the returned-gems part, each shown when not empty.
  virtual void setEquipCompareCost(const std::optional<EquipCompareCost>& cost,
                                   const std::map<int64_t, int64_t>& returnedGems) = 0;
  // "com", "replace_down", "replace_up", "stren"; anything else: no arrow.
  virtual void setEquipCompareState(const std::string& kind) = 0;
  virtual void hideCompare() = 0;

  // Ties the popup to a press on `pressed`: should that node leave the scene
  // before the release (a bag change rebuilt its list), the popup hides
  // itself. `onHidden` runs once when the popup hides for this press, by
  // release or by the node vanishing, so the host can bring back what it
  // hid. Only a weak handle on the node is kept.
  void followPress(const std::shared_ptr<engine::Node>& pressed, std::function<void()> onHidden);
  bool followsPress() const { return !pressed_.expired(); }

 protected:
  // The press is over: stops watching its node and runs its onHidden once.
  // Every hideCompare calls it.
  void endPress();

 private:
  std::weak_ptr<engine::Node> pressed_;
  engine::Node::ObserverId watch_ = 0;
  std::function<void()> onHidden_;
};

// Makes the popup for an owner on a screen; null when none is installed.
using EquipCompareMaker = std::function<std::shared_ptr<EquipComparePopup>(std::optional<ScreenRef> uiC)>;
void setEquipCompareMaker(EquipCompareMaker maker);
std::shared_ptr<EquipComparePopup> makeEquipCompare(std::optional<ScreenRef> uiC);

}  // namespace orv::app
