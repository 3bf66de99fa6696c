#pragma once
// The drop boxes of a campaign battle. The game server names the items the
// instance drops before the fight; the screen spreads them over the monster
// deaths as boxes that jump out of the dead monster, hover and fly into the
// box counter, and the number handed out is the result's box count.
//
// Which monster bursts and where a box lands are drawn from the screen's
// own sequence (seeded from the battle's records), never from the battle's,
// so that a replay shows the same boxes and the battle's draws stay its own.
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/battle/BPos.h"
#include "app/battle/BattleRecords.h"
#include "base/Random.h"
#include "engine/core/Geometry.h"

namespace orv::engine {
class Node;
}

namespace orv::app {

class UIBArmM;
class UIBPlayer;

struct BurstBox {
  int ID = 0;
  int Num = 1;
  bool operator==(const BurstBox&) const = default;
};

class UIBBurst : public std::enable_shared_from_this<UIBBurst> {
 public:
  static constexpr int kNormalRate = 33;
  static constexpr int kBossBoxBaseNum = 2;
  static constexpr const char* kBoxAnim = "bui_4";

  // Set up by the player's own side: the drop list `encItemData` (a JSON
  // list of {ID, Num}, or its text) spread over the instance's monsters.
  // Nothing outside the plain campaign kind.
  void init(const std::shared_ptr<UIBPlayer>& side, const std::shared_ptr<engine::Node>& moveLayer,
            const std::shared_ptr<UIBArmM>& armM, std::optional<battle::InsKey> ins, const nlohmann::json& encItemData,
            uint32_t seed);
  // The rules without the screen: `pvpType` the battle kind, `monsterNum`
  // the instance's monsters, `boxes` one entry per box in drop-list order.
  void setUp(int pvpType, bool unlimited, int monsterNum, std::vector<BurstBox> boxes, uint32_t seed);
  // The boxes one monster death drops (a boss bursts for sure, the last
  // monster takes what is left).
  std::vector<BurstBox> onMonsterDie(bool boss);
  // One box jumping out at `pos` and flying into the side's counter.
  void playBox(const battle::BPos& pos);
  int getHaveBurstNum() const { return haveBurstNum_; }

  int numPerBurst() const { return numPerBurst_; }
  int normalRate() const { return normalRate_; }
  int bossBoxBaseNum() const { return bossBoxBaseNum_; }
  int monsterNum() const { return monsterNum_; }
  std::size_t boxesLeft() const { return encItemIDLst_.size() - nextBox_; }

  // The drop list's boxes, one entry per box; a list that does not decode
  // counts as empty.
  static std::vector<BurstBox> decodeDrops(const nlohmann::json& encItemData);

 private:
  bool active_ = false;
  int pvpType_ = 0;
  std::vector<BurstBox> encItemIDLst_;
  std::size_t nextBox_ = 0;  // the first box still to hand out
  int monsterNum_ = 0, dieNum_ = 0, numPerBurst_ = 0;
  int normalRate_ = kNormalRate, bossBoxBaseNum_ = kBossBoxBaseNum;
  int haveBurstNum_ = 0;
  Random rng_;
  std::weak_ptr<UIBPlayer> side_;
  std::weak_ptr<engine::Node> moveLayer_;
  std::weak_ptr<UIBArmM> armM_;
  std::optional<engine::Vec2> boxButtonPos_;
};

}  // namespace orv::app
