#pragma once
// Lists whose items pop in one after another (the result screens' reward and
// hero rows derive from ListUI), and the plainest such item.
#include <memory>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/ui/Layout.h"

namespace orv::app {

// An item of a ListUI: it waits `delay` seconds, then pops in over `time`.
class ListUIItem {
 public:
  virtual ~ListUIItem() = default;
  virtual void appear(double delay, double time) = 0;
  // Stops a pending appearance.
  virtual void destroy() = 0;
};

class ListUI : public engine::ui::Layout {
 public:
  static std::shared_ptr<ListUI> create() { return engine::make<ListUI>(); }
  const char* typeName() const override { return "ListUI"; }

  // Hides the list; after `delay` shows it and starts the items' pop-ins,
  // spread evenly over `time`: each waits for the ones before it.
  void appear(double delay, double time);
  size_t getLen() const { return list_.size(); }
  // Stops every pending appearance of the items and of the list.
  void destroy();

  // The items, in order; subclasses fill and place them.
  std::vector<std::shared_ptr<ListUIItem>>& list() { return list_; }

 protected:
  std::vector<std::shared_ptr<ListUIItem>> list_;
};

class ListItemUI : public engine::Sprite, public ListUIItem {
 public:
  static std::shared_ptr<ListItemUI> create() { return engine::make<ListItemUI>(); }
  const char* typeName() const override { return "ListItemUI"; }
  // Hidden now, shown after `delay`; no scaling.
  void appear(double delay, double time = 0) override;
  void destroy() override { stopAllActions(); }
};

}  // namespace orv::app
