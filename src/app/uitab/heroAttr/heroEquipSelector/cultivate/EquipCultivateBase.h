#pragma once
// The frame of the pages that work on one item: the item card on the left,
// the work panel (440 wide, the card's height) on the right, a close button
// at the top right; as an overlay it covers the screen in dimmed black, as
// part of another screen it fills the given panel. The page takes every
// touch. It answers its working widget's requests by passing them to the
// owner that opened it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/heroEquip/EquipCultivateOwner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class EquipInfoPanel;

class EquipCultivateBase : public engine::ui::Layout, public virtual EquipCultivateOwner {
 public:
  static constexpr uint8_t kBackdropOpacity = 180;
  static constexpr float kWorkWidth = 440;
  static constexpr const char* kWorkBackground = "res/common/texture/background/bg_1.png";
  static constexpr const char* kClose = "res/common/texture/button/close_btn.png";
  static constexpr const char* kClosePressed = "res/common/texture/button/close_btn_2.png";
  static constexpr const char* kGuideExit = "equip_panel_exit";

  // `targetPanel` embeds the page in it; without one the page is an overlay.
  EquipCultivateBase(engine::ui::Widget* uiWidget, std::weak_ptr<EquipCultivateOwner> owner,
                     engine::ui::Widget* targetPanel);
  void setBackEvent(std::function<void()> fn) { backEvent_ = std::move(fn); }
  // Runs when the page leaves the scene, after the page's own exit.
  void setExitHook(std::function<void()> fn) { exitHook_ = std::move(fn); }
  void onExit() override;
  // The close button's release.
  void goBack();

  // ---- the owner's services, passed on ----
  std::weak_ptr<UIControl> ownerUiC() const override;
  void playSound(const std::string& name) override;
  void showGoodSource(int64_t goodsId) override;
  void showLackCoin(const std::string& text) override;
  void showMaskerWith(EquipMaterialMsg& sheet) override;
  void hideMaskerWith(EquipMaterialMsg& sheet) override;

  const std::optional<std::string>& panelType() const { return panelType_; }
  EquipInfoPanel* card() const { return card_.get(); }
  engine::ui::Layout* mainPanel() const { return mainPanel_.get(); }
  engine::ui::Layout* cultivatePanel() const { return cultivate_.get(); }
  engine::ui::Button* closeButton() const { return close_.get(); }

 protected:
  // Builds the frame; a page sets panelType_ first.
  void buildFrame();
  std::shared_ptr<EquipCultivateOwner> owner() const { return owner_.lock(); }

  std::optional<std::string> panelType_;
  std::weak_ptr<EquipCultivateOwner> owner_;

 private:
  engine::ui::Widget* target_;
  engine::Size rootSize_;
  std::function<void()> backEvent_, exitHook_;
  std::shared_ptr<engine::ui::Layout> mainPanel_, cultivate_;
  std::shared_ptr<EquipInfoPanel> card_;
  std::shared_ptr<engine::ui::Button> close_;
};

}  // namespace orv::app
