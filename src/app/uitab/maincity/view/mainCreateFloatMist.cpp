#include "app/uitab/maincity/view/mainCreateFloatMist.h"

#include "app/uitab/maincity/view/MainCityScroll.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

const std::vector<mainCreateFloatMist::Row>& mainCreateFloatMist::floatImgArr() {
  static const std::vector<Row> rows{
      {"bg9-2.png", 35, 3, 157, 0}, {"bg9-3.png", 20, 1.5f, -118, 0}, {"bg9-4.png", 20, 2, 133, 0}};
  return rows;
}

mainCreateFloatMist::mainCreateFloatMist(const engine::NodePtr& host, float maxWidth, float /*leftOffset*/,
                                         float rightOffset, MistParams params) {
  if (!host) return;
  if (auto* widget = dynamic_cast<engine::ui::Widget*>(host.get())) widget->setTouchEnabled(false);
  for (const Row& row : floatImgArr()) {
    auto img = engine::ui::ImageView::create(std::string(kDir) + row.img);
    const float s = row.scale * params.scaleRate;
    img->setAnchorPoint({0, 0.5f});
    img->setScale(s);
    const float w = img->getContentSize().width;
    const engine::Vec2 start(-(w * s) - rightOffset, row.startY);
    img->setPosition(start.x + params.startXDis, start.y + params.yDis);
    host->addChild(img);
    // The pass, then back to the row's start; the first pass began from the
    // offset position instead.
    std::weak_ptr<engine::ui::ImageView> weak = img;
    auto pass = engine::Sequence::create(
        engine::MoveBy::create(row.moveTime * params.moveTimeRate, {maxWidth + w * s, row.endY + params.yDis}),
        engine::CallFunc::create([weak, start] {
          if (auto i = weak.lock()) i->setPosition(start);
        }));
    img->runAction(engine::RepeatForever::create(std::move(pass)));
    images_.push_back(img);
  }
}

void startMainCityMists(engine::Node& cityRoot, float screenWidth) {
  const float W = MainCityScroll::kCityWidth, R = MainCityScroll::kRightX;
  const float left = W - screenWidth - R;
  struct Use {
    const char* image;
    MistParams params;
  };
  for (const Use& use : {Use{"bg9-1_img", {0, 80, 1, 1}}, Use{"bg8-1_img", {-1200, -80, 1.5f, 0.5f}}}) {
    engine::Node* host = cityRoot.seekByName(use.image);
    if (!host) {
      logError("mainCityMists: the city layout has no \"%s\"; its mist is left out", use.image);
      continue;
    }
    mainCreateFloatMist(host->ptr(), W, left, R, use.params);
  }
}

}  // namespace orv::app
