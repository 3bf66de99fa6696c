#pragma once
// One card of the arena win pop-up: a rank row in its arena mode that shows
// one side of the challenge (the short snapshot of arenaM) instead of a
// ranking entry. Its own tap never fires. camp 1 is the player's card,
// camp 2 the beaten opponent's; the camp picks the plate, not the place.
// A second fill shows the peerless arena's hourly reward.
#include <memory>
#include <optional>

#include "app/models/arena/ArenaM.h"
#include "app/uitab/ladder/playerRank.h"

namespace orv::app {

class playerWin : public playerRank {
 public:
  static constexpr int kCampSelf = 1, kCampEnemy = 2;
  static constexpr const char* kSelfBg = "res/common/texture/background/bg_33.png";
  static constexpr const char* kEnemyBg = "res/common/texture/background/bg_def.png";
  static constexpr const char* kWushuangIcon = "res/common/texture/wushuang.png";
  // A rank above this is drawn smaller.
  static constexpr int64_t kSmallRankFrom = 999;
  static constexpr float kSmallRankScale = 0.8f;

  explicit playerWin(int camp);
  // Built in the arena mode, untouchable.
  static std::shared_ptr<playerWin> create(int camp);
  const char* typeName() const override { return "playerWin"; }

  // The arena fill: the snapshot's head, rank, name, power, the rank's daily
  // reward and the win-streak line.
  void setRankData(const ArenaSnapshot& s);
  // The peerless fill: as above, but one reward value, the peerless coins
  // per hour of the rank, followed by "/小时".
  void setWsRankData(const ArenaSnapshot& s);
  // A ranking entry is not this card's data: logged and ignored.
  void setRankData(const nlohmann::json& entry) override;

  int camp() const { return camp_; }
  // The snapshot last shown; none before the first fill.
  const std::optional<ArenaSnapshot>& snapshot() const { return snap_; }
  // The "/小时" label of the peerless fill; none before it.
  engine::ui::Text* perHourLab() const { return perHour_.get(); }

 protected:
  // The card takes no tap.
  void addArenaEvent() override {}

 private:
  void fillCommon(const ArenaSnapshot& s);
  void setStreak(int64_t streak);

  int camp_;
  std::optional<ArenaSnapshot> snap_;
  std::shared_ptr<engine::ui::Text> perHour_;
};

using playerWinPtr = std::shared_ptr<playerWin>;

}  // namespace orv::app
