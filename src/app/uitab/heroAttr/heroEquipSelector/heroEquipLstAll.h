#pragma once
// The all-items page of the equipment lists: every bag item of the slot's
// sub-kind as a grid of four a row (usable items first), the marked item
// flagged, and under the grid the picked item's row and, when a better item
// can be composed, the row of the item to compose.
#include <memory>
#include <optional>
#include <vector>

#include "app/common/LangM.h"
#include "app/uitab/common/EmptyListNote.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class heroEquipLst;
class heroEquipLstAllSelItem;
class uiBagGoodsIcon;

class heroEquipLstAll {
 public:
  static constexpr int kPerRow = 4;
  static constexpr float kCell = 96, kIconSide = 80;
  static constexpr float kRowGap = 3, kListGap = 5;
  static constexpr double kBlinkEvery = 1.0;
  static constexpr const char* kMarker = "res/common/texture/decorate/marker_1.png";
  static constexpr const char* kRedMarker = "res/common/texture/red_alpha_marker.png";
  static constexpr const char* kEmptyText = "背包里还没有这个部位的装备";

  explicit heroEquipLstAll(heroEquipLst& list);
  ~heroEquipLstAll();
  heroEquipLstAll(const heroEquipLstAll&) = delete;
  heroEquipLstAll& operator=(const heroEquipLstAll&) = delete;

  void setData();
  void createComItem(int itemId);
  // Selects the icon (none: nothing), fills the picked row and fits the list above the rows.
  void showCurEquipItem(uiBagGoodsIcon* icon);
  void onItemTouch(uiBagGoodsIcon& icon, engine::ui::TouchEventType eventType);

  // ---- what it shows ----
  const std::vector<std::shared_ptr<uiBagGoodsIcon>>& icons() const { return icons_; }
  // Ids of the icons that carry the red not-usable marker.
  std::vector<int> unusableIds() const;
  std::optional<int> markedId() const { return markedId_; }
  uiBagGoodsIcon* selected() const { return selected_.lock().get(); }
  engine::ui::ImageView* markerImage() const { return marker_.get(); }
  heroEquipLstAllSelItem* selRow() const { return sel_.get(); }
  heroEquipLstAllSelItem* comRow() const { return com_.get(); }
  bool selRowShown() const;
  bool comRowShown() const;
  // The list view's bottom edge and height now.
  float listBottom() const;
  float listHeight() const;
  float laidOutBottom() const { return listPos_.y; }
  const EmptyListNote& emptyNote() const { return empty_; }

 private:
  void fitList(std::optional<float> rowTop);
  heroEquipLstAllSelItem& rowOf(std::unique_ptr<heroEquipLstAllSelItem>& slot);

  heroEquipLst& list_;
  engine::Vec2 listPos_;
  engine::Size listSize_;
  std::shared_ptr<engine::ui::Layout> content_, grid_;
  std::shared_ptr<engine::ui::ImageView> marker_;
  std::unique_ptr<heroEquipLstAllSelItem> com_, sel_;
  std::vector<std::shared_ptr<uiBagGoodsIcon>> icons_;
  std::vector<int> unusable_;
  std::optional<int> markedId_;
  std::weak_ptr<uiBagGoodsIcon> selected_;
  EmptyListNote empty_{getLangTxt(kEmptyText)};
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orv::app
