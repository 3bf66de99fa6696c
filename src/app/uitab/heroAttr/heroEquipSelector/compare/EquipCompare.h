#pragma once
// The press-and-hold comparison popup of two items, drawn from its layout:
// the item worn in the slot (or before a planned change) on the left, the
// candidate (or the slot after the change) on the right, an arrow of the
// kind of change between them, a pointer at the pressed row, and a side
// panel with what the change costs and the gems it gives back. A layout
// that lacks a named widget is logged once and that piece is left out.
// installEquipCompare() makes it the kit's comparison.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/common/equip/EquipComparePopup.h"
#include "app/uitab/heroAttr/heroEquipSelector/compare/EquipCompareItem.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class EncImg;

class EquipCompare : public EquipComparePopup {
 public:
  static constexpr const char* kLayoutName = "uiEquipCompare";
  static constexpr const char* kLayoutFile = "res/uitab/uiHeroAttr/uiEquipCompare.json";
  static constexpr float kEdgeGap = 10, kPointerLow = 75, kPointerHigh = 470;
  static constexpr float kIconScale = 0.75f, kIconFirstX = 20, kIconGap = 15;
  static constexpr int kIconsPerRow = 3;

  explicit EquipCompare(std::optional<ScreenRef> uiC);
  static std::shared_ptr<EquipCompare> create(std::optional<ScreenRef> uiC);
  const char* typeName() const override { return "EquipCompare"; }

  void setData(const Equip* current, const Equip* other, int heroLevel, const Hero* hero, engine::Node* anchor,
               bool showRequirement) override;
  void setArrowPositionTarget(engine::Node* node) override;
  void setEquipCompareCost(const std::optional<EquipCompareCost>& cost,
                           const std::map<int64_t, int64_t>& returnedGems) override;
  void setEquipCompareState(const std::string& kind) override;
  void hideCompare() override;
  // Moves the main panel and the side panel sideways beside the anchor.
  void resetPosition(engine::Node* anchor);
  // Removes the list icons and hides both lists and the side panel.
  void setCostPanelDisable();
  // A fresh clone of the side template; none when the layout has no template.
  std::shared_ptr<engine::ui::Widget> getCompareItemPanel() const;

  // ---- what it shows ----
  EquipCompareItem* curUseItem() const { return curUseItem_.get(); }
  EquipCompareItem* selItem() const { return selItem_.get(); }
  const std::string& state() const { return state_; }
  engine::ui::Widget* mainPanel() const { return main_; }
  engine::ui::Widget* sidePanel() const { return change_; }
  engine::ui::Widget* costList() const { return cost_; }
  engine::ui::Widget* gemList() const { return goods_; }
  engine::ui::ImageView* arrow() const { return arrow_; }
  engine::ui::Widget* pointer() const { return pointer_; }
  bool pointerShown() const { return pointer_ && pointer_->isVisible(); }
  engine::ui::Text* costTitle() const { return costTitleLab_.get(); }
  engine::ui::Text* costCoin() const { return costCoinLab_.get(); }
  engine::ui::Text* gemTitle() const { return goodsTitleLab_.get(); }
  // The icons of each list, in order.
  const std::vector<std::shared_ptr<EncImg>>& costIcons() const { return costIcons_; }
  const std::vector<std::shared_ptr<EncImg>>& gemIcons() const { return gemIcons_; }

 private:
  void build();
  std::vector<std::shared_ptr<EncImg>> fillIcons(engine::ui::Widget& place, const std::map<int64_t, int64_t>& goods);

  std::optional<ScreenRef> uiC_;
  std::string state_;
  engine::ui::WidgetPtr root_;
  engine::ui::Widget *main_ = nullptr, *template_ = nullptr, *curPlace_ = nullptr, *selPlace_ = nullptr,
                     *change_ = nullptr, *cost_ = nullptr, *costTitle_ = nullptr, *costCoin_ = nullptr,
                     *costGoods_ = nullptr, *goods_ = nullptr, *goodsTitle_ = nullptr, *goodsGoods_ = nullptr,
                     *pointer_ = nullptr;
  engine::ui::ImageView* arrow_ = nullptr;
  float goodsOwnY_ = 0;  // the gem list's place in the layout, kept while it moves
  std::unique_ptr<EquipCompareItem> curUseItem_, selItem_;
  std::shared_ptr<engine::ui::Text> costTitleLab_, costCoinLab_, goodsTitleLab_;
  std::vector<std::shared_ptr<EncImg>> costIcons_, gemIcons_;
};

// Makes EquipCompare the comparison popup of the common kit's sheets and previews.
void installEquipCompare();

}  // namespace orv::app
