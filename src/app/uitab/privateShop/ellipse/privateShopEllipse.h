#pragma once
// The goods carousel: items on an ellipse seen from slightly above, the one
// in front large and bright, those behind smaller and darker; an item's words
// show only where a person reads them whole. A finger turns
// it (0.5 degrees a pixel); on release it snaps so an item stands in front.
// A tap on the front item opens it at once, a tap on another first turns it
// to the front. The snap runs every 0.05 s on the timer host's scheduler and
// ends with the carousel (removeSelf, PRIVATE_SHOP_EXIT or destruction).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/privateShop/ellipse/ellipseController.h"
#include "base/LifeToken.h"
#include "engine/core/Node.h"
#include "engine/ui/Widget.h"

namespace orv::app::priShop {

// How an item looks by its height on the ellipse.
struct EllipseLook {
  double scale = 1;
  int zorder = 0;
  double opacity = 0;  // of the darkening cover, 0 to 255
};

// What the carousel needs of an item.
class EllipseItem {
 public:
  virtual ~EllipseItem() = default;
  virtual engine::ui::Widget& itemWidget() = 0;
  virtual void setStateEState(const EllipseLook& look) = 0;
  virtual void setSelState(bool /*selected*/, bool /*animated*/) {}
  // Opens the item (its buy event); the carousel opens without animation.
  virtual void execute(bool animated) = 0;
  // Shows each of its words (its name, its price, its count, its tag) where
  // `seen` passes the word's box on the screen, and hides it elsewhere.
  virtual void showWords(const std::function<bool(const engine::Rect&)>& /*seen*/) {}

  double oldDeg = 0;  // committed offset from the front, 0..360
  double tmpDeg = 0;  // offset during a drag
};

class privateShopEllipse : public ellipseController, public std::enable_shared_from_this<privateShopEllipse> {
 public:
  static constexpr double kFingerFactor = 0.5;  // degrees a pixel
  static constexpr double kTapSlop = 20;        // px in x or y
  static constexpr double kSnapInterval = 0.05;
  static constexpr double kMaxSnapStep = 20;  // degrees a step
  static constexpr double kFrontAngle = 270;
  static constexpr double kBackCover = 212.5;

  // `timerHost` (the screen's layer) runs the snap timer.
  static std::shared_ptr<privateShopEllipse> create(double cx, double cy, double width, double height,
                                                    std::weak_ptr<engine::Node> timerHost);
  privateShopEllipse(double cx, double cy, double width, double height, std::weak_ptr<engine::Node> timerHost);
  ~privateShopEllipse() override;

  void setCount(int n);
  // Places the items (cell order) and takes their touches; items are the
  // screen's nodes and stay its. An empty list shows none and takes no touch.
  void setItem(std::vector<std::shared_ptr<EllipseItem>> items);
  // Stops the snap and drops the listener and the items' touch handlers.
  void removeSelf();

  // The touch state machine (the items' touch handlers call these).
  void onTouchBegan(EllipseItem& item, engine::Vec2 at);
  void onTouchMoved(EllipseItem& item, engine::Vec2 at);
  void onTouchEnded(EllipseItem& item, engine::Vec2 at);
  void onTouchCancelled(EllipseItem& item, engine::Vec2 at);

  // Turning: every item by dx x factor from its committed offset.
  void onItemTouchMove(double dx, double factor);
  void onItemMoveOK();
  // The drag end: snaps to the next item in the drag's direction.
  void onItemTouchEnd();
  void moveToCenterAfterTouch(double d);
  // One step of a running snap (what the timer does every 0.05 s).
  void snapStep();
  void stopSnap();

  // The look of an item standing at height y.
  EllipseLook lookAt(double y) const;

  const std::vector<std::shared_ptr<EllipseItem>>& lst() const { return lst_; }
  double subDeg() const { return subDeg_; }
  double maxZOrder() const { return maxY() - minY(); }
  bool isClick() const { return isClick_; }
  int moveDir() const { return moveDir_; }
  bool snapping() const { return snapRest_.has_value(); }
  double snapRest() const { return snapRest_.value_or(0); }
  const EllipseItem* touchDownItem() const { return touchDownItem_.lock().get(); }
  bool removed() const { return removed_; }

 private:
  void place(EllipseItem& item, double offset);
  void showWordsWhereSeen();
  void startSnapTimer();
  void bindTouch(const std::shared_ptr<EllipseItem>& item);

  std::weak_ptr<engine::Node> timerHost_;
  std::string timerKey_;
  std::vector<std::shared_ptr<EllipseItem>> lst_;
  int count_ = 0;
  double subDeg_ = 0;
  bool isClick_ = true;
  bool dragging_ = false;
  int moveDir_ = 1;
  engine::Vec2 touchStart_;
  std::weak_ptr<EllipseItem> touchDownItem_;
  std::optional<double> snapRest_;
  std::optional<std::string> exitListener_;
  bool removed_ = false;
  LifeToken life_;
};

}  // namespace orv::app::priShop
