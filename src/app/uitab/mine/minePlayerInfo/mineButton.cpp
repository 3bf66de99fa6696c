/*
 * Builds a fixed-size button that is either ready, showing its kind's caption, or cooling, showing
 * the seconds left. setColding starts the countdown, tick carries it on, and both end in setReady,
 * which undoes the grey effect and the touch lock. coldTime_ above 0 is what marks the button as
 * cooling.
 */
#include "app/uitab/mine/minePlayerInfo/mineButton.h"

#include <string>

#include "app/common/LangM.h"
#include "app/effects/MyShaderM.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app::mineUi {

using namespace engine;

mineButton::mineButton() = default;

std::shared_ptr<mineButton> mineButton::create() {
  auto b = make<mineButton>();
  b->loadTextures(kNormal, kPressed, "");
  b->setScale9Enabled(true);
  b->ignoreContentAdaptWithSize(false);
  b->setContentSize({kWidth, kHeight});
  return b;
}

std::string mineButton::captionOf(int kind) { return getLangTxt(kind == kFriends ? "邀请好友" : "邀请公会"); }

void mineButton::setBtnInfo(std::shared_ptr<ui::Text> titleLabel, int kind) {
  if (kind != kUnion && kind != kFriends) {
    logError("mineButton: invitation kind %d is not known; read as the union's", kind);
    kind = kUnion;
  }
  type_ = kind;
  // The old label goes only when another one replaces it, so passing the current label again keeps
  // it in place.
  if (title_ && title_ != titleLabel) title_->removeFromParent();
  title_ = titleLabel ? std::move(titleLabel) : MyLabel::newOutline("", 20, Color3B::white());
  if (!title_->getParent()) {
    title_->setPosition(kWidth / 2, kHeight / 2);
    addChild(title_, 1);
  }
  // During a cooldown the caption waits: setReady writes it later, from the type_ stored here.
  if (!isColding()) title_->setString(captionOf(type_));
}

void mineButton::setColding(int64_t seconds) {
  // Dropping the running tick first lets a restart count from the new value with one schedule.
  // setColding(3) shows "3s", then "2s" and "1s", and the third tick makes the button ready.
  unschedule(kTickKey);
  coldTime_ = seconds;
  if (coldTime_ <= 0) {
    setReady();
    return;
  }
  if (title_) title_->setString(std::to_string(coldTime_) + "s");
  setTouchEnabled(false);
  if (MyShaderM) MyShaderM->setEffect(this, SHADERE_GRAY);
  schedule(guarded(alive_, [this](float) { tick(); }), 1.0, kTickKey);
}

void mineButton::tick() {
  --coldTime_;
  if (coldTime_ <= 0) {
    unschedule(kTickKey);
    setReady();
    return;
  }
  if (title_) title_->setString(std::to_string(coldTime_) + "s");
}

void mineButton::setReady() {
  coldTime_ = 0;
  setTouchEnabled(true);
  if (MyShaderM) MyShaderM->resetDefault(this);
  if (title_) title_->setString(captionOf(type_));
}

}  // namespace orv::app::mineUi
