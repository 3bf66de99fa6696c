#pragma once
// The monument's pages of one category: its achievements in the model's
// order, four cards a page in a two-by-two grid (top left, top right,
// bottom left, bottom right). Cards are made one at a time, a few frames
// for a page, and after a page change only the current page keeps its
// cards. A drag builds the other pages nearest first so that they are
// ready as they slide in.
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "app/models/achieve/achieveM.h"
#include "app/uitab/achievement/achiItem.h"
#include "app/uitab/common/arrowPageView.h"

namespace orv::app {

class achiPageView : public arrowPageView {
 public:
  static constexpr int kPerPage = 4;
  static constexpr double kBuildStep = 0.01;
  static constexpr const char* kBuildKey = "achiPageView.build";
  // The cards stand a little under their full size, with kColumnGap between
  // the two columns, so that the page arrows inside the view's edges, the
  // tabs beside the panel and the round menu button in the screen's corner
  // all stay clear of them.
  static constexpr float kCardScale = 0.9f;
  static constexpr float kColumnGap = 24;

  explicit achiPageView(int category) : category_(category) {}
  static std::shared_ptr<achiPageView> create(float width, float height, int category);
  const char* typeName() const override { return "achiPageView"; }

  int category() const { return category_; }
  // Queues the cards of a page (its cards built before are removed first).
  void createOnePageItems(int page);
  void startCreateItem();
  void stopCreateItem();
  void clearPageItemsByIdx(int page);
  void scrollToPage(int page) override;
  void turnEvent(int page) override;
  // The touch layer of a page reports its touches here.
  void onTouchLayoutEvent(int page, engine::ui::TouchEventType type);
  // Shown: enabled, visible and above the other views; hidden: the opposite.
  void setShown(bool shown);
  bool shown() const { return isVisible() && isEnabled(); }

  // ---- what the view holds ----
  const std::vector<std::vector<AchieveRecord>>& pageData() const { return pageDataLst_; }
  const std::vector<std::shared_ptr<achiItem>>& pageItems(int page) const;
  size_t queued() const { return readyToCreateItemData_.size(); }
  bool building() const { return isScheduled(kBuildKey); }

 private:
  struct Request {
    int page = 0;
    AchieveRecord record;
    int slot = 0;  // 1 to 4
  };
  void build(float width, float height);
  void createOne();
  engine::Vec2 slotPosition(int slot) const;

  int category_;
  std::vector<std::weak_ptr<engine::ui::Widget>> pageContainLst_;
  std::vector<std::vector<AchieveRecord>> pageDataLst_;
  std::map<int, std::vector<std::shared_ptr<achiItem>>> itemLst_;
  std::deque<Request> readyToCreateItemData_;
  bool moveOrJump_ = false;
};

}  // namespace orv::app
