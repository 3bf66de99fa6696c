/*
 * Keeps the fixed table of mist images, with the move time, scale, and start and end heights of
 * each.
 */
#include "app/uitab/maincity/view/mainCreateFloatMist.h"

#include "engine/ui/ImageView.h"

namespace orv::app {

const std::vector<mainCreateFloatMist::Row>& mainCreateFloatMist::floatImgArr() {
  // Built once, so the returned reference stays valid.
  static const std::vector<Row> rows{
      {"bg9-2.png", 35, 3, 157, 0}, {"bg9-3.png", 20, 1.5f, -118, 0}, {"bg9-4.png", 20, 2, 133, 0}};
  return rows;
}

mainCreateFloatMist::mainCreateFloatMist(const engine::NodePtr&, float, float, float, MistParams) {}

void startMainCityMists(engine::Node&, float) {}

}  // namespace orv::app
