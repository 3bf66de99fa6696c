#pragma once
// A row of the union-chapter damage board: the nickname with "战力" and the
// power of the member's chapter line-up (the Power of the row's HeroInfo, a
// JSON text), and "单次伤害" with his best single damage in place of the
// union line. The row keeps its record, so the tap passes the damage, the
// line-up power and the line-up to the player-info popup. A HeroInfo that
// does not decode to a record leaves the power empty; the row still shows.
#include <optional>

#include "app/uitab/rankList/hpTop10/HpTopItem.h"

namespace orv::app {

class DmgItem : public HpTopItem {
 public:
  // The longest HeroInfo text decoded; a longer one is refused (logged).
  static constexpr size_t kMaxHeroInfo = 64 * 1024;

  using HpTopItem::HpTopItem;
  const char* typeName() const override { return "DmgItem"; }
  void setRankData(const nlohmann::json& row) override;

  // The Power of a HeroInfo text; none when it does not decode to a record
  // with a readable Power.
  static std::optional<int64_t> heroInfoPower(const nlohmann::json& heroInfo);

 protected:
  void _initRankLab() override;
  void setRankKeyLab(const nlohmann::json& row) override;
};

}  // namespace orv::app
