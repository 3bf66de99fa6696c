/*
 * Fits the login's notice panel to a text of any length, then shows it on the running scene. The
 * text is measured on one line first and wrapped only if too wide; the panel's height, the divider
 * and the button follow from that.
 */
#include "app/uitab/chatPanel/sysChat/NoticeSysChat.h"

#include <algorithm>

#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"
#include "base/Log.h"

namespace orv::app {

std::shared_ptr<NoticeSysChat> NoticeSysChat::create(std::string text) {
  // The layout waits until create has returned the popup, since it measures and fills the panel.
  auto notice = noticePanel::create<NoticeSysChat>(std::move(text));
  notice->layoutText();
  return notice;
}

void NoticeSysChat::layoutText() {
  engine::ui::Widget& panel = img();
  const float width = panel.getContentSize().width;
  label_ = BaseLabel::create();
  label_->setName("notice_text");
  label_->setFontSize(kTextSize);
  label_->setColor({255, 255, 255});
  label_->setString(text_);
  const float room = width - kSideMargin;
  if (label_->getWidth() > room) {
    label_->label().setMaxLineWidth(room);
    label_->setString(text_);
    wrapped_ = true;
  }
  // The panel grows but does not shrink: text 150 high needs 150 + 20 + 110 = 280, so a panel 200
  // high becomes 280 and one 300 high stays.
  const float height = std::max(panel.getContentSize().height, label_->getHeight() + kAboveText + kBelowText);
  panel.setContentSize({width, height});
  bg().setContentSize({width, height});
  label_->setAnchorPoint({0.5f, 1.0f});
  label_->setPosition(width / 2, height - (wrapped_ ? kAboveText : kOneLineTop));
  panel.addChild(label_);

  // The divider above the button, as wide as the panel less 20.
  if (auto* found = dynamic_cast<engine::ui::Widget*>(panel.getChildByName("div_img")))
    divider_ = std::static_pointer_cast<engine::ui::Widget>(found->ptr());
  if (!divider_) {
    NineSliceParams p;
    p.path = kDivider;
    p.height = 2;
    auto made = NineEnabledImageView::create(p);
    made->setName("div_img");
    made->setPosition(width / 2, kBelowText - 20);
    panel.addChild(made);
    divider_ = made;
  }
  divider_->setContentSize({width - kDividerMargin, divider_->getContentSize().height});
  divider_->setAnchorPoint({0.5f, 0.5f});
  divider_->setPosition(width / 2, divider_->getPositionY());
  sureBtn().setPosition(width / 2, sureBtn().getPositionY());
}

bool NoticeSysChat::showOnRunningScene() {
  engine::Scene* scene = runningScene();
  if (!scene) {
    logError("NoticeSysChat: no running scene to show the notice on");
    return false;
  }
  scene->addChild(ptr());
  bringDialogToFront(*this);
  return true;
}

void NoticeSysChat::onOk() {
  // Removal may drop the last other reference, so keep holds the popup until the end. The callback
  // is moved out first, so a second call finds it empty.
  auto keep = ptr();
  auto closed = std::move(onClosed_);
  removeFromParent();
  if (closed) closed();
}

}  // namespace orv::app
