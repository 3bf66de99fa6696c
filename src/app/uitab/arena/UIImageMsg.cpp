/*
 * Shows the invitation through a UIMsg box held as a child, rewriting the box's four lines each
 * second from the stored card and the seconds left. Taps and the end of the countdown meet in
 * pressAccept and pressRefuse, where answered_ lets a single answer through.
 */
#include "app/uitab/arena/UIImageMsg.h"

#include <vector>

#include "app/common/LangM.h"

namespace orv::app {

std::shared_ptr<UIImageMsg> UIImageMsg::create() {
  auto dialog = engine::make<UIImageMsg>();
  dialog->setName("UIImageMsg");
  // The buttons end up with the box, which the dialog owns, so a strong handle in them could keep
  // the dialog alive through its own child.
  std::weak_ptr<UIImageMsg> weak = dialog;
  std::vector<MsgButton> buttons{
      {getLangTxt("拒绝"),
       [weak] {
         if (auto d = weak.lock()) d->pressRefuse();
       },
       {}},
      {getLangTxt("接受"),
       [weak] {
         if (auto d = weak.lock()) d->pressAccept();
       },
       {}},
  };
  // The box stays until the answer is acknowledged.
  dialog->box_ = UIMsg::create(nullptr, std::move(buttons), true);
  dialog->addChild(dialog->box_);
  return dialog;
}

void UIImageMsg::initBeFight(const InviterCard& player) {
  card_ = player;
  left_ = kCountdownSecs;
  showLines();
  std::weak_ptr<engine::Node> weak = ptr();
  schedule(
      [weak](float) {
        if (auto self = weak.lock()) static_cast<UIImageMsg&>(*self).step();
      },
      1.0, kTimerKey);
}

void UIImageMsg::showLines() {
  if (!box_) return;
  box_->setString(std::vector<std::string>{
      card_.name + "  Lv." + std::to_string(card_.lvl),
      getLangTxt("有对手向您发起挑战邀请"),
      getLangTxt("敢不敢接受他的挑战？"),
      std::to_string(left_),
  });
}

void UIImageMsg::step() {
  if (answered_) return;
  // From 10, the tenth step draws 0 and refuses in the same call.
  if (left_ > 0) --left_;
  showLines();
  if (left_ == 0) pressRefuse();
}

void UIImageMsg::pressAccept() {
  if (answered_) return;
  // Set before the callback, so a callback that presses again finds the question answered.
  answered_ = true;
  unschedule(kTimerKey);
  if (onAccept_) onAccept_();
}

void UIImageMsg::pressRefuse() {
  if (answered_) return;
  answered_ = true;
  unschedule(kTimerKey);
  if (onRefuse_) onRefuse_();
}

void UIImageMsg::closeSelf() {
  unschedule(kTimerKey);
  removeFromParent();
}

}  // namespace orv::app
