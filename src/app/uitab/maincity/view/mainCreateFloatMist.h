#pragma once
// Three soft mist images that drift across a background again and again,
// each entering R units left of the host's origin and crossing the span W;
// the first pass may start further left (startXDis). Used by the main city
// on two of its layers and by the escort screen on a mirrored container.
// The images belong to the host and end with it.
#include <memory>
#include <vector>

#include "engine/core/Node.h"

namespace orv::engine::ui {
class ImageView;
}

namespace orv::app {

struct MistParams {
  float startXDis = 0;
  float yDis = 0;
  float moveTimeRate = 1;
  float scaleRate = 1;
};

class mainCreateFloatMist {
 public:
  static constexpr const char* kDir = "res/uitab/uiMainCity/textures/";
  struct Row {
    const char* img;
    float moveTime;
    float scale;
    float startY;
    float endY;
  };
  static const std::vector<Row>& floatImgArr();

  // Disables touch on the host (when it is a widget) and starts the images.
  // `leftOffset` is kept for the callers' symmetry; it plays no part.
  mainCreateFloatMist(const engine::NodePtr& host, float maxWidth, float leftOffset, float rightOffset,
                      MistParams params);

  // The images in row order (they live on the host).
  const std::vector<std::weak_ptr<engine::ui::ImageView>>& images() const { return images_; }

 private:
  std::vector<std::weak_ptr<engine::ui::ImageView>> images_;
};

}  // namespace orv::app

namespace orv::app {

// The city's two mists: on "bg9-1_img" (offsets 0 and 80, rates 1 and 1) and
// on "bg8-1_img" (offsets -1200 and -80, rates 1.5 and 0.5), both over the
// 2420-unit city with the right margin 230. A missing image is logged.
void startMainCityMists(engine::Node& cityRoot, float screenWidth);

}  // namespace orv::app
