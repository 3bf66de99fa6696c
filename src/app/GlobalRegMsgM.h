#pragma once
// Global server notices (kick-outs, recharge results, server disconnects) and
// the feature-unlock pop-ups. They register with the session when the game
// models exist; at start-up the service only keeps its flags.
#include "app/MsgOwner.h"
#include "base/ServiceRef.h"

namespace orv::app {

class GlobalRegMsg : public MsgOwner {
 public:
  void init();
  void registerMsg(int) override {}
  // Set by the kick-out notice so that the following disconnect shows no prompt.
  bool notPromptDist = false;
};

inline ServiceRef<GlobalRegMsg> GlobalRegMsgM{"GlobalRegMsgM"};

}  // namespace orv::app
