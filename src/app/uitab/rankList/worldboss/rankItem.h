#pragma once
// A row of the world-boss board: the position, the player's head, VIP
// badge and nickname, "累计伤害" with his accumulated damage, and the union
// line. Made complete in one call. A tap opens the player-info popup with
// the damage and the line-up of the row (its HeroInfo).
#include <cstdint>
#include <memory>
#include <optional>

#include "app/uitab/rankList/hpTop10/HpTopItem.h"

namespace orv::app {

class rankItem : public HpTopItem {
 public:
  explicit rankItem(std::weak_ptr<UIControl> uiC);
  // A built row of the `position`-th entry (from 1).
  static std::shared_ptr<rankItem> create(size_t position, const nlohmann::json& row, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "rankItem"; }

  // What the tap passes to the player-info popup.
  nlohmann::json wbSourceRecord() const;
  const std::optional<int64_t>& ljDmg() const { return ljDmg_; }

 protected:
  void _initRankLab() override;
  void setRankKeyLab(const nlohmann::json& row) override;
  void addEvent() override;

  std::optional<int64_t> ljDmg_;
  nlohmann::json heroInfo_;
};

}  // namespace orv::app
