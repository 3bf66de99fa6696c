#include "app/uitab/common/OneKeyReplaceRuleInfo.h"

#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/ScreenVeil.h"
#include "app/uitab/common/button/ButtonStyles.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app {

using namespace engine;

OneKeyReplaceRuleInfo::OneKeyReplaceRuleInfo(Params params) : params_(std::move(params)) {
  const Size screen = screenSize();
  setAnchorPoint({0, 0});
  veilScreen(*this);
  float y = screen.height / 2 + 100;
  for (const auto& [slot, item] : params_.type) {
    LabelParams p;
    p.text = std::to_string(slot) + ": " + std::to_string(item);
    auto line = MyLabel::create(p);
    line->setPosition(screen.width / 2, y);
    addChild(line, 1);
    y -= 30;
  }
  closeBtn_ = makeButton(kit::kPopupCloseButton);
  closeBtn_->setPosition(screen.width / 2 + 250, screen.height / 2 + 130);
  closeBtn_->addTouchEventListener([this](ui::Widget&, ui::TouchEventType t) {
    if (t == ui::TouchEventType::Ended) close();
  });
  addChild(closeBtn_, 2);
}

void OneKeyReplaceRuleInfo::close() {
  auto keep = shared_from_this();
  if (auto fn = params_.closeEvent) fn();
  removeFromParent();
}

}  // namespace orv::app
