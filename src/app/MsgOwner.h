#pragma once
// Anything that registers game-server message handlers: a screen's wrapper or
// a long-lived manager. The session tells the owner each id it registers so
// the owner can drop them later; the owner's token lets the session forget
// handlers whose owner is gone.
#include "base/LifeToken.h"

namespace orv::app {

class MsgOwner {
 public:
  virtual ~MsgOwner() = default;
  // Called once for every id registered under this owner.
  virtual void registerMsg(int msgID) = 0;
  const LifeToken& ownerToken() const { return ownerToken_; }

 private:
  LifeToken ownerToken_;
};

}  // namespace orv::app
