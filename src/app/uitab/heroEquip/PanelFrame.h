#pragma once
// The framed card behind the equipment and gem panels: a nine-slice picture
// with 20-pixel borders, anchored at its corner, under the panel's content.
#include <memory>
#include <string>

#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"
#include "engine/core/Node.h"

namespace orv::app {

inline std::shared_ptr<NineEnabledImageView> addPanelFrame(engine::Node& panel, std::string path, float width,
                                                           float height) {
  NineSliceParams bg;
  bg.path = std::move(path);
  bg.x = 20;
  bg.y = 20;
  bg.width = width;
  bg.height = height;
  auto frame = NineEnabledImageView::create(bg);
  frame->setAnchorPoint({0, 0});
  panel.addChild(frame);
  return frame;
}

}  // namespace orv::app
