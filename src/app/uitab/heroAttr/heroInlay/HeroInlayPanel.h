#pragma once
// The gem tab of the hero detail screen: six slot buttons on the screen's
// "Panel_inlay" that show only the worn items, and beside them the inlay page
// of the chosen item. Opened on a slot, or on the first slot with holes in
// the order 3, 4, 5, 6, 1, 2 (weapons, armour, accessories); an empty slot or
// an item without holes gives its toast and keeps the page shown.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/models/EquipSelectorVO.h"
#include "app/uitab/heroAttr/HeroAttrParts.h"
#include "app/uitab/heroEquip/EquipInlayMain.h"

namespace orv::engine::ui {
class Widget;
}  // namespace orv::engine::ui

namespace orv::app {

class HeroEquip;

// The slot the gem tab works on, as a tap on the strip would report it.
struct InlaySlotRecord {
  EquipLinkButton* selector = nullptr;  // the strip's button of the slot
  std::optional<int> state;
  int subKind = 0;
  std::shared_ptr<EquipSelectorVO> vo;
  std::optional<int> marker;
};

class HeroInlayPanel : public HeroInlayPart, public EquipInlayOwner {
 public:
  static constexpr int kDefaultOrder[6] = {3, 4, 5, 6, 1, 2};
  static constexpr const char* kArrow = "res/common/texture/button/chex_box_arrow.png";
  static constexpr const char* kSoundDir = "res/common/sounds/effect/button/";

  static std::shared_ptr<HeroInlayPanel> create(UIHeroAttrController& controller);
  const char* typeName() const override { return "HeroInlayPanel"; }

  void setHero(Hero& hero) override;
  void resetData(std::optional<int> slot) override;
  void onEquipClick(int slot);
  void clearInlayPanel();
  void onScreenExit() override;

  // ---- what the inlay page asks ----
  EquipLinkButton* getSelector() const override { return dataObj_.selector; }
  int getPosID() const override { return posID_; }
  int getSubKind() const override { return subKind_; }
  std::string getEquipSubKindName() const override;
  void reset() override;
  std::weak_ptr<UIControl> ownerUiC() const override;
  void playSound(const std::string& name) override;
  void showGoodSource(int64_t itemId) override;
  void showLackCoin(const std::string& text) override;

  // ---- state ----
  EquipInlayMain* page() const { return page_.get(); }
  EquipLinkButton* slotButton(int slot) const;
  // Whether the slot's selection arrow shows.
  bool arrowShown(int slot) const;
  const InlaySlotRecord& dataObj() const { return dataObj_; }

 private:
  void build(UIHeroAttrController& controller);
  const HeroEquip* wornIn(int slot) const;
  // Each slot button shows what its slot wears (an empty slot its plus).
  void refreshSlotButtons();
  void toast(const std::string& text);
  std::weak_ptr<UIHeroAttrController> controller_;
  std::weak_ptr<engine::ui::Widget> host_;  // "Panel_inlay_main_inlay"
  std::array<std::shared_ptr<EquipLinkButton>, 6> buttons_;
  std::array<std::shared_ptr<engine::ui::Widget>, 6> arrows_;
  int posID_ = 0;
  int subKind_ = 0;
  InlaySlotRecord dataObj_;
  std::shared_ptr<EquipInlayMain> page_;
};

}  // namespace orv::app
