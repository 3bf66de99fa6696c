#pragma once
// The main city's scroll: eleven parallax layers, of which the near one
// (layer 11) follows the finger within fixed bounds, glides on after a
// release with a linear slow-down and bounces softly at the bounds, and
// drives the ten behind it at fixed fractions of its position. Touches come
// from a full-screen touch layer below every screen and from the partner
// figures walking on the near layer. A sunshine on layer 3 shows while the
// view stands in one window of the city.
//
// The city's controller owns the scroll. The scroll holds the city's nodes
// weakly; its per-frame work (the frame counter during a drag, the glide)
// runs only while needed and ends with stop() or the scroll itself.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/uitab/maincity/partner/CityTouch.h"
#include "base/LifeToken.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

namespace orv::engine {
class Layer;
}

namespace orv::app {

class MyArm;

struct LayerFactor {
  float horiz;
  float vert;
};

class MainCityScroll {
 public:
  static constexpr int kLayers = 11;
  static constexpr float kCityWidth = 2420;
  static constexpr float kRightX = 230;  // the near layer's largest x
  static constexpr float kLeftMargin = 2190;  // the smallest x is -(2190 - screen width)
  static constexpr float kTopY = 0, kBottomY = -275;
  static constexpr float kReleaseRate = 0.15f, kReleaseRateY = 0.2f;
  static constexpr float kDecayX = 0.008f, kDecayY = 0.004f;
  static constexpr float kBounce = -0.1f;
  static constexpr float kSunMinY = -275, kSunMaxY = -125, kSunMinX = -230, kSunMaxX = 230;
  static constexpr float kNearImageScale = 1.43f;
  static constexpr float kAlignLeft = 100, kAlignRight = -1000, kAlignTop = -200, kAlignBottom = 0;
  static constexpr const char* kSunshineEvent = "sunshine_event";
  static constexpr const char* kSunshine = "sunshine";
  static constexpr const char* kSunshineDir = "res/common/animations/build/";
  static constexpr engine::Vec2 kSunshinePos{300, 450};
  static constexpr const char* kCounterKey = "mainCityScroll.counter";
  static constexpr const char* kGlideKey = "mainCityScroll.glide";

  // Horizontal and vertical factors of layers 1 to 11 (index 0 is layer 1).
  static const std::array<LayerFactor, kLayers>& factors();
  // "bgN_panel" and "bgN-1_img" for layer N (1 to 11).
  static std::string panelName(int layer);
  static std::string imageName(int layer);

  // `root` is the city's root widget (it carries the per-frame counter and
  // holds the layer panels); `updateCount` is the city wrapper's update
  // count (touches are ignored below 2). Missing panels are logged and the
  // scroll then moves what it has.
  MainCityScroll(const engine::NodePtr& root, float screenWidth, std::function<int()> updateCount);
  ~MainCityScroll();
  MainCityScroll(const MainCityScroll&) = delete;
  MainCityScroll& operator=(const MainCityScroll&) = delete;

  // The layer images at their scales: 1, the near layer's 1.43.
  void setLayerImageScales();
  // The sunshine on layer 3, paused on its first movement, and the city's
  // listener to "sunshine_event" (key MAXPRIORITY). The city registers the
  // returned armature among its buildings as "sunshine".
  std::shared_ptr<MyArm> createSunshine();
  // The full-screen touch layer on `scene` at z-order -MAXPRIORITY.
  void createTouchLayer(engine::Node& scene);
  // Ends the per-frame work, removes the touch layer and the sunshine
  // listener. The city's exit calls it; the destructor does it too.
  void stop();

  // One touch phase in screen coordinates, from the touch layer or a figure.
  void onPartnerTouch(const CityTouch& phase);
  // "left", "right" (x 100, -1000), "top", "bottom" (y -200, 0); others do nothing.
  void setMainCityAlign(std::string_view side);
  // `node` keeps the place of layer `n` (1 to 11) from now on: the captions
  // lifted over the panorama move as their buildings do.
  void follow(int n, const engine::NodePtr& node);
  // Re-places layers 1 to 10 from the near layer, and what follows them,
  // then tests the sunshine.
  void syncHorizOrVertMove(bool horizontal);

  // The press, move, release and cancel steps in the touch layer's space.
  void onTouchBegan(float x, float y, float px, float py);
  void onTouchMoved(float x, float y, float px, float py);
  void onTouchEnded(float x, float y, float px, float py);
  void onTouchCanceled(float x, float y, float px, float py);

  // ---- state, for the city and tests ----
  float minX() const;
  engine::Vec2 nearPosition() const;
  void setNearPosition(engine::Vec2 p);
  bool easing() const { return easing_; }
  engine::Vec2 velocity() const { return {dx_, dy_}; }
  int counter() const { return counter_; }
  bool sunshineHidden() const { return sunshineIsHide_ == 1; }
  std::shared_ptr<engine::Node> layer(int n) const;  // 1 to 11
  std::shared_ptr<engine::Layer> touchLayer() const { return touchLayer_.lock(); }
  std::shared_ptr<MyArm> sunshine() const { return sunshine_.lock(); }

 private:
  void moveStep(float x, float y, float px, float py);
  void placeFollowers();
  void glideFrame();
  void startCounter();
  void stopCounter();
  void startGlide();
  void stopGlide();
  void sunshineTest();
  void onSunshineEvent(const std::string& name);

  std::weak_ptr<engine::Node> root_;
  std::array<std::weak_ptr<engine::Node>, kLayers> layers_;
  std::vector<std::pair<int, std::weak_ptr<engine::Node>>> followers_;
  float screenWidth_;
  std::function<int()> updateCount_;
  std::weak_ptr<engine::Layer> touchLayer_;
  std::weak_ptr<MyArm> sunshine_;
  bool sunshineListening_ = false;

  bool easing_ = false;
  float dx_ = 0, dy_ = 0;
  int xDir_ = 1, yDir_ = 1;
  int counter_ = 0;
  std::optional<engine::Vec2> prevFinger_, curFinger_;
  int sunshineIsHide_ = 1;
  // The touch panel's last phase and points.
  CityTouch lastPanel_;
  LifeToken alive_;
};

}  // namespace orv::app
