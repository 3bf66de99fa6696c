#pragma once
// What the battle manager asks of the screens: the battle screen behind the
// loading overlay, the question whether to watch a battle another player is
// fighting, and the PvP loading layer of a watched battle. The client
// installs its implementation with the core services; without one no battle
// screen opens (logged).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/battle/BattleRecords.h"
#include "app/battle/log/BLogReader.h"
#include "base/ServiceRef.h"

namespace orv::engine {
class Node;
}

namespace orv::app {

// The battle screen as the manager and its session see it.
class BattleScreen {
 public:
  virtual ~BattleScreen() = default;
  // Whether the screen plays a replay's entries back.
  virtual bool replayPlaying() const = 0;
  // Whether the unit (side id, formation index) is one of the local player's.
  virtual bool myFlag(int64_t pid, int fmtIdx) const = 0;
  // A replay's loading ended: the screen starts its playback.
  virtual void initPlayLogOnLoadComplete() = 0;
  // The entries a replay plays, handed over once, when loading passes 90
  // percent (a watched battle starts with none and asks for them).
  virtual bool haveInitPlayLog() const = 0;
  virtual void markPlayLogInit() = 0;
  virtual void initPlayLog(std::vector<battle::BLogEntry> entries) = 0;
};

// The PvP loading layer as the manager holds it.
class PvpLoadingLayer {
 public:
  virtual ~PvpLoadingLayer() = default;
};

// What the battle screen is made with.
struct BattleScreenData {
  bool replaying = false;
  battle::SideBattleData myData, enemyData;
  battle::InsKey insID;
  battle::MsgData encItemData;
  std::vector<battle::UnitHpMp> myHPMP, enemyHPMP;
};

// What its loading overlay reports: the end, and the percentages (hidden
// from the player in the PvP modes).
struct BattleLoading {
  std::function<void()> loaded;
  bool hidePercent = false;
  std::function<void(int percent)> percent;
};

class BattleViews {
 public:
  virtual ~BattleViews() = default;
  // The battle screen, made and known as the current battle screen.
  virtual std::shared_ptr<BattleScreen> makeBattleScreen(BattleScreenData data) = 0;
  // Opens it behind the loading overlay (the manager holds it first, so the
  // overlay's reports find it).
  virtual void openBattleScreen(const std::shared_ptr<BattleScreen>& screen, BattleLoading loading) = 0;
  // The yes-or-no question with `text`; `watch` runs on yes. The question,
  // or none (logged) when there is nowhere to ask it.
  virtual std::shared_ptr<engine::Node> askToWatch(const std::string& text, std::function<void()> watch) = 0;
  virtual std::unique_ptr<PvpLoadingLayer> makePvpLoading(const battle::SideBattleData& myData,
                                                          const battle::SideBattleData& enemyData) = 0;
  // The busy indicator of a replay's download (it waits for the transfer,
  // not for a reply), and the prompt of an error-code row.
  virtual void showBusy(double seconds) = 0;
  virtual void hideBusy() = 0;
  virtual void openPrompt(int errCode) = 0;
};

inline ServiceRef<BattleViews> BattleViewsM{"BattleViewsM"};

}  // namespace orv::app
