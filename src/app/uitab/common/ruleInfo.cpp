#include "app/uitab/common/ruleInfo.h"

#include "app/common/LangM.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/ScreenVeil.h"
#include "app/uitab/common/button/ButtonStyles.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app {

using namespace engine;

ruleInfo::ruleInfo(Params params) : params_(std::move(params)) {
  const Size screen = screenSize();
  setAnchorPoint({0, 0});
  veilScreen(*this);
  LabelParams p;
  p.text = getLangTxt("规则说明");
  p.size = 30;
  auto title = MyLabel::newOutline(p);
  title->setPosition(screen.width / 2, screen.height / 2 + 100);
  addChild(title, 1);
  closeBtn_ = makeButton(kit::kPopupCloseButton);
  closeBtn_->setPosition(screen.width / 2 + 250, screen.height / 2 + 130);
  // The handler belongs to this popup and dies with it.
  closeBtn_->addTouchEventListener([this](ui::Widget&, ui::TouchEventType t) {
    if (t == ui::TouchEventType::Ended) close();
  });
  addChild(closeBtn_, 2);
}

void ruleInfo::close() {
  auto keep = shared_from_this();  // the event may drop the opener's handle
  if (auto fn = params_.closeEvent) fn();
  removeFromParent();
}

}  // namespace orv::app
