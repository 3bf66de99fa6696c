#pragma once
// What the server or the models announce while no particular screen is in
// charge: being kicked out, a completed recharge, the server closing the
// session, and the pop-ups that tell the player a feature has opened (team
// and VIP level-ups, the first clear of certain stages, the mystery
// merchant, a demon invasion, the black-market merchant). Its notices that
// end the session silence the connection prompts (NetworkM->notPromptDist).
//
// Its three message handlers live for the process; its bus listeners are
// added at every entry into the game and dropped with every other listener
// at the return to the login screen, which also forgets what it announced
// (a second account is shown its own unlocks).
#include <cstdint>
#include <deque>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/MsgOwner.h"
#include "base/LifeToken.h"
#include "base/ServiceRef.h"

namespace orv::engine {
class Node;
}

namespace orv::app {

class ArenaExitListener;

class GlobalRegMsg : public MsgOwner {
 public:
  // Text of the mystery merchant's announcement (followed by "。").
  static constexpr const char* kMerchantText =
      "神秘商店到访了您的主城，每次停留半小时，去看看他们这次带来什么商品吧";
  static constexpr int kDisconnectBoxDepth = 999999;
  static constexpr float kVipPanelWidth = 420;

  GlobalRegMsg();
  ~GlobalRegMsg() override;

  // Empties what was announced and registers the three notices.
  void init();
  // The bus listeners of one entry into the game.
  void initEventListener();
  // Forgets the announcements and the queue and removes the pop-ups still up.
  void clear();
  // The session records nothing for this owner.
  void registerMsg(int) override {}

  // Announces now, or queues while the campaign result screen is open (only
  // while the main city exists).
  void checkIfFromBattle(int buildID);
  // Marks as announced the battle automations the player already has.
  void checkBattleSpeedOpen();
  // One unlock pop-up (marked even when the main city is not there to show it).
  void showOpenInfo(int buildID);

  const std::set<int>& openBuild() const { return openBuild_; }
  const std::deque<int>& waitLst() const { return waitLst_; }

 private:
  void onKickOut(const nlohmann::json& data);
  void onRecharge(const nlohmann::json& data);
  void onServerClose();
  void onLevelUp(int orign);
  void onVipLevelUp(int64_t vipLvl);
  void onInstanceNew(int64_t id);
  void onGuardChange(const std::string& nickName);
  void onMerchantLeft();
  void flushWaiting();
  // Adds a pop-up to the running scene and remembers it (weakly) for clear.
  bool showPopup(const std::shared_ptr<engine::Node>& node, int zOrder);

  std::set<int> openBuild_;
  std::deque<int> waitLst_;
  std::vector<std::weak_ptr<engine::Node>> popups_;
  // The arena's handling of a battle left by the pause panel, while no
  // arena screen is built to own it.
  std::unique_ptr<ArenaExitListener> arenaExit_;
  LifeToken alive_;
};

inline ServiceRef<GlobalRegMsg> GlobalRegMsgM{"GlobalRegMsgM"};

}  // namespace orv::app
