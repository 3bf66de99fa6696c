/*
 * Builds the bubble once at a fixed size, then setMsg only changes its text, tail and colour or
 * hides it, so one panel can be reused for message after message.
 */
#include "app/uitab/common/recordPanel/msgPanel.h"

#include "app/models/Player.h"

namespace orv::app {

using namespace engine;

msgPanel::msgPanel() {
  setAnchorPoint({0, 0});
  setContentSize({kWidth, kHeight});
  msgBg_ = ui::ImageView::create(kBubble);
  msgBg_->setAnchorPoint({0, 0});
  msgBg_->ignoreContentAdaptWithSize(false);
  msgBg_->setContentSize({kWidth, kHeight});
  addChild(msgBg_);
  trangle_ = ui::ImageView::create(kTail);
  trangle_->setAnchorPoint({0, 0});
  trangle_->setScale(1.1f, 0.6f);
  addChild(trangle_);
  LabelParams p;
  p.size = 20;
  msg_ = specialLabel::create(p);
  msg_->setMaxLineWidth(kWrap);
  // Held by its top left corner, so further lines grow downward.
  msg_->setAnchorPoint({0, 1});
  msg_->setPosition(13, 52);
  msgBg_->addChild(msg_);
}

void msgPanel::setMsg(const std::string& msg, int64_t chlgID) {
  const bool show = !msg.empty();
  msgBg_->setVisible(show);
  trangle_->setVisible(show);
  if (!show) return;
  msg_->setString(msg);
  // Without a loaded player no message counts as own, and the bubble takes the opponent's look.
  const bool own = Player && Player->getData() && chlgID == Player->getData()->id;
  if (own) {
    trangle_->setPosition(0, kTailY);
    // Only the horizontal scale changes sign; the 0.6 height from the constructor stays.
    trangle_->setScaleX(-1.1f);  // points left
    msg_->lab().setTextColor({255, 255, 255, 255});
  } else {
    trangle_->setPosition(kWidth, kTailY);
    trangle_->setScaleX(1.1f);
    msg_->lab().setTextColor({0, 255, 0, 255});
  }
}

}  // namespace orv::app
