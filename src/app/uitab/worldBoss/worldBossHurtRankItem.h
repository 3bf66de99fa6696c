#pragma once
// A row of the world boss's damage ranking: the world-boss board's row (the
// place, the player's head, VIP badge and nickname, "累计伤害" with the
// damage; a tap opens the player-info popup with the damage and the
// line-up), whose lower line shows what the place is paid ("奖励", the
// coins and battle souls of its band) instead of the union.
#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/uitab/rankList/worldboss/rankItem.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class worldBossHurtRankItem : public rankItem {
 public:
  explicit worldBossHurtRankItem(std::weak_ptr<UIControl> uiC);
  // A built row of the player at `rank` (from 1).
  static std::shared_ptr<worldBossHurtRankItem> create(int64_t rank, const nlohmann::json& row,
                                                       std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "worldBossHurtRankItem"; }

  // The reward line; none for a place no band pays.
  engine::ui::Layout* awardStrip() const { return award_.get(); }

 protected:
  void _initRankLab() override;

 private:
  void showAward(int64_t rank);
  std::shared_ptr<engine::ui::Layout> award_;
};

}  // namespace orv::app
