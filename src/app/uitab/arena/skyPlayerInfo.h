#pragma once
// The sky arena's player panel in its least form, until the sky arena's own
// screens exist: the player panel filled from the player's public profile
// (one request), without a challenge action.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/MsgOwner.h"
#include "app/uitab/freePK/playerPKPanel.h"
#include "base/LifeToken.h"

namespace orv::app {

class skyPlayerInfo : public playerPKPanel, public MsgOwner {
 public:
  static std::shared_ptr<skyPlayerInfo> create();
  ~skyPlayerInfo() override;
  const char* typeName() const override { return "skyPlayerInfo"; }
  void registerMsg(int) override {}

  // Asks for the player's profile and opens the panel.
  void setData(int64_t playerId);
  // There is no sky challenge yet: the flag is kept for when there is.
  void setChallengeButtonVisiable(bool visible) { challengeVisible_ = visible; }
  bool challengeVisible() const { return challengeVisible_; }
  int64_t playerId() const { return playerId_; }

 private:
  void onReply(const nlohmann::json& data);

  int64_t playerId_ = 0;
  bool challengeVisible_ = true;
  LifeToken alive_;
};

}  // namespace orv::app
