#pragma once
// Pages the size of the view side by side, turned by a horizontal swipe or by
// scrollToPage. Each completed turn (also one that lands back on the same
// page) reports Turning with the new current page. Switching the view's own
// touch off stops swipes while the pages' contents stay touchable.
#include <vector>

#include "engine/ui/ScrollView.h"

namespace orv::engine::ui {

class PageView : public ScrollView {
 public:
  enum class EventType { Turning };
  using PageEventListener = std::function<void(PageView& sender, EventType type)>;

  static constexpr float kTurnSeconds = 0.3f;

  PageView();
  static std::shared_ptr<PageView> create() { return make<PageView>(); }
  const char* typeName() const override { return "PageView"; }

  // Pages take the view's size.
  void addPage(const WidgetPtr& page);
  void insertPage(const WidgetPtr& page, size_t index);
  void removePage(const Widget* page);
  void removePageAtIndex(size_t index);
  void removeAllPages();
  const std::vector<WidgetPtr>& getPages() const;
  Widget* getPage(size_t index) const;
  size_t getPageCount() const { return getPages().size(); }

  size_t getCurrentPageIndex() const { return current_; }
  // Shows a page at once, without a turning event.
  void setCurrentPageIndex(size_t index);
  // Turns to a page over `seconds` (0: at once) and then reports Turning.
  void scrollToPage(size_t index, float seconds = kTurnSeconds);
  // The share of a page width a swipe must cover to turn the page.
  void setTurnThreshold(float share) { threshold_ = share; }
  float getTurnThreshold() const { return threshold_; }

  using ScrollView::addEventListener;
  void addEventListener(PageEventListener l) { pageListener_ = std::move(l); }

 protected:
  void onSizeChanged() override;
  void onDragReleased(bool moved) override;
  void onAutoScrollEnded() override;
  NodePtr makeEmptyCopy() const override { return make<PageView>(); }
  void copyPropertiesTo(Node& copy) const override;

 private:
  void adoptClonedPages() const;
  void layoutPages();
  float pageX(size_t index) const;
  mutable std::vector<WidgetPtr> pages_;
  mutable std::vector<size_t> clonedPagePlaces_;
  size_t current_ = 0;
  std::optional<size_t> turningTo_;
  float threshold_ = 0.25f;
  PageEventListener pageListener_;
};

using PageViewPtr = std::shared_ptr<PageView>;

}  // namespace orv::engine::ui
