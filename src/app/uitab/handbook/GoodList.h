#pragma once
// The catalogue grid and its cells. The grid builds every cell of a list at
// once and keeps each cell for its element, so going back to a list shown
// before reuses its cells; an item id is the same element every time, while
// hero models are new on every fetch (their cells are new too, and the old
// ones stay hidden in the cache).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/uitab/common/ActorIcon.h"
#include "app/uitab/common/equip/EquipUI.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/handbook/HandBookProp.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class GoodListCell;
using GoodListCallback = std::function<void(GoodListCell& cell)>;
// One element of a grid: an item id or a hero model.
using GoodListElement = std::variant<int, HeroModel>;

class GoodListCell : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 149, kHeight = 140;
  static constexpr const char* kBackground = "res/common/texture/background/bg_9.png";
  int siteID = 0;
  virtual void setElement(const GoodListElement& element, std::optional<bool> showLvl) = 0;
  BaseLabel& nameLab() { return *nameLab_; }

 protected:
  void build(GoodListCallback callback);
  GoodListCallback callback_;
  std::shared_ptr<BaseLabel> nameLab_;
};

class GoodListItem : public GoodListCell {
 public:
  static std::shared_ptr<GoodListItem> create(std::optional<int> id, GoodListCallback callback,
                                              std::optional<bool> showLvl = std::nullopt);
  const char* typeName() const override { return "GoodListItem"; }
  void setData(std::optional<int> id, std::optional<bool> showLvl);
  void setElement(const GoodListElement& element, std::optional<bool> showLvl) override;
  int getID() const { return id_; }
  EquipUI* goodUI() const { return goodUI_.get(); }

 private:
  int id_ = 0;
  std::shared_ptr<EquipUI> goodUI_;
};

class HeroListItem : public GoodListCell {
 public:
  static std::shared_ptr<HeroListItem> create(std::optional<HeroModel> model, GoodListCallback callback);
  const char* typeName() const override { return "HeroListItem"; }
  void setData(const HeroModel& model);
  void setElement(const GoodListElement& element, std::optional<bool> showLvl) override;
  const std::optional<HeroModel>& obj() const { return obj_; }
  ActorIcon* heroUI() const { return heroUI_.get(); }

 private:
  std::optional<HeroModel> obj_;
  std::shared_ptr<ActorIcon> heroUI_;
};

enum class GoodListCellClass { Goods, Hero };

class GoodList : public engine::ui::Layout {
 public:
  static constexpr float kSlotWidth = 134, kSlotHeight = 140;

  GoodList(std::optional<float> row, std::optional<float> col, std::optional<float> spaceX,
           std::optional<float> spaceY, GoodListCallback callback, GoodListCellClass cellClass);
  static std::shared_ptr<GoodList> create(std::optional<float> row, std::optional<float> col,
                                          std::optional<float> spaceX, std::optional<float> spaceY,
                                          GoodListCallback callback,
                                          GoodListCellClass cellClass = GoodListCellClass::Goods);
  const char* typeName() const override { return "GoodList"; }

  void setItemClass(GoodListCellClass cellClass) { cellClass_ = cellClass; }
  // Item ids (the same list object twice does nothing).
  void setData(const std::vector<int>* ids, std::optional<bool> showLvl = std::nullopt);
  // Hero models (each call is a new list).
  void setData(std::vector<HeroModel> heroes);
  void hideItems();
  void resetItemPosition();

  // The cells shown, in list order.
  std::vector<GoodListCell*> shownCells() const;
  size_t cachedCells() const { return itemArr_.size(); }
  int row() const { return row_; }

 private:
  struct Record {
    engine::ui::WidgetPtr holder;
    std::shared_ptr<GoodListCell> item;
    std::optional<bool> showLvl;
  };
  void show(const std::vector<std::pair<std::string, GoodListElement>>& elements, std::optional<bool> showLvl);

  int row_ = 1;
  float spaceX_ = 0, spaceY_ = 0;
  GoodListCallback callback_;
  GoodListCellClass cellClass_;
  std::map<std::string, Record> itemArr_;
  std::vector<Record> curItemArr_;
  const void* lstData_ = nullptr;
  uint64_t heroLists_ = 0;
  std::vector<HeroModel> heroData_;
};

}  // namespace orv::app
