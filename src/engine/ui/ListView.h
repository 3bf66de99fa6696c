#pragma once
// A scroll view of items laid out in a column (or a row) with a margin
// between them and a gravity across. Items are widgets inside the inner
// container; the list lays them out again whenever an item is added or
// removed, changes its size, or is shown or hidden (a hidden item takes no
// room). The distance scrolled from the top is kept across re-layouts.
#include <vector>

#include "engine/ui/ScrollView.h"

namespace orv::engine::ui {

class ListView : public ScrollView {
 public:
  enum class Gravity { Left, Right, CenterHorizontal, Top, Bottom, CenterVertical };

  ListView();
  static std::shared_ptr<ListView> create() { return make<ListView>(); }
  const char* typeName() const override { return "ListView"; }

  // A template that pushBackDefaultItem clones.
  void setItemModel(WidgetPtr model) { model_ = std::move(model); }
  void pushBackDefaultItem();
  void insertDefaultItem(size_t index);
  // An item that already has a parent is refused (and logged).
  void pushBackCustomItem(const WidgetPtr& item);
  void insertCustomItem(const WidgetPtr& item, size_t index);
  void removeItem(size_t index);
  void removeLastItem();
  void removeAllItems();
  Widget* getItem(size_t index) const;
  const std::vector<WidgetPtr>& getItems() const;
  size_t getItemCount() const { return getItems().size(); }
  // The item's place, or nothing when it is not in the list.
  std::optional<size_t> getIndex(const Widget* item) const;

  void setItemsMargin(float m);
  float getItemsMargin() const { return margin_; }
  void setGravity(Gravity g);
  Gravity getGravity() const { return gravity_; }

  // Lays the items out now.
  void refreshView();

 protected:
  void onSizeChanged() override;
  void innerChildChanged(Widget& child) override;
  NodePtr makeEmptyCopy() const override { return make<ListView>(); }
  void copyPropertiesTo(Node& copy) const override;

 private:
  void adoptClonedItems() const;
  mutable std::vector<WidgetPtr> items_;
  // A clone knows its items by their places among the cloned container's children.
  mutable std::vector<size_t> clonedItemPlaces_;
  WidgetPtr model_;
  float margin_ = 0;
  Gravity gravity_ = Gravity::CenterHorizontal;
  bool laying_ = false;
};

using ListViewPtr = std::shared_ptr<ListView>;

}  // namespace orv::engine::ui
