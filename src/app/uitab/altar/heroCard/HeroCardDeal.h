#pragma once
// The card-flip game's arithmetic, apart from its views: the three grids the
// cards stand on, the checked deal (nine heroes and where each card ends
// after the shuffle), the opened slots of a turn reply, the shuffle's hops
// and the diamond prices.
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/models/ServerFields.h"
#include "base/Random.h"
#include "engine/core/Geometry.h"

namespace orv::app::altar {

inline constexpr int kHeroCards = 9;
inline constexpr int kShuffleHops = 5;

// Card-area positions of slot 1 to 9: at rest, gathered for the shuffle,
// spread out before settling.
engine::Vec2 playGridPos(int slot);
engine::Vec2 gatheredGridPos(int slot);
engine::Vec2 spreadGridPos(int slot);

// A deal that can be shown: card k (index k - 1) shows ini[k - 1] and ends
// on slot endSlot[k - 1].
struct HeroCardDeal {
  std::array<int64_t, kHeroCards> ini{};
  std::array<int64_t, kHeroCards> end{};
  std::array<int, kHeroCards> endSlot{};
};

// Nine hero ids in `iniLst` and a permutation of them in `endLst`, or
// nothing (each fault noted in `r`).
std::optional<HeroCardDeal> readHeroCardDeal(ServerFieldReader& r, const nlohmann::json* iniLst,
                                             const nlohmann::json* endLst);
// Card k's end slot: the lowest slot showing its hero that no earlier card took.
std::array<int, kHeroCards> heroCardEndSlots(const std::array<int64_t, kHeroCards>& ini,
                                             const std::array<int64_t, kHeroCards>& end);

// The opened slots of a turn reply and the one just opened.
struct OpenedSlots {
  std::vector<int> slots;
  int opened = 0;
};
// `EIdxLst` of distinct slots 1 to 9 and `EIdxNum` a position in it (from 1).
std::optional<OpenedSlots> readOpenedSlots(ServerFieldReader& r, const nlohmann::json& reply);
// The slots of a stored list, the unreadable ones left out.
std::vector<int> slotsOf(const nlohmann::json& list);

// hops[k - 1][p]: the gathered-grid slot card k jumps to on pass p. In each
// pass the cards pick in turn among the slots no earlier card picked and
// that differ from their current one, or any slot once none is left.
using ShuffleHops = std::array<std::array<int, kShuffleHops>, kHeroCards>;
ShuffleHops drawShuffleHops(Random& random);

// Diamonds for the n-th card turned in a game, and for the n-th game bought today.
int64_t heroCardTurnPrice(int64_t n);
int64_t heroCardGamePrice(int64_t n);
// Games that may be bought a day.
int64_t heroCardMaxBoughtGames();

}  // namespace orv::app::altar
