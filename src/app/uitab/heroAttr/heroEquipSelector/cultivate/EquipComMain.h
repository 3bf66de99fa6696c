#pragma once
// The compose-equipment page: a full-screen layer over a dimmed backdrop
// that takes every touch, with the product's card on the left, its compose
// tree on the right and a close button. The page keeps no books of its own:
// the tree composes through the bag model, and the host answers the sounds,
// the ways to obtain, the coin-lack notice and the end of a composition.
#include <cstdint>
#include <functional>
#include <memory>

#include "app/uitab/heroEquip/EquipCultivateOwner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class Equip;
class EquipInfoPanel;
class EquipCompPanel;

class EquipComMain : public engine::ui::Layout {
 public:
  static constexpr uint8_t kBackdropOpacity = 180;
  static constexpr float kGap = 10;
  static constexpr const char* kClose = "res/common/texture/button/close_btn.png";
  static constexpr const char* kClosePressed = "res/common/texture/button/close_btn_2.png";

  // `root` is the host screen's layout root (the page covers it).
  EquipComMain(engine::ui::Widget* root, std::weak_ptr<EquipCultivateOwner> owner);
  static std::shared_ptr<EquipComMain> create(engine::ui::Widget* root, std::weak_ptr<EquipCultivateOwner> owner);
  const char* typeName() const override { return "EquipComMain"; }

  // Shows the product's card and its compose tree.
  void setData(const std::shared_ptr<Equip>& product);
  void setBackEvent(std::function<void()> fn) { back_ = std::move(fn); }
  // Runs when the page leaves the scene (its host drops its listeners there).
  void setExitHook(std::function<void()> fn) { exitHook_ = std::move(fn); }
  void onExit() override;
  // The close button's work.
  void goBack();

  EquipCompPanel* compPanel() const { return compPanel_.get(); }
  EquipInfoPanel* card() const { return card_.get(); }
  engine::ui::Button* closeButton() const { return close_.get(); }
  int64_t productId() const { return productId_; }

 private:
  void build();
  std::weak_ptr<EquipCultivateOwner> owner_;
  std::function<void()> back_, exitHook_;
  int64_t productId_ = 0;
  std::shared_ptr<EquipInfoPanel> card_;
  std::shared_ptr<EquipCompPanel> compPanel_;
  std::shared_ptr<engine::ui::Button> close_;
};

}  // namespace orv::app
