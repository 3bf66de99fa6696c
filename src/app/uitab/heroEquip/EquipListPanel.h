#pragma once
// The equipment list panel of the stand-alone equipment screen: page 1 every
// bag item of the slot's sub-kind, page 2 those the hero can wear, page 3
// the items recommended for the hero's level band with an explanation. Each
// page is built once and kept until redraw; switching back re-selects the
// item picked last or the marked one.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/models/EquipSelectorVO.h"
#include "app/uitab/heroEquip/BaseListPanel.h"
#include "app/uitab/heroEquip/EquipListOwner.h"
#include "engine/ui/Text.h"

namespace orv::app {

class CustomButton;

// The two pages' lists: every bag item of the sub-kind, the usable ones.
struct EquipListPages {
  EquipSelectorVO::ItemList all, canUse;
};

// One row of the recommended page.
struct EquipRecommendRow {
  EquipRecommendPick pick;
  std::shared_ptr<engine::ui::Layout> row;
  std::shared_ptr<EquipUI> icon;
  std::shared_ptr<CustomButton> dress, details;
  std::shared_ptr<engine::ui::Layout> textArea;
  bool composable = false;
};

class EquipListPanel : public BaseListPanel {
 public:
  static constexpr int kPerRow = 4;
  static constexpr float kCell = WIDTH / kPerRow;
  static constexpr float kRowHeight = 110, kRowGap = 4;
  static constexpr float kList3Bottom = HEIGHT / 4 + 6;  // just above the lower divider
  static constexpr const char* kRowBg = "res/common/texture/background/bg_14.png";
  static constexpr const char* kExplain =
      "推荐装备为适合当前等级的职业装备，如果您没有更好的选择，不妨收集一下这些为您推荐的装备，推荐的装备都是顶级装备合"
      "成"
      "的必须品";
  using ChoiceCallBack = std::function<void(const EquipListChoice&)>;

  EquipListPanel(EquipListData data, std::weak_ptr<EquipListOwner> controller);
  // Built and added to `parentLayout` when one is given.
  static std::shared_ptr<EquipListPanel> create(engine::Node* parentLayout, EquipListData data,
                                                std::weak_ptr<EquipListOwner> controller);
  const char* typeName() const override { return "EquipListPanel"; }

  void setState(int page) override { setState(page, true); }
  std::string remindText(int page) const override;
  // Shows `page`; with `pickMarker` false page 1 falls back to no item.
  void setState(int page, bool pickMarker);
  void setPageData(EquipListPages pages) { pageData_ = std::move(pages); }
  void setCallBack(ChoiceCallBack callback) { callBack_ = std::move(callback); }

  // Every page unbuilt, the lists emptied, the highlighted icon forgotten.
  void redraw();
  void buildAll(const EquipSelectorVO::ItemList* list, bool pickMarker = true);
  void buildCanUse(const EquipSelectorVO::ItemList* list);
  void showRecommendEquips();

  // ---- what the owner reads and writes ----
  const std::vector<std::shared_ptr<EquipUI>>& allLst() const { return allLst_; }
  const std::vector<std::shared_ptr<EquipUI>>& canUseLst() const { return canUseLst_; }
  std::optional<int64_t> selectID;

  // ---- what it shows ----
  const EquipListData& data() const { return data_; }
  bool allBuilt() const { return all_init_; }
  bool canUseBuilt() const { return canUse_init_; }
  bool recommendBuilt() const { return recommend_init_; }
  const std::vector<EquipRecommendRow>& recommendLst() const { return recommendLst_; }
  CustomButton* recommendMarker() const { return recommendMarker_.get(); }
  engine::ui::Text* recommendLab() const { return recommendLab_.get(); }
  // Where the icon of entry `index` of a page's list is drawn.
  static engine::Vec2 cellOf(size_t index, size_t rows);

 private:
  struct Grid {
    std::shared_ptr<engine::ui::Layout> layout;
    std::vector<std::shared_ptr<EquipUI>> icons;
  };
  void init();
  Grid buildList(const EquipSelectorVO::ItemList& list);
  void showPage(int page, const EquipSelectorVO::ItemList* list, bool pickMarker);
  EquipRecommendRow buildRecommendItem(const EquipRecommendPick& pick, std::function<void()> detailsCallback);
  void onIcon(const EquipUIEvent& e);
  void onRowIcon(int64_t id, bool composable);
  void reportFirstRow();
  void setExplainVisible(bool visible);

  EquipListData data_;
  std::weak_ptr<EquipListOwner> controller_;
  EquipListPages pageData_;
  ChoiceCallBack callBack_;
  std::vector<std::shared_ptr<EquipUI>> allLst_, canUseLst_;
  bool all_init_ = false, canUse_init_ = false, recommend_init_ = false;
  std::vector<EquipRecommendRow> recommendLst_;
  std::shared_ptr<CustomButton> recommendMarker_;
  std::shared_ptr<engine::ui::Text> recommendLab_;
};

}  // namespace orv::app
