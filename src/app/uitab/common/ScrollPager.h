#pragma once
// Loads a long list in pages: runs a step each time the player scrolls the
// list view to its bottom, until a step reports the list complete; then the
// view bounces again and stops listening. Owners build the first rows
// themselves and start the pager only when more remain.
//
// The listener holds the pager by an owner token, so a scroll after the
// owner (and its pager) is gone does nothing.
#include <functional>
#include <memory>

#include "base/LifeToken.h"
#include "engine/ui/ListView.h"

namespace orv::app {

class ScrollPager {
 public:
  // One page; true once the list is complete.
  using Step = std::function<bool()>;

  ScrollPager() = default;
  // Detaches the listener from a view that outlives the pager.
  ~ScrollPager();
  ScrollPager(const ScrollPager&) = delete;
  ScrollPager& operator=(const ScrollPager&) = delete;

  // Listens to `list` and runs `step` at each scroll to the bottom.
  void start(const std::shared_ptr<engine::ui::ListView>& list, Step step);
  // Stops listening; the bounce is left as it is.
  void stop();
  // The list is complete: bounce on, stop listening.
  void finish();
  bool isPaging() const { return paging_; }

 private:
  std::weak_ptr<engine::ui::ListView> list_;
  Step step_;
  bool paging_ = false;
  LifeToken alive_;
};

}  // namespace orv::app
