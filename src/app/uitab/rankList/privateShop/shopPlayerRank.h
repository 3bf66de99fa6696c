#pragma once
// One row of the mystery-shop guards' week ranking, on the arena form of
// the rank row: rank plate and number, the player's head with level and VIP
// badge, the nickname, the coins and diamonds earned as guard beside their
// icons, and the union's name. A completed tap opens the player-info popup
// of that row's player.
#include <cstdint>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/uitab/ladder/playerRank.h"

namespace orv::app {

class shopPlayerRank : public playerRank {
 public:
  static constexpr const char* kCoin = "res/common/texture/coin.png";
  static constexpr const char* kGold = "res/common/texture/gold.png";

  static std::shared_ptr<shopPlayerRank> create();
  const char* typeName() const override { return "shopPlayerRank"; }

  using playerRank::setRankData;
  // Fills the row from a ranking row at position `rank`. Unreadable fields
  // show empty (0 for the amounts), logged.
  void setRankData(const nlohmann::json& row, int64_t rank);

  const std::optional<int64_t>& playerID() const { return playerID_; }
  engine::ui::Text& coinLab() { return *coin_; }
  engine::ui::Text& goldLab() { return *gold_; }
  engine::ui::Text& unionLab() { return *union_; }
  engine::ui::Text& nameLab() { return *nick_; }
  const std::string& bgTexture() const { return bgTexture_; }

 protected:
  void addArenaEvent() override;
  void _initRankLab() override;

 private:
  std::shared_ptr<engine::ui::Text> nick_, earnCap_, coin_, gold_, unionCap_, union_;
  std::shared_ptr<engine::ui::ImageView> coinIcon_, goldIcon_;
  std::optional<int64_t> playerID_;
  std::string bgTexture_;
};

using shopPlayerRankPtr = std::shared_ptr<shopPlayerRank>;

}  // namespace orv::app
