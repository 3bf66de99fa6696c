#pragma once
// A row of pages turned by a swipe or by the arrows at its sides, pages
// numbered from 1. Each arrow stands inside its side edge, kArrowGap in,
// so that what a page lays out clear of the arrows stays clear of them. The
// arrow on a side shows while there is a page that way;
// a tap on it turns one page. Each time the current page changes the view
// runs turnEvent with the new page, which screens extend.
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"

namespace orv::app {

class arrowPageView : public engine::ui::Layout {
 public:
  static constexpr const char* kArrowLeft = "res/common/texture/button/page_arrow_left.png";
  static constexpr const char* kArrowRight = "res/common/texture/button/page_arrow_right.png";
  static constexpr float kArrowGap = 6;

  arrowPageView() = default;
  const char* typeName() const override { return "arrowPageView"; }

  // Builds the paged area of that size with its arrows (once, before use).
  void initView(float width, float height);
  // Appends a page (it takes the view's size).
  void addPage(const engine::ui::WidgetPtr& page);
  int getPageCount() const;
  // The current page, from 1; 0 without pages.
  int getCurPageIndex() const;
  // The page node of a number from 1; null outside.
  engine::ui::Widget* getPage(int page) const;
  // Jumps to a page at once (a page outside is clamped); the change runs turnEvent.
  virtual void scrollToPage(int page);
  // The page-change hook; the base sets the arrows.
  virtual void turnEvent(int page);

  engine::ui::PageView* pageView() const { return pages_.get(); }
  engine::ui::Button* leftArrow() const { return left_.get(); }
  engine::ui::Button* rightArrow() const { return right_.get(); }
  // A tap on an arrow: one page that way, turned over the view's turn time.
  void turnBy(int step);

 protected:
  engine::NodePtr makeEmptyCopy() const override { return engine::make<arrowPageView>(); }

 private:
  void onTurning();
  void showArrows();

  std::shared_ptr<engine::ui::PageView> pages_;
  std::shared_ptr<engine::ui::Button> left_, right_;
  int lastPage_ = 0;
};

}  // namespace orv::app
