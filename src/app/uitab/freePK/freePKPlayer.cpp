#include "app/uitab/freePK/freePKPlayer.h"

namespace orv::app {

std::shared_ptr<freePKPlayer> freePKPlayer::create(int tag, std::weak_ptr<UIControl> uiC) {
  auto p = std::make_shared<freePKPlayer>(tag, std::move(uiC));
  p->build();
  return p;
}

freePKPlayer::freePKPlayer(int tag, std::weak_ptr<UIControl> uiC) : tag_(tag), uiC_(std::move(uiC)) {
  setContentSize({kWidth, kHeight});
}

freePKPlayer::~freePKPlayer() = default;

void freePKPlayer::build() {}
void freePKPlayer::setState(std::shared_ptr<ladderPlayer> record) { enemyObj_ = std::move(record); }
void freePKPlayer::setIng(int state) { look_ = state; }
void freePKPlayer::clickInvite() {}
void freePKPlayer::sendInvMsg() {}
void freePKPlayer::clickBg() {}

}  // namespace orv::app
